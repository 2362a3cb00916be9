// The rules of a game on the state alone: penalties, pending charges, partial score, draw,
// stage order and top-ten placement.
#include "data/Etat.h"
#include "data/Textes.h"
#include "engine/Regles.h"
#include "engine/TableVisibilite.h"
#include "platform/Horloge.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Builds a fresh state whose ModeJeu is the stage number and whose asked object is `cherché`. The
// tests use ModeJeu 1 and 2 as the two stages. The score starts at 999999, so each deduction reads
// as 999999 minus the result.
std::unique_ptr<Etat> EtatEnJeu(int étape, int cherché)
{
    auto e = std::make_unique<Etat>();
    e->ModeJeu = étape;
    e->NumObjetCherché = cherché;
    e->Score = 999999;
    return e;
}

// The penalty for the error of rank n, counted from 0, is 4 to the power n: rank 0 costs 1, rank 4
// costs 256 and rank 8 costs 65536. Only the nine ranks 0 to 8 are checked.
TEST(Pénalités, QuatreALaPuissanceDuRangDeLErreur)
{
    const std::vector<std::int32_t> attendu{1, 4, 16, 64, 256, 1024, 4096, 16384, 65536};
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(PénalitéErreur(n), attendu[n]) << "n = " << n;
}

TEST(Pénalités, RetirerPointsInscritLaPerteDansLesStatistiquesDeLObjetCherché)
{
    auto e = EtatEnJeu(2, 7);
    // RetirerPoints returns the given score less the penalty of the given rank and leaves Score
    // alone: 1000 − 4³ = 936, then 936 − 4⁰ = 935.
    EXPECT_EQ(RetirerPoints(*e, 1000, 3), 936);
    EXPECT_EQ(RetirerPoints(*e, 936, 0), 935);
    const TypeObjet& o = e->Objets[IndiceGlobal(2, 7)];
    // Both losses, 64 + 1 = 65, land in the slot of stage 2 and in slot 0, which holds the sum
    // over the stages. The slot of stage 1 stays 0.
    EXPECT_EQ(o.PointsPerdus[2], 65);
    EXPECT_EQ(o.PointsPerdus[0], 65);
    EXPECT_EQ(o.PointsPerdus[1], 0);
    EXPECT_EQ(e->Objets[7].PointsPerdus[0], 0) << "the river of the same number is not charged";
    EXPECT_EQ(e->Score, 999999) << "the caller stores the result";
}

TEST(Pénalités, ChargeEnAttenteSelonLesErreursDejaFaites)
{
    struct Cas {
        int erreurs;
        std::int32_t charge;
    };
    // The charge is what remains of the nine penalties 1 + 4 + … + 65536 = 87381 after the ranks
    // already paid. With 1 error it is 87381 − 1 = 87380; with 2 it is 87381 − (1 + 4) = 87376;
    // with 8 only 65536 is left; with none, nothing is charged.
    const std::vector<Cas> cas{{0, 0},     {1, 87380}, {2, 87376}, {3, 87360}, {4, 87296},
                               {5, 87040}, {6, 86016}, {7, 81920}, {8, 65536}};
    for (const Cas& c : cas) {
        auto e = EtatEnJeu(1, 12);
        e->NbErreurs = c.erreurs;
        // Unlike RetirerPoints, ChargerPénalitésEnAttente writes Score itself. It charges object
        // 12 of stage 1 both in that stage's slot and in the total slot.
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
        // Each wrong click of rank k is paid through RetirerPoints, and its result is stored by
        // hand, as a caller would do.
        for (int k = 0; k < erreurs; ++k)
            e->Score = RetirerPoints(*e, e->Score, k);
        e->NbErreurs = erreurs;
        ChargerPénalitésEnAttente(*e);
        // 87381 is 4⁰ + 4¹ + … + 4⁸, the cost of all nine ranks together.
        EXPECT_EQ(999999 - e->Score, 87381) << erreurs;
    }
}

// A game counts as in progress only once PartieIntacte is false, which marks that an answer was
// given. ModeJeu must also not be 5 and PartieTerminée must be false; mode 4 passes the check.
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
    // The unit is 999999 / N in integer division, where N is all objects played in both stages:
    // 999999 / 133 = 7518. Each expected score is −999999 plus one unit per object found, where
    // found is played minus left, summed over both stages. So 40 rivers give −999999 + 300720 =
    // −699279, and 83 + 10 give −999999 + 93 × 7518 = −300825. With N = 0 the score stays −999999.
    const std::vector<Cas> cas{
        {"40 rivers found of 83 + 50", 83, 50, 43, 50, 1, 2, 1, -699279},
        {"83 rivers then 10 summits", 83, 50, 0, 40, 1, 2, 2, -300825},
        {"summits first and finished, no river yet", 83, 50, 83, 0, 2, 1, 1, -999999 + 50 * 7518},
        {"a stage left out of the order still counts in N", 83, 50, 73, 50, 1, 0, 1, -999999 + 10 * 7518},
        {"nothing found", 83, 50, 83, 50, 1, 2, 1, -999999},
        {"three objects, two found: unit 333333", 3, 0, 1, 0, 1, 0, 1, -333333},
        {"seven objects: the unit is rounded down to 142857", 4, 3, 4, 1, 2, 1, 2, -999999 + 2 * 142857},
        {"no object in play (a set-up leaving all out): nothing to divide by", 0, 0, 0, 0, 1, 2, 1, -999999},
    };
    for (const Cas& c : cas) {
        Etat e;
        // Slot 0 is filled with 0, and slots 1 and 2 hold the two stages. OrdreEtapes holds the
        // rank of each stage, with 0 for a stage left out of the order.
        e.NbObjetsJoués = {0, c.joués1, c.joués2};
        e.NbRestants = {0, c.restants1, c.restants2};
        e.OrdreEtapes = {0, c.ordre1, c.ordre2};
        e.ModeJeu = c.modeJeu;
        EXPECT_EQ(ScorePartiel(e), c.attendu) << c.quoi;
    }
}

// PréparerEtape on stage 2 with two objects excluded leaves 48 played and 48 remaining. Each
// excluded object is marked Placé so that the draw passes over it. An object placed in an earlier
// game is set back to unplaced in mode 1.
TEST(PréparerEtape, LesObjetsExclusSontPlacésEtNeComptentPas)
{
    Etat e;
    e.Objets[IndiceGlobal(2, 1)].Exclu = true;
    e.Objets[IndiceGlobal(2, 50)].Exclu = true;
    e.Objets[IndiceGlobal(2, 7)].Placé = true;   // found in the last game
    e.Objets[IndiceGlobal(2, 7)].Trouvé[2] = true;
    e.ModeJeu = 1;
    PréparerEtape(e, 2);
    EXPECT_EQ(e.NbRestants[2], 48);
    EXPECT_EQ(e.NbObjetsJoués[2], 48);
    EXPECT_TRUE(e.Objets[IndiceGlobal(2, 1)].Placé);
    EXPECT_FALSE(e.Objets[IndiceGlobal(2, 7)].Placé);
    EXPECT_FALSE(e.Objets[IndiceGlobal(2, 7)].Trouvé[2]) << "found flags cleared for a game";
    EXPECT_EQ(e.NbRestants[1], 0) << "the other stage is not touched";

    // The found flag is set again, so each out-of-play mode below shows whether it keeps the flag.
    e.Objets[IndiceGlobal(2, 7)].Trouvé[2] = true;
    for (int mode : {4, 5, 6}) {
        e.ModeJeu = mode;
        PréparerEtape(e, 2);
        EXPECT_TRUE(e.Objets[IndiceGlobal(2, 7)].Trouvé[2]) << "mode " << mode << " keeps the found flags";
    }
}

class Tirage : public ::testing::Test {
protected:
    // aléa makes every draw return r. TearDown hands FixerAléa an empty function once each test
    // ends.
    void TearDown() override { FixerAléa({}); }
    void aléa(double r)
    {
        FixerAléa([r] { return r; });
    }
};

TEST_F(Tirage, LeNièmeObjetRestantDansLOrdreDesNuméros)
{
    Etat e;
    e.ModeJeu = 1;
    PréparerEtape(e, 1);
    // Objects 1, 2 and 4 are placed, and NbRestants is set by hand to match: 83 − 3 = 80.
    for (int k : {1, 2, 4})
        e.Objets[k].Placé = true;
    e.NbRestants[1] = 80;
    struct Cas {
        double r;
        int attendu;
    };
    // n = Int(80 r + 1): n = 1 → object 3, n = 2 → 5, n = 80 → 83.
    for (const Cas& c : std::vector<Cas>{{0.0, 3}, {0.0124, 3}, {0.013, 5}, {0.99999994, 83}, {0.5, 44}}) {
        // 80 × 0.0124 + 1 = 1.992 gives n = 1, and 80 × 0.013 + 1 = 2.04 gives n = 2. r = 0.5
        // gives n = 41, and the 41st unplaced object is 44 because 1, 2 and 4 are skipped. The
        // asked object is cleared before each draw so that the rule against asking the previous
        // object again does not move n.
        e.NumObjetCherché = 0;
        aléa(c.r);
        // The drawn number is both returned and stored as the new asked object.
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
    // Placing objects 1 to 19 leaves 64 unplaced, and the last of them is 83.
    for (int k = 1; k <= 19; ++k)
        e.Objets[k].Placé = true;
    e.NbRestants[1] = 64;
    // Both values must end on n = 64, the last remaining object 83, never on a 65th that has no
    // object.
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
    // Stage 2 has all 50 objects unplaced. When the drawn object is the one asked just before, n
    // moves: n = 1 becomes 2, and any other n becomes n − 1. So r = 0.5 gives 50 × 0.5 + 1 = 26,
    // which becomes object 25.
    PréparerEtape(e, 2);
    aléa(0.0);   // n = 1
    e.NumObjetCherché = 1;
    EXPECT_EQ(TirerObjetSuivant(e), 2) << "n = 1 becomes 2";
    aléa(0.5);   // n = 26
    e.NumObjetCherché = 26;
    EXPECT_EQ(TirerObjetSuivant(e), 25) << "n becomes n - 1";

    // Only object 9 stays unplaced and one object remains, so the previous object is the only one
    // that can be asked.
    for (int k = 1; k <= 50; ++k)
        e.Objets[IndiceGlobal(2, k)].Placé = k != 9;
    e.NbRestants[2] = 1;
    e.NumObjetCherché = 9;
    EXPECT_EQ(TirerObjetSuivant(e), 9) << "the last object is asked again";

    // With no object left, the draw returns 0 and the asked object stays as it was.
    e.NbRestants[2] = 0;
    EXPECT_EQ(TirerObjetSuivant(e), 0);
    EXPECT_EQ(e.NumObjetCherché, 9) << "nothing drawn, nothing changed";
}

TEST(EtapeSuivante, SelonLOrdreEtLesObjetsRestants)
{
    struct Cas {
        int ordre1, ordre2, mode, restants1, restants2, attendu;
    };
    // OrdreEtapes ranks the stages and ModeJeu names the current one. The next stage is the one
    // ranked after the current stage, provided it still has objects. From rivers ranked first in
    // mode 1 the answer is 2. It is 0 when the current stage is ranked last, when the other stage
    // is left out with rank 0, or when the other stage has none left.
    const std::vector<Cas> cas{
        {1, 2, 1, 0, 50, 2}, {1, 2, 2, 83, 0, 0}, {2, 1, 2, 83, 0, 1},
        {2, 1, 1, 0, 50, 0}, {1, 0, 1, 0, 50, 0}, {1, 2, 1, 0, 0, 0},   // every summit left out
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
    // EffacerStatistiques clears the loss slots and the found flags of both objects, whichever
    // stage each belongs to.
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
    // rang is the 1-based row returned, or 0 when the score stays out; après is the expected
    // column of values afterwards.
    int rang;
    std::vector<std::int32_t> après;
};

TEST(MeilleursScores, PlacementAvecEgalitesEtTableauPlein)
{
    const std::vector<std::int32_t> plein{1000, 900, 800, 700, 600, 500, 400, 300, 200, 100};
    // The table runs from high to low. A new score equal to an existing one goes below it. With
    // ten rows full, the new score must beat the tenth strictly, and the tenth row then drops out.
    // A negative partial score enters like any other.
    const std::vector<CasClassement> cas{
        {"empty table", {}, 5, 1, {5}},
        {"between two rows", {100, 50}, 75, 2, {100, 75, 50}},
        {"a tie goes below", {100, 50}, 50, 3, {100, 50, 50}},
        {"a tie at the top goes below", {100}, 100, 2, {100, 100}},
        {"a partial score under a finished game", {999000}, -699279, 2, {999000, -699279}},
        {"full table, equal to the tenth: out", plein, 100, 0, plein},
        {"full table, below the tenth: out", plein, 99, 0, plein},
        {"full table, one more than the tenth", plein, 101, 10, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 101}},
        {"full table, new best", plein, 5000, 1, {5000, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
        {"full table, tie in the middle", plein, 600, 6, {1000, 900, 800, 700, 600, 600, 500, 400, 300, 200}},
    };
    for (const CasClassement& c : cas) {
        Etat e;
        // Only level 3 is filled; the loop at the end checks that levels 1, 2 and 4 keep no row.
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
            if (c.rang > 1) {
                // The row just above the new one keeps its old name, so on a tie the old row of
                // equal value stays above the new one.
                EXPECT_EQ(e.MeilleursScores[niveau][c.rang - 2].Nom, QStringLiteral("ancien %1").arg(c.rang - 1))
                    << c.quoi << ": the earlier score stays above";
            }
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
    // 850 falls between J2 at 900 and J3 at 800, so X takes row 3. J3 to J9 move down one row with
    // their values, and J10 at 100 is pushed out.
    ASSERT_EQ(PlacerDansMeilleursScores(e, 1, QStringLiteral("X"), 850), 3);
    const QStringList noms{"J1", "J2", "X", "J3", "J4", "J5", "J6", "J7", "J8", "J9"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(e.MeilleursScores[1][i].Nom, noms[i]) << i + 1;
}

}   // namespace

// Clicks ------------------------------------------------------------------------------------

namespace {
// Object 5 of the stage shown is asked; the click lands on an object in one of four states.
enum class Objet { Cherché, AutreATrouver, Trouvé, Exclu };

// Builds a click state on map `carte` with object 5 asked. The clicked object is 5 for Cherché and
// 9 otherwise. It is Placé for Trouvé and Exclu, and only Exclu also carries the Exclu flag.
// AutreATrouver leaves object 9 with the flags of a fresh state.
std::unique_ptr<Etat> EtatClic(int mode, int niveau, bool apprentissage, Objet objet, int carte = 1)
{
    auto e = std::make_unique<Etat>();
    e->ModeJeu = mode;
    e->Niveau = niveau;
    e->ModeApprentissage = apprentissage;
    e->CarteAffichée = carte;
    e->NumObjetCherché = 5;
    TypeObjet& o = e->Objets[IndiceGlobal(carte, objet == Objet::Cherché ? 5 : 9)];
    o.Placé = objet == Objet::Trouvé || objet == Objet::Exclu;
    o.Exclu = objet == Objet::Exclu;
    return e;
}
}

TEST(JugementDesClics, ParModeNiveauEtEtatDeLObjet)
{
    using J = JugementClic;
    struct Cas {
        int mode, niveau;
        bool apprentissage;
        Objet objet;
        bool retenu;
        J jugement;
    };
    const std::vector<Cas> cas{
        // In play, every level: the asked object is right, another still to find is wrong.
        {1, 1, false, Objet::Cherché, true, J::BonneRéponse},
        {1, 1, false, Objet::AutreATrouver, true, J::MauvaiseRéponse},
        {2, 2, false, Objet::Cherché, true, J::BonneRéponse},
        {2, 3, false, Objet::AutreATrouver, true, J::MauvaiseRéponse},
        {1, 4, false, Objet::AutreATrouver, true, J::MauvaiseRéponse},
        {1, 1, true, Objet::Cherché, true, J::BonneRéponse},
        // Found or left out: a sheet in learning, nothing at Facile, dropped by the hit test at
        // Moyen and Difficile, a mistake at Expert unless left out by the set-up.
        {1, 1, true, Objet::Trouvé, true, J::FicheObjetTrouvé},
        {2, 1, true, Objet::Exclu, true, J::FicheObjetTrouvé},
        {1, 1, false, Objet::Trouvé, true, J::Ignoré},
        {2, 1, false, Objet::Exclu, true, J::Ignoré},
        {1, 2, false, Objet::Trouvé, false, J::Ignoré},
        {2, 2, false, Objet::Exclu, false, J::Ignoré},
        {1, 3, false, Objet::Trouvé, false, J::Ignoré},
        {1, 4, false, Objet::Trouvé, true, J::MauvaiseRéponse},
        {2, 4, false, Objet::Exclu, true, J::Ignoré},
        // Out of play: the set-up toggles, revision opens the sheet, the rest does nothing; the
        // found objects are kept at every level there.
        {4, 2, false, Objet::Trouvé, true, J::BasculerSélection},
        {4, 0, false, Objet::AutreATrouver, true, J::BasculerSélection},
        {5, 3, false, Objet::Exclu, true, J::SansEffet},
        {6, 1, false, Objet::Trouvé, true, J::FicheEnRévision},
        {6, 1, false, Objet::AutreATrouver, true, J::FicheEnRévision},
        {0, 2, false, Objet::Trouvé, true, J::SansEffet},
        {3, 1, false, Objet::Cherché, true, J::SansEffet},
    };
    for (const Cas& c : cas) {
        // Each case runs on both maps, so the verdict must not depend on the stage shown.
        for (int carte : {1, 2}) {
            auto e = EtatClic(c.mode, c.niveau, c.apprentissage, c.objet, carte);
            const int num = c.objet == Objet::Cherché ? 5 : 9;
            SCOPED_TRACE(testing::Message()
                         << "mode " << c.mode << ", level " << c.niveau << ", learning " << c.apprentissage
                         << ", object " << static_cast<int>(c.objet) << ", map " << carte);
            // ClicRetenu is the hit test. JugerClicObjet is asked only when the click is kept,
            // since found or excluded objects at Moyen and Difficile never reach it. Object number
            // 0 is never kept.
            EXPECT_EQ(ClicRetenu(*e, num), c.retenu);
            if (c.retenu) {
                EXPECT_EQ(JugerClicObjet(*e, num), c.jugement);
            }
            EXPECT_FALSE(ClicRetenu(*e, 0)) << "no object";
        }
    }
}

TEST(JugementDesClics, LeJugementNeChangeRienALEtat)
{
    auto e = EtatClic(1, 4, false, Objet::Trouvé);
    const auto objets = e->Objets;
    // At Expert a click on a found object is judged a wrong answer. Judging alone still leaves
    // PartieIntacte true, Score at its starting 0 and the object's flags unchanged; applying the
    // verdict is left to other calls.
    EXPECT_EQ(JugerClicObjet(*e, 9), JugementClic::MauvaiseRéponse);
    EXPECT_TRUE(e->PartieIntacte);
    EXPECT_EQ(e->Score, 0);
    EXPECT_EQ(e->Objets[9].Placé, objets[9].Placé);
}

// Answers -----------------------------------------------------------------------------------

TEST(Erreurs, EffetsSelonLeRangDeLErreurLeNiveauEtLApprentissage)
{
    struct Cas {
        const char* nom;
        int erreurs, niveau;
        bool apprentissage, aide;
        std::int32_t score;
        // expected
        bool perdue, abandon, aideRetirée, passe, lampe;
        int erreursAprès;
        std::int32_t scoreAprès;
    };
    // Traced with 4ⁿ for rank n = NbErreurs: the second error gives 999998 − 4 = 999994, the third
    // 999999 − 16 = 999983, and the eighth 999999 − 16384 = 983615. The ninth gives 999999 − 65536
    // = 934463, resets the count to 0 and gives the object up. A charge that takes the score to 0
    // or below loses the game and leaves the count unchanged, as in 256 − 256 = 0 and 100 − 65536.
    // A score of 2 − 1 = 1 stays in play.
    const std::vector<Cas> cas{
        {"first error at Facile: the pass button", 0, 1, false, false, 999999, false, false, false, true, false, 1,
         999998},
        {"second error at Facile", 1, 1, false, false, 999998, false, false, false, false, false, 2, 999994},
        {"first error at Moyen: no pass", 0, 2, false, false, 999999, false, false, false, false, false, 1, 999998},
        {"first error in learning: no pass", 0, 1, true, false, 999999, false, false, false, false, false, 1, 999998},
        {"third error in learning: the lamp", 2, 1, true, false, 999999, false, false, false, false, true, 3, 999983},
        {"third error at Facile: no lamp", 2, 1, false, false, 999999, false, false, false, false, false, 3, 999983},
        {"eighth error", 7, 4, false, false, 999999, false, false, false, false, false, 8, 983615},
        {"ninth error: given up", 8, 3, false, false, 999999, false, true, false, false, false, 0, 934463},
        {"ninth error after the lamp", 8, 1, true, true, 999999, false, true, true, false, false, 0, 934463},
        {"a charge to exactly 0 loses", 4, 1, false, false, 256, true, false, false, false, false, 4, 0},
        {"a charge below 0 loses", 8, 1, false, false, 100, true, false, false, false, false, 8, 100 - 65536},
        {"one point left stays in play", 0, 1, false, false, 2, false, false, false, true, false, 1, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto e = EtatEnJeu(1, 5);
        e->NbErreurs = c.erreurs;
        e->Niveau = c.niveau;
        e->ModeApprentissage = c.apprentissage;
        e->AideActive = c.aide;
        e->Score = c.score;
        const EffetErreur r = AppliquerErreur(*e);
        EXPECT_EQ(r.partiePerdue, c.perdue);
        EXPECT_EQ(r.abandonObjet, c.abandon);
        EXPECT_EQ(r.aideRetirée, c.aideRetirée);
        EXPECT_EQ(r.montrerPasse, c.passe);
        EXPECT_EQ(r.montrerLampe, c.lampe);
        EXPECT_EQ(e->NbErreurs, c.erreursAprès);
        EXPECT_EQ(e->Score, c.scoreAprès);
        // EtatEnJeu(1, 5) puts object 5 in stage 1, so the penalty lands in slot 1 of Objets[5].
        EXPECT_EQ(e->Objets[5].PointsPerdus[1], c.score - c.scoreAprès) << "charged to the asked object";
        EXPECT_EQ(e->AideActive, c.aide && !c.abandon) << "the lamp goes off only at the ninth";
        EXPECT_FALSE(e->Objets[5].Placé) << "a given-up object stays to find";
    }
}

TEST(BonnesRéponses, TrouvéFinDEtapeConseilEtAprèsLaLampe)
{
    struct Cas {
        const char* nom;
        int niveau;
        bool apprentissage, aide, conseilDéjà;
        int restants, joués;
        // expected
        bool passe, trouvé, fin, conseil;
        int restantsAprès;
    };
    // A correct answer takes one from NbRestants and marks object 7 Placé and found in stage 2;
    // reaching 0 ends the stage. Here the pass is hidden at Facile, in learning or not, and kept
    // at Moyen and Expert. The tip comes only in learning, on the first object found (restants
    // equal to joués), and only if it was not shown before. With AideActive on, the object stays
    // to find and nothing is counted. AideActive ends false in every case.
    const std::vector<Cas> cas{
        {"Facile", 1, false, false, false, 83, 83, true, true, false, false, 82},
        {"Expert", 4, false, false, false, 83, 83, false, true, false, false, 82},
        {"the stage's last object", 2, false, false, false, 1, 83, false, true, true, false, 0},
        {"first found in learning: the tip", 1, true, false, false, 50, 50, true, true, false, true, 49},
        {"the tip once a game", 1, true, false, true, 50, 50, true, true, false, false, 49},
        {"second found in learning: no tip", 1, true, false, false, 49, 50, true, true, false, false, 48},
        {"after the lamp: left to find", 1, true, true, false, 50, 50, true, false, false, false, 50},
        {"the last object after the lamp is not the stage's end", 1, true, true, false, 1, 50, true, false, false,
         false, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto e = EtatEnJeu(2, 7);
        e->Niveau = c.niveau;
        e->ModeApprentissage = c.apprentissage;
        e->AideActive = c.aide;
        e->ConseilAffiché = c.conseilDéjà;
        e->NbRestants[2] = c.restants;
        e->NbObjetsJoués[2] = c.joués;
        const EffetBonneRéponse r = AppliquerBonneRéponse(*e);
        EXPECT_EQ(r.masquerPasse, c.passe);
        EXPECT_EQ(r.trouvé, c.trouvé);
        EXPECT_EQ(r.finEtape, c.fin);
        EXPECT_EQ(r.conseil, c.conseil);
        EXPECT_EQ(e->NbRestants[2], c.restantsAprès);
        const TypeObjet& o = e->Objets[IndiceGlobal(2, 7)];
        EXPECT_EQ(o.Placé, c.trouvé);
        EXPECT_EQ(o.Trouvé[2], c.trouvé);
        EXPECT_FALSE(e->AideActive);
        EXPECT_EQ(e->ConseilAffiché, c.conseilDéjà || c.conseil);
        EXPECT_EQ(e->Score, 999999) << "the caller charges after the lamp";
    }
}

TEST(BonnesRéponses, LaPasseChargeToutEncoreMêmeSousZéro)
{
    // With 2 errors made, ChargerPasse charges the pending 87376 to the score and to the total
    // slot of object 3. The score falls to 10 − 87376 = −87366 with no floor at zero.
    auto e = EtatEnJeu(1, 3);
    e->NbErreurs = 2;
    e->Score = 10;
    ChargerPasse(*e);
    EXPECT_EQ(e->Score, 10 - 87376);
    EXPECT_EQ(e->Objets[3].PointsPerdus[0], 87376);
}

// Markers -----------------------------------------------------------------------------------

TEST(VisibilitéDesMarqueurs, TableParModeNiveauEtEtatDeLObjet)
{
    // PréparerLigne sets up object 4 for each row of the table; object 5 serves as the control.
    const int i = 4;
    // V has three values, so Montré accepts a marker shown either normally or in front of the map.
    // Which marker comes in front is checked separately below.
    auto attendu = [](V v, Visibilité obtenue) {
        switch (v) {
        case Inchangé: return obtenue == Visibilité::Inchangée;
        case Caché: return obtenue == Visibilité::Cachée;
        case Montré: return obtenue == Visibilité::Montrée || obtenue == Visibilité::MontréeDevant;
        }
        return false;
    };
    for (const LigneVisibilité& l : TableVisibilité()) {
        SCOPED_TRACE(l.cas);
        Etat e;
        // PréparerLigne builds the state a row describes for object i. VisibilitéMarqueur then
        // gives one verdict for each of the three markers.
        PréparerLigne(e, l, i);
        const VisibilitéMarqueurs v = VisibilitéMarqueur(e, i, l.fiche);
        EXPECT_TRUE(attendu(l.pays, v.Pays)) << "Pays";
        EXPECT_TRUE(attendu(l.envers, v.inv)) << "inv";
        EXPECT_TRUE(attendu(l.appr, v.Apprentissage)) << "Apprentissage";
        // Only the hint on the mountains and the sheet's highlight come in front of the map.
        const bool devant = (l.mode == 2 && l.aide) || (l.mode == 6 && l.fiche);
        const int nbDevant = (v.Pays == Visibilité::MontréeDevant) + (v.inv == Visibilité::MontréeDevant)
            + (v.Apprentissage == Visibilité::MontréeDevant);
        // Exactly one marker comes in front for a row with the hint in mode 2 or the sheet in mode
        // 6, and none comes in front for any other row.
        EXPECT_EQ(nbDevant, devant ? 1 : 0);
        // The hint and the highlight are for object 4 only.
        const VisibilitéMarqueurs autre = VisibilitéMarqueur(e, i + 1, l.fiche);
        // Object 5 was not prepared, so neither its Apprentissage marker nor its inv marker may
        // come in front.
        EXPECT_NE(autre.Apprentissage, Visibilité::MontréeDevant);
        EXPECT_NE(autre.inv, Visibilité::MontréeDevant);
    }
}

// End of a game -----------------------------------------------------------------------------

TEST(Classement, IssueSelonLAssistanceLeTableauEtLeSigneDuScore)
{
    struct Cas {
        const char* nom;
        bool assistance;
        int lignes;   // rows already in the Facile table, each worth 500000 + row
        std::int32_t score;
        IssueClassement issue;
        int lignesAprès;
    };
    // Rows hold 500000, 499999 and so on, one less per row, so 100 is below every row and 999999
    // above every row. With assistance used the table is left alone. A negative score still enters
    // a table of nine rows. A full table admits 999999 and keeps its count at ten, while 100 stays
    // out.
    const std::vector<Cas> cas{
        {"lamp used: never stored", true, 3, 999999, IssueClassement::AssistanceUtilisée, 3},
        {"a finished game enters", false, 3, 999999, IssueClassement::EntréeScorePositif, 4},
        {"a lost game enters a short table", false, 9, -300825, IssueClassement::EntréeScoreNégatif, 10},
        {"a full table keeps a lower score out", false, 10, 100, IssueClassement::HorsDesDix, 10},
        {"a full table takes a higher one", false, 10, 999999, IssueClassement::EntréeScorePositif, 10},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Etat e;
        e.Niveau = 1;
        e.Joueur = QStringLiteral("Léa");
        e.AssistanceUtilisée = c.assistance;
        e.Score = c.score;
        for (int r = 0; r < c.lignes; ++r)
            e.MeilleursScores[1][r] = TypeScore{QStringLiteral("X"), 500000 - r};
        e.NbScores[1] = c.lignes;
        EXPECT_EQ(ClasserDansMeilleursScores(e), c.issue);
        EXPECT_EQ(e.NbScores[1], c.lignesAprès);
        // Entry is seen through the player's name, which must be in the table exactly for the two
        // entry outcomes.
        const bool entré =
            c.issue == IssueClassement::EntréeScorePositif || c.issue == IssueClassement::EntréeScoreNégatif;
        bool présent = false;
        for (int r = 0; r < e.NbScores[1]; ++r)
            présent = présent || e.MeilleursScores[1][r].Nom == QStringLiteral("Léa");
        EXPECT_EQ(présent, entré);
    }
}
