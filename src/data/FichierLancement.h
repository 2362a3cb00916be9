#pragma once
// The set-up file (*.SCL, "~tmp.~cf"): stage order, objects left out and the best scores, with
// the rule that ranks a score in a level's table.
#include "data/Etat.h"

#include <array>
#include <cstdint>

// Writes the current set-up to NomFichierParam, with the best scores when AvecScores; the old
// file is replaced only once the new one is complete, under the file's lock (VerrouFichier), so
// that it never comes between the reading and the writing of EnregistrerMeilleurScore. A failure
// is told to the user and gives false.
bool EcrireFichierLancement(Etat& e, bool AvecScores);

// Saves a best score already placed in the tables in memory, without losing the scores that
// another window of the game saved in the same file since this one read it: under the file's
// lock, the tables of NomFichierParam as they are now take the new score by the ranking rule
// below, and the file is written with the set-up in memory and those tables, which then replace
// the ones in memory. A file that cannot be read (missing, refused) gives the tables in memory as
// they are. False, after the message of EcrireFichierLancement, when the file was not written;
// memory is then left as it was.
bool EnregistrerMeilleurScore(Etat& e, int niveau, const TypeScore& nouveau);

// One level's table: rows in rank order, the best first; nb of them filled (0 to 10).
constexpr int NbRangsScores = 10;
using TableScores = std::array<TypeScore, NbRangsScores>;
// The rank (1 to 10) that score takes, ties going below the earlier score; nb + 1 when it goes
// below every row (11 for a full table).
int RangDansTable(const TableScores& table, int nb, std::int32_t score);
// Places (nom, score) and returns its rank, or 0 when a full table keeps it out. A full table
// loses its tenth row when a score enters.
int PlacerDansTable(TableScores& table, int& nb, const QString& nom, std::int32_t score);

// Loads NomFichierParam; a missing file, or one that is refused (with its message), gives the
// default set-up: TORVANE.SCL of the save folder, loaded when it is there. The best scores are
// emptied first in every case; rows read from a refused file before it failed stay when no
// default file is read after it. A refused default file is moved aside under another name (the
// message gives it) before anything can be written in its place.
void ChargerFichierLancement(Etat& e);
// Reads the body of NomFichierParam into memory; false when it cannot be interpreted. No message.
bool LireFichierLancement(Etat& e);
// Empties the best-score tables of the four levels.
void ViderMeilleursScores(Etat& e);
// The back colour of an object not found in a stage: red (0xFF) when the stage is in
// OrdreEtapes, else the scroll-bar system colour (0x80000000).
long CouleurNonTrouvé(const Etat& e, int étape);

// Layout of the file, in 128-byte records.
constexpr int NbEnregistrementsSansScores = 139;
