// The version page as rules: the scan of its comments, the merge into the series list, the
// settings that say where the page is, and what counts as a web page.
#include "Fixture.h"

#include "data/AccesRegistre.h"
#include "data/Textes.h"
#include "updates/Logiciels.h"
#include "updates/PageVersions.h"

namespace {

QString Résumé(const QVector<EntréeVersion>& entrées)
{
    QStringList r;
    for (const EntréeVersion& e : entrées)
        r << QStringLiteral("[%1|%2|%3|%4]")
                 .arg(e.Nom, e.Version, e.Date.toString(QStringLiteral("dd/MM/yyyy")), e.Titre);
    return r.join(QString());
}

}   // namespace

TEST(LireEntréesVersions, CasDeLaPage)
{
    struct Cas {
        const char* nom;
        const char* page;   // UTF-8
        const char* entrées;
    };
    const QString c201 = QString(201, u'c');
    const Cas cas[] = {
        {"entrée seule", " <!--ardelis#2.05#02/02/2007#Ardélis-->", "[ardelis|2.05|02/02/2007|Ardélis]"},
        {"ouvrant au tout premier caractère", "<!--ardelis#2.05#02/02/2007#Ardélis-->", ""},
        {"seul le premier ouvrant est perdu", "<!--a#1#01/01/2007#A--><!--b#2#02/02/2007#B-->", "[b|2|02/02/2007|B]"},
        {"blancs gardés tels quels", "x<!-- Torvane #1.04 # 10/03/2007# Valdorine -->",
         "[ Torvane |1.04 |10/03/2007| Valdorine ]"},
        {"commentaire ordinaire", "<p><!-- menu du site --><!--Dernière mise à jour--></p>", ""},
        {"trop peu de champs", "x<!--a#1.0#01/01/2007--><!--a#1.0--><!--#-->", ""},
        {"cinquième champ sans effet", "x<!--a#1.0#01/01/2007#Titre#reste-->", "[a|1.0|01/01/2007|Titre]"},
        {"clé vide ou blanche", "x<!--#1.0#01/01/2007#A--><!--  #1.0#01/01/2007#A-->", ""},
        {"version vide ou blanche", "x<!--a##01/01/2007#A--><!--a# #01/01/2007#A-->", ""},
        {"titre vide ou blanc", "x<!--a#1.0#01/01/2007#--><!--a#1.0#01/01/2007# -->", ""},
        {"date fausse", "x<!--a#1.0#31/02/2007#A--><!--a#1.0#demain#A--><!--a#1.0#2007-01-01#A--><!--a#1.0##A-->", ""},
        {"date courte", "x<!--a#1.0#1/2/2007#A-->", "[a|1.0|01/02/2007|A]"},
        {"ouvrant sans fermant: fin de la lecture",
         "x<!--a#1#01/01/2007#A--> <!--b#2#02/02/2007#B <!--c#3#03/03/2007#C", "[a|1|01/01/2007|A]"},
        {"fermant cherché après l'ouvrant entier", "x<!--->a#1#01/01/2007#A-->", "[->a|1|01/01/2007|A]"},
        {"fermant qui chevauche l'ouvrant", "x<!--->", ""},
        {"ouvrant dans un commentaire", "x<!-- note <!--a#1#01/01/2007#A--> -->", "[ note <!--a|1|01/01/2007|A]"},
        {"page vide", "", ""},
        {"page sans commentaire", "<html><body>Rien</body></html>", ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Résumé(LireEntréesVersions(QString::fromUtf8(c.page))), QString::fromUtf8(c.entrées)) << c.nom;
}

TEST(LireEntréesVersions, ChampsDémesurésEtNombreDEntrées)
{
    const QString long200(200, u'x');
    const QString long201(201, u'x');
    auto page = [](const QString& nom, const QString& version, const QString& titre) {
        return QStringLiteral(" <!--") + nom + u'#' + version + QStringLiteral("#01/01/2007#") + titre
            + QStringLiteral("-->");
    };
    EXPECT_EQ(LireEntréesVersions(page(long200, QStringLiteral("1"), long200)).size(), 1);
    EXPECT_TRUE(LireEntréesVersions(page(long201, QStringLiteral("1"), QStringLiteral("T"))).isEmpty());
    EXPECT_TRUE(LireEntréesVersions(page(QStringLiteral("a"), long201, QStringLiteral("T"))).isEmpty());
    EXPECT_TRUE(LireEntréesVersions(page(QStringLiteral("a"), QStringLiteral("1"), long201)).isEmpty());
    EXPECT_TRUE(LireEntréesVersions(QStringLiteral(" <!--a#1#") + long201 + QStringLiteral("#T-->")).isEmpty());
    // A NUL in a field: the entry is left out, the others are read.
    const QString nul(1, QChar(u'\0'));
    const QVector<EntréeVersion> sansNul =
        LireEntréesVersions(page(QStringLiteral("a") + nul, QStringLiteral("1"), QStringLiteral("T"))
                            + page(QStringLiteral("b"), QStringLiteral("1") + nul, QStringLiteral("T"))
                            + page(QStringLiteral("c"), QStringLiteral("1"), nul + QStringLiteral("T"))
                            + page(QStringLiteral("d"), QStringLiteral("1"), QStringLiteral("T")));
    ASSERT_EQ(sansNul.size(), 1);
    EXPECT_EQ(sansNul[0].Nom, QStringLiteral("d"));

    QString beaucoup;
    for (int i = 0; i < 1200; ++i)
        beaucoup += page(QStringLiteral("jeu%1").arg(i), QStringLiteral("1.00"), QStringLiteral("Jeu"));
    const QVector<EntréeVersion> lues = LireEntréesVersions(beaucoup);
    ASSERT_EQ(lues.size(), NbMaxEntréesPageVersions);
    EXPECT_EQ(lues.last().Nom, QStringLiteral("jeu999"));
}

TEST(LireEntréesVersions, PositionsAuDelàDe32767)
{
    QString page = QStringLiteral("<html><body>");
    while (page.size() < 33000)
        page += QStringLiteral("<p>Du texte pour remplir la page.</p>\n");
    const qsizetype position = page.size();
    page += QStringLiteral("<!--lointain#1.00#05/05/2007#Le jeu du bout de la page-->");
    while (page.size() < 40000)
        page += QStringLiteral("<p>Encore du texte.</p>\n");
    ASSERT_GT(position, 32767);
    ASSERT_GE(page.size(), 40000);
    EXPECT_EQ(Résumé(LireEntréesVersions(page)),
              QStringLiteral("[lointain|1.00|05/05/2007|Le jeu du bout de la page]"));
}

TEST(FusionnerEntréeVersion, ChaqueChampPourLuiMême)
{
    Etat e;
    TypeLogiciel l;
    l.Nom = QStringLiteral("cantoreil");
    l.Titre = QStringLiteral("Cantoreil");
    l.VersionInstallée = QStringLiteral("1.05");
    l.DateInstallée = QDate(2005, 11, 18);
    l.VersionConnue = QStringLiteral("1.05");
    l.DateConnue = QDate(2005, 11, 18);
    e.ListeLogiciels.push_back(l);

    struct Cas {
        const char* nom;
        EntréeVersion entrée;
        const char* version;
        QDate date;
    };
    const Cas cas[] = {
        // A lower version still gives its title, and its date when later.
        {"version plus basse, date plus récente",
         {"cantoreil", "1.04", QDate(2007, 1, 1), "Titre A"},
         "1.05",
         QDate(2007, 1, 1)},
        {"version plus haute, date plus ancienne",
         {"cantoreil", "1.06", QDate(2004, 1, 1), "Titre B"},
         "1.06",
         QDate(2005, 11, 18)},
        {"les deux plus récentes", {"cantoreil", "1.07", QDate(2008, 1, 1), "Titre C"}, "1.07", QDate(2008, 1, 1)},
    };
    for (const Cas& c : cas) {
        e.ListeLogiciels[0] = l;
        FusionnerEntréeVersion(e, c.entrée);
        ASSERT_EQ(e.ListeLogiciels.size(), 1) << c.nom;
        const TypeLogiciel& r = e.ListeLogiciels[0];
        EXPECT_EQ(r.Titre, c.entrée.Titre) << c.nom;
        EXPECT_EQ(r.VersionConnue, QString::fromUtf8(c.version)) << c.nom;
        EXPECT_EQ(r.DateConnue, c.date) << c.nom;
        EXPECT_EQ(r.VersionInstallée, l.VersionInstallée) << c.nom;
        EXPECT_EQ(r.DateInstallée, l.DateInstallée) << c.nom;
    }

    // Versions compare as texts: 1.10 is lower than 1.9.
    e.ListeLogiciels[0].VersionConnue = QStringLiteral("1.9");
    FusionnerEntréeVersion(
        e, {QStringLiteral("cantoreil"), QStringLiteral("1.10"), QDate(2003, 1, 1), QStringLiteral("T")});
    EXPECT_EQ(e.ListeLogiciels[0].VersionConnue, QStringLiteral("1.9"));
}

TEST(FusionnerEntréeVersion, AutreCasseOuBlancAutreProgramme)
{
    Etat e;
    TypeLogiciel l;
    l.Nom = QStringLiteral("cantoreil");
    l.VersionConnue = QStringLiteral("1.05");
    e.ListeLogiciels.push_back(l);
    for (const QString& clé : {QStringLiteral("Cantoreil"), QStringLiteral(" cantoreil"), QStringLiteral("cantoreil ")})
        FusionnerEntréeVersion(e, {clé, QStringLiteral("2.00"), QDate(2007, 2, 2), QStringLiteral("Autre")});
    ASSERT_EQ(e.ListeLogiciels.size(), 4);
    EXPECT_EQ(e.ListeLogiciels[0].VersionConnue, QStringLiteral("1.05"));
    EXPECT_TRUE(e.ListeLogiciels[0].Titre.isEmpty());
    const TypeLogiciel& ajout = e.ListeLogiciels[1];
    EXPECT_EQ(ajout.Nom, QStringLiteral("Cantoreil"));
    EXPECT_TRUE(ajout.VersionInstallée.isEmpty());
    EXPECT_EQ(ajout.DateInstallée, QDate(1900, 1, 1));
    EXPECT_EQ(ajout.VersionConnue, QStringLiteral("2.00"));
    EXPECT_EQ(ajout.DateConnue, QDate(2007, 2, 2));
    EXPECT_EQ(ajout.Titre, QStringLiteral("Autre"));
    EXPECT_EQ(e.ListeLogiciels[2].Nom, QStringLiteral(" cantoreil"));
    EXPECT_EQ(e.ListeLogiciels[3].Nom, QStringLiteral("cantoreil "));
}

TEST(EstPageHtml, SelonLeTypeOuLeContenu)
{
    struct Cas {
        const char* type;
        QByteArray corps;
        bool html;
    };
    const Cas cas[] = {
        {"text/html", "<html></html>", true},
        {"Text/HTML; charset=utf-8", "", true},
        {"application/xhtml+xml", "<html/>", true},
        {"text/plain", "<!--a#1#01/01/2007#A-->", false},
        {"application/json", "{\"a\": 1}", false},
        {"image/png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
        {"", "<html></html>", true},
        {"", QByteArray("GIF89a\0\0", 8), false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(EstPageHtml(c.type, c.corps), c.html) << c.type << " " << c.corps.constData();
}

TEST(AdresseMontrée, JamaisUnNomNiUnMotDePasse)
{
    const QPair<const char*, const char*> cas[] = {
        {"http://127.0.0.1:8765/jeux/listejeux.htm", "http://127.0.0.1:8765/jeux/listejeux.htm"},
        {"https://lea:MotDePasse@www.example.org/jeux/listejeux.htm", "https://www.example.org/jeux/listejeux.htm"},
        {"http://lea@www.example.org/jeux/listejeux.htm", "http://www.example.org/jeux/listejeux.htm"},
        // Addresses that do not read: the text up to the last "@" goes all the same.
        {"http://lea:MotDePasse@bad host/jeux/listejeux.htm", "http://bad host/jeux/listejeux.htm"},
        {"http://lea:Mot@De@Passe@www.example.org/", "http://www.example.org/"},
        {"http://lea:Mot/De/Passe@www.example.org/", "http://www.example.org/"},
        {"ftp:lea:MotDePasse@serveur", "ftp:serveur"},
        {"lea:MotDePasse@serveur", "lea:serveur"},
        {"pas une adresse", "pas une adresse"},
    };
    for (const auto& [texte, montrée] : cas)
        EXPECT_EQ(AdresseMontrée(QString::fromUtf8(texte)), QString::fromUtf8(montrée)) << texte;
}

class RéglagesPageVersions : public FixtureValdorine {
protected:
    const QString clé = QStringLiteral("HKEY_CURRENT_USER\\Software\\Calvenor\\torvane");
    void écrire(const QString& nom, const QString& valeur)
    {
        ASSERT_EQ(CréerClé(clé), 0);
        ASSERT_EQ(EcrireValeurRegistre(clé, nom, valeur), 0);
    }
};

TEST_F(RéglagesPageVersions, AdresseEtDélai)
{
    EXPECT_EQ(AdressePageVersions(), QStringLiteral("http://www.example.org/calvenor/jeux/listejeux.htm"));
    EXPECT_EQ(DélaiPageVersionsMs(), 15000);

    écrire(QStringLiteral("adresse de la page des versions"), QStringLiteral("  "));
    EXPECT_EQ(AdressePageVersions(), AdressePageVersionsParDéfaut);
    écrire(QStringLiteral("adresse de la page des versions"),
           QStringLiteral(" https://127.0.0.1:8000/jeux/listejeux.htm "));
    EXPECT_EQ(AdressePageVersions(), QStringLiteral("https://127.0.0.1:8000/jeux/listejeux.htm"));

    const QPair<const char*, int> délais[] = {
        {"1", 1000},    {"0.5", 500}, {"0,25", 250},     {" 20 ", 20000}, {"0", 15000},   {"-3", 15000},
        {"abc", 15000}, {"", 15000},  {"99999", 600000}, {"1e9", 600000}, {"nan", 15000},
    };
    for (const auto& [texte, ms] : délais) {
        écrire(QStringLiteral("délai de la page des versions"), QString::fromUtf8(texte));
        EXPECT_EQ(DélaiPageVersionsMs(), ms) << texte;
    }
}
