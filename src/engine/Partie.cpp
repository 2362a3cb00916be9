#include "engine/Partie.h"

#include "data/Spécifiques.h"
#include "data/Textes.h"
#include "engine/Classement.h"
#include "engine/Regles.h"
#include "mainwindow/EcranPrincipal.h"
#include "mainwindow/NouvellePartie.h"
#include "mainwindow/OperationsEcran.h"
#include "platform/Aide.h"
#include "platform/Messages.h"
#include "platform/Modal.h"

#include <QLabel>

void LancerNouvellePartie(EcranPrincipal& f)
{
    Etat& e = f.e;
    if (!ConfirmerAbandon(f))
        return;
    PréparerEtape(f, 1);
    PréparerEtape(f, 2);
    FixerSujetAide(&f, 10);

    {
        NouvellePartie dialogue(f);
        ExécuterModal(dialogue);
    }

    PlacerMarqueursEtape(f, e.ModeJeu);
    DisposerEcranJeu(f);
    if (e.ModeJeu != 0)
        EffacerStatistiques(e);
    e.PartieIntacte = true;
    e.ModeRévision = false;
    e.ConseilAffiché = false;
    MettreEnPageCarte(f);

    if (e.ModeJeu == 0) {
        MasquerZoneJeu(f);
        MasquerMarqueurs(f);
        return;
    }
    AfficherTousMarqueurs(f);
    e.Score = 999999;
    AfficherElémentsJeu(f);
    AfficherScore(f);
    AfficherReste(f, e.NbRestants[e.ModeJeu]);
    ChoisirObjetSuivant(f);
}

void PréparerEtape(EcranPrincipal& f, int s)
{
    PréparerEtape(f.e, s);
}

void ChoisirObjetSuivant(EcranPrincipal& f)
{
    Etat& e = f.e;
    const int s = e.ModeJeu;
    const int c = TirerObjetSuivant(e);
    if (c == 0) {
        ActualiserSpécifique();
        return;
    }
    f.TexteAChercher->setText(e.Objets[IndiceGlobal(s, c)].Nom);

    // The photo at its natural size, cut to the name's width, centred under it when narrower.
    const QPixmap& photo = f.graphismes.photo(IndicePhoto(s, c));
    f.ImageRecherchée->FixerImage(photo);
    QLabel* nom = f.TexteAChercher;
    if (f.ImageRecherchée->width() > nom->width())
        f.ImageRecherchée->setGeometry(nom->x(), f.ImageRecherchée->y(), nom->width(),
                                       f.ImageRecherchée->height());
    else
        f.ImageRecherchée->move(nom->x() + (nom->width() - f.ImageRecherchée->width()) / 2,
                                f.ImageRecherchée->y());
    ActualiserSpécifique();
}

void PasserEtapeSuivante(EcranPrincipal& f)
{
    Etat& e = f.e;
    const int suivante = EtapeSuivante(e);
    if (suivante != 0) {
        JouerSonJeu(f, f.SonGagné);
        const QString début = e.ModeJeu == 1 ? e.Textes.value(21) : e.Textes.value(22);
        const QString fin = suivante == 1 ? e.Textes.value(24) : e.Textes.value(25);
        Message(début + fin, IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(20), &f);
        e.ModeJeu = suivante;
        PlacerMarqueursEtape(f, e.ModeJeu);
        DisposerEcranJeu(f);
        AfficherTousMarqueurs(f);
        AfficherScore(f);
        AfficherReste(f, e.NbRestants[e.ModeJeu]);
        ChoisirObjetSuivant(f);
        return;
    }
    e.ModeJeu = 0;
    ClasserScore(f);
    DisposerEcranJeu(f);
    PréparerEtape(f, 1);
    PréparerEtape(f, 2);
    e.PartieIntacte = true;
    MasquerMarqueurs(f);
    MasquerZoneJeu(f);
    e.PartieTerminée = true;
}

void ArrêterPartie(EcranPrincipal& f)
{
    Etat& e = f.e;
    CalculerScorePartiel(f);
    AfficherScore(f);
    JouerSonJeu(f, f.SonPerdu);
    Message(e.Textes.value(34), IcôneMessage::Critique, BoutonsMessage::OK, e.Textes.value(35), &f);
    e.ModeJeu = 0;
    ClasserScore(f);
    DisposerEcranJeu(f);
    e.PartieIntacte = true;
    MasquerMarqueurs(f);
    MasquerZoneJeu(f);
    e.PartieTerminée = true;
}
