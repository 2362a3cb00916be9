// The shipped map resources checked together: the hit map read by the program's own loader,
// the reference point of every object, the marker offsets and pictures, the photos, the sounds.
#include "Fixture.h"
#include "data/CarteDesPoints.h"
#include "data/Textes.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <cstdlib>
#include <map>
#include <set>

namespace {

// Map size in pixels. Both hit layers and every marker placement are checked against this grid,
// and carte.png must match it exactly.
constexpr int LargeurCarte = 1141;
constexpr int HauteurCarte = 1029;

// Paths resolve against VALDORINE_SOURCE_DIR, so the tests read the shipped files in the source
// tree directly.
QString Source(const QString& relatif) { return QStringLiteral(VALDORINE_SOURCE_DIR "/") + relatif; }

// One family of marker pictures: its folder under resources/images, the stage whose objects it
// draws, and whether its opaque pixels must mostly cover the object's own hit area.
struct Marqueur {
    const char* dossier;
    int étape;
    bool avecForme;
};

}   // namespace

class TestRessources : public FixtureValdorine {
protected:
    // The order matters. Texts and objects are loaded before the points. The hit map must be
    // copied into the program folder first, because ChargerPoints reads it from there. The last
    // assertion requires the whole load to produce no messages.
    void SetUp() override
    {
        FixtureValdorine::SetUp();
        ChargerTextes(*etat);
        ChargerObjets(*etat);
        const QString cible = QDir(dossierProgramme).filePath(QStringLiteral("torvane.pts"));
        // QFile::copy does not overwrite, so this requires that no torvane.pts already exists in
        // the program folder.
        ASSERT_TRUE(QFile::copy(Source(QStringLiteral("resources/torvane.pts")), cible));
        ASSERT_TRUE(ChargerPoints(*etat));
        ASSERT_TRUE(messages.isEmpty());
    }

    // Layer couche's object under every pixel of the map, row by row.
    std::vector<int> couche(int c) const
    {
        // Rows are stored one after another, so pixel (x, y) is at y * LargeurCarte + x. For
        // example, (3, 2) is at 2 * 1141 + 3 = 2285.
        std::vector<int> v(static_cast<size_t>(LargeurCarte) * HauteurCarte);
        for (int y = 0; y < HauteurCarte; ++y)
            for (int x = 0; x < LargeurCarte; ++x)
                v[static_cast<size_t>(y) * LargeurCarte + x] = ObjetSousPoint(*etat, c, x, y);
        return v;
    }

    // Reference points by catalogue entry.
    static std::map<int, QPoint> pointsRéférence()
    {
        // Returns an empty map if the file cannot be opened, which the caller's size check of 133
        // then reports.
        std::map<int, QPoint> r;
        QFile f(Source(QStringLiteral("tools/points_reference.json")));
        if (!f.open(QIODevice::ReadOnly))
            return r;
        // Missing keys read as 0 through toInt. A repeated stage and number pair overwrites the
        // earlier point and leaves fewer than 133 entries.
        for (const QJsonValue& p : QJsonDocument::fromJson(f.readAll()).object().value("points").toArray()) {
            const QJsonObject o = p.toObject();
            r[IndiceGlobal(o.value("etape").toInt(), o.value("numero").toInt())] =
                QPoint(o.value("x").toInt(), o.value("y").toInt());
        }
        return r;
    }

    static QImage image(const QString& relatif)
    {
        QImage i(Source(relatif));
        // Converted to ARGB32 so that qAlpha on pixel() reads a real alpha channel whatever the
        // file's format. Callers check isNull on the result.
        return i.convertToFormat(QImage::Format_ARGB32);
    }
};

TEST_F(TestRessources, ChaqueObjetDesDeuxCouchesADesPixels)
{
    // Layer c holds the objects of stage c + 1, hence NbObjets(c + 1).
    for (int c = 0; c < 2; ++c) {
        const std::vector<int> v = couche(c);
        std::set<int> trouvés(v.begin(), v.end());
        // 0 means no object under the pixel, so it is left out of the count.
        trouvés.erase(0);
        // A set holds no duplicates, so a size of N together with a minimum of 1 and a maximum of
        // N means the numbers found are exactly 1 to N, with none missing.
        EXPECT_EQ(static_cast<int>(trouvés.size()), NbObjets(c + 1)) << "couche " << c;
        EXPECT_EQ(*trouvés.begin(), 1);
        EXPECT_EQ(*trouvés.rbegin(), NbObjets(c + 1));
        // Rows past the map's last row hold no object.
        EXPECT_EQ(ObjetSousPoint(*etat, c, 500, HauteurCarte), 0);
    }
}

TEST_F(TestRessources, ChaquePointDeReferenceTrouveSonObjet)
{
    QFile f(Source(QStringLiteral("tools/points_reference.json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonArray points = QJsonDocument::fromJson(f.readAll()).object().value("points").toArray();
    // Together with the size check on vus below, this means no two reference points share a stage
    // and number.
    ASSERT_EQ(points.size(), 133);
    std::set<int> vus;
    for (const QJsonValue& p : points) {
        const QJsonObject o = p.toObject();
        const int étape = o.value("etape").toInt();
        const int n = o.value("numero").toInt();
        const int x = o.value("x").toInt();
        const int y = o.value("y").toInt();
        vus.insert(IndiceGlobal(étape, n));
        EXPECT_EQ(o.value("nom").toString(), etat->Objets[IndiceGlobal(étape, n)].Nom);
        // ObjetSousPoint takes the zero-based layer, hence étape - 1. It is compared with the
        // number within the stage, not with the global index.
        EXPECT_EQ(ObjetSousPoint(*etat, étape - 1, x, y), n) << o.value("nom").toString().toStdString();
    }
    EXPECT_EQ(vus.size(), 133u);
}

TEST_F(TestRessources, DecalagesDesMarqueurs)
{
    struct Cité {
        int entrée;
        int x, y;
    };
    // Exact offsets of a few entries. A Y of -1 means a marker may start one row above the map.
    for (const Cité& c : {Cité{1, 851, 1}, Cité{7, 625, -1}, Cité{83, 827, 552}, Cité{84, 924, 498},
                          Cité{83 + 32, 1005, 934}, Cité{133, 642, 442}}) {
        EXPECT_EQ(etat->Objets[c.entrée].X, c.x) << c.entrée;
        EXPECT_EQ(etat->Objets[c.entrée].Y, c.y) << c.entrée;
    }
    // Allowed range for the top-left offset of every entry from 1 to 133.
    for (int k = 1; k <= 133; ++k) {
        EXPECT_GE(etat->Objets[k].X, 87) << k;
        EXPECT_LE(etat->Objets[k].X, 1043) << k;
        EXPECT_GE(etat->Objets[k].Y, -1) << k;
        EXPECT_LE(etat->Objets[k].Y, 961) << k;
    }
}

// Placed at its object's offset, every marker picture draws only inside the map, and a
// shape lies mostly on the object's own hit area.
TEST_F(TestRessources, MarqueursPlacesSurLeurObjet)
{
    // Both layers are computed once, because each couche call queries every pixel of the map.
    const std::vector<int> couches[2] = {couche(0), couche(1)};
    const std::map<int, QPoint> références = pointsRéférence();
    ASSERT_EQ(références.size(), 133u);
    // Only inv and montinv have avecForme set, so only those must cover their object's hit area.
    const Marqueur marqueurs[] = {
        {"dep", 1, false}, {"inv", 1, true}, {"mont", 2, false}, {"montinv", 2, true}, {"apprentissage", 2, false},
    };
    for (const Marqueur& m : marqueurs) {
        for (int i = 1; i <= NbObjets(m.étape); ++i) {
            const QString nom = QStringLiteral("resources/images/%1/%2.png").arg(m.dossier).arg(i);
            const QImage img = image(nom);
            ASSERT_FALSE(img.isNull()) << nom.toStdString();
            const TypeObjet& o = etat->Objets[IndiceGlobal(m.étape, i)];
            // The first 12 stage-2 objects are handled as ranges. Their montinv picture must be
            // empty, and their name must sit on the range.
            const bool massif = m.étape == 2 && i <= 12;
            long opaques = 0, dessus = 0, dehors = 0;
            int gauche = img.width(), haut = img.height(), droite = -1, bas = -1;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    // Pixels with alpha below 128 count as transparent. NomsLisiblesEnRevision
                    // uses the same threshold.
                    if (qAlpha(img.pixel(x, y)) < 128)
                        continue;
                    ++opaques;
                    gauche = std::min(gauche, x);
                    droite = std::max(droite, x);
                    haut = std::min(haut, y);
                    bas = std::max(bas, y);
                    // Picture pixel (x, y) lands on map pixel (o.X + x, o.Y + y).
                    const int cx = o.X + x, cy = o.Y + y;
                    if (cx < 0 || cy < 0 || cx >= LargeurCarte || cy >= HauteurCarte) {
                        ++dehors;
                        continue;
                    }
                    if (couches[m.étape - 1][static_cast<size_t>(cy) * LargeurCarte + cx] == i)
                        ++dessus;
                }
            // A single opaque pixel off the map is enough to fail.
            EXPECT_EQ(dehors, 0) << nom.toStdString();
            if (std::string(m.dossier) == "montinv" && massif) {
                EXPECT_EQ(opaques, 0) << nom.toStdString();   // a range has no shape of its own
                continue;
            }
            EXPECT_GT(opaques, 0) << nom.toStdString();
            if (m.avecForme) {
                // At least half of the opaque pixels must fall on the object's own number in its
                // layer. With 80 opaque pixels, 40 on the object passes and 39 fails.
                EXPECT_GE(dessus * 2, opaques) << nom.toStdString();
            }
            if (std::string(m.dossier) == "montinv") {   // a summit's triangle is on the summit
                const QPoint s = références.at(IndiceGlobal(2, i));
                // The centre of the opaque bounding box uses integer division: gauche 4 and droite
                // 11 give 7. It must be within 2 pixels of the reference point across and within 8
                // pixels vertically.
                EXPECT_LE(std::abs(o.X + (gauche + droite) / 2 - s.x()), 2) << nom.toStdString();
                EXPECT_LE(std::abs(o.Y + (haut + bas) / 2 - s.y()), 8) << nom.toStdString();
            }
            if (massif) {   // a range's name is written on the range
                // Layer 1 is stage 2's layer, so the centre of the range's name must hit the range
                // itself.
                EXPECT_EQ(ObjetSousPoint(*etat, 1, o.X + (gauche + droite) / 2, o.Y + (haut + bas) / 2), i)
                    << nom.toStdString();
            }
        }
    }
}

// Revision shows every named marker of a stage at once: laid at their offsets, no name (with
// its leader line) lies on another name or on another summit's triangle. A name's pixels are
// those of the named picture away from the shape-only picture of the same object.
TEST_F(TestRessources, NomsLisiblesEnRevision)
{
    // For each stage: the folder of named pictures, the folder of shape-only pictures, and how far
    // from a shape pixel a name pixel still counts as part of the shape.
    struct Etape {
        int étape;
        const char* avecNom;
        const char* forme;
        int écartForme;
    };
    for (const Etape& e : {Etape{1, "dep", "inv", 2}, Etape{2, "mont", "montinv", 1}}) {
        // Each map pixel holds the number of the last object whose name or shape covered it, with
        // 0 meaning none.
        std::vector<int> noms(static_cast<size_t>(LargeurCarte) * HauteurCarte, 0);
        std::vector<int> formes(noms.size(), 0);
        // Indexed by object number, so slot 0 stays empty.
        std::vector<std::vector<QPoint>> pixelsNoms(NbObjets(e.étape) + 1);
        for (int i = 1; i <= NbObjets(e.étape); ++i) {
            const TypeObjet& o = etat->Objets[IndiceGlobal(e.étape, i)];
            const QImage nom = image(QStringLiteral("resources/images/%1/%2.png").arg(e.avecNom).arg(i));
            const QImage forme = image(QStringLiteral("resources/images/%1/%2.png").arg(e.forme).arg(i));
            ASSERT_FALSE(nom.isNull());
            const auto opaque = [](const QImage& img, int x, int y) {
                return x >= 0 && y >= 0 && x < img.width() && y < img.height() && qAlpha(img.pixel(x, y)) >= 128;
            };
            for (int y = 0; y < nom.height(); ++y)
                for (int x = 0; x < nom.width(); ++x) {
                    const int cx = o.X + x, cy = o.Y + y;
                    if (cx < 0 || cy < 0 || cx >= LargeurCarte || cy >= HauteurCarte)
                        continue;
                    const size_t k = static_cast<size_t>(cy) * LargeurCarte + cx;
                    // Shape pixels are recorded only within the named picture's extent.
                    if (opaque(forme, x, y))
                        formes[k] = i;
                    if (!opaque(nom, x, y))
                        continue;
                    // A name pixel counts as part of the shape if any shape pixel lies in the
                    // square around it. For écartForme 2 that square is 5 by 5, and such pixels
                    // are dropped from the name.
                    bool prèsDeLaForme = false;
                    for (int dy = -e.écartForme; dy <= e.écartForme && !prèsDeLaForme; ++dy)
                        for (int dx = -e.écartForme; dx <= e.écartForme && !prèsDeLaForme; ++dx)
                            prèsDeLaForme = opaque(forme, x + dx, y + dy);
                    if (!prèsDeLaForme)
                        pixelsNoms[i].push_back(QPoint(cx, cy));
                }
        }
        // Names are laid in order of number, so each name is compared only with lower-numbered
        // names already written. Each overlap is reported once, from the later name.
        for (int i = 1; i <= NbObjets(e.étape); ++i) {
            EXPECT_FALSE(pixelsNoms[i].empty()) << e.avecNom << " " << i;   // every marker is named
            std::set<int> sousLeNom, triangles;
            for (const QPoint& p : pixelsNoms[i]) {
                const size_t k = static_cast<size_t>(p.y()) * LargeurCarte + p.x();
                if (noms[k] != 0)
                    sousLeNom.insert(noms[k]);
                // Triangles are checked only on stage 2. The object's own shape is allowed under
                // its own name.
                if (e.étape == 2 && formes[k] != 0 && formes[k] != i)
                    triangles.insert(formes[k]);
                noms[k] = i;
            }
            // The message after << is built only when the expectation fails, so begin() is read
            // only on a non-empty set.
            EXPECT_TRUE(sousLeNom.empty()) << e.avecNom << " " << i << " lies on the name of " << *sousLeNom.begin();
            EXPECT_TRUE(triangles.empty())
                << e.avecNom << " " << i << " lies on the triangle of " << *triangles.begin();
        }
    }
}

TEST_F(TestRessources, PhotosDeLaBibliotheque)
{
    // Tracks the tallest photo so that at least one photo must reach the 245 limit.
    int plusHaute = 0;
    for (int étape = 1; étape <= 2; ++étape)
        for (int i = 1; i <= NbObjets(étape); ++i) {
            // Photo file names come from IndicePhoto rather than from the object's number.
            const QString nom = QStringLiteral("resources/images/photo/%1.jpg").arg(IndicePhoto(étape, i));
            const QImage img(Source(nom));
            ASSERT_FALSE(img.isNull()) << nom.toStdString();
            EXPECT_EQ(img.width(), 198) << nom.toStdString();
            EXPECT_LE(img.height(), 245) << nom.toStdString();
            plusHaute = std::max(plusHaute, img.height());
        }
    EXPECT_EQ(plusHaute, 245);
}

TEST_F(TestRessources, PetitesImages)
{
    struct Taille {
        const char* nom;
        int l, h;
    };
    for (const Taille& t :
         {Taille{"carte.png", LargeurCarte, HauteurCarte}, Taille{"patience.png", 179, 119},
          Taille{"lampe_allumee.png", 32, 32}, Taille{"lampe_eteinte.png", 32, 32}, Taille{"passe.png", 32, 32}}) {
        // carte.png must have the same size as the hit grid.
        const QImage img(Source(QStringLiteral("resources/images/") + t.nom));
        ASSERT_FALSE(img.isNull()) << t.nom;
        EXPECT_EQ(img.width(), t.l) << t.nom;
        EXPECT_EQ(img.height(), t.h) << t.nom;
    }
}

// The five sounds: short 16-bit PCM waves.
TEST_F(TestRessources, Sons)
{
    for (const char* nom : {"carte_ok.wav", "carte_er.wav", "carte_ga.wav", "carte_pe.wav", "carte_hl.wav"}) {
        QFile f(Source(QStringLiteral("resources/sons/") + nom));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nom;
        const QByteArray d = f.readAll();
        // 44 bytes covers the header fields read below. They are read at fixed offsets, so a file
        // with another chunk before data fails the check at offset 36.
        ASSERT_GE(d.size(), 44) << nom;
        EXPECT_EQ(d.left(4), QByteArray("RIFF"));
        EXPECT_EQ(d.mid(8, 8), QByteArray("WAVEfmt "));
        // Little-endian readers for the header field at byte offset i.
        const auto u16 = [&](int i) { return qFromLittleEndian<quint16>(d.constData() + i); };
        const auto u32 = [&](int i) { return qFromLittleEndian<quint32>(d.constData() + i); };
        EXPECT_EQ(u16(20), 1) << nom;    // PCM
        EXPECT_EQ(u16(34), 16) << nom;   // 16 bits
        const quint32 taux = u32(24);
        EXPECT_TRUE(taux == 22050 || taux == 44100) << nom;
        ASSERT_EQ(d.mid(36, 4), QByteArray("data"));
        // Data bytes are divided by the rate times the channel count at offset 22 times 2 bytes
        // per sample. For example, 44100 data bytes of mono at 22050 Hz give 1.0 second.
        const double secondes = double(u32(40)) / (taux * u16(22) * 2);
        EXPECT_GT(secondes, 0.1) << nom;
        EXPECT_LT(secondes, 1.5) << nom;
    }
}
