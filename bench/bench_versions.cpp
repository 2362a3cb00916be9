// The version page: reading, scanning and merging a page of the full 1 MiB that is read.
#include "data/Etat.h"
#include "data/Textes.h"
#include "platform/ClientHttp.h"
#include "platform/CodePage.h"
#include "platform/Messages.h"
#include "updates/Logiciels.h"
#include "updates/PageVersions.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A 1 MiB page in Windows-1252: ordinary HTML and comments, with the 1,000 entries that are
// merged at most spread through it.
QByteArray PageDeUnMio()
{
    QString page = QStringLiteral("<html><head><title>Les jeux de la collection</title></head><body>\n");
    const qsizetype taille = TailleMaxPageWeb;
    int n = 0;
    while (page.size() < taille - 200) {
        page += QStringLiteral("<!-- bloc %1 --><p>Un jeu pour apprendre, à télécharger ici.</p>\n").arg(n);
        if (n % 10 == 0 && n / 10 < NbMaxEntréesPageVersions)
            page += QStringLiteral("<!--jeu%1#1.%2#%3/03/2007#Le jeu numéro %1, édition révisée-->\n")
                        .arg(n / 10)
                        .arg(n % 97, 2, 10, QChar(u'0'))
                        .arg(1 + n % 28, 2, 10, QChar(u'0'));
        ++n;
    }
    page += QStringLiteral("</body></html>\n");
    return EncoderWindows1252(page).left(taille);
}

const QByteArray& Page()
{
    static const QByteArray p = PageDeUnMio();
    return p;
}

Etat ListeDeDépart()
{
    Etat e;
    for (int k = 0; k < 11; ++k) {
        TypeLogiciel l;
        l.Nom = QStringLiteral("jeu%1").arg(k * 50);
        l.VersionConnue = QStringLiteral("1.50");
        l.DateConnue = QDate(2006, 1, 1);
        e.ListeLogiciels.push_back(l);
    }
    return e;
}

void BM_DécoderPage1Mio(benchmark::State& état)
{
    for (auto _ : état)
        benchmark::DoNotOptimize(DécoderPageWeb(Page(), "text/html"));
    état.SetBytesProcessed(état.iterations() * Page().size());
}
BENCHMARK(BM_DécoderPage1Mio)->Unit(benchmark::kMillisecond);

void BM_LireEtFusionnerPage1Mio(benchmark::State& état)
{
    const QString texte = DécoderPageWeb(Page(), "text/html");
    qsizetype entrées = 0;
    for (auto _ : état) {
        Etat e = ListeDeDépart();
        const QVector<EntréeVersion> lues = LireEntréesVersions(texte);
        for (const EntréeVersion& l : lues)
            FusionnerEntréeVersion(e, l);
        entrées = lues.size();
        benchmark::DoNotOptimize(e.ListeLogiciels.data());
    }
    état.counters["entrées"] = static_cast<double>(entrées);
    état.SetBytesProcessed(état.iterations() * Page().size());
}
BENCHMARK(BM_LireEtFusionnerPage1Mio)->Unit(benchmark::kMillisecond);

// The whole of a check once the page has arrived, the registry store included: 1,011 values
// under Updates, each read and written through the store.
void BM_IntégrerPage1MioAvecRegistre(benchmark::State& état)
{
    InstallerRépondeurMessages([](const MessageAffiché&) { return RéponseMessage::OK; });
    for (auto _ : état) {
        état.PauseTiming();
        QTemporaryDir registre;
        qputenv("CALVENOR_REGISTRE", registre.path().toUtf8());
        Etat e = ListeDeDépart();
        état.ResumeTiming();
        IntégrerPageVersions(e, DécoderPageWeb(Page(), "text/html"));
        benchmark::DoNotOptimize(e.ListeLogiciels.data());
    }
    qunsetenv("CALVENOR_REGISTRE");
    InstallerRépondeurMessages({});
}
BENCHMARK(BM_IntégrerPage1MioAvecRegistre)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
