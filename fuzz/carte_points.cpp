// The hit map torvane.pts as start-up loads it, then looked up as a click would. A loaded map
// names only objects of its layer's stage (a click indexes the catalogue with them), and its row
// marks keep within the run table.
#include "Commun.h"
#include "data/CarteDesPoints.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    // One state for every input, as ChargerPoints fills its tables afresh (and copying a whole
    // state per input would cost more than the reading).
    static auto e = fuzz::NouvelEtat();
    fuzz::Poser(QDir(e->CheminProgramme).filePath(QStringLiteral("torvane.pts")), données, taille);
    if (!ChargerPoints(*e))
        return 0;
    for (int couche = 0; couche <= 1; ++couche) {
        const auto& débuts = e->DébutLigne[couche];
        for (int y = 0; y < NbLignesCarte; ++y)
            fuzz::Exiger(débuts[y] <= débuts[y + 1]);
        fuzz::Exiger(débuts[NbLignesCarte] <= MaxSegments);
        for (int i = 0; i < débuts[NbLignesCarte]; ++i)
            fuzz::Exiger(e->Segments[couche][i].Objet <= NbObjets(couche + 1));
    }
    for (int couche = -1; couche <= 2; ++couche)
        for (long y = -1; y <= NbLignesCarte + 1; y += 31)
            for (long x = -1; x <= 1142; x += 47) {
                const int objet = ObjetSousPoint(*e, couche, x, y);
                fuzz::Exiger(objet >= 0 && objet <= NbObjets(couche + 1));
            }
    return 0;
}
