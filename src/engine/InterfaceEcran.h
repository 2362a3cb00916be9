#pragma once
// What the game needs the screen to do. The game procedures decide on the shared state and ask
// the screen, through this interface, to show it; the main window implements it. Nothing here
// names a widget, so the procedures build and run without any window.
#include "platform/Messages.h"

#include <QString>

// The five sounds of a game.
enum class SonJeu { Erreur, BonneRéponse, Gagné, Perdu, Fiche };

class InterfaceEcran {
public:
    virtual ~InterfaceEcran() = default;

    // The play column: the asked object (its name, its photo at Facile), the score, the count.
    virtual void MontrerObjetCherché(int étape, int num) = 0;
    virtual void AfficherScore() = 0;
    virtual void AfficherReste(int n) = 0;
    virtual void MontrerBoutonPasse(bool visible) = 0;
    virtual void MontrerBoutonGruge(bool visible) = 0;
    // The hint button takes the unlit lamp, kept until the next new game.
    virtual void EteindreLampe() = 0;

    // The screen laid out for ModeJeu, the play column shown or hidden, the map fitted.
    virtual void DisposerEcranJeu() = 0;
    virtual void AfficherElémentsJeu() = 0;
    virtual void MasquerZoneJeu() = 0;
    virtual void MettreEnPageEcran() = 0;
    virtual void MettreEnPageCarte() = 0;
    virtual void AmenerObjetEnVue(int n) = 0;

    // The markers of the stage shown.
    virtual void PlacerMarqueursEtape(int étape) = 0;
    virtual void AfficherTousMarqueurs() = 0;
    virtual void AfficherMarqueur(int i, bool fiche) = 0;
    virtual void MasquerMarqueurs() = 0;

    // A sound, played only while the sound is on.
    virtual void JouerSon(SonJeu son) = 0;
    // A modal message box over the screen.
    virtual RéponseMessage Message(const QString& texte, IcôneMessage icône, BoutonsMessage boutons,
                                   const QString& titre) = 0;
    // The help topic that F1 opens over the screen.
    virtual void FixerSujetAide(int sujet) = 0;

    // Modal windows: the new-game dialog (its answer comes back in the state), and the
    // best-scores window of NiveauAffiché.
    virtual void DemanderNouvellePartie() = 0;
    virtual void OuvrirMeilleursScores() = 0;
    // The information sheet of object NumObjetFiche of the stage shown, beside its marker; returns
    // when the player has closed it.
    virtual void OuvrirFiche() = 0;
};
