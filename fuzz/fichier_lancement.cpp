// A set-up file loaded as at start-up (or from the file dialog), then written back.
#include "Commun.h"
#include "data/FichierLancement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    auto e = fuzz::NouvelEtat();
    e->NomFichierParam = QDir(fuzz::Env().sauvegarde).filePath(QStringLiteral("ESSAI.SCL"));
    fuzz::Poser(e->NomFichierParam, données, taille);
    ChargerFichierLancement(*e);
    for (int niveau = 1; niveau <= 4; ++niveau)
        fuzz::Exiger(e->NbScores[niveau] >= 0 && e->NbScores[niveau] <= 10);
    for (int i = 1; i <= 2; ++i)
        fuzz::Exiger(e->OrdreEtapes[i] >= 0 && e->OrdreEtapes[i] <= 2);
    // Loaded or the default, the set-up leaves something to play: a game divides by what is in play.
    bool enJeu = false;
    for (int k = 1; k <= NbObjetsTotal; ++k)
        enJeu = enJeu || !e->Objets[k].Exclu;
    fuzz::Exiger(enJeu);
    // What was accepted is written again and read back the same.
    if (e->NomFichierParam.endsWith(QStringLiteral("ESSAI.SCL")) && EcrireFichierLancement(*e, true)) {
        auto relu = fuzz::NouvelEtat();
        relu->NomFichierParam = e->NomFichierParam;
        fuzz::Exiger(LireFichierLancement(*relu));
        for (int niveau = 1; niveau <= 4; ++niveau)
            fuzz::Exiger(relu->NbScores[niveau] == e->NbScores[niveau]);
    }
    return 0;
}
