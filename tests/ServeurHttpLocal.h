#pragma once
// A small HTTP/1.1 server on 127.0.0.1 and a free port, living as long as the test that made it,
// plain or over TLS. Each path answers what the test set (status, headers, body), or holds the
// connection open without a word or after the first lines of its headers; an unknown path answers
// 404. It runs on the test's own event loop and counts the connections still open. Beside it, a
// port where connections are refused, and one where they are never answered.
#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <arpa/inet.h>
#include <cstring>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class ServeurHttpLocal {
public:
    struct Réponse {
        int statut = 200;
        QList<QPair<QByteArray, QByteArray>> entêtes;
        QByteArray corps;
        bool muette = false;         // reads the request and never answers
        bool inachevée = false;      // sends its status line and headers, never their end
        bool sansLongueur = false;   // no Content-Length: closing the connection ends the body
    };

    // With a TLS configuration (certificate and key), the server speaks https; it listens on
    // 127.0.0.1 unless told another address.
    explicit ServeurHttpLocal(const QSslConfiguration* tls = nullptr,
                              const QHostAddress& écoute = QHostAddress(QHostAddress::LocalHost))
    {
        if (tls) {
            auto* sûr = new QSslServer;
            sûr->setSslConfiguration(*tls);
            serveur_.reset(sûr);
        } else {
            serveur_ = std::make_unique<QTcpServer>();
        }
        serveur_->listen(écoute, 0);
        // Over TLS, pending connections are offered once their handshake is done.
        QObject::connect(serveur_.get(), &QTcpServer::pendingConnectionAvailable, serveur_.get(), [this] {
            while (QTcpSocket* s = serveur_->nextPendingConnection())
                accueillir(s);
        });
        schéma_ = tls ? QStringLiteral("https") : QStringLiteral("http");
    }

    bool EnService() const { return serveur_->isListening(); }
    quint16 Port() const { return serveur_->serverPort(); }
    QString Adresse(const QString& chemin) const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3").arg(schéma_).arg(serveur_->serverPort()).arg(chemin);
    }

    void Définir(const QString& chemin, Réponse r) { réponses_.insert(chemin, std::move(r)); }
    void Page(const QString& chemin, const QByteArray& corps, const QByteArray& typeContenu = "text/html")
    {
        Réponse r;
        if (!typeContenu.isEmpty())
            r.entêtes.append({"Content-Type", typeContenu});
        r.corps = corps;
        Définir(chemin, r);
    }
    void Redirection(const QString& chemin, const QString& cible, int statut = 302)
    {
        Réponse r;
        r.statut = statut;
        r.entêtes.append({"Location", cible.toUtf8()});
        Définir(chemin, r);
    }
    void Muette(const QString& chemin)
    {
        Réponse r;
        r.muette = true;
        Définir(chemin, r);
    }

    void EntêtesInachevés(const QString& chemin)
    {
        Réponse r;
        r.entêtes.append({QByteArray("Content-Type"), QByteArray("text/html")});
        r.inachevée = true;
        Définir(chemin, r);
    }

    // The paths asked for, in order, and each request whole (line and headers).
    const QList<QString>& Demandes() const { return demandes_; }
    const QList<QByteArray>& Requêtes() const { return requêtes_; }
    // Connections accepted that neither side has closed yet.
    int ConnexionsOuvertes() const { return ouvertes_; }

private:
    void accueillir(QTcpSocket* s)
    {
        ++ouvertes_;
        // A reset may come as an error alone: whichever comes first counts.
        auto fermer = [this, s, fermée = std::make_shared<bool>(false)] {
            if (*fermée)
                return;
            *fermée = true;
            --ouvertes_;
            s->deleteLater();
        };
        QObject::connect(s, &QTcpSocket::disconnected, s, fermer);
        QObject::connect(s, &QTcpSocket::errorOccurred, s, fermer);
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
            QByteArray& reçu = tampons_[s];
            reçu += s->readAll();
            const qsizetype fin = reçu.indexOf("\r\n\r\n");
            if (fin < 0)
                return;
            const QList<QByteArray> ligne = reçu.left(reçu.indexOf("\r\n")).split(' ');
            const QString chemin = ligne.size() >= 2 ? QString::fromUtf8(ligne[1]) : QString();
            requêtes_.append(reçu.left(fin + 4));
            tampons_.remove(s);
            demandes_.append(chemin);
            Réponse r;
            if (réponses_.contains(chemin))
                r = réponses_.value(chemin);
            else
                r.statut = 404, r.corps = "<html><body>Introuvable</body></html>";
            if (r.muette)
                return;
            QByteArray envoi = "HTTP/1.1 " + QByteArray::number(r.statut) + " Statut\r\n";
            for (const auto& [nom, valeur] : r.entêtes)
                envoi += nom + ": " + valeur + "\r\n";
            if (r.inachevée) {
                s->write(envoi);
                return;
            }
            if (!r.sansLongueur)
                envoi += "Content-Length: " + QByteArray::number(r.corps.size()) + "\r\n";
            envoi += "Connection: close\r\n\r\n";
            envoi += r.corps;
            s->write(envoi);
            s->disconnectFromHost();
        });
    }

    std::unique_ptr<QTcpServer> serveur_;
    QString schéma_;
    QHash<QString, Réponse> réponses_;
    QHash<QTcpSocket*, QByteArray> tampons_;
    QList<QString> demandes_;
    QList<QByteArray> requêtes_;
    int ouvertes_ = 0;
};

// A port of 127.0.0.1 where connections are refused, for as long as this lives: a socket bound
// there and never listening holds it, so no other test running meanwhile can take it.
class PortFermé {
public:
    explicit PortFermé(const QHostAddress& adresse = QHostAddress(QHostAddress::LocalHost), quint16 port = 0)
    {
        lié_.bind(adresse, port, QAbstractSocket::DontShareAddress);
    }
    bool Pris() const { return lié_.state() == QAbstractSocket::BoundState; }
    quint16 Numéro() const { return lié_.localPort(); }

private:
    QTcpSocket lié_;
};

// A port where connection attempts are never answered, as behind a path that drops packets: a
// socket listens there with no room in its queue, filled by one connection of its own, so the
// kernel drops every later attempt's SYN and the client waits as it would for a lost network.
class PortSourd {
public:
    PortSourd(const QHostAddress& adresse, quint16 port)
    {
        sockaddr_storage a{};
        socklen_t taille = 0;
        if (adresse.protocol() == QAbstractSocket::IPv6Protocol) {
            auto* a6 = reinterpret_cast<sockaddr_in6*>(&a);
            a6->sin6_family = AF_INET6;
            a6->sin6_port = htons(port);
            const Q_IPV6ADDR octets = adresse.toIPv6Address();
            std::memcpy(&a6->sin6_addr, octets.c, sizeof octets.c);
            taille = sizeof *a6;
        } else {
            auto* a4 = reinterpret_cast<sockaddr_in*>(&a);
            a4->sin_family = AF_INET;
            a4->sin_port = htons(port);
            a4->sin_addr.s_addr = htonl(adresse.toIPv4Address());
            taille = sizeof *a4;
        }
        const auto* nom = reinterpret_cast<const sockaddr*>(&a);
        écoute_ = ::socket(a.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (écoute_ < 0 || ::bind(écoute_, nom, taille) != 0 || ::listen(écoute_, 0) != 0
            || ::getsockname(écoute_, reinterpret_cast<sockaddr*>(&a), &taille) != 0)
            return;
        numéro_ = ntohs(a.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&a)->sin6_port
                                                : reinterpret_cast<sockaddr_in*>(&a)->sin_port);
        rempli_ = ::socket(a.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        pris_ = rempli_ >= 0 && ::connect(rempli_, nom, taille) == 0;
    }
    ~PortSourd()
    {
        for (const int fd : {rempli_, écoute_})
            if (fd >= 0)
                ::close(fd);
    }
    PortSourd(const PortSourd&) = delete;
    PortSourd& operator=(const PortSourd&) = delete;

    bool Pris() const { return pris_; }
    quint16 Numéro() const { return numéro_; }   // the one chosen when given 0

private:
    int écoute_ = -1;
    quint16 numéro_ = 0;
    int rempli_ = -1;
    bool pris_ = false;
};

// Runs the event loop until `fait` holds or `ms` have passed; true when it holds.
inline bool AttendreQue(const std::function<bool()>& fait, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!fait() && t.elapsed() < ms) {
        QEventLoop boucle;
        QTimer::singleShot(10, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
    return fait();
}
