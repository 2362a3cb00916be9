#pragma once
// A hostile web server on 127.0.0.1, in a thread of its own so that it goes on sending while the
// client's thread is busy: every request gets a 200 whose chunked body never ends, plain or a gzip
// bomb, or whose headers never end, sent as fast as the connection takes it (Flot) or a little at
// a time (Goutte: a byte of the body, a part of the bomb, or a header line). It counts the
// requests and the connections that the client closed, for a test to wait on.
#include "Compression.h"

#include <QByteArray>
#include <QHostAddress>
#include <QSemaphore>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>

class ServeurSansFin {
public:
    enum class Débit { Flot, Goutte };
    enum class SansFin {
        Corps,
        Entêtes,
        Bombe,   // gzip, each chunk of a few hundred bytes decoding to 1 MiB
    };

    explicit ServeurSansFin(Débit débit, SansFin quoi = SansFin::Corps) : fil_(débit, quoi)
    {
        fil_.start();
        fil_.prêt.acquire();
    }
    ~ServeurSansFin()
    {
        fil_.quit();
        fil_.wait();
    }
    ServeurSansFin(const ServeurSansFin&) = delete;
    ServeurSansFin& operator=(const ServeurSansFin&) = delete;

    bool EnService() const { return fil_.port != 0; }
    QString Adresse(const QString& chemin) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(fil_.port.load()).arg(chemin);
    }
    int Demandes() const { return fil_.demandes; }
    int Fermetures() const { return fil_.fermetures; }   // connections ended by the client
    qint64 OctetsEnvoyés() const { return fil_.envoyés; }

private:
    class Fil : public QThread {
    public:
        Fil(Débit d, SansFin q) : débit(d), quoi(q) {}

        const Débit débit;
        const SansFin quoi;
        QSemaphore prêt;
        std::atomic<quint16> port{0};
        std::atomic<int> demandes{0};
        std::atomic<int> fermetures{0};
        std::atomic<qint64> envoyés{0};

    protected:
        void run() override
        {
            QTcpServer serveur;
            if (serveur.listen(QHostAddress::LocalHost, 0))
                port = serveur.serverPort();
            QObject::connect(&serveur, &QTcpServer::newConnection, &serveur, [this, &serveur] {
                while (QTcpSocket* s = serveur.nextPendingConnection())
                    accueillir(s);
            });
            prêt.release();
            exec();
        }

    private:
        // Enough queued in the socket to keep the connection full, no more: the server's own
        // memory stays small whatever the client does.
        static constexpr qint64 EnAttenteMax = 256 * 1024;
        static constexpr int TailleMorceau = 64 * 1024;
        static constexpr int IntervalleGoutteMs = 20;

        struct Connexion {
            QByteArray reçu;
            bool répond = false;
            bool fermée = false;
        };

        void accueillir(QTcpSocket* s)
        {
            auto c = std::make_shared<Connexion>();
            auto* goutte = new QTimer(s);
            auto finir = [this, s, goutte, c] {
                if (c->fermée)
                    return;
                c->fermée = true;
                ++fermetures;
                goutte->stop();
                s->deleteLater();
            };
            QObject::connect(s, &QTcpSocket::disconnected, s, finir);
            QObject::connect(s, &QTcpSocket::errorOccurred, s, finir);

            static const QByteArray morceau =
                QByteArray::number(TailleMorceau, 16) + "\r\n" + QByteArray(TailleMorceau, 'a') + "\r\n";
            static const QByteArray lignes = QByteArray("X-Encore: ") + QByteArray(1000, 'a') + "\r\n";
            static const std::pair<QByteArray, QByteArray> gzip = GzipSansFin();
            static const QByteArray partieBombe =
                QByteArray::number(gzip.second.size(), 16) + "\r\n" + gzip.second + "\r\n";
            const QByteArray& flot = quoi == SansFin::Corps ? morceau : quoi == SansFin::Bombe ? partieBombe : lignes;
            auto remplir = [this, s, c, &flot] {
                while (!c->fermée && s->state() == QAbstractSocket::ConnectedState
                       && s->bytesToWrite() < EnAttenteMax) {
                    s->write(flot);
                    envoyés += flot.size();
                }
            };
            QObject::connect(goutte, &QTimer::timeout, s, [this, s] {
                if (quoi == SansFin::Corps) {
                    s->write("1\r\na\r\n");
                    ++envoyés;
                } else if (quoi == SansFin::Bombe) {
                    s->write(partieBombe);
                    envoyés += partieBombe.size();
                } else {
                    s->write("X-Goutte: a\r\n");
                    envoyés += 13;
                }
            });
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, c, goutte, remplir] {
                if (c->répond) {
                    s->readAll();
                    return;
                }
                c->reçu += s->readAll();
                if (!c->reçu.contains("\r\n\r\n"))
                    return;
                c->répond = true;
                ++demandes;
                if (quoi == SansFin::Corps)
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: chunked\r\n\r\n");
                else if (quoi == SansFin::Bombe)
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Encoding: gzip\r\n"
                             "Transfer-Encoding: chunked\r\n\r\n"
                             + QByteArray::number(gzip.first.size(), 16) + "\r\n" + gzip.first + "\r\n");
                else
                    s->write("HTTP/1.1 200 OK\r\n");
                if (débit == Débit::Flot) {
                    QObject::connect(s, &QTcpSocket::bytesWritten, s, remplir);
                    remplir();
                } else {
                    goutte->start(IntervalleGoutteMs);
                }
            });
        }
    };

    Fil fil_;
};
