/*
 * Reads two settings of the program's key, falling back to defaults, then judges a downloaded
 * answer, scans its HTML comments for entries and merges them into the series list.
 * IntégrerPageVersions runs these steps in order: every accepted entry is merged first, then
 * SynchroniserMisesAJour reconciles the enlarged list with the Updates key, then
 * RecenserLogicielsInstallés reads the installed versions. Only the merge functions change the
 * Etat, and they change only its ListeLogiciels.
 */
#include "updates/PageVersions.h"

#include "data/AccesRegistre.h"
#include "data/Textes.h"
#include "platform/Horloge.h"
#include "updates/Logiciels.h"

#include <QUrl>

const QString ValeurAdressePageVersions = QStringLiteral("adresse de la page des versions");
const QString ValeurDélaiPageVersions = QStringLiteral("délai de la page des versions");
const QString AdressePageVersionsParDéfaut = QStringLiteral("http://www.example.org/calvenor/jeux/listejeux.htm");

namespace {

// The program's own key; startup/ names it too, but updates/ sits beside startup/ and below it.
QString CléDuProgramme() { return CléSérie + QStringLiteral("\\torvane"); }

bool Renseigné(const QString& s) { return !s.trimmed().isEmpty(); }

const QString Ouvrant = QStringLiteral("<!--");
const QString Fermant = QStringLiteral("-->");

}   // namespace

QString AdressePageVersions()
{
    QString adresse;
    // A failed read and a blank value both give the default; a value that is kept loses its
    // surrounding spaces.
    if (LireValeurRegistre(CléDuProgramme(), ValeurAdressePageVersions, adresse) != 0 || !Renseigné(adresse))
        return AdressePageVersionsParDéfaut;
    return adresse.trimmed();
}

int DélaiPageVersionsMs()
{
    QString texte;
    if (LireValeurRegistre(CléDuProgramme(), ValeurDélaiPageVersions, texte) != 0)
        return DélaiPageVersionsParDéfautMs;
    bool lu = false;
    // "2,5" becomes "2.5", read as 2.5 seconds, which gives 2500 ms.
    const double secondes = texte.trimmed().replace(u',', u'.').toDouble(&lu);
    // Written as a negated comparison so that a NaN fails as well.
    if (!lu || !(secondes > 0))
        return DélaiPageVersionsParDéfautMs;
    // The cap is tested on the double before any cast, so 1e12 seconds gives 600000 rather than an
    // int overflow; 0.0004 s is 0.4 ms, which casts to 0 and is raised to 1.
    return secondes * 1000 >= DélaiPageVersionsMaxMs ? DélaiPageVersionsMaxMs
                                                     : qMax(1, static_cast<int>(secondes * 1000));
}

int DélaiTotalPageVersionsMs(int délaiMs)
{
    // For 15000 ms this gives 4 × 15000 = 60000; for 5000 ms it gives 20000, which is raised to
    // 60000.
    return qMax(DélaiTotalPageVersionsMinMs, FacteurDélaiTotalPageVersions * délaiMs);
}

QString AdresseMontrée(const QString& texte)
{
    const QUrl adresse(texte, QUrl::StrictMode);
    if (adresse.isValid() && !adresse.host().isEmpty())
        return adresse.toDisplayString(QUrl::RemoveUserInfo);
    // An address that does not read: whatever stands between "//" (or the scheme's colon) and
    // the last "@" may be a user name and a password.
    const qsizetype barres = texte.indexOf(QStringLiteral("//"));
    // With no "//" and no colon, indexOf gives -1, so début is 0. For "http:a@b", début is 5, "@"
    // is at 6, and the result is "http:b".
    const qsizetype début = barres >= 0 ? barres + 2 : texte.indexOf(u':') + 1;
    const qsizetype arobase = texte.lastIndexOf(u'@');
    if (arobase < début)
        return texte;
    return texte.left(début) + texte.mid(arobase + 1);
}

bool EstPageHtml(const QByteArray& typeContenu, const QByteArray& corps)
{
    // "text/HTML; charset=utf-8" reduces to "text/html".
    const QByteArray type = typeContenu.split(';').first().trimmed().toLower();
    if (!type.isEmpty())
        return type == "text/html" || type == "application/xhtml+xml";
    return !corps.contains('\0');
}

QVector<EntréeVersion> LireEntréesVersions(const QString& page)
{
    QVector<EntréeVersion> entrées;
    qsizetype p = page.indexOf(Ouvrant, 1);
    while (p >= 0 && entrées.size() < NbMaxEntréesPageVersions) {
        const qsizetype q = page.indexOf(Fermant, p + Ouvrant.size());
        if (q < 0)
            break;
        const QString texte = page.mid(p + Ouvrant.size(), q - p - Ouvrant.size());
        const QString nom = ExtraireChamp(texte, 1);
        const QString version = ExtraireChamp(texte, 2);
        const QString date = ExtraireChamp(texte, 3);
        const QString titre = ExtraireChamp(texte, 4);
        const bool mesuré = nom.size() <= LongueurMaxChampVersion && version.size() <= LongueurMaxChampVersion
            && date.size() <= LongueurMaxChampVersion && titre.size() <= LongueurMaxChampVersion;
        // No name or version holds a NUL, and the settings file could not keep one: such an entry
        // would make the whole list's write fail.
        const bool sansNul = !(nom + version + titre).contains(QChar(u'\0'));
        if (mesuré && sansNul && Renseigné(nom) && Renseigné(version) && Renseigné(titre)) {
            const QDate d = DateDepuisTexte(date);
            if (d.isValid())
                entrées.push_back(EntréeVersion{nom, version, d, titre});
        }
        // Each search resumes after the closer just found, so "<!-- a <!-- b -->" yields a single
        // text, " a <!-- b ".
        p = page.indexOf(Ouvrant, q + Fermant.size());
    }
    return entrées;
}

void FusionnerEntréeVersion(Etat& e, const EntréeVersion& entrée)
{
    const int i = ChercherLogiciel(e, entrée.Nom);
    // An unknown key is appended with no installed date (DateVide) and the page's version and date
    // as known.
    if (i < 0) {
        TypeLogiciel l;
        l.Nom = entrée.Nom;
        l.DateInstallée = DateVide();
        l.Titre = entrée.Titre;
        l.DateConnue = entrée.Date;
        l.VersionConnue = entrée.Version;
        e.ListeLogiciels.push_back(l);
        return;
    }
    TypeLogiciel& l = e.ListeLogiciels[i];
    // The title is replaced every time; the date and the version each move only forward,
    // independently. Versions compare as text, so "1.10" never displaces "1.9".
    l.Titre = entrée.Titre;
    if (entrée.Date > l.DateConnue)
        l.DateConnue = entrée.Date;
    if (PlusRécente(entrée.Version, l.VersionConnue))
        l.VersionConnue = entrée.Version;
}

void IntégrerPageVersions(Etat& e, const QString& page)
{
    for (const EntréeVersion& entrée : LireEntréesVersions(page))
        FusionnerEntréeVersion(e, entrée);
    SynchroniserMisesAJour(e);
    RecenserLogicielsInstallés(e);
}
