// The loading window: screen measures, caption, place and the display advice.
#include "Fixture.h"

#include "data/Textes.h"
#include "startup/Patience.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <algorithm>

namespace {

// Fixture for the loading window: the text table is loaded before each test, and a helper fakes
// the screen and the list of display modes that the window reads when it is built.
class FenêtreChargement : public FixtureValdorine {
protected:
    void SetUp() override
    {
        FixtureValdorine::SetUp();
        // Patience takes its caption, notice and advice from the text table, so both texte(i) and
        // the window need it loaded first.
        ChargerTextes(*etat);
    }
    void écran(int largeur, int hauteur, int bits, QVector<ModeAffichage> modes)
    {
        // The work area is 30 pixels shorter than the screen, so a window centred on the work area
        // would sit 15 pixels higher than one centred on the whole screen, and TitrePlaceEtAdresse
        // can tell the two apart.
        FixerEcran([=] { return InfosEcran{largeur, hauteur, bits, QRect(0, 0, largeur, hauteur - 30)}; });
        FixerModesAffichage([modes] { return modes; });
    }
    QString texte(int i) const { return etat->Textes[i]; }
};

// The colour the label's text is painted in, which is how the advice's black or red is read back.
QColor Couleur(const QLabel* l) { return l->palette().color(QPalette::WindowText); }

const QColor Noir(0, 0, 0);
const QColor Rouge(255, 0, 0);

}   // namespace

TEST_F(FenêtreChargement, ConseilSelonLesModes)
{
    // Each case fakes one screen and its modes and gives the advice and colour the window must
    // show. As the table has it, a wider 8-bit mode or a deeper mode of the same width is no
    // better mode and still gives t99, and screens under 1024 wide get red while 1024 and over get
    // black.
    struct Cas {
        const char* nom;
        int largeur, hauteur, bits;
        QVector<ModeAffichage> modes;
        const char* description;   // the current screen, as the last line of Commentaire
        QString conseil;           // filled below from the texts
        QColor couleur;
    };
    const QString t98 = texte(98), t99 = texte(99), t100 = texte(100), t101 = texte(101), t107 = texte(107);
    // Among better modes the table expects the widest, then the deepest of that width. Of two
    // equal widths and depths the first listed wins, even when the second is taller. A 15-bit
    // screen gets nothing after the bracket.
    const Cas cas[] = {
        {"1024x768 sans mieux",
         1024,
         768,
         32,
         {{1024, 768, 32}, {800, 600, 32}},
         "1024x768  [ Couleurs 32 bits]",
         t98,
         Noir},
        {"800x600 sans mieux", 800, 600, 16, {{800, 600, 16}, {640, 480, 32}}, "800x600  [65536 Couleurs]", t99, Rouge},
        {"800x600 qui peut monter",
         800,
         600,
         16,
         {{800, 600, 16}, {1024, 768, 16}, {1024, 768, 32}, {1280, 1024, 16}, {1280, 1024, 32}, {1280, 1024, 32}},
         "800x600  [65536 Couleurs]",
         t100 + QStringLiteral("1280x1024  [ Couleurs 32 bits]") + t107,
         Rouge},
        {"1024x768 qui peut monter",
         1024,
         768,
         24,
         {{1024, 768, 24}, {1280, 1024, 32}},
         "1024x768  [ Couleurs 24 bits]",
         t100 + QStringLiteral("1280x1024  [ Couleurs 32 bits]") + QStringLiteral(" ; ") + t101,
         Noir},
        {"plus large en 8 bits seulement", 800, 600, 16, {{1280, 1024, 8}}, "800x600  [65536 Couleurs]", t99, Rouge},
        {"aussi large mais plus profond", 800, 600, 16, {{800, 600, 32}}, "800x600  [65536 Couleurs]", t99, Rouge},
        {"aucun mode", 1280, 1024, 8, {}, "1280x1024  [256 Couleurs]", t98, Noir},
        {"écran 4 bits", 640, 480, 4, {}, "640x480  [16  Couleurs]", t99, Rouge},
        {"écran 15 bits", 1024, 768, 15, {}, "1024x768  [", t98, Noir},
        {"premier des égaux",
         800,
         600,
         16,
         {{1152, 864, 32}, {1152, 900, 32}},
         "800x600  [65536 Couleurs]",
         t100 + QStringLiteral("1152x864  [ Couleurs 32 bits]") + t107,
         Rouge},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        écran(c.largeur, c.hauteur, c.bits, c.modes);
        // Building the window is what reads the screen: the measures land in etat without any
        // show().
        Patience p(*etat);
        EXPECT_EQ(etat->LargeurEcran, c.largeur);
        EXPECT_EQ(etat->HauteurEcran, c.hauteur);
        EXPECT_EQ(etat->CouleursEcran, c.bits);
        // The description follows text 96 directly, and the next check finds it after a line
        // break, so text 96 ends with one.
        EXPECT_EQ(p.Commentaire->text(), texte(96) + QString::fromUtf8(c.description));
        EXPECT_TRUE(p.Commentaire->text().endsWith(QStringLiteral("\n") + QString::fromUtf8(c.description)));
        EXPECT_EQ(p.Conseil->text(), c.conseil);
        EXPECT_EQ(Couleur(p.Conseil), c.couleur);
    }
}

TEST_F(FenêtreChargement, TitrePlaceEtAdresse)
{
    // 1280x1024 with no modes, the same screen as the "aucun mode" case.
    écran(1280, 1024, 32, {});
    Patience p(*etat);
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Chargement du programme en cours...  (Version 1.03 du 21/06/2006)"));
    EXPECT_EQ(p.Adresse->text(), texte(95));
    EXPECT_EQ(Couleur(p.Adresse), QColor(0, 0, 255));
    // The notice is laid out at blanks only: its web address stays on one line, and every line
    // fits the label.
    const QStringList lignes =
        LignesCoupéesAuxBlancs(p.Adresse->text(), p.Adresse->font(), p.Adresse->contentsRect().width());
    const QString adresse = QStringLiteral("http://www.example.org/calvenor/");
    ASSERT_TRUE(texte(95).contains(adresse));
    EXPECT_EQ(std::count_if(lignes.begin(), lignes.end(), [&](const QString& l) { return l.contains(adresse); }), 1);
    EXPECT_LE(lignes.size() * QFontMetrics(p.Adresse->font()).lineSpacing(), p.Adresse->height());
    // The window is 500x296, so centring on the 1280x1024 screen gives ((1280-500)/2,
    // (1024-296)/2) = (390, 364); on the work area y would be (994-296)/2 = 349.
    EXPECT_EQ(p.size(), QSize(500, 296));
    // Centred on the whole screen, not on the work area.
    EXPECT_EQ(p.pos(), QPoint(390, 364));

    écran(499, 295, 32, {});   // smaller than the window: the integer part below
    Patience petite(*etat);
    // Both halves are -0.5: (499-500)/2 and (295-296)/2 round down to -1, where truncation toward
    // zero would give 0.
    EXPECT_EQ(petite.pos(), QPoint(-1, -1));
}

TEST(LignesCoupéesAuxBlancs, CoupeAuxBlancsEtAuxSautsDeLigne)
{
    // Each box is as wide as the advance of largeurDe in the application font, so a case breaks
    // the same way whatever that font is.
    const QFont police = QApplication::font();
    const QFontMetrics m(police);
    struct Cas {
        const char* texte;
        QString largeurDe;   // the box is as wide as this text
        QStringList lignes;
    };
    // An address wider than the box stays whole on its own line. A newline breaks even where the
    // box would hold the next word. Hyphens and slashes are no break points, so a word wider than
    // the box is kept whole. Empty text gives one empty line, not none.
    const Cas cas[] = {
        {"voir http://www.example.org/a/b/ ici",
         QStringLiteral("voir http://"),
         {QStringLiteral("voir"), QStringLiteral("http://www.example.org/a/b/"), QStringLiteral("ici")}},
        {"un deux trois", QStringLiteral("un deux"), {QStringLiteral("un deux"), QStringLiteral("trois")}},
        {"un deux\ntrois", QStringLiteral("un deux trois"), {QStringLiteral("un deux"), QStringLiteral("trois")}},
        {"arc-en-ciel/pluie", QStringLiteral("arc"), {QStringLiteral("arc-en-ciel/pluie")}},
        {"", QStringLiteral("x"), {QString()}},
    };
    for (const Cas& c : cas) {
        const QString t = QString::fromUtf8(c.texte);
        EXPECT_EQ(LignesCoupéesAuxBlancs(t, police, m.horizontalAdvance(c.largeurDe)), c.lignes) << c.texte;
    }
}

// Fifty modes, 1024 to 1073 wide, alternating 16 and 32 bits, on an 800-wide 16-bit screen.
TEST_F(FenêtreChargement, TableDesModesQuiGrandit)
{
    etat->LargeurEcran = 800;
    etat->CouleursEcran = 16;
    QVector<ModeAffichage> modes;
    for (int i = 0; i < 50; ++i)
        modes.push_back({1024 + i, 768, 16 + 16 * (i % 2)});
    FixerModesAffichage([modes] { return modes; });

    ASSERT_TRUE(ChercherMeilleureRésolution(*etat));
    // The table holds 36 retained modes and grows by 10 when full: 50 modes need 36, then 46, then
    // 56. The vector has one more entry, because slot 0 holds the best and the modes follow from
    // slot 1 in their listed order.
    EXPECT_EQ(etat->NbModesMax, 56);
    ASSERT_EQ(etat->ModesAffichage.size(), 57);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(etat->ModesAffichage[i + 1].Largeur, 1024 + i);
        EXPECT_EQ(etat->ModesAffichage[i + 1].Bits, 16 + 16 * (i % 2));
    }
    // The best is the widest, i = 49: 1024 + 49 = 1073, and since 49 is odd it has 32 bits.
    EXPECT_EQ(etat->ModesAffichage[0].Largeur, 1073);
    EXPECT_EQ(etat->ModesAffichage[0].Hauteur, 768);
    EXPECT_EQ(etat->ModesAffichage[0].Bits, 32);

    // Exactly 36 retained modes fit without growing; the 37th makes it 46.
    modes.resize(36);
    FixerModesAffichage([modes] { return modes; });
    ASSERT_TRUE(ChercherMeilleureRésolution(*etat));
    EXPECT_EQ(etat->NbModesMax, 36);
    modes.push_back({2000, 1500, 16});
    FixerModesAffichage([modes] { return modes; });
    ASSERT_TRUE(ChercherMeilleureRésolution(*etat));
    EXPECT_EQ(etat->NbModesMax, 46);
    // The 37th retained mode lands at index 37, right after the 36 that fit.
    EXPECT_EQ(etat->ModesAffichage[37].Largeur, 2000);
}

TEST_F(FenêtreChargement, FermetureParLaFenêtrePrincipale)
{
    écran(1280, 1024, 32, {});
    // A QPointer, so that the deletion below shows as the pointer going null.
    QPointer<Patience> p = new Patience(*etat);
    p->show();
    EXPECT_EQ(FenêtrePatience(), p.data());
    EXPECT_FALSE(p->testAttribute(Qt::WA_QuitOnClose));   // never keeps the program alive
    // Closing clears what FenêtrePatience hands out at once, but the object itself goes only when
    // deferred deletions are delivered.
    FermerPatience();
    EXPECT_EQ(FenêtrePatience(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
    FermerPatience();   // once gone, nothing happens
}
