#pragma once
// The main window fitted to the desktop work area, the map viewport and its scroll bars, the
// play column and the set-up panel placed, the map scrolled.
class EcranPrincipal;

void MettreEnPageEcran(EcranPrincipal& f);
void MettreEnPageCarte(EcranPrincipal& f);
void DéfilerHorizontalement(EcranPrincipal& f);
void DéfilerVerticalement(EcranPrincipal& f);
// Scrolls the map so that the marker of object n of the stage shown is in view.
void AmenerObjetEnVue(EcranPrincipal& f, int n);
