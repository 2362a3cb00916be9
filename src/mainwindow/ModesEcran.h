#pragma once
// The main window's start-up set-up, its screen by mode (ModeJeu), the play column and its sounds.
#include <QString>

class EcranPrincipal;

// The load of the window: captions, help file, set-up file, catalogue, layout, learning
// markers, sound paths, and the idle state (no game, no markers, no play column).
void InitialiserEcranPrincipal(EcranPrincipal& f);
// Lays the screen out for ModeJeu and resets what a new object, stage or game starts from.
void DisposerEcranJeu(EcranPrincipal& f);
void AfficherElémentsJeu(EcranPrincipal& f);
void MasquerZoneJeu(EcranPrincipal& f);
// The asked object in the play column: its name, and its photo at its natural size, cut to the
// name's width or centred under it.
void MontrerObjetCherché(EcranPrincipal& f, int étape, int num);

// Plays one of the window's five sound paths when the sound is on.
void JouerSonJeu(EcranPrincipal& f, const QString& chemin);
