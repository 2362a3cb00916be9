#pragma once
// The best-scores window and the Score menu's commands.
class EcranPrincipal;

void AfficherMeilleursScores(EcranPrincipal& f, int niveau);
void RemettreScoresAZéro(EcranPrincipal& f);
