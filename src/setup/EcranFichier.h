#pragma once
// The main-window operations that the file dialog and the saved-game reader need: they lay the
// screen out for the game read or for no game. Implemented by the main window.

// Its name carries no accent: the main window derives from it, and moc reads the base names.
class EcranFichier {
public:
    virtual ~EcranFichier() = default;
    virtual void DisposerEcranJeu() = 0;
    virtual void AfficherElémentsJeu() = 0;
    virtual void MasquerZoneJeu() = 0;
    virtual void MettreEnPageEcran() = 0;
    virtual void PlacerMarqueursEtape(int étape) = 0;
    virtual void AfficherTousMarqueurs() = 0;
    virtual void MasquerMarqueurs() = 0;
    virtual void AfficherScore() = 0;
    virtual void AfficherReste(int n) = 0;
    virtual void ChoisirObjetSuivant() = 0;
};
