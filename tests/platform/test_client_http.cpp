// The HTTP client against a real server on 127.0.0.1 or ::1: what it brings back, compressed or
// not, how each failure is named, redirects, the size cap, servers whose page or headers never end
// or whose page is a compression bomb, each end closing the connection, a name whose addresses of
// one family never answer; and the character set of a page.
#include "Compression.h"
#include "ServeurHttpLocal.h"
#include "ServeurSansFin.h"

#include "platform/ClientHttp.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <gtest/gtest.h>

namespace {

const QString DossierTls = QStringLiteral(VALDORINE_SOURCE_DIR "/tests/platform/tls/");

QByteArray Contenu(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Self-signed test certificates, each for one name: "127.0.0.1" or "pages.essai".
QSslCertificate CertificatDEssai(const QString& nom = QStringLiteral("127.0.0.1"))
{
    return QSslCertificate(Contenu(DossierTls + QStringLiteral("essai-%1.crt").arg(nom)), QSsl::Pem);
}

// The test server's side: the certificate for `nom` and its key.
QSslConfiguration ConfigurationServeurTls(const QString& nom = QStringLiteral("127.0.0.1"))
{
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setLocalCertificate(CertificatDEssai(nom));
    c.setPrivateKey(QSslKey(Contenu(DossierTls + QStringLiteral("essai-%1.key").arg(nom)), QSsl::Rsa, QSsl::Pem));
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    return c;
}

// The test certificates trusted as a real site's would be, for the life of the scope.
class CertificatsDeConfiance {
public:
    CertificatsDeConfiance() : défaut_(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration confiance = défaut_;
        confiance.addCaCertificate(CertificatDEssai());
        confiance.addCaCertificate(CertificatDEssai(QStringLiteral("pages.essai")));
        QSslConfiguration::setDefaultConfiguration(confiance);
    }
    ~CertificatsDeConfiance() { QSslConfiguration::setDefaultConfiguration(défaut_); }
    CertificatsDeConfiance(const CertificatsDeConfiance&) = delete;
    CertificatsDeConfiance& operator=(const CertificatsDeConfiance&) = delete;

private:
    const QSslConfiguration défaut_;
};

// Names that resolve to the given addresses, in that order, for the life of the scope.
class NomsDEssai {
public:
    explicit NomsDEssai(const QHash<QString, QList<QHostAddress>>& noms)
    {
        InstallerRésolveurNoms([noms](const QString& hôte) { return noms.value(hôte); });
    }
    ~NomsDEssai() { InstallerRésolveurNoms(nullptr); }
    NomsDEssai(const NomsDEssai&) = delete;
    NomsDEssai& operator=(const NomsDEssai&) = delete;
};

const QHostAddress IPv4Locale(QHostAddress::LocalHost);
const QHostAddress IPv6Locale(QHostAddress::LocalHostIPv6);

// Far above what any of these fetches takes: only a fetch that would never end reaches it.
constexpr int DélaiTotalLarge = 60000;

RéponseHttp Lire(const QString& adresse, int délaiMs = 10000, int délaiTotalMs = DélaiTotalLarge)
{
    ClientHttp client;
    bool fini = false;
    QObject::connect(&client, &ClientHttp::fini, [&fini] { fini = true; });
    client.Lancer(QUrl(adresse), délaiMs, délaiTotalMs);
    EXPECT_TRUE(AttendreQue([&fini] { return fini; })) << qPrintable(adresse);
    EXPECT_FALSE(client.EnCours());
    // The reply is gone once its deletion has run: nothing of the fetch is left reading.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(client.findChildren<QAbstractSocket*>().isEmpty()) << qPrintable(adresse);
    return client.Réponse();
}

}   // namespace

TEST(ClientHttp, PageRameneeAvecSonType)
{
    ServeurHttpLocal serveur;
    ASSERT_TRUE(serveur.EnService());
    // With its length, or ended by the server closing the connection.
    for (const bool sansLongueur : {false, true}) {
        serveur.Définir(QStringLiteral("/jeux/listejeux.htm"),
                        {200,
                         {{"Content-Type", "text/html; charset=windows-1252"}},
                         "<html>caf\xE9</html>",
                         false,
                         false,
                         sansLongueur});
        const RéponseHttp r = Lire(serveur.Adresse(QStringLiteral("/jeux/listejeux.htm")));
        EXPECT_EQ(r.issue, IssueHttp::Réussie) << sansLongueur;
        EXPECT_EQ(r.statut, 200) << sansLongueur;
        EXPECT_EQ(r.typeContenu, QByteArray("text/html; charset=windows-1252")) << sansLongueur;
        EXPECT_EQ(r.corps, QByteArray("<html>caf\xE9</html>")) << sansLongueur;
        EXPECT_FALSE(r.tronquée) << sansLongueur;
    }
}

TEST(ClientHttp, PagesCompresseesDecodees)
{
    // The development page as `gzip -n` makes it, and deflate as zlib makes it, with its header
    // or raw.
    const QByteArray page = Contenu(QStringLiteral(VALDORINE_SOURCE_DIR "/tests/updates/pages/jeux/listejeux.htm"));
    const QByteArray gzip = Contenu(QStringLiteral(VALDORINE_SOURCE_DIR "/tests/updates/pages/jeux/listejeux.htm.gz"));
    ASSERT_FALSE(page.isEmpty());
    ASSERT_TRUE(gzip.startsWith("\x1f\x8b"));
    struct Cas {
        const char* codage;
        QByteArray données;
        bool sansLongueur;
    };
    const Cas cas[] = {
        {"gzip", gzip, false},
        {"deflate", Compresser(page, Compression::Zlib), true},
        {"deflate", Compresser(page, Compression::DeflateBrut), false},
    };
    ServeurHttpLocal serveur;
    for (const Cas& c : cas) {
        serveur.Définir(QStringLiteral("/jeux/listejeux.htm"),
                        {200,
                         {{"Content-Type", "text/html"}, {"Content-Encoding", c.codage}},
                         c.données,
                         false,
                         false,
                         c.sansLongueur});
        const RéponseHttp r = Lire(serveur.Adresse(QStringLiteral("/jeux/listejeux.htm")));
        EXPECT_EQ(r.issue, IssueHttp::Réussie) << c.codage;
        EXPECT_EQ(r.corps, page) << c.codage;
        EXPECT_FALSE(r.tronquée) << c.codage;
    }
    ASSERT_FALSE(serveur.Requêtes().isEmpty());
    EXPECT_TRUE(serveur.Requêtes().constLast().contains("\r\nAccept-Encoding: gzip, deflate\r\n"));
}

TEST(ClientHttp, CodagesIllisiblesRefuses)
{
    const QByteArray page = "<html><!--mirabelle#1.00#01/04/2007#Mirabelle--></html>";
    QByteArray corrompue = Compresser(page, Compression::Gzip);
    corrompue[corrompue.size() - 6] ^= 1;   // in its check sum
    struct Cas {
        const char* nom;
        QByteArray codage;
        QByteArray données;
        IssueHttp issue;
    };
    const Cas cas[] = {
        {"codage inconnu", "br", page, IssueHttp::CodageInconnu},
        {"données corrompues", "gzip", corrompue, IssueHttp::Réseau},
        {"flux coupé avant sa fin", "gzip", Compresser(page, Compression::Gzip).chopped(8), IssueHttp::Réseau},
    };
    ServeurHttpLocal serveur;
    for (const Cas& c : cas) {
        serveur.Définir(QStringLiteral("/page.htm"),
                        {200, {{"Content-Type", "text/html"}, {"Content-Encoding", c.codage}}, c.données, false});
        const RéponseHttp r = Lire(serveur.Adresse(QStringLiteral("/page.htm")));
        EXPECT_EQ(r.issue, c.issue) << c.nom;
        EXPECT_EQ(r.statut, 200) << c.nom;
        EXPECT_TRUE(r.corps.isEmpty()) << c.nom;
    }
}

TEST(ClientHttp, EchecsNommes)
{
    ServeurHttpLocal serveur;
    serveur.Muette(QStringLiteral("/muette"));
    serveur.EntêtesInachevés(QStringLiteral("/inachevee"));
    serveur.Définir(QStringLiteral("/panne"), {500, {}, "erreur", false});
    const PortFermé fermé;
    ASSERT_TRUE(fermé.Pris());

    RéponseHttp r = Lire(serveur.Adresse(QStringLiteral("/absente")));
    EXPECT_EQ(r.issue, IssueHttp::StatutHttp);
    EXPECT_EQ(r.statut, 404);
    EXPECT_TRUE(r.corps.isEmpty());   // the error page is not the page

    r = Lire(serveur.Adresse(QStringLiteral("/panne")));
    EXPECT_EQ(r.issue, IssueHttp::StatutHttp);
    EXPECT_EQ(r.statut, 500);

    r = Lire(QStringLiteral("http://127.0.0.1:%1/page.htm").arg(fermé.Numéro()));
    EXPECT_EQ(r.issue, IssueHttp::ConnexionRefusée);

    // Silent before the answer or in the middle of its headers: the silence delay ends the fetch
    // and its connection.
    for (const char* chemin : {"/muette", "/inachevee"}) {
        r = Lire(serveur.Adresse(QString::fromLatin1(chemin)), 300);
        EXPECT_EQ(r.issue, IssueHttp::DélaiDépassé) << chemin;
        EXPECT_TRUE(AttendreQue([&serveur] { return serveur.ConnexionsOuvertes() == 0; })) << chemin;
    }

    for (const char* adresse :
         {"ftp://127.0.0.1/page.htm", "file:///etc/passwd", "http:///sans-hote", "pas une adresse"})
        EXPECT_EQ(Lire(QString::fromLatin1(adresse)).issue, IssueHttp::AdresseInvalide) << adresse;
}

TEST(ClientHttp, AnnulerArreteAussitot)
{
    ServeurHttpLocal serveur;
    serveur.Muette(QStringLiteral("/muette"));
    ClientHttp client;
    int fins = 0;
    QObject::connect(&client, &ClientHttp::fini, [&fins] { ++fins; });
    client.Lancer(QUrl(serveur.Adresse(QStringLiteral("/muette"))), 60000, DélaiTotalLarge);
    ASSERT_TRUE(AttendreQue([&serveur] { return !serveur.Demandes().isEmpty(); }));
    EXPECT_TRUE(client.EnCours());
    client.Annuler();
    EXPECT_FALSE(client.EnCours());
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(client.Réponse().issue, IssueHttp::Annulée);
    client.Annuler();   // nothing left to end
    EXPECT_EQ(fins, 1);
}

TEST(ClientHttp, CinqRedirectionsAuPlus)
{
    ServeurHttpLocal serveur;
    serveur.Page(QStringLiteral("/fin"), "<html>arrivée</html>");
    // /r1 -> /r2 -> ... -> /r6 -> /fin: six redirects from /r1, five from /r2.
    for (int i = 1; i <= 6; ++i)
        serveur.Redirection(QStringLiteral("/r%1").arg(i),
                            i == 6 ? QStringLiteral("/fin") : QStringLiteral("/r%1").arg(i + 1), i % 2 ? 302 : 301);
    RéponseHttp r = Lire(serveur.Adresse(QStringLiteral("/r2")));
    EXPECT_EQ(r.issue, IssueHttp::Réussie);
    EXPECT_EQ(r.corps, QByteArray("<html>arrivée</html>"));

    r = Lire(serveur.Adresse(QStringLiteral("/r1")));
    EXPECT_EQ(r.issue, IssueHttp::Redirections);
    EXPECT_TRUE(r.corps.isEmpty());

    serveur.Redirection(QStringLiteral("/boucle"), QStringLiteral("/boucle"));
    EXPECT_EQ(Lire(serveur.Adresse(QStringLiteral("/boucle"))).issue, IssueHttp::Redirections);

    // 305 names a proxy to go through, not the page: an error status, its Location never asked for.
    serveur.Redirection(QStringLiteral("/mandataire"), QStringLiteral("/fin"), 305);
    r = Lire(serveur.Adresse(QStringLiteral("/mandataire")));
    EXPECT_EQ(r.issue, IssueHttp::StatutHttp);
    EXPECT_EQ(r.statut, 305);
    EXPECT_EQ(serveur.Demandes().constLast(), QStringLiteral("/mandataire"));
}

TEST(ClientHttp, HttpsAvecCertificatVérifié)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    ASSERT_FALSE(CertificatDEssai().isNull());
    const QSslConfiguration tls = ConfigurationServeurTls();
    ServeurHttpLocal sûr(&tls);
    ServeurHttpLocal simple;
    ASSERT_TRUE(sûr.EnService());
    sûr.Page(QStringLiteral("/page.htm"), "<html>chiffrée</html>");
    simple.Page(QStringLiteral("/page.htm"), "<html>en clair</html>");
    sûr.Redirection(QStringLiteral("/vers-http"), simple.Adresse(QStringLiteral("/page.htm")));

    // A certificate that no authority vouches for is refused.
    EXPECT_EQ(Lire(sûr.Adresse(QStringLiteral("/page.htm"))).issue, IssueHttp::ConnexionSécurisée);

    // Trusted as a real site's would be, the page comes; a redirect down to http does not, nor
    // does a trusted certificate reached by a name it was not made for.
    const CertificatsDeConfiance confiance;
    const NomsDEssai noms({{QStringLiteral("autre.essai"), {IPv4Locale}}});
    const RéponseHttp r = Lire(sûr.Adresse(QStringLiteral("/page.htm")));
    const RéponseHttp descente = Lire(sûr.Adresse(QStringLiteral("/vers-http")));
    const RéponseHttp autreNom = Lire(QStringLiteral("https://autre.essai:%1/page.htm").arg(sûr.Port()));
    EXPECT_EQ(r.issue, IssueHttp::Réussie);
    EXPECT_EQ(r.corps, QByteArray("<html>chiffrée</html>"));
    EXPECT_EQ(descente.issue, IssueHttp::Redirections);
    EXPECT_TRUE(simple.Demandes().isEmpty());
    EXPECT_EQ(autreNom.issue, IssueHttp::ConnexionSécurisée);
    EXPECT_EQ(sûr.Demandes().size(), 2);   // nothing was asked over the doubtful connection
}

// A name with an address in each family, one family's path dropping every packet: the page comes
// by the other family, over http and https, well before the delay that a wait on the lost path
// would reach, and the lost attempt is closed with the fetch.
TEST(ClientHttp, UneFamillePerdueLAutreRepond)
{
    struct Cas {
        const char* nom;
        QHostAddress perdue, répond;
        bool tls;
    };
    const Cas cas[] = {
        {"IPv6 perdue, http", IPv6Locale, IPv4Locale, false},
        {"IPv6 perdue, https", IPv6Locale, IPv4Locale, true},
        {"IPv4 perdue, http", IPv4Locale, IPv6Locale, false},
    };
    const bool tlsPossible = QSslSocket::supportsSsl();
    const CertificatsDeConfiance confiance;
    for (const Cas& c : cas) {
        if (c.tls && !tlsPossible)
            continue;
        const QSslConfiguration tls = ConfigurationServeurTls(QStringLiteral("pages.essai"));
        ServeurHttpLocal serveur(c.tls ? &tls : nullptr, c.répond);
        ASSERT_TRUE(serveur.EnService()) << c.nom;
        const PortSourd sourd(c.perdue, serveur.Port());
        ASSERT_TRUE(sourd.Pris()) << c.nom;
        serveur.Page(QStringLiteral("/jeux/listejeux.htm"), "<html>par l'autre famille</html>");
        // The lost family first, as the resolver gives it.
        const NomsDEssai noms({{QStringLiteral("pages.essai"), {c.perdue, c.répond}}});
        const QString adresse = QStringLiteral("%1://pages.essai:%2/jeux/listejeux.htm")
                                    .arg(c.tls ? QStringLiteral("https") : QStringLiteral("http"))
                                    .arg(serveur.Port());
        // The program's own delay: a client waiting on the lost address would reach it.
        const RéponseHttp r = Lire(adresse, 15000);
        EXPECT_EQ(r.issue, IssueHttp::Réussie) << c.nom;
        EXPECT_EQ(r.corps, QByteArray("<html>par l'autre famille</html>")) << c.nom;
    }
}

// Every address refusing is a refusal, told once both families have answered; none known is an
// unknown host.
TEST(ClientHttp, ToutesLesAdressesEchouent)
{
    const PortFermé fermé4;
    ASSERT_TRUE(fermé4.Pris());
    const PortFermé fermé6(IPv6Locale, fermé4.Numéro());
    ASSERT_TRUE(fermé6.Pris());
    const NomsDEssai noms({{QStringLiteral("fermee.essai"), {IPv6Locale, IPv4Locale}}});
    EXPECT_EQ(Lire(QStringLiteral("http://fermee.essai:%1/").arg(fermé4.Numéro())).issue, IssueHttp::ConnexionRefusée);
    EXPECT_EQ(Lire(QStringLiteral("http://inconnue.essai/")).issue, IssueHttp::HôteIntrouvable);
}

// Annuler during the race closes every attempt, on each family.
TEST(ClientHttp, AnnulerFermeChaqueTentative)
{
    const PortSourd sourd4(IPv4Locale, 0);
    ASSERT_TRUE(sourd4.Pris());
    const PortSourd sourd6(IPv6Locale, sourd4.Numéro());
    ASSERT_TRUE(sourd6.Pris());
    const NomsDEssai noms({{QStringLiteral("sourde.essai"), {IPv6Locale, IPv4Locale}}});
    ClientHttp client;
    int fins = 0;
    QObject::connect(&client, &ClientHttp::fini, [&fins] { ++fins; });
    client.Lancer(QUrl(QStringLiteral("http://sourde.essai:%1/").arg(sourd4.Numéro())), 60000, DélaiTotalLarge);
    ASSERT_TRUE(AttendreQue([&client] { return client.findChildren<QAbstractSocket*>().size() == 2; }));
    client.Annuler();
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(client.Réponse().issue, IssueHttp::Annulée);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(client.findChildren<QAbstractSocket*>().isEmpty());
}

TEST(ClientHttp, PageLueDansSonPremierMio)
{
    ServeurHttpLocal serveur;
    QByteArray grande(TailleMaxPageWeb + TailleMaxPageWeb / 2, 'a');
    grande[TailleMaxPageWeb - 1] = 'z';
    serveur.Page(QStringLiteral("/grande"), grande);
    RéponseHttp r = Lire(serveur.Adresse(QStringLiteral("/grande")));
    EXPECT_EQ(r.issue, IssueHttp::Réussie);
    EXPECT_TRUE(r.tronquée);
    ASSERT_EQ(r.corps.size(), TailleMaxPageWeb);
    EXPECT_EQ(r.corps.back(), 'z');

    serveur.Page(QStringLiteral("/juste"), grande.left(TailleMaxPageWeb));
    r = Lire(serveur.Adresse(QStringLiteral("/juste")));
    EXPECT_EQ(r.issue, IssueHttp::Réussie);
    EXPECT_EQ(r.corps.size(), TailleMaxPageWeb);
}

TEST(ClientHttp, PageDErreurJamaisLueCommeUnePage)
{
    // Long enough to reach the cap: an error page cut there is still an error.
    QByteArray longue(2 * TailleMaxPageWeb, ' ');
    longue.replace(0, 40, "<!--mirabelle#1.00#01/04/2007#Mirabelle-->");
    ServeurHttpLocal serveur;
    for (const int statut : {404, 500}) {
        serveur.Définir(QStringLiteral("/erreur"), {statut, {{"Content-Type", "text/html"}}, longue, false});
        const RéponseHttp r = Lire(serveur.Adresse(QStringLiteral("/erreur")));
        EXPECT_EQ(r.issue, IssueHttp::StatutHttp) << statut;
        EXPECT_EQ(r.statut, statut);
        EXPECT_TRUE(r.corps.isEmpty()) << statut;
    }
}

TEST(ClientHttp, FluxSansFinLuJusquAuPlafondPuisCoupe)
{
    ServeurSansFin serveur(ServeurSansFin::Débit::Flot);
    ASSERT_TRUE(serveur.EnService());
    const RéponseHttp r = Lire(serveur.Adresse(QStringLiteral("/jeux/listejeux.htm")));
    EXPECT_EQ(r.issue, IssueHttp::Réussie);
    EXPECT_TRUE(r.tronquée);
    EXPECT_EQ(r.corps.size(), TailleMaxPageWeb);
    // The connection is closed, not left to go on filling a buffer.
    EXPECT_TRUE(AttendreQue([&serveur] { return serveur.Fermetures() == 1; }));
}

TEST(ClientHttp, BombeDecompresseeJusquAuPlafondPuisCoupee)
{
    // A gzip stream without end, each small chunk of it a MiB once decoded: the page stops at the
    // cap as a long one does, and the connection is closed there.
    ServeurSansFin serveur(ServeurSansFin::Débit::Flot, ServeurSansFin::SansFin::Bombe);
    ASSERT_TRUE(serveur.EnService());
    const RéponseHttp r = Lire(serveur.Adresse(QStringLiteral("/jeux/listejeux.htm")));
    EXPECT_EQ(r.issue, IssueHttp::Réussie);
    EXPECT_TRUE(r.tronquée);
    EXPECT_TRUE(r.corps == QByteArray(TailleMaxPageWeb, 'a'));
    EXPECT_TRUE(AttendreQue([&serveur] { return serveur.Fermetures() == 1; }));
}

TEST(ClientHttp, EntetesSansFinRefusesAuDelaDeLeurBorne)
{
    // Header lines as fast as the connection takes them: refused past the bound, long before
    // any time limit, and the connection closed.
    ServeurSansFin serveur(ServeurSansFin::Débit::Flot, ServeurSansFin::SansFin::Entêtes);
    ASSERT_TRUE(serveur.EnService());
    const RéponseHttp r = Lire(serveur.Adresse(QStringLiteral("/jeux/listejeux.htm")), 60000);
    EXPECT_EQ(r.issue, IssueHttp::Réseau);
    EXPECT_EQ(r.statut, 0);
    EXPECT_TRUE(r.corps.isEmpty());
    EXPECT_TRUE(AttendreQue([&serveur] { return serveur.Fermetures() == 1; }));
}

// A server that goes on sending, a little at a time, in each part of a fetch.
struct CasSansFin {
    const char* nom;
    ServeurSansFin::SansFin quoi;
    bool redirigé;   // reached through a redirect from another server
};
const CasSansFin CasGoutte[] = {
    {"page sans fin", ServeurSansFin::SansFin::Corps, false},
    {"en-têtes sans fin", ServeurSansFin::SansFin::Entêtes, false},
    {"en-têtes sans fin après une redirection", ServeurSansFin::SansFin::Entêtes, true},
};

// The address to fetch for a case: the endless server's own, or a redirect to it.
QString AdresseDuCas(const CasSansFin& c, const ServeurSansFin& sansFin, ServeurHttpLocal& relais)
{
    const QString cible = sansFin.Adresse(QStringLiteral("/jeux/listejeux.htm"));
    if (!c.redirigé)
        return cible;
    relais.Redirection(QStringLiteral("/ancienne.htm"), cible);
    return relais.Adresse(QStringLiteral("/ancienne.htm"));
}

TEST(ClientHttp, GoutteAGoutteArreteeParLaLimiteTotale)
{
    for (const CasSansFin& c : CasGoutte) {
        ServeurSansFin serveur(ServeurSansFin::Débit::Goutte, c.quoi);
        ServeurHttpLocal relais;
        ASSERT_TRUE(serveur.EnService());
        // Each piece comes well within the silence delay: only the overall limit can end the fetch.
        // It leaves a loaded machine room to follow the redirect and reach the endless server.
        const RéponseHttp r = Lire(AdresseDuCas(c, serveur, relais), 60000, 3000);
        EXPECT_EQ(r.issue, IssueHttp::DélaiDépassé) << c.nom;
        EXPECT_TRUE(r.corps.isEmpty()) << c.nom;
        EXPECT_EQ(serveur.Demandes(), 1) << c.nom;
        EXPECT_TRUE(AttendreQue([&serveur] { return serveur.Fermetures() == 1; })) << c.nom;
        EXPECT_TRUE(AttendreQue([&relais] { return relais.ConnexionsOuvertes() == 0; })) << c.nom;
    }
}

TEST(ClientHttp, AnnulerFermeLaConnexion)
{
    for (const CasSansFin& c : CasGoutte) {
        ServeurSansFin serveur(ServeurSansFin::Débit::Goutte, c.quoi);
        ServeurHttpLocal relais;
        ClientHttp client;
        client.Lancer(QUrl(AdresseDuCas(c, serveur, relais)), 60000, DélaiTotalLarge);
        ASSERT_TRUE(AttendreQue([&serveur] { return serveur.OctetsEnvoyés() > 0; })) << c.nom;
        client.Annuler();
        EXPECT_EQ(client.Réponse().issue, IssueHttp::Annulée) << c.nom;
        EXPECT_TRUE(AttendreQue([&serveur] { return serveur.Fermetures() == 1; })) << c.nom;
        EXPECT_TRUE(AttendreQue([&relais] { return relais.ConnexionsOuvertes() == 0; })) << c.nom;
    }
}

TEST(DecoderPageWeb, JeuDeCaracteres)
{
    struct Cas {
        const char* corps;
        const char* type;
        const char* texte;   // UTF-8
    };
    const Cas cas[] = {
        // Nothing declared: Windows-1252, its own characters included.
        {"caf\xE9 \x80 \x93x\x94 \x9C", "text/html", "café € “x” œ"},
        {"caf\xE9", "", "café"},
        // The answer's charset, in any case and quoting.
        {"caf\xC3\xA9", "text/html; charset=UTF-8", "café"},
        {"caf\xC3\xA9", "text/html;charset=\"utf-8\"", "café"},
        {"\x80", "text/html; charset=ISO-8859-1", "€"},
        // The page's own <meta>, either form.
        {"<head><meta charset=\"utf-8\"></head>caf\xC3\xA9", "text/html", "<head><meta charset=\"utf-8\"></head>café"},
        {"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\xC3\xA9", "text/html",
         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">é"},
        // The answer wins over the page; a byte-order mark wins over both.
        {"<meta charset=\"utf-8\">\xE9", "text/html; charset=windows-1252", "<meta charset=\"utf-8\">é"},
        {"\xEF\xBB\xBF\xC3\xA9", "text/html; charset=windows-1252", "é"},
        // A word "charset" outside a <meta> says nothing; an unknown name falls back.
        {"<p>charset=utf-8</p>\xE9", "text/html", "<p>charset=utf-8</p>é"},
        {"\xE9", "text/html; charset=x-inconnu-42", "é"},
        // A page that calls itself UTF-16 in a readable tag is UTF-8.
        {"<meta charset=\"utf-16\">\xC3\xA9", "", "<meta charset=\"utf-16\">é"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(DécoderPageWeb(QByteArray(c.corps), QByteArray(c.type)), QString::fromUtf8(c.texte)) << c.corps;
}
