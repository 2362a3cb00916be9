// The hit map torvane.pts as start-up loads it, then looked up as a click would.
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
    for (int couche = -1; couche <= 2; ++couche)
        for (long y = -1; y <= NbLignesCarte + 1; y += 31)
            for (long x = -1; x <= 1142; x += 47) {
                const int objet = ObjetSousPoint(*e, couche, x, y);
                fuzz::Exiger(objet >= 0 && objet <= 255);
            }
    return 0;
}
