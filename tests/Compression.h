#pragma once
// Pages compressed as a web server would send them, with zlib: gzip, deflate with its zlib
// header, or the raw deflate data that some servers send under the same name; and a gzip stream
// without end.
#include <QByteArray>
#include <utility>
#include <zlib.h>

enum class Compression { Gzip, Zlib, DeflateBrut };

// The whole page through one deflate call, with room for all it makes; `fait`: what deflate said.
inline QByteArray Comprimer(z_stream& flux, const QByteArray& page, int vidage, int& fait)
{
    QByteArray sortie(static_cast<qsizetype>(deflateBound(&flux, static_cast<uLong>(page.size()))) + 64, '\0');
    flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(page.constData()));
    flux.avail_in = static_cast<uInt>(page.size());
    flux.next_out = reinterpret_cast<Bytef*>(sortie.data());
    flux.avail_out = static_cast<uInt>(sortie.size());
    fait = deflate(&flux, vidage);
    sortie.truncate(sortie.size() - static_cast<qsizetype>(flux.avail_out));
    return sortie;
}

inline QByteArray Compresser(const QByteArray& page, Compression c, int niveau = Z_BEST_COMPRESSION)
{
    const int bits = c == Compression::Gzip ? 16 + MAX_WBITS : c == Compression::Zlib ? MAX_WBITS : -MAX_WBITS;
    z_stream flux{};
    if (deflateInit2(&flux, niveau, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    int fait = Z_OK;
    const QByteArray sortie = Comprimer(flux, page, Z_FINISH, fait);
    deflateEnd(&flux);
    return fait == Z_STREAM_END ? sortie : QByteArray();
}

// A gzip stream that never ends: its start, then a part that may follow it and itself for ever.
// Each decodes to `taille` bytes 'a' from a few hundred bytes: a compression bomb.
inline std::pair<QByteArray, QByteArray> GzipSansFin(qsizetype taille = 1024 * 1024)
{
    const QByteArray page(taille, 'a');
    z_stream flux{};
    if (deflateInit2(&flux, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // A full flush ends each part on a byte, its history forgotten: the next part needs none of it.
    int fait = Z_OK;
    const QByteArray début = Comprimer(flux, page, Z_FULL_FLUSH, fait);
    const QByteArray suite = Comprimer(flux, page, Z_FULL_FLUSH, fait);
    deflateEnd(&flux);
    return {début, suite};
}
