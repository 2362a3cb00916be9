// The set-up panel's rules on plain state: the stage grid and the save boxes, the stage code,
// the outcome of OK and the temporary set-up.
#include "FixtureDonnees.h"
#include "data/FichierLancement.h"
#include "engine/Parametrage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>

namespace {

// Builds a grid in which boxes 1 to 6 are ticked exactly when their number is in the set. For
// example, {1, 4} ticks boxes 1 and 4 and clears boxes 2, 3, 5 and 6. Any other index of Coché
// keeps its default.
CasesParamétrage Cases(std::set<int> cochées)
{
    CasesParamétrage c;
    for (int k = 1; k <= 6; ++k)
        c.Coché[k] = cochées.count(k) > 0;
    return c;
}

// Reads the grid back as the set of ticked numbers from 1 to 6, the same range that Cases writes,
// so that expected states can be written as short sets.
std::set<int> Cochées(const CasesParamétrage& c)
{
    std::set<int> s;
    for (int k = 1; k <= 6; ++k)
        if (c.Coché[k])
            s.insert(k);
    return s;
}

// The player clicks box `clic` (its state flips) on a grid ticked as `avant`.
struct ClicGrille {
    // Label printed with each failing expectation, to tell the rows apart.
    const char* cas;
    std::set<int> avant;
    int clic;
    // Boxes expected to be ticked once VérifierChoixEtapes has run. The check may undo the click
    // itself or untick other boxes.
    std::set<int> après;
    // Message numbers the check should return, in order. The list is empty when the click is
    // accepted as it is.
    QVector<int> messages;
};

}   // namespace

TEST(GrilleEtapes, UnClicEtSesConséquences)
{
    // Boxes: 1 rank 1 rivers, 2 rank 1 mountains, 3 rank 2 rivers, 4 rank 2 mountains.
    const ClicGrille cas[] = {
        {"mountains first in the default grid: summits only", {1, 4}, 2, {2}, {}},
        {"then rivers second: summits then rivers", {2}, 3, {2, 3}, {}},
        {"rivers second while rivers are first", {1, 4}, 3, {1, 4}, {47}},
        {"mountains second while mountains are first", {2, 3}, 4, {2, 3}, {47}},
        {"the only tick of rank 1 removed", {1, 4}, 1, {1, 4}, {48}},
        {"the only tick of rank 1 removed, rank 2 empty", {2}, 2, {2}, {48}},
        {"rank 2 emptied: a game of one stage", {1, 4}, 4, {1}, {}},
        {"rank 2 ticked while rank 1 is empty", {}, 3, {}, {45}},
        {"rank 2 ticked while rank 1 is empty, mountains", {}, 4, {}, {45}},
        {"rank 1 ticked on an empty grid", {}, 1, {1}, {}},
        {"rivers first in summits then rivers: rank 2 rivers unticked", {2, 3}, 1, {1}, {}},
        {"rank 1 switched to the other stage", {1}, 2, {2}, {}},
        {"rank 2 added", {1}, 4, {1, 4}, {}},
        {"rank 2 switched to the other stage is refused", {2, 3}, 4, {2, 3}, {47}},
        {"a file's order (1, 1): removing rank 1 ticks it again and clears rank 2", {1, 3}, 1, {1}, {48}},
        {"the boxes below the grid are not touched", {1, 4, 5, 6}, 2, {2, 5, 6}, {}},
    };
    for (const ClicGrille& c : cas) {
        CasesParamétrage grille = Cases(c.avant);
        // The click is applied by hand before the check, so the check sees the grid as the player
        // left it. In the first row, {1, 4} becomes {1, 2, 4}, and the check keeps only box 2:
        // rank 1 moves to mountains, and box 4 would ask for mountains a second time.
        grille.Coché[c.clic] = !grille.Coché[c.clic];
        // Passing true marks a player's click, as against filling the grid from data in the next
        // test.
        const QVector<int> messages = VérifierChoixEtapes(grille, c.clic, true);
        EXPECT_EQ(Cochées(grille), c.après) << c.cas;
        EXPECT_EQ(messages, c.messages) << c.cas;
    }
}

TEST(GrilleEtapes, PendantLeRemplissageLaGrilleNeRéagitPas)
{
    // With false, each stage box ticked alone stays ticked and no message comes back. This holds
    // even for box 3 or 4 with rank 1 empty, which a click would refuse with message 45.
    for (int k = 1; k <= 4; ++k) {
        CasesParamétrage grille = Cases({});
        grille.Coché[k] = true;
        EXPECT_TRUE(VérifierChoixEtapes(grille, k, false).isEmpty()) << k;
        EXPECT_EQ(Cochées(grille), std::set<int>{k}) << k;
    }
    // The rule of box 5 runs all the same.
    CasesParamétrage grille = Cases({1, 4, 6});
    // Box 5 is unticked while box 6 is ticked: even while filling, box 6 is unticked and hidden.
    VérifierChoixEtapes(grille, 5, false);
    EXPECT_EQ(Cochées(grille), (std::set<int>{1, 4}));
    EXPECT_FALSE(grille.Bouton6Visible);
}

TEST(GrilleEtapes, SansSauvegardePasDeLancement)
{
    // Starts from a full grid, then unticks box 5 as a click would.
    CasesParamétrage c = Cases({1, 4, 5, 6});
    c.Coché[5] = false;
    EXPECT_TRUE(VérifierChoixEtapes(c, 5, true).isEmpty());
    EXPECT_FALSE(c.Coché[6]) << "box 6 unticked";
    EXPECT_FALSE(c.Bouton6Visible) << "box 6 and its text hidden";

    c.Coché[5] = true;
    // Ticking box 5 again shows box 6 but does not restore its earlier tick.
    VérifierChoixEtapes(c, 5, true);
    EXPECT_TRUE(c.Bouton6Visible);
    EXPECT_FALSE(c.Coché[6]) << "box 6 comes back unticked";

    // Box 6 has no rule.
    c.Coché[6] = true;
    VérifierChoixEtapes(c, 6, true);
    EXPECT_EQ(Cochées(c), (std::set<int>{1, 4, 5, 6}));
}

TEST(GrilleEtapes, CodeEtOrdre)
{
    struct {
        std::array<int, 3> ordre;
        int code;
        std::set<int> cochées;
    } cas[] = {
        {{0, 1, 2}, 18, {1, 4}}, {{0, 2, 1}, 12, {2, 3}}, {{0, 1, 0}, 2, {1}},  {{0, 2, 0}, 4, {2}},
        {{0, 0, 0}, 0, {}},      {{0, 1, 1}, 10, {1, 3}}, {{0, 0, 2}, 16, {4}},
    };
    // In every row, the code is 2 × the rank 1 stage + 8 × the rank 2 stage, with rivers as 1 and
    // mountains as 2. For example, {0, 2, 1} gives 4 + 8 = 12 and {0, 1, 1} gives 2 + 8 = 10. A
    // rank left at 0 adds nothing.
    for (const auto& c : cas) {
        EXPECT_EQ(CodeEtapes(c.ordre), c.code) << c.code;
        // Box 5 is ticked beforehand to show that CocherGrille leaves the boxes below the grid as
        // they are.
        CasesParamétrage grille = Cases({5});
        CocherGrille(grille, c.ordre);
        std::set<int> attendu = c.cochées;
        attendu.insert(5);
        EXPECT_EQ(Cochées(grille), attendu) << c.code;
        // Prefilled with 9 so that the checks prove LireGrille writes both ranks, including 0 for
        // an empty rank. lu[0] is never checked.
        std::array<int, 3> lu{9, 9, 9};
        EXPECT_EQ(LireGrille(grille, lu), c.code);
        EXPECT_EQ(lu[1], c.ordre[1]) << c.code;
        EXPECT_EQ(lu[2], c.ordre[2]) << c.code;
    }
    // A value that names no stage ticks nothing and counts nothing.
    EXPECT_EQ(CodeEtapes({0, 3, -1}), 0);
}

TEST(ValidationParamétrage, SixIssuesDeOK)
{
    struct {
        const char* cas;
        bool bouton5, bouton6, changé, sauvegardeInitiale, lancementInitial;
        IssueValidation issue;
    } cas[] = {
        {"not to be saved, changed", false, false, true, true, true, IssueValidation::QuestionTemporaire},
        {"not to be saved, unchanged temporary", false, false, false, false, false,
         IssueValidation::QuestionTemporaire},
        {"saved, changed, launch file", true, true, true, true, true, IssueValidation::EnregistrerSansScores},
        {"saved, changed, temporary, box 6 unticked", true, false, true, false, false,
         IssueValidation::EnregistrerSansScores},
        {"saved, unchanged temporary", true, false, false, false, false, IssueValidation::EnregistrerAvecScores},
        {"saved, unchanged temporary, box 6 ticked", true, true, false, false, false,
         IssueValidation::EnregistrerAvecScores},
        {"a file, not the launch file, box 6 ticked", true, true, false, true, false,
         IssueValidation::FichierDeLancement},
        {"a file, not the launch file, box 6 unticked", true, false, false, true, false, IssueValidation::Rien},
        {"the launch file, box 6 ticked", true, true, false, true, true, IssueValidation::Rien},
        {"the launch file, box 6 unticked", true, false, false, true, true, IssueValidation::Rien},
    };
    // In this table, box 5 unticked gives QuestionTemporaire whatever else holds. Box 5 ticked and
    // changed gives EnregistrerSansScores. Ticked and unchanged on a temporary set-up gives
    // EnregistrerAvecScores. Ticked and unchanged on a saved file gives FichierDeLancement only
    // with box 6 ticked and a file other than the launch file, and Rien otherwise.
    for (const auto& c : cas)
        EXPECT_EQ(IssueDeValidation(c.bouton5, c.bouton6, c.changé, c.sauvegardeInitiale, c.lancementInitial), c.issue)
            << c.cas;
}

TEST(ValidationParamétrage, ChangéParLOrdreOuParLaSélection)
{
    auto e = std::make_unique<Etat>();
    // The same code, 18, on both sides with no object placed: nothing changed.
    EXPECT_FALSE(ParamétrageChangé(*e, 18, 18));
    // A different stage code alone counts as a change.
    EXPECT_TRUE(ParamétrageChangé(*e, 12, 18));
    e->Objets[133].Placé = true;   // the last summit left out on the map
    EXPECT_TRUE(ParamétrageChangé(*e, 18, 18));
    e->Objets[133].Exclu = true;   // as the set-up already had it
    EXPECT_FALSE(ParamétrageChangé(*e, 18, 18));
}

TEST(ValidationParamétrage, AuMoinsUnObjetEnJeu)
{
    auto e = std::make_unique<Etat>();
    // All NbObjetsTotal objects placed: nothing is left in play.
    for (int k = 1; k <= NbObjetsTotal; ++k)
        e->Objets[k].Placé = true;
    EXPECT_TRUE(AucunObjetEnJeu(*e));
    // These are the first and last rivers and the first and last summits. Unplacing any one of
    // them alone is enough, and it is placed again before the next one is tried.
    for (int k : {1, 83, 84, 133}) {
        e->Objets[k].Placé = false;
        EXPECT_FALSE(AucunObjetEnJeu(*e)) << k;
        e->Objets[k].Placé = true;
    }
}

class ParamétrageTemporaire : public FixtureDonnées {
protected:
    void SetUp() override
    {
        FixtureDonnées::SetUp();
        // The working folder becomes the save folder. The relative name "~tmp.~cf" that
        // AccepterParamétrageTemporaire stores in NomFichierParam therefore points at the file
        // that the tests check by full path.
        QDir::setCurrent(dossierSauvegarde);
        etat->VersionProgramme = QStringLiteral("Version 1.03 du 21/06/2006");
        etat->NomFichierParam = QDir(dossierSauvegarde).filePath(QStringLiteral("TORVANE.SCL"));
        // Mountains only, whose stage code is 4.
        etat->OrdreEtapes = {0, 2, 0};
        etat->MeilleursScores[2][0] = {QStringLiteral("Camille"), 512000};
        etat->MeilleursScores[2][1] = {QStringLiteral("Léon"), 300000};
        // Two scores at level 2, which add two records to the temporary file when the scores are
        // kept.
        etat->NbScores[2] = 2;
        etat->Objets[5].Placé = true;   // left out on the map, not yet in the set-up
    }

    QString fichierTemporaire() const { return QDir(dossierSauvegarde).filePath(QStringLiteral("~tmp.~cf")); }
};

TEST_F(ParamétrageTemporaire, ChangéSansScores)
{
    QFile ancien(fichierTemporaire());
    ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
    ancien.write("an older temporary set-up");
    ancien.close();

    // true means the set-up changed. The earlier file is replaced, the placed object 5 becomes
    // excluded, and the level 2 scores are dropped.
    EXPECT_TRUE(AccepterParamétrageTemporaire(*etat, true));
    EXPECT_EQ(etat->NomFichierParam, "~tmp.~cf");
    EXPECT_TRUE(etat->Objets[5].Exclu);
    EXPECT_EQ(etat->NbScores[2], 0);
    EXPECT_TRUE(etat->MeilleursScores[2][0].Nom.isEmpty());
    // 139 records of 128 bytes and no score record. The text written above leaves no trace, so the
    // file is rewritten rather than appended to.
    EXPECT_EQ(QFileInfo(fichierTemporaire()).size(), 139 * 128);
    // No ".tmp" file is left beside the set-up name.
    EXPECT_FALSE(QFileInfo::exists(etat->NomFichierParam + ".tmp"));

    // Read back: the new selection and order, no scores.
    auto relu = std::make_unique<Etat>();
    relu->NomFichierParam = fichierTemporaire();
    ASSERT_TRUE(LireFichierLancement(*relu));
    EXPECT_EQ(relu->OrdreEtapes[1], 2);
    EXPECT_EQ(relu->OrdreEtapes[2], 0);
    EXPECT_TRUE(relu->Objets[5].Exclu);
    EXPECT_FALSE(relu->Objets[6].Exclu);
    EXPECT_EQ(relu->NbScores[2], 0);
}

TEST_F(ParamétrageTemporaire, InchangéAvecSesScores)
{
    // Object 5 is no longer placed, so the selection matches and the set-up counts as unchanged.
    etat->Objets[5].Placé = false;
    EXPECT_TRUE(AccepterParamétrageTemporaire(*etat, false));
    EXPECT_EQ(etat->NbScores[2], 2);
    // 139 records plus one per kept score: (139 + 2) × 128.
    EXPECT_EQ(QFileInfo(fichierTemporaire()).size(), (139 + 2) * 128);
    auto relu = std::make_unique<Etat>();
    relu->NomFichierParam = fichierTemporaire();
    ASSERT_TRUE(LireFichierLancement(*relu));
    EXPECT_EQ(relu->NbScores[2], 2);
    EXPECT_EQ(relu->MeilleursScores[2][1].Nom, "Léon");
    // Nothing is shown to the player on the way.
    EXPECT_TRUE(messages.isEmpty());
}
