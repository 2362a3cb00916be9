#include "FixtureDonnees.h"
#include "data/CarteDesPoints.h"
#include "data/Textes.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <vector>

namespace {

struct Rec {
    int couche;
    int x;
    int objet;
};
constexpr int Même = 255;
const Rec Entête{0, 0, 4};
Rec Ligne(int couche = Même) { return {couche, 0, 0}; }
Rec Segment(int x, int objet, int couche = Même) { return {couche, x, objet}; }

// One layer of `nbLignes` rows (the map's by default): the rows given, then empty ones. Its first
// row mark carries the layer byte.
std::vector<Rec> Couche(int couche, const std::vector<std::vector<Rec>>& lignes, int nbLignes = NbLignesCarte)
{
    std::vector<Rec> recs;
    for (int y = 0; y < nbLignes; ++y) {
        recs.push_back(Ligne(y == 0 ? couche : Même));
        if (y < static_cast<int>(lignes.size()))
            recs.insert(recs.end(), lignes[y].begin(), lignes[y].end());
    }
    return recs;
}

std::vector<Rec> Joindre(std::initializer_list<std::vector<Rec>> morceaux)
{
    std::vector<Rec> recs;
    for (const auto& m : morceaux)
        recs.insert(recs.end(), m.begin(), m.end());
    return recs;
}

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
    écrire(Joindre({{Entête},
                    Couche(0,
                           {{Segment(10, 5), Segment(20, 0), Segment(30, 7)},   // row 0
                            {},                                                 // row 1: no runs
                            {Segment(5, 3)}}),                                  // row 2
                    Couche(1,
                           {{Segment(100, 50)},   // a row mark switches to layer 1
                            {Segment(1, 2), Segment(50, 0)}}),
                    {Segment(7, 9)}}),   // a run in the file's last row
           QByteArray("\x00\x00", 2));   // a partial record at the end is not read
    ASSERT_TRUE(ChargerPoints(*etat));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(etat->FichierPoints, fichier());
    constexpr long Dernière = NbLignesCarte - 1;
    struct Cas {
        int couche;
        long x, y;
        int attendu;
    };
    const Cas cas[] = {
        {0, 0, 0, 0},     {0, 9, 0, 0},      {0, 10, 0, 0},        {0, 11, 0, 5},
        {0, 20, 0, 5},    {0, 21, 0, 0},     {0, 30, 0, 0},        {0, 31, 0, 7},
        {0, 1140, 0, 7},  {0, 100000, 0, 7}, {0, 50, 1, 0},        {0, 5, 2, 0},
        {0, 6, 2, 3},     {0, 50, 3, 0},     {0, 50, Dernière, 0}, {0, 50, 1141, 0},
        {0, 50, 1142, 0}, {0, 50, -1, 0},    {0, 50, 100000, 0},   {1, 100, 0, 0},
        {1, 101, 0, 50},  {1, 1, 1, 0},      {1, 2, 1, 2},         {1, 50, 1, 2},
        {1, 51, 1, 0},    {1, 2, 2, 0},      {1, 8, Dernière, 9},  {1, 8, Dernière + 1, 0},
        {2, 11, 0, 0},    {-1, 11, 0, 0},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ObjetSousPoint(*etat, c.couche, c.x, c.y), c.attendu)
            << "couche " << c.couche << " x " << c.x << " y " << c.y;
    EXPECT_EQ(etat->DébutLigne[0][0], 0);
    EXPECT_EQ(etat->DébutLigne[0][3], 4);
    EXPECT_EQ(etat->DébutLigne[1][2], 3);
}

TEST_F(TestCarteDesPoints, OrdreDesCouches)
{
    // The header's own layer byte 255 opens nothing; layer 1 may come first, and run records of
    // layer 255 then stay in the current layer, while one of layer 1 is simply in it.
    écrire(Joindre({{{Même, 0, 4}}, Couche(1, {{Segment(10, 6), Segment(20, 8, 1)}}), Couche(0, {{Segment(10, 4)}})}));
    ASSERT_TRUE(ChargerPoints(*etat));
    EXPECT_EQ(ObjetSousPoint(*etat, 1, 21, 0), 8);
    EXPECT_EQ(ObjetSousPoint(*etat, 0, 11, 0), 4);
}

// A layer that comes back would be filled again over its first pass, rows past the second pass
// keeping the first one's runs: refused like any malformed map.
TEST_F(TestCarteDesPoints, CoucheQuiRevientRefusée)
{
    écrire(Joindre(
        {{Entête}, Couche(0, {{Segment(10, 1)}}), Couche(1, {{Segment(10, 3)}}), Couche(0, {{Segment(10, 4)}}, 1)}));
    attendreMalformé();
}

// A cut file, or one that holds only its header, is refused: every layer must cover the map's rows.
TEST_F(TestCarteDesPoints, CarteCoupéeRefusée)
{
    const std::vector<Rec> entière = Joindre({{Entête}, Couche(0, {{Segment(10, 1)}}), Couche(1, {{Segment(10, 3)}})});
    const std::vector<std::vector<Rec>> fichiers = {
        {Entête},                                                               // header only
        Joindre({{Entête}, Couche(0, {})}),                                     // no layer 1
        Joindre({{Entête}, Couche(0, {}), Couche(1, {}, NbLignesCarte - 1)}),   // layer 1 one row short
        Joindre({{Entête}, Couche(0, {}, NbLignesCarte / 2), Couche(1, {})}),   // half of layer 0
        Joindre({{Entête}, Couche(0, {}), Couche(1, {}, NbLignesCarte + 1)}),   // a row more than the map
        std::vector<Rec>(entière.begin(), entière.begin() + static_cast<long>(entière.size()) / 2),   // cut in half
    };
    for (const auto& recs : fichiers) {
        messages.clear();
        écrire(recs);
        attendreMalformé();
    }
    messages.clear();
    écrire(entière);
    EXPECT_TRUE(ChargerPoints(*etat));
    EXPECT_TRUE(messages.isEmpty());
}

// A run's object indexes the catalogue when it is clicked: past its layer's stage (83 rivers on
// layer 0, 50 summits on layer 1) the map is refused like a cut one; the last of each stage loads.
TEST_F(TestCarteDesPoints, ObjetHorsDeSaCoucheRefusé)
{
    struct Cas {
        int objet0, objet1;
        bool chargée;
    };
    const Cas cas[] = {
        {83, 50, true}, {0, 0, true}, {200, 1, false}, {84, 1, false}, {1, 51, false}, {1, 84, false}, {1, 255, false},
    };
    for (const Cas& c : cas) {
        messages.clear();
        écrire(Joindre({{Entête},
                        Couche(0, {{Segment(10, 1), Segment(20, c.objet0)}}),
                        Couche(1, {{}, {Segment(30, c.objet1)}})}));
        if (c.chargée) {
            EXPECT_TRUE(ChargerPoints(*etat)) << c.objet0 << " " << c.objet1;
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_EQ(ObjetSousPoint(*etat, 0, 21, 0), c.objet0);
            EXPECT_EQ(ObjetSousPoint(*etat, 1, 31, 1), c.objet1);
        } else {
            SCOPED_TRACE(testing::Message() << c.objet0 << " " << c.objet1);
            attendreMalformé();
        }
    }
}

TEST_F(TestCarteDesPoints, FichierAbsent)
{
    EXPECT_FALSE(ChargerPoints(*etat));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte,
              QString::fromUtf8("Le fichier PTS est absent du répertoire de l'application ; "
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
        {},                                                                     // empty: no header
        Joindre({{Entête}, Couche(0, {{Segment(10, 1, 2)}}), Couche(1, {})}),   // layer byte 2
        Joindre({{Entête}, Couche(0, {{Segment(10, 1, 254)}}), Couche(1, {})}),
        Joindre({{{Même, 0, 4}, Segment(10, 1)}, Couche(0, {}), Couche(1, {})}),   // a run while no layer is current
        Joindre({{{Même, 0, 4}, Ligne()}, Couche(0, {}), Couche(1, {})}),   // a row mark while no layer is current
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
    std::vector<Rec> runs;
    for (int i = 0; i < MaxSegments; ++i)
        runs.push_back(Segment(1 + i, 1 + i % 50));
    écrire(Joindre({{Entête}, Couche(0, {}), Couche(1, {runs})}));
    ASSERT_TRUE(ChargerPoints(*etat));
    EXPECT_EQ(ObjetSousPoint(*etat, 1, MaxSegments + 1, 0), 1 + (MaxSegments - 1) % 50);

    runs.push_back(Segment(30000, 1));
    écrire(Joindre({{Entête}, Couche(0, {}), Couche(1, {runs})}));
    attendreMalformé();
}

// Not a regular file, or larger than the largest map: refused before anything is read, with the
// usual message (a pipe must not hang the start-up).
TEST_F(TestCarteDesPoints, PasUnFichierOuTropGrand)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(fichier()).constData(), 0600), 0);
    attendreMalformé();
    QFile::remove(fichier());

    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), fichier()));
    messages.clear();
    attendreMalformé();
    QFile::remove(fichier());

    // A well-formed map followed by more records than any map can hold.
    QByteArray trop(4 * (1 + 2 * (NbLignesCarte + MaxSegments)), '\xff');
    écrire(Joindre({{Entête}, Couche(0, {}), Couche(1, {})}), trop);
    messages.clear();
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
