#pragma once
// The start-up benchmark measures the program in a process of its own: the benchmark binary
// starts itself again with this argument, and the child runs the program's start-up.
#include <QString>

inline const char* const ArgumentDémarrageEnfant = "--demarrage-enfant";

// The child: start-up from the program folder given, as the program's main does. Once the event
// loop has drawn the idle main window it writes "pret" on its standard output; three seconds
// later it writes "rss <kB>" (its resident memory) and ends.
int ExécuterDémarrageEnfant(int argc, char** argv, const QString& dossierProgramme);
