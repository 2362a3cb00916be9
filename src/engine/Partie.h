#pragma once
// Game flow: new game, stages, the draw of the next object, the lost game.
class EcranPrincipal;

void LancerNouvellePartie(EcranPrincipal& f);
void PréparerEtape(EcranPrincipal& f, int s);
void ChoisirObjetSuivant(EcranPrincipal& f);
void PasserEtapeSuivante(EcranPrincipal& f);
void ArrêterPartie(EcranPrincipal& f);
