// The saved-game reader on any bytes: it must refuse or accept without fault, what it accepts
// must hold only values the game can index with, and it must survive being applied to the
// shared state and written again.
#include "Commun.h"
#include "data/PartieEnregistree.h"

namespace {
const QString Version = QStringLiteral("Version 1.03 du 21/06/2006");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    const QByteArray octets(reinterpret_cast<const char*>(données), static_cast<qsizetype>(taille));
    ContenuPartie c;
    if (LireOctetsPartie(octets, Version, 1, c) != LecturePartie::Lue)
        return 0;

    fuzz::Exiger(c.ModeJeu == 1 || c.ModeJeu == 2);
    fuzz::Exiger(c.Niveau >= 1 && c.Niveau <= 4);
    fuzz::Exiger(c.Langue == 1);
    fuzz::Exiger(c.Joueur.size() <= MaxNomJoueur);
    fuzz::Exiger(c.Scores.size() <= MaxScoresPartie);

    auto e = std::make_unique<Etat>();
    AppliquerEnTêtePartie(*e, c);
    AppliquerJeuPartie(*e, c);
    for (int niveau = 1; niveau <= 4; ++niveau)
        fuzz::Exiger(e->NbScores[niveau] >= 0 && e->NbScores[niveau] <= 10);
    fuzz::Exiger(e->NbRestants[c.ModeJeu] > 0);

    // Written again, it reads back the same.
    const std::optional<QByteArray> réécrit = OctetsPartie(c);
    fuzz::Exiger(réécrit.has_value());
    ContenuPartie relu;
    fuzz::Exiger(LireOctetsPartie(*réécrit, Version, 1, relu) == LecturePartie::Lue);
    fuzz::Exiger(relu.Score == c.Score && relu.Joueur == c.Joueur && relu.Placé == c.Placé
                 && relu.PointsPerdus == c.PointsPerdus && relu.ModeApprentissage == c.ModeApprentissage);
    return 0;
}
