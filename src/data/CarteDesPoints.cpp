#include "data/CarteDesPoints.h"
#include "data/Chemins.h"
#include "data/Textes.h"
#include "platform/FichierEnregistrements.h"
#include "platform/FichiersSurs.h"
#include "platform/Messages.h"

#include <algorithm>
#include <array>

namespace {

constexpr int TailleEnregistrement = 4;
constexpr int CoucheCourante = 255;
constexpr int DernièreLigne = MaxLignes - 2;   // row y needs DébutLigne(y + 1)
// The largest map: the header, then per layer every row mark and as many runs as the tables hold
// (a partial record at the end is not read).
constexpr qint64 TailleMax = TailleEnregistrement * (1 + 2 * (NbLignesCarte + MaxSegments)) + TailleEnregistrement - 1;

bool Malformé(Etat& e)
{
    Message(e.Textes.value(27), IcôneMessage::Critique, BoutonsMessage::OK, e.FichierPoints);
    return false;
}

}   // namespace

bool ChargerPoints(Etat& e)
{
    e.FichierPoints = CheminComplet(e.CheminProgramme, QStringLiteral("torvane.pts"));
    QByteArray contenu;
    const IssueLecture issue = LireFichierBorné(e.FichierPoints, TailleMax, contenu);
    if (issue == IssueLecture::Absent) {
        Message(e.Textes.value(132), IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(46));
        return false;
    }
    // A file that cannot be read, a pipe or a device, one larger than any map, and an empty one
    // (no header) cannot be interpreted either.
    FichierEnregistrements fichier(TailleEnregistrement);
    fichier.OuvrirDonnées(contenu);
    if (issue != IssueLecture::Lu || fichier.NombreEnregistrements() == 0)
        return Malformé(e);

    for (auto& débuts : e.DébutLigne)
        débuts.fill(0);
    for (auto& segments : e.Segments)
        if (segments.size() < static_cast<size_t>(MaxSegments))
            segments.resize(MaxSegments);

    int couche = -1;   // none yet
    int ligne = -1;
    int nbSegments = 0;
    std::array<int, 2> lignesLues{-1, -1};   // per layer, once it is closed; -1 while never opened
    auto fermerCouche = [&] {
        if (couche >= 0) {
            e.DébutLigne[couche][ligne + 1] = static_cast<std::int16_t>(nbSegments);
            lignesLues[couche] = ligne + 1;
        }
    };
    const qint64 total = fichier.NombreEnregistrements();
    for (qint64 k = 0; k < total; ++k) {
        LecteurEnregistrement lecteur;
        TypeSegment s;
        if (!fichier.Lire(lecteur) || !lecteur.Octet(s.Couche) || !lecteur.Entier(s.X) || !lecteur.Octet(s.Objet))
            return Malformé(e);

        if (s.Couche != CoucheCourante && s.Couche != couche) {
            // A layer that comes back would be filled again over its first pass.
            if (s.Couche > 1 || lignesLues[s.Couche] >= 0)
                return Malformé(e);
            fermerCouche();
            couche = s.Couche;
            ligne = -1;
            nbSegments = 0;
        }

        if (k == 0) {
            if (s.X != 0 || s.Objet != 4)
                return Malformé(e);
            continue;
        }
        if (couche < 0)
            return Malformé(e);
        if (s.X == 0 && s.Objet == 0) {
            if (ligne >= std::min(DernièreLigne, NbLignesCarte - 1))
                return Malformé(e);
            ++ligne;
            e.DébutLigne[couche][ligne] = static_cast<std::int16_t>(nbSegments);
        } else {
            // The object indexes the catalogue on a click: 0 (no object) or one of the layer's stage.
            if (nbSegments >= MaxSegments || s.Objet > NbObjets(couche + 1))
                return Malformé(e);
            e.Segments[couche][nbSegments] = s;
            ++nbSegments;
        }
    }
    fermerCouche();
    // Both layers, each with every row of the map: a cut file would leave part of the map dead.
    for (const int lignes : lignesLues)
        if (lignes != NbLignesCarte)
            return Malformé(e);
    return true;
}

int ObjetSousPoint(const Etat& e, int couche, long x, long y)
{
    if ((couche != 0 && couche != 1) || y < 0 || y > DernièreLigne)
        return 0;
    const auto& segments = e.Segments[couche];
    const int début = e.DébutLigne[couche][y];
    const int fin = std::min<int>(e.DébutLigne[couche][y + 1], static_cast<int>(segments.size()));
    int objet = 0;
    for (int i = début; i < fin; ++i) {
        if (segments[i].X >= x)
            break;
        objet = segments[i].Objet;
    }
    return objet;
}
