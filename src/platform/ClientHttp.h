#pragma once
// The program's only network access: one GET of a web page, asynchronous, ended by a time-out
// without answer, by Annuler or by a size cap, and the page's bytes turned into text with the
// character set that the answer or the page declares.
#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <optional>

class QNetworkReply;

enum class IssueHttp {
    Réussie,
    AdresseInvalide,   // not http or https, or no host
    HôteIntrouvable,   // no network or the name is unknown
    ConnexionRefusée,
    DélaiDépassé,   // nothing received for the time-out
    Annulée,
    StatutHttp,           // an answer whose status is not 2xx after the redirects
    Redirections,         // too many redirects, or one from https to http
    ConnexionSécurisée,   // TLS could not be set up
    Réseau,               // any other failure of the transfer
};

struct RéponseHttp {
    IssueHttp issue = IssueHttp::Annulée;   // a fetch never started counts as abandoned
    int statut = 0;                         // HTTP status of the last answer, 0 when none came
    QByteArray typeContenu;                 // the answer's Content-Type header as sent
    QByteArray corps;                       // at most TailleMaxPageWeb bytes
    bool tronquée = false;                  // the page went on past the cap
};

constexpr qint64 TailleMaxPageWeb = 1024 * 1024;
constexpr int RedirectionsMaxHttp = 5;

class ClientHttp : public QObject {
    Q_OBJECT
public:
    explicit ClientHttp(QObject* parent = nullptr);
    ~ClientHttp() override;

    // Only http and https addresses with a host are fetched.
    static bool AdresseAcceptée(const QUrl& adresse);

    // Starts the GET; `fini` is emitted once, later, whatever the outcome. `délaiMs` ends a
    // fetch that receives nothing for that long.
    void Lancer(const QUrl& adresse, int délaiMs);
    // Ends a fetch in progress at once (issue Annulée); nothing when none is running.
    void Annuler();
    bool EnCours() const { return envoi_ != nullptr; }
    const RéponseHttp& Réponse() const { return réponse_; }

signals:
    void fini();   // signal names stay ASCII for moc

private:
    bool lire();   // true once the cap is reached with more to come
    void finir();
    void interrompre(IssueHttp issue);

    QNetworkAccessManager gestionnaire_;
    QNetworkReply* envoi_ = nullptr;
    QTimer minuteur_;
    std::optional<IssueHttp> issueImposée_;
    RéponseHttp réponse_;
};

// The page's text: a byte-order mark, else the charset of the Content-Type, else the charset of
// a <meta> tag near the top of the page; Windows-1252 when none is given or it is unknown.
QString DécoderPageWeb(const QByteArray& corps, const QByteArray& typeContenu);
