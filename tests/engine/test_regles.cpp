// The rules of a game on the state alone: penalties, pending charges, partial score, draw,
// stage order and top-ten placement.
#include "data/Etat.h"
#include "data/Textes.h"
#include "engine/Regles.h"
#include "platform/Horloge.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<Etat> EtatEnJeu(int étape, int cherché)
{
    auto e = std::make_unique<Etat>();
    e->ModeJeu = étape;
    e->NumObjetCherché = cherché;
    e->Score = 999999;
    return e;
}

TEST(Pénalités, QuatreALaPuissanceDuRangDeLErreur)
{
    const std::vector<std::int32_t> attendu{1, 4, 16, 64, 256, 1024, 4096, 16384, 65536};
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(PénalitéErreur(n), attendu[n]) << "n = " << n;
}

TEST(Pénalités, RetirerPointsInscritLaPerteDansLesStatistiquesDeLObjetCherché)
{
    auto e = EtatEnJeu(2, 7);
    EXPECT_EQ(RetirerPoints(*e, 1000, 3), 936);
    EXPECT_EQ(RetirerPoints(*e, 936, 0), 935);
    const TypeObjet& o = e->Objets[IndiceGlobal(2, 7)];
    EXPECT_EQ(o.PointsPerdus[2], 65);
    EXPECT_EQ(o.PointsPerdus[0], 65);
    EXPECT_EQ(o.PointsPerdus[1], 0);
    EXPECT_EQ(e->Objets[7].PointsPerdus[0], 0) << "the river of the same number is not charged";
    EXPECT_EQ(e->Score, 999999) << "the caller stores the result";
}

TEST(Pénalités, ChargeEnAttenteSelonLesErreursDejaFaites)
{
    struct Cas { int erreurs; std::int32_t charge; };
    const std::vector<Cas> cas{{0, 0},     {1, 87380}, {2, 87376}, {3, 87360}, {4, 87296},
                               {5, 87040}, {6, 86016}, {7, 81920}, {8, 65536}};
    for (const Cas& c : cas) {
        auto e = EtatEnJeu(1, 12);
        e->NbErreurs = c.erreurs;
        ChargerPénalitésEnAttente(*e);
        EXPECT_EQ(e->Score, 999999 - c.charge) << c.erreurs << " errors";
        EXPECT_EQ(e->Objets[12].PointsPerdus[1], c.charge) << c.erreurs << " errors";
        EXPECT_EQ(e->Objets[12].PointsPerdus[0], c.charge) << c.erreurs << " errors";
        EXPECT_EQ(e->NbErreurs, c.erreurs) << "the caller resets the count";
    }
}

TEST(Pénalités, NeufErreursPuisRienNeCoutentJamaisPlusQue87381)
{
    // The wrong clicks made plus the pending charge always come to the whole nine steps.
    for (int erreurs = 1; erreurs <= 8; ++erreurs) {
        auto e = EtatEnJeu(1, 3);
        for (int k = 0; k < erreurs; ++k)
            e->Score = RetirerPoints(*e, e->Score, k);
        e->NbErreurs = erreurs;
        ChargerPénalitésEnAttente(*e);
        EXPECT_EQ(999999 - e->Score, 87381) << erreurs;
    }
}

TEST(PartieEnCours, SeulementApresUneReponseTantQueLaPartieDureEtHorsAffichageDuParametrage)
{
    Etat e;
    e.ModeJeu = 1;
    EXPECT_FALSE(PartieEnCours(e)) << "no answer yet";
    e.PartieIntacte = false;
    EXPECT_TRUE(PartieEnCours(e));
    e.ModeJeu = 5;
    EXPECT_FALSE(PartieEnCours(e)) << "a set-up on show";
    e.ModeJeu = 4;
    EXPECT_TRUE(PartieEnCours(e));
    e.PartieTerminée = true;
    EXPECT_FALSE(PartieEnCours(e));
}

TEST(ScorePartiel, UneUnitéParObjetTrouvéEtLesEtapesFiniesComptentEnEntier)
{
    struct Cas {
        const char* quoi;
        int joués1, joués2, restants1, restants2, ordre1, ordre2, modeJeu;
        std::int32_t attendu;
    };
    const std::vector<Cas> cas{
        {"40 rivers found of 83 + 50", 83, 50, 43, 50, 1, 2, 1, -699279},
        {"83 rivers then 10 summits", 83, 50, 0, 40, 1, 2, 2, -300825},
        {"summits first and finished, no river yet", 83, 50, 83, 0, 2, 1, 1, -999999 + 50 * 7518},
        {"a stage left out of the order still counts in N", 83, 50, 73, 50, 1, 0, 1, -999999 + 10 * 7518},
        {"nothing found", 83, 50, 83, 50, 1, 2, 1, -999999},
        {"three objects, two found: unit 333333", 3, 0, 1, 0, 1, 0, 1, -333333},
        {"seven objects: the unit is rounded down to 142857", 4, 3, 4, 1, 2, 1, 2, -999999 + 2 * 142857},
    };
    for (const Cas& c : cas) {
        Etat e;
        e.NbObjetsJoués = {0, c.joués1, c.joués2};
        e.NbRestants = {0, c.restants1, c.restants2};
        e.OrdreEtapes = {0, c.ordre1, c.ordre2};
        e.ModeJeu = c.modeJeu;
        EXPECT_EQ(ScorePartiel(e), c.attendu) << c.quoi;
    }
}

TEST(PréparerEtape, LesObjetsExclusSontPlacésEtNeComptentPas)
{
    Etat e;
    e.Objets[IndiceGlobal(2, 1)].Exclu = true;
    e.Objets[IndiceGlobal(2, 50)].Exclu = true;
    e.Objets[IndiceGlobal(2, 7)].Placé = true;        // found in the last game
    e.Objets[IndiceGlobal(2, 7)].Trouvé[2] = true;
    e.ModeJeu = 1;
    PréparerEtape(e, 2);
    EXPECT_EQ(e.NbRestants[2], 48);
    EXPECT_EQ(e.NbObjetsJoués[2], 48);
    EXPECT_TRUE(e.Objets[IndiceGlobal(2, 1)].Placé);
    EXPECT_FALSE(e.Objets[IndiceGlobal(2, 7)].Placé);
    EXPECT_FALSE(e.Objets[IndiceGlobal(2, 7)].Trouvé[2]) << "found flags cleared for a game";
    EXPECT_EQ(e.NbRestants[1], 0) << "the other stage is not touched";

    e.Objets[IndiceGlobal(2, 7)].Trouvé[2] = true;
    for (int mode : {4, 5, 6}) {
        e.ModeJeu = mode;
        PréparerEtape(e, 2);
        EXPECT_TRUE(e.Objets[IndiceGlobal(2, 7)].Trouvé[2]) << "mode " << mode << " keeps the found flags";
    }
}

class Tirage : public ::testing::Test {
protected:
    void TearDown() override { FixerAléa({}); }
    void aléa(double r) { FixerAléa([r] { return r; }); }
};

TEST_F(Tirage, LeNièmeObjetRestantDansLOrdreDesNuméros)
{
    Etat e;
    e.ModeJeu = 1;
    PréparerEtape(e, 1);
    for (int k : {1, 2, 4})
        e.Objets[k].Placé = true;
    e.NbRestants[1] = 80;
    struct Cas { double r; int attendu; };
    // n = Int(80 r + 1): n = 1 → object 3, n = 2 → 5, n = 80 → 83.
    for (const Cas& c : std::vector<Cas>{{0.0, 3}, {0.0124, 3}, {0.013, 5}, {0.99999994, 83}, {0.5, 44}}) {
        e.NumObjetCherché = 0;
        aléa(c.r);
        EXPECT_EQ(TirerObjetSuivant(e), c.attendu) << c.r;
        EXPECT_EQ(e.NumObjetCherché, c.attendu);
    }
}

TEST_F(Tirage, UnTirageToutProcheDeUnDonneLeDernierObjet)
{
    // In single precision 64 × r + 1 can round up to 65; the draw stays within the objects left.
    Etat e;
    e.ModeJeu = 1;
    PréparerEtape(e, 1);
    for (int k = 1; k <= 19; ++k)
        e.Objets[k].Placé = true;
    e.NbRestants[1] = 64;
    for (double r : {0.99999994, 0.9999999999}) {
        e.NumObjetCherché = 0;
        aléa(r);
        EXPECT_EQ(TirerObjetSuivant(e), 83) << r;
    }
}

TEST_F(Tirage, NeRedemandePasAussitotLObjetPrecedentSaufSIlEstLeDernier)
{
    Etat e;
    e.ModeJeu = 2;
    PréparerEtape(e, 2);
    aléa(0.0);   // n = 1
    e.NumObjetCherché = 1;
    EXPECT_EQ(TirerObjetSuivant(e), 2) << "n = 1 becomes 2";
    aléa(0.5);   // n = 26
    e.NumObjetCherché = 26;
    EXPECT_EQ(TirerObjetSuivant(e), 25) << "n becomes n - 1";

    for (int k = 1; k <= 50; ++k)
        e.Objets[IndiceGlobal(2, k)].Placé = k != 9;
    e.NbRestants[2] = 1;
    e.NumObjetCherché = 9;
    EXPECT_EQ(TirerObjetSuivant(e), 9) << "the last object is asked again";

    e.NbRestants[2] = 0;
    EXPECT_EQ(TirerObjetSuivant(e), 0);
    EXPECT_EQ(e.NumObjetCherché, 9) << "nothing drawn, nothing changed";
}

TEST(EtapeSuivante, SelonLOrdreEtLesObjetsRestants)
{
    struct Cas { int ordre1, ordre2, mode, restants1, restants2, attendu; };
    const std::vector<Cas> cas{
        {1, 2, 1, 0, 50, 2}, {1, 2, 2, 83, 0, 0}, {2, 1, 2, 83, 0, 1}, {2, 1, 1, 0, 50, 0},
        {1, 0, 1, 0, 50, 0}, {1, 2, 1, 0, 0, 0},   // every summit left out
    };
    for (const Cas& c : cas) {
        Etat e;
        e.OrdreEtapes = {0, c.ordre1, c.ordre2};
        e.ModeJeu = c.mode;
        e.NbRestants = {0, c.restants1, c.restants2};
        EXPECT_EQ(EtapeSuivante(e), c.attendu) << c.ordre1 << c.ordre2 << " mode " << c.mode;
    }
}

TEST(StatistiquesDeLaPartie, UneNouvellePartieEffaceLesPertesEtLesObjetsTrouvésDesDeuxEtapes)
{
    Etat e;
    e.Objets[1].PointsPerdus = {5, 5, 0};
    e.Objets[133].PointsPerdus = {9, 0, 9};
    e.Objets[133].Trouvé = {true, false, true};
    EffacerStatistiques(e);
    for (int k : {1, 133}) {
        EXPECT_EQ(e.Objets[k].PointsPerdus, (std::array<std::int32_t, 3>{0, 0, 0}));
        EXPECT_EQ(e.Objets[k].Trouvé, (std::array<bool, 3>{false, false, false}));
    }
}

// Top ten ------------------------------------------------------------------------------------

struct CasClassement {
    const char* quoi;
    std::vector<std::int32_t> avant;
    std::int32_t score;
    int rang;
    std::vector<std::int32_t> après;
};

TEST(MeilleursScores, PlacementAvecEgalitesEtTableauPlein)
{
    const std::vector<std::int32_t> plein{1000, 900, 800, 700, 600, 500, 400, 300, 200, 100};
    const std::vector<CasClassement> cas{
        {"empty table", {}, 5, 1, {5}},
        {"between two rows", {100, 50}, 75, 2, {100, 75, 50}},
        {"a tie goes below", {100, 50}, 50, 3, {100, 50, 50}},
        {"a tie at the top goes below", {100}, 100, 2, {100, 100}},
        {"a partial score under a finished game", {999000}, -699279, 2, {999000, -699279}},
        {"full table, equal to the tenth: out", plein, 100, 0, plein},
        {"full table, below the tenth: out", plein, 99, 0, plein},
        {"full table, one more than the tenth", plein, 101, 10,
         {1000, 900, 800, 700, 600, 500, 400, 300, 200, 101}},
        {"full table, new best", plein, 5000, 1, {5000, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
        {"full table, tie in the middle", plein, 600, 6, {1000, 900, 800, 700, 600, 600, 500, 400, 300, 200}},
    };
    for (const CasClassement& c : cas) {
        Etat e;
        const int niveau = 3;
        for (std::size_t i = 0; i < c.avant.size(); ++i)
            e.MeilleursScores[niveau][i] = TypeScore{QStringLiteral("ancien %1").arg(i + 1), c.avant[i]};
        e.NbScores[niveau] = static_cast<int>(c.avant.size());

        EXPECT_EQ(PlacerDansMeilleursScores(e, niveau, QStringLiteral("Nouveau"), c.score), c.rang) << c.quoi;
        ASSERT_EQ(e.NbScores[niveau], static_cast<int>(c.après.size())) << c.quoi;
        for (std::size_t i = 0; i < c.après.size(); ++i)
            EXPECT_EQ(e.MeilleursScores[niveau][i].Valeur, c.après[i]) << c.quoi << ", row " << i + 1;
        if (c.rang > 0) {
            EXPECT_EQ(e.MeilleursScores[niveau][c.rang - 1].Nom, QStringLiteral("Nouveau")) << c.quoi;
            if (c.rang > 1)
                EXPECT_EQ(e.MeilleursScores[niveau][c.rang - 2].Nom, QStringLiteral("ancien %1").arg(c.rang - 1))
                    << c.quoi << ": the earlier score stays above";
        }
        for (int autre : {1, 2, 4})
            EXPECT_EQ(e.NbScores[autre], 0) << c.quoi << ": other levels untouched";
    }
}

TEST(MeilleursScores, LesNomsSuiventLeurScoreQuandLeTableauDescend)
{
    Etat e;
    for (int i = 0; i < 10; ++i)
        e.MeilleursScores[1][i] = TypeScore{QStringLiteral("J%1").arg(i + 1), 1000 - 100 * i};
    e.NbScores[1] = 10;
    ASSERT_EQ(PlacerDansMeilleursScores(e, 1, QStringLiteral("X"), 850), 3);
    const QStringList noms{"J1", "J2", "X", "J3", "J4", "J5", "J6", "J7", "J8", "J9"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(e.MeilleursScores[1][i].Nom, noms[i]) << i + 1;
}

}   // namespace
