#pragma once
// What the main window offers the rest of the program. Every operation takes the main window,
// through which it reaches the shared state (EcranPrincipal::e) and the window's controls.
#include <QString>

class EcranPrincipal;

// Screen by mode, start-up set-up
void InitialiserEcranPrincipal(EcranPrincipal& f);
void DisposerEcranJeu(EcranPrincipal& f);
void AfficherElémentsJeu(EcranPrincipal& f);
void MasquerZoneJeu(EcranPrincipal& f);
// The asked object in the play column: its name, and its photo at its natural size, cut to the
// name's width or centred under it.
void MontrerObjetCherché(EcranPrincipal& f, int étape, int num);

// Sounds: plays one of the window's five sound paths when the sound is on.
void JouerSonJeu(EcranPrincipal& f, const QString& chemin);

// Layout and scrolling
void MettreEnPageEcran(EcranPrincipal& f);
void MettreEnPageCarte(EcranPrincipal& f);
void DéfilerHorizontalement(EcranPrincipal& f);
void DéfilerVerticalement(EcranPrincipal& f);
void AmenerObjetEnVue(EcranPrincipal& f, int n);

// Markers and picture library
void PlacerMarqueursEtape(EcranPrincipal& f, int etape);
void ChargerImagesEtape(EcranPrincipal& f, int etape);
void AfficherTousMarqueurs(EcranPrincipal& f);
void AfficherMarqueur(EcranPrincipal& f, int i, bool fiche);
void MasquerMarqueurs(EcranPrincipal& f);
int CalculerHauteurMaxPhotos(EcranPrincipal& f);   // twips
void PlacerMarqueursApprentissage(EcranPrincipal& f);

// Captions and language
void TraduireEcranPrincipal(EcranPrincipal& f);
void ChangerLangue(EcranPrincipal& f, int langue);

// Counters, help, About, revision
void AfficherScore(EcranPrincipal& f);
void AfficherReste(EcranPrincipal& f, int n);
void AfficherAide(EcranPrincipal& f);
void AfficherAPropos(EcranPrincipal& f);
void LancerRévision(EcranPrincipal& f, int c);
