// The main window's texts in the current language, and the language switch.
#include "FixtureEcran.h"
#include "data/AccesRegistre.h"
#include "setup/PanneauParametrage.h"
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
class Traduction : public FixtureEcran {};
}

// The other-language entry only shows a request for help. Choosing French, already the current
// language (`Langue` 1), reloads nothing, hides nothing and writes nothing.
TEST_F(Traduction, LangueAbsenteOuCouranteNeChangeRien)
{
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    e.ModeJeu = 1;
    e.Niveau = 1;
    PlacerMarqueursEtape(f, 1);
    DisposerEcranJeu(f);
    e.Objets[5].Placé = true;
    AfficherTousMarqueurs(f);
    AfficherElémentsJeu(f);
    const QStringList textes = e.Textes;

    f.MenuAutreLangue->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].titre, "I need your help !");
    EXPECT_EQ(messages[0].texte, e.Textes[126]);
    EXPECT_EQ(messages[0].icône, IcôneMessage::Exclamation);
    EXPECT_EQ(e.Langue, 1);

    f.MenuFrançais->trigger();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(e.Langue, 1);
    EXPECT_EQ(e.Textes, textes);
    EXPECT_FALSE(f.Pays[5]->isHidden());
    EXPECT_FALSE(f.QueFaire->isHidden());
    // Nothing written to the registry.
    QString valeur = QStringLiteral("inchangée");
    // The sentinel is expected to survive the read, which the test takes to mean that no "langue"
    // value was written.
    LireValeurRegistre(CléProgramme, QStringLiteral("langue"), valeur);
    EXPECT_EQ(valeur, "inchangée");
    EXPECT_FALSE(f.MenuAllemand->isEnabled());
}

// The translated texts depend on the state: the settings file name, the sound, `ModeJeu` and the
// object sought.
TEST_F(Traduction, TraduireSuitLEtat)
{
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    // This file name gives the "not saved" label instead of a file name.
    e.NomFichierParam = QStringLiteral("~tmp.~cf");
    e.SonActif = false;
    e.ModeJeu = 5;
    TraduireEcranPrincipal(f);
    EXPECT_EQ(f.Panneau->LBLParam[3]->text(), "Paramétrage non sauvegardé");
    EXPECT_EQ(f.MenuSon->text(), "Mettre le son");
    // With `ModeJeu` 5 the label is `Textes[70]` and nothing is asked for; with `ModeJeu` 2 it is
    // `Textes[69]`.
    EXPECT_EQ(f.Panneau->LBLParam[2]->text(), e.Textes[70]);
    EXPECT_TRUE(f.TexteAChercher->text().isEmpty());

    e.NomFichierParam = QStringLiteral("TORVANE.SCL");
    e.ModeJeu = 2;
    e.NumObjetCherché = 3;
    TraduireEcranPrincipal(f);
    EXPECT_EQ(f.Panneau->LBLParam[3]->text(), "Nom du fichier paramétrage :\nTORVANE.SCL");
    EXPECT_EQ(f.Panneau->LBLParam[2]->text(), e.Textes[69]);
    // `NumObjetCherché` 3 in `ModeJeu` 2 shows `Objets[86]`, that is 83 + 3, since the second
    // map's objects are numbered from 84.
    EXPECT_EQ(f.TexteAChercher->text(), e.Objets[86].Nom);
}
