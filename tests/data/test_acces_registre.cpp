/*
 * Checks the registry-access functions against the fresh registry folder that FixtureDonnées sets
 * up for each test. The tests cover the return codes for creating, opening, reading, writing and
 * closing keys, show that differently spelled paths reach one key, and enumerate subkeys through
 * handles. Keys are created before values are written, because writing never creates one.
 */
#include "FixtureDonnees.h"
#include "data/AccesRegistre.h"

#include <QStringList>

namespace {
const QString Programme = QStringLiteral("HKEY_CURRENT_USER\\Software\\Calvenor\\torvane");

// CheminDeParties(3) gives "HKEY_CURRENT_USER\k1\k2", which is three parts. The cases use 32 and
// 33 to sit on either side of the point where CréerClé turns from 0 to -1.
QString CheminDeParties(int n)   // the hive and n - 1 keys
{
    QStringList p{QStringLiteral("HKEY_CURRENT_USER")};
    for (int i = 1; i < n; ++i)
        p << QStringLiteral("k%1").arg(i);
    return p.join(u'\\');
}
}   // namespace

class TestAccesRegistre : public FixtureDonnées {};

TEST_F(TestAccesRegistre, CréerCléCodes)
{
    struct Cas {
        QString chemin;
        int attendu;
    };
    // 0 means created or already there. -2 means no usable hive (another hive, an unknown one, or
    // empty). -1 means too many parts.
    const Cas cas[] = {
        {Programme, 0},
        {Programme, 0},   // already there
        {QStringLiteral("  hkey_current_user\\\\Software\\Calvenor\\\\neuf\\  "), 0},
        {QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Calvenor"), -2},
        {QStringLiteral("HKEY_INCONNUE\\Software"), -2},
        {QString(), -2},
        {CheminDeParties(32), 0},
        {CheminDeParties(33), -1},
        {QStringLiteral("HKEY_LOCAL_MACHINE\\") + CheminDeParties(33), -1},   // counted before the hive is looked at
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CréerClé(c.chemin), c.attendu) << c.chemin.toStdString();
    // The key made from the padded, lowercase, doubled-separator path is found under its plain
    // spelling.
    EXPECT_NE(OuvrirClé(QStringLiteral("HKEY_CURRENT_USER\\Software\\Calvenor\\neuf")), -1);
    EXPECT_EQ(OuvrirClé(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Calvenor")), -1);
}

TEST_F(TestAccesRegistre, CheminsEquivalents)
{
    ASSERT_EQ(CréerClé(Programme), 0);
    ASSERT_EQ(EcrireValeurRegistre(Programme, "joueur", "Anne"), 0);
    // A trailing separator, doubled or leading separators, surrounding blanks and a change of case
    // all reach the same key.
    const QString variantes[] = {
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Calvenor\\torvane\\"),
        QStringLiteral("\\\\HKEY_CURRENT_USER\\\\Software\\Calvenor\\\\torvane"),
        QStringLiteral("   HKEY_CURRENT_USER\\Software\\Calvenor\\torvane   "),
        QStringLiteral("hkey_current_user\\software\\CALVENOR\\Torvane"),
    };
    for (const QString& v : variantes) {
        QString lu;
        EXPECT_EQ(LireValeurRegistre(v, "joueur", lu), 0) << v.toStdString();
        EXPECT_EQ(lu, "Anne") << v.toStdString();
        const long clé = OuvrirClé(v);
        EXPECT_NE(clé, -1);
        EXPECT_EQ(FermerClé(clé), 0);
    }
}

TEST_F(TestAccesRegistre, CodesDesValeurs)
{
    ASSERT_EQ(CréerClé(Programme), 0);
    const QString v255(255, u'é');
    const QString v256(256, u'x');
    ASSERT_EQ(EcrireValeurRegistre(Programme, "v255", v255), 0);
    ASSERT_EQ(EcrireValeurRegistre(Programme, "v256", v256), 0);
    ASSERT_EQ(EcrireValeurRegistre(Programme, "vide", ""), 0);
    ASSERT_EQ(EcrireValeurRegistreBis(Programme, "bis", "2"), 0);
    // An empty name stores a value that is read back under the empty name.
    ASSERT_EQ(EcrireValeurRegistre(Programme, "", "défaut"), 0);

    struct Cas {
        QString chemin;
        QString nom;
        int attendu;
        QString valeur;
    };
    const QString inchangée = QStringLiteral("inchangée");
    // -2 means the key opened but the value is absent or cannot be returned; the 256-character
    // value is written yet not read. -1 means the key cannot be opened. On any failure the output
    // string keeps its earlier contents.
    const Cas cas[] = {
        {Programme, "v255", 0, v255},
        {Programme, "v256", -2, inchangée},
        {Programme, "vide", 0, QString()},
        {Programme, "bis", 0, "2"},
        {Programme, "  bis  ", 0, "2"},   // the name is trimmed on reading
        {Programme, "", 0, "défaut"},
        {Programme, "absente", -2, inchangée},
        {Programme + "\\absente", "x", -1, inchangée},
        {QStringLiteral("HKEY_LOCAL_MACHINE\\Software"), "x", -1, inchangée},
        {QStringLiteral("PAS_UNE_RUCHE\\Software"), "x", -1, inchangée},
        {CheminDeParties(33), "x", -1, inchangée},
    };
    for (const Cas& c : cas) {
        QString valeur = inchangée;
        EXPECT_EQ(LireValeurRegistre(c.chemin, c.nom, valeur), c.attendu) << c.nom.toStdString();
        EXPECT_EQ(valeur, c.valeur) << c.nom.toStdString();
    }
}

TEST_F(TestAccesRegistre, EcrireNeCréePasLaClé)
{
    const QString absente = QStringLiteral("HKEY_CURRENT_USER\\Software\\Calvenor\\absente");
    EXPECT_EQ(EcrireValeurRegistre(absente, "x", "y"), -1);
    EXPECT_EQ(EcrireValeurRegistreBis(absente, "x", "y"), -1);
    EXPECT_EQ(OuvrirClé(absente), -1);
    EXPECT_EQ(OuvrirClé(QStringLiteral("HKEY_CURRENT_USER\\Software")), -1);
    EXPECT_EQ(EcrireValeurRegistre(CheminDeParties(33), "x", "y"), -1);
    // A name is trimmed of its blanks at write as at read: what is written is read back.
    ASSERT_EQ(CréerClé(Programme), 0);
    ASSERT_EQ(EcrireValeurRegistre(Programme, " x ", "blancs"), 0);
    QString lu;
    EXPECT_EQ(LireValeurRegistre(Programme, " x ", lu), 0);
    EXPECT_EQ(lu, "blancs");
    // Writing "x" replaces what was written under " x ".
    ASSERT_EQ(EcrireValeurRegistre(Programme, "x", "net"), 0);
    EXPECT_EQ(LireValeurRegistre(Programme, " x ", lu), 0);
    EXPECT_EQ(lu, "net");
}

TEST_F(TestAccesRegistre, HandlesEtEnumération)
{
    const QString série = QStringLiteral("HKEY_CURRENT_USER\\Software\\Calvenor");
    for (const char* c : {"torvane", "Updates", "alduin"})
        ASSERT_EQ(CréerClé(série + "\\" + c), 0);
    const long clé = OuvrirClé(série);
    ASSERT_NE(clé, -1);
    QStringList noms;
    QString nom;
    for (int i = 0; EnumérerSousClé(clé, i, nom) == 0; ++i)
        noms << nom;
    // The order ignores case: a plain byte order would put "Updates" before "alduin".
    EXPECT_EQ(noms, (QStringList{"alduin", "torvane", "Updates"}));
    // Opening the same key again gives a distinct handle, and each one is closed on its own.
    const long autre = OuvrirClé(série);
    EXPECT_NE(autre, clé);
    EXPECT_EQ(FermerClé(clé), 0);
    // Once closed, a handle is refused with -1 by both closing and enumeration.
    EXPECT_EQ(FermerClé(clé), -1);   // already closed
    EXPECT_EQ(EnumérerSousClé(clé, 0, nom), -1);
    EXPECT_EQ(FermerClé(autre), 0);
    EXPECT_EQ(FermerClé(-1), -1);
}
