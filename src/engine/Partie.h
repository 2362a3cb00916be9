#pragma once
// Game flow: new game, stages, the draw of the next object, the lost game.
#include "data/Etat.h"
#include "engine/InterfaceEcran.h"

void LancerNouvellePartie(Etat& e, InterfaceEcran& écran);
void ChoisirObjetSuivant(Etat& e, InterfaceEcran& écran);
void PasserEtapeSuivante(Etat& e, InterfaceEcran& écran);
void ArrêterPartie(Etat& e, InterfaceEcran& écran);

// The screen with no game: no markers, no play column, both stages prepared from the set-up.
void RevenirSansPartie(Etat& e, InterfaceEcran& écran);
