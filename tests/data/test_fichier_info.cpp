// The information file: records built byte by byte as the format says, damaged records and short
// files, the checks before a sheet is written, the whole file written at once.
#include "FixtureDonnees.h"

#include "data/FichierInfo.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

// The fixture's chemin() is TORVANE.INF in the save folder. The tests write it raw and read it
// back only through the code under test.
class FichierInfo : public FixtureDonnées {
protected:
    QString chemin() const { return QDir(dossierSauvegarde).filePath(QStringLiteral("TORVANE.INF")); }
};

// This is the two-byte little-endian length that precedes a record's name and its text. n is cut
// to 16 bits, so 0xFFFF can be stored to test lengths that are out of range.
QByteArray longueur(int n)
{
    char b[2];
    qToLittleEndian<quint16>(static_cast<quint16>(n), b);
    return QByteArray(b, 2);
}

// One record laid out by hand: L1, name, L2, text, filler up to 650.
QByteArray enregistrement(const QByteArray& nom, const QByteArray& texte)
{
    // The record is 2 + name + 2 + text, padded to TailleFicheInfo. Cases whose layout overruns
    // the record are built by hand instead of through this helper.
    QByteArray r = longueur(int(nom.size())) + nom + longueur(int(texte.size())) + texte;
    r.append(TailleFicheInfo - r.size(), '\xAA');   // filler that readers must ignore
    return r;
}

void écrire(const QString& chemin, const QByteArray& contenu)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

}   // namespace

TEST_F(FichierInfo, EnregistrementsEndommagésNeDépassentJamaisLeurEnregistrement)
{
    struct Cas {
        const char* quoi;
        QByteArray octets;
        QString nom;
        QString texte;
    };
    const QByteArray suivant = enregistrement("SUIVANT", "octets de la fiche suivante");
    // Name and text must fit in 650 bytes with their two length fields: 2 + 10 + 2 + 636 = 650 is
    // exactly full. A text length of 637 then leaves the text empty but keeps the name. A name
    // longer than the 648 bytes after its length gives nothing. A 648-byte name leaves no room for
    // a text length, so the text is empty.
    const Cas cas[] = {
        {"ordinary", enregistrement("Loire", "Le plus long fleuve\r\nde France"), "Loire",
         "Le plus long fleuve\r\nde France"},
        {"Windows-1252 bytes", enregistrement("Etang de Berre", "\x80 \x9C\x92 \xE9t\xE9"), "Etang de Berre",
         "€ œ’ été"},
        {"exactly full", enregistrement(QByteArray(10, 'n'), QByteArray(636, 't')), QString(10, u'n'),
         QString(636, u't')},
        {"text one byte over", longueur(10) + QByteArray(10, 'n') + longueur(637) + QByteArray(636, 't') + suivant,
         QString(10, u'n'), QString()},
        {"name over the record", longueur(700) + QByteArray(648, 'n') + suivant, QString(), QString()},
        {"text length 0xFFFF", longueur(3) + "Ain" + longueur(0xFFFF) + QByteArray(643, 'x') + suivant, "Ain",
         QString()},
        {"name length 0xFFFF", longueur(0xFFFF) + QByteArray(648, 'x'), QString(), QString()},
        {"name fills it, no text length", longueur(648) + QByteArray(648, 'n'), QString(648, u'n'), QString()},
        {"all zeros", QByteArray(650, '\0'), QString(), QString()},
        {"empty", QByteArray(), QString(), QString()},
        {"one byte", QByteArray(1, '\x05'), QString(), QString()},
    };
    for (const Cas& c : cas) {
        // DécoderFiche sees one record's bytes, but several cases append the next record after
        // them.
        const TypeFiche f = DécoderFiche(c.octets);
        EXPECT_EQ(f.Nom, c.nom) << c.quoi;
        EXPECT_EQ(f.Texte, c.texte) << c.quoi;
        // No case may pick up text from the appended following record.
        EXPECT_FALSE(f.Texte.contains(QStringLiteral("suivante"))) << c.quoi;
    }
}

TEST_F(FichierInfo, FichiersCourtsVidesOuAbsents)
{
    // Three whole records and half of a fourth.
    QByteArray contenu;
    for (int k = 1; k <= 3; ++k)
        contenu += enregistrement("Objet " + QByteArray::number(k), "Texte " + QByteArray::number(k));
    // The fourth record is cut after 300 bytes.
    contenu += enregistrement("Objet 4", "Texte 4").left(300);
    écrire(chemin(), contenu);
    EXPECT_EQ(LireFicheInfo(chemin(), 1).Texte, "Texte 1");
    EXPECT_EQ(LireFicheInfo(chemin(), 3).Nom, "Objet 3");
    EXPECT_EQ(ExtraireFiche(contenu, 3).Texte, "Texte 3");
    // Sheets are numbered from 1. Number 4, the partial record, reads empty like the numbers past
    // the end and 0 or below.
    for (int k : {0, -1, 4, 5, 133, 134}) {
        EXPECT_TRUE(LireFicheInfo(chemin(), k).Texte.isEmpty()) << k;
        EXPECT_TRUE(LireFicheInfo(chemin(), k).Nom.isEmpty()) << k;
        EXPECT_TRUE(ExtraireFiche(contenu, k).Texte.isEmpty()) << k;
    }

    écrire(chemin(), QByteArray());
    EXPECT_TRUE(LireFicheInfo(chemin(), 1).Texte.isEmpty());

    // Reading a missing file never creates it.
    const QString absent = QDir(dossierSauvegarde).filePath(QStringLiteral("ABSENT.INF"));
    // A missing file reads as an empty sheet.
    EXPECT_TRUE(LireFicheInfo(absent, 1).Texte.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(absent));
}

TEST_F(FichierInfo, ContrôleAvantEcriture)
{
    struct Cas {
        const char* quoi;
        int nom;
        QString texte;
        ProblèmeFiche problème;
        int longueur;
        QString caractère;
    };
    // The checked length is 4 + name bytes + text bytes in the code page. 4 + 46 + 600 = 650
    // passes, and 651 is TropLongue. The emoji text has 10 other characters and counts 11, so the
    // emoji counts as one. caractère holds the first character outside the code page, as "α" of
    // "αβ" shows.
    const Cas cas[] = {
        {"644 bytes", 40, QString(600, u'a'), ProblèmeFiche::Aucun, 644, {}},
        {"650 bytes", 46, QString(600, u'a'), ProblèmeFiche::Aucun, 650, {}},
        {"651 bytes", 47, QString(600, u'a'), ProblèmeFiche::TropLongue, 651, {}},
        {"654 bytes", 50, QString(600, u'a'), ProblèmeFiche::TropLongue, 654, {}},
        {"code page letters", 5, QStringLiteral("€ œ Ÿ ’ « » é"), ProblèmeFiche::Aucun, 4 + 5 + 13, {}},
        {"emoji", 5, QStringLiteral("Beau 😀 lac"), ProblèmeFiche::CaractèreHorsCodePage, 4 + 5 + 11,
         QStringLiteral("😀")},
        {"Greek", 5, QStringLiteral("αβ"), ProblèmeFiche::CaractèreHorsCodePage, 4 + 5 + 2, QStringLiteral("α")},
    };
    for (const Cas& c : cas) {
        const ContrôleFiche r = ContrôlerFiche(TypeFiche{QString(c.nom, u'n'), c.texte});
        EXPECT_EQ(r.problème, c.problème) << c.quoi;
        EXPECT_EQ(r.longueur, c.longueur) << c.quoi;
        EXPECT_EQ(r.caractère, c.caractère) << c.quoi;
    }
    // A character outside the code page in the name is found too.
    EXPECT_EQ(ContrôlerFiche(TypeFiche{QStringLiteral("Лаго"), QString()}).caractère, QStringLiteral("Л"));
}

TEST_F(FichierInfo, EcritureEnPlaceEtEnregistrementsSautés)
{
    // The file is opened for reading and writing with 650-byte records, and sheet 3 is written
    // first.
    FichierEnregistrements f(TailleFicheInfo);
    ASSERT_TRUE(f.Ouvrir(chemin(), FichierEnregistrements::Mode::LectureEcriture));
    EXPECT_TRUE(EcrireFiche(f, 3, TypeFiche{QStringLiteral("Rhône"), QStringLiteral("Du Léman\r\nà la mer")}));
    // 2 + 1 + 2 + 647 = 652 bytes do not fit in one record, so the write is refused.
    EXPECT_FALSE(EcrireFiche(f, 2, TypeFiche{QStringLiteral("x"), QString(647, u'a')}));
    EXPECT_FALSE(EcrireFiche(f, 2, TypeFiche{QStringLiteral("x"), QStringLiteral("😀")}));
    EXPECT_EQ(LireFiche(f, 3).Nom, "Rhône");
    EXPECT_TRUE(f.Fermer());

    QFile lu(chemin());
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    const QByteArray octets = lu.readAll();
    // Writing sheet 3 makes the file three records long, and the two refused writes to sheet 2
    // leave no trace.
    ASSERT_EQ(octets.size(), 3 * 650);
    EXPECT_EQ(octets.left(1300), QByteArray(1300, '\0'));   // the sheets skipped over are empty
    // "Rhône" is 5 code-page bytes (ô as one byte). The text is 18 bytes with its CRLF kept as two
    // bytes.
    EXPECT_EQ(octets.mid(1300, 2 + 5 + 2 + 18),
              longueur(5) + QByteArray("Rh\xF4ne") + longueur(18) + QByteArray("Du L\xE9man\r\n\xE0 la mer"));
}

TEST_F(FichierInfo, FichierParDéfautEntierOuPasDuTout)
{
    QStringList noms;
    for (int k = 1; k <= NbFichesInfo; ++k)
        noms << QStringLiteral("Objet n° %1").arg(k);
    ASSERT_TRUE(EcrireFichierInfoParDéfaut(chemin(), noms, QStringLiteral("Défaut")));
    QFile lu(chemin());
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    const QByteArray octets = lu.readAll();
    // 86450 = 133 × 650: one record per sheet, NbFichesInfo of them.
    EXPECT_EQ(octets.size(), 86450);
    // Sheet 84 starts at 83 × 650 because sheets are numbered from 1; '°' and 'é' are single
    // bytes.
    EXPECT_EQ(octets.mid(83 * 650, 2 + 11 + 2 + 6),
              longueur(11) + QByteArray("Objet n\xB0 84") + longueur(6)
                  + QByteArray("D\xE9"
                               "faut"));
    EXPECT_EQ(ExtraireFiche(octets, 133).Nom, "Objet n° 133");
    // Only the file itself is left in the folder: no temporary file.
    EXPECT_EQ(QDir(dossierSauvegarde).entryList(QDir::Files), QStringList{QStringLiteral("TORVANE.INF")});

    // A folder that does not exist: nothing written, nothing left.
    const QString ailleurs = QDir(dossierSauvegarde).filePath(QStringLiteral("absent/TORVANE.INF"));
    EXPECT_FALSE(EcrireFichierInfoParDéfaut(ailleurs, noms, QStringLiteral("Défaut")));
    EXPECT_FALSE(QFileInfo::exists(ailleurs));
    // A sheet that cannot be held in its record: the file is not made.
    const QString autre = QDir(dossierSauvegarde).filePath(QStringLiteral("AUTRE.INF"));
    // Every name is at least 10 bytes, so each sheet is at least 4 + 10 + 640 = 654 bytes; any
    // sheet that fails refuses the whole file.
    EXPECT_FALSE(EcrireFichierInfoParDéfaut(autre, noms, QString(640, u'a')));
    EXPECT_FALSE(QFileInfo::exists(autre));
}

TEST_F(FichierInfo, SautsDeLigne)
{
    // CR, LF and CRLF all become a single LF for display.
    EXPECT_EQ(TexteFicheVersAffichage(QStringLiteral("a\r\nb\rc\nd")), "a\nb\nc\nd");
    // Each LF becomes CRLF for the file.
    EXPECT_EQ(AffichageVersTexteFiche(QStringLiteral("a\nb\n\nc")), "a\r\nb\r\n\r\nc");
    // A CRLF that is already there is not doubled.
    EXPECT_EQ(AffichageVersTexteFiche(QStringLiteral("a\r\nb")), "a\r\nb");
}

// The viewer and the editor open a file of up to twice a complete file; one byte more, and the
// file is not read at all (nor changed).
TEST_F(FichierInfo, UnFichierPlusGrandQueLaBorneNEstPasLu)
{
    QByteArray contenu = enregistrement("Ain", "Lu");
    // The file is padded to exactly TailleMaxFichierInfo, the largest size still read.
    contenu.append(TailleMaxFichierInfo - contenu.size(), '\0');
    for (const bool deTrop : {false, true}) {
        SCOPED_TRACE(deTrop ? "one byte over" : "at the bound");
        écrire(chemin(), deTrop ? contenu + 'x' : contenu);
        EXPECT_EQ(LireFicheInfo(chemin(), 1).Texte, deTrop ? QString() : QStringLiteral("Lu"));
        FichierEnregistrements f(TailleFicheInfo);
        EXPECT_EQ(OuvrirFichierInfo(f, chemin()),
                  deTrop ? OuvertureFichierInfo::Impossible : OuvertureFichierInfo::Modifiable);
        EXPECT_EQ(LireFiche(f, 1).Texte, deTrop ? QString() : QStringLiteral("Lu"));
        f.Fermer();
        // The file's size is unchanged in both cases, so opening it neither cut nor grew it.
        EXPECT_EQ(QFileInfo(chemin()).size(), TailleMaxFichierInfo + (deTrop ? 1 : 0));
    }
}
