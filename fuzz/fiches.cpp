// libFuzzer harness for the information file's reader: any bytes, read as a record and as a
// whole file, must give sheets without reading past a record or crashing.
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
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    const QByteArray octets =
        QByteArray::fromRawData(reinterpret_cast<const char*>(données), static_cast<qsizetype>(taille));
    const TypeFiche seule = DécoderFiche(octets);
    fuzz::Exiger(TientDansUnEnregistrement(seule));
    for (int k = 0; k <= NbFichesInfo + 1; ++k) {
        const TypeFiche f = ExtraireFiche(octets, k);
        fuzz::Exiger(TientDansUnEnregistrement(f));
    }
    return 0;
}
