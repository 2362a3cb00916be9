#pragma once
// The programs of the maker's series: the list built from the program's resources, completed
// with the versions installed on this machine and kept in step with the registry key Updates
// that the series share, and the news reminder that lists what is new.
#include "data/Etat.h"

#include <QDate>
#include <QString>

// HKEY_CURRENT_USER\Software\Calvenor and its subkey Updates.
extern const QString CléSérie;
extern const QString CléMisesAJour;

// Once Updates holds this many names no new name is added to it (those it holds are still
// updated): version pages would otherwise fill the series' shared registry file, check after
// check, past the size its reader accepts.
constexpr int NbMaxNomsMisesAJour = 1000;

// "No date" (01/01/1900) and the zero date of an entry taken from the resources, earlier than
// every other date.
QDate DateVide();
QDate DateZéro();

// Versions compare as texts, character by character on their codes: "1.10" < "1.9".
bool PlusRécente(const QString& a, const QString& b);

// Builds e.ListeLogiciels from string resources 6000 onward, then SynchroniserMisesAJour.
void ConstruireListeLogiciels(Etat& e);

// Takes stock of the series' programs installed here (the subkeys of the series key).
void RecenserLogicielsInstallés(Etat& e);

// Leaves the list and the Updates key each holding the greater of their two versions; an entry
// that Updates has no room for keeps its version in the list alone.
void SynchroniserMisesAJour(Etat& e);

// The news reminder: the invitation to the maker's site and the programs that are new.
void AfficherMisesAJour(Etat& e);

// "Version 1.03 du 21/06/2006" gives "1.03"; the empty text when there is no number.
QString ExtraireNuméroVersion(const QString& s);
// "Version 1.03 du 21/06/2006" gives 21/06/2006; 01/01/1900 when the text does not end in a date.
QDate ExtraireDateVersion(const QString& s);

// The first entry whose key is exactly nom (case counts), or -1.
int ChercherLogiciel(const Etat& e, const QString& nom);
