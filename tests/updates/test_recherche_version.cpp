// The Fichier command that reads the version page, played against a real HTTP server on
// 127.0.0.1: the progress window, the merge, the Updates key and the reminder; and every failure
// with its message, nothing merged and the registry as it was.
#include "Compression.h"
#include "Fixture.h"
#include "ServeurHttpLocal.h"
#include "ServeurSansFin.h"

#include "data/AccesRegistre.h"
#include "data/Textes.h"
#include "platform/ClientHttp.h"
#include "platform/CodePage.h"
#include "platform/Registre.h"
#include "updates/Logiciels.h"
#include "updates/PageVersions.h"
#include "updates/RechercheVersion.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSet>

namespace {

const QString CléProgramme = QStringLiteral("HKEY_CURRENT_USER\\Software\\Calvenor\\torvane");
const QString TitreRecherche = QStringLiteral("Recherche de la dernière version");

QString Lu(const QString& nom)
{
    QString v = QStringLiteral("<absent>");
    LireValeurRegistre(CléMisesAJour, nom, v);
    return v;
}

bool MêmesLogiciels(const QVector<TypeLogiciel>& a, const QVector<TypeLogiciel>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].Nom != b[i].Nom || a[i].Titre != b[i].Titre || a[i].VersionConnue != b[i].VersionConnue
            || a[i].DateConnue != b[i].DateConnue || a[i].VersionInstallée != b[i].VersionInstallée
            || a[i].DateInstallée != b[i].DateInstallée)
            return false;
    return true;
}

class RechercheVersion : public FixtureValdorine {
protected:
    ServeurHttpLocal serveur;
    // What the progress window showed, each time it opened.
    QStringList fenêtres;
    bool pointeurOccupé = false;
    bool annulerAuLieuDAttendre = false;
    std::function<bool()> pageDemandée;   // what Annuler waits for

    // Also run again inside a test, between the cases of a table: each case starts afresh.
    void SetUp() override
    {
        etat = std::make_unique<Etat>();
        messages.clear();
        fenêtres.clear();
        annulerAuLieuDAttendre = false;
        pageDemandée = [this] { return !serveur.Demandes().isEmpty(); };
        FixtureValdorine::SetUp();
        QDir(dossierRegistre).removeRecursively();
        QDir().mkpath(dossierRegistre);
        ASSERT_TRUE(serveur.EnService());
        ChargerTextes(*etat);
        // As after start-up: this program installed, the list built and stock taken.
        ASSERT_EQ(CréerClé(CléSérie + QStringLiteral("\\torvane")), 0);
        ASSERT_EQ(EcrireValeurRegistre(CléSérie + QStringLiteral("\\torvane"), QStringLiteral("version"),
                                       QStringLiteral("Version 1.03 du 21/06/2006")),
                  0);
        ConstruireListeLogiciels(*etat);
        RecenserLogicielsInstallés(*etat);
        InstallerPiloteModal([this](QDialog& d) {
            const auto* adresse = d.findChild<QLabel*>(QStringLiteral("adresse"));
            fenêtres << d.objectName() + u'|' + d.windowTitle() + u'|' + (adresse ? adresse->text() : QString());
            pointeurOccupé =
                QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            if (annulerAuLieuDAttendre) {
                ASSERT_TRUE(AttendreQue(pageDemandée));
                for (QPushButton* b : d.findChildren<QPushButton*>())
                    if (b->text() == QStringLiteral("Annuler"))
                        b->click();
            }
            EXPECT_TRUE(AttendreQue([&d] { return !d.isVisible(); })) << "the progress window stayed open";
        });
    }

    void adresse(const QString& a)
    {
        ASSERT_EQ(CréerClé(CléProgramme), 0);
        ASSERT_EQ(EcrireValeurRegistre(CléProgramme, ValeurAdressePageVersions, a), 0);
    }
    void délai(const QString& secondes)
    {
        ASSERT_EQ(EcrireValeurRegistre(CléProgramme, ValeurDélaiPageVersions, secondes), 0);
    }

    // Every file of the registry store, byte for byte (lock files aside).
    QMap<QString, QByteArray> registre() const
    {
        QMap<QString, QByteArray> r;
        const QDir d(dossierRegistre);
        for (const QString& nom : d.entryList(QDir::Files)) {
            if (nom.endsWith(QStringLiteral(".lock")))
                continue;
            QFile f(d.filePath(nom));
            if (f.open(QIODevice::ReadOnly))
                r.insert(nom, f.readAll());
        }
        return r;
    }

    QString ligne(const TypeLogiciel& l) const
    {
        return (l.Titre.trimmed().isEmpty() ? l.Nom : l.Titre) + QStringLiteral(" : version ") + l.VersionConnue
            + QStringLiteral(" du ") + TexteDate(l.DateConnue) + etat->SautLigne;
    }
    QString entête() const
    {
        const Etat& e = *etat;
        return e.Textes[123] + e.SautLigne + e.SautLigne + e.Textes[146] + e.SautLigne + e.SautLigne;
    }
    const TypeLogiciel* entrée(const QString& nom) const
    {
        const int i = ChercherLogiciel(*etat, nom);
        return i < 0 ? nullptr : &etat->ListeLogiciels[i];
    }
};

}   // namespace

TEST_F(RechercheVersion, PageFusionnéeRetenueDansUpdatesEtRappel)
{
    const QByteArray page =
        "<!DOCTYPE html>\n<html><head><title>Les jeux</title></head><body>\n"
        "<!-- menu du site -->\n<h1>Nos jeux</h1>\n"
        "<!--ardelis#2.05#02/02/2007#Ardelis, nouvelle edition-->\n"             // newer version and date
        "<p>Belvoran</p><!--belvoran#1.10#15/01/2007#Belvoran, le retour-->\n"   // 1.10 < 1.12: only title and date
        "<!--cantoreil#1.06#01/01/2005#Cantoreil-->\n"                           // newer version, older date
        "<!--a#b-->\n"
        "<!--mirabelle#1.00#01/04/2007#Mirabelle, les fleurs des champs-->\n"   // not in the list
        "<!-- Derniere mise a jour : 1er avril 2007 -->\n</body></html>\n";
    serveur.Page(QStringLiteral("/jeux/listejeux.htm"), page);
    adresse(serveur.Adresse(QStringLiteral("/jeux/listejeux.htm")));
    etat->ModeJeu = 1;
    etat->Score = 123456;

    RechercherMisesAJour(*etat, nullptr);

    ASSERT_EQ(fenêtres.size(), 1);
    EXPECT_EQ(fenêtres[0],
              QStringLiteral("RechercheVersion|") + TitreRecherche + u'|'
                  + serveur.Adresse(QStringLiteral("/jeux/listejeux.htm")));
    EXPECT_TRUE(pointeurOccupé);
    EXPECT_FALSE(QApplication::overrideCursor());
    EXPECT_EQ(serveur.Demandes(), QList<QString>{QStringLiteral("/jeux/listejeux.htm")});

    const TypeLogiciel* a = entrée(QStringLiteral("ardelis"));
    const TypeLogiciel* b = entrée(QStringLiteral("belvoran"));
    const TypeLogiciel* c = entrée(QStringLiteral("cantoreil"));
    const TypeLogiciel* m = entrée(QStringLiteral("mirabelle"));
    ASSERT_TRUE(a && b && c && m);
    EXPECT_EQ(a->VersionConnue, QStringLiteral("2.05"));
    EXPECT_EQ(a->DateConnue, QDate(2007, 2, 2));
    EXPECT_EQ(a->Titre, QStringLiteral("Ardelis, nouvelle edition"));
    EXPECT_EQ(b->VersionConnue, QStringLiteral("1.12"));
    EXPECT_EQ(b->DateConnue, QDate(2007, 1, 15));
    EXPECT_EQ(b->Titre, QStringLiteral("Belvoran, le retour"));
    EXPECT_EQ(c->VersionConnue, QStringLiteral("1.06"));
    EXPECT_EQ(c->DateConnue, QDate(2005, 11, 18));
    ASSERT_EQ(etat->ListeLogiciels.size(), 13);
    EXPECT_EQ(etat->ListeLogiciels.last().Nom, QStringLiteral("mirabelle"));
    EXPECT_TRUE(m->VersionInstallée.isEmpty());
    EXPECT_EQ(m->DateInstallée, QDate(1900, 1, 1));

    // What the page taught is kept for the next starts, of this program and of the others.
    EXPECT_EQ(Lu(QStringLiteral("ardelis")), QStringLiteral("2.05"));
    EXPECT_EQ(Lu(QStringLiteral("belvoran")), QStringLiteral("1.12"));
    EXPECT_EQ(Lu(QStringLiteral("cantoreil")), QStringLiteral("1.06"));
    EXPECT_EQ(Lu(QStringLiteral("mirabelle")), QStringLiteral("1.00"));
    Etat suivant;
    ChargerTextes(suivant);
    ConstruireListeLogiciels(suivant);
    EXPECT_EQ(suivant.ListeLogiciels[ChercherLogiciel(suivant, QStringLiteral("ardelis"))].VersionConnue,
              QStringLiteral("2.05"));

    // The reminder: every program not installed, the new one last; this program's own subkey is
    // up to date and not listed.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].titre, QStringLiteral("Publicité gratuite..."));
    EXPECT_EQ(messages[0].icône, IcôneMessage::Information);
    QString attendu = entête();
    for (const TypeLogiciel& l : etat->ListeLogiciels)
        if (l.Nom != QStringLiteral("torvane"))
            attendu += ligne(l);
    EXPECT_EQ(messages[0].texte, attendu);
    EXPECT_TRUE(messages[0].texte.contains(QStringLiteral("\r\nBelvoran, le retour : version 1.12 du 15/01/2007\r\n")));
    EXPECT_TRUE(messages[0].texte.endsWith(
        QStringLiteral("\r\nMirabelle, les fleurs des champs : version 1.00 du 01/04/2007\r\n")));

    // A game in progress is not touched.
    EXPECT_EQ(etat->ModeJeu, 1);
    EXPECT_EQ(etat->Score, 123456);
}

TEST_F(RechercheVersion, PageSansEntréeRappelQuandMême)
{
    serveur.Page(QStringLiteral("/autre.htm"), "<html><body><!-- une autre page --><p>Bienvenue</p></body></html>");
    adresse(serveur.Adresse(QStringLiteral("/autre.htm")));
    const auto avant = etat->ListeLogiciels;
    RechercherMisesAJour(*etat, nullptr);
    EXPECT_TRUE(MêmesLogiciels(etat->ListeLogiciels, avant));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].titre, etat->Textes[124]);
}

TEST_F(RechercheVersion, RedirectionSuivieEtEntréeAuDelàDe32767)
{
    QByteArray page = "<html><body>\n";
    while (page.size() < 33000)
        page += "<p>Une ligne de la page pour la remplir.</p>\n";
    page += "<!--lointain#1.00#05/05/2007#Le jeu du bout de la page-->\n";
    while (page.size() < 40000)
        page += "<p>Encore une ligne.</p>\n";
    page += "</body></html>\n";
    serveur.Page(QStringLiteral("/jeux/listejeux.htm"), page);
    serveur.Redirection(QStringLiteral("/ancienne.htm"), serveur.Adresse(QStringLiteral("/jeux/listejeux.htm")), 301);
    adresse(serveur.Adresse(QStringLiteral("/ancienne.htm")));

    RechercherMisesAJour(*etat, nullptr);

    ASSERT_TRUE(entrée(QStringLiteral("lointain")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(
        messages[0].texte.endsWith(QStringLiteral("Le jeu du bout de la page : version 1.00 du 05/05/2007\r\n")));
}

TEST_F(RechercheVersion, JeuxDeCaractèresDeLaPage)
{
    struct Cas {
        const char* nom;
        QByteArray corps;
        QByteArray type;
    };
    const QString titre = QStringLiteral("Mirabelle, les fleurs des champs — édition « été » œ €");
    QFile dev(QStringLiteral(VALDORINE_SOURCE_DIR "/tests/updates/pages/jeux/listejeux.htm"));
    ASSERT_TRUE(dev.open(QIODevice::ReadOnly));
    const Cas cas[] = {
        {"UTF-8 déclaré par la page",
         "<html><head><meta charset=\"UTF-8\"></head><body>\n<!--mirabelle#1.00#01/04/2007#" + titre.toUtf8() + "-->",
         "text/html"},
        {"UTF-8 déclaré par la réponse", "<html>\n<!--mirabelle#1.00#01/04/2007#" + titre.toUtf8() + "-->",
         "text/html; charset=utf-8"},
        {"Windows-1252 sans déclaration", "<html>\n<!--mirabelle#1.00#01/04/2007#" + EncoderWindows1252(titre) + "-->",
         "text/html"},
        {"Windows-1252 déclaré",
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"></head>\n"
         "<!--mirabelle#1.00#01/04/2007#"
             + EncoderWindows1252(titre) + "-->",
         ""},
    };
    for (const Cas& c : cas) {
        TearDown();
        SetUp();
        serveur.Page(QStringLiteral("/page.htm"), c.corps, c.type);
        adresse(serveur.Adresse(QStringLiteral("/page.htm")));
        RechercherMisesAJour(*etat, nullptr);
        const TypeLogiciel* m = entrée(QStringLiteral("mirabelle"));
        ASSERT_TRUE(m) << c.nom;
        EXPECT_EQ(m->Titre, titre) << c.nom;
        ASSERT_EQ(messages.size(), 1) << c.nom;
        EXPECT_TRUE(messages[0].texte.contains(titre + QStringLiteral(" : version 1.00 du 01/04/2007"))) << c.nom;
    }

    // The development page of the README, in UTF-8 declared by a <meta>.
    TearDown();
    SetUp();
    serveur.Page(QStringLiteral("/jeux/listejeux.htm"), dev.readAll());
    adresse(serveur.Adresse(QStringLiteral("/jeux/listejeux.htm")));
    RechercherMisesAJour(*etat, nullptr);
    const TypeLogiciel* a = entrée(QStringLiteral("ardelis"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Titre, QStringLiteral("Ardélis, les départements de France"));
    EXPECT_EQ(a->VersionConnue, QStringLiteral("2.05"));
    ASSERT_TRUE(entrée(QStringLiteral("mirabelle")));
}

TEST_F(RechercheVersion, PageCompresséeLueCommeLaMême)
{
    // The development page, plain then as `gzip -n` sends it: the same entries, the same message,
    // the same registry.
    const QString dossier = QStringLiteral(VALDORINE_SOURCE_DIR "/tests/updates/pages/jeux/");
    QFile simple(dossier + QStringLiteral("listejeux.htm"));
    QFile compressée(dossier + QStringLiteral("listejeux.htm.gz"));
    ASSERT_TRUE(simple.open(QIODevice::ReadOnly) && compressée.open(QIODevice::ReadOnly));
    const QList<QPair<QByteArray, QByteArray>> codages = {{"identity", simple.readAll()},
                                                          {"gzip", compressée.readAll()}};
    QStringList textes;
    QList<QMap<QString, QByteArray>> registres;
    for (const auto& [codage, corps] : codages) {
        TearDown();
        SetUp();
        serveur.Définir(QStringLiteral("/jeux/listejeux.htm"),
                        {200, {{"Content-Type", "text/html"}, {"Content-Encoding", codage}}, corps, false});
        adresse(serveur.Adresse(QStringLiteral("/jeux/listejeux.htm")));
        RechercherMisesAJour(*etat, nullptr);
        const TypeLogiciel* a = entrée(QStringLiteral("ardelis"));
        ASSERT_TRUE(a) << codage.constData();
        EXPECT_EQ(a->Titre, QStringLiteral("Ardélis, les départements de France")) << codage.constData();
        EXPECT_EQ(a->VersionConnue, QStringLiteral("2.05")) << codage.constData();
        ASSERT_EQ(messages.size(), 1) << codage.constData();
        textes << messages[0].texte;
        registres << registre();
    }
    EXPECT_EQ(textes[1], textes[0]);
    EXPECT_EQ(registres[1], registres[0]);
}

TEST_F(RechercheVersion, EchecsSignalésSansRienChanger)
{
    struct Cas {
        const char* nom;
        std::function<QString()> préparer;   // the page's address
        const char* raison;
        bool fenêtre;   // the progress window opened
    };
    const PortFermé fermé;
    ASSERT_TRUE(fermé.Pris());
    std::unique_ptr<ServeurSansFin> sansFin;
    const Cas cas[] = {
        {"page absente", [this] { return serveur.Adresse(QStringLiteral("/jeux/absente.htm")); },
         "elle n'existe pas sur le serveur (erreur 404).", true},
        {"erreur du serveur",
         [this] {
             serveur.Définir(QStringLiteral("/panne"), {503, {}, "<html>Maintenance</html>", false});
             return serveur.Adresse(QStringLiteral("/panne"));
         },
         "le serveur a répondu par l'erreur 503.", true},
        {"page d'erreur plus longue que ce qui est lu",
         [this] {
             QByteArray corps;
             while (corps.size() < 2 * TailleMaxPageWeb)
                 corps += "<!--mirabelle#1.00#01/04/2007#Mirabelle--><!--ardelis#9.99#01/04/2007#Ardelis-->\n";
             serveur.Définir(QStringLiteral("/jeux/absente.htm"), {404, {{"Content-Type", "text/html"}}, corps, false});
             return serveur.Adresse(QStringLiteral("/jeux/absente.htm"));
         },
         "elle n'existe pas sur le serveur (erreur 404).", true},
        {"connexion refusée",
         [&fermé] { return QStringLiteral("http://127.0.0.1:%1/jeux/listejeux.htm").arg(fermé.Numéro()); },
         "le serveur a refusé la connexion.", true},
        {"serveur muet",
         [this] {
             serveur.Muette(QStringLiteral("/muette"));
             délai(QStringLiteral("0.3"));
             return serveur.Adresse(QStringLiteral("/muette"));
         },
         "le serveur n'a pas répondu à temps.", true},
        {"en-têtes arrêtés en chemin",
         [this] {
             serveur.EntêtesInachevés(QStringLiteral("/inachevee"));
             délai(QStringLiteral("0,5"));
             return serveur.Adresse(QStringLiteral("/inachevee"));
         },
         "le serveur n'a pas répondu à temps.", true},
        {"en-têtes sans fin",
         [&sansFin] {
             sansFin = std::make_unique<ServeurSansFin>(ServeurSansFin::Débit::Flot, ServeurSansFin::SansFin::Entêtes);
             return sansFin->Adresse(QStringLiteral("/jeux/listejeux.htm"));
         },
         "la connexion avec le serveur a été interrompue.", true},
        {"une image",
         [this] {
             serveur.Page(QStringLiteral("/image.png"),
                          QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR<!--a#1#01/01/2007#A-->", 40), "image/png");
             return serveur.Adresse(QStringLiteral("/image.png"));
         },
         "le serveur n'a pas renvoyé une page web.", true},
        {"du texte brut",
         [this] {
             serveur.Page(QStringLiteral("/liste.txt"), "x<!--mirabelle#1.00#01/04/2007#Mirabelle-->", "text/plain");
             return serveur.Adresse(QStringLiteral("/liste.txt"));
         },
         "le serveur n'a pas renvoyé une page web.", true},
        {"une page dans un codage inconnu",
         [this] {
             serveur.Définir(QStringLiteral("/jeux/listejeux.htm"),
                             {200,
                              {{"Content-Type", "text/html"}, {"Content-Encoding", "br"}},
                              "<html><!--mirabelle#1.00#01/04/2007#Mirabelle--></html>",
                              false});
             return serveur.Adresse(QStringLiteral("/jeux/listejeux.htm"));
         },
         "le serveur n'a pas renvoyé une page web.", true},
        {"une page compressée coupée avant sa fin",
         [this] {
             serveur.Définir(
                 QStringLiteral("/jeux/listejeux.htm"),
                 {200,
                  {{"Content-Type", "text/html"}, {"Content-Encoding", "gzip"}},
                  Compresser("<html><!--mirabelle#1.00#01/04/2007#Mirabelle--></html>", Compression::Gzip).chopped(8),
                  false});
             return serveur.Adresse(QStringLiteral("/jeux/listejeux.htm"));
         },
         "la connexion avec le serveur a été interrompue.", true},
        {"redirections sans fin",
         [this] {
             serveur.Redirection(QStringLiteral("/boucle"), QStringLiteral("/boucle"));
             return serveur.Adresse(QStringLiteral("/boucle"));
         },
         "le serveur renvoie vers trop d'autres adresses, ou vers une adresse non sécurisée.", true},
        {"adresse qui n'est pas web", [] { return QStringLiteral("ftp://127.0.0.1/jeux/listejeux.htm"); },
         "son adresse n'est pas une adresse Internet valide (http ou https).", false},
    };
    for (const Cas& c : cas) {
        TearDown();
        SetUp();
        const QString a = c.préparer();
        adresse(a);
        const auto listeAvant = etat->ListeLogiciels;
        const auto registreAvant = registre();

        RechercherMisesAJour(*etat, nullptr);

        EXPECT_EQ(fenêtres.size(), c.fenêtre ? 1 : 0) << c.nom;
        ASSERT_EQ(messages.size(), 1) << c.nom;
        const MessageAffiché& m = messages[0];
        EXPECT_EQ(m.titre, TitreRecherche) << c.nom;
        EXPECT_EQ(m.icône, IcôneMessage::Information) << c.nom;
        EXPECT_EQ(m.texte,
                  QStringLiteral("La page des versions n'a pas pu être lue : ") + QString::fromUtf8(c.raison)
                      + QStringLiteral("\r\n\r\nAdresse : ") + a
                      + QStringLiteral("\r\nLa liste des jeux de la collection n'a pas été modifiée."))
            << c.nom;
        EXPECT_TRUE(MêmesLogiciels(etat->ListeLogiciels, listeAvant)) << c.nom;
        EXPECT_EQ(registre(), registreAvant) << c.nom;
        EXPECT_FALSE(QApplication::overrideCursor()) << c.nom;
        // Whatever ended the check, no connection is left open behind the message.
        EXPECT_TRUE(AttendreQue([this] { return serveur.ConnexionsOuvertes() == 0; })) << c.nom;
        EXPECT_TRUE(AttendreQue([&sansFin] { return !sansFin || sansFin->Fermetures() == sansFin->Demandes(); }))
            << c.nom;
        sansFin.reset();
    }
}

TEST_F(RechercheVersion, AnnulerArrêteLaLecture)
{
    // A server that goes on sending a little now and then, its page or its headers: only Annuler
    // can end the reading.
    for (const auto quoi : {ServeurSansFin::SansFin::Corps, ServeurSansFin::SansFin::Entêtes}) {
        TearDown();
        SetUp();
        const int cas = static_cast<int>(quoi);
        ServeurSansFin goutte(ServeurSansFin::Débit::Goutte, quoi);
        adresse(goutte.Adresse(QStringLiteral("/jeux/listejeux.htm")));
        pageDemandée = [&goutte] { return goutte.OctetsEnvoyés() > 0; };
        const auto listeAvant = etat->ListeLogiciels;
        const auto registreAvant = registre();
        annulerAuLieuDAttendre = true;

        RechercherMisesAJour(*etat, nullptr);

        ASSERT_EQ(messages.size(), 1) << cas;
        EXPECT_TRUE(messages[0].texte.startsWith(
            QStringLiteral("La page des versions n'a pas pu être lue : la recherche a été annulée.")))
            << cas;
        EXPECT_TRUE(MêmesLogiciels(etat->ListeLogiciels, listeAvant)) << cas;
        EXPECT_EQ(registre(), registreAvant) << cas;
        // The connection is closed, not left reading behind the closed window.
        EXPECT_TRUE(AttendreQue([&goutte] { return goutte.Fermetures() == 1; })) << cas;
    }
}

TEST_F(RechercheVersion, TitreAvecBalisesMontréTelQuel)
{
    const QString titre = QStringLiteral("<b>Gras</b> & <i>penché</i> <a href=\"http://ailleurs\">lien</a>");
    serveur.Page(QStringLiteral("/page.htm"), "<html>\n<!--balises#1.00#01/04/2007#" + titre.toUtf8() + "-->",
                 "text/html; charset=utf-8");
    adresse(serveur.Adresse(QStringLiteral("/page.htm")));

    // The real message box this time: what the user would read.
    InstallerRépondeurMessages({});
    QString texteLu;
    Qt::TextFormat format = Qt::RichText;
    QTimer guetteur;
    QObject::connect(&guetteur, &QTimer::timeout, [&] {
        auto* fenêtre = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!fenêtre || fenêtre->objectName() == QString::fromLatin1(NomFenêtreRechercheVersion))
            return;
        const QLabel* étiquette = fenêtre->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!étiquette)   // the box of a text too tall for a message box
            étiquette = fenêtre->findChild<QLabel*>(QStringLiteral("texte"));
        if (étiquette) {
            texteLu = étiquette->text();
            format = étiquette->textFormat();
        }
        fenêtre->accept();   // whatever opened, so that a failure cannot hang the test
    });
    guetteur.start(20);

    RechercherMisesAJour(*etat, nullptr);

    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(texteLu.contains(titre + QStringLiteral(" : version 1.00 du 01/04/2007"))) << qPrintable(texteLu);
}

TEST_F(RechercheVersion, MotDePasseDeLAdresseJamaisMontré)
{
    struct Cas {
        QString adresse;
        QString montrée;
        bool fenêtre;   // the progress window opened
    };
    const QString page = serveur.Adresse(QStringLiteral("/absente.htm"));
    const Cas cas[] = {
        {QString(page).replace(QStringLiteral("://"), QStringLiteral("://lea:MotDePasse@")), page, true},
        // Not an address at all: shown as it stands, less what may be a name and a password.
        {QStringLiteral("http://lea:MotDePasse@bad host/jeux/listejeux.htm"),
         QStringLiteral("http://bad host/jeux/listejeux.htm"), false},
    };
    for (const Cas& c : cas) {
        TearDown();
        SetUp();
        adresse(c.adresse);
        RechercherMisesAJour(*etat, nullptr);
        ASSERT_EQ(fenêtres.size(), c.fenêtre ? 1 : 0) << qPrintable(c.adresse);
        ASSERT_EQ(messages.size(), 1) << qPrintable(c.adresse);
        for (const QString& vu : fenêtres + QStringList{messages[0].texte}) {
            EXPECT_FALSE(vu.contains(QStringLiteral("MotDePasse"))) << qPrintable(vu);
            EXPECT_FALSE(vu.contains(QStringLiteral("lea"))) << qPrintable(vu);
        }
        EXPECT_TRUE(messages[0].texte.contains(QStringLiteral("Adresse : ") + c.montrée + etat->SautLigne))
            << qPrintable(messages[0].texte);
    }
}

TEST_F(RechercheVersion, PagesDeNomsNouveauxSansFinRegistreToujoursLisible)
{
    // Each check brings 1,000 programs never seen, with names and versions as long as a page
    // may give them: without a bound the shared file would outgrow its reader in a few checks.
    constexpr int Vérifications = 20;
    const QString cléProgramme = CléSérie + QStringLiteral("\\torvane");
    ASSERT_EQ(EcrireValeurRegistre(cléProgramme, QStringLiteral("joueur"), QStringLiteral("Léa")), 0);
    auto nom = [](int vérification, int k) {
        return QStringLiteral("jeu-%1-%2-").arg(vérification).arg(k).leftJustified(LongueurMaxChampVersion, u'x');
    };
    const QString version = QStringLiteral("1.").leftJustified(LongueurMaxChampVersion, u'0');
    const QString plusRécente = QStringLiteral("2.").leftJustified(LongueurMaxChampVersion, u'0');
    QStringList envoyés;
    for (int v = 0; v < Vérifications; ++v) {
        QString page = QStringLiteral("<html>\n");
        for (int k = 0; k < NbMaxEntréesPageVersions; ++k) {
            // The last check also brings a newer version of a program of the first.
            const bool relu = v == Vérifications - 1 && k == 0;
            const QString n = relu ? nom(0, 0) : nom(v, k);
            page += QStringLiteral("<!--%1#%2#01/04/2007#Jeu-->\n").arg(n, relu ? plusRécente : version);
            envoyés << n;
        }
        serveur.Page(QStringLiteral("/jeux/listejeux.htm"), page.toUtf8(), "text/html; charset=utf-8");
        adresse(serveur.Adresse(QStringLiteral("/jeux/listejeux.htm")));
        // Each check after a start of its own, as over weeks.
        etat = std::make_unique<Etat>();
        ChargerTextes(*etat);
        ConstruireListeLogiciels(*etat);
        RecenserLogicielsInstallés(*etat);
        for (const TypeLogiciel& l : etat->ListeLogiciels)
            envoyés << l.Nom;
        RechercherMisesAJour(*etat, nullptr);
        ASSERT_EQ(messages.size(), 1) << v;
        ASSERT_EQ(messages[0].titre, etat->Textes[124]) << v;
        messages.clear();
    }

    const QFileInfo fichier(QDir(dossierRegistre).filePath(QStringLiteral("HKEY_CURRENT_USER.reg")));
    EXPECT_LT(fichier.size(), Registre::TailleMaxFichier);
    QString joueur;
    EXPECT_EQ(LireValeurRegistre(cléProgramme, QStringLiteral("joueur"), joueur), 0);
    EXPECT_EQ(joueur, QStringLiteral("Léa"));
    // Updates full to its bound and no further; a program it holds still learns its new version.
    const RegistreLu lu;
    int noms = 0;
    QSet<QString> vus;   // registry names compare without case: Torvane is torvane
    for (const QString& n : envoyés) {
        QString v;
        if (!vus.contains(n.toCaseFolded()) && lu.LireValeur(CléMisesAJour, n, v) == 0)
            ++noms;
        vus.insert(n.toCaseFolded());
    }
    EXPECT_EQ(noms, NbMaxNomsMisesAJour);
    EXPECT_EQ(Lu(nom(0, 0)), plusRécente);
    EXPECT_EQ(Lu(nom(Vérifications - 1, 1)), QStringLiteral("<absent>"));
}
