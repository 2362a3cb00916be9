// An HTTP answer from a server: any bytes, read whole and again in pieces of the size the first
// byte gives, the body wanted as soon as the headers are in, the connection closed or not at the
// end as its low bit says. Both readings must agree, the body keep within the cap, and an answer
// that ended stay as it is whatever comes after.
#include "Commun.h"
#include "platform/LecteurReponseHttp.h"

namespace {

struct Lu {
    LecteurRéponseHttp::État état;
    int statut;
    QByteArray corps;
    QByteArray type;
    QByteArray emplacement;
};

Lu Lire(QByteArrayView octets, qsizetype morceau, bool fermée)
{
    using État = LecteurRéponseHttp::État;
    LecteurRéponseHttp l;
    État é = l.Où();
    for (qsizetype i = 0; i < octets.size(); i += morceau) {
        é = l.Recevoir(octets.sliced(i, qMin(morceau, octets.size() - i)));
        if (é == État::EntêtesReçus)
            é = l.LireCorps();
        fuzz::Exiger(l.Corps().size() <= TailleMaxPageWeb);
    }
    if (fermée)
        é = l.FinDeConnexion();
    fuzz::Exiger(é == l.Où());
    fuzz::Exiger(é != État::Tronqué || l.Corps().size() == TailleMaxPageWeb);
    if (é == État::Fini || é == État::Tronqué || é == État::Invalide) {
        const QByteArray corps = l.Corps();
        fuzz::Exiger(l.Recevoir(octets) == é && l.LireCorps() == é && l.FinDeConnexion() == é);
        fuzz::Exiger(l.Corps() == corps);
    }
    return {é, l.Statut(), l.Corps(), l.TypeContenu(), l.Emplacement()};
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    fuzz::Env();
    if (taille == 0)
        return 0;
    const qsizetype morceau = 1 + (données[0] >> 1);
    const bool fermée = données[0] & 1;
    const QByteArrayView octets(reinterpret_cast<const char*>(données + 1), static_cast<qsizetype>(taille - 1));
    const Lu entier = Lire(octets, qMax<qsizetype>(1, octets.size()), fermée);
    const Lu parMorceaux = Lire(octets, morceau, fermée);
    fuzz::Exiger(entier.état == parMorceaux.état && entier.statut == parMorceaux.statut
                 && entier.corps == parMorceaux.corps && entier.type == parMorceaux.type
                 && entier.emplacement == parMorceaux.emplacement);
    return 0;
}
