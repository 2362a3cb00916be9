// Record files of any record size, read item by item in the order the input's first bytes choose.
#include "Commun.h"
#include "platform/FichierEnregistrements.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    // The first two bytes choose the record size and the field order, so with fewer there is
    // nothing to read.
    if (taille < 2)
        return 0;
    fuzz::Env();
    // The record size runs from 1 to 128: a first byte of 200 gives 1 + 200 % 128 = 73.
    const int tailleEnregistrement = 1 + données[0] % 128;
    const std::uint8_t ordre = données[1];
    const QString chemin = QDir(fuzz::Env().sauvegarde).filePath(QStringLiteral("ESSAI.DAT"));
    fuzz::Poser(chemin, données + 2, taille - 2);
    FichierEnregistrements f(tailleEnregistrement);
    if (!f.Ouvrir(chemin, FichierEnregistrements::Mode::Lecture))
        return 0;
    // Only whole records count: 150 bytes of file at size 73 make 2 records, and the last 4 bytes
    // are left over.
    fuzz::Exiger(f.NombreEnregistrements() == static_cast<qint64>(taille - 2) / tailleEnregistrement);
    for (int i = 0; !f.FinDeFichier() && i < 4096; ++i) {
        LecteurEnregistrement r;
        fuzz::Exiger(f.Lire(r));
        for (int champ = 0; champ < 4; ++champ) {
            std::int16_t entier;
            std::int32_t long_;
            std::uint8_t octet;
            QString texte;
            // Each two-bit pair of the order byte, lowest first, picks the field's kind: 0x1B (00
            // 01 10 11) reads text, byte, long, then integer.
            switch ((ordre >> (2 * champ)) & 3) {
            case 0: r.Entier(entier); break;
            case 1: r.Long(long_); break;
            case 2: r.Octet(octet); break;
            default:
                if (r.Texte(texte))
                    fuzz::Exiger(texte.size() <= tailleEnregistrement);
            }
        }
    }
    return 0;
}
