#pragma once
// Scoring of ended and abandoned games, and their place in the top ten.
class EcranPrincipal;

bool ConfirmerAbandon(EcranPrincipal& f);
void CalculerScorePartiel(EcranPrincipal& f);
void ClasserScore(EcranPrincipal& f);
