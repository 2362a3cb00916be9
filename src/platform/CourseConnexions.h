#pragma once
// A connection to a web server by whichever of its addresses answers first. Every address of the
// name is tried, the two families in turn, a new attempt starting a quarter of a second after the
// last one unless it has connected (at once when it failed), as browsers do: a broken IPv6 path
// (a home set-up that drops its packets, a wrong AAAA record) then costs a quarter of a second
// instead of the whole wait. The first socket to connect is handed over and the others closed.
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class QAbstractSocket;

constexpr int DélaiEntreTentativesMs = 250;

// The addresses in the order they are tried: the resolver's first, then the families in turn.
QList<QHostAddress> OrdreDesTentatives(const QList<QHostAddress>& adresses);

// The addresses of a name; none when it has none. Tests give a name the addresses they serve on.
using RésolveurNoms = std::function<QList<QHostAddress>(const QString& hôte)>;
// Null gives back the system's resolver.
void InstallerRésolveurNoms(RésolveurNoms résolveur);

class CourseConnexions : public QObject {
    Q_OBJECT
public:
    explicit CourseConnexions(QObject* parent = nullptr);
    ~CourseConnexions() override;

    // Resolves `hôte` and races its addresses on `port`. With `tls`, the sockets are QSslSocket,
    // connected in clear: the winner's owner starts the encryption. Exactly one of the signals
    // follows, from the event loop, unless Annuler comes first.
    void Lancer(const QString& hôte, quint16 port, bool tls);
    // Every attempt closed at once; no signal follows.
    void Annuler();

signals:
    // The winner, taken out of the race: its new owner reparents it. Signal names stay ASCII.
    void connectee(QAbstractSocket* connexion);
    // No address connected: the name is unknown (HostNotFoundError), or the attempts' failure
    // (a refusal when any address refused, else the last one's error).
    void echec(int erreur);

private:
    void résolu(unsigned lancement, const QList<QHostAddress>& adresses);
    void tenterSuivante();
    void réussie(QAbstractSocket* tentative);
    void ratée(QAbstractSocket* tentative, int erreur);
    void fermerTentatives();

    QList<QHostAddress> àTenter_;
    QList<QAbstractSocket*> tentatives_;   // children, until one wins or all fail
    QTimer prochaine_;
    quint16 port_ = 0;
    bool tls_ = false;
    bool enCours_ = false;
    bool refusée_ = false;
    int dernièreErreur_ = 0;
    unsigned lancement_ = 0;
    int recherche_ = -1;   // the pending name lookup's id
};
