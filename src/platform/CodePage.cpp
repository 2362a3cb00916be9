#include "platform/CodePage.h"

#include <QHash>
#include <array>

namespace {

// Bytes 0x80 to 0x9F. The five bytes the code page leaves unassigned map to the C1 control of
// the same value, as Windows itself converts them, so that they survive a round trip.
constexpr std::array<char16_t, 32> Haut = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const QHash<char16_t, char>& TableInverse()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 32; ++i)
            t.insert(Haut[i], static_cast<char>(0x80 + i));
        return t;
    }();
    return table;
}

// The byte of one UTF-16 unit, or -1 when the code page has none.
int Octet(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    const auto it = TableInverse().constFind(c);
    return it == TableInverse().cend() ? -1 : static_cast<unsigned char>(*it);
}

}   // namespace

QByteArray EncoderWindows1252(const QString& texte)
{
    QByteArray octets;
    octets.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t c = texte[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) {
            octets += '?';   // one character outside the basic plane: one '?'
            ++i;
            continue;
        }
        const int o = Octet(c);
        octets += o < 0 ? '?' : static_cast<char>(o);
    }
    return octets;
}

QString DécoderWindows1252(const QByteArray& octets)
{
    QString texte;
    texte.reserve(octets.size());
    for (const char o : octets) {
        const auto b = static_cast<unsigned char>(o);
        texte += QChar(b >= 0x80 && b < 0xA0 ? Haut[b - 0x80] : char16_t(b));
    }
    return texte;
}

qsizetype PremierCaractèreHorsWindows1252(const QString& texte)
{
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (Octet(texte[i].unicode()) < 0)
            return i;
    }
    return -1;
}
