#pragma once
// The program's own registry key, where its settings live ("version", "langue", "joueur",
// "répertoire", "fichier de lancement", "répertoire information").
#include <QString>

// HKEY_CURRENT_USER\Software\Calvenor\torvane
extern const QString CléProgramme;
