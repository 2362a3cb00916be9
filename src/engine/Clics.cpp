#include "engine/Clics.h"

#include "data/CarteDesPoints.h"
#include "data/Spécifiques.h"
#include "data/Textes.h"
#include "engine/Partie.h"
#include "engine/Regles.h"
#include "mainwindow/EcranPrincipal.h"
#include "mainwindow/Fiches.h"
#include "mainwindow/OperationsEcran.h"
#include "platform/Ecran.h"
#include "platform/Messages.h"

#include <QIcon>
#include <QPushButton>
#include <QScrollBar>

void TraiterClicCarte(EcranPrincipal& f, int couche)
{
    Etat& e = f.e;
    if (e.ModeJeu == 0)
        return;
    const QPoint curseur = PositionCurseur();
    const int x = curseur.x() - e.OrigineCarte.left() + f.BarreH->value();
    const int y = curseur.y() - e.OrigineCarte.top() + f.BarreV->value();
    int num = ObjetSousPoint(e, couche, x, y);
    CompléterSpécifique(num);
    if ((e.ModeJeu == 1 || e.ModeJeu == 2) && (e.Niveau == 2 || e.Niveau == 3)
        && num != 0 && e.Objets[IndiceGlobal(e.CarteAffichée, num)].Placé)
        num = 0;
    if (num != 0)
        TraiterClicObjet(f, num);
}

void TraiterClicObjet(EcranPrincipal& f, int num)
{
    Etat& e = f.e;
    TypeObjet& o = e.Objets[IndiceGlobal(e.CarteAffichée, num)];
    switch (e.ModeJeu) {
    case 4:
        o.Placé = !o.Placé;
        AfficherMarqueur(f, num, false);
        return;
    case 6:
        JouerSonJeu(f, f.SonFiche);
        e.NumObjetFiche = num;
        AfficherMarqueur(f, num, true);
        OuvrirFicheObjet(f);
        AfficherMarqueur(f, num, false);
        return;
    case 1:
    case 2:
        break;
    default:
        return;
    }

    e.PartieIntacte = false;
    CompléterSpécifique(num);
    if (!o.Placé) {
        if (num == e.NumObjetCherché)
            TraiterBonneRéponse(f);
        else
            TraiterMauvaiseRéponse(f);
        return;
    }
    if (e.ModeApprentissage) {
        JouerSonJeu(f, f.SonFiche);
        e.NumObjetFiche = num;
        OuvrirFicheObjet(f);
        return;
    }
    if (e.Niveau == 4 && !o.Exclu)
        TraiterMauvaiseRéponse(f);
}

void TraiterBonneRéponse(EcranPrincipal& f)
{
    Etat& e = f.e;
    TypeObjet& o = e.Objets[IndiceGlobal(e.ModeJeu, e.NumObjetCherché)];
    if (e.Niveau == 1)
        f.BoutonPasse->hide();

    if (!e.AideActive) {
        o.Placé = true;
        AfficherMarqueur(f, e.NumObjetCherché, false);
        --e.NbRestants[e.ModeJeu];
        o.Trouvé[e.ModeJeu] = true;
        AfficherReste(f, e.NbRestants[e.ModeJeu]);
        if (e.NbRestants[e.ModeJeu] == 0) {
            PasserEtapeSuivante(f);
            return;
        }
        JouerSonJeu(f, f.SonBonneRéponse);
        if (e.NbRestants[e.ModeJeu] == e.NbObjetsJoués[e.ModeJeu] - 1 && e.ModeApprentissage
            && !e.ConseilAffiché) {
            Message(e.Textes.value(137), IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(17), &f);
            e.ConseilAffiché = true;
        }
        ChoisirObjetSuivant(f);
        e.NbErreurs = 0;
        f.BoutonGruge->hide();
        return;
    }

    e.AideActive = false;
    SolderPénalités(f);
    if (e.Score > 0) {
        AfficherMarqueur(f, e.NumObjetCherché, false);
        JouerSonJeu(f, f.SonBonneRéponse);
        ChoisirObjetSuivant(f);
        e.NbErreurs = 0;
        f.BoutonGruge->hide();
    } else {
        ArrêterPartie(f);
    }
}

void TraiterMauvaiseRéponse(EcranPrincipal& f)
{
    Etat& e = f.e;
    e.Score = RetirerPoints(f, e.Score, e.NbErreurs);
    if (e.Score <= 0) {
        ArrêterPartie(f);
        return;
    }
    AfficherScore(f);
    ++e.NbErreurs;
    if (e.NbErreurs <= 8) {
        JouerSonJeu(f, f.SonErreur);
        if (e.NbErreurs == 1 && e.Niveau == 1 && !e.ModeApprentissage)
            f.BoutonPasse->show();
        if (e.NbErreurs == 3 && e.ModeApprentissage)
            f.BoutonGruge->show();
        return;
    }

    JouerSonJeu(f, f.SonPerdu);
    if (!e.AideActive) {
        Message(e.Textes.value(38), IcôneMessage::Exclamation, BoutonsMessage::OK, e.Textes.value(37), &f);
    } else {
        Message(e.Textes.value(36), IcôneMessage::Exclamation, BoutonsMessage::OK, e.Textes.value(37), &f);
        e.AideActive = false;
        AfficherMarqueur(f, e.NumObjetCherché, false);
    }
    e.NbErreurs = 0;
    ChoisirObjetSuivant(f);
    f.BoutonGruge->hide();
    f.BoutonPasse->hide();
}

std::int32_t RetirerPoints(EcranPrincipal& f, std::int32_t total, int n)
{
    return RetirerPoints(f.e, total, n);
}

void PasserObjet(EcranPrincipal& f)
{
    Etat& e = f.e;
    for (int k = e.NbErreurs; k <= 8; ++k)
        e.Score = RetirerPoints(f, e.Score, k);
    if (e.Score > 0) {
        AfficherScore(f);
        JouerSonJeu(f, f.SonPerdu);
        e.NbErreurs = 0;
        ChoisirObjetSuivant(f);
        f.BoutonPasse->hide();
    } else {
        ArrêterPartie(f);
    }
}

void UtiliserAssistance(EcranPrincipal& f)
{
    Etat& e = f.e;
    AmenerObjetEnVue(f, e.NumObjetCherché);
    e.AideActive = true;
    AfficherMarqueur(f, e.NumObjetCherché, false);
    e.AssistanceUtilisée = true;
    f.BoutonGruge->setIcon(QIcon(f.AmpouleEteinte->pixmap()));
}

std::int32_t SolderPénalités(EcranPrincipal& f)
{
    ChargerPénalitésEnAttente(f.e);
    AfficherScore(f);
    return f.e.Score;
}
