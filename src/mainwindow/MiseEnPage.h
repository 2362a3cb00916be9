#pragma once
// The main window fitted to the desktop work area, the map viewport and its scroll bars, the
// play column and the set-up panel placed, the map scrolled.
class EcranPrincipal;

void MettreEnPageEcran(EcranPrincipal& f);
void MettreEnPageCarte(EcranPrincipal& f);
// The window's client area changed size (the user resized or restored the window): the viewport
// and its bars follow it and the play column keeps its place at the right. The window is not
// fitted to the work area again and the map stays where it was scrolled, within the new ranges.
void SuivreZoneClient(EcranPrincipal& f);
void DéfilerHorizontalement(EcranPrincipal& f);
void DéfilerVerticalement(EcranPrincipal& f);
// Scrolls the map so that the marker of object n of the stage shown is in view.
void AmenerObjetEnVue(EcranPrincipal& f, int n);
