// The series list taken from a registry file as other programs of the series leave it: the
// resource list, the installed-program scan and the news reminder, as start-up runs them. The
// list is the resource's programs in their order, then each other program installed here once,
// in the registry's order; only installed programs have an installed version, made of digits
// and dots; every date is a date; and the Updates key gains no name past its bound.
#include "Commun.h"
#include "data/AccesRegistre.h"
#include "updates/Logiciels.h"

#include <QSet>

namespace {

QString CheminRuche() { return QDir(fuzz::Env().registre).filePath(QStringLiteral("HKEY_CURRENT_USER.reg")); }

// The resource's keys, in the list's order, from an empty registry.
const QStringList& ClésRessource()
{
    static const QStringList clés = [] {
        QFile::remove(CheminRuche());
        auto e = fuzz::NouvelEtat();
        ConstruireListeLogiciels(*e);
        QFile::remove(CheminRuche());
        QStringList noms;
        for (const TypeLogiciel& l : e->ListeLogiciels)
            noms.append(l.Nom);
        return noms;
    }();
    return clés;
}

bool ChiffresEtPoints(const QString& texte)
{
    for (const QChar c : texte)
        if (!(c >= u'0' && c <= u'9') && c != u'.')
            return false;
    return true;
}

int NomsMisesAJour()
{
    int n = 0;
    RegistreLu().NombreValeurs(CléMisesAJour, n);
    return n;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    const QStringList& ressource = ClésRessource();
    auto e = fuzz::NouvelEtat();
    fuzz::Poser(CheminRuche(), données, taille);
    const int nomsAvant = NomsMisesAJour();
    ConstruireListeLogiciels(*e);
    RecenserLogicielsInstallés(*e);
    AfficherMisesAJour(*e);

    // The scan only adds the series key's subkeys; the run itself adds none but Updates.
    QStringList sousClés;
    RegistreLu().SousClés(CléSérie, sousClés);
    const QSet<QString> installés(sousClés.cbegin(), sousClés.cend());
    QStringList attendues = ressource;
    for (const QString& nom : sousClés)
        if (nom != QLatin1String("Updates") && !attendues.contains(nom))
            attendues.append(nom);
    fuzz::Exiger(e->ListeLogiciels.size() == attendues.size());
    for (int i = 0; i < e->ListeLogiciels.size(); ++i) {
        const TypeLogiciel& l = e->ListeLogiciels[i];
        fuzz::Exiger(l.Nom == attendues[i] && ChercherLogiciel(*e, l.Nom) == i);
        fuzz::Exiger(ChiffresEtPoints(l.VersionInstallée));
        fuzz::Exiger(installés.contains(l.Nom) || (l.VersionInstallée.isEmpty() && l.DateInstallée == DateZéro()));
        fuzz::Exiger(l.DateInstallée.isValid() && l.DateConnue.isValid());
    }
    fuzz::Exiger(NomsMisesAJour() <= std::max(nomsAvant, NbMaxNomsMisesAJour));

    // The installed version's parts: a number found in the text after "Version ", and a date.
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(données), static_cast<qsizetype>(taille));
    const QString numéro = ExtraireNuméroVersion(texte);
    fuzz::Exiger(ChiffresEtPoints(numéro));
    fuzz::Exiger(numéro.isEmpty() || (texte.size() >= 8 && texte.indexOf(numéro, 7) >= 0));
    fuzz::Exiger(ExtraireDateVersion(texte).isValid());
    return 0;
}
