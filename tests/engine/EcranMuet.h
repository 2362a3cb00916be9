#pragma once
// A game screen that shows nothing: the procedures run on the shared state alone. Tests and
// fuzz harnesses override what they want to see (messages, the best-scores window).
#include "engine/InterfaceEcran.h"

class EcranMuet : public InterfaceEcran {
public:
    void MontrerObjetCherché(int, int) override {}
    void AfficherScore() override {}
    void AfficherReste(int) override {}
    void MontrerBoutonPasse(bool) override {}
    void MontrerBoutonGruge(bool) override {}
    void EteindreLampe() override {}
    void DisposerEcranJeu() override {}
    void AfficherElémentsJeu() override {}
    void MasquerZoneJeu() override {}
    void MettreEnPageEcran() override {}
    void MettreEnPageCarte() override {}
    void AmenerObjetEnVue(int) override {}
    void PlacerMarqueursEtape(int) override {}
    void AfficherTousMarqueurs() override {}
    void AfficherMarqueur(int, bool) override {}
    void MasquerMarqueurs() override {}
    void JouerSon(SonJeu) override {}
    RéponseMessage Message(const QString&, IcôneMessage, BoutonsMessage, const QString&) override
    {
        return RéponseMessage::OK;
    }
    void FixerSujetAide(int) override {}
    void DemanderNouvellePartie() override {}
    void OuvrirMeilleursScores() override {}
    void OuvrirFiche() override {}
};
