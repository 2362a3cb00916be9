/*
 * Checks the one-character-to-one-byte Windows-1252 conversion and the fixed-size record file
 * built on it. Each write fills exactly one record, numbered from 1, and zero-pads it to the
 * record size. Integers are stored little-endian, and a text is stored as a 16-bit length followed
 * by its Windows-1252 bytes. A compound item packs several values into one record and is read back
 * through a LecteurEnregistrement. A read or write that names a record number moves the position
 * just past that record. The write mode replaces the file only on Fermer, while the read-write
 * mode changes it in place at once.
 */
#include "platform/CodePage.h"
#include "platform/FichierEnregistrements.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CodePage, TableWindows1252)
{
    struct Cas {
        char16_t c;
        unsigned char o;
    };
    // Latin-1 letters keep their code as their byte, while 0x80–0x9F hold the page's own signs,
    // such as € at 0x80. 0x81 and 0x9D, which hold no sign, map to the control character with the
    // same code.
    const Cas cas[] = {
        {u'A', 0x41}, {u'é', 0xE9}, {u'è', 0xE8}, {u'ç', 0xE7},      {u'ô', 0xF4},      {u'ÿ', 0xFF}, {u'\u00A0', 0xA0},
        {u'€', 0x80}, {u'‚', 0x82}, {u'ƒ', 0x83}, {u'„', 0x84},      {u'…', 0x85},      {u'Š', 0x8A}, {u'Œ', 0x8C},
        {u'Ž', 0x8E}, {u'‘', 0x91}, {u'’', 0x92}, {u'“', 0x93},      {u'”', 0x94},      {u'–', 0x96}, {u'—', 0x97},
        {u'™', 0x99}, {u'œ', 0x9C}, {u'Ÿ', 0x9F}, {u'\u0081', 0x81}, {u'\u009D', 0x9D},
    };
    for (const Cas& c : cas) {
        const QString texte(QChar(c.c));
        const QByteArray o = EncoderWindows1252(texte);
        ASSERT_EQ(o.size(), 1);
        EXPECT_EQ(static_cast<unsigned char>(o[0]), c.o) << int(c.c);
        EXPECT_EQ(DécoderWindows1252(o), texte) << int(c.c);
    }
    // Every byte decodes to one character and encodes back to itself.
    QByteArray tous;
    // This round trip holds only if each of the 256 bytes decodes to a distinct character that the
    // encoder maps back, unassigned slots included.
    for (int b = 0; b < 256; ++b)
        tous += static_cast<char>(b);
    EXPECT_EQ(EncoderWindows1252(DécoderWindows1252(tous)), tous);
}

TEST(CodePage, CaractèresHorsDeLaPage)
{
    // Ł and ź are outside the page and become '?', and ó is 0xF3. The literal is split so that d
    // is not taken as another hex digit of the \xF3 escape.
    EXPECT_EQ(EncoderWindows1252(QString::fromUtf8("Łódź")),
              QByteArray("?\xF3"
                         "d?"));
    EXPECT_EQ(EncoderWindows1252(QString::fromUtf8("a😀b")), QByteArray("a?b"));   // one character, one '?'
    EXPECT_EQ(EncoderWindows1252(QString::fromUtf8("\u20AD")), QByteArray("?"));
}

class TestFichierEnregistrements : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    QString chemin(const char* nom) const { return dossier.filePath(QString::fromUtf8(nom)); }
    // Gives an empty array when the file cannot be opened, so a missing file compares equal to an
    // empty one.
    QByteArray contenu(const QString& c) const
    {
        QFile f(c);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(TestFichierEnregistrements, DispositionDesEléments)
{
    const QString c = chemin("a.dat");
    {
        // With 16-byte records, each of the five writes below fills one record whatever its size,
        // so the file ends up 5 × 16 bytes long.
        FichierEnregistrements f(16);
        ASSERT_TRUE(f.Ouvrir(c, FichierEnregistrements::Mode::Ecriture));
        EXPECT_TRUE(f.EcrireEntier(-2));
        EXPECT_TRUE(f.EcrireLong(0x01020304));
        EXPECT_TRUE(f.EcrireOctet(255));
        EXPECT_TRUE(f.EcrireTexte(QString::fromUtf8("œuf")));
        EXPECT_TRUE(f.Ecrire(ElémentEnregistrement().Texte("ab").Long(-1).Entier(4)));
        // Records are numbered from 1, so after five writes the next one is the sixth.
        EXPECT_EQ(f.EnregistrementSuivant(), 6);
        EXPECT_TRUE(f.Fermer());
    }
    const QByteArray o = contenu(c);
    ASSERT_EQ(o.size(), 5 * 16);
    // -2 as a 16-bit little-endian integer is FE FF, followed by zero padding to the end of the
    // record.
    EXPECT_EQ(o.mid(0, 16), QByteArray("\xFE\xFF", 2) + QByteArray(14, '\0'));
    EXPECT_EQ(o.mid(16, 4), QByteArray("\x04\x03\x02\x01", 4));
    EXPECT_EQ(o.mid(32, 2), QByteArray("\xFF\0", 2));
    // œ is byte 0x9C in the page, and the length 3 counts the text bytes after the two-byte length
    // field.
    EXPECT_EQ(o.mid(48, 5),
              QByteArray("\x03\x00\x9C"
                         "uf",
                         5));
    // The compound item packs its values back to back: length 2 and "ab", then -1 as four FF
    // bytes, then 4 as a 16-bit integer, ten bytes in all.
    EXPECT_EQ(o.mid(64, 10),
              QByteArray("\x02\x00"
                         "ab"
                         "\xFF\xFF\xFF\xFF"
                         "\x04\x00",
                         10));

    FichierEnregistrements f(16);
    ASSERT_TRUE(f.Ouvrir(c, FichierEnregistrements::Mode::Lecture));
    EXPECT_EQ(f.NombreEnregistrements(), 5);
    std::int16_t e = 0;
    std::int32_t l = 0;
    std::uint8_t b = 0;
    QString t;
    EXPECT_TRUE(f.LireEntier(e));
    EXPECT_EQ(e, -2);
    EXPECT_TRUE(f.LireLong(l));
    EXPECT_EQ(l, 0x01020304);
    EXPECT_TRUE(f.LireOctet(b));
    EXPECT_EQ(b, 255);
    EXPECT_TRUE(f.LireTexte(t));
    EXPECT_EQ(t, QString::fromUtf8("œuf"));
    LecteurEnregistrement r;
    ASSERT_TRUE(f.Lire(r));
    EXPECT_TRUE(r.Texte(t));
    EXPECT_EQ(t, "ab");
    EXPECT_TRUE(r.Long(l));
    EXPECT_EQ(l, -1);
    EXPECT_TRUE(r.Entier(e));
    EXPECT_EQ(e, 4);
    // All five records have been read, so the position is at the end and the next read fails.
    EXPECT_TRUE(f.FinDeFichier());
    EXPECT_FALSE(f.LireEntier(e));
    // Random access by record number.
    EXPECT_TRUE(f.LireTexte(t, 4));
    EXPECT_EQ(t, QString::fromUtf8("œuf"));
    EXPECT_EQ(f.EnregistrementSuivant(), 5);
    EXPECT_TRUE(f.LireEntier(e, 1));
    EXPECT_EQ(e, -2);
}

TEST_F(TestFichierEnregistrements, ElémentTropLongRefusé)
{
    FichierEnregistrements f(128);
    ASSERT_TRUE(f.Ouvrir(chemin("b.dat"), FichierEnregistrements::Mode::Ecriture));
    EXPECT_TRUE(f.EcrireTexte(QString(126, u'x')));   // 2 + 126 = 128: fits exactly
    // 127 characters need 129 bytes, one more than the record holds, so nothing is written.
    EXPECT_FALSE(f.EcrireTexte(QString(127, u'x')));
    EXPECT_EQ(f.EnregistrementSuivant(), 2);   // a refused item takes no record
    EXPECT_TRUE(f.Fermer());
    EXPECT_EQ(contenu(chemin("b.dat")).size(), 128);
}

TEST_F(TestFichierEnregistrements, EnregistrementsEntiersSeulement)
{
    const QString c = chemin("c.dat");
    QFile brut(c);
    ASSERT_TRUE(brut.open(QIODevice::WriteOnly));
    brut.write(QByteArray("\x07\x00\x00\x00"
                          "\x08\x00\x00\x00"
                          "\x09\x00",
                          10));
    brut.close();
    // With 4-byte records, the 10-byte file holds two whole records. Each 16-bit read takes the
    // first two bytes of its record: 07 00 gives 7, then 08 00 gives 8.
    FichierEnregistrements f(4);
    ASSERT_TRUE(f.Ouvrir(c, FichierEnregistrements::Mode::Lecture));
    EXPECT_EQ(f.NombreEnregistrements(), 2);
    std::int16_t v = 0;
    EXPECT_TRUE(f.LireEntier(v));
    EXPECT_TRUE(f.LireEntier(v));
    EXPECT_EQ(v, 8);
    EXPECT_FALSE(f.LireEntier(v));   // the partial third record is not read
    // A failed read leaves the target value unchanged.
    EXPECT_EQ(v, 8);
}

TEST_F(TestFichierEnregistrements, TexteMalFormé)
{
    const QString c = chemin("d.dat");
    QFile brut(c);
    ASSERT_TRUE(brut.open(QIODevice::WriteOnly));
    brut.write(QByteArray("\x09\x00"
                          "ab",
                          4)
               + QByteArray(4, '\0') + QByteArray("\xFF\xFF", 2) + QByteArray(6, '\0'));
    brut.close();
    // Record 1 claims 9 text bytes, but an 8-byte record leaves room for only 6 after the length.
    // Record 2's length FF FF is -1 as a signed 16-bit value.
    FichierEnregistrements f(8);
    ASSERT_TRUE(f.Ouvrir(c, FichierEnregistrements::Mode::Lecture));
    QString t = "avant";
    EXPECT_FALSE(f.LireTexte(t));   // length beyond the record
    EXPECT_FALSE(f.LireTexte(t));   // negative length
    EXPECT_EQ(t, "avant");
}

TEST_F(TestFichierEnregistrements, EcritureRemplaceEntierOuPasDuTout)
{
    const QString c = chemin("e.dat");
    QFile ancien(c);
    ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
    ancien.write("ancien contenu");
    ancien.close();
    {
        FichierEnregistrements f(8);
        ASSERT_TRUE(f.Ouvrir(c, FichierEnregistrements::Mode::Ecriture));
        EXPECT_TRUE(f.EcrireEntier(1));
        EXPECT_EQ(contenu(c), "ancien contenu");   // nothing replaced before the close
        f.Abandonner();
    }
    EXPECT_EQ(contenu(c), "ancien contenu");
    {
        FichierEnregistrements f(8);
        ASSERT_TRUE(f.Ouvrir(c, FichierEnregistrements::Mode::Ecriture));
        EXPECT_TRUE(f.EcrireEntier(1));
    }   // destroyed without Fermer: dropped
    EXPECT_EQ(contenu(c), "ancien contenu");
    {
        FichierEnregistrements f(8);
        ASSERT_TRUE(f.Ouvrir(c, FichierEnregistrements::Mode::Ecriture));
        EXPECT_TRUE(f.EcrireEntier(1, 2));   // record 1 skipped: zeros
        EXPECT_TRUE(f.Fermer());
    }
    // Record 1 is zeros and record 2 holds 01 00 padded to 8 bytes. The old content is gone
    // because Fermer ran this time.
    EXPECT_EQ(contenu(c), QByteArray(8, '\0') + QByteArray("\x01\0", 2) + QByteArray(6, '\0'));
    FichierEnregistrements f(8);
    // Opening fails when the folder to write in does not exist, or when the file to read is
    // absent.
    EXPECT_FALSE(f.Ouvrir(chemin("absent/x.dat"), FichierEnregistrements::Mode::Ecriture));
    EXPECT_FALSE(f.Ouvrir(chemin("absent.dat"), FichierEnregistrements::Mode::Lecture));
}

TEST_F(TestFichierEnregistrements, ModificationEnPlace)
{
    const QString c = chemin("f.dat");
    {
        FichierEnregistrements f(4);
        ASSERT_TRUE(f.Ouvrir(c, FichierEnregistrements::Mode::LectureEcriture));   // created
        EXPECT_TRUE(f.EcrireEntier(1));
        EXPECT_TRUE(f.EcrireEntier(2));
        // Writing record 4 right after record 2 leaves record 3 as zeros, giving 4 × 4 = 16 bytes.
        EXPECT_TRUE(f.EcrireEntier(3, 4));
        EXPECT_TRUE(f.Fermer());
    }
    EXPECT_EQ(contenu(c).size(), 16);
    FichierEnregistrements f(4);
    ASSERT_TRUE(f.Ouvrir(c, FichierEnregistrements::Mode::LectureEcriture));
    EXPECT_EQ(f.NombreEnregistrements(), 4);
    // Record 2 starts at byte (2 − 1) × 4 = 4.
    EXPECT_TRUE(f.EcrireEntier(9, 2));
    EXPECT_EQ(contenu(c).mid(4, 4), QByteArray("\x09\0\0\0", 4));   // on disk at once
    std::int16_t v = 0;
    EXPECT_TRUE(f.LireEntier(v, 2));
    EXPECT_EQ(v, 9);
    EXPECT_TRUE(f.LireEntier(v, 1));
    EXPECT_EQ(v, 1);
    // Writing record 6 in a file of four records grows it to 24 bytes, with record 5 filled with
    // zeros.
    EXPECT_TRUE(f.EcrireEntier(5, 6));
    EXPECT_TRUE(f.Fermer());
    const QByteArray o = contenu(c);
    ASSERT_EQ(o.size(), 24);
    // Bytes 12 to 23 are records 4, 5 and 6.
    EXPECT_EQ(o.mid(12, 12), QByteArray("\x03\0\0\0", 4) + QByteArray(4, '\0') + QByteArray("\x05\0\0\0", 4));
}
