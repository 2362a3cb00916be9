// Score and count boxes, language switch, help, About and revision mode.
#include "setup/PanneauParametrage.h"
#include "FixtureEcran.h"
#include "data/AccesRegistre.h"
#include "startup/Reglages.h"

#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>

namespace {
// Adds nothing to FixtureEcran; it only names this suite.
class CompteursAideRévision : public FixtureEcran {};

// Joins Digit[6] through Digit[1]. For -1 that gives 000001, while the minus sits apart in
// Digit[0].
QString chiffres(const EcranPrincipal& f)
{
    QString s;
    for (int i = 6; i >= 1; --i)
        s += f.Digit[i]->text();
    return s;
}
}

TEST_F(CompteursAideRévision, Score)
{
    EcranPrincipal& f = ouvrir();
    struct Cas {
        std::int32_t score;
        const char* signe;
        const char* chiffres;
    };
    // 999999 and -999999 are the widest six-digit values. Zero pads to 000000 with no sign.
    const Cas cas[] = {
        {999999, "", "999999"}, {0, "", "000000"}, {-1, "-", "000001"},
        {-999999, "-", "999999"}, {87381, "", "087381"}, {-65536, "-", "065536"},
    };
    for (const Cas& c : cas) {
        etat->Score = c.score;
        AfficherScore(f);
        EXPECT_EQ(f.Digit[0]->text(), c.signe) << c.score;
        EXPECT_EQ(chiffres(f), c.chiffres) << c.score;
        // No box may hold more than one character, whatever the score.
        for (int i = 0; i <= 6; ++i)
            EXPECT_LE(f.Digit[i]->text().size(), 1);
    }
}

TEST_F(CompteursAideRévision, Reste)
{
    EcranPrincipal& f = ouvrir();
    struct Cas {
        int n;
        const char* attendu;   // Reste(3), Reste(2), Reste(1)
    };
    // Three boxes, hundreds first: 50 fills Reste[3], Reste[2], Reste[1] with 0, 5, 0.
    for (const Cas& c : {Cas{83, "083"}, Cas{0, "000"}, Cas{50, "050"}, Cas{7, "007"}}) {
        AfficherReste(f, c.n);
        EXPECT_EQ(f.Reste[3]->text() + f.Reste[2]->text() + f.Reste[1]->text(), c.attendu) << c.n;
    }
    // Hidden and shown again, the boxes keep the last value.
    MasquerZoneJeu(f);
    etat->ModeJeu = 1;
    // Only Reste[1] is checked. 7 is the last value written and must survive hiding and showing.
    AfficherElémentsJeu(f);
    EXPECT_EQ(f.Reste[1]->text(), "7");
}

TEST_F(CompteursAideRévision, LangueAbsenteOuCouranteNeChangeRien)
{
    // A stage-1 game is set up with object 5 placed, so the later checks can tell whether the
    // marker and the column survive the language menus.
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    e.ModeJeu = 1;
    e.Niveau = 1;
    PlacerMarqueursEtape(f, 1);
    DisposerEcranJeu(f);
    // Set before AfficherTousMarqueurs, so that Pays[5] is drawn visible.
    e.Objets[5].Placé = true;
    AfficherTousMarqueurs(f);
    AfficherElémentsJeu(f);
    // Copied now, to show later that the texts were not reloaded.
    const QStringList textes = e.Textes;

    // No text table for the other language: an exclamation box with text 126 appears, and Langue
    // stays 1.
    f.MenuAutreLangue->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].titre, "I need your help !");
    EXPECT_EQ(messages[0].texte, e.Textes[126]);
    EXPECT_EQ(messages[0].icône, IcôneMessage::Exclamation);
    EXPECT_EQ(e.Langue, 1);

    // French is already current, so choosing it again must show no message, reload nothing and
    // leave the markers and column visible.
    f.MenuFrançais->trigger();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(e.Langue, 1);
    EXPECT_EQ(e.Textes, textes);
    EXPECT_FALSE(f.Pays[5]->isHidden());
    EXPECT_FALSE(f.QueFaire->isHidden());
    // Nothing written to the registry.
    QString valeur = QStringLiteral("inchangée");
    LireValeurRegistre(CléProgramme, QStringLiteral("langue"), valeur);
    EXPECT_EQ(valeur, "inchangée");
    EXPECT_FALSE(f.MenuAllemand->isEnabled());
}

TEST_F(CompteursAideRévision, TraduireSuitLEtat)
{
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    // This name is expected to count as an unsaved set-up, so LBLParam[3] shows the unsaved
    // caption instead of a file name.
    e.NomFichierParam = QStringLiteral("~tmp.~cf");
    // With sound off, the sound item must offer to turn it back on.
    e.SonActif = false;
    // Mode 5 picks text 70 for LBLParam[2] and leaves the searched name empty. Mode 2 below picks
    // text 69 and a name.
    e.ModeJeu = 5;
    TraduireEcranPrincipal(f);
    EXPECT_EQ(f.Panneau->LBLParam[3]->text(), "Paramétrage non sauvegardé");
    EXPECT_EQ(f.MenuSon->text(), "Mettre le son");
    EXPECT_EQ(f.Panneau->LBLParam[2]->text(), e.Textes[70]);
    EXPECT_TRUE(f.TexteAChercher->text().isEmpty());

    e.NomFichierParam = QStringLiteral("TORVANE.SCL");
    e.ModeJeu = 2;
    // Object 3 of stage 2 is expected to be Objets[86]. The searched name follows the stage offset
    // of 83.
    e.NumObjetCherché = 3;
    TraduireEcranPrincipal(f);
    EXPECT_EQ(f.Panneau->LBLParam[3]->text(), "Nom du fichier paramétrage :\nTORVANE.SCL");
    EXPECT_EQ(f.Panneau->LBLParam[2]->text(), e.Textes[69]);
    EXPECT_EQ(f.TexteAChercher->text(), e.Objets[86].Nom);
}

TEST_F(CompteursAideRévision, AProposEtRévision)
{
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    // About shows text 16 with the information icon.
    f.MenuAPropos->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].titre, "A propos...");
    EXPECT_EQ(messages[0].texte, e.Textes[16]);
    EXPECT_EQ(messages[0].icône, IcôneMessage::Information);

    // Level 3 and a found flag are set first, to show that revision resets the level to 1 but
    // keeps the found flags.
    e.Niveau = 3;
    e.Objets[84 + 4].Trouvé[2] = true;
    // The mountains revision is expected to enter mode 6 on map 2 with an intact game, and to
    // announce itself with text 138 under the About title.
    f.MenuRévisionSommets->trigger();
    EXPECT_EQ(e.ModeJeu, 6);
    EXPECT_EQ(e.Niveau, 1);
    EXPECT_TRUE(e.ModeRévision);
    EXPECT_TRUE(e.PartieIntacte);
    EXPECT_EQ(e.CarteAffichée, 2);
    EXPECT_TRUE(e.Objets[84 + 4].Trouvé[2]);   // the found flags stay in revision
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1].titre, "A propos...");
    EXPECT_EQ(messages[1].texte, e.Textes[138]);
    // Full width: 1280 − 30 leaves room for the whole map across.
    EXPECT_EQ(f.carte->width() + f.BarreV->width(), 1145);
    EXPECT_TRUE(f.BarreH->isHidden());
    EXPECT_TRUE(f.QueFaire->isHidden());
    EXPECT_TRUE(f.TexteAChercher->isHidden());
    // 50 markers plus the unused slot 0 make 51. In revision every Pays marker shows and every inv
    // marker hides.
    ASSERT_EQ(f.Pays.size(), 51);
    for (int i = 1; i <= 50; ++i) {
        EXPECT_FALSE(f.Pays[i]->isHidden()) << i;
        EXPECT_TRUE(f.inv[i]->isHidden()) << i;
    }

    // A new layout of the whole window ends the full width.
    MettreEnPageEcran(f);
    EXPECT_FALSE(e.ModeRévision);
    EXPECT_EQ(f.carte->width() + f.BarreV->width(), 1280 - 200 - 30);

    // The rivers revision switches to map 1, whose stage has 83 markers plus slot 0.
    f.MenuRévisionFleuves->trigger();
    EXPECT_EQ(e.CarteAffichée, 1);
    EXPECT_EQ(f.Pays.size(), 84);
}

TEST_F(CompteursAideRévision, RévisionPendantUnePartieRefuséeNeChangeRien)
{
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    e.ModeJeu = 1;
    e.Niveau = 2;
    PlacerMarqueursEtape(f, 1);
    DisposerEcranJeu(f);
    // The game is marked as no longer intact, with a score and a searched object, so any reset
    // would show in the checks.
    e.PartieIntacte = false;
    e.Score = 5000;
    e.NumObjetCherché = 9;
    // The queued No answers the "game in progress" question. The refusal must leave mode, level,
    // score, searched object and column as they were.
    réponses = {RéponseMessage::Non};
    f.MenuRévisionFleuves->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].titre, "Partie en cours...");
    EXPECT_EQ(e.ModeJeu, 1);
    EXPECT_EQ(e.Niveau, 2);
    EXPECT_EQ(e.Score, 5000);
    EXPECT_EQ(e.NumObjetCherché, 9);
    EXPECT_FALSE(e.ModeRévision);
    EXPECT_FALSE(f.QueFaire->isHidden());
}

TEST_F(CompteursAideRévision, AideDuMenuEtF1)
{
    EcranPrincipal& f = ouvrir();
    f.show();
    // Shown and activated so that focus can be given to a child widget below.
    QApplication::setActiveWindow(&f);

    // The Aide menu opens topic 10 even while the window carries the set-up topic.
    FixerSujetAide(&f, 65);
    // The menu reports torvane.html in the program folder with topic 10, and puts 10 back on the
    // window.
    f.MenuAide->trigger();
    ASSERT_EQ(aidesOuvertes.size(), 1);
    EXPECT_EQ(aidesOuvertes[0].first, dossierProgramme + "/torvane.html");
    EXPECT_EQ(aidesOuvertes[0].second, 10);
    EXPECT_EQ(SujetAide(&f), 10);

    // F1: the focused control's topic, else its window's.
    FixerSujetAide(&f, 65);
    struct Cas {
        QWidget* focus;
        int sujet;
    };
    f.BoutonPasse->show();
    // Same window topic of 65 for both cases, but Digit[3] expects 10 while BoutonPasse expects
    // 65.
    for (const Cas& c : {Cas{f.Digit[3], 10}, Cas{f.BoutonPasse, 65}}) {
        c.focus->show();
        c.focus->setFocus();
        if (QApplication::focusWidget() != c.focus)
            GTEST_SKIP() << "the platform gives no focus";
        aidesOuvertes.clear();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(c.focus, &f1);
        ASSERT_EQ(aidesOuvertes.size(), 1);
        EXPECT_EQ(aidesOuvertes[0].second, c.sujet);
    }
}

TEST_F(CompteursAideRévision, LaFenêtreDAideOuvreLeDocumentÀLAncre)
{
    ASSERT_TRUE(copierFichierLivré(QStringLiteral("aide/torvane.html"), QStringLiteral("torvane.html")));
    // No listener, so a real help window opens on the copied document.
    InstallerEcouteAide({});
    FixerFichierAide(dossierProgramme + "/TORVANE.HLP");
    OuvrirAide(90);
    QTextBrowser* aide = FenêtreAide();
    EXPECT_TRUE(aide->isVisible());
    EXPECT_EQ(aide->source().toLocalFile(), dossierProgramme + "/torvane.html");
    EXPECT_TRUE(aide->toPlainText().contains("meilleurs scores", Qt::CaseInsensitive));
    FermerAide();
    EXPECT_FALSE(aide->isVisible());

    // A missing document is said in the help window itself.
    FixerFichierAide(dossierProgramme + "/AUTRE.HLP");
    // The .HLP name maps to an absent document, and the window itself shows introuvable.
    OuvrirAide(10);
    EXPECT_TRUE(FenêtreAide()->toPlainText().contains("introuvable"));
    FermerAide();
}

TEST_F(CompteursAideRévision, LaFenêtreDAideSeFermeParSonBoutonOuÉchap)
{
    ASSERT_TRUE(copierFichierLivré(QStringLiteral("aide/torvane.html"), QStringLiteral("torvane.html")));
    InstallerEcouteAide({});
    FixerFichierAide(dossierProgramme + "/TORVANE.HLP");
    for (bool parÉchap : {false, true}) {
        OuvrirAide(90);
        // The top-level window is checked, not the browser inside it.
        QWidget* fenêtreAide = FenêtreAide()->window();
        ASSERT_TRUE(fenêtreAide->isVisible());
        QPushButton* fermer = nullptr;
        for (QPushButton* b : fenêtreAide->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Fermer"))
                fermer = b;
        ASSERT_TRUE(fermer);
        EXPECT_TRUE(fermer->isVisible());
        if (parÉchap) {
            // Escape with the focus in the document.
            QApplication::setActiveWindow(fenêtreAide);
            FenêtreAide()->setFocus();
            // If the override is accepted, no key press follows; either path must leave the window
            // hidden.
            QKeyEvent échap(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
            QKeyEvent appui(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(FenêtreAide(), &échap);
            if (!échap.isAccepted())
                QApplication::sendEvent(FenêtreAide(), &appui);
        } else {
            fermer->click();
        }
        EXPECT_FALSE(fenêtreAide->isVisible()) << parÉchap;
        // Closed after each round, so the Escape round starts fresh.
        FermerAide();
    }
}

TEST_F(CompteursAideRévision, LAideOuverteDepuisUnDialogueLuiAppartientPuisResteOuverte)
{
    ASSERT_TRUE(copierFichierLivré(QStringLiteral("aide/torvane.html"), QStringLiteral("torvane.html")));
    InstallerEcouteAide({});
    FixerFichierAide(dossierProgramme + "/TORVANE.HLP");
    QDialog dialogue;
    FixerSujetAide(&dialogue, 20);
    QWidget* parentPendant = nullptr;
    // Runs inside the dialog's modal loop. accept ends that loop so ExécuterModal returns.
    InstallerPiloteModal([&](QDialog& d) {
        ASSERT_EQ(QApplication::activeModalWidget(), &d);
        OuvrirAide(20);
        // A window that belongs to the modal dialog is not blocked by it and stays above it.
        parentPendant = FenêtreAide()->window()->parentWidget();
        d.accept();
    });
    ExécuterModal(dialogue);
    EXPECT_EQ(parentPendant, &dialogue);
    // The dialog closed: the help stays open, on its own.
    QTextBrowser* aide = FenêtreAide();
    EXPECT_EQ(aide->window()->parentWidget(), nullptr);
    EXPECT_TRUE(aide->window()->isWindow());
    EXPECT_TRUE(aide->isVisible());
    FermerAide();
}

TEST_F(CompteursAideRévision, F1DansLaFenêtreDAideNeLaRouvrePas)
{
    QTextBrowser* aide = FenêtreAide();
    InstallerAide();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // F1 inside the document area must not record a new help request.
    QApplication::sendEvent(aide->viewport(), &f1);
    EXPECT_TRUE(aidesOuvertes.isEmpty());
    QWidget autre;
    // A widget outside the help window still triggers exactly one request.
    QApplication::sendEvent(&autre, &f1);
    EXPECT_EQ(aidesOuvertes.size(), 1);
}

TEST_F(CompteursAideRévision, LeDocumentDAideAChaqueSujet)
{
    QFile document(QStringLiteral(VALDORINE_SOURCE_DIR "/resources/aide/torvane.html"));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(document.readAll());
    // Same folder, and the name becomes lowercase torvane.html.
    EXPECT_EQ(DocumentAide(QStringLiteral("/x/y/TORVANE.HLP")), "/x/y/torvane.html");
    for (int sujet : {10, 20, 65, 90, 160, 180}) {
        // The quote after the number stops 10 from matching an anchor 100.
        const QRegularExpression ancre(QStringLiteral("<a\\s+(name|id)=\"%1\"").arg(sujet));
        EXPECT_TRUE(html.contains(ancre)) << sujet;
    }
}
