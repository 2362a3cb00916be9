// libFuzzer harness for the information file's reader: any bytes, read as a record and as a
// whole file, must give sheets without reading past a record or crashing.
#include "Commun.h"
#include "data/FichierInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    const QByteArray octets =
        QByteArray::fromRawData(reinterpret_cast<const char*>(données), static_cast<qsizetype>(taille));
    const TypeFiche seule = DécoderFiche(octets);
    fuzz::Exiger(seule.Nom.size() + seule.Texte.size() + 4 <= TailleFicheInfo);
    for (int k = 0; k <= NbFichesInfo + 1; ++k) {
        const TypeFiche f = ExtraireFiche(octets, k);
        fuzz::Exiger(f.Nom.size() + f.Texte.size() + 4 <= TailleFicheInfo);
    }
    return 0;
}
