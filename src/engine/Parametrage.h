#pragma once
// The rules of the set-up panel on plain state: the stage grid and its two boxes below it, the
// stage code, what OK does with the set-up, and the temporary set-up "~tmp.~cf". The panel's
// window (setup/PanneauParametrage.h) shows what these rules decide.
#include "data/Etat.h"

#include <QVector>
#include <array>

// The name of the temporary set-up, in the current folder.
inline const QString NomParamétrageTemporaire = QStringLiteral("~tmp.~cf");

// Texts the rules show (all under Textes(46) "Erreur").
constexpr int TexteColonnePrécédenteVide = 45;   // "La colonne précédente est encore vide ; ..."
constexpr int TexteDéjàEnRangInférieur = 47;     // "Vous avez déjà sélectionné ce jeu en rang inférieur..."
constexpr int TextePremierJeu = 48;              // "Par quel jeu voulez-vous démarrer ???"

// The six boxes of the panel: 1 to 4 the stage grid, 5 save on disk, 6 use at the next starts.
// Box k of the grid is rank Int((k - 1) / 2) + 1 and stage ((k - 1) Mod 2) + 1.
struct CasesParamétrage {
    std::array<bool, 7> Coché{};   // 1 … 6
    bool Bouton6Visible = true;
};

// The box of a rank (1 first stage played, 2 second) and a stage (1 rivers and lakes, 2 mountains).
constexpr int CaseGrille(int rang, int étape) { return (rang - 1) * 2 + étape; }

// The rules of box Index (1 to 6), run after its state has changed. A change that a rule makes to
// another box runs the rules again for that box, as a check box's own event would. The grid rules
// (boxes 1 to 4) run only while the panel is filled (PanneauEtapesActif); the rule of box 5 always.
// Returns the texts to show, in order.
QVector<int> VérifierChoixEtapes(CasesParamétrage& c, int Index, bool PanneauEtapesActif);

// The stage code of an order: the sum of 2^k over the boxes k it ticks (rivers then mountains 18).
int CodeEtapes(const std::array<int, 3>& OrdreEtapes);

// The ticks of the grid for an order: one box per rank whose stage is 1 or 2.
void CocherGrille(CasesParamétrage& c, const std::array<int, 3>& OrdreEtapes);

// The order the grid shows (0 for a rank with no tick), and its stage code.
int LireGrille(const CasesParamétrage& c, std::array<int, 3>& OrdreEtapes);

// The set-up differs from the one the panel opened on: another stage code, or an object whose
// selection (Placé) differs from its set-up (Exclu).
bool ParamétrageChangé(const Etat& e, int codeEtapes, int codeEtapesInitial);

// OK with every one of the 133 objects left out cannot be accepted.
bool AucunObjetEnJeu(const Etat& e);

// What OK does with the set-up.
enum class IssueValidation {
    QuestionTemporaire,      // ask, then the temporary set-up (scores kept only when unchanged)
    EnregistrerSansScores,   // file dialog, request 1: a new file without best scores
    EnregistrerAvecScores,   // file dialog, request 3: a new file with the best scores
    FichierDeLancement,      // the unchanged file becomes the launch file
    Rien,                    // nothing to write
};

// Bouton5, Bouton6: the two boxes at OK; SauvegardeInitiale: the set-up had a file of its own
// when the panel opened; LancementInitial: that file was the launch file.
IssueValidation IssueDeValidation(bool Bouton5, bool Bouton6, bool changé, bool SauvegardeInitiale,
                                  bool LancementInitial);

// Accepts the set-up as the temporary one: an old "~tmp.~cf" removed, NomFichierParam named after
// it, and the file written, with the best scores when nothing changed; a changed set-up takes the
// selection as its exclusions and starts with empty tables. False when the file could not be
// written (the writer has told the player); the set-up is accepted in memory all the same.
bool AccepterParamétrageTemporaire(Etat& e, bool changé);
