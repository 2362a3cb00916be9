#pragma once
// The score and remaining-count boxes of the play column.
class EcranPrincipal;

// Digit(0) the sign, Digit(1) … Digit(6) the digits of Score from the units up.
void AfficherScore(EcranPrincipal& f);
// Reste(1) … Reste(3) the digits of n from the units up.
void AfficherReste(EcranPrincipal& f, int n);
