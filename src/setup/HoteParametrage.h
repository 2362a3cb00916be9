#pragma once
// What the set-up panel asks of the window that holds it: the abandon question, the markers,
// the screen by mode and the layout, and the menus that mode 4 makes unavailable.
class HôteParamétrage {
public:
    virtual ~HôteParamétrage() = default;

    // The abandon question when a game is in progress; true when the caller may go on.
    virtual bool ConfirmerAbandon() = 0;
    virtual void PlacerMarqueursEtape(int étape) = 0;
    // Lays the window out for ModeJeu: in modes 4 and 5 it shows the panel, in the others hides it.
    virtual void DisposerEcranJeu() = 0;
    virtual void MettreEnPageEcran() = 0;
    virtual void MettreEnPageCarte() = 0;
    virtual void AfficherTousMarqueurs() = 0;
    virtual void MasquerMarqueurs() = 0;
    virtual void MasquerZoneJeu() = 0;
    // The menus Fichier, Score, Révision and Paramétrer, available or not.
    virtual void ActiverMenus(bool disponibles) = 0;
};
