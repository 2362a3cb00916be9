#pragma once
// The version-check benchmark runs the check in a process of its own, so that the peak resident
// memory it reports is the check's and nothing else's: the benchmark binary starts itself again
// with this argument and the page's address, and the child runs the Fichier command.
#include <QString>

inline const char* const ArgumentRechercheEnfant = "--recherche-enfant";

// The child: the command against the address given, its progress window and messages answered as
// a user would leave them. It writes "avant <kB>" (peak resident memory before the check), then
// "pic <kB>" and the title of the message that ended the check.
int ExécuterRechercheEnfant(int argc, char** argv, const QString& adresse);
