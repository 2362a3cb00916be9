#pragma once
// What the set-up panel asks of the main window beyond the game's screen (InterfaceEcran): the
// menus that mode 4 makes unavailable.
class HôteParamétrage {
public:
    virtual ~HôteParamétrage() = default;

    // The menus Fichier, Score, Révision and Paramétrer, available or not.
    virtual void ActiverMenus(bool disponibles) = 0;
};
