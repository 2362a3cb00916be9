#pragma once
// The news reminder as the user reads it: an information box whose text scrolls inside it when
// the list of programs would not fit the desktop work area, its OK button always in sight.
#include "platform/Messages.h"

class QWidget;

// Object name of the window, for tests that look at it.
inline constexpr const char* NomFenêtreRappel = "RappelMisesAJour";

// Shows the message (its text, title and information icon) in the reminder's window, sized and
// placed within the work area of the screen seam (platform/Ecran.h); the answer is OK.
RéponseMessage AfficherFenêtreRappel(const MessageAffiché& m, QWidget* parent);
