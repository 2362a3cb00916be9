#include "FixtureDonnees.h"
#include "platform/Registre.h"

#include <QFile>
#include <QTextStream>
#include <thread>
#include <vector>

using Registre::Ruche;

class TestRegistre : public FixtureDonnées {
protected:
    QString fichierRuche() const { return QDir(dossierRegistre).filePath(QStringLiteral("HKEY_CURRENT_USER.reg")); }
    QString contenu() const
    {
        QFile f(fichierRuche());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }
};

TEST_F(TestRegistre, DossierSuitLaVariableAChaqueAppel)
{
    EXPECT_EQ(Registre::Dossier(), dossierRegistre);
    const QString autre = racine.filePath(QStringLiteral("autre"));
    qputenv("CALVENOR_REGISTRE", autre.toUtf8());
    EXPECT_EQ(Registre::Dossier(), autre);
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software", "X"}));
    EXPECT_TRUE(QFile::exists(autre + QStringLiteral("/HKEY_CURRENT_USER.reg")));
    EXPECT_FALSE(QFile::exists(fichierRuche()));
}

TEST_F(TestRegistre, AllerRetourDuFormat)
{
    const QStringList clé{"Software", "Calvenor", "torvane"};
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, clé));
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software", "Calvenor", "Updates"}));
    const QString difficile = QString::fromUtf8("C:\\Jeux\\\"cité\" é€œ’ fin\\");
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, clé, "répertoire", difficile));
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, clé, "", "défaut"));
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, clé, "vide", ""));
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, clé, "lignes", "a\nb\r\nc"));

    const QString texte = contenu();
    EXPECT_TRUE(texte.contains(QStringLiteral("[HKEY_CURRENT_USER\\Software\\Calvenor\\torvane]\n")));
    EXPECT_TRUE(texte.contains(QStringLiteral("[HKEY_CURRENT_USER\\Software\\Calvenor\\Updates]\n")));
    EXPECT_TRUE(texte.contains(QStringLiteral("@=\"défaut\"\n")));
    EXPECT_TRUE(texte.contains(QString::fromUtf8("\"répertoire\"=\"C:\\\\Jeux\\\\\\\"cité\\\" é€œ’ fin\\\\\"\n")));
    EXPECT_TRUE(texte.contains(QStringLiteral("\"vide\"=\"\"\n")));

    EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, clé, "répertoire"), difficile);
    EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, clé, ""), QStringLiteral("défaut"));
    EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, clé, "vide"), QString());
    EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, clé, "lignes"), QStringLiteral("a\nb\r\nc"));
    EXPECT_FALSE(Registre::Lire(Ruche::CurrentUser, clé, "absente"));
    // A key exists without values.
    EXPECT_TRUE(Registre::Existe(Ruche::CurrentUser, {"Software", "Calvenor", "Updates"}));
}

TEST_F(TestRegistre, NomsSansDistinctionDeCasse)
{
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software", "Calvenor"}));
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, {"SOFTWARE", "calvenor"}, "Date", "1"));
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, {"software", "CALVENOR"}, "DATE", "2"));
    EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, {"Software", "Calvenor"}, "date"), QStringLiteral("2"));
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"software", "calvenor", "B"}));
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software", "Calvenor", "a"}));
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software", "Calvenor", "C"}));
    // The names keep the case of their creation; the order is the registry's alphabetical one.
    EXPECT_EQ(Registre::SousClés(Ruche::CurrentUser, {"Software", "Calvenor"}), (QStringList{"a", "B", "C"}));
    EXPECT_EQ(Registre::SousClés(Ruche::CurrentUser, {"Software"}), QStringList{"Calvenor"});
    EXPECT_FALSE(Registre::SousClés(Ruche::CurrentUser, {"Absente"}));
}

TEST_F(TestRegistre, AutresRuchesAbsentes)
{
    for (Ruche r : {Ruche::ClassesRoot, Ruche::LocalMachine, Ruche::Users, Ruche::PerformanceData, Ruche::CurrentConfig}) {
        EXPECT_FALSE(Registre::Créer(r, {"Software"}));
        EXPECT_FALSE(Registre::Existe(r, {}));
        EXPECT_FALSE(Registre::Ecrire(r, {}, "x", "y"));
        EXPECT_FALSE(Registre::Lire(r, {}, "x"));
    }
    EXPECT_TRUE(Registre::Existe(Ruche::CurrentUser, {}));
    EXPECT_EQ(Registre::RucheNommée("hkey_local_machine"), Ruche::LocalMachine);
    EXPECT_FALSE(Registre::RucheNommée("HKCU"));
}

// Another program of the series changes the file between two of our operations: nothing is lost.
TEST_F(TestRegistre, FichierModifiéParUnAutreProgramme)
{
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software", "Calvenor", "torvane"}));
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, {"Software", "Calvenor", "torvane"}, "joueur", "Anne"));
    {
        QFile f(fichierRuche());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("[HKEY_CURRENT_USER\\Software\\Calvenor\\autre]\r\n\"version\"=\"Version 2.00 du 01/01/2007\"\r\n");
    }
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, {"Software", "Calvenor", "torvane"}, "langue", "1"));
    EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, {"Software", "Calvenor", "autre"}, "version"),
              QStringLiteral("Version 2.00 du 01/01/2007"));
    EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, {"Software", "Calvenor", "torvane"}, "joueur"), QStringLiteral("Anne"));
    EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, {"Software", "Calvenor", "torvane"}, "langue"), QStringLiteral("1"));
}

// Writers at the same time each do their read-modify-write under the lock: every value survives.
TEST_F(TestRegistre, EcrivainsSimultanés)
{
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software", "Calvenor"}));
    constexpr int NbEcrivains = 4, NbValeurs = 15;
    std::vector<std::thread> écrivains;
    std::atomic<int> échecs{0};
    for (int w = 0; w < NbEcrivains; ++w)
        écrivains.emplace_back([w, &échecs] {
            for (int i = 0; i < NbValeurs; ++i)
                if (!Registre::Ecrire(Ruche::CurrentUser, {"Software", "Calvenor"},
                                      QStringLiteral("v%1_%2").arg(w).arg(i), QString::number(i)))
                    ++échecs;
        });
    for (auto& t : écrivains)
        t.join();
    EXPECT_EQ(échecs, 0);
    for (int w = 0; w < NbEcrivains; ++w)
        for (int i = 0; i < NbValeurs; ++i)
            EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, {"Software", "Calvenor"}, QStringLiteral("v%1_%2").arg(w).arg(i)),
                      QString::number(i));
}

TEST_F(TestRegistre, LignesInconnuesIgnorées)
{
    QFile f(fichierRuche());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("; commentaire\n\"orpheline\"=\"x\"\n[HKEY_LOCAL_MACHINE\\Software]\n\"a\"=\"b\"\n"
            "[HKEY_CURRENT_USER\\Software\\\\K\\]\nn'importe quoi\n\"ok\"=\"oui\"\n\"cassée=\"x\n");
    f.close();
    EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, {"Software", "K"}, "ok"), QStringLiteral("oui"));
    EXPECT_FALSE(Registre::Lire(Ruche::CurrentUser, {"Software", "K"}, "cassée"));
    EXPECT_FALSE(Registre::Existe(Ruche::CurrentUser, {"HKEY_LOCAL_MACHINE"}));
}
