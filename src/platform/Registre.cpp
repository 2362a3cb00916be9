#include "platform/Registre.h"

#include "platform/FichiersSurs.h"
#include "platform/VerrouFichier.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStandardPaths>
#include <QtDebug>

#include <map>

namespace Registre {

// A line of a key: a text value we read, or any other line, kept byte for byte.
struct Ligne {
    QByteArray brut;   // as in the file, without its line end
    QString nom;       // a value's name
    QString donnée;    // a value's text
    bool valeur = false;
};

struct Noeud {
    QString nom;
    std::map<QString, std::unique_ptr<Noeud>> enfants;   // by case-folded name: the registry's order
    std::vector<Ligne> lignes;
    QHash<QString, qsizetype> valeurs;   // case-folded name -> index in lignes

    Noeud* Enfant(const QString& n) const
    {
        const auto it = enfants.find(n.toCaseFolded());
        return it == enfants.end() ? nullptr : it->second.get();
    }

    Noeud& EnfantCréé(const QString& n, bool& créé)
    {
        auto& place = enfants[n.toCaseFolded()];
        créé = !place;
        if (!place) {
            place = std::make_unique<Noeud>();
            place->nom = n;
        }
        return *place;
    }

    const Ligne* Valeur(const QString& n) const
    {
        const auto it = valeurs.constFind(n.toCaseFolded());
        return it == valeurs.cend() ? nullptr : &lignes[*it];
    }
};

namespace {

const char* const NomsRuches[] = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",     "HKEY_LOCAL_MACHINE",
    "HKEY_USERS",        "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG",
};

QString CheminFichier(Ruche ruche) { return QDir(Dossier()).filePath(NomRuche(ruche) + QStringLiteral(".reg")); }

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
    // Most texts hold no escape: taken whole.
    const QStringView reste = QStringView(ligne).mid(i + 1);
    for (qsizetype j = 0; j < reste.size(); ++j) {
        if (reste[j] == u'\\')
            break;
        if (reste[j] == u'"') {
            texte = reste.left(j).toString();
            i += j + 2;
            return true;
        }
    }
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

// `"name"="text"` or `@="text"`; anything else (dword:, hex:, a comment) is not a text value.
bool LireValeur(const QString& ligne, QString& nom, QString& donnée)
{
    qsizetype i = 0;
    nom.clear();
    if (ligne.startsWith(u'@'))
        i = 1;
    else if (!LireCitation(ligne, i, nom))
        return false;
    if (i >= ligne.size() || ligne[i] != u'=')
        return false;
    ++i;
    return LireCitation(ligne, i, donnée);
}

bool EstBlanche(const QByteArray& ligne) { return ligne.trimmed().isEmpty(); }

const QByteArray MarqueUtf8 = QByteArrayLiteral("\xEF\xBB\xBF");

// Editors indent with spaces or tabs: a line is read after them, and kept with them.
QByteArrayView SansRetrait(QByteArrayView ligne)
{
    qsizetype i = 0;
    while (i < ligne.size() && (ligne[i] == ' ' || ligne[i] == '\t'))
        ++i;
    return ligne.sliced(i);
}

bool EstEntête(QByteArrayView ligne) { return SansRetrait(ligne).startsWith('['); }

// UTF-16 and UTF-32 (with their byte order marks, or without them, where the NUL bytes of
// their ASCII show) are not this format: read as UTF-8 they would hold no key, and the first
// write would replace every other program's settings.
bool EstTexteDuFormat(QByteArrayView texte)
{
    if (texte.startsWith("\xFF\xFE") || texte.startsWith("\xFE\xFF"))
        return false;
    return !texte.contains('\0');
}

// The names of a key path, as a split that skips empty names would count them.
qsizetype NombreParties(QByteArrayView chemin)
{
    qsizetype n = 0;
    bool dansNom = false;
    for (const char c : chemin) {
        if (c == '\\')
            dansNom = false;
        else if (!dansNom) {
            dansNom = true;
            ++n;
        }
    }
    return n;
}

// Each key once, depth first, without recursion. A key with no line of its own and some subkey
// is left out: the subkeys' paths make it again at the next read, and writing every level with
// its whole path would make the text grow with the square of the depth.
void Sérialiser(QByteArray& sortie, const Noeud& racine, const QByteArray& fin)
{
    struct Visite {
        const Noeud* clé;
        qsizetype longueurChemin;   // of `chemin` before this key's name
    };
    QByteArray chemin;
    std::vector<Visite> pile{{&racine, 0}};
    while (!pile.empty()) {
        const Visite v = pile.back();
        pile.pop_back();
        chemin.truncate(v.longueurChemin);
        if (v.clé != &racine)
            chemin += '\\';
        chemin += v.clé->nom.toUtf8();
        if (!v.clé->lignes.empty() || (v.clé->enfants.empty() && v.clé != &racine)) {
            sortie += '[';
            sortie += chemin;
            sortie += ']';
            sortie += fin;
            for (const Ligne& l : v.clé->lignes) {
                sortie += l.brut;
                sortie += fin;
            }
            sortie += fin;
        }
        // Pushed last first, so that subkeys come out in the registry's order.
        for (auto it = v.clé->enfants.rbegin(); it != v.clé->enfants.rend(); ++it)
            pile.push_back({it->second.get(), chemin.size()});
    }
}

bool Enregistrer(Ruche ruche, const Contenu& contenu)
{
    const QString chemin = CheminFichier(ruche);
    const QByteArray texte = contenu.Texte();
    // A file the reader would refuse would lose every setting at the next start: the old one stays.
    if (texte.size() > TailleMaxFichier) {
        qWarning() << "Registre trop grand pour être écrit :" << chemin << texte.size();
        return false;
    }
    if (!EstTexteDuFormat(texte)) {   // a NUL in a value
        qWarning() << "Registre non écrit, une valeur contient un caractère nul :" << chemin;
        return false;
    }
    return RemplacerFichier(chemin, texte, 0);   // under the lock: no other writer is at work
}

}   // namespace

Contenu::Contenu(Ruche ruche, bool présente)
    : ruche_(ruche), présente_(présente && ruche == Ruche::CurrentUser), racine_(std::make_unique<Noeud>())
{
    racine_->nom = NomRuche(ruche);
}

Contenu::~Contenu() = default;
Contenu::Contenu(Contenu&&) noexcept = default;
Contenu& Contenu::operator=(Contenu&&) noexcept = default;

namespace {
Noeud* Descendre(Noeud& racine, const QStringList& parties)
{
    Noeud* c = &racine;
    for (const QString& p : parties) {
        c = c->Enfant(p);
        if (!c)
            return nullptr;
    }
    return c;
}
}   // namespace

bool Contenu::Existe(const QStringList& parties) const { return présente_ && Descendre(*racine_, parties); }

std::optional<QString> Contenu::Lire(const QStringList& parties, const QString& nom) const
{
    const Noeud* c = présente_ ? Descendre(*racine_, parties) : nullptr;
    const Ligne* v = c ? c->Valeur(nom) : nullptr;
    if (!v)
        return std::nullopt;
    return v->donnée;
}

std::optional<QStringList> Contenu::SousClés(const QStringList& parties) const
{
    const Noeud* c = présente_ ? Descendre(*racine_, parties) : nullptr;
    if (!c)
        return std::nullopt;
    QStringList noms;
    noms.reserve(static_cast<qsizetype>(c->enfants.size()));
    for (const auto& [plié, e] : c->enfants)
        noms << e->nom;
    return noms;
}

std::optional<int> Contenu::NombreValeurs(const QStringList& parties) const
{
    const Noeud* c = présente_ ? Descendre(*racine_, parties) : nullptr;
    if (!c)
        return std::nullopt;
    return static_cast<int>(c->valeurs.size());
}

bool Contenu::Créer(const QStringList& parties)
{
    if (!présente_ || parties.size() > ProfondeurMaxClé)
        return false;
    Noeud* c = racine_.get();
    for (const QString& p : parties) {
        bool créé = false;
        c = &c->EnfantCréé(p, créé);
        modifié_ |= créé;
    }
    return true;
}

bool Contenu::Ecrire(const QStringList& parties, const QString& nom, const QString& valeur)
{
    Noeud* c = présente_ ? Descendre(*racine_, parties) : nullptr;
    if (!c)
        return false;
    auto ligne = [&valeur](const QString& n) {
        return ((n.isEmpty() ? QStringLiteral("@") : Citer(n)) + u'=' + Citer(valeur)).toUtf8();
    };
    const QString plié = nom.toCaseFolded();
    const auto it = c->valeurs.constFind(plié);
    if (it != c->valeurs.cend()) {
        Ligne& l = c->lignes[*it];
        if (l.donnée != valeur) {
            l.donnée = valeur;
            l.brut = ligne(l.nom);
            modifié_ = true;
        }
        return true;
    }
    c->valeurs.insert(plié, static_cast<qsizetype>(c->lignes.size()));
    c->lignes.push_back(Ligne{ligne(nom), nom, valeur, true});
    modifié_ = true;
    return true;
}

QByteArray Contenu::Texte() const
{
    const QByteArray fin = crlf_ ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray sortie;
    if (marqueUtf8_)
        sortie += MarqueUtf8;
    if (préambule_.empty())
        sortie += "; Registre de la collection Calvenor" + fin;
    for (const QByteArray& l : préambule_)
        sortie += l + fin;
    sortie += fin;
    Sérialiser(sortie, *racine_, fin);
    const QByteArray séparation = fin + fin;
    for (const QByteArray& l : étrangères_) {
        // Sections of their own, separated as ours are.
        if (EstEntête(l) && !sortie.endsWith(séparation))
            sortie += fin;
        sortie += l + fin;
    }
    return sortie;
}

std::optional<Contenu> Contenu::DepuisTexte(Ruche ruche, const QByteArray& texte)
{
    if (!EstTexteDuFormat(texte))
        return std::nullopt;
    Contenu c(ruche, true);
    Noeud* courante = nullptr;
    bool dansÉtrangère = false;
    qsizetype début = 0;
    if (texte.startsWith(MarqueUtf8)) {
        c.marqueUtf8_ = true;
        début = MarqueUtf8.size();
    }
    // The style of the first line end is the file's.
    const qsizetype premièreFin = texte.indexOf('\n', début);
    c.crlf_ = premièreFin > début && texte[premièreFin - 1] == '\r';
    while (début < texte.size()) {
        qsizetype fin = texte.indexOf('\n', début);
        if (fin < 0)
            fin = texte.size();
        QByteArray brut = texte.mid(début, fin - début);
        début = fin + 1;
        if (EstBlanche(brut))
            continue;
        // Every CR before the line feed is the line end, whatever the style: a line that kept one
        // would be written with two.
        while (brut.endsWith('\r'))
            brut.chop(1);
        const QByteArrayView ligne = SansRetrait(brut);
        // A line that is not UTF-8 is another program's (another code page): never ours to decode,
        // since two of its keys or values could decode to the same text.
        const bool utf8 = brut.isValidUtf8();
        if (ligne.startsWith('[')) {
            courante = nullptr;
            dansÉtrangère = true;
            const qsizetype fermante = ligne.lastIndexOf(']');
            const QByteArrayView chemin = fermante >= 1 ? ligne.sliced(1, fermante - 1) : QByteArrayView();
            // A deeper key is no key of ours: its section is kept as it stands, like another hive's.
            QStringList parties;
            if (utf8 && NombreParties(chemin) <= ProfondeurMaxClé + 1)
                parties = QString::fromUtf8(chemin).split(u'\\', Qt::SkipEmptyParts);
            if (!parties.isEmpty() && parties.takeFirst().compare(NomRuche(ruche), Qt::CaseInsensitive) == 0) {
                courante = c.racine_.get();
                bool créé = false;
                for (const QString& p : parties)
                    courante = &courante->EnfantCréé(p, créé);
                dansÉtrangère = false;
            } else {
                c.étrangères_.push_back(brut);
            }
            continue;
        }
        if (dansÉtrangère) {
            c.étrangères_.push_back(brut);
            continue;
        }
        if (!courante) {
            c.préambule_.push_back(brut);
            continue;
        }
        Ligne l{brut, {}, {}, false};
        if (utf8 && !ligne.startsWith(';') && LireValeur(QString::fromUtf8(ligne), l.nom, l.donnée)) {
            l.valeur = true;
            const QString plié = l.nom.toCaseFolded();
            const auto it = courante->valeurs.constFind(plié);
            if (it != courante->valeurs.cend()) {   // a value given twice: the last one holds
                Ligne& première = courante->lignes[*it];
                première.donnée = l.donnée;
                première.brut = l.brut;
                continue;
            }
            courante->valeurs.insert(plié, static_cast<qsizetype>(courante->lignes.size()));
        }
        courante->lignes.push_back(std::move(l));
    }
    return c;
}

std::optional<Ruche> RucheNommée(const QString& nom)
{
    const QString majuscules = nom.toUpper();
    for (int i = 0; i < 6; ++i)
        if (majuscules == QLatin1String(NomsRuches[i]))
            return static_cast<Ruche>(i);
    return std::nullopt;
}

QString NomRuche(Ruche ruche) { return QString::fromLatin1(NomsRuches[static_cast<int>(ruche)]); }

QString Dossier()
{
    const QString variable = qEnvironmentVariable("CALVENOR_REGISTRE");
    if (!variable.isEmpty())
        return variable;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Calvenor");
}

namespace {

// The file's bytes as read; nothing when it cannot be read. A missing file reads as empty.
std::optional<QByteArray> LireTexte(Ruche ruche)
{
    QByteArray texte;
    const QString chemin = CheminFichier(ruche);
    switch (LireFichierBorné(chemin, TailleMaxFichier, texte)) {
    case IssueLecture::Lu:
    case IssueLecture::Absent: return texte;
    case IssueLecture::Refusé:
        qWarning() << "Registre refusé (pas un fichier ordinaire, ou trop grand) :" << chemin;
        return std::nullopt;
    case IssueLecture::Erreur: break;
    }
    qWarning() << "Registre illisible :" << chemin;
    return std::nullopt;
}

}   // namespace

std::shared_ptr<const Contenu> Charger(Ruche ruche)
{
    if (ruche != Ruche::CurrentUser)
        return std::make_shared<const Contenu>(ruche, false);
    const std::optional<QByteArray> texte = LireTexte(ruche);
    if (!texte)
        return nullptr;
    // Start-up reads the file a score of times, nearly always unchanged: comparing its bytes
    // costs far less than parsing them again.
    static QMutex garde;
    static QByteArray texteLu;
    static std::shared_ptr<const Contenu> dernier;
    QMutexLocker verrou(&garde);
    if (!dernier || texteLu != *texte) {
        std::optional<Contenu> lu = Contenu::DepuisTexte(ruche, *texte);
        if (!lu) {
            qWarning() << "Registre refusé (UTF-16, UTF-32 ou octet nul) :" << CheminFichier(ruche);
            return nullptr;
        }
        dernier = std::make_shared<const Contenu>(std::move(*lu));
        texteLu = *texte;
    }
    return dernier;
}

bool Modifier(Ruche ruche, const std::function<bool(Contenu&)>& modifier)
{
    if (ruche != Ruche::CurrentUser)
        return false;
    const QString dossier = Dossier();
    if (!QDir().mkpath(dossier))
        return false;
    const VerrouFichier verrou(CheminFichier(ruche));
    if (!verrou.Tenu()) {
        qWarning() << "Registre verrouillé :" << dossier;
        return false;
    }
    const std::optional<QByteArray> texte = LireTexte(ruche);
    if (!texte)
        return false;
    std::optional<Contenu> contenu = Contenu::DepuisTexte(ruche, *texte);
    if (!contenu) {   // another program's file, never to be rewritten
        qWarning() << "Registre refusé (UTF-16, UTF-32 ou octet nul) :" << CheminFichier(ruche);
        return false;
    }
    if (!modifier(*contenu))
        return false;
    return !contenu->Modifié() || Enregistrer(ruche, *contenu);
}

bool Existe(Ruche ruche, const QStringList& parties)
{
    const auto c = Charger(ruche);
    return c && c->Existe(parties);
}

bool Créer(Ruche ruche, const QStringList& parties)
{
    return Modifier(ruche, [&](Contenu& c) { return c.Créer(parties); });
}

std::optional<QString> Lire(Ruche ruche, const QStringList& parties, const QString& nom)
{
    const auto c = Charger(ruche);
    return c ? c->Lire(parties, nom) : std::nullopt;
}

bool Ecrire(Ruche ruche, const QStringList& parties, const QString& nom, const QString& valeur)
{
    return Modifier(ruche, [&](Contenu& c) { return c.Ecrire(parties, nom, valeur); });
}

std::optional<QStringList> SousClés(Ruche ruche, const QStringList& parties)
{
    const auto c = Charger(ruche);
    return c ? c->SousClés(parties) : std::nullopt;
}

}   // namespace Registre
