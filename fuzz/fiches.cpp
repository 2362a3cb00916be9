// libFuzzer harness for the information file as the viewer and the editor open it: any bytes,
// written to the file, give sheets that fit in their record, the same to the viewer and to the
// editor; a file above the bound is read by neither; a sheet the editor saves reads back as
// written and leaves every other byte of the file as it was.
#include "Commun.h"
#include "data/FichierInfo.h"

namespace {
// What a sheet was read from fits in one record: the name's length and bytes, then, when a
// description was read, its length and bytes (a name may fill the record, leaving no room for
// a description's length).
bool TientDansUnEnregistrement(const TypeFiche& f)
{
    return 2 + f.Nom.size() + (f.Texte.isEmpty() ? 0 : 2 + f.Texte.size()) <= TailleFicheInfo;
}

bool Pareilles(const TypeFiche& a, const TypeFiche& b) { return a.Nom == b.Nom && a.Texte == b.Texte; }

QByteArray Lire(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}
}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    static const QString chemin = QDir(fuzz::Env().sauvegarde).filePath(QStringLiteral("TORVANE.INF"));
    const QByteArray entrée(reinterpret_cast<const char*>(données), static_cast<qsizetype>(taille));
    fuzz::Exiger(TientDansUnEnregistrement(DécoderFiche(entrée)));
    fuzz::Poser(chemin, données, taille);

    const bool lisible = qint64(taille) <= TailleMaxFichierInfo;
    FichierEnregistrements éditeur(TailleFicheInfo);
    const OuvertureFichierInfo ouverture = OuvrirFichierInfo(éditeur, chemin);
    fuzz::Exiger((ouverture == OuvertureFichierInfo::Modifiable) == lisible);
    for (int k = 0; k <= NbFichesInfo + 1; ++k) {
        const TypeFiche vue = LireFicheInfo(chemin, k);
        fuzz::Exiger(TientDansUnEnregistrement(vue));
        fuzz::Exiger(Pareilles(vue, LireFiche(éditeur, k)));
        fuzz::Exiger(lisible || (vue.Nom.isEmpty() && vue.Texte.isEmpty()));
    }
    if (!lisible)
        return 0;

    // The editor saves one sheet, chosen by the input: only its record changes, records skipped
    // over to reach it are zeros.
    const int k = 1 + (taille > 0 ? données[0] : 0) % NbFichesInfo;
    const TypeFiche fiche{QStringLiteral("Léman"), QStringLiteral("Eau douce\r\n€ œ ’")};
    fuzz::Exiger(EcrireFiche(éditeur, k, fiche));
    fuzz::Exiger(Pareilles(LireFiche(éditeur, k), fiche));
    fuzz::Exiger(éditeur.Fermer());
    fuzz::Exiger(Pareilles(LireFicheInfo(chemin, k), fiche));
    QByteArray attendu = entrée;
    const qsizetype fin = qsizetype(k) * TailleFicheInfo;
    if (attendu.size() < fin)
        attendu.append(fin - attendu.size(), '\0');
    QByteArray enregistrement = ElémentFiche(fiche).Octets();
    enregistrement.append(TailleFicheInfo - enregistrement.size(), '\0');
    attendu.replace(fin - TailleFicheInfo, TailleFicheInfo, enregistrement);
    fuzz::Exiger(Lire(chemin) == attendu);
    return 0;
}
