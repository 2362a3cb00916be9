#include "data/AccesRegistre.h"
#include "platform/Registre.h"

#include <QHash>
#include <QStringList>

namespace {

constexpr int MaxParties = 32;
constexpr int MaxCaractèresValeur = 255;   // the read buffer holds 256 bytes with the final NUL

struct CléOuverte {
    Registre::Ruche ruche;
    QStringList parties;
};

QHash<long, CléOuverte>& Handles()
{
    static QHash<long, CléOuverte> handles;
    return handles;
}

// Trimmed of blanks and split at every backslash, empty parts dropped.
QStringList Découper(const QString& chemin)
{
    qsizetype début = 0, fin = chemin.size();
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

}   // namespace

long OuvrirClé(const QString& chemin)
{
    QStringList parties = Découper(chemin);
    if (parties.isEmpty() || parties.size() > MaxParties)
        return -1;
    const auto ruche = Registre::RucheNommée(parties.takeFirst());
    if (!ruche || !Registre::Existe(*ruche, parties))
        return -1;
    static long prochain = 1;
    const long clé = prochain++;
    Handles().insert(clé, CléOuverte{*ruche, parties});
    return clé;
}

int FermerClé(long clé)
{
    return Handles().remove(clé) ? 0 : -1;
}

int CréerClé(const QString& chemin)
{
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
    const long clé = OuvrirClé(chemin);
    if (clé == -1)
        return -1;
    const CléOuverte ouverte = Handles().value(clé);
    FermerClé(clé);
    const auto lu = Registre::Lire(ouverte.ruche, ouverte.parties, SansBlancsAutour(nom));
    if (!lu || lu->size() > MaxCaractèresValeur)
        return -2;
    valeur = *lu;
    return 0;
}

int EcrireValeurRegistre(const QString& chemin, const QString& nom, const QString& valeur)
{
    const long clé = OuvrirClé(chemin);
    if (clé == -1)
        return -1;
    const CléOuverte ouverte = Handles().value(clé);
    FermerClé(clé);
    return Registre::Ecrire(ouverte.ruche, ouverte.parties, nom, valeur) ? 0 : -2;
}

int EcrireValeurRegistreBis(const QString& chemin, const QString& nom, const QString& valeur)
{
    return EcrireValeurRegistre(chemin, nom, valeur);
}

int EnumérerSousClé(long clé, int index, QString& nom)
{
    const auto it = Handles().constFind(clé);
    if (it == Handles().cend() || index < 0)
        return -1;
    const auto noms = Registre::SousClés(it->ruche, it->parties);
    if (!noms || index >= noms->size())
        return -1;
    nom = noms->at(index);
    return 0;
}
