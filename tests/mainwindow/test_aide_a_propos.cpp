// Help from the Aide menu and F1, and the help window.
#include "FixtureEcran.h"
#include "data/AccesRegistre.h"
#include "startup/Reglages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>

namespace {
// Adds nothing to FixtureEcran; it only gives the help tests their own suite name.
class AideAPropos : public FixtureEcran {};
}

TEST_F(AideAPropos, AideDuMenuEtF1)
{
    EcranPrincipal& f = ouvrir();
    // The window is shown and made active so that setFocus in the loop below can move keyboard
    // focus to a child; otherwise the focus check would skip the test.
    f.show();
    QApplication::setActiveWindow(&f);

    // The Aide menu opens topic 10 even while the window carries the set-up topic.
    FixerSujetAide(&f, 65);
    // The fixture's listener records each help request instead of opening a window, so the checks
    // read the document path, built from the program folder, and the topic. The window's own topic
    // is also expected to be reset to 10.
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
    // The pass button is hidden after start-up, and a hidden widget cannot take focus, so it is
    // shown before the loop tries to focus it.
    f.BoutonPasse->show();
    // Both cases run under the same window topic of 65 yet expect different topics, so Digit[3] is
    // expected to answer with a topic other than the window's.
    for (const Cas& c : {Cas{f.Digit[3], 10}, Cas{f.BoutonPasse, 65}}) {
        c.focus->show();
        c.focus->setFocus();
        // Some platforms refuse focus. The expected topic depends on which widget holds focus, so
        // the test is skipped instead of reported as a failure.
        if (QApplication::focusWidget() != c.focus)
            GTEST_SKIP() << "the platform gives no focus";
        // Cleared for each case so that exactly one request per F1 press can be counted.
        aidesOuvertes.clear();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(c.focus, &f1);
        ASSERT_EQ(aidesOuvertes.size(), 1);
        EXPECT_EQ(aidesOuvertes[0].second, c.sujet);
    }
}

TEST_F(AideAPropos, LaFenêtreDAideOuvreLeDocumentÀLAncre)
{
    // The shipped help document is copied into the temporary program folder, so the help window
    // has a real file to load.
    ASSERT_TRUE(copierFichierLivré(QStringLiteral("aide/torvane.html"), QStringLiteral("torvane.html")));
    // With the listener removed, OuvrirAide is expected to open the real help window instead of
    // only recording the request.
    InstallerEcouteAide({});
    // The file set ends in .HLP, but the window is expected to load torvane.html from the same
    // folder.
    FixerFichierAide(dossierProgramme + "/TORVANE.HLP");
    OuvrirAide(90);
    QTextBrowser* aide = FenêtreAide();
    EXPECT_TRUE(aide->isVisible());
    EXPECT_EQ(aide->source().toLocalFile(), dossierProgramme + "/torvane.html");
    EXPECT_TRUE(aide->toPlainText().contains("meilleurs scores", Qt::CaseInsensitive));
    // FermerAide hides the window; the same browser pointer is still checked afterwards.
    FermerAide();
    EXPECT_FALSE(aide->isVisible());

    // A missing document is said in the help window itself.
    FixerFichierAide(dossierProgramme + "/AUTRE.HLP");
    OuvrirAide(10);
    EXPECT_TRUE(FenêtreAide()->toPlainText().contains("introuvable"));
    FermerAide();
}

TEST_F(AideAPropos, LaFenêtreDAideSeFermeParSonBoutonOuÉchap)
{
    ASSERT_TRUE(copierFichierLivré(QStringLiteral("aide/torvane.html"), QStringLiteral("torvane.html")));
    InstallerEcouteAide({});
    FixerFichierAide(dossierProgramme + "/TORVANE.HLP");
    for (bool parÉchap : {false, true}) {
        OuvrirAide(90);
        // Visibility is checked on the top-level window, because the browser is only a child
        // inside it.
        QWidget* fenêtreAide = FenêtreAide()->window();
        ASSERT_TRUE(fenêtreAide->isVisible());
        QPushButton* fermer = nullptr;
        // The button is found by its caption, so a change to its text breaks this lookup.
        for (QPushButton* b : fenêtreAide->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Fermer"))
                fermer = b;
        ASSERT_TRUE(fermer);
        EXPECT_TRUE(fermer->isVisible());
        if (parÉchap) {
            // Escape with the focus in the document.
            QApplication::setActiveWindow(fenêtreAide);
            FenêtreAide()->setFocus();
            // ShortcutOverride is sent first, as the window system does. If it is accepted, Escape
            // is expected to have been handled already; otherwise the plain key press follows. The
            // test passes either way, as long as the window ends up hidden.
            QKeyEvent échap(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
            QKeyEvent appui(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(FenêtreAide(), &échap);
            if (!échap.isAccepted())
                QApplication::sendEvent(FenêtreAide(), &appui);
        } else {
            fermer->click();
        }
        EXPECT_FALSE(fenêtreAide->isVisible()) << parÉchap;
        // Each round closes the help, so the next OuvrirAide starts from a closed window.
        FermerAide();
    }
}

TEST_F(AideAPropos, LAideOuverteDepuisUnDialogueLuiAppartientPuisResteOuverte)
{
    ASSERT_TRUE(copierFichierLivré(QStringLiteral("aide/torvane.html"), QStringLiteral("torvane.html")));
    InstallerEcouteAide({});
    FixerFichierAide(dossierProgramme + "/TORVANE.HLP");
    QDialog dialogue;
    FixerSujetAide(&dialogue, 20);
    QWidget* parentPendant = nullptr;
    // The modal driver runs this callback while the dialog is in its modal loop, so the help opens
    // with the dialog as the active modal widget. accept ends the loop and lets ExécuterModal
    // return.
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

TEST_F(AideAPropos, F1DansLaFenêtreDAideNeLaRouvrePas)
{
    QTextBrowser* aide = FenêtreAide();
    InstallerAide();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // Sent to the viewport, the child that holds the document's key focus, so this covers F1
    // pressed inside the text area.
    QApplication::sendEvent(aide->viewport(), &f1);
    EXPECT_TRUE(aidesOuvertes.isEmpty());
    // A bare widget with no topic still counts one request. This shows that the F1 hook works and
    // that the earlier silence was a refusal.
    QWidget autre;
    QApplication::sendEvent(&autre, &f1);
    EXPECT_EQ(aidesOuvertes.size(), 1);
}

TEST_F(AideAPropos, LeDocumentDAideAChaqueSujet)
{
    QFile document(QStringLiteral(VALDORINE_SOURCE_DIR "/resources/aide/torvane.html"));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(document.readAll());
    // Only the file name changes, not the folder: /x/y/TORVANE.HLP gives /x/y/torvane.html.
    EXPECT_EQ(DocumentAide(QStringLiteral("/x/y/TORVANE.HLP")), "/x/y/torvane.html");
    for (int sujet : {10, 20, 65, 90, 160, 180}) {
        // Matches <a name="N" or <a id="N" with any whitespace after a. The closing quote keeps
        // topic 10 from matching an anchor 100.
        const QRegularExpression ancre(QStringLiteral("<a\\s+(name|id)=\"%1\"").arg(sujet));
        EXPECT_TRUE(html.contains(ancre)) << sujet;
    }
}
