#pragma once
// Clicks on the map and the answers they give.
#include "data/Etat.h"
#include "engine/InterfaceEcran.h"

#include <QPoint>
#include <cstdint>

// point: the click in map pixels (the map picture's own coordinates, scrolling included).
void TraiterClicCarte(Etat& e, InterfaceEcran& écran, int couche, QPoint point);
void TraiterClicObjet(Etat& e, InterfaceEcran& écran, int num);
void TraiterBonneRéponse(Etat& e, InterfaceEcran& écran);
void TraiterMauvaiseRéponse(Etat& e, InterfaceEcran& écran);
void PasserObjet(Etat& e, InterfaceEcran& écran);
void UtiliserAssistance(Etat& e, InterfaceEcran& écran);
std::int32_t SolderPénalités(Etat& e, InterfaceEcran& écran);
