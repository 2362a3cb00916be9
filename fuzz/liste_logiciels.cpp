// The series list taken from a registry file as other programs of the series leave it: the
// resource list, the installed-program scan and the news reminder, as start-up runs them.
#include "Commun.h"
#include "updates/Logiciels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    auto e = fuzz::NouvelEtat();
    fuzz::Poser(QDir(fuzz::Env().registre).filePath(QStringLiteral("HKEY_CURRENT_USER.reg")), données, taille);
    ConstruireListeLogiciels(*e);
    RecenserLogicielsInstallés(*e);
    AfficherMisesAJour(*e);
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(données), static_cast<qsizetype>(taille));
    ExtraireNuméroVersion(texte);
    ExtraireDateVersion(texte);
    return 0;
}
