#pragma once
// Writing the game in progress to a saved-game file and restoring one, with their messages; the
// file's bytes and checks are in data/PartieEnregistree.
#include "data/Etat.h"

#include <QString>

class InterfaceEcran;
class QWidget;

// Writes the game in progress to Chemin (a file that does not exist yet). False, with its message
// and no file left, when the folder cannot be written, the write fails, or the set-up path is too
// long to be stored.
bool EcrirePartie(Etat& e, const QString& Chemin, QWidget* parent = nullptr);

// Restores the saved game at Chemin into the shared state and lays the screen out for its stage.
// The whole file is checked first: false, with nothing changed, when it is of another version
// (its message shown here) or cannot be interpreted (the caller's message).
bool LirePartie(Etat& e, InterfaceEcran* écran, const QString& Chemin, QWidget* parent = nullptr);
