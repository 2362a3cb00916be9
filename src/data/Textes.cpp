/*
 * Builds one id-to-text table from the bundled resource files the first time it is asked for, then
 * derives the current language's texts and the object catalogue from it. Each "id=text" line of
 * every *.txt under :/textes is read in name order and unescaped. A repeated id keeps the later
 * text. ChargerTextes and ChargerObjets both index the table by e.Langue, so each gives the texts
 * of whatever language is set when it runs.
 */
#include "data/Textes.h"
#include "data/Specifiques.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringConverter>
#include <QTextStream>
#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// "\n" is a line feed and "\\" a backslash; any other backslash stays as written.
QString Déséchapper(QStringView brut)
{
    QString texte;
    texte.reserve(brut.size());
    for (qsizetype i = 0; i < brut.size(); ++i) {
        const QChar c = brut[i];
        // A backslash pair is consumed as a whole. A backslash followed by n gives a line feed,
        // two backslashes followed by n give a backslash then n, and a lone trailing backslash is
        // kept.
        if (c == u'\\' && i + 1 < brut.size()) {
            const QChar suivant = brut[i + 1];
            if (suivant == u'n') {
                texte += u'\n';
                ++i;
                continue;
            }
            if (suivant == u'\\') {
                texte += u'\\';
                ++i;
                continue;
            }
        }
        texte += c;
    }
    return texte;
}

void LireFichierTable(const QString& chemin, QHash<int, QString>& table)
{
    QFile fichier(chemin);
    // A file that cannot be opened is skipped with a warning; the other files' entries still load.
    if (!fichier.open(QIODevice::ReadOnly)) {
        qWarning() << "Table de textes illisible :" << chemin;
        return;
    }
    QTextStream flux(&fichier);
    flux.setEncoding(QStringConverter::Utf8);
    int numéroLigne = 0;
    while (!flux.atEnd()) {
        QString ligne = flux.readLine();
        ++numéroLigne;
        // Drops the carriage return of a CRLF line, so Windows-edited files give the same texts.
        if (ligne.endsWith(u'\r'))
            ligne.chop(1);
        if (ligne.isEmpty() || ligne.startsWith(u'#'))
            continue;
        const qsizetype égal = ligne.indexOf(u'=');
        bool ok = false;
        // The id is what comes before the first "=", and égal must be above 0. A line with no "=",
        // or one starting with "=", is ignored with a warning. The text keeps everything after the
        // first "=", including further "=" signs.
        const int id = égal > 0 ? ligne.left(égal).trimmed().toInt(&ok) : 0;
        if (!ok) {
            qWarning() << "Ligne ignorée" << chemin << numéroLigne;
            continue;
        }
        // insert replaces, so the file read later wins.
        if (table.contains(id))
            qWarning() << "Identifiant en double" << id << "dans" << chemin;
        table.insert(id, Déséchapper(QStringView(ligne).mid(égal + 1)));
    }
}

const QHash<int, QString>& Table()
{
    // A function-local static, built on the first call only. Name order keeps duplicate resolution
    // the same on every run.
    static const QHash<int, QString> table = [] {
        QHash<int, QString> t;
        const QDir dossier(QStringLiteral(":/textes"));
        const QStringList fichiers = dossier.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        for (const QString& nom : fichiers)
            LireFichierTable(dossier.filePath(nom), t);
        return t;
    }();
    return table;
}

// A number field rounded to a whole number; 0 when the field is not a number.
std::int16_t NombreDuChamp(const QString& champ)
{
    bool ok = false;
    const double v = champ.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    const double arrondi = std::nearbyint(v);   // to nearest, ties to even
    // For example, 12.5 gives 12 and 13.5 gives 14. 40000 lies outside the 16-bit range and gives
    // 0, like a field that is not a number.
    if (arrondi < std::numeric_limits<std::int16_t>::min() || arrondi > std::numeric_limits<std::int16_t>::max())
        return 0;
    return static_cast<std::int16_t>(arrondi);
}

}   // namespace

// A missing id gives an empty QString.
QString ChaîneRessource(int id) { return Table().value(id); }

void ChargerTextes(Etat& e)
{
    // A language's texts are 250 ids apart: no count can go past that (nor overflow below).
    constexpr int TextesParLangue = 250;
    // Texts of language L start at 1000 + 250·(L−1). Clamping the count to 249 keeps language 2
    // within ids 1250..1499.
    e.NbTextes = std::clamp(ChaîneRessource(1).trimmed().toInt(), 0, TextesParLangue - 1);
    e.Textes = QStringList();
    e.Textes.resize(e.NbTextes + 1);

    const int langues = ChaîneRessource(2).trimmed().toInt();
    // A count below 0 or above 255 counts as no language. Any e.Langue then exceeds it and falls
    // back to 1.
    e.NbLangues = langues < 0 || langues > 255 ? 0 : langues;
    if (e.Langue > e.NbLangues)
        e.Langue = 1;

    e.FichiersAide = QStringList();
    e.FichiersInfo = QStringList();
    e.CheminsInfo = QStringList();
    e.FichiersAide.resize(e.NbLangues + 1);
    e.FichiersInfo.resize(e.NbLangues + 1);
    e.CheminsInfo.resize(e.NbLangues + 1);

    for (int i = 0; i <= e.NbTextes; ++i)
        e.Textes[i] = ChaîneRessource(1000 + TextesParLangue * (e.Langue - 1) + i);
    // Help names come from ids 11 onward and info names from 21 onward. CheminsInfo is only sized
    // here, left empty.
    for (int j = 1; j <= e.NbLangues; ++j) {
        e.FichiersAide[j] = ChaîneRessource(10 + j);
        e.FichiersInfo[j] = ChaîneRessource(20 + j);
    }
}

void ChargerObjets(Etat& e)
{
    for (int étape = 1; étape <= 2; ++étape) {
        const int base = étape == 1 ? 2000 : 3000;
        for (int i = 1; i <= NbObjets(étape); ++i) {
            TypeObjet& o = e.Objets[IndiceGlobal(étape, i)];
            // Names come from the current language's block and positions from language 1's line.
            // Language 2, stage 2, object 4: name id 3204, position id 3004, catalogue entry 87.
            o.Nom = ExtraireChamp(ChaîneRessource(base + 200 * (e.Langue - 1) + i), 1);
            const QString ligneFrançaise = ChaîneRessource(base + i);
            o.X = NombreDuChamp(ExtraireChamp(ligneFrançaise, 2));
            o.Y = NombreDuChamp(ExtraireChamp(ligneFrançaise, 3));
        }
    }
    // Extension point after the catalogue is filled; it does nothing in this program.
    ActualiserSpécifique();
}

QString ExtraireChamp(const QString& texte, int n)
{
    if (n < 1)
        return {};
    qsizetype début = 0;
    // Skips n−1 "#" signs. For "a#b#c", n = 2 gives "b", n = 3 gives "c" (no closing "#"), and n =
    // 4 gives the empty text.
    for (int k = 1; k < n; ++k) {
        const qsizetype dièse = texte.indexOf(u'#', début);
        if (dièse < 0)
            return {};
        début = dièse + 1;
    }
    const qsizetype fin = texte.indexOf(u'#', début);
    return fin < 0 ? texte.mid(début) : texte.mid(début, fin - début);
}

int NbObjets(int étape)
{
    switch (étape) {
    case Etapes::Fleuves: return 83;
    case Etapes::Montagnes: return 50;
    default: return 0;
    }
}

int IndiceGlobal(int étape, int i)
{
    switch (étape) {
    case Etapes::Fleuves: return i;
    // Stage 2 entries follow the 83 of stage 1, so the catalogue runs 1..133 without gaps.
    // IndicePhoto instead starts stage 2 at 101.
    case Etapes::Montagnes: return i + 83;
    default: return 0;
    }
}

int IndicePhoto(int étape, int i)
{
    switch (étape) {
    case Etapes::Fleuves: return i;
    case Etapes::Montagnes: return i + 100;
    default: return 0;
    }
}
