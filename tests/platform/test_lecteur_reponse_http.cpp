// An HTTP answer read from its bytes, whole or in pieces as the network cuts them: the page it
// brings, by length, by chunks or up to the close, compressed or not, and the answers refused,
// among them headers past their bound, framing a client must not trust, compressed data corrupt
// or cut short, and pages past the cap, decoded or not.
#include "Compression.h"

#include "platform/LecteurReponseHttp.h"

#include <gtest/gtest.h>

namespace {

using État = LecteurRéponseHttp::État;

// An answer's status line and headers, padded with header lines to exactly `taille` bytes,
// their closing empty line included.
QByteArray EntêtesDeTaille(const QByteArray& début, qsizetype taille)
{
    QByteArray entêtes = début;
    // Each filler line is 1012 bytes: 10 for the name, its colon and its blank, 1000 of value, and
    // 2 of line end.
    const QByteArray ligne = "X-Bourre: " + QByteArray(1000, 'a') + "\r\n";
    // Whole filler lines go in only while one more still leaves room for the closing empty line's
    // 2 bytes.
    while (entêtes.size() + ligne.size() + 2 <= taille)
        entêtes += ligne;
    // This is what is left before the closing line. With a 17-byte status line and taille 1100,
    // one filler line makes 1029 bytes, so manque is 1100 - 1029 - 2 = 69.
    const qsizetype manque = taille - entêtes.size() - 2;
    if (manque > 0)
        entêtes += "X: " + QByteArray(qMax<qsizetype>(0, manque - 5), 'b') + "\r\n";
    entêtes += "\r\n";
    // A size the padding cannot reach would make the case test something else, so it fails here
    // instead.
    EXPECT_EQ(entêtes.size(), taille) << "a padding the case does not allow";
    return entêtes;
}

// Holds what a read ends with, taken from the reader after its last call.
struct Lu {
    État état;
    int statut;
    QByteArray type;
    QByteArray corps;
};

// Reads `réponse` in pieces of `morceau` bytes, the body wanted as soon as the headers are in;
// `fermée`: the server then closes the connection.
Lu Lire(const QByteArray& réponse, qsizetype morceau, bool fermée)
{
    LecteurRéponseHttp l;
    État é = l.Où();
    // Pieces go in only while the reader still wants bytes. Any other state stops the loop, so
    // bytes after a finished or refused answer are never fed. The last piece is shorter: 10 bytes
    // in pieces of 7 go in as 7, then 3.
    for (qsizetype i = 0; i < réponse.size() && (é == État::Entêtes || é == État::Corps); i += morceau) {
        é = l.Recevoir(QByteArrayView(réponse).sliced(i, qMin(morceau, réponse.size() - i)));
        // The body is asked for as soon as the headers are in. Without this call the reader leaves
        // further bytes unread, as the redirection test below shows.
        if (é == État::EntêtesReçus)
            é = l.LireCorps();
    }
    // This is called whatever state the reads left, and its state is the one checked. It is what
    // ends a body read up to the close, and what turns an answer cut short into a refusal.
    if (fermée)
        é = l.FinDeConnexion();
    return {é, l.Statut(), l.TypeContenu(), l.Corps()};
}

}   // namespace

TEST(LecteurReponseHttp, ReponsesLuesOuRefusees)
{
    struct Cas {
        const char* nom;
        QByteArray réponse;
        bool fermée;
        État état;
        int statut;
        QByteArray corps;
        // Most cases send no Content-Type, so the expected type defaults to empty.
        QByteArray type = {};
    };
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    const QByteArray morceaux = ok + "Transfer-Encoding: chunked\r\n\r\n";
    // Exactly TailleMaxPageWeb bytes: the largest page kept whole.
    const QByteArray page(TailleMaxPageWeb, 'p');
    // What a compressed body is, framed by its length.
    const auto compressée = [&ok](const QByteArray& codage, const QByteArray& données) {
        return ok + "Content-Encoding: " + codage + "\r\nContent-Length: " + QByteArray::number(données.size())
            + "\r\n\r\n" + données;
    };
    const QByteArray texte = "<html><!--mirabelle#1.00#01/04/2007#Mirabelle--></html>";
    const QByteArray gzip = Compresser(texte, Compression::Gzip);
    // Past the cap once decoded, from a few KiB: its first MiB ends on a mark.
    QByteArray énorme = page + QByteArray(16 * TailleMaxPageWeb, 'b');
    // The last byte kept at the cap is 'z', so a body cut one byte early or one byte late differs
    // from the expected one.
    énorme[TailleMaxPageWeb - 1] = 'z';
    // Long runs of two bytes compress to very little, so a small body decodes past the cap.
    const QByteArray bombe = Compresser(énorme, Compression::Gzip);
    // Only the trailer is wrong, so the page still decodes whole: the expected body is texte while
    // the expected state is Invalide.
    QByteArray sommeFausse = gzip;
    sommeFausse[sommeFausse.size() - 6] ^= 1;   // in the CRC of the trailer
    // On failure, the expected body is what was taken in before the failure, such as "abc" for an
    // answer closed before its 10 bytes. A status of 0 means no status line was read. Headers of
    // exactly EntêtesMaxHttp bytes pass and one byte more is refused. An interim 100 answer of
    // half the bound plus a final one of half plus one count together, so that pair is refused
    // too.
    const Cas cas[] = {
        {"longueur", ok + "Content-Type: text/html\r\nContent-Length: 5\r\n\r\nhello", false, État::Fini, 200, "hello",
         "text/html"},
        {"morceaux, extension et annexes",
         morceaux + "5;nom=valeur\r\nhello\r\n6\r\n world\r\nA\r\n0123456789\r\n0\r\nX-Annexe: a\r\n\r\n", false,
         État::Fini, 200, "hello world0123456789"},
        {"jusqu'à la fermeture", "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\nabc", true, État::Fini, 200, "abc",
         "text/html"},
        {"fins de ligne LF", "HTTP/1.1 200 OK\nContent-Length: 2\n\nok", false, État::Fini, 200, "ok"},
        {"réponse intermédiaire", "HTTP/1.1 100 Continue\r\nX: y\r\n\r\n" + ok + "Content-Length: 2\r\n\r\nok", false,
         État::Fini, 200, "ok"},
        {"en-tête replié, le premier retenu",
         ok + "content-type: text/html;\r\n\tcharset=utf-8\r\nContent-Type: image/png\r\n\r\n", true, État::Fini, 200,
         "", "text/html; charset=utf-8"},
        {"ligne qui n'est pas un en-tête", ok + "pas un en-tête\r\nContent-Length: 1\r\n\r\nx", false, État::Fini, 200,
         "x"},
        {"longueurs répétées égales", ok + "Content-Length: 2\r\nContent-Length: 2\r\n\r\nok", false, État::Fini, 200,
         "ok"},
        {"sans contenu", "HTTP/1.1 204 No Content\r\n\r\n", false, État::Fini, 204, ""},
        {"statut d'erreur", "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nnon", false, État::Fini, 404, "non"},
        {"page du plafond juste", ok + "Content-Length: " + QByteArray::number(TailleMaxPageWeb) + "\r\n\r\n" + page,
         false, État::Fini, 200, page},
        {"page au-delà du plafond",
         ok + "Content-Length: " + QByteArray::number(TailleMaxPageWeb + 1) + "\r\n\r\n" + page + "q", false,
         État::Tronqué, 200, page},
        {"morceaux au-delà du plafond", morceaux + QByteArray::number(TailleMaxPageWeb + 1, 16) + "\r\n" + page + "q",
         false, État::Tronqué, 200, page},
        {"en-têtes au plus juste", EntêtesDeTaille(ok + "Content-Length: 2\r\n", EntêtesMaxHttp) + "ok", false,
         État::Fini, 200, "ok"},

        {"en-têtes d'un octet de trop", EntêtesDeTaille(ok + "Content-Length: 2\r\n", EntêtesMaxHttp + 1) + "ok", false,
         État::Invalide, 200, ""},
        {"réponses intermédiaires comptées",
         EntêtesDeTaille("HTTP/1.1 100 Continue\r\n", EntêtesMaxHttp / 2) + EntêtesDeTaille(ok, EntêtesMaxHttp / 2 + 1),
         false, État::Invalide, 200, ""},
        {"ligne d'en-tête sans fin", ok + "X: " + QByteArray(EntêtesMaxHttp, 'a'), false, État::Invalide, 200, ""},
        {"en-têtes inachevés", ok + "Content-Length: 2\r\n", true, État::Invalide, 200, ""},
        {"pas une réponse HTTP", "<html><body>page</body></html>\r\n", false, État::Invalide, 0, ""},
        {"statut de deux chiffres", "HTTP/1.1 20 OK\r\n\r\n", false, État::Invalide, 0, ""},
        {"autre protocole", "HTTP/1.1 101 Switching Protocols\r\n\r\n", false, État::Invalide, 101, ""},
        {"longueurs contraires", ok + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nok", false, État::Invalide, 200,
         ""},
        {"longueur négative", ok + "Content-Length: -1\r\n\r\nok", false, État::Invalide, 200, ""},
        {"coupée avant sa longueur", ok + "Content-Length: 10\r\n\r\nabc", true, État::Invalide, 200, "abc"},
        {"taille de morceau illisible", morceaux + "zz\r\nabc", false, État::Invalide, 200, ""},
        {"taille de morceau démesurée", morceaux + "1000000000000000\r\nabc", false, État::Invalide, 200, ""},
        {"ligne de taille sans fin", morceaux + QByteArray(LigneMorceauMaxHttp + 1, '0'), false, État::Invalide, 200,
         ""},
        {"morceau plus long que sa taille", morceaux + "3\r\nabcd\r\n0\r\n\r\n", false, État::Invalide, 200, "abc"},
        {"morceaux coupés", morceaux + "5\r\nhel", true, État::Invalide, 200, "hel"},

        // Framing that two readers could read two ways.
        {"blanc avant les deux-points", ok + "Content-Length : 5\r\n\r\nhello", false, État::Invalide, 200, ""},
        {"tabulation avant les deux-points", ok + "Content-Type\t: text/html\r\nContent-Length: 2\r\n\r\nok", false,
         État::Invalide, 200, ""},
        {"CR seul dans la ligne de statut", "HTTP/1.1 200 OK\rContent-Length: 2\r\n\r\nok", false, État::Invalide, 0,
         ""},
        {"CR seul dans un en-tête", ok + "X: a\rContent-Length: 5\r\n\r\nhello", false, État::Invalide, 200, ""},
        {"CR doublé en fin d'en-tête", ok + "Content-Length: 2\r\r\n\r\nok", false, État::Invalide, 200, ""},
        {"CR seul dans une annexe", morceaux + "2\r\nok\r\n0\r\nX: a\rb\r\n\r\n", false, État::Invalide, 200, "ok"},
        {"morceaux dans une réponse HTTP/1.0",
         "HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n", true, État::Invalide, 200, ""},

        // Compressed pages: the page is what they decode to.
        {"gzip", compressée("gzip", gzip), false, État::Fini, 200, texte},
        {"x-gzip en morceaux",
         ok + "Content-Encoding: x-gzip\r\nTransfer-Encoding: chunked\r\n\r\n" + QByteArray::number(gzip.size(), 16)
             + "\r\n" + gzip + "\r\n0\r\n\r\n",
         false, État::Fini, 200, texte},
        {"deflate avec son en-tête zlib", compressée("Deflate", Compresser(texte, Compression::Zlib)), false,
         État::Fini, 200, texte},
        {"deflate brut jusqu'à la fermeture",
         "HTTP/1.0 200 OK\r\nContent-Encoding: deflate\r\n\r\n" + Compresser(texte, Compression::DeflateBrut), true,
         État::Fini, 200, texte},
        {"codages empilés, en-têtes répétés, identity",
         ok + "Content-Encoding: deflate\r\nContent-Encoding: identity, gzip\r\n\r\n"
             + Compresser(Compresser(texte, Compression::Zlib), Compression::Gzip),
         true, État::Fini, 200, texte},
        {"membres gzip à la suite", compressée("gzip", gzip + Compresser("<p>suite</p>", Compression::Gzip)), false,
         État::Fini, 200, texte + "<p>suite</p>"},
        {"codage de transfert gzip", ok + "Transfer-Encoding: gzip\r\n\r\n" + gzip, true, État::Fini, 200, texte},
        {"corps vide compressé", compressée("gzip", ""), false, État::Fini, 200, ""},
        {"plafond juste, décodé", compressée("gzip", Compresser(page, Compression::Gzip)), false, État::Fini, 200,
         page},
        {"bombe arrêtée au plafond", compressée("gzip", bombe), false, État::Tronqué, 200,
         énorme.first(TailleMaxPageWeb)},

        {"codage inconnu", compressée("br", gzip), false, État::CodageInconnu, 200, ""},
        {"codage inconnu derrière un connu", compressée("gzip, compress", gzip), false, État::CodageInconnu, 200, ""},
        {"trois codages empilés", compressée("gzip, gzip, gzip", gzip), false, État::CodageInconnu, 200, ""},
        {"pas du gzip", compressée("gzip", texte), false, État::Invalide, 200, ""},
        {"somme de contrôle fausse", compressée("gzip", sommeFausse), false, État::Invalide, 200, texte},
        {"données après la fin du flux", compressée("deflate", Compresser(texte, Compression::Zlib) + "x"), false,
         État::Invalide, 200, texte},
        {"gzip coupé avant sa fin, fermé", ok + "Content-Encoding: gzip\r\n\r\n" + gzip.chopped(8), true,
         État::Invalide, 200, texte},
        {"gzip coupé avant sa fin, par sa longueur", compressée("gzip", gzip.chopped(8)), false, État::Invalide, 200,
         texte},
        {"gzip coupé avant sa fin, en morceaux",
         ok + "Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n" + gzip.first(3) + "\r\n0\r\n\r\n",
         false, État::Invalide, 200, ""},
    };
    for (const Cas& c : cas) {
        // Each answer is read whole, one byte at a time, 7 at a time and 4096 at a time. The cuts
        // then fall inside line ends, chunk sizes and compressed headers as well as between them.
        for (const qsizetype morceau : {c.réponse.size(), qsizetype(1), qsizetype(7), qsizetype(4096)}) {
            // qMax keeps each piece at least one byte long, even for an empty answer.
            const Lu lu = Lire(c.réponse, qMax<qsizetype>(1, morceau), c.fermée);
            EXPECT_EQ(lu.état, c.état) << c.nom << " / " << morceau;
            EXPECT_EQ(lu.statut, c.statut) << c.nom << " / " << morceau;
            EXPECT_EQ(lu.type, c.type) << c.nom << " / " << morceau;
            // Sizes are compared first and the bytes by a bare truth test, so a failing page of
            // TailleMaxPageWeb bytes reports two lengths rather than its bytes.
            EXPECT_EQ(lu.corps.size(), c.corps.size()) << c.nom << " / " << morceau;
            EXPECT_TRUE(lu.corps == c.corps) << c.nom << " / " << morceau;
        }
    }
}

TEST(LecteurReponseHttp, EmplacementDUneRedirection)
{
    LecteurRéponseHttp l;
    // The header block is not closed yet. Of the two Location lines, only the first is kept, as
    // checked below.
    EXPECT_EQ(l.Recevoir("HTTP/1.1 302 Found\r\nLocation: /ailleurs.htm\r\nLocation: /non\r\n"), État::Entêtes);
    // The headers end here, and the four body bytes that came with them stay unread: the state
    // stops at EntêtesReçus.
    EXPECT_EQ(l.Recevoir("Content-Length: 4\r\n\r\nplus"), État::EntêtesReçus);
    EXPECT_EQ(l.Statut(), 302);
    EXPECT_EQ(l.Emplacement(), QByteArray("/ailleurs.htm"));
    // Nothing of the body is read unless asked for.
    EXPECT_EQ(l.Recevoir("encore"), État::EntêtesReçus);
    EXPECT_TRUE(l.Corps().isEmpty());
    // The body is taken from the bytes already held: Content-Length 4 takes "plus", and "encore"
    // is no part of it.
    EXPECT_EQ(l.LireCorps(), État::Fini);
    EXPECT_EQ(l.Corps(), QByteArray("plus"));
}
