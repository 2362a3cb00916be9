#include "platform/ClientHttp.h"

#include "platform/CodePage.h"

#include <QSslSocket>
#include <QStringDecoder>
#include <cctype>

namespace {

// What each request says besides its address: the page is wanted fresh, as a browser would ask,
// in the codings that the reader undoes (none named would let a server choose any), and the
// connection ends with the answer.
const QByteArray EntêtesRequête = "Accept: text/html, application/xhtml+xml;q=0.9, */*;q=0.1\r\n"
                                  "Accept-Encoding: gzip, deflate\r\n"
                                  "User-Agent: Mozilla/5.0\r\n"
                                  "Cache-Control: no-cache\r\n"
                                  "Pragma: no-cache\r\n"
                                  "Connection: close\r\n";

bool EstHttps(const QUrl& adresse) { return adresse.scheme().compare(u"https", Qt::CaseInsensitive) == 0; }

// The statuses that a browser follows to their Location (305, a proxy to go through, is not one).
bool EstRedirection(int statut)
{
    return statut == 301 || statut == 302 || statut == 303 || statut == 307 || statut == 308;
}

// Read at most this much at a time from the socket.
constexpr qsizetype MorceauLecture = 16 * 1024;

}   // namespace

ClientHttp::ClientHttp(QObject* parent) : QObject(parent), course_(this)
{
    connect(&course_, &CourseConnexions::connectee, this, &ClientHttp::connectée);
    connect(&course_, &CourseConnexions::echec, this, &ClientHttp::échec);
    for (QTimer* m : {&minuteur_, &minuteurTotal_}) {
        m->setSingleShot(true);
        connect(m, &QTimer::timeout, this, [this] { terminer(IssueHttp::DélaiDépassé); });
    }
}

ClientHttp::~ClientHttp() { fermer(); }

bool ClientHttp::AdresseAcceptée(const QUrl& adresse)
{
    const QString schéma = adresse.scheme().toLower();
    return adresse.isValid() && (schéma == u"http" || schéma == u"https") && !adresse.host().isEmpty();
}

void ClientHttp::Lancer(const QUrl& adresse, int délaiMs, int délaiTotalMs)
{
    Annuler();
    réponse_ = RéponseHttp{};
    if (!AdresseAcceptée(adresse)) {
        réponse_.issue = IssueHttp::AdresseInvalide;
        QTimer::singleShot(0, this, &ClientHttp::fini);
        return;
    }
    enCours_ = true;
    redirections_ = 0;
    délaiMs_ = délaiMs;
    minuteur_.start(délaiMs);
    minuteurTotal_.start(délaiTotalMs);
    // Connected from the event loop: even a failure at once ends the fetch after Lancer returns.
    QTimer::singleShot(0, this, [this, adresse, n = ++lancement_] {
        if (enCours_ && n == lancement_)
            connecter(adresse);
    });
}

void ClientHttp::Annuler() { terminer(IssueHttp::Annulée); }

void ClientHttp::connecter(const QUrl& adresse)
{
    adresse_ = adresse;
    lecteur_ = LecteurRéponseHttp{};
    const bool sûr = EstHttps(adresse);
    if (sûr && !QSslSocket::supportsSsl()) {
        terminer(IssueHttp::ConnexionSécurisée);
        return;
    }
    course_.Lancer(adresse.host(), static_cast<quint16>(adresse.port(sûr ? 443 : 80)), sûr);
}

void ClientHttp::connectée(QAbstractSocket* connexion)
{
    connexion->setParent(this);
    connexion_ = connexion;
    connexion->setReadBufferSize(TamponLectureHttp);
    connect(connexion, &QIODevice::readyRead, this, &ClientHttp::recevoir);
    connect(connexion, &QAbstractSocket::disconnected, this, [this, connexion] { finDeConnexion(connexion); });
    connect(connexion, &QAbstractSocket::errorOccurred, this,
            [this, connexion](QAbstractSocket::SocketError e) { erreurConnexion(connexion, e); });
    if (!EstHttps(adresse_)) {
        envoyerRequête();
        return;
    }
    // The certificate is checked against the system's authorities and the name in the address,
    // not the address that answered; any doubt fails the handshake.
    auto* tls = static_cast<QSslSocket*>(connexion);
    connect(tls, &QSslSocket::encrypted, this, &ClientHttp::envoyerRequête);
    tls->setPeerVerifyName(adresse_.host());
    tls->startClientEncryption();
}

void ClientHttp::envoyerRequête()
{
    if (!connexion_)
        return;
    minuteur_.start(délaiMs_);
    QByteArray cible = adresse_.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!cible.startsWith('/'))
        cible.prepend('/');
    QByteArray hôte = adresse_.host(QUrl::FullyEncoded).toLatin1();
    if (hôte.contains(':'))
        hôte = '[' + hôte + ']';
    if (adresse_.port() != -1 && adresse_.port() != (EstHttps(adresse_) ? 443 : 80))
        hôte += ':' + QByteArray::number(adresse_.port());
    connexion_->write("GET " + cible + " HTTP/1.1\r\nHost: " + hôte + "\r\n" + EntêtesRequête + "\r\n");
}

void ClientHttp::recevoir()
{
    char tampon[MorceauLecture];
    while (connexion_ && connexion_->bytesAvailable() > 0) {
        const qint64 lus = connexion_->read(tampon, sizeof tampon);
        if (lus <= 0)
            return;
        // Every byte from the server, a header line as much as the page, gives it the whole
        // time-out again.
        minuteur_.start(délaiMs_);
        if (!suivre(lecteur_.Recevoir(QByteArrayView(tampon, static_cast<qsizetype>(lus)))))
            return;
    }
}

bool ClientHttp::suivre(LecteurRéponseHttp::État état)
{
    switch (état) {
    case LecteurRéponseHttp::État::Entêtes:
    case LecteurRéponseHttp::État::Corps: return true;
    case LecteurRéponseHttp::État::EntêtesReçus: return décider();
    case LecteurRéponseHttp::État::Fini: terminer(IssueHttp::Réussie); break;
    case LecteurRéponseHttp::État::Tronqué:
        // Whatever comes past the cap is not wanted: the page is read within its first MiB.
        réponse_.tronquée = true;
        terminer(IssueHttp::Réussie);
        break;
    case LecteurRéponseHttp::État::Invalide: terminer(IssueHttp::Réseau); break;
    case LecteurRéponseHttp::État::CodageInconnu: terminer(IssueHttp::CodageInconnu); break;
    }
    return false;
}

// The answer's headers are in: follow it elsewhere, refuse it, or read its page.
bool ClientHttp::décider()
{
    const int statut = lecteur_.Statut();
    if (EstRedirection(statut) && !lecteur_.Emplacement().isEmpty()) {
        const QUrl cible = adresse_.resolved(QUrl(QString::fromUtf8(lecteur_.Emplacement())));
        if (redirections_ >= RedirectionsMaxHttp || !AdresseAcceptée(cible)
            || (EstHttps(adresse_) && !EstHttps(cible))) {
            terminer(IssueHttp::Redirections);
            return false;
        }
        ++redirections_;
        fermer();
        minuteur_.start(délaiMs_);
        connecter(cible);
        return false;
    }
    réponse_.statut = statut;
    réponse_.typeContenu = lecteur_.TypeContenu();
    if (statut < 200 || statut > 299) {
        // An error page is no page, however long: it is not read.
        terminer(IssueHttp::StatutHttp);
        return false;
    }
    return suivre(lecteur_.LireCorps());
}

void ClientHttp::finDeConnexion(QAbstractSocket* connexion)
{
    // What came before the end is read first: it may be the end of the page, or a redirect that
    // has already moved the fetch to a connection of its own.
    recevoir();
    if (connexion_ == connexion)
        suivre(lecteur_.FinDeConnexion());
}

void ClientHttp::erreurConnexion(QAbstractSocket* connexion, int erreur)
{
    if (erreur == QAbstractSocket::RemoteHostClosedError) {
        finDeConnexion(connexion);
        return;
    }
    if (connexion_ == connexion)
        échec(erreur);
}

void ClientHttp::échec(int erreur)
{
    switch (erreur) {
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::NetworkError: terminer(IssueHttp::HôteIntrouvable); break;
    case QAbstractSocket::ConnectionRefusedError: terminer(IssueHttp::ConnexionRefusée); break;
    case QAbstractSocket::SocketTimeoutError: terminer(IssueHttp::DélaiDépassé); break;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError: terminer(IssueHttp::ConnexionSécurisée); break;
    default: terminer(IssueHttp::Réseau); break;
    }
}

void ClientHttp::terminer(IssueHttp issue)
{
    if (!enCours_)
        return;
    enCours_ = false;
    course_.Annuler();
    fermer();
    minuteur_.stop();
    minuteurTotal_.stop();
    réponse_.issue = issue;
    if (issue == IssueHttp::Réussie)
        réponse_.corps = lecteur_.Corps();
    lecteur_ = LecteurRéponseHttp{};
    emit fini();
}

void ClientHttp::fermer()
{
    if (!connexion_)
        return;
    QAbstractSocket* connexion = connexion_;
    connexion_ = nullptr;
    connexion->disconnect(this);
    // Closed at once, whatever was left unread: the server sees the connection end now.
    connexion->abort();
    connexion->deleteLater();
}

// ---- Character set ----

namespace {

// The value of a `charset=` parameter inside `texte` (a Content-Type or a <meta> tag), lower case.
QByteArray CharsetDans(const QByteArray& texte)
{
    const QByteArray bas = texte.toLower();
    qsizetype i = bas.indexOf("charset");
    while (i >= 0) {
        qsizetype j = i + 7;
        while (j < bas.size() && (bas[j] == ' ' || bas[j] == '\t'))
            ++j;
        if (j < bas.size() && bas[j] == '=') {
            ++j;
            while (j < bas.size() && (bas[j] == ' ' || bas[j] == '\t' || bas[j] == '"' || bas[j] == '\''))
                ++j;
            qsizetype fin = j;
            while (fin < bas.size()
                   && (std::isalnum(static_cast<unsigned char>(bas[fin])) || bas[fin] == '-' || bas[fin] == '_'
                       || bas[fin] == '.' || bas[fin] == ':'))
                ++fin;
            if (fin > j)
                return bas.mid(j, fin - j);
        }
        i = bas.indexOf("charset", i + 7);
    }
    return {};
}

// The charset of the first <meta> tag that names one within the top of the page.
QByteArray CharsetDeLaPage(const QByteArray& corps)
{
    const QByteArray haut = corps.left(4096).toLower();
    qsizetype i = haut.indexOf("<meta");
    while (i >= 0) {
        const qsizetype fin = haut.indexOf('>', i);
        const QByteArray balise = haut.mid(i, fin < 0 ? -1 : fin - i);
        const QByteArray nom = CharsetDans(balise);
        // A tag that could be read as ASCII is not UTF-16, whatever it says: such pages are UTF-8.
        if (nom.startsWith("utf-16"))
            return "utf-8";
        if (!nom.isEmpty())
            return nom;
        if (fin < 0)
            break;
        i = haut.indexOf("<meta", fin);
    }
    return {};
}

bool EstWindows1252(const QByteArray& nom)
{
    // Web pages that say Latin-1 or ASCII are Windows-1252 in practice.
    static const char* const alias[] = {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1",
                                        "latin1",       "l1",     "us-ascii", "ascii",      "iso-ir-100"};
    for (const char* a : alias)
        if (nom == a)
            return true;
    return false;
}

QString Décoder(const QByteArray& octets, QStringConverter::Encoding codage)
{
    QStringDecoder décodeur(codage);
    return décodeur.decode(octets);
}

}   // namespace

QString DécoderPageWeb(const QByteArray& corps, const QByteArray& typeContenu)
{
    if (corps.startsWith("\xEF\xBB\xBF"))
        return Décoder(corps.mid(3), QStringConverter::Utf8);
    if (corps.startsWith("\xFF\xFE"))
        return Décoder(corps.mid(2), QStringConverter::Utf16LE);
    if (corps.startsWith("\xFE\xFF"))
        return Décoder(corps.mid(2), QStringConverter::Utf16BE);

    QByteArray nom = CharsetDans(typeContenu);
    if (nom.isEmpty())
        nom = CharsetDeLaPage(corps);
    if (nom.isEmpty() || EstWindows1252(nom))
        return DécoderWindows1252(corps);
    if (nom == "utf-8" || nom == "utf8")
        return Décoder(corps, QStringConverter::Utf8);
    QStringDecoder décodeur(nom.constData());
    if (!décodeur.isValid())
        return DécoderWindows1252(corps);
    return décodeur.decode(corps);
}
