#include "FixtureDonnees.h"
#include "data/AccesRegistre.h"
#include "platform/Registre.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTextStream>
#include <QThread>
#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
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
    for (Ruche r :
         {Ruche::ClassesRoot, Ruche::LocalMachine, Ruche::Users, Ruche::PerformanceData, Ruche::CurrentConfig}) {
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
    EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, {"Software", "Calvenor", "torvane"}, "joueur"),
              QStringLiteral("Anne"));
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
            EXPECT_EQ(
                Registre::Lire(Ruche::CurrentUser, {"Software", "Calvenor"}, QStringLiteral("v%1_%2").arg(w).arg(i)),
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

// Lines that are not text values of ours (other value types, comments, other hives, bytes that
// are not UTF-8, CR LF ends) stay byte for byte in their keys when the file is rewritten.
TEST_F(TestRegistre, LignesEtrangèresGardéesOctetPourOctet)
{
    const QByteArray avant = "; fichier d'un autre outil\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Calvenor\\torvane]\r\n"
                             "\"compteur\"=dword:0000002a\r\n"
                             "\"joueur\"=\"Anne\"\r\n"
                             "\"blob\"=hex:01,02,ff\n"
                             "\"latin1\"=\"caf\xe9\"\n"
                             "; une remarque\n"
                             "\"espacée\" = \"x\"\n"
                             "\n"
                             "[HKEY_LOCAL_MACHINE\\Software\\Autre]\n"
                             "\"a\"=dword:00000001\n"
                             "\n"
                             "[HKEY_CURRENT_USER\\Software\\Calvenor\\Updates]\n"
                             "@=hex(2):41,00\n"
                             "\"Torvane\"=\"1.03\"\n";
    {
        QFile f(fichierRuche());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(avant);
    }
    const QStringList torvane{"Software", "Calvenor", "torvane"};
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, torvane, "joueur", "Paul"));
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, {"Software", "Calvenor", "Updates"}, "Autre", "2.00"));

    QFile f(fichierRuche());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray après = f.readAll();
    // Each key's lines, in order, as the file now holds them.
    auto section = [&après](const QByteArray& entête) {
        const qsizetype début = après.indexOf(entête + "]");
        if (début < 0)
            return QByteArrayList();
        QByteArrayList lignes = après.mid(début).split('\n');
        lignes.removeFirst();
        QByteArrayList r;
        for (const QByteArray& l : lignes) {
            if (l.startsWith('['))
                break;
            if (!l.trimmed().isEmpty())
                r << l;
        }
        return r;
    };
    EXPECT_EQ(section("[HKEY_CURRENT_USER\\Software\\Calvenor\\torvane"),
              (QByteArrayList{"\"compteur\"=dword:0000002a\r", "\"joueur\"=\"Paul\"", "\"blob\"=hex:01,02,ff",
                              "\"latin1\"=\"caf\xe9\"", "; une remarque", "\"espacée\" = \"x\""}));
    EXPECT_EQ(section("[HKEY_CURRENT_USER\\Software\\Calvenor\\Updates"),
              (QByteArrayList{"@=hex(2):41,00", "\"Torvane\"=\"1.03\"", "\"Autre\"=\"2.00\""}));
    EXPECT_EQ(section("[HKEY_LOCAL_MACHINE\\Software\\Autre"), QByteArrayList{"\"a\"=dword:00000001"});
    EXPECT_TRUE(après.startsWith("; fichier d'un autre outil\r\n"));
    // Not text values: not read as such.
    EXPECT_FALSE(Registre::Lire(Ruche::CurrentUser, torvane, "compteur"));
    EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, {"Software", "Calvenor", "Updates"}, "torvane"),
              QStringLiteral("1.03"));

    // Written again unchanged, the file stays the same to the byte.
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, torvane, "langue", "1"));
    QFile g(fichierRuche());
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray encore = g.readAll();
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, torvane, "langue", "2"));
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, torvane, "langue", "1"));
    QFile h(fichierRuche());
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    EXPECT_EQ(h.readAll(), encore);
}

// A file that is not a regular file, or one far larger than any registry of the series, is not
// read (a pipe must not hang the program) and never rewritten over.
TEST_F(TestRegistre, FichierRefuséNiLuNiRemplacé)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(fichierRuche()).constData(), 0600), 0);
    EXPECT_FALSE(Registre::Lire(Ruche::CurrentUser, {"Software"}, "x"));
    EXPECT_FALSE(Registre::Existe(Ruche::CurrentUser, {}));
    EXPECT_FALSE(Registre::Créer(Ruche::CurrentUser, {"Software"}));
    QFile::remove(fichierRuche());

    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), fichierRuche()));
    EXPECT_FALSE(Registre::Lire(Ruche::CurrentUser, {"Software"}, "x"));
    EXPECT_FALSE(Registre::Créer(Ruche::CurrentUser, {"Software"}));
    EXPECT_TRUE(QFileInfo(fichierRuche()).isSymLink()) << "not replaced";
    QFile::remove(fichierRuche());

    {
        QFile f(fichierRuche());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[HKEY_CURRENT_USER\\Software]\n\"x\"=\"");
        f.write(QByteArray(Registre::TailleMaxFichier, 'a'));
        f.write("\"\n");
    }
    const qint64 taille = QFileInfo(fichierRuche()).size();
    EXPECT_FALSE(Registre::Lire(Ruche::CurrentUser, {"Software"}, "x"));
    EXPECT_FALSE(Registre::Ecrire(Ruche::CurrentUser, {"Software"}, "y", "1"));
    EXPECT_EQ(QFileInfo(fichierRuche()).size(), taille);
}

// Copies left by writers that were killed before their rename go at the next write.
TEST_F(TestRegistre, CopiesAbandonnéesSupprimées)
{
    const QString copie = fichierRuche() + QStringLiteral(".aB3xY9");
    const QString autre = fichierRuche() + QStringLiteral(".garde");   // not a copy of ours
    for (const QString& nom : {copie, autre}) {
        QFile f(nom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[HKEY_CURRENT_USER\\Software]\n");
    }
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software"}));
    EXPECT_FALSE(QFile::exists(copie));
    EXPECT_TRUE(QFile::exists(autre));
}

// Locks ---------------------------------------------------------------------------------------

class VerrouRegistre : public TestRegistre {
protected:
    QString fichierVerrou() const { return fichierRuche() + QStringLiteral(".lock"); }
    void poserVerrou(const QByteArray& contenu)
    {
        QFile f(fichierVerrou());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    // A write that does not wait out the lock's 10-second stale time.
    void écrireSansAttendre()
    {
        QElapsedTimer chrono;
        chrono.start();
        ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software", "Calvenor"}));
        EXPECT_LT(chrono.elapsed(), 3000);
        EXPECT_TRUE(Registre::Existe(Ruche::CurrentUser, {"Software", "Calvenor"}));
        EXPECT_FALSE(QFile::exists(fichierVerrou())) << "the lock is released afterwards";
    }
};

// A writer killed between creating the lock and writing its process id into it.
TEST_F(VerrouRegistre, VerrouVideReprisSansAttendre)
{
    poserVerrou({});
    écrireSansAttendre();
}

TEST_F(VerrouRegistre, VerrouDUnProcessusMortRepris)
{
    QProcess mort;
    mort.start(QStringLiteral("sleep"), {QStringLiteral("0.1")});
    ASSERT_TRUE(mort.waitForStarted(5000));
    const qint64 pid = mort.processId();
    ASSERT_TRUE(mort.waitForFinished(5000));
    poserVerrou(QByteArray::number(pid) + "\nvaldorine\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    écrireSansAttendre();
}

// A lock held by a live owner is waited for, and the write happens once it is released.
TEST_F(VerrouRegistre, VerrouVivantAttendu)
{
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software"}));
    QLockFile vivant(fichierVerrou());
    ASSERT_TRUE(vivant.tryLock(0));
    std::atomic<bool> fini{false};
    std::thread écrivain([&] {
        EXPECT_TRUE(Registre::Ecrire(Ruche::CurrentUser, {"Software"}, "x", "1"));
        fini = true;
    });
    QThread::msleep(400);
    EXPECT_FALSE(fini) << "the write went on under another owner's lock";
    EXPECT_FALSE(Registre::Lire(Ruche::CurrentUser, {"Software"}, "x"));
    vivant.unlock();
    écrivain.join();
    EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, {"Software"}, "x"), QStringLiteral("1"));
}

// Two processes ----------------------------------------------------------------------------

// Run only as a child of the test below: writes to the registry folder it is given until the
// stop file appears (or 20 s pass).
TEST(RegistreEntreProcessus, DISABLED_Ecrivain)
{
    const QString dossier = qEnvironmentVariable("VALDORINE_ECRIVAIN");
    if (dossier.isEmpty())
        GTEST_SKIP();
    qputenv("CALVENOR_REGISTRE", dossier.toUtf8());
    const QString arrêt = QDir(dossier).filePath(QStringLiteral("arret"));
    const QString nom = QStringLiteral("écrivain%1").arg(QCoreApplication::applicationPid());
    QElapsedTimer chrono;
    chrono.start();
    for (int i = 0; !QFile::exists(arrêt) && chrono.elapsed() < 20000; ++i)
        Registre::Ecrire(Ruche::CurrentUser, {"Software", "Calvenor"}, nom, QString::number(i));
}

// While two other processes rewrite the file, a value that does not change is read every time:
// a read sees the old file or the new one, whole, never an absent hive.
TEST_F(TestRegistre, LectureSousRenommagesDAutresProcessus)
{
    const QStringList clé{"Software", "Calvenor", "torvane"};
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, clé));
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, clé, "version", "Version 1.03 du 21/06/2006"));

    std::vector<std::unique_ptr<QProcess>> écrivains;
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VALDORINE_ECRIVAIN"), dossierRegistre);
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=RegistreEntreProcessus.DISABLED_Ecrivain"),
                  QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(p->waitForStarted(5000));
        écrivains.push_back(std::move(p));
    }
    // Reads until both writers have rewritten the file many times (bounded in time).
    int lectures = 0, manquées = 0;
    QElapsedTimer chrono;
    chrono.start();
    auto écritures = [&] {
        const auto c = Registre::Charger(Ruche::CurrentUser);
        int n = 0;
        if (c)
            for (const auto& e : écrivains)
                n += c->Lire({"Software", "Calvenor"}, QStringLiteral("écrivain%1").arg(e->processId()))
                         .value_or("0")
                         .toInt();
        return n;
    };
    while (chrono.elapsed() < 8000 && (chrono.elapsed() < 1500 || écritures() < 200)) {
        QString v;
        ++lectures;
        if (LireValeurRegistre(QStringLiteral("HKEY_CURRENT_USER\\Software\\Calvenor\\torvane"),
                               QStringLiteral("version"), v)
                != 0
            || v != QStringLiteral("Version 1.03 du 21/06/2006"))
            ++manquées;
    }
    const int écrit = écritures();
    QFile arrêt(QDir(dossierRegistre).filePath(QStringLiteral("arret")));
    ASSERT_TRUE(arrêt.open(QIODevice::WriteOnly));
    arrêt.close();
    for (auto& p : écrivains)
        if (!p->waitForFinished(10000))
            p->kill();
    EXPECT_GT(écrit, 20) << "the other processes must have rewritten the file meanwhile";
    EXPECT_EQ(manquées, 0) << "of " << lectures << " reads";
    EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, clé, "version"), QStringLiteral("Version 1.03 du 21/06/2006"));
}

// A rewrite that fails part way (a file-size limit, as on a full disk) leaves the file as it was.
TEST_F(TestRegistre, EcritureQuiEchoueLaisseLeFichier)
{
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software", "Calvenor"}));
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, {"Software", "Calvenor"}, "date", "13/12/2026"));
    const QString avant = contenu();
    struct rlimit limite {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limite), 0);
    const struct rlimit ancienne = limite;
    const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
    limite.rlim_cur = 200;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    const bool écrit = Registre::Ecrire(Ruche::CurrentUser, {"Software", "Calvenor"}, "long", QString(400, u'x'));
    ::setrlimit(RLIMIT_FSIZE, &ancienne);
    std::signal(SIGXFSZ, ancienSignal);
    EXPECT_FALSE(écrit);
    EXPECT_EQ(contenu(), avant);
}
