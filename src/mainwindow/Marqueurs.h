#pragma once
// The object markers on the map, shown as the visibility rule (engine/Regles.h) decides, and the
// pictures they take from the picture library.
class EcranPrincipal;

// Replaces the markers on the map by those of a stage (0: none), all hidden and placed.
void PlacerMarqueursEtape(EcranPrincipal& f, int etape);
void ChargerImagesEtape(EcranPrincipal& f, int etape);
void AfficherTousMarqueurs(EcranPrincipal& f);
void AfficherMarqueur(EcranPrincipal& f, int i, bool fiche);
void MasquerMarqueurs(EcranPrincipal& f);
// The tallest photo, in twips.
int CalculerHauteurMaxPhotos(EcranPrincipal& f);
void PlacerMarqueursApprentissage(EcranPrincipal& f);
