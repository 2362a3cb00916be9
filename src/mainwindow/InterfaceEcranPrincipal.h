#pragma once
// The main window as the game's screen: each request of the game procedures is carried out on
// the window's controls by the main window's own operations.
#include "engine/InterfaceEcran.h"

class EcranPrincipal;

class InterfaceEcranPrincipal final : public InterfaceEcran {
public:
    explicit InterfaceEcranPrincipal(EcranPrincipal& fenêtre) : f(fenêtre) {}

    void MontrerObjetCherché(int étape, int num) override;
    void AfficherScore() override;
    void AfficherReste(int n) override;
    void MontrerBoutonPasse(bool visible) override;
    void MontrerBoutonGruge(bool visible) override;
    void EteindreLampe() override;
    void DisposerEcranJeu() override;
    void AfficherElémentsJeu() override;
    void MasquerZoneJeu() override;
    void MettreEnPageEcran() override;
    void MettreEnPageCarte() override;
    void AmenerObjetEnVue(int n) override;
    void PlacerMarqueursEtape(int étape) override;
    void AfficherTousMarqueurs() override;
    void AfficherMarqueur(int i, bool fiche) override;
    void MasquerMarqueurs() override;
    void JouerSon(SonJeu son) override;
    RéponseMessage Message(const QString& texte, IcôneMessage icône, BoutonsMessage boutons,
                           const QString& titre) override;
    void FixerSujetAide(int sujet) override;
    void DemanderNouvellePartie() override;
    void OuvrirMeilleursScores() override;
    void OuvrirFiche() override;

private:
    EcranPrincipal& f;
};
