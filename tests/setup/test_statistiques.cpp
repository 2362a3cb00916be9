// The statistics order, the colour of a points cell and the export's exact bytes.
#include "Fixture.h"
#include "LimiteTailleFichiers.h"
#include "data/DossierProtege.h"

#include "data/Textes.h"
#include "platform/CodePage.h"
#include "setup/Statistiques.h"

#include <QApplication>
#include <QFile>
#include <QPalette>

namespace {

// Tests how objects are sorted by points lost in a stage, the colour of a points cell, the exact
// Windows-1252 bytes of the statistics export, and where and how that export is written. The
// fixture loads texts and objects on top of FixtureValdorine and puts both stages in the set-up.
// Helpers add losses, read a stage's sorted order out of etat->Tri, and build the sequence 1..n.
// TrierParPointsPerdus or ExporterStatistiques must run before ordre reads Tri.
class Statistiques : public FixtureValdorine {
protected:
    void SetUp() override
    {
        FixtureValdorine::SetUp();
        ChargerTextes(*etat);
        ChargerObjets(*etat);
        etat->OrdreEtapes = {0, 1, 2};
    }
    void perte(int étape, int num, std::int32_t points)
    {
        TypeObjet& o = etat->Objets[IndiceGlobal(étape, num)];
        // Slot 0 gets the same amount, so it stays the sum over stages as long as losses go
        // through this helper.
        o.PointsPerdus[étape] += points;
        o.PointsPerdus[0] += points;
    }
    std::vector<int> ordre(int étape)
    {
        // Tri is 1-based, so element 0 is skipped; for stage 2, which has 50 objects, this returns
        // Tri[1] to Tri[50].
        return std::vector<int>(etat->Tri.begin() + 1, etat->Tri.begin() + 1 + NbObjets(étape));
    }
    static std::vector<int> suite(int n)
    {
        // For n = 3 this gives {1, 2, 3}, the order expected when no object has lost points.
        std::vector<int> v(n);
        for (int i = 0; i < n; ++i)
            v[i] = i + 1;
        return v;
    }
};

TEST_F(Statistiques, SansPertesLOrdreEstCeluiDesNuméros)
{
    TrierParPointsPerdus(*etat, 1);
    EXPECT_EQ(ordre(1), suite(83));
    TrierParPointsPerdus(*etat, 2);
    EXPECT_EQ(ordre(2), suite(50));
}

TEST_F(Statistiques, DuPlusCouteuxAuMoinsCouteuxEtLesEgauxDansLOrdreDesNuméros)
{
    perte(2, 40, 5);
    perte(2, 3, 5);
    // 65536 does not fit in 16 bits, yet it must still sort as the largest loss.
    perte(2, 17, 65536);
    perte(2, 50, 1);
    perte(1, 3, 999);   // another stage: not in this order
    TrierParPointsPerdus(*etat, 2);
    // 17 leads with 65536. Then come 3 and 40 with 5 each, in number order even though 40 lost
    // first, and then 50. The 999 lost in stage 1 leaves stage 2 unchanged.
    std::vector<int> attendu{17, 3, 40, 50};
    for (int k = 1; k <= 50; ++k)
        if (k != 17 && k != 3 && k != 40 && k != 50)
            attendu.push_back(k);
    EXPECT_EQ(ordre(2), attendu);
}

TEST_F(Statistiques, CouleurDeLaCaseDesPoints)
{
    const QColor vert(0, 255, 0), rouge(255, 0, 0);
    const QColor système = QApplication::palette().color(QPalette::Button);
    // Object 1 is found with no loss and object 2 after losses. Object 3 is excluded, and object 4
    // is left not found.
    TypeObjet& trouvéDuPremierCoup = etat->Objets[IndiceGlobal(1, 1)];
    trouvéDuPremierCoup.Trouvé[1] = true;
    TypeObjet& trouvéAprèsErreurs = etat->Objets[IndiceGlobal(1, 2)];
    trouvéAprèsErreurs.Trouvé[1] = true;
    trouvéAprèsErreurs.PointsPerdus = {5, 5, 0};
    etat->Objets[IndiceGlobal(1, 3)].Exclu = true;

    EXPECT_EQ(CouleurPertes(*etat, 1, 1), vert);
    EXPECT_EQ(CouleurPertes(*etat, 1, 2), système);
    EXPECT_EQ(CouleurPertes(*etat, 1, 3), système) << "left out";
    EXPECT_EQ(CouleurPertes(*etat, 1, 4), rouge) << "not found in a stage of the set-up";
    EXPECT_EQ(CouleurPertes(*etat, 2, 4), rouge) << "a stage never reached is still red";
    // Stage 2 is no longer in the set-up, so its cells take the palette colour, not red.
    etat->OrdreEtapes = {0, 1, 0};
    EXPECT_EQ(CouleurPertes(*etat, 2, 4), système) << "a stage the set-up does not play";
}

TEST_F(Statistiques, LExportOctetParOctet)
{
    // Stage 1 objects 2 and 5 lose 21 and 1. Stage 2 objects 3 and 1 lose 4 each.
    perte(1, 2, 21);   // Loire
    perte(1, 5, 1);
    perte(2, 3, 4);
    perte(2, 1, 4);
    const QByteArray octets = EncoderWindows1252(TexteExportStatistiques(*etat));

    ASSERT_TRUE(octets.endsWith("\t\r\n"));
    EXPECT_FALSE(octets.endsWith("\r\n\r\n"));
    EXPECT_EQ(octets.count("\r\n"), 140);
    // With as many line feeds as CRLF pairs, every line feed is part of a CRLF.
    EXPECT_EQ(octets.count('\n'), 140) << "no bare line feed";
    const QByteArray tirets(25, '-');
    const QList<QByteArray> l = octets.split('\n');
    // The final CRLF leaves an empty last piece: 140 lines are 7 header lines and 83 + 50 object
    // lines.
    ASSERT_EQ(l.size(), 141);
    EXPECT_EQ(l[0], QByteArray("Utilisez la police Courier pour lire ce tableau\r"));
    EXPECT_EQ(l[1], tirets + "\r");
    EXPECT_EQ(l[2], QByteArray("\r"));
    EXPECT_EQ(l[3], QByteArray("Valdorine  , Version 1.03 du 21/06/2006\r"));
    EXPECT_EQ(l[4], tirets + "\r");
    EXPECT_EQ(l[5], QByteArray("\r"));
    EXPECT_EQ(l[6], QByteArray(30, ' ') + "\tPoints perdus\r");

    // Rivers and lakes, costliest first, then by number; every fourth object line dashed.
    EXPECT_EQ(l[7], "Loire" + QByteArray(25, ' ') + "\t21\t\r");
    // The padding is counted in encoded bytes, so the name is encoded before its length is taken.
    const QByteArray nom5 = EncoderWindows1252(etat->Objets[5].Nom);
    EXPECT_EQ(l[8], nom5 + QByteArray(30 - nom5.size(), ' ') + "\t1\t\r");
    EXPECT_EQ(l[9], "Rhin" + QByteArray(26, ' ') + "\t0\t\r");
    EXPECT_EQ(l[10], "Meuse" + QByteArray(25, '-') + "\t0\t\r") << "4th object line";
    // In Windows-1252, ô is the single byte 0xF4, so the name keeps 25 padding bytes like Loire.
    EXPECT_EQ(l[11], "Rh\xF4ne" + QByteArray(25, ' ') + "\t0\t\r") << "Windows-1252";

    // The first summit line is the 84th object line: dashed. Equal losses keep number order.
    const QByteArray sommet1 = EncoderWindows1252(etat->Objets[IndiceGlobal(2, 1)].Nom);
    const QByteArray sommet3 = EncoderWindows1252(etat->Objets[IndiceGlobal(2, 3)].Nom);
    EXPECT_EQ(l[90], sommet1 + QByteArray(30 - sommet1.size(), '-') + "\t4\t\r");
    EXPECT_EQ(l[91], sommet3 + QByteArray(30 - sommet3.size(), ' ') + "\t4\t\r");

    for (int i = 7; i < 140; ++i) {
        // Names are padded to 30 bytes, so the tab always falls at column 30.
        EXPECT_EQ(l[i].indexOf('\t'), 30) << "line " << i + 1;
        const int objet = i - 6;
        const char attendu = objet % 4 == 0 ? '-' : ' ';
        EXPECT_EQ(l[i].at(29), attendu) << "line " << i + 1;
    }
    int garonne = -1;
    for (int i = 7; i < 90; ++i)
        if (l[i].startsWith("Garonne"))
            garonne = i;
    ASSERT_GE(garonne, 0);
    // mid(7, 24) covers bytes 7 to 30: 23 fillers and the tab. The fillers are dashes when the
    // object number garonne - 6 is a multiple of 4, which means garonne % 4 == 2.
    EXPECT_EQ(l[garonne].mid(7, 24).count(garonne % 4 == 2 ? '-' : ' '), 23) << "a 7-character name, 23 fillers";
}

TEST_F(Statistiques, LExportRemplaceLeFichierEtRendLOrdreDeLEtapeAffichee)
{
    perte(1, 80, 3);
    perte(2, 9, 7);
    const QString chemin = QDir(dossierProgramme).filePath(QStringLiteral("TORVA_STA.TXT"));
    {
        QFile ancien(chemin);
        ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
        // The old file is larger than the export, so equal contents prove the file was replaced
        // rather than written over with its tail left.
        ancien.write(QByteArray(50000, 'x'));
    }
    EXPECT_EQ(CheminExportStatistiques(*etat), chemin);
    ASSERT_TRUE(ExporterStatistiques(*etat, 1));
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray lu = fichier.readAll();
    EXPECT_EQ(lu, EncoderWindows1252(TexteExportStatistiques(*etat)));
    EXPECT_EQ(lu.count("\r\n"), 140);

    ASSERT_TRUE(ExporterStatistiques(*etat, 1));
    // After an export, Tri holds the order of the stage passed: object 80 leads stage 1, and
    // object 9 leads stage 2.
    EXPECT_EQ(etat->Tri[1], 80) << "the order of the rivers shown";
    ASSERT_TRUE(ExporterStatistiques(*etat, 2));
    EXPECT_EQ(etat->Tri[1], 9);
}

TEST_F(Statistiques, UnDossierQuiNePeutEtreEcritEchoue)
{
    etat->CheminProgramme = QDir(dossierProgramme).filePath(QStringLiteral("absent"));
    EXPECT_FALSE(ExporterStatistiques(*etat, 1));
    // With no losses, number order puts object 1 first, and Tri is sorted even though the export
    // failed.
    EXPECT_EQ(etat->Tri[1], 1) << "the order of the stage shown all the same";
}

// An installed program's folder cannot be written: the export goes to the save folder.
TEST_F(Statistiques, DossierDuProgrammeProtégéLExportVaDansLeDossierDeSauvegarde)
{
    etat->RépertoireSauvegarde = dossierSauvegarde + QStringLiteral("/");
    DossierProtégé protection(dossierProgramme);
    if (!protection.actif())
        GTEST_SKIP() << "cannot make a folder read-only here";
    // The return value is the path actually written, empty on failure.
    const auto chemin = ExporterStatistiques(*etat, 1);
    ASSERT_TRUE(chemin);
    EXPECT_EQ(*chemin, QDir(dossierSauvegarde).filePath(QStringLiteral("TORVA_STA.TXT")));
    QFile fichier(*chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichier.readAll(), EncoderWindows1252(TexteExportStatistiques(*etat)));
    EXPECT_FALSE(QFile::exists(QDir(dossierProgramme).filePath(QStringLiteral("TORVA_STA.TXT"))));
}

// An export that fails part way (here a file-size limit, as on a full disk) leaves the previous
// export whole, and no temporary copy beside it.
TEST_F(Statistiques, UnExportQuiEchoueGardeLePrécédent)
{
    const QString chemin = QDir(dossierProgramme).filePath(QStringLiteral("TORVA_STA.TXT"));
    const QByteArray précédent = "l'export d'avant\r\n";
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(précédent);
    }
    std::optional<QString> écrit;
    {
        // While the limit is in scope, writing more than 1000 bytes to a file fails, and the
        // export is larger.
        const LimiteTailleFichiers limite(1000);   // the export is several kilobytes
        ASSERT_TRUE(limite.Posée());
        écrit = ExporterStatistiques(*etat, 1);
    }

    EXPECT_FALSE(écrit);
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), précédent);
    // Only the old export remains, so no temporary file was left behind.
    EXPECT_EQ(QDir(dossierProgramme).entryList(QDir::Files), QStringList{QStringLiteral("TORVA_STA.TXT")});
}

}   // namespace
