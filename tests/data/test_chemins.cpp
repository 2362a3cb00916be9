/*
 * Tests for the path helpers and for the folder write probe TesterEcritureDossier. The probe takes
 * its folder by reference and hands it back ending in '/'. The tests drive it through folders of
 * chosen path lengths, missing and read-only folders, a leftover probe file or link named
 * "~zut.tmp", and threads probing one folder at once. After every probe, the tests expect nothing
 * to be left in the folder.
 */
#include "DossierProtege.h"
#include "FixtureDonnees.h"
#include "data/Chemins.h"

#include <QFile>
#include <atomic>
#include <latch>
#include <thread>
#include <vector>

TEST(Chemins, CheminCompletEtExtraireRépertoire)
{
    EXPECT_EQ(CheminComplet("/jeux", "TORVANE.SCL"), "/jeux/TORVANE.SCL");
    EXPECT_EQ(CheminComplet("/jeux/", "TORVANE.SCL"), "/jeux/TORVANE.SCL");
    // An empty folder still gets its separator, so the result is rooted at "/" rather than being
    // the bare name.
    EXPECT_EQ(CheminComplet("", "TORVANE.SCL"), "/TORVANE.SCL");
    EXPECT_EQ(CheminComplet("/", "a"), "/a");
    // A name with no '/' has no folder part, and the result is the empty string.
    EXPECT_EQ(ExtraireRépertoire("TORVANE.SCL"), "");
    EXPECT_EQ(ExtraireRépertoire("/jeux/parties/a.CAL"), "/jeux/parties/");
    // Everything up to and including the last '/' is kept, so a path that already ends in '/'
    // comes back whole.
    EXPECT_EQ(ExtraireRépertoire("/jeux/"), "/jeux/");
    EXPECT_EQ(ExtraireRépertoire("/a"), "/");
    EXPECT_EQ(ExtraireRépertoire(""), "");
}

class TestEcritureDossier : public FixtureDonnées {
protected:
    // A writable folder whose path, final '/' included, is exactly `longueur` characters long.
    QString dossierDeLongueur(int longueur)
    {
        QString d = racine.path() + QStringLiteral("/");
        // The extra 1 leaves room for the '/' that the probe appends. The folder made here is
        // longueur-1 characters, and the size check after the probe sees exactly longueur. For
        // example, a 40-character racine gives d of 41, reste = 100 - 41 - 1 = 58, a 99-character
        // folder, and 100 characters once probed.
        const int reste = longueur - d.size() - 1;
        // This returns empty when racine alone is already too long; the test asserts against that.
        if (reste < 1)
            return {};
        d += QString(reste, u'd');
        QDir().mkpath(d);
        return d;   // without its final '/'
    }
};

TEST_F(TestEcritureDossier, LimiteDe118Caractères)
{
    struct Cas {
        int longueur;
        bool attendu;
    };
    // 118 characters, final '/' included, is the longest accepted path; 119 and more must fail,
    // and in no case may the probe file stay behind.
    for (const Cas c : {Cas{100, true}, Cas{118, true}, Cas{119, false}, Cas{140, false}}) {
        QString d = dossierDeLongueur(c.longueur);
        ASSERT_FALSE(d.isEmpty());
        EXPECT_EQ(TesterEcritureDossier(d), c.attendu) << c.longueur;
        EXPECT_EQ(d.size(), c.longueur);
        EXPECT_TRUE(d.endsWith(u'/'));
        EXPECT_FALSE(QFile::exists(d + QStringLiteral("~zut.tmp"))) << c.longueur;
    }
}

TEST_F(TestEcritureDossier, SondePréexistanteSupprimée)
{
    QString d = dossierSauvegarde + QStringLiteral("/");
    // A stale probe from an earlier run must not make the probe fail, and it must be gone
    // afterwards.
    QFile sonde(d + QStringLiteral("~zut.tmp"));
    ASSERT_TRUE(sonde.open(QIODevice::WriteOnly));
    sonde.write("vieux");
    sonde.close();
    EXPECT_TRUE(TesterEcritureDossier(d));
    EXPECT_EQ(d, dossierSauvegarde + QStringLiteral("/"));   // already ended with '/'
    // Nothing of the probe stays behind: no probe, no lock, no copy.
    EXPECT_EQ(QDir(d).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(TestEcritureDossier, DossiersNonInscriptibles)
{
    // The '/' is appended even when the probe fails.
    QString absent = racine.filePath(QStringLiteral("absent"));
    EXPECT_FALSE(TesterEcritureDossier(absent));
    EXPECT_EQ(absent, racine.filePath(QStringLiteral("absent/")));

    // A path through a plain file is never a folder, whoever runs the test.
    QFile simple(racine.filePath(QStringLiteral("fichier")));
    ASSERT_TRUE(simple.open(QIODevice::WriteOnly));
    simple.close();
    QString àTravers = racine.filePath(QStringLiteral("fichier/sous"));
    EXPECT_FALSE(TesterEcritureDossier(àTravers));

    QString vide;
    // Only the normalisation is checked here: an empty path becomes "/", whatever the probe
    // returns.
    TesterEcritureDossier(vide);
    EXPECT_EQ(vide, "/");
}

TEST_F(TestEcritureDossier, DossierEnLectureSeule)
{
    const QString d = racine.filePath(QStringLiteral("protégé"));
    QDir().mkpath(d);
    DossierProtégé protection(d);
    // When DossierProtégé could not take write access away, the test would prove nothing, so it is
    // skipped.
    if (!protection.actif())
        GTEST_SKIP() << "cannot make a folder read-only here";
    QString copie = d;
    EXPECT_FALSE(TesterEcritureDossier(copie));
    EXPECT_FALSE(QFile::exists(copie + QStringLiteral("~zut.tmp")));
}

// A link named like the probe is removed, never followed: nothing is made where it points.
TEST_F(TestEcritureDossier, LienNomméCommeLaSondeNonSuivi)
{
    const QString ailleurs = racine.filePath(QStringLiteral("ailleurs"));
    QDir().mkpath(ailleurs);
    const QString cible = QDir(ailleurs).filePath(QStringLiteral("créé"));
    QString d = dossierSauvegarde + QStringLiteral("/");
    // The link points to a path that does not exist yet; if the probe followed it, "créé" would
    // appear in ailleurs.
    ASSERT_TRUE(QFile::link(cible, d + QStringLiteral("~zut.tmp")));
    EXPECT_TRUE(TesterEcritureDossier(d));
    EXPECT_FALSE(QFileInfo::exists(cible));
    EXPECT_EQ(QDir(ailleurs).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_EQ(QDir(d).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList());
}

// Copies of the program probing one folder at the same moment each find it writable.
TEST_F(TestEcritureDossier, SondesSimultanées)
{
    constexpr int NbSondeurs = 4, NbEssais = 500;
    // The latch releases all four threads together. Each makes 500 probes with the same probe
    // name, so the probes overlap and any failure is counted.
    std::latch départ(NbSondeurs);
    std::atomic<int> échecs = 0;
    std::vector<std::thread> sondeurs;
    for (int i = 0; i < NbSondeurs; ++i)
        sondeurs.emplace_back([&] {
            départ.arrive_and_wait();
            for (int k = 0; k < NbEssais; ++k) {
                // The folder is copied fresh each time, because the probe appends '/' to its
                // argument.
                QString d = dossierSauvegarde;
                échecs += !TesterEcritureDossier(d);
            }
        });
    for (std::thread& s : sondeurs)
        s.join();
    EXPECT_EQ(échecs, 0);
    EXPECT_EQ(QDir(dossierSauvegarde).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
}
