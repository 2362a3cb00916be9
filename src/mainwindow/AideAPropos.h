#pragma once
// The Aide and A propos commands of the main window.
class EcranPrincipal;

// Opens the help at the main window's topic (10), as F1 would.
void AfficherAide(EcranPrincipal& f);
void AfficherAPropos(EcranPrincipal& f);
