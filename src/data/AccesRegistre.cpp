/*
 * Turns registry calls that name a key by its full path into calls on the Registre layer. Analyser
 * trims the path, splits it at backslashes and resolves the first part to a hive, and every entry
 * point goes through it. A value read loads the hive anew through Registre::Charger, while
 * RegistreLu keeps the one content it loaded. Open keys are numbered from a static counter and
 * kept in a static table with their hive and key names, and an enumeration caches its subkey list
 * in that entry. Writes go through Registre::Modifier under HKEY_CURRENT_USER only.
 */
#include "data/AccesRegistre.h"
#include "platform/Registre.h"

#include <QHash>
#include <QStringList>
#include <QtDebug>

namespace {

// The hive name counts as a part, so a path may hold the hive and at most 31 keys below it.
constexpr int MaxParties = 32;
constexpr int MaxCaractèresValeur = 255;   // the read buffer holds 256 bytes with the final NUL

struct CléOuverte {
    Registre::Ruche ruche;
    QStringList parties;
    std::optional<QStringList> sousClés;   // read at the start of an enumeration
};

QHash<long, CléOuverte>& Handles()
{
    // A handle stays here until FermerClé removes it, so a key that is never closed keeps its
    // entry for the whole run.
    static QHash<long, CléOuverte> handles;
    return handles;
}

// Trimmed of blanks and split at every backslash, empty parts dropped.
QStringList Découper(const QString& chemin)
{
    qsizetype début = 0, fin = chemin.size();
    // Only the space character is trimmed. With two backslashes in a row or one at the end, the
    // empty parts are dropped, so "HKEY_CURRENT_USER\Software\" gives the two parts
    // HKEY_CURRENT_USER and Software.
    while (début < fin && chemin[début] == u' ')
        ++début;
    while (fin > début && chemin[fin - 1] == u' ')
        --fin;
    return chemin.mid(début, fin - début).split(u'\\', Qt::SkipEmptyParts);
}

QString SansBlancsAutour(const QString& texte)
{
    qsizetype début = 0, fin = texte.size();
    while (début < fin && texte[début] == u' ')
        ++début;
    while (fin > début && texte[fin - 1] == u' ')
        --fin;
    return texte.mid(début, fin - début);
}

// The hive and the key names below it; nothing for a path that names no key.
std::optional<std::pair<Registre::Ruche, QStringList>> Analyser(const QString& chemin)
{
    QStringList parties = Découper(chemin);
    if (parties.isEmpty() || parties.size() > MaxParties)
        return std::nullopt;
    // takeFirst takes the hive name off the list, so the second member of the pair holds only the
    // key names below the hive.
    const auto ruche = Registre::RucheNommée(parties.takeFirst());
    if (!ruche)
        return std::nullopt;
    return std::make_pair(*ruche, parties);
}

int LireDans(const std::shared_ptr<const Registre::Contenu>& contenu, const QString& chemin, const QString& nom,
             QString& valeur)
{
    const auto clé = Analyser(chemin);
    // Gives -1 for a path that does not parse, for missing content or for a missing key. Gives -2
    // for a missing or overlong value. In both cases `valeur` is left untouched.
    if (!clé || !contenu || !contenu->Existe(clé->second))
        return -1;
    const auto lu = contenu->Lire(clé->second, SansBlancsAutour(nom));
    // A value of 255 characters is read, and one of 256 gives -2.
    if (!lu || lu->size() > MaxCaractèresValeur)
        return -2;
    valeur = *lu;
    return 0;
}

}   // namespace

long OuvrirClé(const QString& chemin)
{
    const auto analysé = Analyser(chemin);
    if (!analysé || !Registre::Existe(analysé->first, analysé->second))
        return -1;
    // Handles start at 1 and are never reused during a run, so -1 cannot collide with a handle.
    static long prochain = 1;
    const long clé = prochain++;
    Handles().insert(clé, CléOuverte{analysé->first, analysé->second, std::nullopt});
    return clé;
}

int FermerClé(long clé) { return Handles().remove(clé) ? 0 : -1; }

int CréerClé(const QString& chemin)
{
    // The hive is matched here by its upper-cased name rather than through Analyser. An empty path
    // gives -2, and more than 32 parts gives -1 before the hive is checked.
    QStringList parties = Découper(chemin);
    if (parties.size() > MaxParties)
        return -1;
    if (parties.isEmpty() || parties.first().toUpper() != QLatin1String("HKEY_CURRENT_USER"))
        return -2;
    parties.removeFirst();
    return Registre::Créer(Registre::Ruche::CurrentUser, parties) ? 0 : -1;
}

int LireValeurRegistre(const QString& chemin, const QString& nom, QString& valeur)
{
    const auto clé = Analyser(chemin);
    if (!clé)
        return -1;
    return LireDans(Registre::Charger(clé->first), chemin, nom, valeur);
}

int EcrireValeurRegistre(const QString& chemin, const QString& nom, const QString& valeur)
{
    return EcrireValeursRegistre(chemin, {{nom, valeur}});
}

int EcrireValeursRegistre(const QString& chemin, const QList<QPair<QString, QString>>& valeurs)
{
    const auto clé = Analyser(chemin);
    if (!clé || clé->first != Registre::Ruche::CurrentUser)
        return -1;
    // Stays -2 when the lambda never runs, so a write that never took place is not reported as
    // done.
    int résultat = -2;
    const bool écrit = Registre::Modifier(clé->first, [&](Registre::Contenu& c) {
        if (!c.Existe(clé->second)) {
            résultat = -1;
            return false;
        }
        // Trimmed as a read trims them, so that every name written can be read back.
        for (const auto& [nom, valeur] : valeurs)
            c.Ecrire(clé->second, SansBlancsAutour(nom), valeur);
        résultat = 0;
        return true;
    });
    // The hive read but not written back (locked, full disk, too large): the values are not stored.
    if (résultat == 0 && !écrit)
        résultat = -2;
    if (résultat == -2)
        qWarning().noquote() << "Registre non écrit :" << chemin << résultat;
    return résultat;
}

int EcrireValeurRegistreBis(const QString& chemin, const QString& nom, const QString& valeur)
{
    return EcrireValeurRegistre(chemin, nom, valeur);
}

int EnumérerSousClé(long clé, int index, QString& nom)
{
    const auto it = Handles().find(clé);
    if (it == Handles().end() || index < 0)
        return -1;
    // The list is read once, at the first index, and the enumeration goes through that reading.
    if (index == 0 || !it->sousClés)
        it->sousClés = Registre::SousClés(it->ruche, it->parties);
    // A key removed since the handle was opened makes Registre::SousClés give nothing, and that is
    // answered with -1.
    if (!it->sousClés || index >= it->sousClés->size())
        return -1;
    nom = it->sousClés->at(index);
    return 0;
}

// Loaded once, so writes made after construction are not seen through this object.
RegistreLu::RegistreLu() : contenu_(Registre::Charger(Registre::Ruche::CurrentUser)) {}

int RegistreLu::LireValeur(const QString& chemin, const QString& nom, QString& valeur) const
{
    const auto clé = Analyser(chemin);
    // A path that does not parse passes this check, and LireDans then answers -1 for it.
    if (clé && clé->first != Registre::Ruche::CurrentUser)
        return -1;
    return LireDans(contenu_, chemin, nom, valeur);
}

int RegistreLu::SousClés(const QString& chemin, QStringList& noms) const
{
    const auto clé = Analyser(chemin);
    if (!clé || clé->first != Registre::Ruche::CurrentUser || !contenu_)
        return -1;
    const auto lues = contenu_->SousClés(clé->second);
    if (!lues)
        return -1;
    noms = *lues;
    return 0;
}

int RegistreLu::NombreValeurs(const QString& chemin, int& nombre) const
{
    const auto clé = Analyser(chemin);
    if (!clé || clé->first != Registre::Ruche::CurrentUser || !contenu_)
        return -1;
    const auto n = contenu_->NombreValeurs(clé->second);
    if (!n)
        return -1;
    nombre = *n;
    return 0;
}

bool RegistreLu::Contient(const QString& chemin, const QString& nom) const
{
    const auto clé = Analyser(chemin);
    // Unlike LireValeur, this has no 255-character limit, so a value too long to read still counts
    // as present.
    return clé && clé->first == Registre::Ruche::CurrentUser && contenu_
        && contenu_->Lire(clé->second, SansBlancsAutour(nom)).has_value();
}
