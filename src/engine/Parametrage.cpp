/*
 * Keeps the stage grid of the set-up panel consistent, converts it to and from a stage order and
 * its bit code, and decides what OK does with the set-up. VérifierChoixEtapes runs the tick rules
 * on a CasesParamétrage and collects text numbers for the caller to show. CocherGrille and
 * LireGrille convert between OrdreEtapes and the ticks without running any rule; in OrdreEtapes,
 * ranks 1 and 2 are used and index 0 is not. ParamétrageChangé and IssueDeValidation choose the
 * outcome of OK, and AccepterParamétrageTemporaire carries out the temporary one on the state.
 */
#include "engine/Parametrage.h"

#include "data/FichierLancement.h"

#include <QFile>

namespace {

constexpr int NbRangs = 2;

int AutreEtape(int étape) { return 3 - étape; }

// The rules run as the boxes' own events would: a change made by a rule runs the rules of the
// box it changes, inside the call that made it; setting a box to the state it has runs nothing.
struct Règles {
    CasesParamétrage& c;
    bool actif;
    QVector<int> messages;

    void changer(int k, bool coché)
    {
        // Returning when the box already has the wanted state stops the chain of nested vérifier
        // calls; without it, unticking a box that is already clear would run that box's rules
        // again.
        if (c.Coché[k] == coché)
            return;
        c.Coché[k] = coché;
        vérifier(k);
    }

    bool rangCoché(int rang) const { return c.Coché[CaseGrille(rang, 1)] || c.Coché[CaseGrille(rang, 2)]; }

    void vérifier(int Index)
    {
        if (Index == 5) {
            c.Bouton6Visible = c.Coché[5];
            // A set-up that is not saved cannot be used at the next starts.
            if (!c.Coché[5])
                changer(6, false);
            return;
        }
        // Box 6 has no rule of its own and ends here, as does any index outside the grid.
        if (Index < 1 || Index > 4 || !actif)
            return;

        // Example: box 3 is rank 2, stage 1, and its neighbour in the same rank is box 4.
        const int rang = (Index - 1) / 2 + 1;
        const int étape = (Index - 1) % 2 + 1;
        const int voisine = CaseGrille(rang, AutreEtape(étape));
        if (c.Coché[Index]) {
            // A rank-2 tick needs a tick in rank 1. Unticking it here runs vérifier again on the
            // same box, and the unticked branch does nothing for rank 2.
            if (rang > 1 && !rangCoché(rang - 1)) {
                messages.push_back(TexteColonnePrécédenteVide);
                changer(Index, false);
                return;
            }
            for (int p = 1; p < rang; ++p) {
                if (c.Coché[CaseGrille(p, étape)]) {
                    messages.push_back(TexteDéjàEnRangInférieur);
                    changer(Index, false);
                    return;
                }
            }
            // One stage per rank, and no stage twice.
            changer(voisine, false);
            for (int p = rang + 1; p <= NbRangs; ++p)
                changer(CaseGrille(p, étape), false);
            return;
        }
        // Reached also when the tick of the neighbour unticked this box: the rank still names a
        // stage, so nothing is done.
        if (c.Coché[voisine])
            return;
        if (rang == 1) {
            // The first rank always names a stage.
            messages.push_back(TextePremierJeu);
            // Re-ticking runs the ticked branch for this box, which also clears the same stage
            // from rank 2. Example: unticking box 1 while box 2 is clear adds text 48, ticks box 1
            // again and unticks box 3.
            changer(Index, true);
        }
    }
};

}   // namespace

QVector<int> VérifierChoixEtapes(CasesParamétrage& c, int Index, bool PanneauEtapesActif)
{
    Règles r{c, PanneauEtapesActif, {}};
    r.vérifier(Index);
    return r.messages;
}

int CodeEtapes(const std::array<int, 3>& OrdreEtapes)
{
    // Example: rivers then mountains ticks boxes 1 and 4, giving 2 + 16 = 18; mountains then
    // rivers ticks boxes 2 and 3, giving 4 + 8 = 12; a stage other than 1 or 2 adds nothing.
    int code = 0;
    for (int p = 1; p <= NbRangs; ++p) {
        const int s = OrdreEtapes[p];
        if (s == 1 || s == 2)
            code += 1 << CaseGrille(p, s);
    }
    return code;
}

void CocherGrille(CasesParamétrage& c, const std::array<int, 3>& OrdreEtapes)
{
    // Boxes 5 and 6 keep their state and no rule runs, so the ticks follow the order exactly as
    // given.
    for (int k = 1; k <= 4; ++k)
        c.Coché[k] = false;
    for (int p = 1; p <= NbRangs; ++p) {
        const int s = OrdreEtapes[p];
        if (s == 1 || s == 2)
            c.Coché[CaseGrille(p, s)] = true;
    }
}

int LireGrille(const CasesParamétrage& c, std::array<int, 3>& OrdreEtapes)
{
    int code = 0;
    for (int p = 1; p <= NbRangs; ++p) {
        OrdreEtapes[p] = 0;
        // Stage 1 is read first, so a rank with both boxes ticked reads as stage 1; the code is
        // summed as CodeEtapes sums it.
        for (int s = 1; s <= 2; ++s) {
            if (c.Coché[CaseGrille(p, s)]) {
                OrdreEtapes[p] = s;
                code += 1 << CaseGrille(p, s);
                break;
            }
        }
    }
    return code;
}

bool ParamétrageChangé(const Etat& e, int codeEtapes, int codeEtapesInitial)
{
    if (codeEtapes != codeEtapesInitial)
        return true;
    // In the set-up modes Placé marks an object left out, so any object whose Placé differs from
    // its saved Exclu counts as a change.
    for (int k = 1; k <= NbObjetsTotal; ++k)
        if (e.Objets[k].Placé != e.Objets[k].Exclu)
            return true;
    return false;
}

bool AucunObjetEnJeu(const Etat& e)
{
    for (int k = 1; k <= NbObjetsTotal; ++k)
        if (!e.Objets[k].Placé)
            return false;
    return true;
}

IssueValidation IssueDeValidation(bool Bouton5, bool Bouton6, bool changé, bool SauvegardeInitiale,
                                  bool LancementInitial)
{
    // The checks run in this order, so a change outranks the launch-file case. Example: unchanged,
    // with a file of its own that is not the launch file and box 6 ticked, gives
    // FichierDeLancement; the same with box 6 clear gives Rien; unchanged with no file of its own
    // gives EnregistrerAvecScores.
    if (!Bouton5)
        return IssueValidation::QuestionTemporaire;
    if (changé)
        return IssueValidation::EnregistrerSansScores;
    if (SauvegardeInitiale && !LancementInitial && Bouton6)
        return IssueValidation::FichierDeLancement;
    if (SauvegardeInitiale)
        return IssueValidation::Rien;
    return IssueValidation::EnregistrerAvecScores;
}

bool AccepterParamétrageTemporaire(Etat& e, bool changé)
{
    if (QFile::exists(NomParamétrageTemporaire))
        QFile::remove(NomParamétrageTemporaire);
    e.NomFichierParam = NomParamétrageTemporaire;
    if (!changé)
        return EcrireFichierLancement(e, true);
    // A changed set-up takes the current selection as its exclusions and clears the best scores
    // before the file is written.
    for (int k = 1; k <= NbObjetsTotal; ++k)
        e.Objets[k].Exclu = e.Objets[k].Placé;
    ViderMeilleursScores(e);
    return EcrireFichierLancement(e, false);
}
