// The best-scores window and the statistics window on their own, and the Score menu.
#include "data/DossierProtege.h"
#include "engine/FixturePartie.h"

#include "data/Textes.h"
#include "platform/Aide.h"
#include "platform/Modal.h"
#include "setup/AffichageScores.h"
#include "setup/Stats.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The notice the best-scores window is expected to give when it is opened with NiveauAffiché at 0,
// before it falls back to the easy level.
QString texteAvis()
{
    return QStringLiteral("Le niveau de jeu n'a pas été sélectionné ; par défaut, je vous affiche le niveau facile");
}

// Loads the texts and the objects before each test, so that window titles, captions and object
// names can be compared with the state's own tables.
class FenêtresScores : public FixtureValdorine {
protected:
    void SetUp() override
    {
        FixtureValdorine::SetUp();
        ChargerTextes(*etat);
        ChargerObjets(*etat);
        // Slot 0 stays at 0. Slots 1 and 2 hold stages 1 and 2, so both stages are in play, in
        // that order.
        etat->OrdreEtapes = {0, 1, 2};
    }
};

TEST_F(FenêtresScores, TitreDeChaqueNiveauEtLignesDuTableau)
{
    // Scores are stored 0-based but shown in rows 1 to 10: entry [2][0] appears in row 1. A
    // negative value such as -962409 must come out as written.
    etat->MeilleursScores[2][0] = TypeScore{QStringLiteral("Léa"), 912345};
    etat->MeilleursScores[2][1] = TypeScore{QStringLiteral("Tom"), 12};
    etat->MeilleursScores[2][2] = TypeScore{QStringLiteral("Jo"), -962409};
    // Only three entries count. Rows 4 to 10 of level 2 must therefore stay blank even if the
    // table holds data past NbScores.
    etat->NbScores[2] = 3;
    // Index 0 is left empty so that titres[niveau] can be read directly for levels 1 to 4.
    const QString titres[] = {{},
                              QStringLiteral("Niveau facile"),
                              QStringLiteral("Niveau moyen"),
                              QStringLiteral("Niveau difficile"),
                              QStringLiteral("Expert")};
    for (int niveau = 1; niveau <= 4; ++niveau) {
        etat->NiveauAffiché = niveau;
        Affichage_scores fenêtre(*etat);
        EXPECT_EQ(fenêtre.windowTitle(), QStringLiteral("Meilleurs scores"));
        EXPECT_EQ(fenêtre.Etiquette->text(), titres[niveau]);
        // StatsDisponibles is never set in this test, so the statistics button stays hidden on
        // every level. The next-but-one test shows it once that flag is true.
        EXPECT_TRUE(fenêtre.BoutonStatistiques->isHidden());
        if (niveau == 2) {
            EXPECT_EQ(fenêtre.nomjoueur[1]->text(), QStringLiteral("Léa"));
            EXPECT_EQ(fenêtre.valeurscore[1]->text(), QStringLiteral("912345"));
            EXPECT_EQ(fenêtre.valeurscore[2]->text(), QStringLiteral("12"));
            EXPECT_EQ(fenêtre.valeurscore[3]->text(), QStringLiteral("-962409"));
            for (int i = 4; i <= 10; ++i)
                EXPECT_TRUE(fenêtre.nomjoueur[i]->text().isEmpty() && fenêtre.valeurscore[i]->text().isEmpty());
        } else {
            // Levels 1, 3 and 4 have no scores, so their first row is blank.
            EXPECT_TRUE(fenêtre.nomjoueur[1]->text().isEmpty());
        }
    }
    // Unlike level 0, an explicit level 1 to 4 opens without any notice.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FenêtresScores, UnNomEnBalisesSAfficheTelQuel)
{
    etat->MeilleursScores[1][0] = TypeScore{QStringLiteral("<b>Léa</b>"), 912345};
    etat->NbScores[1] = 1;
    etat->NiveauAffiché = 1;
    Affichage_scores fenêtre(*etat);
    EXPECT_EQ(fenêtre.nomjoueur[1]->text(), QStringLiteral("<b>Léa</b>"));
    // Plain-text format is what keeps the tags from being read as bold markup.
    EXPECT_EQ(fenêtre.nomjoueur[1]->textFormat(), Qt::PlainText);
    // Drawn as plain text, the tags take room: wider than the bare name would be.
    QLabel nu(QStringLiteral("Léa"));
    nu.setFont(fenêtre.nomjoueur[1]->font());
    // The tags add seven visible characters, so the label's width hint must exceed the bare name's
    // by more than 20 pixels.
    EXPECT_GT(fenêtre.nomjoueur[1]->sizeHint().width(), nu.sizeHint().width() + 20);
}

TEST_F(FenêtresScores, PlaceEtApparenceDeLaFenêtreDesMeilleursScores)
{
    etat->NiveauAffiché = 1;
    etat->StatsDisponibles = true;
    Affichage_scores fenêtre(*etat);
    // The window is centred in the work area checked at 88. (1280-576)/2 = 352, and (994-373)/2 =
    // 310 after the integer division drops the half pixel.
    EXPECT_EQ(fenêtre.size(), QSize(576, 373));
    EXPECT_EQ(fenêtre.pos(), QPoint(352, 310));
    // The centring above holds only for this work area, so it is checked here too.
    EXPECT_EQ(etat->ZoneTravail, QRect(0, 0, 1280, 994));
    // With StatsDisponibles set, the statistics button is shown and sits 80 pixels below Command1
    // (144 to 224).
    EXPECT_FALSE(fenêtre.BoutonStatistiques->isHidden());
    EXPECT_EQ(fenêtre.Etiquette->geometry(), QRect(131, 8, 265, 28));
    EXPECT_EQ(fenêtre.nomjoueur[10]->geometry(), QRect(27, 329, 368, 28));
    EXPECT_EQ(fenêtre.valeurscore[4]->geometry(), QRect(409, 146, 89, 28));
    EXPECT_EQ(fenêtre.Command1->geometry(), QRect(520, 144, 40, 37));
    EXPECT_EQ(fenêtre.BoutonStatistiques->geometry(), QRect(520, 224, 40, 37));
    const QPalette p = fenêtre.nomjoueur[1]->palette();
    EXPECT_EQ(p.color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(p.color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_TRUE(fenêtre.valeurscore[1]->font().bold());
    EXPECT_DOUBLE_EQ(fenêtre.valeurscore[1]->font().pointSizeF(), 15.75);
    EXPECT_EQ(fenêtre.Etiquette->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(fenêtre.nomjoueur[1]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(FenêtresScores, SujetsDAideDesMeilleursScoresEtDébutDeLAidePourLesStatistiques)
{
    etat->NiveauAffiché = 1;
    Affichage_scores scores(*etat);
    // The window and both of its buttons map to the same help topic, 90.
    EXPECT_EQ(SujetAide(&scores), 90);
    EXPECT_EQ(SujetAide(scores.Command1), 90);
    EXPECT_EQ(SujetAide(scores.BoutonStatistiques), 90);

    // The statistics window has no topic of its own: F1 there opens the help at its start.
    QVector<int> sujets;
    // The listener records every topic that F1 asks the help for, instead of opening anything.
    InstallerEcouteAide([&](const QString&, int sujet) { sujets << sujet; });
    InstallerAide();
    Stats statistiques(*etat);
    // Topic 0 here stands for the start of the help, not an entry of its own.
    EXPECT_EQ(SujetAide(&statistiques), 0);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(statistiques.Command1, &f1);
    // The listener is removed before `sujets` goes out of scope, since the lambda holds it by
    // reference.
    InstallerEcouteAide({});
    EXPECT_EQ(sujets, QVector<int>{0});
}

TEST_F(FenêtresScores, EntréeFermeLesFenêtresDesScoresSansRienOuvrirNiÉcrire)
{
    etat->NiveauAffiché = 1;
    etat->StatsDisponibles = true;
    int statistiquesOuvertes = 0;
    // Any modal dialog started during this test counts as a statistics window and is rejected at
    // once. The count must therefore stay at 0.
    InstallerPiloteModal([&](QDialog& d) {
        ++statistiquesOuvertes;
        d.reject();
    });
    // Return is sent with its "\r" text, as a real key press would carry it, straight to the
    // widget that has the focus.
    auto entrée = [](QWidget* w) {
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(w, &appui);
    };

    // Best scores: Enter closes, also with the focus back on the statistics button.
    for (bool surStatistiques : {false, true}) {
        Affichage_scores scores(*etat);
        scores.show();
        if (surStatistiques)
            scores.BoutonStatistiques->setFocus();
        QWidget* focus = scores.focusWidget();
        ASSERT_TRUE(focus);
        // Command1 takes the initial focus. In the second pass the focus is moved to the
        // statistics button by hand.
        EXPECT_EQ(focus, surStatistiques ? static_cast<QWidget*>(scores.BoutonStatistiques) : scores.Command1);
        entrée(focus);
        EXPECT_FALSE(scores.isVisible()) << surStatistiques;
        EXPECT_EQ(scores.result(), QDialog::Accepted);
    }
    EXPECT_EQ(statistiquesOuvertes, 0);

    // Statistics: the focus is not on the export, and Enter closes without writing a file.
    Stats statistiques(*etat);
    statistiques.show();
    // The export button must not hold the initial focus, or Enter would write the statistics file.
    EXPECT_NE(statistiques.focusWidget(), statistiques.BoutonSauvegarde);
    ASSERT_TRUE(statistiques.focusWidget());
    entrée(statistiques.focusWidget());
    EXPECT_FALSE(statistiques.isVisible());
    EXPECT_TRUE(messages.isEmpty());
    // The closing Enter wrote no TORVA_STA.TXT in the program folder and showed no message.
    EXPECT_FALSE(QFile::exists(QDir(dossierProgramme).filePath(QStringLiteral("TORVA_STA.TXT"))));
}

TEST_F(FenêtresScores, LesFenêtresDeTailleFixeNOntNiRéductionNiAgrandissement)
{
    etat->NiveauAffiché = 1;
    Affichage_scores scores(*etat);
    Stats statistiques(*etat);
    for (QWidget* w : {static_cast<QWidget*>(&scores), static_cast<QWidget*>(&statistiques)}) {
        const Qt::WindowFlags f = w->windowFlags();
        EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes mean the window cannot be resized, which matches the
        // missing maximise button.
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
    }
}

TEST_F(FenêtresScores, NiveauZéroDonneLAvisPuisLeNiveauFacile)
{
    etat->NiveauAffiché = 0;
    etat->MeilleursScores[1][0] = TypeScore{QStringLiteral("Ana"), 5};
    // The -1 sentinel stays if the window never runs. Otherwise the pilot records how many
    // messages were already shown when the dialog ran.
    int messagesAvantFenêtre = -1;
    InstallerPiloteModal([&](QDialog& d) {
        messagesAvantFenêtre = messages.size();
        d.accept();
    });
    Affichage_scores fenêtre(*etat);
    ExécuterModal(fenêtre);
    // A value of 1 means the notice was shown before the modal dialog ran, not after.
    EXPECT_EQ(messagesAvantFenêtre, 1) << "the notice comes before the window shows";
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, texteAvis());
    EXPECT_EQ(messages[0].titre, QStringLiteral("Soyez plus précis dans vos requêtes..."));
    EXPECT_EQ(messages[0].icône, IcôneMessage::Information);
    EXPECT_EQ(fenêtre.Etiquette->text(), QStringLiteral("Niveau facile"));
    EXPECT_EQ(fenêtre.nomjoueur[1]->text(), QStringLiteral("Ana"));
    // The level is corrected in the shared state as well, not only in what the window shows.
    EXPECT_EQ(etat->NiveauAffiché, 1);
}

// Statistics window ------------------------------------------------------------------------

TEST_F(FenêtresScores, LaFenêtreDesStatistiquesSOuvreSurLesFleuves)
{
    // Object 40 of stage 1 is the only one with lost points (21). It therefore sorts to the first
    // row, and the others follow by index, starting with object 1.
    etat->Objets[IndiceGlobal(1, 40)].PointsPerdus = {21, 21, 0};
    Stats fenêtre(*etat);
    EXPECT_EQ(fenêtre.windowTitle(), QStringLiteral("Statistiques"));
    EXPECT_EQ(fenêtre.size(), QSize(405, 475));
    // The window is centred in the 1280x994 work area: (1280-405)/2 = 437 and (994-475)/2 = 259.
    EXPECT_EQ(fenêtre.pos(), QPoint((1280 - 405) / 2, (994 - 475) / 2));
    EXPECT_EQ(fenêtre.Baratin->text(), etat->Textes.value(148));
    EXPECT_EQ(fenêtre.EtapeAffichée, 1);
    // Index 0 is unused, so 84 entries give one row for each of the 83 rivers.
    ASSERT_EQ(fenêtre.NomObjet.size(), 84);
    EXPECT_EQ(fenêtre.NomObjet[1]->geometry(), QRect(8, 128, 281, 17));
    EXPECT_EQ(fenêtre.PertePays[83]->geometry(), QRect(296, 128 + 17 * 82, 69, 17));
    for (int i = 1; i <= 83; ++i)
        EXPECT_EQ(fenêtre.NomObjet[i]->isHidden(), i > 17) << i;
    EXPECT_FALSE(fenêtre.BarreVerticale->isHidden());
    EXPECT_EQ(fenêtre.BarreVerticale->minimum(), 0);
    // The maximum is 83 rows minus the 17 visible ones, 66. Each step moves one row and each page
    // three.
    EXPECT_EQ(fenêtre.BarreVerticale->maximum(), 66);
    EXPECT_EQ(fenêtre.BarreVerticale->singleStep(), 1);
    EXPECT_EQ(fenêtre.BarreVerticale->pageStep(), 3);
    EXPECT_EQ(fenêtre.BarreVerticale->value(), 0);
    EXPECT_FALSE(fenêtre.BoutonFleuves->isEnabled());
    EXPECT_TRUE(fenêtre.BoutonMonts->isEnabled());
    EXPECT_EQ(fenêtre.NomObjet[1]->text(), etat->Objets[40].Nom);
    EXPECT_EQ(fenêtre.PertePays[1]->text(), QStringLiteral("21"));
    EXPECT_EQ(fenêtre.NomObjet[2]->text(), etat->Objets[1].Nom);
    EXPECT_EQ(fenêtre.PertePays[2]->text(), QStringLiteral("0"));
    // Row 2's red background goes with a zero loss in this window.
    EXPECT_EQ(fenêtre.PertePays[2]->palette().color(QPalette::Window), QColor(255, 0, 0)) << "not found";

    // At the end of the bar the rows show positions 67 to 83.
    fenêtre.BarreVerticale->setValue(66);
    // With the bar at 66, row 1 shows sorted position 66+1 = 67 and row 17 shows position 83.
    EXPECT_EQ(fenêtre.NomObjet[1]->text(), etat->Objets[IndiceGlobal(1, etat->Tri[67])].Nom);
    EXPECT_EQ(fenêtre.NomObjet[17]->text(), etat->Objets[83].Nom);

    // The mountains: fifty rows, the bar back at 0 and to 33.
    fenêtre.BoutonMonts->click();
    EXPECT_EQ(fenêtre.EtapeAffichée, 2);
    EXPECT_EQ(fenêtre.NomObjet.size(), 51);
    EXPECT_EQ(fenêtre.BarreVerticale->value(), 0);
    EXPECT_EQ(fenêtre.BarreVerticale->maximum(), 33);
    EXPECT_TRUE(fenêtre.BoutonFleuves->isEnabled());
    EXPECT_FALSE(fenêtre.BoutonMonts->isEnabled());
    EXPECT_EQ(fenêtre.NomObjet[1]->text(), etat->Objets[84].Nom);
    fenêtre.BarreVerticale->setValue(33);
    // At 33, row 17 shows position 50. No summit has lost points, so that is the last summit,
    // object 133.
    EXPECT_EQ(fenêtre.NomObjet[17]->text(), etat->Objets[133].Nom);

    // Returning to the rivers rebuilds the 83 rows and restores their loss order, with object 40
    // first again.
    fenêtre.BoutonFleuves->click();
    EXPECT_EQ(fenêtre.NomObjet.size(), 84);
    EXPECT_EQ(fenêtre.BarreVerticale->maximum(), 66);
    EXPECT_EQ(fenêtre.NomObjet[1]->text(), etat->Objets[40].Nom);
}

TEST_F(FenêtresScores, ApresLExportLeTableauDefileDansLeMemeOrdre)
{
    etat->Objets[IndiceGlobal(1, 70)].PointsPerdus = {4, 4, 0};
    // A summit also has losses here. It checks that the export leaves the river order in Tri
    // untouched.
    etat->Objets[IndiceGlobal(2, 2)].PointsPerdus = {9, 0, 9};
    Stats fenêtre(*etat);
    fenêtre.BoutonSauvegarde->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, etat->Textes.value(153) + QDir(dossierProgramme).filePath("TORVA_STA.TXT"));
    // After the export Tri[1] is still river 70, and the rows scroll through that same order.
    // Position 2 (bar at 1) is object 1, and the bar back at 0 shows 70.
    EXPECT_EQ(etat->Tri[1], 70);
    fenêtre.BarreVerticale->setValue(1);
    EXPECT_EQ(fenêtre.NomObjet[1]->text(), etat->Objets[1].Nom);
    fenêtre.BarreVerticale->setValue(0);
    EXPECT_EQ(fenêtre.NomObjet[1]->text(), etat->Objets[70].Nom);
}

// The program folder of an installed program cannot be written: the message names the file
// written in the save folder.
TEST_F(FenêtresScores, LExportDansLeDossierDeSauvegardeLeDit)
{
    // The trailing slash is part of the folder string that the export appends the file name to.
    etat->RépertoireSauvegarde = dossierSauvegarde + QStringLiteral("/");
    // The program folder stays read-only only while `protection` lives, and the test is skipped
    // where that cannot be arranged.
    DossierProtégé protection(dossierProgramme);
    if (!protection.actif())
        GTEST_SKIP() << "cannot make a folder read-only here";
    Stats fenêtre(*etat);
    fenêtre.BoutonSauvegarde->click();
    ASSERT_EQ(messages.size(), 1);
    const QString chemin = QDir(dossierSauvegarde).filePath("TORVA_STA.TXT");
    EXPECT_EQ(messages[0].texte, etat->Textes.value(153) + chemin);
    // Both the message and the file on disk point to the save folder, not the program folder.
    EXPECT_TRUE(QFile::exists(chemin));
}

TEST_F(FenêtresScores, UnExportImpossibleNeSeDitPasRéussi)
{
    // The program path points into a folder that does not exist, so writing the statistics file
    // there fails.
    etat->CheminProgramme = QDir(dossierProgramme).filePath(QStringLiteral("absent"));
    Stats fenêtre(*etat);
    fenêtre.BoutonSauvegarde->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(messages[0].texte.startsWith(etat->Textes.value(153)));
    EXPECT_EQ(messages[0].titre, QStringLiteral("Statistiques"));
    // After the failure the export button stays enabled, so the player can try again.
    EXPECT_TRUE(fenêtre.BoutonSauvegarde->isEnabled());
}

// The Score menu ---------------------------------------------------------------------------

class MenuScore : public FixturePartie {};

TEST_F(MenuScore, NiveauEnCoursAvantLaPremièrePartie)
{
    // Before any game the current level is still 0, so the notice is shown and the easy table
    // appears without statistics. Niveau itself stays 0.
    f->ScoreEnCours->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].titre, QStringLiteral("Soyez plus précis dans vos requêtes..."));
    ASSERT_EQ(fenêtresScores.size(), 1);
    EXPECT_EQ(fenêtresScores[0].étiquette, QStringLiteral("Niveau facile"));
    EXPECT_FALSE(fenêtresScores[0].statistiques);
    EXPECT_EQ(etat->Niveau, 0);
}

TEST_F(MenuScore, ChaqueNiveauEtLesStatistiquesJusquAuChangementDEcran)
{
    // Each case pairs a Score menu action, reached through a member pointer, with the title its
    // window must show.
    struct Cas {
        QAction* EcranPrincipal::*menu;
        const char* titre;
    };
    const Cas cas[] = {{&EcranPrincipal::ScoreFacile, "Niveau facile"},
                       {&EcranPrincipal::ScoreMoyen, "Niveau moyen"},
                       {&EcranPrincipal::ScoreDifficile, "Niveau difficile"},
                       {&EcranPrincipal::ScoreExpert, "Expert"}};
    for (const Cas& c : cas) {
        (f.get()->*c.menu)->trigger();
        EXPECT_EQ(fenêtresScores.last().étiquette, QString::fromUtf8(c.titre));
    }
    // Choosing a level explicitly never raises the level-0 notice.
    EXPECT_TRUE(messages.isEmpty());

    // A game abandoned for revision: its statistics were offered at its end, but the
    // revision screen has been laid out since, and revision plays at the Facile level.
    ouvrirStatistiques = false;
    nouvellePartie(Niveau::Difficile);
    trouver();
    f->MenuRévisionSommets->trigger();
    ASSERT_EQ(etat->ModeJeu, 6);
    // The last scores window came from the end of the abandoned Difficile game and offered
    // statistics.
    EXPECT_TRUE(fenêtresScores.last().statistiques);
    EXPECT_EQ(fenêtresScores.last().étiquette, QStringLiteral("Niveau difficile"));
    f->ScoreEnCours->trigger();
    // Once the revision screen is laid out, the current level is read as Facile and statistics are
    // no longer offered.
    EXPECT_EQ(fenêtresScores.last().étiquette, QStringLiteral("Niveau facile"));
    EXPECT_FALSE(fenêtresScores.last().statistiques);
}

// Another window of the game, started on the same set-up file, saved a score after this one
// loaded it: the game abandoned here is ranked in the file with that score, and the best-scores
// window shows both.
TEST_F(MenuScore, LeScoreDUneAutreFenêtreDuJeuEstGardéEtMontré)
{
    etat->VersionProgramme = ChaîneRessource(1000);   // as start-up's settings leave it
    // A copy of the state stands for a second window of the game that loaded the same set-up file.
    auto autre = std::make_unique<Etat>(*etat);
    PlacerDansTable(autre->MeilleursScores[1], autre->NbScores[1], QStringLiteral("Autre"), 500000);
    // The second window writes its 500000 score to the file after this state has loaded it.
    ASSERT_TRUE(EnregistrerMeilleurScore(*autre, 1, TypeScore{QStringLiteral("Autre"), 500000}));

    nouvellePartie(Niveau::Facile);
    trouver();
    trouver();
    réponses = {RéponseMessage::Oui};
    annulerNouvellePartie = true;
    // Answering Yes and then cancelling the new game abandons the running game, which ranks its
    // score into the best-scores table.
    f->FichierNouveau->trigger();

    // This is the abandoned game's expected score after the two finds: -999999 + 2*7518 = -984963.
    const QString partiel = QString::number(-999999 + 2 * 7518);
    ASSERT_EQ(fenêtresScores.size(), 1);
    EXPECT_EQ(fenêtresScores[0].noms.mid(0, 3), (QStringList{"Autre", "Camille", ""}));
    // The other window's 500000 ranks first, this game second, and the third row is empty.
    EXPECT_EQ(fenêtresScores[0].valeurs.mid(0, 3), (QStringList{"500000", partiel, ""}));
    auto relu = std::make_unique<Etat>(*etat);
    ChargerFichierLancement(*relu);
    // The file read back holds both entries, so the abandoned game's write kept the score saved by
    // the other window.
    ASSERT_EQ(relu->NbScores[1], 2);
    EXPECT_EQ(relu->MeilleursScores[1][0].Nom, "Autre");
    EXPECT_EQ(relu->MeilleursScores[1][1].Nom, "Camille");
}

}   // namespace
