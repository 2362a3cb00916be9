#include "platform/Registre.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringConverter>
#include <QTextStream>
#include <QtDebug>
#include <algorithm>
#include <vector>

namespace Registre {

namespace {

const char* const NomsRuches[] = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
    "HKEY_USERS", "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG",
};

bool MêmeNom(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct Valeur {
    QString nom;
    QString donnée;
};

struct Clé {
    QString nom;
    std::vector<Clé> enfants;   // kept in enumeration order: case-insensitive alphabetical
    std::vector<Valeur> valeurs;

    Clé* Enfant(const QString& n)
    {
        for (Clé& c : enfants)
            if (MêmeNom(c.nom, n))
                return &c;
        return nullptr;
    }

    Clé& EnfantCréé(const QString& n)
    {
        if (Clé* c = Enfant(n))
            return *c;
        const auto place = std::find_if(enfants.begin(), enfants.end(), [&](const Clé& c) {
            return c.nom.compare(n, Qt::CaseInsensitive) > 0;
        });
        return *enfants.insert(place, Clé{n, {}, {}});
    }

    Valeur* ValeurNommée(const QString& n)
    {
        for (Valeur& v : valeurs)
            if (MêmeNom(v.nom, n))
                return &v;
        return nullptr;
    }
};

Clé* Descendre(Clé& racine, const QStringList& parties)
{
    Clé* c = &racine;
    for (const QString& p : parties) {
        c = c->Enfant(p);
        if (!c)
            return nullptr;
    }
    return c;
}

QString CheminFichier(Ruche ruche)
{
    return QDir(Dossier()).filePath(NomRuche(ruche) + QStringLiteral(".reg"));
}

// A quoted text of the file: `"` and `\` are escaped, and so are line breaks, which would
// otherwise end the line.
QString Citer(const QString& texte)
{
    QString r;
    r.reserve(texte.size() + 2);
    r += u'"';
    for (const QChar c : texte) {
        switch (c.unicode()) {
        case u'"': r += QStringLiteral("\\\""); break;
        case u'\\': r += QStringLiteral("\\\\"); break;
        case u'\n': r += QStringLiteral("\\n"); break;
        case u'\r': r += QStringLiteral("\\r"); break;
        default: r += c;
        }
    }
    r += u'"';
    return r;
}

// Reads a quoted text starting at `i` (on the opening quote); moves `i` past the closing quote.
bool LireCitation(const QString& ligne, qsizetype& i, QString& texte)
{
    if (i >= ligne.size() || ligne[i] != u'"')
        return false;
    texte.clear();
    for (++i; i < ligne.size(); ++i) {
        const QChar c = ligne[i];
        if (c == u'"') {
            ++i;
            return true;
        }
        if (c == u'\\' && i + 1 < ligne.size()) {
            const QChar s = ligne[++i];
            texte += s == u'n' ? QChar(u'\n') : s == u'r' ? QChar(u'\r') : s;
            continue;
        }
        texte += c;
    }
    return false;
}

void Sérialiser(QTextStream& flux, const Clé& clé, const QString& chemin, bool estRacine)
{
    if (!estRacine || !clé.valeurs.empty()) {
        flux << u'[' << chemin << QStringLiteral("]\n");
        for (const Valeur& v : clé.valeurs)
            flux << (v.nom.isEmpty() ? QStringLiteral("@") : Citer(v.nom)) << u'=' << Citer(v.donnée) << u'\n';
        flux << QChar(u'\n');
    }
    for (const Clé& e : clé.enfants)
        Sérialiser(flux, e, chemin + u'\\' + e.nom, false);
}

// The hive as stored; a missing file is an empty hive. False when the file cannot be read.
bool Charger(Ruche ruche, Clé& racine)
{
    racine = Clé{NomRuche(ruche), {}, {}};
    QFile fichier(CheminFichier(ruche));
    if (!fichier.exists())
        return true;
    if (!fichier.open(QIODevice::ReadOnly)) {
        qWarning() << "Registre illisible :" << fichier.fileName() << fichier.errorString();
        return false;
    }
    QTextStream flux(&fichier);
    flux.setEncoding(QStringConverter::Utf8);
    Clé* courante = nullptr;
    while (!flux.atEnd()) {
        QString ligne = flux.readLine();
        if (ligne.endsWith(u'\r'))
            ligne.chop(1);
        if (ligne.startsWith(u'[')) {
            courante = nullptr;
            const qsizetype fin = ligne.lastIndexOf(u']');
            if (fin < 1)
                continue;
            QStringList parties = ligne.mid(1, fin - 1).split(u'\\', Qt::SkipEmptyParts);
            if (parties.isEmpty() || !MêmeNom(parties.takeFirst(), NomRuche(ruche)))
                continue;
            courante = &racine;
            for (const QString& p : parties)
                courante = &courante->EnfantCréé(p);
            continue;
        }
        if (!courante || ligne.isEmpty() || ligne.startsWith(u';'))
            continue;
        qsizetype i = 0;
        QString nom, donnée;
        if (ligne.startsWith(u'@'))
            i = 1;
        else if (!LireCitation(ligne, i, nom))
            continue;
        if (i >= ligne.size() || ligne[i] != u'=')
            continue;
        ++i;
        if (!LireCitation(ligne, i, donnée))
            continue;
        if (Valeur* v = courante->ValeurNommée(nom))
            v->donnée = donnée;
        else
            courante->valeurs.push_back({nom, donnée});
    }
    return true;
}

bool Enregistrer(Ruche ruche, const Clé& racine)
{
    QSaveFile fichier(CheminFichier(ruche));
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    QTextStream flux(&fichier);
    flux.setEncoding(QStringConverter::Utf8);
    flux << QStringLiteral("; Registre de la collection Calvenor\n\n");
    Sérialiser(flux, racine, racine.nom, true);
    flux.flush();
    if (flux.status() != QTextStream::Ok) {
        fichier.cancelWriting();
        return false;
    }
    return fichier.commit();
}

// A locked read-modify-write of the hive; `modifier` says whether it changed anything.
template <typename F>
bool Modifier(Ruche ruche, F modifier)
{
    if (ruche != Ruche::CurrentUser)
        return false;
    const QString dossier = Dossier();
    if (!QDir().mkpath(dossier))
        return false;
    QLockFile verrou(QDir(dossier).filePath(NomRuche(ruche) + QStringLiteral(".reg.lock")));
    verrou.setStaleLockTime(10000);
    if (!verrou.tryLock(10000)) {
        qWarning() << "Registre verrouillé :" << dossier;
        return false;
    }
    Clé racine;
    if (!Charger(ruche, racine))
        return false;
    bool changé = false;
    if (!modifier(racine, changé))
        return false;
    return !changé || Enregistrer(ruche, racine);
}

// The key as stored now, read into racine; null when the hive or a level is missing.
Clé* CléLue(Ruche ruche, const QStringList& parties, Clé& racine)
{
    if (ruche != Ruche::CurrentUser || !Charger(ruche, racine))
        return nullptr;
    return Descendre(racine, parties);
}

}   // namespace

std::optional<Ruche> RucheNommée(const QString& nom)
{
    const QString majuscules = nom.toUpper();
    for (int i = 0; i < 6; ++i)
        if (majuscules == QLatin1String(NomsRuches[i]))
            return static_cast<Ruche>(i);
    return std::nullopt;
}

QString NomRuche(Ruche ruche)
{
    return QString::fromLatin1(NomsRuches[static_cast<int>(ruche)]);
}

QString Dossier()
{
    const QString variable = qEnvironmentVariable("CALVENOR_REGISTRE");
    if (!variable.isEmpty())
        return variable;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Calvenor");
}

bool Existe(Ruche ruche, const QStringList& parties)
{
    Clé racine;
    return CléLue(ruche, parties, racine) != nullptr;
}

bool Créer(Ruche ruche, const QStringList& parties)
{
    return Modifier(ruche, [&](Clé& racine, bool& changé) {
        Clé* c = &racine;
        for (const QString& p : parties) {
            Clé* e = c->Enfant(p);
            if (!e) {
                e = &c->EnfantCréé(p);
                changé = true;
            }
            c = e;
        }
        return true;
    });
}

std::optional<QString> Lire(Ruche ruche, const QStringList& parties, const QString& nom)
{
    Clé racine;
    Clé* c = CléLue(ruche, parties, racine);
    if (!c)
        return std::nullopt;
    const Valeur* v = c->ValeurNommée(nom);
    if (!v)
        return std::nullopt;
    return v->donnée;
}

bool Ecrire(Ruche ruche, const QStringList& parties, const QString& nom, const QString& valeur)
{
    return Modifier(ruche, [&](Clé& racine, bool& changé) {
        Clé* c = Descendre(racine, parties);
        if (!c)
            return false;
        if (Valeur* v = c->ValeurNommée(nom)) {
            changé = v->donnée != valeur;
            v->donnée = valeur;
        } else {
            c->valeurs.push_back({nom, valeur});
            changé = true;
        }
        return true;
    });
}

std::optional<QStringList> SousClés(Ruche ruche, const QStringList& parties)
{
    Clé racine;
    Clé* c = CléLue(ruche, parties, racine);
    if (!c)
        return std::nullopt;
    QStringList noms;
    for (const Clé& e : c->enfants)
        noms << e.nom;
    return noms;
}

}   // namespace Registre
