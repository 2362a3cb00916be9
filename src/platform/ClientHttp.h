#pragma once
// The program's only network access: one GET of a web page over HTTP/1.1, plain or TLS, on a
// socket of its own in the caller's thread, connected by whichever of the server's addresses
// answers first (CourseConnexions). It ends on a silence without answer, an overall time
// limit, Annuler, the size cap, a header section past its bound or any failure, and each end
// closes the connection there and then: nothing goes on reading behind it. The page's bytes are
// turned into text with the character set that the answer or the page declares. However much a
// server sends, what is held in memory stays within the cap, the header bound and a small read
// buffer.
#include "platform/CourseConnexions.h"
#include "platform/LecteurReponseHttp.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

class QAbstractSocket;

enum class IssueHttp {
    Réussie,
    AdresseInvalide,   // not http or https, or no host
    HôteIntrouvable,   // no network or the name is unknown
    ConnexionRefusée,
    DélaiDépassé,   // nothing received for the silence delay, or the overall limit reached
    Annulée,
    StatutHttp,           // an answer whose status is not 2xx after the redirects
    Redirections,         // too many redirects, or one from https to http or to no web address
    ConnexionSécurisée,   // TLS could not be set up
    Réseau,               // any other failure: a break, not an HTTP answer, headers past their bound,
                          // compressed data corrupt or cut short
    CodageInconnu,        // a page in a content coding that is not read
};

struct RéponseHttp {
    IssueHttp issue = IssueHttp::Annulée;   // a fetch never started counts as abandoned
    int statut = 0;                         // HTTP status of the last answer, 0 when none came
    QByteArray typeContenu;                 // the answer's Content-Type header as sent
    QByteArray corps;                       // decoded, at most TailleMaxPageWeb bytes, only for a 2xx answer
    bool tronquée = false;                  // the page went on past the cap
};

constexpr int RedirectionsMaxHttp = 5;
// What the socket may hold for us before we read it: past this it stops reading the
// connection, so a server that sends faster than we read costs no memory.
constexpr qint64 TamponLectureHttp = 64 * 1024;

class ClientHttp : public QObject {
    Q_OBJECT
public:
    explicit ClientHttp(QObject* parent = nullptr);
    ~ClientHttp() override;

    // Only http and https addresses with a host are fetched.
    static bool AdresseAcceptée(const QUrl& adresse);

    // Starts the GET; `fini` is emitted once for it, whatever the outcome: from the event loop,
    // never inside Lancer, unless Annuler ends it first. `délaiMs` ends a fetch that receives
    // nothing for that long (connecting included), `délaiTotalMs` one that is still running
    // after that long, however steadily the server sends.
    void Lancer(const QUrl& adresse, int délaiMs, int délaiTotalMs);
    // Ends a fetch in progress at once (issue Annulée), every connection and attempt closed, and
    // emits `fini` before returning; nothing when none is running.
    void Annuler();
    bool EnCours() const { return enCours_; }
    const RéponseHttp& Réponse() const { return réponse_; }

signals:
    void fini();   // signal names stay ASCII for moc

private:
    void connecter(const QUrl& adresse);
    void connectée(QAbstractSocket* connexion);
    void envoyerRequête();
    void recevoir();
    bool suivre(LecteurRéponseHttp::État état);   // false once this connection is done with
    bool décider();
    // Both for one connection: a stale one's signals are not this fetch's.
    void finDeConnexion(QAbstractSocket* connexion);
    void erreurConnexion(QAbstractSocket* connexion, int erreur);
    void échec(int erreur);
    void terminer(IssueHttp issue);
    void fermer();

    CourseConnexions course_;   // its attempts and the connection: children, tests find them
    QAbstractSocket* connexion_ = nullptr;
    LecteurRéponseHttp lecteur_;
    QUrl adresse_;   // of the current request, redirects followed
    int redirections_ = 0;
    int délaiMs_ = 0;
    bool enCours_ = false;
    unsigned lancement_ = 0;
    QTimer minuteur_;        // silence
    QTimer minuteurTotal_;   // the whole fetch
    RéponseHttp réponse_;
};

// The page's text: a byte-order mark, else the charset of the Content-Type, else the charset of
// a <meta> tag near the top of the page; Windows-1252 when none is given or it is unknown.
QString DécoderPageWeb(const QByteArray& corps, const QByteArray& typeContenu);
