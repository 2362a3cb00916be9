#pragma once
// The settings the program keeps in the registry, read at start-up.
//
// Program key (CléProgramme, data/CleProgramme.h). Series key (CléSérie, updates/Logiciels.h):
// "date", the day of the first run, of the last change of version or of the last news reminder.
#include "data/CleProgramme.h"
#include "data/Etat.h"

#include <QString>

// The settings step: series list, first run or change of version, language and text table,
// player, folders, news reminder every 60 days, system-event sounds last.
void LireRéglages(Etat& e);

// First run: every value at its first value, the folders reset, and the news reminder.
void CréerRéglagesParDéfaut(Etat& e);

// Change of version: "date" and "version" rewritten and the folders reset; player and language kept.
void MettreAJourRéglagesVersion(Etat& e);

// Reads the user's four system-event sounds into e.SonSystème*. They are not changed: our message
// boxes play no system sound.
void CouperSonsSystème(Etat& e);
