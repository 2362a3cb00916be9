#pragma once
// The program's only network access: one GET of a web page, asynchronous, ended by a silence
// without answer, by an overall time limit, by Annuler or by a size cap, and the page's bytes
// turned into text with the character set that the answer or the page declares. However much a
// server sends, what is held in memory stays within the cap and a small read buffer.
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
    DélaiDépassé,   // nothing received for the silence delay, or the overall limit reached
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
    QByteArray corps;                       // at most TailleMaxPageWeb bytes, only for a 2xx answer
    bool tronquée = false;                  // the page went on past the cap
};

constexpr qint64 TailleMaxPageWeb = 1024 * 1024;
constexpr int RedirectionsMaxHttp = 5;
// What the network layer may hold for us before we read it: past this it stops reading the
// connection, so a server that sends faster than we read costs no memory.
constexpr qint64 TamponLectureHttp = 64 * 1024;

class ClientHttp : public QObject {
    Q_OBJECT
public:
    explicit ClientHttp(QObject* parent = nullptr);
    ~ClientHttp() override;

    // Only http and https addresses with a host are fetched.
    static bool AdresseAcceptée(const QUrl& adresse);

    // Starts the GET; `fini` is emitted once, later, whatever the outcome. `délaiMs` ends a
    // fetch that receives nothing for that long, `délaiTotalMs` one that is still running after
    // that long, however steadily the server sends.
    void Lancer(const QUrl& adresse, int délaiMs, int délaiTotalMs);
    // Ends a fetch in progress at once (issue Annulée), its connection closed; nothing when
    // none is running.
    void Annuler();
    bool EnCours() const { return envoi_ != nullptr; }
    const RéponseHttp& Réponse() const { return réponse_; }

signals:
    void fini();   // signal names stay ASCII for moc

private:
    bool lire();   // true once the cap is reached with more to come
    void finir();
    void interrompre(IssueHttp issue);

    QNetworkAccessManager gestionnaire_{this};   // a child: tests find its replies
    QNetworkReply* envoi_ = nullptr;
    QTimer minuteur_;        // silence
    QTimer minuteurTotal_;   // the whole fetch
    std::optional<IssueHttp> issueImposée_;
    RéponseHttp réponse_;
};

// The page's text: a byte-order mark, else the charset of the Content-Type, else the charset of
// a <meta> tag near the top of the page; Windows-1252 when none is given or it is unknown.
QString DécoderPageWeb(const QByteArray& corps, const QByteArray& typeContenu);
