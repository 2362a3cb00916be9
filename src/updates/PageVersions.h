#pragma once
// The maker's version page, as rules without a window: where it is (two settings of the program
// key), whether an answer is a web page, the scan of its HTML comments for version entries and
// their merge into the series list. The page is only ever data: its texts go into the list and
// the registry as they stand and are never interpreted.
#include "data/Etat.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

// Values of HKEY_CURRENT_USER\Software\Calvenor\torvane, read at each check.
extern const QString ValeurAdressePageVersions;   // "adresse de la page des versions"
extern const QString ValeurDélaiPageVersions;     // "délai de la page des versions", in seconds
extern const QString AdressePageVersionsParDéfaut;
constexpr int DélaiPageVersionsParDéfautMs = 15000;
constexpr int DélaiPageVersionsMaxMs = 600000;
// The whole read may last this many times the silence delay, and never less than a minute: a
// server that sends a byte now and then is not waited for forever.
constexpr int FacteurDélaiTotalPageVersions = 4;
constexpr int DélaiTotalPageVersionsMinMs = 60000;

// No page may bloat the list or the registry: longer fields and further entries are ignored.
constexpr int LongueurMaxChampVersion = 200;
constexpr int NbMaxEntréesPageVersions = 1000;

// One accepted entry of the page: Nom#Version#Date#Titre between comment markers.
struct EntréeVersion {
    QString Nom;
    QString Version;
    QDate Date;
    QString Titre;
};

// The setting, or the default when it is absent or empty.
QString AdressePageVersions();
// The setting in milliseconds, or the default when it is absent or not a positive number
// of seconds ("0.5" and "0,5" both read); at most ten minutes.
int DélaiPageVersionsMs();

// The limit of the whole read for a silence delay of `délaiMs`.
int DélaiTotalPageVersionsMs(int délaiMs);

// The address as it may be shown: without the user name and password it may carry, whether or
// not it reads as an address.
QString AdresseMontrée(const QString& texte);

// An answer is a web page when its Content-Type says HTML (or XHTML), or, without one, when its
// body holds no NUL byte.
bool EstPageHtml(const QByteArray& typeContenu, const QByteArray& corps);

// The accepted entries of the page (fields within their length, none holding a NUL), in page order. An opener at the
// very first character is not seen, an opener without a closer ends the scan; at most NbMaxEntréesPageVersions are
// returned.
QVector<EntréeVersion> LireEntréesVersions(const QString& page);

// Found by its exact key: the title always, the date when later, the version when greater, each
// on its own. Otherwise appended, not installed.
void FusionnerEntréeVersion(Etat& e, const EntréeVersion& entrée);

// The whole of a check once the page is read: every entry merged, then the Updates key kept in
// step and the installed programs taken stock of. The reminder is the caller's.
void IntégrerPageVersions(Etat& e, const QString& page);
