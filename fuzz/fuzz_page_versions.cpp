// libFuzzer harness for the version page: any bytes, read as a page would be (character set
// from the page itself), scanned for entries and merged into a series list. The scan must end,
// keep to its limits and never leave two list entries with the same key.
#include "platform/ClientHttp.h"
#include "updates/PageVersions.h"

#include <QSet>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    const QByteArray octets(reinterpret_cast<const char*>(données), static_cast<qsizetype>(taille));
    const QString page = DécoderPageWeb(octets, QByteArray());
    const QVector<EntréeVersion> entrées = LireEntréesVersions(page);
    if (entrées.size() > NbMaxEntréesPageVersions)
        std::abort();

    Etat e;
    TypeLogiciel propre;
    propre.Nom = QStringLiteral("Torvane");
    propre.VersionConnue = QStringLiteral("1.03");
    propre.DateConnue = QDate(2006, 6, 22);
    e.ListeLogiciels.push_back(propre);
    for (const EntréeVersion& entrée : entrées) {
        if (entrée.Nom.size() > LongueurMaxChampVersion || entrée.Version.size() > LongueurMaxChampVersion
            || entrée.Titre.size() > LongueurMaxChampVersion || !entrée.Date.isValid()
            || entrée.Nom.trimmed().isEmpty() || entrée.Version.trimmed().isEmpty() || entrée.Titre.trimmed().isEmpty())
            std::abort();
        FusionnerEntréeVersion(e, entrée);
    }

    QSet<QString> clés;
    for (const TypeLogiciel& l : e.ListeLogiciels)
        clés.insert(l.Nom);
    if (clés.size() != e.ListeLogiciels.size() || e.ListeLogiciels.size() > entrées.size() + 1)
        std::abort();
    return 0;
}
