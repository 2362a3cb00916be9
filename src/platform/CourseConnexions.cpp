/*
 * Races connections to a host's addresses and hands the first socket that connects to its owner.
 * Lancer resolves the name from a literal address, an installed resolver or the system lookup, and
 * résolu receives the result tagged with the run's number. résolu orders the addresses and arms
 * prochaine_, whose every tick makes tenterSuivante open one more attempt. réussie hands the
 * winner over and closes the rest, while ratée drops a failed attempt and moves on at once. Lancer
 * and Annuler both bump lancement_, so callbacks from an earlier run are ignored.
 */
#include "platform/CourseConnexions.h"

#include <QHostInfo>
#include <QSslSocket>
#include <QTcpSocket>

namespace {

// Shared by every race. An empty function means the system lookup (see Lancer).
RésolveurNoms& Résolveur()
{
    static RésolveurNoms résolveur;
    return résolveur;
}

bool EstIPv6(const QHostAddress& a) { return a.protocol() == QAbstractSocket::IPv6Protocol; }

}   // namespace

QList<QHostAddress> OrdreDesTentatives(const QList<QHostAddress>& adresses)
{
    QList<QHostAddress> premières, autres;
    for (const QHostAddress& a : adresses) {
        if (a.isNull() || premières.contains(a) || autres.contains(a))
            continue;
        // The first address's family leads. For example, [A6, B6, C4] gives premières [A6, B6] and
        // autres [C4], so the order is A6, C4, B6. Null and repeated addresses are skipped.
        if (premières.isEmpty() || EstIPv6(a) == EstIPv6(premières.first()))
            premières << a;
        else
            autres << a;
    }
    QList<QHostAddress> ordre;
    for (qsizetype i = 0; i < qMax(premières.size(), autres.size()); ++i) {
        if (i < premières.size())
            ordre << premières[i];
        if (i < autres.size())
            ordre << autres[i];
    }
    return ordre;
}

void InstallerRésolveurNoms(RésolveurNoms résolveur) { Résolveur() = std::move(résolveur); }

CourseConnexions::CourseConnexions(QObject* parent) : QObject(parent)
{
    prochaine_.setSingleShot(true);
    connect(&prochaine_, &QTimer::timeout, this, &CourseConnexions::tenterSuivante);
}

CourseConnexions::~CourseConnexions() { Annuler(); }

void CourseConnexions::Lancer(const QString& hôte, quint16 port, bool tls)
{
    Annuler();
    enCours_ = true;
    port_ = port;
    tls_ = tls;
    refusée_ = false;
    dernièreErreur_ = QAbstractSocket::HostNotFoundError;
    // The number captured by each callback: résolu drops a result whose run has since been
    // replaced or cancelled.
    const unsigned n = ++lancement_;
    if (const QHostAddress littérale(hôte); !littérale.isNull()) {
        QTimer::singleShot(0, this, [this, n, littérale] { résolu(n, {littérale}); });
        return;
    }
    if (const RésolveurNoms& résolveur = Résolveur()) {
        // The installed resolver runs inside Lancer, but its addresses arrive from the event loop,
        // as the other two paths' do.
        QTimer::singleShot(0, this, [this, n, adresses = résolveur(hôte)] { résolu(n, adresses); });
        return;
    }
    recherche_ = QHostInfo::lookupHost(hôte, this, [this, n](const QHostInfo& info) {
        // Cleared first, because the lookup is over and Annuler must not abort an id that has
        // already finished.
        recherche_ = -1;
        résolu(n, info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>());
    });
}

void CourseConnexions::Annuler()
{
    ++lancement_;
    enCours_ = false;
    if (recherche_ != -1) {
        QHostInfo::abortHostLookup(recherche_);
        recherche_ = -1;
    }
    prochaine_.stop();
    àTenter_.clear();
    fermerTentatives();
}

void CourseConnexions::résolu(unsigned lancement, const QList<QHostAddress>& adresses)
{
    if (!enCours_ || lancement != lancement_)
        return;
    àTenter_ = OrdreDesTentatives(adresses);
    // Started from the timer, as every later attempt: even a failure at once is told from the
    // event loop, never from inside the call that caused it.
    prochaine_.start(0);
}

void CourseConnexions::tenterSuivante()
{
    if (!enCours_)
        return;
    if (àTenter_.isEmpty()) {
        // Attempts still pending may yet connect. When the last one fails, ratée re-arms the timer
        // and this check runs again.
        if (tentatives_.isEmpty()) {
            enCours_ = false;
            emit echec(refusée_ ? QAbstractSocket::ConnectionRefusedError : dernièreErreur_);
        }
        return;
    }
    const QHostAddress adresse = àTenter_.takeFirst();
    QAbstractSocket* tentative = tls_ ? new QSslSocket(this) : new QTcpSocket(this);
    tentatives_ << tentative;
    connect(tentative, &QAbstractSocket::connected, this, [this, tentative] { réussie(tentative); });
    connect(tentative, &QAbstractSocket::errorOccurred, this,
            [this, tentative](QAbstractSocket::SocketError e) { ratée(tentative, e); });
    // Set before connecting: a socket can connect or fail inside connectToHost itself.
    prochaine_.start(DélaiEntreTentativesMs);
    tentative->connectToHost(adresse, port_);
}

void CourseConnexions::réussie(QAbstractSocket* tentative)
{
    // removeOne fails for a socket that fermerTentatives or ratée has already dropped, so it
    // cannot win twice.
    if (!enCours_ || !tentatives_.removeOne(tentative))
        return;
    enCours_ = false;
    prochaine_.stop();
    àTenter_.clear();
    fermerTentatives();
    // Cut from this object before it is handed over, so the winner's later errors never reach
    // ratée.
    tentative->disconnect(this);
    emit connectee(tentative);
}

void CourseConnexions::ratée(QAbstractSocket* tentative, int erreur)
{
    if (!tentatives_.removeOne(tentative))
        return;
    tentative->disconnect(this);
    tentative->abort();
    tentative->deleteLater();
    refusée_ |= erreur == QAbstractSocket::ConnectionRefusedError;
    dernièreErreur_ = erreur;
    // The next address without waiting out the quarter second; the end told from the event loop.
    if (enCours_)
        prochaine_.start(0);
}

void CourseConnexions::fermerTentatives()
{
    // Emptied before the sockets are closed, so none of them is still counted as pending while it
    // is being closed.
    const QList<QAbstractSocket*> tentatives = std::exchange(tentatives_, {});
    for (QAbstractSocket* t : tentatives) {
        t->disconnect(this);
        t->abort();
        t->deleteLater();
    }
}
