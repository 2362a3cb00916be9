/*
 * Tests for the set-up file: a run of 128-byte records holding the version text, the language, the
 * number of stages, the number of objects, two stage-order entries and 133 exclusion flags, then
 * any score records. The helpers build such files byte by byte. The fixture creates the program's
 * registry key and points NomFichierParam at MON.SCL in the save folder. The tests compare what
 * EcrireFichierLancement writes with what ChargerFichierLancement loads. A refused or missing file
 * must leave TORVANE.SCL of the save folder as the current file, in memory and in the registry,
 * and the refused file stays as it was. Best-score saves merge with the tables the file holds at
 * that moment, across threads too.
 */
#include "DossierProtege.h"
#include "FixtureDonnees.h"
#include "UtilisateurOrdinaire.h"
#include "data/AccesRegistre.h"
#include "data/FichierLancement.h"
#include "data/Textes.h"

#include <QDateTime>
#include <QFile>
#include <QtEndian>
#include <array>
#include <latch>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace {

// SetUp creates this key so that the registry value "fichier de lancement" can be checked.
const QString CléProgramme = QStringLiteral("HKEY_CURRENT_USER\\Software\\Calvenor\\torvane");

// One 128-byte record holding `item`.
QByteArray Enreg(const QByteArray& item) { return item + QByteArray(128 - item.size(), '\0'); }
// This is a signed 16-bit little-endian value, so -1, the exclusion flag, is stored as two 0xFF
// bytes.
QByteArray Entier(int v)
{
    char b[2];
    qToLittleEndian<std::int16_t>(static_cast<std::int16_t>(v), b);
    return QByteArray(b, 2);
}
// The score value is a signed 32-bit little-endian number, so negative scores round-trip.
QByteArray Long(std::int32_t v)
{
    char b[4];
    qToLittleEndian<std::int32_t>(v, b);
    return QByteArray(b, 4);
}
// A text is its 16-bit length followed by its bytes in the code page.
QByteArray Texte(const QByteArray& latin) { return Entier(latin.size()) + latin; }
// Each score takes one record: its name, its value, then its level.
QByteArray Score(const QByteArray& nom, std::int32_t valeur, int niveau)
{
    return Enreg(Texte(nom) + Long(valeur) + Entier(niveau));
}

// The defaults make a well-formed file: a 1.x version, 2 stages, 133 objects, stage order 1 then
// 2, nothing excluded and no scores. That is 6 header records plus 133 object records, 139 records
// in all.
struct Contenu {
    QByteArray version = "Version 1.03 du 21/06/2006";
    int langue = 1, étapes = 2, objets = 133, ordre1 = 1, ordre2 = 2;
    QVector<int> exclus;   // catalogue entries left out
    QByteArray scores;
    QByteArray octets() const
    {
        QByteArray o = Enreg(Texte(version)) + Enreg(Entier(langue)) + Enreg(Entier(étapes)) + Enreg(Entier(objets))
            + Enreg(Entier(ordre1)) + Enreg(Entier(ordre2));
        for (int k = 1; k <= 133; ++k)
            o += Enreg(Entier(exclus.contains(k) ? -1 : 0));
        return o + scores;
    }
};

}   // namespace

class TestFichierLancement : public FixtureDonnées {
protected:
    void SetUp() override
    {
        FixtureDonnées::SetUp();
        // The texts must be loaded before VersionProgramme is read from Textes[0].
        ChargerTextes(*etat);
        etat->VersionProgramme = etat->Textes[0];
        // The save folder is kept with its final '/'.
        etat->RépertoireSauvegarde = dossierSauvegarde + QStringLiteral("/");
        etat->NomFichierParam = QDir(dossierSauvegarde).filePath(QStringLiteral("MON.SCL"));
        ASSERT_EQ(CréerClé(CléProgramme), 0);
    }
    // The file that the code falls back to.
    QString défaut() const { return dossierSauvegarde + QStringLiteral("/TORVANE.SCL"); }
    void poser(const QByteArray& o, const QString& chemin = {})
    {
        QFile f(chemin.isEmpty() ? etat->NomFichierParam : chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(o);
    }
    QByteArray lire(const QString& chemin = {}) const
    {
        QFile f(chemin.isEmpty() ? etat->NomFichierParam : chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void mettreScores()
    {
        // Three level-2 rows with non-ASCII names and a negative value exercise the code page and
        // the signed 32-bit value.
        etat->NbScores[2] = 3;
        etat->MeilleursScores[2][0] = {QStringLiteral("Zoé"), 999000};
        etat->MeilleursScores[2][1] = {QStringLiteral("Noël"), 12};
        etat->MeilleursScores[2][2] = {QStringLiteral("Anne"), -500000};
    }
    // The file as another window would load it now.
    std::unique_ptr<Etat> relire() const
    {
        // This is a separate Etat with only the version, texts, folder and file name copied, so it
        // sees nothing but what is on disk.
        auto relu = std::make_unique<Etat>();
        relu->VersionProgramme = etat->VersionProgramme;
        relu->Textes = etat->Textes;
        relu->RépertoireSauvegarde = etat->RépertoireSauvegarde;
        relu->NomFichierParam = etat->NomFichierParam;
        ChargerFichierLancement(*relu);
        return relu;
    }
    // The rows of a level, "name=score" in rank order, readable in a failure.
    static std::string rangs(const Etat& e, int niveau)
    {
        QStringList r;
        // Only the first NbScores rows are listed.
        for (int i = 0; i < e.NbScores[niveau]; ++i)
            r << e.MeilleursScores[niveau][i].Nom + QLatin1Char('=')
                    + QString::number(e.MeilleursScores[niveau][i].Valeur);
        return r.join(QStringLiteral(", ")).toStdString();
    }
    // The default file of the save folder is the current set-up file, in memory and in the registry.
    void attendreFichierParDéfautCourant()
    {
        EXPECT_EQ(etat->NomFichierParam, défaut());
        QString registre;
        EXPECT_EQ(LireValeurRegistre(CléProgramme, "fichier de lancement", registre), 0);
        EXPECT_EQ(registre, défaut());
    }
    // `gardés`: the rows per level that the refused file gave before it failed (J0, J1, ...
    // for level 1; A for any other level).
    void attendreDéfautAprès(const QString& refusé, bool avecMessage, std::array<int, 5> gardés = {})
    {
        // When a message is expected, it is exactly one, with the refused name before the text. A
        // missing or unnamed file gives none.
        if (avecMessage) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0].texte,
                      refusé + QString::fromUtf8(" : Le fichier sélectionné n'est pas interprétable !"));
            EXPECT_EQ(messages[0].titre, "Erreur de format");
            EXPECT_EQ(messages[0].icône, IcôneMessage::Exclamation);
            EXPECT_EQ(messages[0].boutons, BoutonsMessage::OK);
        } else {
            EXPECT_TRUE(messages.isEmpty());
        }
        attendreFichierParDéfautCourant();
        // Memory after a refusal is the default set-up: stages 1 then 2 and nothing excluded.
        EXPECT_EQ(etat->OrdreEtapes[1], 1);
        EXPECT_EQ(etat->OrdreEtapes[2], 2);
        for (int k = 1; k <= 133; ++k)
            EXPECT_FALSE(etat->Objets[k].Exclu) << k;
        // Index 0 of gardés is unused, since levels run from 1 to 4. Each level must have exactly
        // gardés[n] filled rows followed by empty ones.
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(etat->NbScores[n], gardés[n]) << n;
            for (int r = 0; r < 10; ++r) {
                const TypeScore& s = etat->MeilleursScores[n][r];
                if (r < gardés[n])
                    EXPECT_FALSE(s.Nom.isEmpty() || s.Valeur == 0) << n << " " << r;
                else
                    EXPECT_TRUE(s.Nom.isEmpty() && s.Valeur == 0) << n << " " << r;
            }
        }
    }
};

TEST_F(TestFichierLancement, EcritureSansScoresOctetParOctet)
{
    // Index 0 of OrdreEtapes is unused; stages 1 and 2 are written as 2 and 0.
    etat->OrdreEtapes = {0, 2, 0};
    etat->Objets[1].Exclu = true;
    etat->Objets[84].Exclu = true;
    etat->Objets[133].Exclu = true;
    mettreScores();   // not written
    // With false, the scores in memory are not written, so the file is exactly the 139 fixed
    // records.
    ASSERT_TRUE(EcrireFichierLancement(*etat, false));
    Contenu attendu;
    attendu.ordre1 = 2;
    attendu.ordre2 = 0;
    attendu.exclus = {1, 84, 133};
    const QByteArray o = lire();
    EXPECT_EQ(o.size(), 139 * 128);
    EXPECT_EQ(o.size(), 17792);
    EXPECT_EQ(o, attendu.octets());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TestFichierLancement, EcritureAvecScoresOctetParOctet)
{
    mettreScores();
    etat->Langue = 1;
    etat->OrdreEtapes = {0, 1, 2};
    ASSERT_TRUE(EcrireFichierLancement(*etat, true));
    Contenu attendu;
    // Names are written in the code page ("é" and "ë" as one byte each), one record per row in
    // table order, each with its level 2.
    attendu.scores = Score("Zo\xE9", 999000, 2) + Score("No\xEBl", 12, 2) + Score("Anne", -500000, 2);
    const QByteArray o = lire();
    EXPECT_EQ(o.size(), 142 * 128);
    EXPECT_EQ(o.left(139 * 128), attendu.octets().left(139 * 128));
    // The records are compared one by one in hex so that a failure names the record.
    for (int r = 139; r < 142; ++r)
        EXPECT_EQ(o.mid(r * 128, 128).toHex(), attendu.octets().mid(r * 128, 128).toHex()) << "record " << r + 1;

    // Forty rows: the largest file.
    for (int n = 1; n <= 4; ++n) {
        etat->NbScores[n] = 10;
        for (int r = 0; r < 10; ++r)
            etat->MeilleursScores[n][r] = {QStringLiteral("J%1").arg(r), 1000 - r};
    }
    ASSERT_TRUE(EcrireFichierLancement(*etat, true));
    // 139 + 40 score records = 179 records × 128 = 22912 bytes.
    EXPECT_EQ(lire().size(), 22912);
}

TEST_F(TestFichierLancement, AllerRetour)
{
    etat->OrdreEtapes = {0, 2, 1};
    for (int k : {3, 50, 90})
        etat->Objets[k].Exclu = true;
    mettreScores();
    etat->NbScores[4] = 1;
    etat->MeilleursScores[4][0] = {QStringLiteral("Expert œ€’"), 3};
    ASSERT_TRUE(EcrireFichierLancement(*etat, true));

    const QString nom = etat->NomFichierParam;
    auto relu = std::make_unique<Etat>();
    relu->VersionProgramme = etat->VersionProgramme;
    relu->Textes = etat->Textes;
    relu->NomFichierParam = nom;
    // The reader's language is set beforehand because the file's language byte is not taken.
    relu->Langue = 1;
    ChargerFichierLancement(*relu);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(relu->NomFichierParam, nom);
    EXPECT_EQ(relu->OrdreEtapes[1], 2);
    EXPECT_EQ(relu->OrdreEtapes[2], 1);
    for (int k = 1; k <= 133; ++k)
        EXPECT_EQ(relu->Objets[k].Exclu, k == 3 || k == 50 || k == 90) << k;
    EXPECT_EQ(relu->NbScores[1], 0);
    EXPECT_EQ(relu->NbScores[2], 3);
    EXPECT_EQ(relu->NbScores[3], 0);
    EXPECT_EQ(relu->NbScores[4], 1);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(relu->MeilleursScores[2][r].Nom, etat->MeilleursScores[2][r].Nom);
        EXPECT_EQ(relu->MeilleursScores[2][r].Valeur, etat->MeilleursScores[2][r].Valeur);
    }
    EXPECT_EQ(relu->MeilleursScores[4][0].Nom, QString::fromUtf8("Expert œ€’"));
}

TEST_F(TestFichierLancement, VersionsAcceptéesEtLangueIgnorée)
{
    for (const QByteArray& v : {QByteArray("Version 1.02 du 01/01/2005"), QByteArray("Version 1.10 du 01/01/2009"),
                                QByteArray("Version 1.03")}) {
        Contenu c;
        c.version = v;
        c.langue = 7;
        c.ordre1 = 2;
        c.ordre2 = 0;
        c.exclus = {5};
        // Level-0 records are skipped, so level 1 gets A then B, 2 rows.
        c.scores = Score("A", 10, 1) + Score("ignoré", 99, 0) + Score("B", 5, 1);
        poser(c.octets());
        const QString nom = etat->NomFichierParam;
        etat->Langue = 1;
        ChargerFichierLancement(*etat);
        EXPECT_TRUE(messages.isEmpty()) << v.constData();
        EXPECT_EQ(etat->NomFichierParam, nom);
        // The file's language 7 is ignored: memory's language stays 1.
        EXPECT_EQ(etat->Langue, 1);
        EXPECT_EQ(etat->OrdreEtapes[1], 2);
        EXPECT_EQ(etat->OrdreEtapes[2], 0);
        EXPECT_TRUE(etat->Objets[5].Exclu);
        EXPECT_EQ(etat->NbScores[1], 2);
        EXPECT_EQ(etat->MeilleursScores[1][1].Nom, "B");
    }
}

TEST_F(TestFichierLancement, DixScoresDUnNiveau)
{
    Contenu c;
    for (int r = 0; r < 10; ++r)
        c.scores += Score(QByteArray("J") + QByteArray::number(r), 100 - r, 3);
    poser(c.octets());
    ChargerFichierLancement(*etat);
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(etat->NbScores[3], 10);
    // Rows keep the file's order.
    EXPECT_EQ(etat->MeilleursScores[3][0].Nom, "J0");
    EXPECT_EQ(etat->MeilleursScores[3][9].Valeur, 91);
}

TEST_F(TestFichierLancement, FichiersRefusés)
{
    struct Cas {
        const char* quoi;
        QByteArray octets;
        std::array<int, 5> gardés{};
    };
    std::vector<Cas> cas;
    auto ajouter = [&](const char* quoi, auto modifier, std::array<int, 5> gardés = {}) {
        Contenu c;
        modifier(c);
        cas.push_back({quoi, c.octets(), gardés});
    };
    ajouter("autre version majeure", [](Contenu& c) { c.version = "Version 2.00 du 01/01/2010"; });
    ajouter("pas de Version", [](Contenu& c) { c.version = "Versoin 1.03 du 21/06/2006"; });
    ajouter("version vide", [](Contenu& c) { c.version = ""; });
    ajouter("trois étapes", [](Contenu& c) { c.étapes = 3; });
    ajouter("132 objets", [](Contenu& c) { c.objets = 132; });
    // A is read into level 1 before the level-5 record refuses the file, and that row is kept.
    ajouter("niveau 5", [](Contenu& c) { c.scores = Score("A", 1, 1) + Score("B", 1, 5); }, {0, 1, 0, 0, 0});
    ajouter("niveau -1", [](Contenu& c) { c.scores = Score("A", 1, -1); });
    ajouter("étape 3 dans l'ordre", [](Contenu& c) { c.ordre1 = 3; });
    ajouter("étape -1 dans l'ordre", [](Contenu& c) { c.ordre2 = -1; });
    ajouter("tous les objets exclus", [](Contenu& c) {
        for (int k = 1; k <= 133; ++k)
            c.exclus << k;
    });
    // The eleventh row of a level refuses the file after ten rows have been read.
    ajouter("onzième score",
            [](Contenu& c) {
                for (int r = 0; r < 11; ++r)
                    c.scores += Score("J", 100 - r, 1);
            },
            {0, 10, 0, 0, 0});
    ajouter("score de niveau 2 puis nom trop long",
            [](Contenu& c) {
                // The second score's text takes 126 bytes, and with its value and level it runs 4
                // bytes past its record. The 124 zeros complete the second record, so the refusal
                // comes from the overrun and not from a short file.
                c.scores = Score("A", 7, 2) + Texte(QByteArray(124, 'x')) + Long(1) + Entier(1) + QByteArray(124, '\0');
            },
            {0, 0, 1, 0, 0});
    ajouter("nom plus long que l'enregistrement", [](Contenu& c) {
        c.scores = Texte(QByteArray(124, 'x')) + Long(1) + Entier(1);   // 132 bytes: runs into the next record
    });
    {
        // Level-0 records are skipped one by one: a megabyte of them is no set-up file.
        Contenu c;
        // 1 MiB of zeros is 8192 level-0 records after a valid file, and the file is refused for
        // its size.
        cas.push_back({"un mégaoctet de plus", c.octets() + QByteArray(1 << 20, '\0')});
        for (int n = 1; n <= 4; ++n)
            for (int r = 0; r < 10; ++r)
                c.scores += Score("J", 100 - r, n);
        // 139 + 40 + 1 = 180 records, one more than the 179 of the largest file.
        cas.push_back({"un enregistrement de plus que le plus grand", c.octets() + Score("", 0, 0)});
    }
    // 100 records are fewer than the 139 fixed ones.
    cas.push_back({"tronqué", Contenu().octets().left(100 * 128)});
    cas.push_back({"vide", QByteArray()});
    // 100 bytes are less than the first record.
    cas.push_back({"premier enregistrement incomplet", Enreg(Texte("Version 1.03")).left(100)});

    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        messages.clear();
        etat->NomFichierParam = QDir(dossierSauvegarde).filePath(QStringLiteral("REFUS.SCL"));
        poser(c.octets);
        // What was in memory before goes in every case.
        mettreScores();
        etat->OrdreEtapes = {0, 2, 0};
        etat->Objets[7].Exclu = true;
        ChargerFichierLancement(*etat);
        attendreDéfautAprès(QDir(dossierSauvegarde).filePath(QStringLiteral("REFUS.SCL")), true, c.gardés);
        // The refused file is neither removed nor rewritten.
        EXPECT_EQ(lire(QDir(dossierSauvegarde).filePath(QStringLiteral("REFUS.SCL"))), c.octets);   // left in place
    }
}

// One object left in play is a set-up that can be played: only leaving all out is refused.
TEST_F(TestFichierLancement, UnSeulObjetEnJeuSuffit)
{
    Contenu c;
    // 132 of the 133 objects are excluded; object 100 stays in play.
    for (int k = 1; k <= 133; ++k)
        if (k != 100)
            c.exclus << k;
    poser(c.octets());
    ChargerFichierLancement(*etat);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(etat->Objets[100].Exclu);
    EXPECT_TRUE(etat->Objets[99].Exclu);
}

// The largest set-up file: ten scores at every level, and a partial record after them.
TEST_F(TestFichierLancement, LePlusGrandFichierBienFormé)
{
    Contenu c;
    for (int n = 1; n <= 4; ++n)
        for (int r = 0; r < 10; ++r)
            c.scores += Score("J", 100 - r, n);
    // 179 records are the largest file, and 127 trailing bytes, less than a record, are ignored
    // rather than refused.
    poser(c.octets() + QByteArray(127, 'x'));
    ChargerFichierLancement(*etat);
    EXPECT_TRUE(messages.isEmpty());
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(etat->NbScores[n], 10);
}

// A named pipe or a device given as the set-up file is refused with the usual message, without
// waiting for a writer or reading without end; the default set-up follows.
TEST_F(TestFichierLancement, PasUnFichierOrdinaire)
{
    const QString tube = QDir(dossierSauvegarde).filePath(QStringLiteral("TUBE.SCL"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    const QString zéros = QDir(dossierSauvegarde).filePath(QStringLiteral("ZERO.SCL"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zéros));
    for (const QString& nom : {tube, zéros}) {
        SCOPED_TRACE(nom.toStdString());
        messages.clear();
        etat->NomFichierParam = nom;
        ChargerFichierLancement(*etat);
        // Both must be refused without blocking on the pipe or reading the zero device without
        // end.
        attendreDéfautAprès(nom, true);
    }
}

// A save killed before its rename leaves its complete temporary copy: the next write of that
// file removes it (a copy just made may be another program's write going on, and stays).
// Only our own temporary copies go, once old enough: the user's copies beside the file stay.
TEST_F(TestFichierLancement, CopieAbandonnéeSupprimée)
{
    // The temporary copies of a save are named after the file with ".~valdorine-" and a suffix.
    const QString abandonnée = etat->NomFichierParam + QStringLiteral(".~valdorine-Xa81Qz");
    const QString récente = etat->NomFichierParam + QStringLiteral(".~valdorine-Rc2Bn7");
    const QString àLUtilisateur = etat->NomFichierParam + QStringLiteral(".sauve1");
    for (const QString& nom : {abandonnée, récente, àLUtilisateur})
        poser(Contenu().octets(), nom);
    for (const QString& nom : {abandonnée, àLUtilisateur}) {
        QFile f(nom);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The abandoned copy and the user's copy are dated an hour back. Only the abandoned copy
        // matches the temporary pattern and is also old, so only it must go.
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(EcrireFichierLancement(*etat, true));
    EXPECT_FALSE(QFile::exists(abandonnée));
    EXPECT_TRUE(QFile::exists(récente));
    EXPECT_TRUE(QFile::exists(àLUtilisateur));
    // Memory holds no scores here, so the new file has only the 139 fixed records.
    EXPECT_EQ(lire().size(), 139 * 128);
}

TEST_F(TestFichierLancement, EnregistrementIncompletALaFinIgnoré)
{
    // Only whole records are read: a few bytes after the last one are not a score.
    Contenu c;
    c.scores = Score("A", 10, 1);
    // Only the two-byte length of a second score follows, a partial record.
    poser(c.octets() + Texte("B").left(2));
    ChargerFichierLancement(*etat);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(etat->NbScores[1], 1);
    EXPECT_EQ(etat->MeilleursScores[1][0].Nom, "A");
}

TEST_F(TestFichierLancement, FichierAbsentOuSansNom)
{
    for (const QString& nom : {QDir(dossierSauvegarde).filePath(QStringLiteral("ABSENT.SCL")), QString()}) {
        messages.clear();
        etat->NomFichierParam = nom;
        mettreScores();
        ChargerFichierLancement(*etat);
        attendreDéfautAprès(nom, false);
        // Loading falls back to the default in memory but does not create the default file.
        EXPECT_FALSE(QFile::exists(défaut()));   // the default set-up is not written now
    }
}

TEST_F(TestFichierLancement, NomRelatifDansLeDossierCourant)
{
    QDir::setCurrent(dossierSauvegarde);
    // A relative name is resolved against the current folder and stays relative in memory after
    // loading.
    etat->NomFichierParam = QStringLiteral("~tmp.~cf");
    ASSERT_TRUE(EcrireFichierLancement(*etat, false));
    EXPECT_EQ(lire(QDir(dossierSauvegarde).filePath(QStringLiteral("~tmp.~cf"))).size(), 139 * 128);
    ChargerFichierLancement(*etat);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(etat->NomFichierParam, "~tmp.~cf");
}

TEST_F(TestFichierLancement, EchecDEcritureSignaléEtAncienFichierIntact)
{
    Contenu ancien;
    ancien.scores = Score("Ancien", 42, 1);
    poser(ancien.octets());

    // A name too long for its record: the write fails part way.
    etat->NbScores[1] = 1;
    // A 130-character name cannot fit in a 128-byte record, so the write fails part way through.
    etat->MeilleursScores[1][0] = {QString(130, u'n'), 1};
    EXPECT_FALSE(EcrireFichierLancement(*etat, true));
    // The old file is byte for byte unchanged, so the failed write never reached it.
    EXPECT_EQ(lire(), ancien.octets());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte,
              QString::fromUtf8("Impossible d'écrire dans le répertoire spécifié ! (") + etat->NomFichierParam
                  + QStringLiteral(")"));
    EXPECT_EQ(messages[0].titre, "Erreur");
    EXPECT_EQ(messages[0].icône, IcôneMessage::Information);

    // A folder that does not exist.
    messages.clear();
    etat->NomFichierParam = QDir(dossierSauvegarde).filePath(QStringLiteral("absent/MON.SCL"));
    EXPECT_FALSE(EcrireFichierLancement(*etat, false));
    EXPECT_EQ(messages.size(), 1);
}

// A set-up file its user made read-only, in a folder they may write: a best score does not
// replace it behind their back.
TEST_F(TestFichierLancement, FichierEnLectureSeuleGardéParUnMeilleurScore)
{
    Contenu ancien;
    ancien.scores = Score("Ancien", 900, 1);
    poser(ancien.octets());
    // The file is read-only while its folder is still writable.
    ASSERT_EQ(::chmod(QFile::encodeName(etat->NomFichierParam).constData(), 0444), 0);
    bool enregistré = true;
    ASSERT_TRUE(ExécuterCommeUtilisateurOrdinaire(racine.path(), [&] {
        // Memory is updated first, as at the end of a game, and then the save must refuse to
        // replace the file.
        PlacerDansTable(etat->MeilleursScores[1], etat->NbScores[1], QStringLiteral("Nouveau"), 500);
        enregistré = EnregistrerMeilleurScore(*etat, 1, TypeScore{QStringLiteral("Nouveau"), 500});
    }));
    EXPECT_FALSE(enregistré);
    EXPECT_EQ(lire(), ancien.octets());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte,
              QString::fromUtf8("Impossible d'écrire dans le répertoire spécifié ! (") + etat->NomFichierParam
                  + QStringLiteral(")"));
    // The failed save leaves no temporary copy behind.
    EXPECT_EQ(QDir(dossierSauvegarde).entryList({QStringLiteral("*~valdorine*")}, QDir::Files | QDir::Hidden),
              QStringList());
}

TEST_F(TestFichierLancement, DossierEnLectureSeule)
{
    Contenu ancien;
    poser(ancien.octets());
    DossierProtégé protection(dossierSauvegarde);
    if (!protection.actif())
        GTEST_SKIP() << "cannot make a folder read-only here";
    etat->OrdreEtapes = {0, 2, 1};
    // The write fails with one message and leaves the old file as it was.
    EXPECT_FALSE(EcrireFichierLancement(*etat, true));
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(lire(), ancien.octets());
}

TEST_F(TestFichierLancement, ViderEtCouleur)
{
    mettreScores();
    etat->NbScores[1] = 10;
    etat->MeilleursScores[1][9] = {QStringLiteral("x"), 5};
    // All four levels lose every row, counts and contents alike.
    ViderMeilleursScores(*etat);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(etat->NbScores[n], 0);
        for (const TypeScore& s : etat->MeilleursScores[n])
            EXPECT_TRUE(s.Nom.isEmpty() && s.Valeur == 0);
    }

    struct Cas {
        int o1, o2, étape;
        long attendu;
    };
    // The result is 0xFF when the stage appears in OrdreEtapes[1] or [2], and 0x80000000
    // otherwise. For example, with order (1, 0), stage 1 gives 0xFF and stage 2 gives 0x80000000.
    const Cas cas[] = {
        {1, 0, 2, 0x80000000L}, {1, 0, 1, 0xFF}, {2, 1, 2, 0xFF},
        {2, 1, 1, 0xFF},        {0, 2, 2, 0xFF}, {0, 0, 1, 0x80000000L},
    };
    for (const Cas& c : cas) {
        etat->OrdreEtapes = {0, c.o1, c.o2};
        EXPECT_EQ(CouleurNonTrouvé(*etat, c.étape), c.attendu) << c.o1 << c.o2 << c.étape;
    }
}

TEST_F(TestFichierLancement, QuandLeParamétrageParDéfautPrendLaReléveSonFichierEstLu)
{
    // The default file of the save folder: ten Facile scores and a set-up of its own.
    Contenu défautSurDisque;
    défautSurDisque.ordre1 = 2;
    défautSurDisque.ordre2 = 1;
    défautSurDisque.exclus = {4};
    for (int r = 0; r < 10; ++r)
        défautSurDisque.scores += Score(QByteArray("J") + QByteArray::number(r), 900 - r, 1);
    // The default file on disk has a set-up and ten level-1 rows of its own, so the test can tell
    // reading it from the built-in defaults.
    poser(défautSurDisque.octets(), défaut());

    Contenu refusé;
    refusé.version = "Version 2.00 du 01/01/2010";
    poser(refusé.octets(), QDir(dossierSauvegarde).filePath(QStringLiteral("REFUS.SCL")));

    for (const char* nom : {"ABSENT.SCL", "REFUS.SCL"}) {
        SCOPED_TRACE(nom);
        messages.clear();
        etat->NomFichierParam = QDir(dossierSauvegarde).filePath(QString::fromLatin1(nom));
        ChargerFichierLancement(*etat);
        // Only the refused file gives a message; the absent one gives none.
        EXPECT_EQ(messages.size(), QByteArray(nom) == "REFUS.SCL" ? 1 : 0);
        attendreFichierParDéfautCourant();
        EXPECT_EQ(etat->OrdreEtapes[1], 2);
        EXPECT_EQ(etat->OrdreEtapes[2], 1);
        EXPECT_TRUE(etat->Objets[4].Exclu);
        ASSERT_EQ(etat->NbScores[1], 10);
        EXPECT_EQ(etat->MeilleursScores[1][9].Nom, "J9");
    }
    EXPECT_EQ(lire(QDir(dossierSauvegarde).filePath(QStringLiteral("REFUS.SCL"))), refusé.octets()) << "left in place";

    // The next write keeps what the file held.
    etat->NbScores[1] = 10;
    etat->MeilleursScores[1][9] = {QStringLiteral("Nouveau"), 895};
    ASSERT_TRUE(EcrireFichierLancement(*etat, true));
    Contenu attendu = défautSurDisque;
    // Nouveau 895 takes the tenth row in place of J9 (900 - 9 = 891), and the file keeps the
    // default file's set-up and first nine rows.
    attendu.scores = attendu.scores.left(9 * 128) + Score("Nouveau", 895, 1);
    EXPECT_EQ(lire(défaut()), attendu.octets());
}

TEST_F(TestFichierLancement, UnFichierParDéfautRefuséEstMisDeCôtéAvantDÊtreRemplacé)
{
    QDir::setCurrent(dossierSauvegarde);
    Contenu mauvais;
    mauvais.objets = 132;
    mauvais.scores = Score("Ancien", 42, 1);
    const QString texte =
        QString::fromUtf8(" : Le fichier sélectionné n'est pas interprétable !\nIl a été conservé sous le nom ");
    struct Cas {
        const char* quoi;
        QString nom;
        QString deCôté;
        int messages;
    };
    // Each refused default file is set aside under a new name. The suffixes go .refusé, then -2,
    // then -3, because the earlier copies are still there.
    const Cas cas[] = {
        {"par son chemin", défaut(), défaut() + QString::fromUtf8(".refusé"), 1},
        {"par son nom seul", QStringLiteral("TORVANE.SCL"), défaut() + QString::fromUtf8(".refusé-2"), 1},
        {"après un autre fichier refusé", QDir(dossierSauvegarde).filePath(QStringLiteral("REFUS.SCL")),
         défaut() + QString::fromUtf8(".refusé-3"), 2},
    };
    poser(mauvais.octets(), QDir(dossierSauvegarde).filePath(QStringLiteral("REFUS.SCL")));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        messages.clear();
        poser(mauvais.octets(), défaut());
        etat->NomFichierParam = c.nom;
        ChargerFichierLancement(*etat);

        ASSERT_EQ(messages.size(), c.messages);
        EXPECT_EQ(messages.last().texte, (c.messages == 1 ? c.nom : défaut()) + texte + c.deCôté);
        EXPECT_EQ(messages.last().titre, "Erreur de format");
        // The refused default file is renamed away, not left in place to be overwritten.
        EXPECT_FALSE(QFile::exists(défaut()));
        EXPECT_EQ(lire(c.deCôté), mauvais.octets());
        // The default set-up in memory, with the rows read before the refusal.
        EXPECT_EQ(etat->NomFichierParam, défaut());
        EXPECT_EQ(etat->OrdreEtapes[1], 1);
        EXPECT_FALSE(etat->Objets[4].Exclu);

        ASSERT_TRUE(EcrireFichierLancement(*etat, true));
        // Writing the new default file does not touch the copy set aside.
        EXPECT_EQ(lire(c.deCôté), mauvais.octets()) << "untouched by the write";
    }
    EXPECT_EQ(lire(QDir(dossierSauvegarde).filePath(QStringLiteral("REFUS.SCL"))), mauvais.octets());
}

// A best score saved into the file as it is now, as another window may have left it: the file's
// other scores and levels stay, the new score takes its place by the ranking rule, the set-up is
// memory's, and memory takes the file's tables. A file that cannot be read gives memory's tables.
TEST_F(TestFichierLancement, UnMeilleurScoreSeFondDansLesTablesDuFichier)
{
    Contenu autreVersion;
    autreVersion.version = "Version 2.00 du 01/01/2010";
    autreVersion.scores = Score("Autre", 600, 1);
    Contenu autreFenêtre;
    autreFenêtre.scores = Score("Autre", 600, 1) + Score("Expert", 7, 4);
    Contenu remisAZéro;
    Contenu plein;
    for (int r = 0; r < 10; ++r)
        plein.scores += Score("J" + QByteArray::number(r), 1000 - r, 1);
    struct Cas {
        const char* quoi;
        std::optional<QByteArray> disque;   // none: no file
        bool ancienEnMémoire;               // memory held "Ancien" 900 at Facile before the game
        std::string facile, expert;         // in the file and in memory after
    };
    // Each row gives the file before the save and the tables expected afterwards. When the file is
    // readable, its tables take in Nouveau by rank. Ten better rows leave no room for Nouveau, and
    // the save still succeeds. With no file, or a refused one, memory's tables are written, and no
    // message is shown.
    const Cas cas[] = {
        {"another window's score, another level", autreFenêtre.octets(), false, "Autre=600, Nouveau=500", "Expert=7"},
        {"scores reset by another window", remisAZéro.octets(), true, "Nouveau=500", ""},
        {"ten better scores saved meanwhile", plein.octets(), false,
         "J0=1000, J1=999, J2=998, J3=997, J4=996, J5=995, J6=994, J7=993, J8=992, J9=991", ""},
        {"no file", std::nullopt, true, "Ancien=900, Nouveau=500", ""},
        {"a file that is refused", autreVersion.octets(), true, "Ancien=900, Nouveau=500", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        // Each case starts with no file on disk.
        QFile::remove(etat->NomFichierParam);
        if (c.disque)
            poser(*c.disque);
        ViderMeilleursScores(*etat);
        if (c.ancienEnMémoire)
            PlacerDansTable(etat->MeilleursScores[1], etat->NbScores[1], QStringLiteral("Ancien"), 900);
        ASSERT_GT(PlacerDansTable(etat->MeilleursScores[1], etat->NbScores[1], QStringLiteral("Nouveau"), 500), 0);
        // This set-up is memory's, and the reread file must show it.
        etat->OrdreEtapes = {0, 2, 0};

        ASSERT_TRUE(EnregistrerMeilleurScore(*etat, 1, TypeScore{QStringLiteral("Nouveau"), 500}));
        EXPECT_EQ(rangs(*etat, 1), c.facile);
        EXPECT_EQ(rangs(*etat, 4), c.expert);
        const auto relu = relire();
        EXPECT_EQ(rangs(*relu, 1), c.facile);
        EXPECT_EQ(rangs(*relu, 4), c.expert);
        EXPECT_EQ(relu->OrdreEtapes[1], 2);
        EXPECT_EQ(relu->OrdreEtapes[2], 0);
        EXPECT_TRUE(messages.isEmpty());
    }
}

// Windows that save at the same moment: each save waits for the one in progress and reads what
// it wrote, so that no score is lost.
TEST_F(TestFichierLancement, EnregistrementsSimultanésToutGardés)
{
    Contenu c;
    c.scores = Score("Premier", 100000, 3) + Score("Dernier", 1, 3);
    poser(c.octets());
    constexpr int NbFenêtres = 6;
    std::vector<std::unique_ptr<Etat>> fenêtres;
    for (int i = 0; i < NbFenêtres; ++i) {
        fenêtres.push_back(relire());
        ASSERT_EQ(fenêtres.back()->NbScores[3], 2);
        Etat& e = *fenêtres.back();
        // Each window has loaded the two stored rows and adds its own score: J0 to J5, worth 50000
        // to 50005.
        PlacerDansTable(e.MeilleursScores[3], e.NbScores[3], QStringLiteral("J%1").arg(i), 50000 + i);
    }
    std::latch départ(NbFenêtres);
    std::array<bool, NbFenêtres> réussi{};
    std::vector<std::thread> fils;
    for (int i = 0; i < NbFenêtres; ++i)
        fils.emplace_back([&, i] {
            départ.arrive_and_wait();
            // Each thread writes only its own slot of réussi.
            réussi[i] = EnregistrerMeilleurScore(*fenêtres[i], 3, TypeScore{QStringLiteral("J%1").arg(i), 50000 + i});
        });
    for (std::thread& f : fils)
        f.join();
    for (int i = 0; i < NbFenêtres; ++i)
        EXPECT_TRUE(réussi[i]) << i;
    // All six new rows must survive, ranked between the two rows already in the file, 8 rows in
    // all.
    EXPECT_EQ(rangs(*relire(), 3),
              "Premier=100000, J5=50005, J4=50004, J3=50003, J2=50002, J1=50001, J0=50000, Dernier=1");
    EXPECT_TRUE(messages.isEmpty());
}
