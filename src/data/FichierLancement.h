#pragma once
// The set-up file (*.SCL, "~tmp.~cf"): stage order, objects left out and the best scores.
#include "data/Etat.h"

#include <cstdint>

// Writes the current set-up to NomFichierParam, with the best scores when AvecScores; the old
// file is replaced only once the new one is complete. A failure is told to the user and gives false.
bool EcrireFichierLancement(Etat& e, bool AvecScores);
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
