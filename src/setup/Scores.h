#pragma once
// The best-scores window and the Score menu's commands, over a parent window.
#include "data/Etat.h"

class QWidget;

// The best-scores window of a level, modal.
void AfficherMeilleursScores(Etat& e, QWidget* parent, int niveau);
// Empties every table after the player's Yes, and rewrites the set-up file without them.
void RemettreScoresAZéro(Etat& e, QWidget* parent);
