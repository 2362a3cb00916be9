#pragma once
// The rules of a game on the shared state alone: penalties, pending charges, the partial score,
// the draw of the next object, the stage order and the top-ten placement. The procedures on the
// main window (Partie.h, Clics.h, Classement.h) call these and add the screen, sounds and messages.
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
// objects in play of both stages, a stage already finished counting as found.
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
