#pragma once
// Fichier > "Rechercher sur Internet la dernière version du jeu": the maker's version page read
// under a small modal progress window with Annuler, merged into the series list, then the news
// reminder; or one message saying why the page could not be read, with nothing changed.
#include "data/Etat.h"

class QWidget;

// Object name of the progress window, for tests that drive it.
inline constexpr const char* NomFenêtreRechercheVersion = "RechercheVersion";

void RechercherMisesAJour(Etat& e, QWidget* parent);
