/*
 * Sets up the main window once at start-up and then shows or hides its controls to suit the game
 * mode. InitialiserEcranPrincipal loads captions, the help file, the launch file, the catalogue
 * and the layout, then leaves the window idle with no stage on the map. DisposerEcranJeu runs at
 * each new object, stage or game: it resets the map scroll and per-object state, chooses between
 * the play column and the set-up panel, and moves the markers. AfficherElémentsJeu only toggles
 * visibility. MontrerObjetCherché fills the column with the asked object's name and photo.
 */
#include "mainwindow/ModesEcran.h"

#include "data/Chemins.h"
#include "data/FichierLancement.h"
#include "data/Textes.h"
#include "infosheets/CreationFichierInfo.h"
#include "mainwindow/EcranPrincipal.h"
#include "mainwindow/Marqueurs.h"
#include "mainwindow/MiseEnPage.h"
#include "mainwindow/Traduction.h"
#include "platform/Aide.h"
#include "platform/Ecran.h"
#include "platform/Horloge.h"
#include "platform/Sablier.h"
#include "platform/Son.h"
#include "setup/PanneauParametrage.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {
// The column is the heading, the score box with its seven digits (0 to 6) and the remaining box
// with its three (1 to 3); the name and photo are left to callers.
void montrerColonne(EcranPrincipal& f, bool visible)
{
    f.QueFaire->setVisible(visible);
    f.BoîteScore->setVisible(visible);
    for (int i = 0; i <= 6; ++i)
        f.Digit[i]->setVisible(visible);
    f.BoîteRestants->setVisible(visible);
    for (int i = 1; i <= 3; ++i)
        f.Reste[i]->setVisible(visible);
}

// The name 5 px under the heading, the photo 5 px under the name.
void placerNomEtPhoto(EcranPrincipal& f)
{
    f.TexteAChercher->move(f.QueFaire->x(), f.QueFaire->y() + f.QueFaire->height() + 5);
    QFont police = f.TexteAChercher->font();
    police.setPointSize(10);
    f.TexteAChercher->setFont(police);
    f.TexteAChercher->show();
    f.ImageRecherchée->move(f.TexteAChercher->x(), f.TexteAChercher->y() + f.TexteAChercher->height() + 5);
    // The photo is a help given only at the Facile level.
    f.ImageRecherchée->setVisible(f.e.Niveau == Niveaux::Facile);
}
}

void InitialiserEcranPrincipal(EcranPrincipal& f)
{
    Etat& e = f.e;
    {
        Sablier sablier;
        TraduireEcranPrincipal(f);
        FixerFichierAide(CheminComplet(e.CheminProgramme, e.FichiersAide.value(e.Langue)));
        ChargerFichierLancement(e);
        // The photo box is as tall as the tallest photo.
        const int hauteur = CalculerHauteurMaxPhotos(f) / TwipsParPixel;
        f.ImageRecherchée->resize(f.ImageRecherchée->width(), hauteur);
        // The catalogue must be loaded before the learning markers are placed, because their
        // positions are read from e.Objets.
        ChargerObjets(e);
        MettreEnPageEcran(f);
        PlacerMarqueursApprentissage(f);
        if (f.isVisible())
            f.repaint();
        Randomize();
        // The map is on the screen while a missing information file is made.
        CréerFichiersInfoManquants(e, &f);
        f.SonErreur = CheminComplet(e.CheminProgramme, QStringLiteral("carte_er.wav"));
        f.SonBonneRéponse = CheminComplet(e.CheminProgramme, QStringLiteral("carte_ok.wav"));
        f.SonGagné = CheminComplet(e.CheminProgramme, QStringLiteral("carte_ga.wav"));
        f.SonPerdu = CheminComplet(e.CheminProgramme, QStringLiteral("carte_pe.wav"));
        f.SonFiche = CheminComplet(e.CheminProgramme, QStringLiteral("carte_hl.wav"));
        // With no stage on the map, AfficherTousMarqueurs only enables the map and shows no
        // marker.
        e.Niveau = Niveaux::Aucun;
        e.ModeJeu = Modes::Aucun;
        e.CarteAffichée = Etapes::Aucune;
        MasquerZoneJeu(f);
        e.ModeRévision = false;
        MettreEnPageCarte(f);
        AfficherTousMarqueurs(f);
        e.PartieIntacte = true;
        e.PartieTerminée = false;
        e.ConseilAffiché = false;
    }
}

void DisposerEcranJeu(EcranPrincipal& f)
{
    Etat& e = f.e;
    // Setting the bars scrolls the map back to its top-left corner at once.
    f.BarreH->setValue(0);
    f.BarreV->setValue(0);

    switch (e.ModeJeu) {
    case Modes::Fleuves:
    case Modes::Montagnes:
        f.Panneau->MasquerPanneauParamétrage();
        montrerColonne(f, true);
        placerNomEtPhoto(f);
        break;
    case Modes::DéfinirParamétrage:
    case Modes::AfficherParamétrage:
        f.Panneau->AfficherPanneauParamétrage();
        montrerColonne(f, false);
        f.ImageRecherchée->hide();
        f.TexteAChercher->hide();
        break;
    default:   // no game, revision
        f.Panneau->MasquerPanneauParamétrage();
        f.TexteAChercher->hide();
        f.ImageRecherchée->hide();
        montrerColonne(f, false);
        break;
    }

    // ModeJeu serves as the stage index here; the loop also stops at the end of the marker arrays,
    // so a stage with more objects than placed markers moves only those that exist.
    const int n = NbObjets(e.ModeJeu);
    for (int i = 1; i <= n && i < f.Pays.size() && i < f.inv.size(); ++i) {
        const TypeObjet& o = e.Objets[IndiceGlobal(e.ModeJeu, i)];
        // Each marker sits at the map picture's position plus the object's X and Y, as
        // Marqueurs.cpp places them.
        const QPoint place = f.ImageRégion[0]->pos() + QPoint(o.X, o.Y);   // the map is one piece
        f.Pays[i]->move(place);
        f.inv[i]->move(place);
    }

    // These are the counts and flags that each new object, stage or game starts from. The hint and
    // skip buttons stay hidden until the game shows them.
    e.NbErreurs = 0;
    e.AideActive = false;
    e.PartieTerminée = false;
    e.NumObjetCherché = 0;
    e.StatsDisponibles = false;
    f.BoutonGruge->hide();
    f.BoutonPasse->hide();
}

void AfficherElémentsJeu(EcranPrincipal& f)
{
    switch (f.e.ModeJeu) {
    case Modes::Fleuves:
    case Modes::Montagnes:
        montrerColonne(f, true);
        f.TexteAChercher->show();
        f.ImageRecherchée->setVisible(f.e.Niveau == Niveaux::Facile);
        break;
    case Modes::Aucun:
        // The name and the photo keep their state.
        montrerColonne(f, false);
        break;
    default:
        montrerColonne(f, false);
        f.TexteAChercher->hide();
        f.ImageRecherchée->hide();
        break;
    }
}

void MasquerZoneJeu(EcranPrincipal& f)
{
    montrerColonne(f, false);
    f.ImageRecherchée->hide();
    f.TexteAChercher->hide();
}

void MontrerObjetCherché(EcranPrincipal& f, int étape, int num)
{
    f.TexteAChercher->setText(f.e.Objets[IndiceGlobal(étape, num)].Nom);
    // The photo is looked up by its own index (IndicePhoto), not by the catalogue index used for
    // the name.
    const QPixmap& photo = f.graphismes.photo(IndicePhoto(étape, num));
    f.ImageRecherchée->FixerImage(photo);
    QLabel* nom = f.TexteAChercher;
    // For example, with a name 150 wide, a photo 200 wide is cut to 150 at the name's x, while a
    // photo 100 wide is moved to the name's x + 25.
    if (f.ImageRecherchée->width() > nom->width())
        f.ImageRecherchée->setGeometry(nom->x(), f.ImageRecherchée->y(), nom->width(), f.ImageRecherchée->height());
    else
        f.ImageRecherchée->move(nom->x() + (nom->width() - f.ImageRecherchée->width()) / 2, f.ImageRecherchée->y());
}

void JouerSonJeu(EcranPrincipal& f, const QString& chemin)
{
    // JouerSon here is the global sound function, not the interface method of the same name.
    if (f.e.SonActif)
        JouerSon(chemin);
}
