// Revision mode, and the About box that shares its title.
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
class Révision : public FixtureEcran {};
}

// About shows `Textes[16]`. The summits revision then resets the level and widens the map, and its
// notice reuses the About title with `Textes[138]`.
TEST_F(Révision, AProposEtRévision)
{
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    f.MenuAPropos->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].titre, "A propos...");
    EXPECT_EQ(messages[0].texte, e.Textes[16]);
    EXPECT_EQ(messages[0].icône, IcôneMessage::Information);

    // `Niveau` 3 and a found flag are set first to show that revision forces `Niveau` to 1 but
    // leaves found flags alone.
    e.Niveau = 3;
    e.Objets[84 + 4].Trouvé[2] = true;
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
    // There are 51 entries because index 0 goes unused: markers 1 to 50 are all shown, and their
    // `inv` counterparts all hidden.
    ASSERT_EQ(f.Pays.size(), 51);
    for (int i = 1; i <= 50; ++i) {
        EXPECT_FALSE(f.Pays[i]->isHidden()) << i;
        EXPECT_TRUE(f.inv[i]->isHidden()) << i;
    }

    // A new layout of the whole window ends the full width.
    MettreEnPageEcran(f);
    EXPECT_FALSE(e.ModeRévision);
    // The width falls from 1145 to 1280 − 200 − 30 = 1050.
    EXPECT_EQ(f.carte->width() + f.BarreV->width(), 1280 - 200 - 30);

    f.MenuRévisionFleuves->trigger();
    EXPECT_EQ(e.CarteAffichée, 1);
    // Switching to the rivers revision rebuilds the markers: 84 entries, meaning index 0 plus 83.
    EXPECT_EQ(f.Pays.size(), 84);
}

TEST_F(Révision, RévisionPendantUnePartieRefuséeNeChangeRien)
{
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    e.ModeJeu = 1;
    e.Niveau = 2;
    // These calls set up a game in progress at stage 1 before revision is asked for.
    PlacerMarqueursEtape(f, 1);
    DisposerEcranJeu(f);
    e.PartieIntacte = false;
    e.Score = 5000;
    e.NumObjetCherché = 9;
    // `réponses` gives the fixture's answers to questions. "Non" declines to give up the game in
    // progress.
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
