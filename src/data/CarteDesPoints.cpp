#include "data/CarteDesPoints.h"
#include "data/Chemins.h"
#include "platform/FichierEnregistrements.h"
#include "platform/Messages.h"

#include <QFileInfo>
#include <algorithm>

namespace {

constexpr int TailleEnregistrement = 4;
constexpr int CoucheCourante = 255;
constexpr int DernièreLigne = MaxLignes - 2;   // row y needs DébutLigne(y + 1)

bool Malformé(Etat& e)
{
    Message(e.Textes.value(27), IcôneMessage::Critique, BoutonsMessage::OK, e.FichierPoints);
    return false;
}

}   // namespace

bool ChargerPoints(Etat& e)
{
    e.FichierPoints = CheminComplet(e.CheminProgramme, QStringLiteral("torvane.pts"));
    if (!QFileInfo::exists(e.FichierPoints)) {
        Message(e.Textes.value(132), IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(46));
        return false;
    }

    FichierEnregistrements fichier(TailleEnregistrement);
    // A file that cannot be read, and an empty one (no header), cannot be interpreted either.
    if (!fichier.Ouvrir(e.FichierPoints, FichierEnregistrements::Mode::Lecture) || fichier.NombreEnregistrements() == 0)
        return Malformé(e);

    for (auto& débuts : e.DébutLigne)
        débuts.fill(0);
    for (auto& segments : e.Segments)
        if (segments.size() < static_cast<size_t>(MaxSegments))
            segments.resize(MaxSegments);

    int couche = -1;          // none yet
    int ligne = -1;
    int nbSegments = 0;
    const qint64 total = fichier.NombreEnregistrements();
    for (qint64 k = 0; k < total; ++k) {
        LecteurEnregistrement lecteur;
        TypeSegment s;
        if (!fichier.Lire(lecteur) || !lecteur.Octet(s.Couche) || !lecteur.Entier(s.X) || !lecteur.Octet(s.Objet))
            return Malformé(e);

        if (s.Couche != CoucheCourante && s.Couche != couche) {
            if (s.Couche > 1)
                return Malformé(e);
            if (couche >= 0)
                e.DébutLigne[couche][ligne + 1] = static_cast<std::int16_t>(nbSegments);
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
            if (ligne >= DernièreLigne)
                return Malformé(e);
            ++ligne;
            e.DébutLigne[couche][ligne] = static_cast<std::int16_t>(nbSegments);
        } else {
            if (nbSegments >= MaxSegments)
                return Malformé(e);
            e.Segments[couche][nbSegments] = s;
            ++nbSegments;
        }
    }
    if (couche >= 0)
        e.DébutLigne[couche][ligne + 1] = static_cast<std::int16_t>(nbSegments);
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
