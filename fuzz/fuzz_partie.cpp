// The saved-game reader on any bytes: it must refuse or accept without fault, what it accepts
// must hold only values the game can index with, and it must survive being applied to the
// shared state and written again.
#include "data/PartieEnregistree.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void Exiger(bool condition)
{
    if (!condition)
        std::abort();
}

const QString Version = QStringLiteral("Version 1.03 du 21/06/2006");

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    const QByteArray octets(reinterpret_cast<const char*>(données), static_cast<qsizetype>(taille));
    ContenuPartie c;
    if (LireOctetsPartie(octets, Version, 1, c) != LecturePartie::Lue)
        return 0;

    Exiger(c.ModeJeu == 1 || c.ModeJeu == 2);
    Exiger(c.Niveau >= 1 && c.Niveau <= 4);
    Exiger(c.Langue == 1);
    Exiger(c.Joueur.size() <= MaxNomJoueur);
    Exiger(c.Scores.size() <= MaxScoresPartie);

    auto e = std::make_unique<Etat>();
    AppliquerEnTêtePartie(*e, c);
    AppliquerJeuPartie(*e, c);
    for (int niveau = 1; niveau <= 4; ++niveau)
        Exiger(e->NbScores[niveau] >= 0 && e->NbScores[niveau] <= 10);
    Exiger(e->NbRestants[c.ModeJeu] > 0);

    // Written again, it reads back the same.
    const std::optional<QByteArray> réécrit = OctetsPartie(c);
    Exiger(réécrit.has_value());
    ContenuPartie relu;
    Exiger(LireOctetsPartie(*réécrit, Version, 1, relu) == LecturePartie::Lue);
    Exiger(relu.Score == c.Score && relu.Joueur == c.Joueur && relu.Placé == c.Placé &&
           relu.PointsPerdus == c.PointsPerdus && relu.ModeApprentissage == c.ModeApprentissage);
    return 0;
}
