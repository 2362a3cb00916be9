// Start-up as the player meets it: from the launch of a fresh process to the idle main window
// (time), and the resident memory three seconds later. Each measure is a second start: the
// settings exist, so no news reminder shows.
#include "DemarrageEnfant.h"

#include "data/Etat.h"
#include "mainwindow/EcranPrincipal.h"
#include "platform/Messages.h"
#include "startup/Main.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Reads the VmRSS line of /proc/self/status. For "VmRSS:   81920 kB", the text after the
// six-character label trims to "81920 kB", and its first word gives 81920. Returns -1 when the
// file or the line is missing.
long MémoireRésidenteKo()
{
    QFile statut(QStringLiteral("/proc/self/status"));
    if (!statut.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& ligne : statut.readAll().split('\n')) {
        if (ligne.startsWith("VmRSS:"))
            return ligne.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// A fresh program folder, settings folder and home for the children.
struct Installation {
    // Declared before the three paths, which are built from it in declaration order.
    QTemporaryDir racine;
    QString programme = racine.filePath(QStringLiteral("programme"));
    QString registre = racine.filePath(QStringLiteral("registre"));
    QString maison = racine.filePath(QStringLiteral("maison"));

    Installation()
    {
        for (const QString& d : {programme, registre, maison})
            QDir().mkpath(d);
        QFile::copy(QStringLiteral(VALDORINE_SOURCE_DIR "/resources/torvane.pts"),
                    QDir(programme).filePath(QStringLiteral("torvane.pts")));
    }
};

struct Mesure {
    bool ok = false;
    double secondes = 0;
    long rssKo = 0;
};

Mesure Lancer(const Installation& inst)
{
    QProcess enfant;
    // Each child gets the offscreen platform and its own registry and home, so every start reads
    // the settings the first start left there.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("CALVENOR_REGISTRE"), inst.registre);
    env.insert(QStringLiteral("HOME"), inst.maison);
    enfant.setProcessEnvironment(env);
    // The child's errors reach the console, while its standard output is kept for parsing.
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    Mesure m;
    QElapsedTimer chrono;
    // Timing begins before the process is launched, so the measure includes process creation.
    chrono.start();
    enfant.start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(ArgumentDémarrageEnfant), inst.programme});
    QByteArray lu;
    // Reads until pret arrives or 30 s pass without output. The time is taken right after, and a
    // start that never printed pret is rejected further down.
    while (!lu.contains("pret\n") && enfant.waitForReadyRead(30000))
        lu += enfant.readAllStandardOutput();
    m.secondes = chrono.nsecsElapsed() / 1e9;
    // Then waits for the rss line to be complete, that is, for output ending in a newline once rss
    // has appeared.
    while (!lu.contains("rss ") || !lu.endsWith('\n')) {
        if (!enfant.waitForReadyRead(30000))
            break;
        lu += enfant.readAllStandardOutput();
    }
    enfant.waitForFinished(10000);
    const int i = lu.indexOf("rss ");
    if (lu.contains("pret\n") && i >= 0) {
        m.rssKo = lu.mid(i + 4).trimmed().toLong();
        // The -1 a child prints when it cannot read its memory makes the measure fail.
        m.ok = m.rssKo > 0;
    }
    return m;
}

}   // namespace

int ExécuterDémarrageEnfant(int argc, char** argv, const QString& dossierProgramme)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Valdorine"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/icone.png")));
    // The first start's news reminder is answered at once; a later start shows no message.
    InstallerRépondeurMessages([](const MessageAffiché&) { return RéponseMessage::OK; });

    auto etat = std::make_unique<Etat>();
    QPointer<EcranPrincipal> fenêtre = Main(*etat, dossierProgramme);
    if (!fenêtre)
        return 1;
    // A zero timer runs once the event loop has started; the nested 3 s timer then ends the loop.
    QTimer::singleShot(0, [] {
        QCoreApplication::processEvents();   // what the first pass of the loop drew
        std::printf("pret\n");
        std::fflush(stdout);
        QTimer::singleShot(3000, [] {
            std::printf("rss %ld\n", MémoireRésidenteKo());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    });
    const int code = app.exec();
    // The QPointer is null if the window was already deleted, and deleting null does nothing.
    delete fenêtre.data();
    return code;
}

static void BM_DemarrageJusquaFenetreAuRepos(benchmark::State& state)
{
    Installation inst;
    // Its time is not kept: it only creates the settings that the timed starts read.
    if (!Lancer(inst).ok) {   // the first start creates the settings
        state.SkipWithError("the first start did not reach the idle window");
        return;
    }
    double rssTotal = 0;
    int n = 0;
    for (auto _ : state) {
        const Mesure m = Lancer(inst);
        if (!m.ok) {
            state.SkipWithError("a start did not reach the idle window");
            return;
        }
        state.SetIterationTime(m.secondes);
        rssTotal += m.rssKo;
        ++n;
    }
    // Mean resident memory in MiB: five starts at 81920 kB each give 409600 / 5 / 1024 = 80.
    state.counters["rss_Mo"] = n ? rssTotal / n / 1024.0 : 0;
}
BENCHMARK(BM_DemarrageJusquaFenetreAuRepos)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
