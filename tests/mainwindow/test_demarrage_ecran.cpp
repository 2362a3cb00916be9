// The main window after its start-up set-up, the screen by mode and the play column.
#include "FixtureEcran.h"
#include "setup/PanneauParametrage.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {
// Adds nothing to FixtureEcran; it only names the start-up suite.
class DemarrageEcran : public FixtureEcran {};

// True only if every counter widget is hidden: the question label, both group boxes, score boxes 0
// to 6 and count boxes 1 to 3.
bool colonneCachée(const EcranPrincipal& f)
{
    bool cachée = f.QueFaire->isHidden() && f.BoîteScore->isHidden() && f.BoîteRestants->isHidden();
    for (int i = 0; i <= 6; ++i)
        cachée = cachée && f.Digit[i]->isHidden();
    for (int i = 1; i <= 3; ++i)
        cachée = cachée && f.Reste[i]->isHidden();
    return cachée;
}

// Not the negation of colonneCachée: it needs every piece shown, so a half-shown column fails both
// helpers.
bool colonneMontrée(const EcranPrincipal& f)
{
    bool montrée = !f.QueFaire->isHidden() && !f.BoîteScore->isHidden() && !f.BoîteRestants->isHidden();
    for (int i = 0; i <= 6; ++i)
        montrée = montrée && !f.Digit[i]->isHidden();
    for (int i = 1; i <= 3; ++i)
        montrée = montrée && !f.Reste[i]->isHidden();
    return montrée;
}
}

TEST_F(DemarrageEcran, LeDémarrageLaisseLEtatDAttente)
{
    // Left-over values from an earlier game are set before the window opens, to show that
    // construction resets them to the waiting state.
    etat->Niveau = 3;
    etat->ModeJeu = 2;
    etat->PartieIntacte = false;
    etat->ConseilAffiché = true;
    EcranPrincipal& f = ouvrir();
    const Etat& e = *etat;

    EXPECT_EQ(e.ModeJeu, 0);
    EXPECT_EQ(e.Niveau, 0);
    EXPECT_EQ(e.CarteAffichée, 0);
    EXPECT_FALSE(e.ModeRévision);
    EXPECT_TRUE(e.PartieIntacte);
    EXPECT_FALSE(e.PartieTerminée);
    EXPECT_FALSE(e.ConseilAffiché);
    EXPECT_TRUE(e.SonActif);
    // Start-up must raise no message box.
    EXPECT_TRUE(messages.isEmpty());

    // Nothing shown but the map.
    EXPECT_TRUE(colonneCachée(f));
    EXPECT_TRUE(f.TexteAChercher->isHidden());
    EXPECT_TRUE(f.TexteAChercher->text().isEmpty());
    EXPECT_TRUE(f.ImageRecherchée->isHidden());
    EXPECT_TRUE(f.BoutonPasse->isHidden());
    EXPECT_TRUE(f.BoutonGruge->isHidden());
    EXPECT_FALSE(f.carte->isHidden());
    EXPECT_FALSE(f.ImageRégion[0]->isHidden());
    EXPECT_TRUE(f.ImageRégion[0]->isEnabled());
    // Panel labels 1 to 9 and radio buttons 1 to 6 all start hidden, as do both panel buttons and
    // frames.
    for (int i = 1; i <= 9; ++i)
        EXPECT_TRUE(f.Panneau->LBLParam[i]->isHidden()) << i;
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(f.Panneau->Bouton[i]->isHidden()) << i;
    EXPECT_TRUE(f.Panneau->BTN[1]->isHidden());
    EXPECT_TRUE(f.Panneau->BTN[2]->isHidden());
    EXPECT_TRUE(f.Panneau->CadreBouton1->isHidden());
    EXPECT_TRUE(f.Panneau->CadreBouton2->isHidden());

    // No stage marker yet; the 50 learning markers exist, hidden, at their objects' offsets.
    EXPECT_EQ(f.Pays.size(), 1);
    EXPECT_EQ(f.inv.size(), 1);
    // 51 slots: index 0 unused, then one per learning object. Marker i sits at object 83 + i, so
    // marker 1 is at Objets[84].
    ASSERT_EQ(f.Apprentissage.size(), 51);
    for (int i = 1; i <= 50; ++i) {
        EXPECT_TRUE(f.Apprentissage[i]->isHidden()) << i;
        EXPECT_EQ(f.Apprentissage[i]->pos(), QPoint(e.Objets[83 + i].X, e.Objets[83 + i].Y)) << i;
    }

    // The photo box is as tall as the tallest photo.
    EXPECT_EQ(f.ImageRecherchée->height() * 15, CalculerHauteurMaxPhotos(f));

    // The sound paths in the program folder.
    EXPECT_EQ(f.SonErreur, dossierProgramme + "/carte_er.wav");
    EXPECT_EQ(f.SonBonneRéponse, dossierProgramme + "/carte_ok.wav");
    EXPECT_EQ(f.SonGagné, dossierProgramme + "/carte_ga.wav");
    EXPECT_EQ(f.SonPerdu, dossierProgramme + "/carte_pe.wav");
    EXPECT_EQ(f.SonFiche, dossierProgramme + "/carte_hl.wav");
    // The help file keeps its .HLP name; the matching torvane.html is derived when help opens.
    EXPECT_EQ(FichierAide(), dossierProgramme + "/TORVANE.HLP");
    // CheminsInfo is indexed from 1. Slot 1 is the information file in the save folder set by the
    // fixture.
    ASSERT_EQ(e.CheminsInfo.size(), 2);
    EXPECT_EQ(e.CheminsInfo[1], dossierSauvegarde + "/TORVANE.INF");
}

TEST_F(DemarrageEcran, MenusEtLibellésDeLaLangueCourante)
{
    EcranPrincipal& f = ouvrir();
    // The title ends with two spaces.
    EXPECT_EQ(f.windowTitle(), "Valdorine  ");
    EXPECT_EQ(f.QueFaire->text(), "Trouvez moi...");
    EXPECT_EQ(f.BoîteRestants->title(), "Reste à placer");
    EXPECT_EQ(f.BoîteScore->title(), "Score");
    EXPECT_EQ(f.BoutonPasse->toolTip(), "Je passe !");
    EXPECT_TRUE(f.BoutonGruge->toolTip().isEmpty());
    EXPECT_EQ(f.Panneau->CadreLabel1->text(), "  Affichage");
    EXPECT_EQ(f.Panneau->BTN[1]->text(), "OK");
    EXPECT_EQ(f.Panneau->BTN[2]->text(), "Annuler");
    // The path itself may be shortened to the label's width; the tool tip holds it whole.
    EXPECT_TRUE(f.Panneau->LBLParam[3]->text().startsWith("Nom du fichier paramétrage :\n"));
    EXPECT_EQ(f.Panneau->LBLParam[3]->toolTip(), etat->NomFichierParam);

    // Menu bar order, captions and availability.
    const QList<QAction*> barre = f.menuBar()->actions();
    const QList<QAction*> attendu = {f.MenuFichier, f.MenuParamétrer, f.MenuScores, f.MenuRévision,
                                     f.MenuLangue,  f.MenuAide,       f.MenuAPropos};
    EXPECT_EQ(barre, attendu);

    struct Ligne {
        QAction* action;
        const char* texte;
        bool disponible;
    };
    // Each row pairs an action with its caption and enabled state. Only the German item is
    // expected disabled.
    const Ligne lignes[] = {
        {f.MenuFichier, "Fichier", true},
        {f.FichierNouveau, "Nouvelle partie", true},
        {f.FichierEnregistrer, "Enregistrer la partie en cours", true},
        {f.FichierLire, "Lire une partie entamée", true},
        {f.FichierVersion, "Rechercher sur Internet la dernière version du jeu", true},
        {f.FichierQuitter, "Quitter", true},
        {f.MenuParamétrer, "Paramétrer", true},
        {f.MenuAfficheParamètres, "Afficher le paramétrage courant", true},
        {f.MenuDéfaut, "Utiliser le paramétrage par défaut", true},
        {f.MenuRecharger, "Recharger un paramétrage existant", true},
        {f.MenuDéfinir, "Paramétrer le jeu", true},
        {f.MenuSon, "Couper le son", true},
        {f.MenuInf, "Définir le dossier du fichier d'information", true},
        {f.MenuEditerInfo, "Editer les fiches d'information", true},
        {f.MenuScores, "Score", true},
        {f.ScoreEnCours, "Niveau en cours", true},
        {f.ScoreFacile, "Niveau facile", true},
        {f.ScoreMoyen, "Niveau moyen", true},
        {f.ScoreDifficile, "Niveau difficile", true},
        {f.ScoreExpert, "Niveau expert", true},
        {f.MenuRazScores, "Remise à zéro", true},
        {f.MenuRévision, "Révision", true},
        {f.MenuRévisionFleuves, "Révision des fleuves et rivières", true},
        {f.MenuRévisionSommets, "Révision des montagnes et sommets", true},
        {f.MenuLangue, "Langue / Sprache", true},
        {f.MenuFrançais, "Jouer en français", true},
        {f.MenuAllemand, "Auf deutsch spielen", false},
        {f.MenuAutreLangue, "Other language", true},
        {f.MenuAide, "Aide", true},
        {f.MenuAPropos, "A propos...", true},
    };
    for (const Ligne& l : lignes) {
        // ASSERT stops the test on a null action, before text() would dereference it.
        ASSERT_NE(l.action, nullptr) << l.texte;
        EXPECT_EQ(l.action->text(), QString::fromUtf8(l.texte));
        EXPECT_EQ(l.action->isEnabled(), l.disponible) << l.texte;
    }
    // Items of each menu in order.
    EXPECT_EQ(f.MenuScores->menu()->actions(),
              (QList<QAction*>{f.ScoreEnCours, f.ScoreFacile, f.ScoreMoyen, f.ScoreDifficile, f.ScoreExpert,
                               f.MenuRazScores}));
    EXPECT_EQ(f.MenuParamétrer->menu()->actions(),
              (QList<QAction*>{f.MenuAfficheParamètres, f.MenuDéfaut, f.MenuRecharger, f.MenuDéfinir, f.MenuSon,
                               f.MenuInf, f.MenuEditerInfo}));
}

TEST_F(DemarrageEcran, CommandesParDéfautDesCompteursEtDeLaColonne)
{
    EcranPrincipal& f = ouvrir();
    // All seven score boxes start at "0", read-only and 24 by 37 pixels.
    for (int i = 0; i <= 6; ++i) {
        EXPECT_EQ(f.Digit[i]->text(), "0");
        EXPECT_TRUE(f.Digit[i]->isReadOnly());
        EXPECT_EQ(f.Digit[i]->size(), QSize(24, 37));
    }
    // Left to right: sign, then hundreds of thousands down to the units, 24 px apart.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(f.Digit[i]->x(), f.Digit[0]->x() + 24 * (7 - i)) << i;
    // Reste[1] is rightmost, with Reste[2] 24 and Reste[3] 48 pixels to its left.
    EXPECT_EQ(f.Reste[2]->x(), f.Reste[1]->x() - 24);
    EXPECT_EQ(f.Reste[3]->x(), f.Reste[1]->x() - 48);
    // Radio buttons 5 and 6 start checked and button 1 does not.
    EXPECT_TRUE(f.Panneau->Bouton[5]->isChecked());
    EXPECT_TRUE(f.Panneau->Bouton[6]->isChecked());
    EXPECT_FALSE(f.Panneau->Bouton[1]->isChecked());
    EXPECT_EQ(f.Panneau->BTN[1]->size(), QSize(66, 31));
    // The panel moves as one block: OK keeps its place beside Annuler.
    EXPECT_EQ(f.Panneau->BTN[2]->pos() - f.Panneau->BTN[1]->pos(), QPoint(77, 0));
    // Bouton[4] stays at the offset (135, 232) from LBLParam[1] wherever the panel is placed.
    EXPECT_EQ(f.Panneau->Bouton[4]->pos() - f.Panneau->LBLParam[1]->pos(), QPoint(880 - 745, 288 - 56));
}

TEST_F(DemarrageEcran, DisposerEcranJeuSelonLeModeEtLeNiveau)
{
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    struct Cas {
        int mode;
        int niveau;
        bool colonne;
        bool nom;
        bool photo;
    };
    // Columns are mode, level, then whether the counters, the name and the photo show. Only modes
    // 1 and 2 show the column, and the photo appears only at level 1.
    const Cas cas[] = {
        {1, 1, true, true, true},    {1, 2, true, true, false},   {2, 3, true, true, false},
        {2, 4, true, true, false},   {2, 1, true, true, true},    {0, 1, false, false, false},
        {6, 1, false, false, false}, {4, 0, false, false, false}, {5, 2, false, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " niveau " << c.niveau);
        // Whatever was shown before, and a question half answered.
        e.ModeJeu = c.mode == 1 || c.mode == 2 ? c.mode : 0;
        PlacerMarqueursEtape(f, c.mode == 1 || c.mode == 2 ? c.mode : 1);
        e.ModeJeu = c.mode;
        e.Niveau = c.niveau;
        // Scroll bars, error count, flags, searched object and buttons are dirtied, so each reset
        // by DisposerEcranJeu can be seen.
        f.BarreH->setValue(40);
        f.BarreV->setValue(30);
        e.NbErreurs = 5;
        e.AideActive = true;
        e.PartieTerminée = true;
        e.NumObjetCherché = 7;
        e.StatsDisponibles = true;
        f.BoutonGruge->show();
        f.BoutonPasse->show();

        DisposerEcranJeu(f);

        EXPECT_EQ(f.BarreH->value(), 0);
        EXPECT_EQ(f.BarreV->value(), 0);
        EXPECT_EQ(f.ImageRégion[0]->pos(), QPoint(0, 0));
        EXPECT_EQ(e.NbErreurs, 0);
        EXPECT_FALSE(e.AideActive);
        EXPECT_FALSE(e.PartieTerminée);
        EXPECT_EQ(e.NumObjetCherché, 0);
        EXPECT_FALSE(e.StatsDisponibles);
        EXPECT_TRUE(f.BoutonGruge->isHidden());
        EXPECT_TRUE(f.BoutonPasse->isHidden());
        EXPECT_EQ(colonneMontrée(f), c.colonne);
        // When the column is not shown it must be fully hidden, not just partly.
        if (!c.colonne) {
            EXPECT_TRUE(colonneCachée(f));
        }
        EXPECT_EQ(!f.TexteAChercher->isHidden(), c.nom);
        EXPECT_EQ(!f.ImageRecherchée->isHidden(), c.photo);
        // The name goes 5 px below the question label and the photo 5 px below the name, in a
        // 10-point font.
        if (c.colonne) {
            EXPECT_EQ(f.TexteAChercher->pos(), QPoint(f.QueFaire->x(), f.QueFaire->y() + f.QueFaire->height() + 5));
            EXPECT_EQ(f.TexteAChercher->font().pointSize(), 10);
            EXPECT_EQ(f.ImageRecherchée->pos(),
                      QPoint(f.TexteAChercher->x(), f.TexteAChercher->y() + f.TexteAChercher->height() + 5));
            // The markers of the stage in play back at their objects' offsets.
            for (int i = 1; i < f.Pays.size(); ++i) {
                const TypeObjet& o = e.Objets[IndiceGlobal(c.mode, i)];
                EXPECT_EQ(f.Pays[i]->pos(), QPoint(o.X, o.Y));
                EXPECT_EQ(f.inv[i]->pos(), QPoint(o.X, o.Y));
            }
        }
    }
}

TEST_F(DemarrageEcran, AfficherElémentsJeuEtMasquerZoneJeu)
{
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;

    // At level 2 the photo stays hidden; at level 1 the same mode shows it.
    e.ModeJeu = 1;
    e.Niveau = 2;
    AfficherElémentsJeu(f);
    EXPECT_TRUE(colonneMontrée(f));
    EXPECT_FALSE(f.TexteAChercher->isHidden());
    EXPECT_TRUE(f.ImageRecherchée->isHidden());
    e.Niveau = 1;
    AfficherElémentsJeu(f);
    EXPECT_FALSE(f.ImageRecherchée->isHidden());

    // Mode 0 hides the counters and leaves the name and the photo as they were.
    e.ModeJeu = 0;
    AfficherElémentsJeu(f);
    EXPECT_TRUE(colonneCachée(f));
    EXPECT_FALSE(f.TexteAChercher->isHidden());
    EXPECT_FALSE(f.ImageRecherchée->isHidden());

    // Each of modes 4 to 6 is entered from a fully shown mode 1, to prove it hides what was
    // visible.
    for (int mode : {4, 5, 6}) {
        e.ModeJeu = 1;
        AfficherElémentsJeu(f);
        e.ModeJeu = mode;
        AfficherElémentsJeu(f);
        EXPECT_TRUE(colonneCachée(f)) << mode;
        EXPECT_TRUE(f.TexteAChercher->isHidden()) << mode;
        EXPECT_TRUE(f.ImageRecherchée->isHidden()) << mode;
    }

    // MasquerZoneJeu hides the whole column, not the pass and hint buttons.
    e.ModeJeu = 1;
    AfficherElémentsJeu(f);
    // The pass and hint buttons are shown by hand, to check that MasquerZoneJeu leaves them alone.
    f.BoutonPasse->show();
    f.BoutonGruge->show();
    MasquerZoneJeu(f);
    EXPECT_TRUE(colonneCachée(f));
    EXPECT_TRUE(f.TexteAChercher->isHidden());
    EXPECT_TRUE(f.ImageRecherchée->isHidden());
    EXPECT_FALSE(f.BoutonPasse->isHidden());
    EXPECT_FALSE(f.BoutonGruge->isHidden());
}

TEST_F(DemarrageEcran, LeSonSuitLInterrupteurEtSaLégende)
{
    EcranPrincipal& f = ouvrir();
    // Sound is on after start-up, so the play is recorded in the fixture's sons list.
    JouerSonJeu(f, f.SonBonneRéponse);
    EXPECT_EQ(sons, QVector<QString>{f.SonBonneRéponse});

    // Toggling also swaps the menu caption to the opposite action.
    f.MenuSon->trigger();
    EXPECT_FALSE(etat->SonActif);
    EXPECT_EQ(f.MenuSon->text(), "Mettre le son");
    JouerSonJeu(f, f.SonErreur);
    EXPECT_EQ(sons.size(), 1);   // nothing played while the sound is off

    f.MenuSon->trigger();
    EXPECT_TRUE(etat->SonActif);
    EXPECT_EQ(f.MenuSon->text(), "Couper le son");
    JouerSonJeu(f, f.SonPerdu);
    EXPECT_EQ(sons.size(), 2);
    EXPECT_EQ(sons.last(), f.SonPerdu);
}

TEST_F(DemarrageEcran, QuitterSansPartieFermeLaFenêtreSansQuestion)
{
    EcranPrincipal& f = ouvrir();
    f.show();
    f.FichierQuitter->trigger();
    EXPECT_TRUE(messages.isEmpty());
    // With no game there is no question. The window reports itself closed, is hidden and has
    // released graphismes.
    EXPECT_TRUE(f.Fermée());
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.graphismes.Chargé());
}

TEST_F(DemarrageEcran, UneDemandeDeFermetureDuSystèmeFaitCommeQuitter)
{
    EcranPrincipal& f = ouvrir();
    f.show();
    // A game in progress and the answer No: the window stays, the game goes on.
    etat->ModeJeu = 1;
    etat->PartieIntacte = false;
    etat->PartieTerminée = false;
    etat->Score = 123456;
    // The queued No answers the abandon question, so the close request is refused and the game
    // state stays untouched.
    réponses = {RéponseMessage::Non};
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.Fermée());
    EXPECT_EQ(etat->Score, 123456);
    EXPECT_EQ(etat->ModeJeu, 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, "Confirmez-vous l'abandon de la partie en cours ?");

    // No game: the window closes.
    etat->ModeJeu = 0;
    // With mode 0 and an intact game no question is asked, so this close needs no queued answer.
    etat->PartieIntacte = true;
    f.close();
    EXPECT_TRUE(f.Fermée());
    EXPECT_FALSE(f.isVisible());
}

TEST_F(DemarrageEcran, LesOptionsDAffichageBasculentLaCarteSeulementVersLAutreEtape)
{
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    e.ModeJeu = 5;
    // Stage 1 markers are placed, so map 1 counts as the one shown.
    PlacerMarqueursEtape(f, 1);

    // The option of the stage shown changes nothing.
    e.PartieIntacte = false;
    // Choosing the map already shown must not reset anything: PartieIntacte stays false and the 84
    // slots stay.
    f.CadreBouton1_Click();
    EXPECT_EQ(e.CarteAffichée, 1);
    EXPECT_FALSE(e.PartieIntacte);
    EXPECT_EQ(f.Pays.size(), 84);

    // Revision is set first, to show that switching maps ends it and marks the game intact while
    // mode 5 stays.
    e.ModeRévision = true;
    f.CadreBouton2_Click();
    EXPECT_EQ(e.CarteAffichée, 2);
    EXPECT_TRUE(e.PartieIntacte);
    EXPECT_FALSE(e.ModeRévision);
    EXPECT_EQ(e.ModeJeu, 5);
    ASSERT_EQ(f.Pays.size(), 51);
    // Mode 5: every object played shows its name.
    for (int i = 1; i <= 50; ++i)
        EXPECT_FALSE(f.Pays[i]->isHidden()) << i;

    // A second click on the current map keeps map 2; switching back rebuilds map 1's 84 slots.
    f.CadreBouton2_Click();
    EXPECT_EQ(e.CarteAffichée, 2);
    f.CadreBouton1_Click();
    EXPECT_EQ(e.CarteAffichée, 1);
    EXPECT_EQ(f.Pays.size(), 84);
}
