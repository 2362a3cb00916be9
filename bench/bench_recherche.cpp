// A version check against a hostile server whose page, or whose headers, never end: the peak
// resident memory of the check (getrusage's ru_maxrss, in a process of its own) shows that what
// is read stays bounded however much the server sends.
#include "RechercheEnfant.h"
#include "ServeurSansFin.h"

#include "data/AccesRegistre.h"
#include "data/Etat.h"
#include "data/Textes.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "updates/Logiciels.h"
#include "updates/PageVersions.h"
#include "updates/RechercheVersion.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

namespace {

// A check still running after this is ended by Annuler, as a user would; the measure then fails.
constexpr int PlafondRechercheMs = 120000;

long PicMémoireRésidenteKo()
{
    rusage u{};
    // ru_maxrss is the process's peak resident size, in kilobytes on Linux; the function returns
    // -1 when getrusage fails.
    return getrusage(RUSAGE_SELF, &u) == 0 ? u.ru_maxrss : -1;
}

long ValeurAprès(const QByteArray& sortie, const QByteArray& mot)
{
    for (const QByteArray& ligne : sortie.split('\n'))
        if (ligne.startsWith(mot + ' '))
            return ligne.mid(mot.size() + 1).trimmed().toLong();
    return -1;
}

void MesurerRecherche(benchmark::State& état, ServeurSansFin::SansFin quoi)
{
    ServeurSansFin serveur(ServeurSansFin::Débit::Flot, quoi);
    if (!serveur.EnService()) {
        état.SkipWithError("no local server");
        return;
    }
    long pic = 0, hausse = 0;
    for (auto _ : état) {
        QProcess enfant;
        enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        enfant.start(
            QCoreApplication::applicationFilePath(),
            {QString::fromLatin1(ArgumentRechercheEnfant), serveur.Adresse(QStringLiteral("/jeux/listejeux.htm"))});
        // Twice the child's cap leaves its own Annuler time to end the check. A child still
        // running at that point, or one ending with a nonzero code, is killed and the measure
        // fails.
        if (!enfant.waitForFinished(2 * PlafondRechercheMs) || enfant.exitCode() != 0) {
            enfant.kill();
            enfant.waitForFinished();
            état.SkipWithError("the check did not end");
            return;
        }
        const QByteArray sortie = enfant.readAllStandardOutput();
        const long avant = ValeurAprès(sortie, "avant");
        const long après = ValeurAprès(sortie, "pic");
        if (avant <= 0 || après <= 0) {
            état.SkipWithError("the child gave no measure");
            return;
        }
        pic = std::max(pic, après);
        // Keeps the worst value over the iterations, both for the peak and for its rise from the
        // value printed before the check.
        hausse = std::max(hausse, après - avant);
    }
    état.counters["pic_rss_Mo"] = pic / 1024.0;
    état.counters["hausse_rss_Mo"] = hausse / 1024.0;
    // Bytes sent per iteration, in MiB: 300 MiB over 3 iterations gives 100.
    état.counters["envoyé_Mo"] = benchmark::Counter(serveur.OctetsEnvoyés() / 1048576.0 / état.iterations());
}

void BM_RechercheContreFlotSansFin(benchmark::State& état) { MesurerRecherche(état, ServeurSansFin::SansFin::Corps); }
BENCHMARK(BM_RechercheContreFlotSansFin)->Iterations(3)->Unit(benchmark::kMillisecond);

// Header lines as fast as the connection takes them.
void BM_RechercheContreEntetesSansFin(benchmark::State& état)
{
    MesurerRecherche(état, ServeurSansFin::SansFin::Entêtes);
}
BENCHMARK(BM_RechercheContreEntetesSansFin)->Iterations(3)->Unit(benchmark::kMillisecond);

}   // namespace

int ExécuterRechercheEnfant(int argc, char** argv, const QString& adresse)
{
    QApplication app(argc, argv);
    QTemporaryDir registre;
    qputenv("CALVENOR_REGISTRE", registre.path().toUtf8());
    QString fin;
    InstallerRépondeurMessages([&fin](const MessageAffiché& m) {
        // Only the first message's title is kept, as the check's ending message.
        if (fin.isEmpty())
            fin = m.titre;
        return RéponseMessage::OK;
    });
    InstallerPiloteModal([](QDialog& d) {
        QEventLoop boucle;
        QObject::connect(&d, &QDialog::finished, &boucle, &QEventLoop::quit);
        // Tied to the dialog, this reject is dropped if the dialog is destroyed first. It ends a
        // check still running after the cap.
        QTimer::singleShot(PlafondRechercheMs, &d, &QDialog::reject);
        // A dialog that is already closed is not waited on.
        if (d.isVisible())
            boucle.exec();
    });

    Etat e;
    ChargerTextes(e);
    const QString cléProgramme = CléSérie + QStringLiteral("\\torvane");
    // The page address goes into the program's registry key before the list is built. A failure
    // returns 1, which the parent reports as a check that did not end.
    if (CréerClé(cléProgramme) != 0 || EcrireValeurRegistre(cléProgramme, ValeurAdressePageVersions, adresse) != 0)
        return 1;
    ConstruireListeLogiciels(e);

    // The peak before the check is the baseline that hausse_rss_Mo subtracts.
    std::printf("avant %ld\n", PicMémoireRésidenteKo());
    RechercherMisesAJour(e, nullptr);
    std::printf("pic %ld\nfin %s\n", PicMémoireRésidenteKo(), qPrintable(fin));
    std::fflush(stdout);
    return 0;
}
