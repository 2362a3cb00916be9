#pragma once
// Scoring of ended and abandoned games, and their place in the top ten.
#include "data/Etat.h"
#include "engine/InterfaceEcran.h"

bool ConfirmerAbandon(Etat& e, InterfaceEcran& écran);
void CalculerScorePartiel(Etat& e);
void ClasserScore(Etat& e, InterfaceEcran& écran);
