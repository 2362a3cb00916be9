#pragma once
// The settings the player chooses in a dialog or a menu (name, folders, set-up file, language),
// kept in the program's key. The program's own writes (dates, the version list, first-run and
// version-change resets) only log a failure; a choice of the player that is not kept is told to
// him, once per action: it holds until the game is closed, but the next start brings back the
// old value, and a log line is no place to learn that.
#include "data/Etat.h"

#include <QList>
#include <QPair>
#include <QString>

class QWidget;

// The values of the program's key that one action of the player sets: (name, value).
using RéglagesJoueur = QList<QPair<QString, QString>>;

// Writes them in one rewrite of the registry. False, after one message over parent, when they
// could not be kept (the key missing, the registry locked, unwritable or full); the caller's
// action goes on. Nothing to write is no failure.
bool EnregistrerRéglagesJoueur(const Etat& e, const RéglagesJoueur& réglages, QWidget* parent = nullptr);

// That message's text (the text table has no such text).
QString TexteRéglageNonEnregistré();
