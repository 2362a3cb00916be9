#pragma once
// Dialogs centre themselves in the desktop work area when they load, and the fixed-size ones
// offer no minimise or maximise control.
#include "data/Etat.h"

class QWidget;

// Reads the work area into ZoneTravail and moves the window so that its client area of the given
// size is centred in it, counted from the screen's top-left corner (the work area's own left and
// top are not added).
void CentrerDansZoneTravail(Etat& e, QWidget& fenêtre, int largeurClient, int hauteurClient);

// A fixed-size window: its title and close control only (to call before it is shown).
void FixerCadreFixe(QWidget& fenêtre);
