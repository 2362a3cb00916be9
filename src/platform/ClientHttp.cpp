#include "platform/ClientHttp.h"

#include "platform/CodePage.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <cctype>

ClientHttp::ClientHttp(QObject* parent) : QObject(parent)
{
    for (QTimer* m : {&minuteur_, &minuteurTotal_}) {
        m->setSingleShot(true);
        connect(m, &QTimer::timeout, this, [this] { interrompre(IssueHttp::DélaiDépassé); });
    }
}

ClientHttp::~ClientHttp()
{
    if (envoi_) {
        envoi_->disconnect(this);
        envoi_->abort();
    }
}

bool ClientHttp::AdresseAcceptée(const QUrl& adresse)
{
    const QString schéma = adresse.scheme().toLower();
    return adresse.isValid() && (schéma == u"http" || schéma == u"https") && !adresse.host().isEmpty();
}

void ClientHttp::Lancer(const QUrl& adresse, int délaiMs, int délaiTotalMs)
{
    Annuler();
    réponse_ = RéponseHttp{};
    issueImposée_.reset();
    if (!AdresseAcceptée(adresse)) {
        réponse_.issue = IssueHttp::AdresseInvalide;
        QTimer::singleShot(0, this, &ClientHttp::fini);
        return;
    }

    QNetworkRequest requête(adresse);
    requête.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    requête.setMaximumRedirectsAllowed(RedirectionsMaxHttp);
    requête.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    requête.setRawHeader("Accept", "text/html, application/xhtml+xml;q=0.9, */*;q=0.1");
    envoi_ = gestionnaire_.get(requête);
    envoi_->setReadBufferSize(TamponLectureHttp);
    // Every sign of life from the server gives it the whole time-out again.
    auto relancer = [this, délaiMs] { minuteur_.start(délaiMs); };
    connect(envoi_, &QNetworkReply::metaDataChanged, this, relancer);
    connect(envoi_, &QNetworkReply::redirected, this, relancer);
    connect(envoi_, &QNetworkReply::readyRead, this, [this, relancer] {
        relancer();
        // Whatever comes past the cap is not wanted: the page is read within its first MiB.
        if (lire())
            interrompre(IssueHttp::Réussie);
    });
    connect(envoi_, &QNetworkReply::finished, this, &ClientHttp::finir);
    relancer();
    minuteurTotal_.start(délaiTotalMs);
}

void ClientHttp::Annuler() { interrompre(IssueHttp::Annulée); }

void ClientHttp::interrompre(IssueHttp issue)
{
    if (!envoi_)
        return;
    issueImposée_ = issue;
    envoi_->abort();   // finished comes at once
}

bool ClientHttp::lire()
{
    const qint64 place = TailleMaxPageWeb - réponse_.corps.size();
    if (place > 0)
        réponse_.corps += envoi_->read(place);
    if (réponse_.corps.size() >= TailleMaxPageWeb && (envoi_->bytesAvailable() > 0 || !envoi_->isFinished()))
        réponse_.tronquée = true;
    return réponse_.tronquée;
}

void ClientHttp::finir()
{
    if (!envoi_)
        return;
    minuteur_.stop();
    minuteurTotal_.stop();
    if (!issueImposée_ && envoi_->error() == QNetworkReply::NoError)
        lire();
    QNetworkReply* envoi = envoi_;
    envoi_ = nullptr;
    envoi->disconnect(this);
    envoi->deleteLater();

    réponse_.statut = envoi->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    réponse_.typeContenu = envoi->rawHeader("Content-Type");
    const bool statutRéussi = réponse_.statut >= 200 && réponse_.statut <= 299;

    if (issueImposée_) {
        // A page cut at the cap is a page only when its answer said so: an error page is no page,
        // however long.
        réponse_.issue = *issueImposée_ == IssueHttp::Réussie && !statutRéussi ? IssueHttp::StatutHttp : *issueImposée_;
    } else {
        switch (envoi->error()) {
        case QNetworkReply::NoError: réponse_.issue = statutRéussi ? IssueHttp::Réussie : IssueHttp::StatutHttp; break;
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError: réponse_.issue = IssueHttp::HôteIntrouvable; break;
        case QNetworkReply::ConnectionRefusedError: réponse_.issue = IssueHttp::ConnexionRefusée; break;
        case QNetworkReply::TimeoutError: réponse_.issue = IssueHttp::DélaiDépassé; break;
        case QNetworkReply::OperationCanceledError: réponse_.issue = IssueHttp::Annulée; break;
        case QNetworkReply::TooManyRedirectsError:
        case QNetworkReply::InsecureRedirectError: réponse_.issue = IssueHttp::Redirections; break;
        case QNetworkReply::SslHandshakeFailedError: réponse_.issue = IssueHttp::ConnexionSécurisée; break;
        case QNetworkReply::ProtocolUnknownError: réponse_.issue = IssueHttp::AdresseInvalide; break;
        default:
            // 4xx and 5xx arrive as content or server errors, with their status.
            réponse_.issue = réponse_.statut != 0 && !statutRéussi ? IssueHttp::StatutHttp : IssueHttp::Réseau;
            break;
        }
    }
    if (réponse_.issue != IssueHttp::Réussie)
        réponse_.corps.clear();
    emit fini();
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
