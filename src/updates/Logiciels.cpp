#include "updates/Logiciels.h"

#include "data/AccesRegistre.h"
#include "data/Textes.h"
#include "platform/Horloge.h"
#include "platform/Messages.h"

#include <QHash>

const QString CléSérie = QStringLiteral("HKEY_CURRENT_USER\\Software\\Calvenor");
const QString CléMisesAJour = QStringLiteral("HKEY_CURRENT_USER\\Software\\Calvenor\\Updates");

namespace {

QString Texte(const Etat& e, int i) { return i < e.Textes.size() ? e.Textes[i] : QString(); }

bool EstVide(const QString& s) { return s.trimmed().isEmpty(); }

QDate LireDate(const QString& texte)
{
    const QDate d = DateDepuisTexte(texte);
    return d.isValid() ? d : DateVide();
}

// The subkey's "version" value, when the subkey can be opened and the value read.
bool LireVersionSousClé(const RegistreLu& registre, const QString& nom, QString& version)
{
    return registre.LireValeur(CléSérie + QStringLiteral("\\") + nom, QStringLiteral("version"), version) == 0;
}

}   // namespace

bool PlusRécente(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) > 0; }

QDate DateVide() { return QDate(1900, 1, 1); }

QDate DateZéro() { return QDate(1899, 12, 30); }

int ChercherLogiciel(const Etat& e, const QString& nom)
{
    for (int i = 0; i < e.ListeLogiciels.size(); ++i)
        if (e.ListeLogiciels[i].Nom == nom)
            return i;
    return -1;
}

void ConstruireListeLogiciels(Etat& e)
{
    const int n = ChaîneRessource(6000).trimmed().toInt();
    for (int k = 1; k <= n; ++k) {
        const QString ligne = ChaîneRessource(6001 + 2 * (k - 1));
        QString clé, version, titre;
        QDate date;
        if (!EstVide(ExtraireChamp(ligne, 2))) {
            clé = ExtraireChamp(ligne, 1);
            version = ExtraireChamp(ligne, 2);
            date = LireDate(ExtraireChamp(ligne, 3));
            titre = ExtraireChamp(ligne, 4);
        } else {
            clé = ligne;
            version = ChaîneRessource(6002 + 2 * (k - 1));
            date = DateVide();
        }

        const int i = ChercherLogiciel(e, clé);
        if (i >= 0) {
            TypeLogiciel& l = e.ListeLogiciels[i];
            if (PlusRécente(version, l.VersionConnue)) {
                l.VersionConnue = version;
                l.DateConnue = date;
                l.Titre = titre;
            }
            if (version == l.VersionConnue && date > l.DateConnue)
                l.DateConnue = date;
            if (EstVide(l.Titre))
                l.Titre = titre;
        } else {
            TypeLogiciel l;
            l.Nom = clé;
            l.VersionConnue = version;
            l.DateConnue = date;
            l.Titre = titre;
            l.DateInstallée = DateZéro();
            e.ListeLogiciels.push_back(l);
        }
    }
    SynchroniserMisesAJour(e);
}

QString ExtraireNuméroVersion(const QString& s)
{
    if (s.size() < 8)
        return {};
    auto partieDuNuméro = [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; };
    qsizetype début = 7;   // position 8, counted from 1: just after "Version "
    while (début < s.size() && !partieDuNuméro(s[début]))
        ++début;
    qsizetype fin = début;
    while (fin < s.size() && partieDuNuméro(s[fin]))
        ++fin;
    return s.mid(début, fin - début);
}

QDate ExtraireDateVersion(const QString& s)
{
    const qsizetype blanc = s.lastIndexOf(u' ');
    return LireDate(blanc < 0 ? s : s.mid(blanc + 1));
}

void RecenserLogicielsInstallés(Etat& e)
{
    // One reading of the registry for the whole scan, however many programs it lists.
    const RegistreLu registre;
    QStringList noms;
    if (registre.SousClés(CléSérie, noms) != 0)
        return;
    bool changé = false;
    for (const QString& nom : noms) {
        QString v;
        const int i = ChercherLogiciel(e, nom);
        if (i >= 0) {
            TypeLogiciel& l = e.ListeLogiciels[i];
            l.VersionInstallée = QStringLiteral("0.00");
            if (LireVersionSousClé(registre, nom, v)) {
                l.VersionInstallée = ExtraireNuméroVersion(v);
                if (PlusRécente(l.VersionInstallée, l.VersionConnue.trimmed())) {
                    l.VersionConnue = l.VersionInstallée;
                    changé = true;
                }
                l.DateInstallée = ExtraireDateVersion(v);
            }
        } else if (nom != QLatin1String("Updates")) {
            TypeLogiciel l;
            l.Nom = nom;
            l.VersionInstallée = QStringLiteral("0.00");
            l.DateInstallée = DateZéro();
            l.DateConnue = DateZéro();
            if (LireVersionSousClé(registre, nom, v)) {
                l.VersionInstallée = ExtraireNuméroVersion(v);
                l.DateInstallée = ExtraireDateVersion(v);
                l.VersionConnue = l.VersionInstallée;
                l.DateConnue = l.DateInstallée;
            }
            e.ListeLogiciels.push_back(l);
            changé = true;
        }
    }
    if (changé)
        SynchroniserMisesAJour(e);
}

void SynchroniserMisesAJour(Etat& e)
{
    CréerClé(CléMisesAJour);
    const RegistreLu registre;
    int noms = 0;
    registre.NombreValeurs(CléMisesAJour, noms);
    QList<QPair<QString, QString>> àEcrire;
    // What this loop has written so far, by the registry's case-insensitive names: a later entry
    // reads it as it would read the stored value (255 characters at most).
    QHash<QString, QString> écrits;
    auto lire = [&](const QString& nom, QString& v) {
        const auto it = écrits.constFind(nom.toCaseFolded());
        if (it == écrits.cend())
            return registre.LireValeur(CléMisesAJour, nom, v) == 0;
        if (it->size() > 255)
            return false;
        v = *it;
        return true;
    };
    for (TypeLogiciel& l : e.ListeLogiciels) {
        QString v;
        if (lire(l.Nom, v) && !PlusRécente(l.VersionConnue, v)) {
            l.VersionConnue = v;
            continue;
        }
        const QString plié = l.Nom.toCaseFolded();
        if (!écrits.contains(plié) && !registre.Contient(CléMisesAJour, l.Nom)) {
            if (noms >= NbMaxNomsMisesAJour)
                continue;
            ++noms;
        }
        àEcrire.append({l.Nom, l.VersionConnue});
        écrits.insert(plié, l.VersionConnue);
    }
    // Every value in one rewrite of the shared file. A failure (logged by the registry helper)
    // changes nothing for the user: the list keeps its versions for this run.
    if (!àEcrire.isEmpty())
        EcrireValeursRegistre(CléMisesAJour, àEcrire);
}

void AfficherMisesAJour(Etat& e)
{
    auto àSignaler = [](const TypeLogiciel& l) {
        return PlusRécente(l.VersionConnue, l.VersionInstallée) || l.DateInstallée < l.DateConnue;
    };
    bool nouveautés = false;
    for (const TypeLogiciel& l : e.ListeLogiciels) {
        if (l.VersionInstallée.isEmpty() || àSignaler(l)) {
            nouveautés = true;
            break;
        }
    }

    QString texte = Texte(e, 123);
    if (nouveautés) {
        texte += e.SautLigne + e.SautLigne + Texte(e, 146) + e.SautLigne + e.SautLigne;
        for (const TypeLogiciel& l : e.ListeLogiciels) {
            if (!àSignaler(l))
                continue;
            texte += EstVide(l.Titre) ? l.Nom : l.Titre;
            texte += QStringLiteral(" : version ") + l.VersionConnue;
            // 01/01/1900 means no date; so does the zero date of an entry found only in the
            // registry, which must not show as 30/12/1899.
            if (l.DateConnue > DateVide())
                texte += QStringLiteral(" du ") + TexteDate(l.DateConnue);
            texte += e.SautLigne;
        }
    }
    // A thousand programs are more than a message box can show: the message boxes make such a
    // text scroll inside a box that fits the work area.
    Message(texte, IcôneMessage::Information, BoutonsMessage::OK, Texte(e, 124));
}
