/*
 * Tests the text and object loaders: fields taken from '#'-separated strings, stage and object
 * numbers turned into global and photo indices, resource strings looked up by id, and texts and
 * objects loaded into the shared state. One test reads the shipped textes.txt and checks each
 * id=text line against the compiled-in lookup. The fixture tests check that a missing language
 * falls back to 1 and that reloading objects keeps each object's game flags.
 */
#include "FixtureDonnees.h"
#include "data/Textes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

TEST(ExtraireChamp, Champs)
{
    struct Cas {
        const char* texte;
        int n;
        const char* attendu;
    };
    // Fields count from 1. A zero or negative n, or one past the last field, gives an empty
    // string. So does an empty field between two separators, or the field after a trailing
    // separator.
    const Cas cas[] = {
        {"Escaut#625#-1", 3, "-1"},
        {"Rhin#851#1", 1, "Rhin"},
        {"Rhin#851#1", 2, "851"},
        {"Rhin#851#1", 4, ""},
        {"a##c", 2, ""},
        {"a##c", 3, "c"},
        {"Rhin#851#1", 0, ""},
        {"Rhin#851#1", -3, ""},
        {"Rhin", 1, "Rhin"},
        {"Rhin", 2, ""},
        {"", 1, ""},
        {"a#b#", 3, ""},
        {"#", 1, ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ExtraireChamp(QString::fromUtf8(c.texte), c.n), QString::fromUtf8(c.attendu))
            << c.texte << " champ " << c.n;
}

TEST(Indices, Table)
{
    struct Cas {
        int étape, i, global, photo;
    };
    // Stage 2 starts after stage 1's 83 objects, so its object 1 is global 84 and photo 101.
    // Object 50 gives 83+50=133 and 100+50=150. A stage outside 1..2 gives 0 for both.
    const Cas cas[] = {
        {1, 1, 1, 1}, {1, 83, 83, 83}, {2, 1, 84, 101}, {2, 50, 133, 150}, {0, 5, 0, 0}, {3, 5, 0, 0}, {-1, 5, 0, 0},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(IndiceGlobal(c.étape, c.i), c.global) << c.étape << "," << c.i;
        EXPECT_EQ(IndicePhoto(c.étape, c.i), c.photo) << c.étape << "," << c.i;
    }
    EXPECT_EQ(NbObjets(1), 83);
    EXPECT_EQ(NbObjets(2), 50);
    EXPECT_EQ(NbObjets(0), 0);
    EXPECT_EQ(NbObjets(3), 0);
}

TEST(ChaîneRessource, IdentifiantsPrésents)
{
    EXPECT_EQ(ChaîneRessource(1), "185");
    EXPECT_EQ(ChaîneRessource(2), "1");
    EXPECT_EQ(ChaîneRessource(11), "TORVANE.HLP");
    EXPECT_EQ(ChaîneRessource(21), "TORVANE.INF");
    EXPECT_EQ(ChaîneRessource(1000), "Version 1.03 du 21/06/2006");
    for (int id = 1000; id <= 1185; ++id)
        EXPECT_FALSE(ChaîneRessource(id).isEmpty()) << id;
    // Object entries hold three '#'-separated fields, name, X and Y: ids 2001..2083 cover stage
    // 1's 83 objects and 3001..3050 stage 2's 50.
    for (int id = 2001; id <= 2083; ++id)
        EXPECT_EQ(ChaîneRessource(id).count(u'#'), 2) << id;
    for (int id = 3001; id <= 3050; ++id)
        EXPECT_EQ(ChaîneRessource(id).count(u'#'), 2) << id;
    // Ids outside the filled ranges, such as 999, 12 and -1, answer an empty string.
    EXPECT_TRUE(ChaîneRessource(999).isEmpty());
    EXPECT_TRUE(ChaîneRessource(12).isEmpty());
    EXPECT_TRUE(ChaîneRessource(-1).isEmpty());
}

TEST(ChaîneRessource, EchappementsEtBlancs)
{
    // Line feeds, leading and trailing blanks survive the file format.
    EXPECT_EQ(ChaîneRessource(1110), "Valdorine  ");
    EXPECT_EQ(ChaîneRessource(1097), " Couleurs");
    EXPECT_EQ(ChaîneRessource(1021), "Après les fleuves, nous allons passer ");
    EXPECT_EQ(ChaîneRessource(1070),
              QString::fromUtf8("Les noms des objets avec lesquels vous jouez sont visibles, les autres sont "
                                "inhibés.\nVous pouvez reprendre le jeu par Fichier, Nouvelle partie...."));
    // Messages built by joining entries rely on their leading and trailing spaces being kept.
    EXPECT_EQ(ChaîneRessource(1104) + ChaîneRessource(1000) + ChaîneRessource(1105),
              QString::fromUtf8("Impossible de reprendre avec le jeu Version 1.03 du 21/06/2006 une partie "
                                "interrompue avec une version antérieure !"));
    EXPECT_TRUE(ChaîneRessource(1137).contains(QStringLiteral(".\n\nVous pouvez")));
}

// Every entry of the shipped file answers word for word through the compiled-in resource.
TEST(ChaîneRessource, ToutesLesLignesDuFichierSontChargées)
{
    QFile f(QStringLiteral(VALDORINE_SOURCE_DIR "/resources/textes/textes.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QTextStream flux(&f);
    flux.setEncoding(QStringConverter::Utf8);
    int lignes = 0;
    while (!flux.atEnd()) {
        const QString l = flux.readLine();
        // Blank lines and lines starting with '#' are comments in the file and are skipped.
        if (l.isEmpty() || l.startsWith(u'#'))
            continue;
        // The id is the part before the first '='. The text is everything after it, so any later
        // '=' stays in the text.
        const int id = l.section(u'=', 0, 0).toInt();
        QString attendu = l.section(u'=', 1);
        // The file writes line feeds as a backslash followed by n. They become real line feeds
        // before comparing.
        attendu.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        EXPECT_EQ(ChaîneRessource(id), attendu) << id;
        ++lignes;
    }
    // Requiring at least 190 entries catches a read that stopped early.
    EXPECT_GE(lignes, 190);
}

class TestChargement : public FixtureDonnées {};

TEST_F(TestChargement, ChargerTextesLangue1)
{
    etat->Langue = 1;
    ChargerTextes(*etat);
    EXPECT_EQ(etat->NbTextes, 185);
    EXPECT_EQ(etat->NbLangues, 1);
    EXPECT_EQ(etat->Langue, 1);
    // 186 entries: index 0 holds the version string (resource 1000) and indices 1..185 the other
    // texts, matching NbTextes.
    ASSERT_EQ(etat->Textes.size(), 186);
    EXPECT_EQ(etat->Textes[0], "Version 1.03 du 21/06/2006");
    EXPECT_EQ(etat->Textes[46], "Erreur");
    EXPECT_EQ(etat->Textes[185], QString::fromUtf8("Modification de la description des fleuves ou sommets"));
    // With one language, the help and info lists hold two entries, and index 0 stays empty.
    ASSERT_EQ(etat->FichiersAide.size(), 2);
    ASSERT_EQ(etat->FichiersInfo.size(), 2);
    ASSERT_EQ(etat->CheminsInfo.size(), 2);
    EXPECT_TRUE(etat->FichiersAide[0].isEmpty());
    EXPECT_EQ(etat->FichiersAide[1], "TORVANE.HLP");
    EXPECT_EQ(etat->FichiersInfo[1], "TORVANE.INF");
    EXPECT_TRUE(etat->CheminsInfo[1].isEmpty());
}

TEST_F(TestChargement, LangueAbsenteRevientAuFrançais)
{
    for (int langue : {2, 3, 200}) {
        etat->Langue = langue;
        // Textes starts as a one-entry list, so the size check proves a full reload rather than
        // leftovers.
        etat->Textes = QStringList{QStringLiteral("ancien")};
        ChargerTextes(*etat);
        EXPECT_EQ(etat->Langue, 1) << langue;
        EXPECT_EQ(etat->Textes[0], "Version 1.03 du 21/06/2006") << langue;
        EXPECT_EQ(etat->Textes.size(), 186);
    }
}

TEST_F(TestChargement, ChargerObjets)
{
    // These flags are set before loading to show that ChargerObjets replaces names and coordinates
    // but not game state.
    etat->Objets[7].Placé = true;
    etat->Objets[7].Exclu = true;
    etat->Objets[7].PointsPerdus[0] = 42;
    ChargerObjets(*etat);
    EXPECT_EQ(etat->Objets[1].Nom, "Rhin");
    EXPECT_EQ(etat->Objets[1].X, 851);
    EXPECT_EQ(etat->Objets[1].Y, 1);
    EXPECT_EQ(etat->Objets[7].Nom, "Escaut");
    EXPECT_EQ(etat->Objets[7].X, 625);
    EXPECT_EQ(etat->Objets[7].Y, -1);
    EXPECT_EQ(etat->Objets[83].Nom, "Lac d'Annecy");
    EXPECT_EQ(etat->Objets[84].Nom, "Alpes");
    EXPECT_EQ(etat->Objets[84].X, 924);
    EXPECT_EQ(etat->Objets[84].Y, 498);
    // Stage 2 object 32 sits at global index 83+32.
    EXPECT_EQ(etat->Objets[83 + 32].Nom, "Monte d'Oro");
    EXPECT_EQ(etat->Objets[133].Nom, "Haut Folin");
    EXPECT_TRUE(etat->Objets[0].Nom.isEmpty());
    // The state of a game or set-up survives a reload (language switch).
    EXPECT_TRUE(etat->Objets[7].Placé);
    EXPECT_TRUE(etat->Objets[7].Exclu);
    EXPECT_EQ(etat->Objets[7].PointsPerdus[0], 42);
    for (int k = 1; k <= 133; ++k)
        EXPECT_FALSE(etat->Objets[k].Nom.isEmpty()) << k;
}
