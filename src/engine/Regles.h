#pragma once
// The rules of a game on the shared state alone: penalties, pending charges, the partial score,
// the draw of the next object, the stage order, the judging of a click and its effects, the
// markers' visibility and the top-ten placement. They change the state and say what the screen
// must show; the game procedures (Partie.h, Clics.h, Classement.h) show it, in their order.
#include "data/Etat.h"

#include <cstdint>

// The n-th wrong click on one object (n counted from 0) costs 4^n: 1, 4, 16 ... 65536.
std::int32_t PénalitéErreur(int n);

// Takes 4^n from total and books it to the asked object's statistics (its stage and all stages).
std::int32_t RetirerPoints(Etat& e, std::int32_t total, int n);

// Charges every pending step of the asked object, from NbErreurs to 8, into Score; nothing when
// NbErreurs is 0. NbErreurs itself is left to the caller.
void ChargerPénalitésEnAttente(Etat& e);

// A game is in progress: an answer given, not ended, and no set-up on show.
bool PartieEnCours(const Etat& e);

// The score of an unfinished game: -999999 plus Int(999999 / N) per object found, N being the
// objects in play of both stages, a stage already finished counting as found; -999999 when no
// object is in play.
std::int32_t ScorePartiel(const Etat& e);

// Prepares stage s from the set-up: Placé from Exclu, the counts, and the found flags while no
// set-up or revision is on screen.
void PréparerEtape(Etat& e, int s);

// Draws the next object of stage ModeJeu with the random generator, avoiding the one asked just
// before while two or more are left. Returns its number, 0 when none is left (nothing changes then).
int TirerObjetSuivant(Etat& e);

// The stage to play after ModeJeu in OrdreEtapes, or 0 when the game is over.
int EtapeSuivante(const Etat& e);

// Clears the statistics of every object for a new game.
void EffacerStatistiques(Etat& e);

// The rank (1 to 10) that score takes in the table of niveau, ties going below the earlier score;
// NbScores + 1 when it goes below every row (11 for a full table).
int RangDansMeilleursScores(const Etat& e, int niveau, std::int32_t score);

// Places (nom, score) in the table of niveau and returns its rank, or 0 when a full table keeps
// it out. A full table loses its tenth row when a score enters.
int PlacerDansMeilleursScores(Etat& e, int niveau, const QString& nom, std::int32_t score);

// ---- Clicks ----

// The hit test keeps a click on object num (0: none) of the stage shown: while a stage is played
// at Moyen or Difficile a click on an object already found or left out counts as no object.
bool ClicRetenu(const Etat& e, int num);

// What a click on object num of the stage shown does, by mode, level and the object's state.
enum class JugementClic {
    SansEffet,           // no stage in play, or the set-up shown: nothing at all
    BasculerSélection,   // defining a set-up: the object goes in or out of play
    FicheEnRévision,     // revision: the object's sheet
    FicheObjetTrouvé,    // learning, an object already found: its sheet; an answer all the same
    Ignoré,              // in play, an object found or left out: an answer that changes nothing
    BonneRéponse,
    MauvaiseRéponse,
};
JugementClic JugerClicObjet(const Etat& e, int num);

// ---- Answers ----

// A wrong answer charged: the next step of the asked object, then the count of errors.
struct EffetErreur {
    bool partiePerdue = false;   // the score fell to 0 or below: the game is lost (count not raised)
    bool abandonObjet = false;   // the ninth error: the object is given up, another is asked
    bool aideRetirée = false;    // at the ninth, the lamp was on for it: its marker goes back
    bool montrerPasse = false;   // the first error at Facile outside learning
    bool montrerLampe = false;   // the third error in learning
};
EffetErreur AppliquerErreur(Etat& e);

// The asked object found.
struct EffetBonneRéponse {
    bool masquerPasse = false;   // at Facile (and learning)
    bool trouvé = false;         // marked found and counted off; false after the lamp
    bool finEtape = false;       // it was the stage's last object
    bool conseil = false;        // the first object found in a learning game: the tip, once a game
};
// After the lamp the object stays to find; the caller charges the pending steps.
EffetBonneRéponse AppliquerBonneRéponse(Etat& e);

// A pass charges every step from NbErreurs to 8, whatever the score on the way.
void ChargerPasse(Etat& e);

// ---- Markers ----

enum class Visibilité { Inchangée, Cachée, Montrée, MontréeDevant };

// The three markers of one object of the stage shown: with its name (Pays), shape only (inv), and
// the learning marker (Apprentissage, mountains only).
struct VisibilitéMarqueurs {
    Visibilité Pays = Visibilité::Inchangée;
    Visibilité inv = Visibilité::Inchangée;
    Visibilité Apprentissage = Visibilité::Inchangée;
};

// What the player may see of object i: by mode and level, the object found or left out, the hint
// on the asked object in learning, and (fiche) the highlight of the sheet's object in revision.
VisibilitéMarqueurs VisibilitéMarqueur(const Etat& e, int i, bool fiche);

// ---- End of a game ----

enum class IssueClassement {
    AssistanceUtilisée,   // the lamp was used: nothing stored
    HorsDesDix,           // a full table keeps it out
    EntréeScorePositif,   // in the top ten, a finished game
    EntréeScoreNégatif,   // in the top ten, a game lost or abandoned
};
// Places Score of Joueur in the table of Niveau when the game may be ranked.
IssueClassement ClasserDansMeilleursScores(Etat& e);
