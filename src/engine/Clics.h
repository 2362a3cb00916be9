#pragma once
// Clicks on the map and the answers they give.
#include <cstdint>

class EcranPrincipal;

void TraiterClicCarte(EcranPrincipal& f, int couche);
void TraiterClicObjet(EcranPrincipal& f, int num);
void TraiterBonneRéponse(EcranPrincipal& f);
void TraiterMauvaiseRéponse(EcranPrincipal& f);
std::int32_t RetirerPoints(EcranPrincipal& f, std::int32_t total, int n);
void PasserObjet(EcranPrincipal& f);
void UtiliserAssistance(EcranPrincipal& f);
std::int32_t SolderPénalités(EcranPrincipal& f);
