// The version page on the program's own path: any bytes, read as a page would be (its character
// set from the page itself), merged into the series list that start-up builds, the list and the
// Updates key kept in step in the registry, then the registry read back. The scan must keep to its
// limits, the list never hold two entries with the same key, Updates never pass its bound, and
// each value read back be what the merge meant to write.
//
// The first byte chooses the registry the check starts from: an empty one, or one whose Updates
// key is nearly full of names left by earlier checks.
#include "Commun.h"
#include "data/AccesRegistre.h"
#include "platform/ClientHttp.h"
#include "updates/Logiciels.h"
#include "updates/PageVersions.h"

#include <QHash>
#include <QSet>

namespace {

// Names left by earlier checks: with the list's own, a few more page entries fit, then none.
constexpr int NomsAnciens = NbMaxNomsMisesAJour - 15;

QString CheminRuche() { return QDir(fuzz::Env().registre).filePath(QStringLiteral("HKEY_CURRENT_USER.reg")); }

// The file of a registry whose Updates key holds NomsAnciens names, made once.
const QByteArray& RucheRemplie()
{
    static const QByteArray texte = [] {
        QFile::remove(CheminRuche());
        QList<QPair<QString, QString>> valeurs;
        for (int k = 0; k < NomsAnciens; ++k)
            valeurs.append({QStringLiteral("ancien%1").arg(k), QStringLiteral("1.00")});
        if (CréerClé(CléMisesAJour) != 0 || EcrireValeursRegistre(CléMisesAJour, valeurs) != 0)
            std::abort();
        QFile f(CheminRuche());
        if (!f.open(QIODevice::ReadOnly))
            std::abort();
        return f.readAll();
    }();
    return texte;
}

// The registry's name for a key: its case does not count, nor its outer spaces.
QString NomDuRegistre(const QString& nom) { return nom.trimmed().toCaseFolded(); }

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    fuzz::Env();
    if (taille == 0)
        return 0;
    const bool remplie = données[0] & 1;
    const QByteArray ruche = remplie ? RucheRemplie() : QByteArray();
    QFile::remove(CheminRuche());
    if (remplie)
        fuzz::Poser(CheminRuche(), reinterpret_cast<const std::uint8_t*>(ruche.constData()),
                    static_cast<std::size_t>(ruche.size()));

    const QByteArray octets(reinterpret_cast<const char*>(données + 1), static_cast<qsizetype>(taille - 1));
    const QString page = DécoderPageWeb(octets, "text/html");
    const QVector<EntréeVersion> entrées = LireEntréesVersions(page);
    fuzz::Exiger(entrées.size() <= NbMaxEntréesPageVersions);
    for (const EntréeVersion& entrée : entrées)
        fuzz::Exiger(entrée.Nom.size() <= LongueurMaxChampVersion && entrée.Version.size() <= LongueurMaxChampVersion
                     && entrée.Titre.size() <= LongueurMaxChampVersion && entrée.Date.isValid()
                     && !entrée.Nom.trimmed().isEmpty() && !entrée.Version.trimmed().isEmpty()
                     && !entrée.Titre.trimmed().isEmpty() && !entrée.Nom.contains(QChar(u'\0'))
                     && !entrée.Version.contains(QChar(u'\0')));

    // As start-up leaves the list, then the check's merge, registry included.
    std::unique_ptr<Etat> e = fuzz::NouvelEtat();
    ConstruireListeLogiciels(*e);
    const qsizetype avant = e->ListeLogiciels.size();
    IntégrerPageVersions(*e, page);

    QSet<QString> clés;
    for (const TypeLogiciel& l : e->ListeLogiciels)
        clés.insert(l.Nom);
    fuzz::Exiger(clés.size() == e->ListeLogiciels.size() && e->ListeLogiciels.size() <= avant + entrées.size());
    // Each entry of the page is in the list with the page's last title for it, and its version
    // never went down.
    QHash<QString, QString> titres;
    for (const EntréeVersion& entrée : entrées)
        titres.insert(entrée.Nom, entrée.Titre);
    for (const EntréeVersion& entrée : entrées) {
        const int i = ChercherLogiciel(*e, entrée.Nom);
        fuzz::Exiger(i >= 0 && e->ListeLogiciels[i].Titre == titres.value(entrée.Nom)
                     && !PlusRécente(entrée.Version, e->ListeLogiciels[i].VersionConnue));
    }

    // Read back: entries that share a registry name share one value, the greatest of their
    // versions, which the last of them holds; none holds a greater one.
    const RegistreLu lu;
    QHash<QString, qsizetype> dernière;
    for (qsizetype i = 0; i < e->ListeLogiciels.size(); ++i)
        dernière.insert(NomDuRegistre(e->ListeLogiciels[i].Nom), i);
    QSet<QString> rangés;
    for (qsizetype i = 0; i < e->ListeLogiciels.size(); ++i) {
        const TypeLogiciel& l = e->ListeLogiciels[i];
        QString v;
        if (lu.LireValeur(CléMisesAJour, l.Nom, v) != 0)
            continue;   // no room was left for it
        rangés.insert(NomDuRegistre(l.Nom));
        fuzz::Exiger(!PlusRécente(l.VersionConnue, v));
        fuzz::Exiger(dernière.value(NomDuRegistre(l.Nom)) != i || v == l.VersionConnue);
    }
    // What earlier checks left stays, and the key never passes its bound.
    int anciens = 0;
    for (int k = 0; remplie && k < NomsAnciens; ++k) {
        const QString nom = QStringLiteral("ancien%1").arg(k);
        QString v;
        fuzz::Exiger(lu.LireValeur(CléMisesAJour, nom, v) == 0);
        anciens += !rangés.contains(NomDuRegistre(nom));
    }
    fuzz::Exiger(anciens + rangés.size() <= NbMaxNomsMisesAJour);
    return 0;
}
