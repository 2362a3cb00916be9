#include "FixtureDonnees.h"
#include "LimiteTailleFichiers.h"
#include "data/AccesRegistre.h"
#include "platform/Registre.h"
#include "platform/VerrouFichier.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTextStream>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <map>
#include <optional>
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
// are not UTF-8) stay byte for byte in their keys when the file is rewritten, with the file's
// line end (CR LF here, as its first line says).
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
    EXPECT_EQ(après.count("\r\n"), après.count('\n')) << "one line-end style";
    auto section = [&après](const QByteArray& entête) {
        const qsizetype début = après.indexOf(entête + "]");
        if (début < 0)
            return QByteArrayList();
        QByteArrayList lignes = après.mid(début).split('\n');
        for (QByteArray& l : lignes)
            l.chop(1);   // its CR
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
              (QByteArrayList{"\"compteur\"=dword:0000002a", "\"joueur\"=\"Paul\"", "\"blob\"=hex:01,02,ff",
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

// Files as editors and other programs leave them, then one write of ours (the program's key made
// and a value set, as start-up does): what is read, and which bytes are kept. The other
// programs' lines stay byte for byte in their sections, the file keeps one line-end style (the
// one of its first line) and its byte order mark; a file that is not UTF-8 text of this format
// reads as unreadable and is never rewritten.
TEST_F(TestRegistre, FichiersLaissésParDesEditeursEtDAutresProgrammes)
{
    const QByteArray marque = "\xEF\xBB\xBF";
    const QByteArray torvane = "[HKEY_CURRENT_USER\\Software\\Calvenor\\torvane]";
    const QByteArray virelune = "[HKEY_CURRENT_USER\\Software\\Calvenor\\virelune]";
    const QStringList cléTorvane{"Software", "Calvenor", "torvane"};
    const QStringList cléVirelune{"Software", "Calvenor", "virelune"};
    auto utf16 = [](const QByteArray& marqueUtf16, bool grosBoutiste) {
        QByteArray r = marqueUtf16;
        for (const QChar c :
             QString::fromUtf8("[HKEY_CURRENT_USER\\Software\\Calvenor\\torvane]\r\n\"joueur\"=\"Zoé\"\r\n")) {
            const char haut = static_cast<char>(c.unicode() >> 8), bas = static_cast<char>(c.unicode() & 0xff);
            r += grosBoutiste ? QByteArray{haut, bas} : QByteArray{bas, haut};
        }
        return r;
    };
    struct Lu {
        QStringList clé;
        QString nom;
        std::optional<QString> valeur;
    };
    struct Gardée {
        QByteArray entête;   // the section's header line, without blanks and line end
        QByteArray ligne;    // a line of it, without its line end
    };
    struct Cas {
        const char* quoi;
        QByteArray avant;    // null: no file yet
        bool refusé;         // read as unreadable, never written
        bool crlf, marque;   // the file's line ends, its byte order mark
        std::vector<Lu> lus;
        std::vector<Gardée> gardées;
        QByteArrayList absents;   // bytes the rewritten file must not hold
    };
    const Cas cas[] = {
        {"no file yet: LF, no mark", QByteArray(), false, false, false, {{cléTorvane, "langue", "1"}}, {}, {}},
        {"byte order mark before the first key",
         marque + torvane + "\n\"joueur\"=\"Anne\"\n",
         false,
         false,
         true,
         {{cléTorvane, "joueur", "Anne"}, {cléTorvane, "langue", "1"}},
         {{torvane, "\"joueur\"=\"Anne\""}},
         {}},
        {"editor of CR LF files with a mark",
         marque + "; réglages\r\n" + torvane + "\r\n\"joueur\"=\"Anne\"\r\n\"compteur\"=dword:0000002a\r\n",
         false,
         true,
         true,
         {{cléTorvane, "joueur", "Anne"}, {cléTorvane, "langue", "1"}},
         {{torvane, "\"compteur\"=dword:0000002a"}},
         {}},
        {"LF file with a CR LF line (the first line end decides)",
         torvane + "\n\"joueur\"=\"Anne\"\r\n" + virelune + "\r\n\"joueur\"=\"Zoé\"\r\r\n",
         false,
         false,
         false,
         {{cléTorvane, "joueur", "Anne"}, {cléVirelune, "joueur", "Zoé"}},
         {{torvane, "\"joueur\"=\"Anne\""}, {virelune, "\"joueur\"=\"Zoé\""}},
         {}},
        {"indented key of another program, indented values",
         torvane + "\n  \"langue\"=\"3\"\n\n  " + virelune + "\n\t\"joueur\"=\"Zoé\"\n \t@=\"défaut\"\n",
         false,
         false,
         false,
         {{cléTorvane, "langue", "1"},
          {cléTorvane, "joueur", std::nullopt},
          {cléVirelune, "joueur", "Zoé"},
          {cléVirelune, "", "défaut"}},
         {{virelune, "\t\"joueur\"=\"Zoé\""}, {virelune, " \t@=\"défaut\""}},
         {"\"langue\"=\"3\""}},
        {"keys and values in Windows-1252",
         "[HKEY_CURRENT_USER\\Software\\Caf\xe9]\n\"a\"=\"1\"\n[HKEY_CURRENT_USER\\Software\\Caf\xe8]\n\"a\"=\"2\"\n"
             + torvane + "\n\"joueur\"=\"Zo\xe9\"\n\"version\"=\"1.03\"\n",
         false,
         false,
         false,
         {{cléTorvane, "joueur", std::nullopt},
          {cléTorvane, "version", "1.03"},
          {{"Software", QString::fromUtf8("Caf\uFFFD")}, "a", std::nullopt}},
         {{"[HKEY_CURRENT_USER\\Software\\Caf\xe9]", "\"a\"=\"1\""},
          {"[HKEY_CURRENT_USER\\Software\\Caf\xe8]", "\"a\"=\"2\""},
          {torvane, "\"joueur\"=\"Zo\xe9\""}},
         {"\xEF\xBF\xBD"}},
        {"UTF-16, little end first", utf16("\xFF\xFE", false), true, false, false, {}, {}, {}},
        {"UTF-16, big end first", utf16("\xFE\xFF", true), true, false, false, {}, {}, {}},
        {"UTF-16 without its mark", utf16({}, false), true, false, false, {}, {}, {}},
        {"UTF-32, little end first", QByteArray("\xFF\xFE\0\0[\0\0\0", 8), true, false, false, {}, {}, {}},
        {"a NUL byte in UTF-8 text",
         torvane + "\n\"joueur\"=\"Zo" + QByteArray(1, '\0') + "\"\n",
         true,
         false,
         false,
         {},
         {},
         {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        QFile::remove(fichierRuche());
        if (!c.avant.isNull()) {
            QFile f(fichierRuche());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(c.avant), c.avant.size());
        }
        const bool écrit = Registre::Modifier(Ruche::CurrentUser, [&](Registre::Contenu& contenu) {
            return contenu.Créer(cléTorvane) && contenu.Ecrire(cléTorvane, "langue", "1");
        });
        QFile f(fichierRuche());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray après = f.readAll();
        if (c.refusé) {
            EXPECT_FALSE(écrit);
            EXPECT_EQ(après, c.avant) << "never written over";
            EXPECT_FALSE(Registre::Charger(Ruche::CurrentUser));
            EXPECT_FALSE(Registre::Existe(Ruche::CurrentUser, {}));
            continue;
        }
        EXPECT_TRUE(écrit);
        EXPECT_EQ(après.startsWith(marque), c.marque);
        EXPECT_EQ(après.count("\r\n"), c.crlf ? après.count('\n') : 0) << "one line-end style";
        for (const Lu& l : c.lus)
            EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, l.clé, l.nom), l.valeur)
                << l.clé.join('\\').toStdString() << " " << l.nom.toStdString();
        for (const QByteArray& a : c.absents)
            EXPECT_FALSE(après.contains(a)) << a.toStdString();
        // The sections as the file now holds them: each header once, each line in its section.
        std::map<QByteArray, QByteArrayList> sections;
        QByteArray entête;
        for (QByteArray ligne : (après.startsWith(marque) ? après.mid(marque.size()) : après).split('\n')) {
            if (ligne.endsWith('\r'))
                ligne.chop(1);
            if (ligne.trimmed().startsWith('[')) {
                entête = ligne.trimmed();
                EXPECT_FALSE(sections.count(entête)) << "a second section for " << entête.toStdString();
            }
            sections[entête] << ligne;
        }
        EXPECT_TRUE(sections.count(torvane));
        for (const Gardée& g : c.gardées)
            EXPECT_TRUE(sections[g.entête].contains(g.ligne)) << g.entête.toStdString() << " " << g.ligne.toStdString();
    }
}

// A key holding values and subkeys (the series' key: its date, one key per program) is written
// whole at each rewrite, and so is the hive itself when it holds a value; a key that holds
// nothing and has subkeys comes back from their paths.
TEST_F(TestRegistre, CléAvecValeursEtSousClésRéécrite)
{
    const QStringList série{"Software", "Calvenor"};
    const QStringList torvane = QStringList(série) << "torvane";
    const QStringList virelune = QStringList(série) << "virelune";
    ASSERT_TRUE(Registre::Modifier(Ruche::CurrentUser, [&](Registre::Contenu& c) {
        return c.Créer(torvane) && c.Créer(virelune) && c.Ecrire(série, "date", "13/12/2026")
            && c.Ecrire(torvane, "joueur", "Anne") && c.Ecrire(virelune, "joueur", "Zoé") && c.Ecrire({}, "", "ruche");
    }));
    // Rewritten by a change elsewhere, then read afresh.
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, virelune, "langue", "2"));
    const QByteArray texte = [this] {
        QFile f(fichierRuche());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const auto lu = Registre::Contenu::DepuisTexte(Ruche::CurrentUser, texte);
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->Lire(série, "date"), QStringLiteral("13/12/2026"));
    EXPECT_EQ(lu->SousClés(série), (QStringList{"torvane", "virelune"}));
    EXPECT_EQ(lu->Lire(torvane, "joueur"), QStringLiteral("Anne"));
    EXPECT_EQ(lu->Lire(virelune, "joueur"), QStringLiteral("Zoé"));
    EXPECT_EQ(lu->Lire(virelune, "langue"), QStringLiteral("2"));
    EXPECT_EQ(lu->Lire({}, ""), QStringLiteral("ruche"));
    EXPECT_EQ(lu->SousClés({"Software"}), QStringList{"Calvenor"});
    EXPECT_EQ(lu->NombreValeurs({"Software"}), 0);
    // The series' key comes before its subkeys, as the registry lists them.
    EXPECT_LT(texte.indexOf("[HKEY_CURRENT_USER\\Software\\Calvenor]\n\"date\"=\"13/12/2026\"\n"),
              texte.indexOf("[HKEY_CURRENT_USER\\Software\\Calvenor\\torvane]\n"));
    EXPECT_GE(texte.indexOf("[HKEY_CURRENT_USER\\Software\\Calvenor]\n"), 0);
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

// Copies left by writers that were killed before their rename go at the next write; the user's
// own files beside the registry, whatever their names, stay.
TEST_F(TestRegistre, CopiesAbandonnéesSupprimées)
{
    const QString copie = fichierRuche() + QStringLiteral(".~valdorine-aB3xY9");
    const QStringList àLUtilisateur{fichierRuche() + QStringLiteral(".backup"),
                                    fichierRuche() + QStringLiteral(".aB3xY9"),
                                    fichierRuche() + QStringLiteral(".garde")};
    const QStringList tous = QStringList(àLUtilisateur) << copie;
    for (const QString& nom : tous) {
        QFile f(nom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[HKEY_CURRENT_USER\\Software]\n");
    }
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software"}));
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, {"Software"}, "x", "1"));
    EXPECT_FALSE(QFile::exists(copie));
    for (const QString& nom : àLUtilisateur)
        EXPECT_TRUE(QFile::exists(nom)) << nom.toStdString();
}

// A write that would make a file larger than the reader accepts is refused, and the old file
// stays: otherwise the next start would find no settings at all.
TEST_F(TestRegistre, FichierTropGrandJamaisEcrit)
{
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software", "Calvenor"}));
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, {"Software", "Calvenor"}, "date", "13/12/2026"));
    const QString avant = contenu();
    EXPECT_FALSE(Registre::Ecrire(Ruche::CurrentUser, {"Software", "Calvenor"}, "énorme",
                                  QString(Registre::TailleMaxFichier, u'x')));
    EXPECT_EQ(contenu(), avant);
    EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, {"Software", "Calvenor"}, "date"), QStringLiteral("13/12/2026"));
}

// A value holding a NUL would make a file that the reader refuses, and every setting would be
// lost at the next start: the write fails and the old file stays.
TEST_F(TestRegistre, ValeurAvecCaractèreNulJamaisEcrite)
{
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software", "Calvenor"}));
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, {"Software", "Calvenor"}, "date", "13/12/2026"));
    const QString avant = contenu();
    EXPECT_FALSE(Registre::Ecrire(Ruche::CurrentUser, {"Software", "Calvenor"}, "nul", QString(QChar(0))));
    EXPECT_EQ(contenu(), avant);
    EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, {"Software", "Calvenor"}, "date"), QStringLiteral("13/12/2026"));
}

// Another program's very deep key: each key is written once, so the file stays the size it was
// instead of growing with the square of the depth; a key deeper than the host system allows
// holds nothing of ours, and its section is kept as it stands.
TEST_F(TestRegistre, CléTrèsProfondeGardéeSansEnfler)
{
    auto chaîne = [](int profondeur) {
        QByteArray c = "HKEY_CURRENT_USER";
        for (int i = 0; i < profondeur; ++i)
            c += "\\a";
        return c;
    };
    const struct {
        int profondeur;
        bool estUneClé;
    } cas[] = {
        {Registre::ProfondeurMaxClé, true}, {Registre::ProfondeurMaxClé + 1, false}, {40000, false}, {1000000, false}};
    const QStringList torvane{"Software", "Calvenor", "torvane"};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.profondeur);
        const QByteArray entête = "[" + chaîne(c.profondeur) + "]";
        const QByteArray avant =
            "[HKEY_CURRENT_USER\\Software\\Autre]\n\"réglage\"=\"gardé\"\n\n" + entête + "\n\"x\"=\"1\"\n";
        {
            QFile f(fichierRuche());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(avant), avant.size());
        }
        ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, torvane));
        ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, torvane, "joueur", "Paul"));

        EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, torvane, "joueur"), QStringLiteral("Paul"));
        EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, {"Software", "Autre"}, "réglage"), QStringLiteral("gardé"));
        QFile f(fichierRuche());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray après = f.readAll();
        EXPECT_LT(après.size(), avant.size() + 512);
        EXPECT_TRUE(après.contains(entête + "\n\"x\"=\"1\"\n"));
        const QStringList profonde(std::min(c.profondeur, 1000), QStringLiteral("a"));
        if (c.profondeur <= 1000) {
            EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, profonde, "x"),
                      c.estUneClé ? std::optional(QStringLiteral("1")) : std::nullopt);
            EXPECT_EQ(Registre::Créer(Ruche::CurrentUser, profonde), c.estUneClé);
        }
    }
}

// Locks ---------------------------------------------------------------------------------------

class VerrouRegistre : public TestRegistre {
protected:
    QString fichierVerrou() const { return VerrouFichier::CheminVerrou(fichierRuche()); }
    void TearDown() override
    {
        VerrouFichier::FixerAvantVerrouillage({});
        TestRegistre::TearDown();
    }
};

// The lock is never taken from its holder, and the lock file is never removed: a lock file left
// by any earlier writer, whatever it holds, is no obstacle.
TEST_F(VerrouRegistre, VerrouTenuExclutLesAutres)
{
    {
        QFile ancien(fichierVerrou());
        ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
        ancien.write("4242\nvaldorine\nailleurs\n");
    }
    {
        const VerrouFichier tenu(fichierRuche());
        ASSERT_TRUE(tenu.Tenu());
        EXPECT_FALSE(VerrouFichier(fichierRuche(), 0).Tenu()) << "a second holder in the same process";
        std::thread autre([this] { EXPECT_FALSE(VerrouFichier(fichierRuche(), 0).Tenu()) << "another thread"; });
        autre.join();
    }
    EXPECT_TRUE(VerrouFichier(fichierRuche(), 0).Tenu()) << "released with its holder";
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software"}));
    EXPECT_TRUE(QFile::exists(fichierVerrou()));
}

// A writer that meets a held lock waits for it, then writes.
TEST_F(VerrouRegistre, VerrouVivantAttendu)
{
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software"}));
    auto tenu = std::make_unique<VerrouFichier>(fichierRuche());
    ASSERT_TRUE(tenu->Tenu());
    std::promise<void> arrivé;
    VerrouFichier::FixerAvantVerrouillage([&arrivé] { arrivé.set_value(); });
    std::thread écrivain([] { EXPECT_TRUE(Registre::Ecrire(Ruche::CurrentUser, {"Software"}, "x", "1")); });
    const bool àLaPorte = arrivé.get_future().wait_for(std::chrono::minutes(2)) == std::future_status::ready;
    EXPECT_TRUE(àLaPorte) << "the writer never reached the lock";
    if (àLaPorte) {
        EXPECT_FALSE(Registre::Lire(Ruche::CurrentUser, {"Software"}, "x")) << "written under another's lock";
    }
    tenu.reset();
    écrivain.join();
    EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, {"Software"}, "x"), QStringLiteral("1"));
}

// Two processes ----------------------------------------------------------------------------

namespace {

// The files by which a child writer and this test tell each other where they are.
QString Fichier(const QString& dossier, const QString& nom) { return QDir(dossier).filePath(nom); }

// Waits for a file that another process makes, woken by each change of its folder; false only
// when the ceiling (a hung child) is hit.
bool AttendreFichier(const QString& chemin)
{
    QFileSystemWatcher guetteur({QFileInfo(chemin).absolutePath()});
    QEventLoop boucle;
    QObject::connect(&guetteur, &QFileSystemWatcher::directoryChanged, &boucle, [&] {
        if (QFile::exists(chemin))
            boucle.quit();
    });
    QTimer plafond;
    plafond.setSingleShot(true);
    QObject::connect(&plafond, &QTimer::timeout, &boucle, &QEventLoop::quit);
    plafond.start(120000);
    if (!QFile::exists(chemin))   // made before the watch began: no change would come
        boucle.exec();
    return QFile::exists(chemin);
}

void Toucher(const QString& chemin)
{
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.close();
}

// Blocks until another process opens the pipe for writing and closes it.
void AttendreTube(const QString& tube)
{
    QFile f(tube);
    if (f.open(QIODevice::ReadOnly))
        f.readAll();
}

void OuvrirTube(const QString& tube)
{
    QFile f(tube);
    if (f.open(QIODevice::WriteOnly))
        f.write("x");
}

QString NomValeur(qint64 pid, int i) { return QStringLiteral("écrivain%1_%2").arg(pid).arg(i); }

}   // namespace

// Run only as a child of the tests below, in the registry folder VALDORINE_ECRIVAIN names:
// - "valeurs N": writes N distinct values; with VALDORINE_RETENU, its first write stops between
//   opening the lock file and locking it until that pipe is opened ("<pipe>.pret" says it is there);
// - "boucle": rewrites one value until the file "arret" appears;
// - "tenir": holds the lock ("tenu" says so) until it is killed.
TEST(RegistreEntreProcessus, DISABLED_Ecrivain)
{
    const QString dossier = qEnvironmentVariable("VALDORINE_ECRIVAIN");
    const QStringList mode = qEnvironmentVariable("VALDORINE_MODE").split(u' ');
    if (dossier.isEmpty())
        GTEST_SKIP();
    qputenv("CALVENOR_REGISTRE", dossier.toUtf8());
    const QStringList clé{"Software", "Calvenor"};
    const qint64 pid = QCoreApplication::applicationPid();
    if (mode[0] == QLatin1String("valeurs")) {
        const QString tube = qEnvironmentVariable("VALDORINE_RETENU");
        if (!tube.isEmpty())
            VerrouFichier::FixerAvantVerrouillage([tube, fait = std::make_shared<bool>(false)] {
                if (std::exchange(*fait, true))
                    return;
                Toucher(tube + QStringLiteral(".pret"));
                AttendreTube(tube);
            });
        for (int i = 0; i < mode.value(1).toInt(); ++i)
            EXPECT_TRUE(Registre::Ecrire(Ruche::CurrentUser, clé, NomValeur(pid, i), QString::number(i)));
    } else if (mode[0] == QLatin1String("boucle")) {
        const QString arrêt = Fichier(dossier, QStringLiteral("arret"));
        for (int i = 1; i < 1000000 && !QFile::exists(arrêt); ++i)
            Registre::Ecrire(Ruche::CurrentUser, clé, QStringLiteral("écrivain%1").arg(pid), QString::number(i));
    } else if (mode[0] == QLatin1String("tenir")) {
        const VerrouFichier verrou(Fichier(dossier, QStringLiteral("HKEY_CURRENT_USER.reg")));
        ASSERT_TRUE(verrou.Tenu());
        const QString jamais = Fichier(dossier, QStringLiteral("jamais"));   // a pipe nobody opens
        ASSERT_EQ(::mkfifo(QFile::encodeName(jamais).constData(), 0600), 0);
        Toucher(Fichier(dossier, QStringLiteral("tenu")));
        AttendreTube(jamais);
    }
}

class RegistreEntreProcessusTest : public VerrouRegistre {
protected:
    std::vector<std::unique_ptr<QProcess>> enfants;
    std::vector<qint64> pids;   // a finished QProcess forgets its id

    QProcess& lancer(const QString& mode, const QString& tube = {})
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VALDORINE_ECRIVAIN"), dossierRegistre);
        env.insert(QStringLiteral("VALDORINE_MODE"), mode);
        if (!tube.isEmpty())
            env.insert(QStringLiteral("VALDORINE_RETENU"), tube);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=RegistreEntreProcessus.DISABLED_Ecrivain"),
                  QStringLiteral("--gtest_also_run_disabled_tests")});
        p->waitForStarted(120000);
        pids.push_back(p->processId());
        enfants.push_back(std::move(p));
        return *enfants.back();
    }
    // The child's whole run; ceilings only stop a hung test.
    static bool réussi(QProcess& p)
    {
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    void TearDown() override
    {
        for (auto& p : enfants)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(10000);
            }
        VerrouRegistre::TearDown();
    }
};

// Several processes write distinct values at once while one of them stands between opening the
// lock file and locking it, as a slow writer on a loaded machine does: every value is there.
TEST_F(RegistreEntreProcessusTest, EcrivainsRetenusRienPerdu)
{
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software", "Calvenor"}));
    constexpr int NbEcrivains = 4, NbValeurs = 10;
    const QString tube = Fichier(dossierRegistre, QStringLiteral("retenu"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    QProcess& retenu = lancer(QStringLiteral("valeurs %1").arg(NbValeurs), tube);
    ASSERT_TRUE(AttendreFichier(tube + QStringLiteral(".pret")));
    for (int i = 1; i < NbEcrivains; ++i)
        lancer(QStringLiteral("valeurs %1").arg(NbValeurs));
    for (std::size_t i = 1; i < enfants.size(); ++i)
        ASSERT_TRUE(réussi(*enfants[i]));
    OuvrirTube(tube);
    ASSERT_TRUE(réussi(retenu));
    const auto lu = Registre::Charger(Ruche::CurrentUser);
    ASSERT_TRUE(lu);
    for (const qint64 pid : pids)
        for (int i = 0; i < NbValeurs; ++i)
            EXPECT_EQ(lu->Lire({"Software", "Calvenor"}, NomValeur(pid, i)), QString::number(i));
}

// A holder killed outright leaves no lock behind: the next writer goes on (a lock still held
// would make it give up after its whole wait).
TEST_F(RegistreEntreProcessusTest, TenantTuéVerrouLibéré)
{
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software"}));
    QProcess& tenant = lancer(QStringLiteral("tenir"));
    ASSERT_TRUE(AttendreFichier(Fichier(dossierRegistre, QStringLiteral("tenu"))));
    EXPECT_FALSE(VerrouFichier(fichierRuche(), 0).Tenu());
    ::kill(static_cast<pid_t>(tenant.processId()), SIGKILL);
    ASSERT_TRUE(tenant.waitForFinished(120000));
    EXPECT_TRUE(VerrouFichier(fichierRuche(), 0).Tenu());
    EXPECT_TRUE(Registre::Ecrire(Ruche::CurrentUser, {"Software"}, "après", "oui"));
    EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, {"Software"}, "après"), QStringLiteral("oui"));
}

// While two other processes rewrite the file, a value that does not change is read every time:
// a read sees the old file or the new one, whole, never an absent hive.
TEST_F(RegistreEntreProcessusTest, LectureSousRenommagesDAutresProcessus)
{
    const QStringList clé{"Software", "Calvenor", "torvane"};
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, clé));
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, clé, "version", "Version 1.03 du 21/06/2006"));
    for (int i = 0; i < 2; ++i)
        lancer(QStringLiteral("boucle"));
    // The number of rewrites the two writers have made so far.
    auto écritures = [&] {
        const auto c = Registre::Charger(Ruche::CurrentUser);
        int n = 0;
        if (c)
            for (const qint64 pid : pids)
                n += c->Lire({"Software", "Calvenor"}, QStringLiteral("écrivain%1").arg(pid)).value_or("0").toInt();
        return n;
    };
    int lectures = 0, manquées = 0;
    const QDeadlineTimer plafond(120000);
    while (écritures() < 200 && !plafond.hasExpired()) {
        QString v;
        ++lectures;
        if (LireValeurRegistre(QStringLiteral("HKEY_CURRENT_USER\\Software\\Calvenor\\torvane"),
                               QStringLiteral("version"), v)
                != 0
            || v != QStringLiteral("Version 1.03 du 21/06/2006"))
            ++manquées;
    }
    const int écrit = écritures();
    Toucher(Fichier(dossierRegistre, QStringLiteral("arret")));
    for (auto& p : enfants)
        EXPECT_TRUE(réussi(*p));
    EXPECT_GE(écrit, 200) << "the other processes must have rewritten the file meanwhile";
    EXPECT_EQ(manquées, 0) << "of " << lectures << " reads";
    EXPECT_EQ(Registre::Lire(Ruche::CurrentUser, clé, "version"), QStringLiteral("Version 1.03 du 21/06/2006"));
}

// A rewrite that fails part way (a file-size limit, as on a full disk) leaves the file as it was.
TEST_F(TestRegistre, EcritureQuiEchoueLaisseLeFichier)
{
    ASSERT_TRUE(Registre::Créer(Ruche::CurrentUser, {"Software", "Calvenor"}));
    ASSERT_TRUE(Registre::Ecrire(Ruche::CurrentUser, {"Software", "Calvenor"}, "date", "13/12/2026"));
    const QString avant = contenu();
    bool écrit = true;
    int résultat = 0;
    {
        const LimiteTailleFichiers limite(200);
        ASSERT_TRUE(limite.Posée());
        écrit = Registre::Ecrire(Ruche::CurrentUser, {"Software", "Calvenor"}, "long", QString(400, u'x'));
        // The helper that callers use says it too.
        résultat = EcrireValeurRegistre(QStringLiteral("HKEY_CURRENT_USER\\Software\\Calvenor"), QStringLiteral("long"),
                                        QString(400, u'x'));
    }
    EXPECT_FALSE(écrit);
    EXPECT_EQ(résultat, -2);
    EXPECT_EQ(contenu(), avant);
}
