// An HTTP answer from a server, read whole and again in pieces of the size the first byte gives,
// the body wanted as soon as the headers are in, the connection closed or not at the end as its
// low bit says. The other bytes are the answer as they are, or, when they hold two separators
// (FF 00), the recipe of an answer large enough to reach the bounds: three control bytes, then the
// start of the headers, a part repeated after it (header lines up to and past EntêtesMaxHttp),
// and a body repeated (up to 2 MiB), then coded (gzip, deflate with or without its header,
// gzip over it), cut short or with a bit flipped, and framed by length, by chunks or by the close.
// Properties: both readings agree; the page kept never passes the cap and a cut page is exactly
// the cap; an answer that ended stays as it is; headers past their bound are refused; and for an
// answer whose framing the recipe alone decides, a page read whole or cut is the body before its
// coding, never its coded bytes, and a coded body cut short never ends as a page.
#include "Commun.h"
#include "Compression.h"
#include "platform/LecteurReponseHttp.h"

#include <cstdio>

namespace {

using État = LecteurRéponseHttp::État;

struct Lu {
    État état;
    int statut;
    QByteArray corps;
    QByteArray type;
    QByteArray emplacement;
};

Lu Lire(QByteArrayView octets, qsizetype morceau, bool fermée)
{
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
    if (é == État::Fini || é == État::Tronqué || é == État::Invalide || é == État::CodageInconnu) {
        const QByteArray corps = l.Corps();
        fuzz::Exiger(l.Recevoir(octets) == é && l.LireCorps() == é && l.FinDeConnexion() == é);
        fuzz::Exiger(l.Corps() == corps);
    }
    return {é, l.Statut(), l.Corps(), l.TypeContenu(), l.Emplacement()};
}

// Where the first empty line ends, as the reader cuts lines (LF, a CR before it dropped); -1
// when there is none. No header section can end before it.
qsizetype FinPremièreLigneVide(QByteArrayView octets)
{
    qsizetype début = 0;
    while (début < octets.size()) {
        if (octets[début] == '\n')
            return début + 1;
        if (octets[début] == '\r' && début + 1 < octets.size() && octets[début + 1] == '\n')
            return début + 2;
        const qsizetype fin = octets.sliced(début).indexOf('\n');
        if (fin < 0)
            return -1;
        début += fin + 1;
    }
    return -1;
}

QByteArray Répéter(QByteArrayView partie, int exposant, qsizetype plafond)
{
    if (partie.isEmpty())
        return {};
    const qsizetype fois = qMax<qsizetype>(1, qMin<qsizetype>(qsizetype(1) << exposant, plafond / partie.size()));
    QByteArray r;
    r.reserve(fois * partie.size());
    for (qsizetype i = 0; i < fois; ++i)
        r.append(partie);
    return r;
}

// An answer made from a recipe, and what the reader must find in it when only the recipe frames it.
struct Recette {
    QByteArray réponse;
    QByteArray page;   // the body before its coding
    bool codée = false;
    bool coupée = false;
    bool altérée = false;
    qsizetype finEntêtes = -1;   // where the recipe's own header section ends
    bool seule = false;          // nothing before it names a length, a coding or a transfer coding
};

Recette Construire(QByteArrayView commande, QByteArrayView tête, QByteArrayView répété, QByteArrayView corps)
{
    const auto c1 = static_cast<unsigned char>(commande[0]);
    const auto c2 = static_cast<unsigned char>(commande[1]);
    const auto c3 = static_cast<unsigned char>(commande[2]);
    Recette r;
    r.réponse = tête.toByteArray() + Répéter(répété, c2 & 0x0F, 2 * EntêtesMaxHttp);
    const QByteArray bas = r.réponse.toLower();
    // An interim answer would make the recipe's body the next answer.
    r.seule = (r.réponse.isEmpty() || r.réponse.endsWith('\n')) && !bas.contains("content-length")
        && !bas.contains("content-encoding") && !bas.contains("transfer-encoding")
        && !(r.réponse.size() > 9 && r.réponse[9] == '1');

    r.page = Répéter(corps, c2 >> 4, 2 * TailleMaxPageWeb);
    QByteArray données = r.page;
    QByteArray codages;
    switch (c1 & 3) {
    case 1: données = Compresser(données, Compression::Gzip, Z_BEST_SPEED), codages = "gzip"; break;
    case 2: données = Compresser(données, Compression::Zlib, Z_BEST_SPEED), codages = "deflate"; break;
    case 3: données = Compresser(données, Compression::DeflateBrut, Z_BEST_SPEED), codages = "deflate"; break;
    default: break;
    }
    if (c1 & 0x40) {
        données = Compresser(données, Compression::Gzip, Z_BEST_SPEED);
        codages += codages.isEmpty() ? "gzip" : ", gzip";
    }
    r.codée = !codages.isEmpty();
    // Cut short, never to nothing: an empty body is an empty page whatever its coding.
    if (r.codée && (c1 & 0x10) && données.size() > 1) {
        données.chop(qMin<qsizetype>(données.size() - 1, 1 + (c3 & 0x0F)));
        r.coupée = true;
    }
    if ((c1 & 0x20) && !données.isEmpty()) {
        données[(c3 * 7919) % données.size()] ^= static_cast<char>(1 << (c3 >> 5));
        r.altérée = true;
    }

    if (r.codée)
        r.réponse += "Content-Encoding: " + codages + "\r\n";
    const bool morceaux = c1 & 0x04;
    if (morceaux)
        r.réponse += "Transfer-Encoding: chunked\r\n";
    if (c1 & 0x08)
        r.réponse += "Content-Length: " + QByteArray::number(données.size()) + "\r\n";
    r.réponse += "\r\n";
    r.finEntêtes = r.réponse.size();
    if (morceaux) {
        const qsizetype taille = 1 + c3 * 64;
        for (qsizetype i = 0; i < données.size(); i += taille) {
            const QByteArrayView m = QByteArrayView(données).sliced(i, qMin(taille, données.size() - i));
            r.réponse += QByteArray::number(m.size(), 16) + "\r\n";
            r.réponse.append(m).append("\r\n");
        }
        r.réponse += "0\r\n\r\n";
    } else {
        r.réponse += données;
    }
    return r;
}

// How often the bounds were reached, shown at the end of a run.
struct Compte {
    long entêtesÀLaBorne = 0;
    long tronquées = 0;
    long tronquéesDécodées = 0;
    long finiesAuPlafond = 0;
    long codagesRefusés = 0;
    ~Compte()
    {
        std::fprintf(stderr,
                     "bornes: en-têtes refusés à la borne %ld, pages coupées au plafond %ld (décodées %ld), "
                     "pages finies au plafond %ld, codages inconnus %ld\n",
                     entêtesÀLaBorne, tronquées, tronquéesDécodées, finiesAuPlafond, codagesRefusés);
    }
};
Compte compte;

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    fuzz::Env();
    if (taille == 0)
        return 0;
    const bool fermée = données[0] & 1;
    const QByteArrayView reste(reinterpret_cast<const char*>(données + 1), static_cast<qsizetype>(taille - 1));

    const QByteArrayView séparateur("\xFF\x00", 2);
    const qsizetype s1 = reste.size() >= 3 ? reste.sliced(3).indexOf(séparateur) : -1;
    const qsizetype s2 = s1 < 0 ? -1 : reste.sliced(3 + s1 + 2).indexOf(séparateur);
    Recette recette;
    if (s2 >= 0) {
        const QByteArrayView tête = reste.sliced(3, s1);
        const QByteArrayView répété = reste.sliced(3 + s1 + 2, s2);
        const QByteArrayView corps = reste.sliced(3 + s1 + 2 + s2 + 2);
        recette = Construire(reste.first(3), tête, répété, corps);
    } else {
        recette.réponse = reste.toByteArray();
    }
    const QByteArrayView octets(recette.réponse);

    // Small pieces for a small answer; for a large one, pieces still cut at odd places.
    qsizetype morceau = 1 + (données[0] >> 1);
    if (octets.size() > 64 * 1024)
        morceau *= 61;
    const Lu entier = Lire(octets, qMax<qsizetype>(1, octets.size()), fermée);
    const Lu parMorceaux = Lire(octets, morceau, fermée);
    fuzz::Exiger(entier.état == parMorceaux.état && entier.statut == parMorceaux.statut
                 && entier.corps == parMorceaux.corps && entier.type == parMorceaux.type
                 && entier.emplacement == parMorceaux.emplacement);

    // No header section ends before the first empty line: past the bound without one, refused.
    const qsizetype finVide = FinPremièreLigneVide(octets);
    if (finVide < 0 || finVide > EntêtesMaxHttp) {
        fuzz::Exiger(entier.état == État::Entêtes || entier.état == État::Invalide);
        if (octets.size() > EntêtesMaxHttp) {
            fuzz::Exiger(entier.état == État::Invalide);
            ++compte.entêtesÀLaBorne;
        }
    }

    // The recipe alone frames the answer: the page is its body before the coding.
    const bool àLire = entier.état == État::Fini || entier.état == État::Tronqué;
    if (recette.seule && finVide == recette.finEntêtes && àLire && entier.statut != 204 && entier.statut != 304
        && !recette.altérée) {
        if (entier.état == État::Tronqué)
            fuzz::Exiger(recette.page.size() > TailleMaxPageWeb
                         && entier.corps == recette.page.first(TailleMaxPageWeb));
        else
            fuzz::Exiger(!recette.coupée && entier.corps == recette.page);
    }
    if (entier.état == État::Tronqué) {
        ++compte.tronquées;
        if (recette.codée)
            ++compte.tronquéesDécodées;
    }
    if (entier.état == État::Fini && entier.corps.size() == TailleMaxPageWeb)
        ++compte.finiesAuPlafond;
    if (entier.état == État::CodageInconnu)
        ++compte.codagesRefusés;
    return 0;
}
