#pragma once
// The program's start-up, run once before the event loop.
#include "data/Etat.h"

#include <QString>

class EcranPrincipal;

// Start-up from the executable's folder: settings, hit map, loading window, main window.
// Returns the main window shown (owned by the caller), or nullptr when start-up stopped because
// the hit map could not be loaded (its message has been shown and no window is open).
EcranPrincipal* Main(Etat& e);

// The same start-up with the program folder given (tests run it on a temporary folder).
EcranPrincipal* Main(Etat& e, const QString& dossierProgramme);
