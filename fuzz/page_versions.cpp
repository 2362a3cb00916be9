// The version page: any bytes, read as a page would be (its character set from the page itself),
// scanned for entries and merged into the series list that start-up builds. The scan must end,
// keep to its limits, and never leave two list entries with the same key.
#include "Commun.h"
#include "platform/ClientHttp.h"
#include "updates/Logiciels.h"
#include "updates/PageVersions.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    fuzz::Env();
    const QByteArray octets(reinterpret_cast<const char*>(données), static_cast<qsizetype>(taille));
    const QVector<EntréeVersion> entrées = LireEntréesVersions(DécoderPageWeb(octets, QByteArray()));
    fuzz::Exiger(entrées.size() <= NbMaxEntréesPageVersions);

    // The list as built from the resources, without its registry step: the merge is what is tried.
    std::unique_ptr<Etat> e = fuzz::NouvelEtat();
    const int n = ChaîneRessource(6000).toInt();
    for (int k = 1; k <= n; ++k) {
        const QString ligne = ChaîneRessource(6001 + 2 * (k - 1));
        TypeLogiciel l;
        l.Nom = ExtraireChamp(ligne, 1);
        l.VersionConnue = ExtraireChamp(ligne, 2);
        e->ListeLogiciels.push_back(l);
    }
    const qsizetype avant = e->ListeLogiciels.size();
    for (const EntréeVersion& entrée : entrées) {
        fuzz::Exiger(entrée.Nom.size() <= LongueurMaxChampVersion && entrée.Version.size() <= LongueurMaxChampVersion
                     && entrée.Titre.size() <= LongueurMaxChampVersion);
        fuzz::Exiger(entrée.Date.isValid() && !entrée.Nom.trimmed().isEmpty() && !entrée.Version.trimmed().isEmpty()
                     && !entrée.Titre.trimmed().isEmpty());
        const int trouvé = ChercherLogiciel(*e, entrée.Nom);
        const QString versionAvant = trouvé < 0 ? QString() : e->ListeLogiciels[trouvé].VersionConnue;
        FusionnerEntréeVersion(*e, entrée);
        const TypeLogiciel& l = e->ListeLogiciels[trouvé < 0 ? e->ListeLogiciels.size() - 1 : trouvé];
        // The title always follows the page; the version never goes down.
        fuzz::Exiger(l.Nom == entrée.Nom && l.Titre == entrée.Titre && !PlusRécente(versionAvant, l.VersionConnue));
    }

    QSet<QString> clés;
    for (const TypeLogiciel& l : e->ListeLogiciels)
        clés.insert(l.Nom);
    fuzz::Exiger(clés.size() == e->ListeLogiciels.size() && e->ListeLogiciels.size() <= avant + entrées.size());
    return 0;
}
