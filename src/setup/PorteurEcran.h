#pragma once
// The window that carries the game's screen. The file dialog, opened with only the state and its
// parent, finds the screen it lays out through the parent's window.
#include "engine/InterfaceEcran.h"

// Its name carries no accent: the main window derives from it, and moc reads the base names.
class PorteurEcran {
public:
    virtual ~PorteurEcran() = default;
    virtual InterfaceEcran& écran() = 0;
};
