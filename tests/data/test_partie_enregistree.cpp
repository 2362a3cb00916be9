// The saved-game file's bytes: a file laid out by hand record by record is read as it should be,
// what the writer makes reads back the same and has the expected size, and every damaged file is
// refused whole.
#include "DossierProtege.h"
#include "FichierPartieMain.h"

#include "data/PartieEnregistree.h"
#include "data/Textes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Pins the expected version and the second reader argument to fixed values, so each test passes
// only the bytes and gets back the decoded contents.
LecturePartie Lire(const QByteArray& octets, ContenuPartie& c)
{
    return LireOctetsPartie(octets, VersionPartieMain, 1, c);
}

TEST(PartieEnregistree, UnFichierFaitAlaMainSelonLeTableauEstLu)
{
    ContenuPartie c;
    const QByteArray octets = MontagnesEnCours().octets;
    // 109440 bytes is 855 records of 128 bytes, the record count of a mountains game listed in the
    // damaged-files test below.
    EXPECT_EQ(octets.size(), 109440);
    ASSERT_EQ(Lire(octets, c), LecturePartie::Lue);
    EXPECT_EQ(c.Langue, 1);
    EXPECT_EQ(c.NomFichierParam, QStringLiteral("/home/camille/Jeux/ALPES.SCL"));
    EXPECT_TRUE(c.Scores.isEmpty());
    EXPECT_EQ(c.ModeJeu, 2);
    // The same fixture built with -1 in that filler reads as a learning game, as checked just
    // below.
    EXPECT_FALSE(c.ModeApprentissage) << "filler zero: a ranked game";
    EXPECT_EQ(c.Joueur, QStringLiteral("René"));
    EXPECT_EQ(c.Niveau, 3);
    EXPECT_EQ(c.Score, 912345);
    // Placé is indexed from 1; the fixture marks objects 1 to 10 as placed and 11 to 50 as not.
    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(c.Placé[i], i <= 10) << i;
    EXPECT_TRUE(c.Trouvé[84][0]);
    EXPECT_FALSE(c.Trouvé[84][1]);
    EXPECT_TRUE(c.Trouvé[84][2]);
    EXPECT_FALSE(c.Trouvé[94][2]);
    EXPECT_EQ(c.PointsPerdus[85][0], 1365);
    EXPECT_EQ(c.PointsPerdus[85][2], 1365);
    EXPECT_EQ(c.PointsPerdus[86][0], 0);

    ASSERT_EQ(Lire(MontagnesEnCours(-1).octets, c), LecturePartie::Lue);
    EXPECT_TRUE(c.ModeApprentissage) << "-1 in the stage record's filler: a learning game";
}

TEST(PartieEnregistree, LeParamétrageTemporairePorteSonOrdreEtSesScores)
{
    FichierMain f;
    // The records are the version, the language and the temporary set-up name. A set-up of that
    // name adds the stage order and the score table that follow.
    f.texte(VersionPartieMain.toLatin1()).entier(1).texte("~tmp.~cf");
    // Two stage-order records, giving OrdreEtapes[1] = 2 and OrdreEtapes[2] = 0, then the count of
    // score rows, 3.
    f.entier(2).entier(0).entier(3);
    f.score("Camille", 990000, 1).score("Camille", 880000, 1).score("Luc", 700000, 4);
    // Stage 2, player, level and score. Stage 2 is the mountains game, hence 50 flag records.
    f.entier(2).texte("Luc").entier(4).long_(500000);
    for (int i = 1; i <= 50; ++i)
        f.drapeau(static_cast<std::int16_t>(i), 0);
    // 798 statistics records alternate a 16-bit value on odd k with a 32-bit value on even k.
    for (int k = 1; k <= 798; ++k)
        k % 2 ? f.entier(0) : f.long_(0);
    // The six extra records (two for the order, one for the count, three score rows) add 6 × 128
    // bytes to the 855-record mountains size.
    EXPECT_EQ(f.octets.size(), 109440 + 6 * 128);

    ContenuPartie c;
    ASSERT_EQ(Lire(f.octets, c), LecturePartie::Lue);
    EXPECT_EQ(c.OrdreEtapes[1], 2);
    EXPECT_EQ(c.OrdreEtapes[2], 0);
    ASSERT_EQ(c.Scores.size(), 3);
    // Scores is indexed from 0 and keeps file order, so index 1 is the second row: Camille with
    // 880000.
    EXPECT_EQ(c.Scores[1].Score.Nom, QStringLiteral("Camille"));
    EXPECT_EQ(c.Scores[1].Score.Valeur, 880000);
    EXPECT_EQ(c.Scores[2].Niveau, 4);

    // The writer gives back the same bytes.
    const std::optional<QByteArray> réécrit = OctetsPartie(c);
    ASSERT_TRUE(réécrit);
    EXPECT_EQ(*réécrit, f.octets);
}

TEST(PartieEnregistree, LEcrivainDonneLesTaillesDuFormat)
{
    ContenuPartie c;
    c.Version = VersionPartieMain;
    c.NomFichierParam = QStringLiteral("TORVANE.SCL");
    c.Joueur = QStringLiteral("Camille");
    c.Niveau = 2;
    c.Score = 999000;
    c.ModeJeu = 1;
    // 113664 / 128 = 888 records. The 33 records over the mountains size are the extra flags of
    // the 83-object rivers game.
    EXPECT_EQ(OctetsPartie(c)->size(), 113664) << "rivers and lakes";
    c.ModeJeu = 2;
    EXPECT_EQ(OctetsPartie(c)->size(), 109440) << "mountains and summits";

    // "/" plus 125 letters is 126 bytes, which fills a record together with its 2-byte length.
    c.NomFichierParam = QStringLiteral("/") + QString(125, u'x');
    EXPECT_TRUE(OctetsPartie(c)) << "126 bytes fit";
    c.NomFichierParam += u'x';
    EXPECT_FALSE(OctetsPartie(c)) << "127 bytes do not";
    // NomParamétrageEnregistrable counts the name's length in code-page bytes, so one byte over
    // the record is refused before any write.
    EXPECT_FALSE(NomParamétrageEnregistrable(c.NomFichierParam));
    EXPECT_TRUE(NomParamétrageEnregistrable(QStringLiteral("/home/zoé/Jeux/ŒUVRE €.SCL")));
    // Characters outside the code page make the name unsavable even when it is short.
    EXPECT_FALSE(NomParamétrageEnregistrable(QStringLiteral("/home/оля/TORVANE.SCL"))) << "not in the code page";
}

// Replaces the bytes at a record's offset.
QByteArray Modifié(QByteArray octets, int enregistrement, int décalage, std::int16_t valeur)
{
    // Record n starts at (n - 1) × 128. For example, record 9 at offset 0 is byte 1024, written as
    // a little-endian 16-bit value.
    qToLittleEndian(valeur, octets.data() + (enregistrement - 1) * 128 + décalage);
    return octets;
}

QByteArray AvecScore(QByteArray octets, std::int32_t score)
{
    // The score is a 32-bit little-endian value at byte 768, the start of record 7.
    qToLittleEndian(score, octets.data() + 6 * 128);   // record 7
    return octets;
}

TEST(PartieEnregistree, LesFichiersAbîmésSontRefusésEnEntier)
{
    const QByteArray bon = MontagnesEnCours().octets;
    // Records of the mountains game above: 1 version, 2 language, 3 set-up, 4 stage, 5 player,
    // 6 level, 7 score, 8-57 flags, 58-855 statistics.
    struct Cas {
        const char* quoi;
        QByteArray octets;
        LecturePartie attendu;
    };
    QByteArray autreVersion = bon;
    // The version text starts after its 2-byte length, so this replaces its 26th character.
    autreVersion[2 + 25] = '7';
    QByteArray casse = bon;
    // Only the first character's case changes, and the reader still reports another version, so
    // the version comparison is exact.
    casse[2] = 'v';
    QByteArray nomLong = bon;
    // Record 5 starts at byte 512. A length of 21 is one more than the player-name limit the cases
    // below expect.
    qToLittleEndian<std::int16_t>(21, nomLong.data() + 4 * 128);
    // Record 9 is the second flag record; giving it object number 1 repeats record 8's object.
    QByteArray dupliqué = Modifié(bon, 9, 0, 1);
    QByteArray toutTrouvé = bon;
    // Records 18 to 57 carry the flags of objects 11 to 50. Setting each to -1 leaves no object
    // unplaced.
    for (int i = 11; i <= 50; ++i)
        toutTrouvé = Modifié(toutTrouvé, 7 + i, 2, -1);
    // A file must consist of exactly whole 128-byte records. In the 124-byte case the final
    // record, a 32-bit statistic, still has its 4 bytes but is refused anyway.
    const Cas cas[] = {
        {"empty", QByteArray(), LecturePartie::Illisible},
        {"another version", autreVersion, LecturePartie::AutreVersion},
        {"the version in other letter case", casse, LecturePartie::AutreVersion},
        {"cut after the version", bon.left(128), LecturePartie::Illisible},
        {"cut in the flags", bon.left(30 * 128), LecturePartie::Illisible},
        {"cut in the last record", bon.left(bon.size() - 126), LecturePartie::Illisible},
        {"124 bytes short: the last record still holds its item", bon.left(bon.size() - 124), LecturePartie::Illisible},
        {"a partial record after the last", bon + QByteArray(4, '\0'), LecturePartie::Illisible},
        {"one record too many", bon + QByteArray(128, '\0'), LecturePartie::Illisible},
        {"language 0", Modifié(bon, 2, 0, 0), LecturePartie::Illisible},
        {"language 2 (not present)", Modifié(bon, 2, 0, 2), LecturePartie::Illisible},
        {"stage 0", Modifié(bon, 4, 0, 0), LecturePartie::Illisible},
        {"stage 3", Modifié(bon, 4, 0, 3), LecturePartie::Illisible},
        {"a player name of 21 characters", nomLong, LecturePartie::Illisible},
        {"a text length past the record", Modifié(bon, 5, 0, 127), LecturePartie::Illisible},
        {"a negative text length", Modifié(bon, 3, 0, -1), LecturePartie::Illisible},
        {"level 0", Modifié(bon, 6, 0, 0), LecturePartie::Illisible},
        {"level 5", Modifié(bon, 6, 0, 5), LecturePartie::Illisible},
        {"object number 0", Modifié(bon, 8, 0, 0), LecturePartie::Illisible},
        {"object number 51 in the mountains", Modifié(bon, 8, 0, 51), LecturePartie::Illisible},
        {"an object twice", dupliqué, LecturePartie::Illisible},
        {"a flag of 1", Modifié(bon, 8, 2, 1), LecturePartie::Illisible},
        {"a found flag of 2", Modifié(bon, 58, 0, 2), LecturePartie::Illisible},
        {"nothing left to find", toutTrouvé, LecturePartie::Illisible},
        {"a score of 0: a lost game", AvecScore(bon, 0), LecturePartie::Illisible},
        {"a negative score", AvecScore(bon, -5), LecturePartie::Illisible},
        {"a score of 1 is a game still in play", AvecScore(bon, 1), LecturePartie::Lue},
    };
    // A fresh ContenuPartie per case keeps one case's partial read from affecting the next.
    for (const Cas& c : cas) {
        ContenuPartie contenu;
        EXPECT_EQ(Lire(c.octets, contenu), c.attendu) << c.quoi;
    }
}

TEST(PartieEnregistree, LesScoresDuParamétrageTemporaireSontBornés)
{
    // Builds a stage-1 game (83 flags) under the temporary set-up. n is the declared row count and
    // lignes the rows actually written, so the two can disagree.
    auto fichier = [](std::int16_t n, std::int16_t niveau, int lignes) {
        FichierMain f;
        f.texte(VersionPartieMain.toLatin1()).entier(1).texte("~tmp.~cf").entier(1).entier(2).entier(n);
        // Scores fall by 1 per row: 1000, 999, and so on.
        for (int i = 0; i < lignes; ++i)
            f.score("A", 1000 - i, niveau);
        f.entier(1).texte("A").entier(1).long_(1);
        for (int i = 1; i <= 83; ++i)
            f.drapeau(static_cast<std::int16_t>(i), 0);
        for (int k = 1; k <= 798; ++k)
            k % 2 ? f.entier(0) : f.long_(0);
        return f.octets;
    };
    ContenuPartie c;
    EXPECT_EQ(Lire(fichier(10, 2, 10), c), LecturePartie::Lue) << "ten rows of one level";
    // Ten rows per level is the limit; an eleventh of the same level makes the whole file
    // unreadable.
    EXPECT_EQ(Lire(fichier(11, 2, 11), c), LecturePartie::Illisible) << "eleven rows of one level";
    EXPECT_EQ(Lire(fichier(1, 0, 1), c), LecturePartie::Illisible) << "level 0";
    EXPECT_EQ(Lire(fichier(1, 5, 1), c), LecturePartie::Illisible) << "level 5";
    // N above 40 is refused from the count alone, with no rows written.
    EXPECT_EQ(Lire(fichier(41, 1, 0), c), LecturePartie::Illisible) << "N over 40";
    EXPECT_EQ(Lire(fichier(-1, 1, 0), c), LecturePartie::Illisible) << "N below 0";
    QByteArray ordre = fichier(0, 1, 0);
    // Byte 384 is record 4, the first stage-order entry.
    qToLittleEndian<std::int16_t>(3, ordre.data() + 3 * 128);
    EXPECT_EQ(Lire(ordre, c), LecturePartie::Illisible) << "a stage order of 3";
}

// What is not a regular file is refused at once, without waiting for a writer or reading
// without end, and stays as it was.
TEST(PartieEnregistree, CeQuiNEstPasUnFichierOrdinaireEstRefuséAussitôt)
{
    QTemporaryDir racine;
    const QDir d(racine.path());
    const QString tube = d.filePath(QStringLiteral("tube"));
    // A named pipe: opening it for reading could block until a writer appears, which the test
    // requires the reader not to do.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(tube, d.filePath(QStringLiteral("tube.CAL"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), d.filePath(QStringLiteral("zero.CAL"))));
    ASSERT_TRUE(d.mkdir(QStringLiteral("dossier.CAL")));
    ASSERT_TRUE(QFile::link(d.filePath(QStringLiteral("dossier.CAL")), d.filePath(QStringLiteral("lien.CAL"))));
    // Snapshot of the folder, system entries included, to prove that reading creates, removes and
    // replaces nothing.
    const QStringList avant = d.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    // absent.CAL does not exist and must also be refused.
    for (const char* nom : {"tube", "tube.CAL", "zero.CAL", "dossier.CAL", "lien.CAL", "absent.CAL"}) {
        ContenuPartie c;
        EXPECT_EQ(LireFichierPartie(d.filePath(QString::fromLatin1(nom)), VersionPartieMain, 1, c),
                  LecturePartie::Illisible)
            << nom;
    }
    EXPECT_EQ(d.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), avant);
    EXPECT_EQ(QFileInfo(tube).isFile(), false) << "the pipe is still a pipe";

    // A link to a saved game is read as the game.
    QFile partie(d.filePath(QStringLiteral("vraie.CAL")));
    ASSERT_TRUE(partie.open(QIODevice::WriteOnly));
    partie.write(MontagnesEnCours().octets);
    partie.close();
    // Links are accepted when they end at a regular file.
    ASSERT_TRUE(QFile::link(partie.fileName(), d.filePath(QStringLiteral("raccourci.CAL"))));
    ContenuPartie c;
    EXPECT_EQ(LireFichierPartie(d.filePath(QStringLiteral("raccourci.CAL")), VersionPartieMain, 1, c),
              LecturePartie::Lue);
}

TEST(PartieEnregistree, UneEcritureQuiEchoueNeLaisseAucunFichier)
{
    QTemporaryDir racine;
    const QString dossier = racine.filePath(QStringLiteral("protégé"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    const QByteArray octets = MontagnesEnCours().octets;
    {
        // The write is attempted only while protégé is in scope. When actif() reports false the
        // folder stays writable, so the test is skipped.
        DossierProtégé protégé(dossier);
        if (!protégé.actif())
            GTEST_SKIP() << "the folder stays writable here";
        EXPECT_FALSE(EcrireOctetsPartie(QDir(dossier).filePath(QStringLiteral("partie.CAL")), octets));
    }
    // Hidden and system entries are listed too, so a leftover temporary file would also fail the
    // test.
    EXPECT_TRUE(QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());

    const QString chemin = QDir(dossier).filePath(QStringLiteral("partie.CAL"));
    ASSERT_TRUE(EcrireOctetsPartie(chemin, octets));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), octets);
    // A successful write must also leave exactly one file, the game itself.
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
}

}   // namespace

namespace {

// The fuzzing seeds (a byte n, n records of a set-up file, then the saved game) hold saved games
// the reader accepts, so that the harness starts from games that are resumed; one of them a
// learning game under the temporary set-up.
TEST(PartieEnregistree, LesGrainesDuFuzzingSontDesPartiesValides)
{
    const QDir graines(QStringLiteral(VALDORINE_SOURCE_DIR "/fuzz/corpus/partie"));
    const QStringList noms = graines.entryList(QDir::Files);
    ASSERT_FALSE(noms.isEmpty());
    for (const QString& nom : noms) {
        QFile graine(graines.filePath(nom));
        ASSERT_TRUE(graine.open(QIODevice::ReadOnly)) << nom.toStdString();
        const QByteArray octets = graine.readAll();
        ASSERT_FALSE(octets.isEmpty()) << nom.toStdString();
        // Each seed starts with a byte n, followed by n × 128 bytes of set-up file. The saved game
        // begins after those 1 + n × 128 bytes.
        const int paramétrage = static_cast<unsigned char>(octets[0]) * 128;
        ContenuPartie c;
        ASSERT_EQ(Lire(octets.mid(1 + paramétrage), c), LecturePartie::Lue) << nom.toStdString();
        if (nom == QStringLiteral("apprentissage_temporaire")) {
            EXPECT_TRUE(c.ModeApprentissage);
            EXPECT_EQ(c.NomFichierParam, NomParamétrageTemporaire);
            EXPECT_EQ(c.Scores.size(), 2);
            // The second score row of this seed is expected to hold the negative value -998000.
            EXPECT_EQ(c.Scores[1].Score.Valeur, -998000);
        }
    }
}

}   // namespace
