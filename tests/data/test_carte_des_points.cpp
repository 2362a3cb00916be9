#include "FixtureDonnees.h"
#include "data/CarteDesPoints.h"
#include "data/Textes.h"

#include <QFile>
#include <QFileInfo>
#include <vector>

namespace {

struct Rec { int couche; int x; int objet; };
constexpr int Même = 255;
const Rec Entête{0, 0, 4};
Rec Ligne(int couche = Même) { return {couche, 0, 0}; }
Rec Segment(int x, int objet, int couche = Même) { return {couche, x, objet}; }

}   // namespace

class TestCarteDesPoints : public FixtureDonnées {
protected:
    void SetUp() override
    {
        FixtureDonnées::SetUp();
        ChargerTextes(*etat);
    }
    QString fichier() const { return QDir(dossierProgramme).filePath(QStringLiteral("torvane.pts")); }
    void écrire(const std::vector<Rec>& recs, const QByteArray& ajout = {})
    {
        QByteArray o;
        for (const Rec& r : recs) {
            o += static_cast<char>(r.couche);
            o += static_cast<char>(r.x & 0xFF);
            o += static_cast<char>((r.x >> 8) & 0xFF);
            o += static_cast<char>(r.objet);
        }
        QFile f(fichier());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(o + ajout);
    }
    void attendreMalformé()
    {
        EXPECT_FALSE(ChargerPoints(*etat));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].texte, QString::fromUtf8("Le fichier sélectionné n'est pas interprétable !"));
        EXPECT_EQ(messages[0].titre, fichier());
        EXPECT_EQ(messages[0].icône, IcôneMessage::Critique);
        EXPECT_EQ(messages[0].boutons, BoutonsMessage::OK);
    }
};

TEST_F(TestCarteDesPoints, RecherchesDansLesRuns)
{
    écrire({Entête,
            Ligne(), Segment(10, 5), Segment(20, 0), Segment(30, 7),       // layer 0, row 0
            Ligne(),                                            // row 1: no runs
            Ligne(), Segment(5, 3),                                 // row 2, the layer's last
            Ligne(1), Segment(100, 50),                             // a row mark switches to layer 1: its row 0
            Ligne(), Segment(1, 2), Segment(50, 0)},                   // layer 1 row 1, the file's last
           QByteArray("\x00\x00", 2));                          // a partial record at the end is not read
    ASSERT_TRUE(ChargerPoints(*etat));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(etat->FichierPoints, fichier());
    struct Cas { int couche; long x, y; int attendu; };
    const Cas cas[] = {
        {0, 0, 0, 0}, {0, 9, 0, 0}, {0, 10, 0, 0}, {0, 11, 0, 5}, {0, 20, 0, 5}, {0, 21, 0, 0},
        {0, 30, 0, 0}, {0, 31, 0, 7}, {0, 1140, 0, 7}, {0, 100000, 0, 7},
        {0, 50, 1, 0},
        {0, 5, 2, 0}, {0, 6, 2, 3},
        {0, 50, 3, 0}, {0, 50, 1141, 0}, {0, 50, 1142, 0}, {0, 50, -1, 0}, {0, 50, 100000, 0},
        {1, 100, 0, 0}, {1, 101, 0, 50}, {1, 1, 1, 0}, {1, 2, 1, 2},
        {1, 50, 1, 2}, {1, 51, 1, 0}, {1, 2, 2, 0}, {2, 11, 0, 0}, {-1, 11, 0, 0},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ObjetSousPoint(*etat, c.couche, c.x, c.y), c.attendu)
            << "couche " << c.couche << " x " << c.x << " y " << c.y;
    EXPECT_EQ(etat->DébutLigne[0][0], 0);
    EXPECT_EQ(etat->DébutLigne[0][3], 4);
    EXPECT_EQ(etat->DébutLigne[1][2], 3);
}

TEST_F(TestCarteDesPoints, CoucheReprise)
{
    // A layer that comes a second time is filled again from row 0 and run 0.
    écrire({Entête, Ligne(), Segment(10, 1), Ligne(), Segment(10, 2),
            Ligne(1), Segment(10, 3),
            Ligne(0), Segment(10, 4)});
    ASSERT_TRUE(ChargerPoints(*etat));
    EXPECT_EQ(ObjetSousPoint(*etat, 0, 11, 0), 4);
    EXPECT_EQ(ObjetSousPoint(*etat, 1, 11, 0), 3);
    // The header's own layer byte 255 opens nothing; run records of layer 255 then stay in layer 1.
    messages.clear();
    écrire({{Même, 0, 4}, Ligne(1), Segment(10, 6), Segment(20, 8, 1)});
    ASSERT_TRUE(ChargerPoints(*etat));
    EXPECT_EQ(ObjetSousPoint(*etat, 1, 21, 0), 8);
    EXPECT_EQ(ObjetSousPoint(*etat, 0, 11, 0), 0);   // tables of the previous load are gone
}

TEST_F(TestCarteDesPoints, FichierAbsent)
{
    EXPECT_FALSE(ChargerPoints(*etat));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, QString::fromUtf8("Le fichier PTS est absent du répertoire de l'application ; "
                                                   "il est impossible de jouer avec cette version du jeu!"));
    EXPECT_EQ(messages[0].titre, "Erreur");
    EXPECT_EQ(messages[0].icône, IcôneMessage::Information);
    EXPECT_EQ(etat->FichierPoints, fichier());
}

TEST_F(TestCarteDesPoints, EntêteInvalide)
{
    for (const Rec entête : {Rec{0, 1, 4}, Rec{0, 0, 3}, Rec{0, 0, 0}}) {
        messages.clear();
        écrire({entête, Ligne(), Segment(10, 1)});
        attendreMalformé();
    }
}

TEST_F(TestCarteDesPoints, FichiersMalFormés)
{
    const std::vector<std::vector<Rec>> fichiers = {
        {},                                          // empty: no header
        {Entête, Ligne(), Segment(10, 1, 2)},            // layer byte 2
        {Entête, Ligne(), Segment(10, 1, 254)},
        {{Même, 0, 4}, Segment(10, 1)},                  // a run while no layer is current
        {{Même, 0, 4}, Ligne()},                     // a row mark while no layer is current
    };
    for (const auto& recs : fichiers) {
        messages.clear();
        écrire(recs);
        attendreMalformé();
    }
}

TEST_F(TestCarteDesPoints, FichierIllisible)
{
    QDir().mkpath(fichier());   // a folder where the file should be
    attendreMalformé();
}

TEST_F(TestCarteDesPoints, LimitesDesTables)
{
    std::vector<Rec> lignes{Entête};
    for (int y = 0; y < 1142; ++y)
        lignes.push_back(Ligne());
    lignes.push_back(Segment(3, 9));
    écrire(lignes);
    ASSERT_TRUE(ChargerPoints(*etat));
    EXPECT_EQ(ObjetSousPoint(*etat, 0, 4, 1141), 9);

    lignes.push_back(Ligne());   // row 1142
    messages.clear();
    écrire(lignes);
    attendreMalformé();

    std::vector<Rec> runs{Entête, Ligne(1)};
    for (int i = 0; i < 26001; ++i)
        runs.push_back(Segment(1 + i, 1 + i % 50));
    écrire(runs);
    messages.clear();
    ASSERT_TRUE(ChargerPoints(*etat));
    EXPECT_EQ(ObjetSousPoint(*etat, 1, 26002, 0), 1 + 26000 % 50);

    runs.push_back(Segment(30000, 1));
    écrire(runs);
    attendreMalformé();
}

// The hit map that ships with the program loads and names objects of both layers.
TEST_F(TestCarteDesPoints, FichierLivré)
{
    if (!QFileInfo::exists(QStringLiteral(VALDORINE_SOURCE_DIR "/resources/torvane.pts")))
        GTEST_SKIP() << "resources/torvane.pts is not there yet";
    ASSERT_TRUE(copierFichierLivré(QStringLiteral("torvane.pts"), QStringLiteral("torvane.pts")));
    ASSERT_TRUE(ChargerPoints(*etat));
    EXPECT_TRUE(messages.isEmpty());
    for (int couche = 0; couche <= 1; ++couche) {
        int trouvés = 0;
        for (int y = 0; y < 1029; y += 7)
            for (int x = 0; x < 1141; x += 7) {
                const int o = ObjetSousPoint(*etat, couche, x, y);
                EXPECT_LE(o, couche == 0 ? 83 : 50);
                trouvés += o != 0;
            }
        EXPECT_GT(trouvés, 0) << couche;
    }
}
