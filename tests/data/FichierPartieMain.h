/*
 * Lays out saved-game files byte by byte: each FichierMain method appends one zero-filled 128-byte
 * record of little-endian fields to octets and returns the builder, so calls chain and records
 * land in call order. MontagnesEnCours chains them into a whole game.
 */
#pragma once
// Saved-game files laid out byte by byte in the tests, one 128-byte record per item, without the
// program's writer.
#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <cstdint>
#include <cstring>

inline const QString VersionPartieMain = QStringLiteral("Version 1.03 du 21/06/2006");

class FichierMain {
public:
    // The value fills bytes 0-1 and the second short bytes 2-3: entier(2, 5) gives 02 00 05 00,
    // then 124 zeros.
    FichierMain& entier(std::int16_t v, std::int16_t remplissage = 0)
    {
        QByteArray r(128, '\0');
        qToLittleEndian(v, r.data());
        qToLittleEndian(remplissage, r.data() + 2);
        octets.append(r);
        return *this;
    }
    FichierMain& long_(std::int32_t v)
    {
        QByteArray r(128, '\0');
        qToLittleEndian(v, r.data());
        octets.append(r);
        return *this;
    }
    // A 16-bit length, then the bytes with no terminator, so the text must fit in the 126 bytes
    // after the length.
    FichierMain& texte(const QByteArray& latin)
    {
        QByteArray r(128, '\0');
        qToLittleEndian(static_cast<std::int16_t>(latin.size()), r.data());
        memcpy(r.data() + 2, latin.constData(), latin.size());
        octets.append(r);
        return *this;
    }
    // The 32-bit value follows the name directly, the level four bytes later: for a 3-byte name,
    // the value takes bytes 5-8 and the level bytes 9-10.
    FichierMain& score(const QByteArray& nom, std::int32_t valeur, std::int16_t niveau)
    {
        QByteArray r(128, '\0');
        qToLittleEndian(static_cast<std::int16_t>(nom.size()), r.data());
        memcpy(r.data() + 2, nom.constData(), nom.size());
        qToLittleEndian(valeur, r.data() + 2 + nom.size());
        qToLittleEndian(niveau, r.data() + 6 + nom.size());
        octets.append(r);
        return *this;
    }
    FichierMain& drapeau(std::int16_t numéro, std::int16_t placé)
    {
        QByteArray r(128, '\0');
        qToLittleEndian(numéro, r.data());
        qToLittleEndian(placé, r.data() + 2);
        octets.append(r);
        return *this;
    }
    QByteArray octets;
};

// A mountains game under a set-up file, summits 1 to 10 found, the statistics telling it; the
// player's name in Windows-1252 (é = 0xE9).
inline FichierMain MontagnesEnCours(std::int16_t apprentissage = 0)
{
    FichierMain f;
    f.texte(VersionPartieMain.toLatin1()).entier(1).texte("/home/camille/Jeux/ALPES.SCL");
    f.entier(2, apprentissage).texte("Ren\xe9").entier(3).long_(912345);
    // Flags 1 to 10 are written with -1 and 11 to 50 with 0.
    for (int i = 1; i <= 50; ++i)
        f.drapeau(static_cast<std::int16_t>(i), i <= 10 ? -1 : 0);
    // 133 groups of three (short, long) pairs. The middle pair (j = 1) is always zero. For k from
    // 84 to 93 the other two shorts are -1, and only k = 85 carries 1365 in their longs.
    for (int k = 1; k <= 133; ++k)
        for (int j = 0; j <= 2; ++j)
            f.entier(k >= 84 && k <= 93 && j != 1 ? -1 : 0).long_(k == 85 && j != 1 ? 1365 : 0);
    return f;
}
