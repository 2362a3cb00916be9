// Time to the page when the server's name has an address in each family and the path of the one
// tried first drops every packet (a broken home IPv6 set-up, a wrong AAAA record): what a player
// behind such a network waits for the version check. A client that waits on the lost address
// would never get there before the check's delay.
#include "ServeurHttpLocal.h"

#include "platform/ClientHttp.h"
#include "platform/CourseConnexions.h"

#include <QEventLoop>
#include <benchmark/benchmark.h>

namespace {

// The program's default delay: a fetch still waiting then has failed as the player would see it.
constexpr int DélaiMs = 15000;

void BM_PageAvecUneFamillePerdue(benchmark::State& état, QHostAddress perdue, QHostAddress répond)
{
    ServeurHttpLocal serveur(nullptr, répond);
    if (!serveur.EnService()) {
        état.SkipWithError("no local server");
        return;
    }
    const PortSourd sourd(perdue, serveur.Port());
    if (!sourd.Pris()) {
        état.SkipWithError("no dropping port");
        return;
    }
    serveur.Page(QStringLiteral("/jeux/listejeux.htm"), "<html><!--mirabelle#1.00#01/04/2007#Mirabelle--></html>");
    InstallerRésolveurNoms([perdue, répond](const QString&) { return QList<QHostAddress>{perdue, répond}; });
    const QUrl adresse(QStringLiteral("http://pages.essai:%1/jeux/listejeux.htm").arg(serveur.Port()));
    for (auto _ : état) {
        ClientHttp client;
        QEventLoop boucle;
        QObject::connect(&client, &ClientHttp::fini, &boucle, &QEventLoop::quit);
        client.Lancer(adresse, DélaiMs, 4 * DélaiMs);
        boucle.exec();   // the client's own limits end it
        if (client.Réponse().issue != IssueHttp::Réussie) {
            état.SkipWithError("page not read");
            break;
        }
    }
    InstallerRésolveurNoms(nullptr);
}

}   // namespace

BENCHMARK_CAPTURE(BM_PageAvecUneFamillePerdue, ipv6_perdue, QHostAddress(QHostAddress::LocalHostIPv6),
                  QHostAddress(QHostAddress::LocalHost))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
