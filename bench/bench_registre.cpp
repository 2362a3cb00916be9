// One settings write into a shared registry file that another program left with one very deep
// key (`[HKEY_CURRENT_USER\a\a…]`, depth given by the argument) beside an ordinary value. The
// write runs in a child process of its own, so that its peak resident memory (wait4's
// ru_maxrss, `pic_rss_Mo`) is the write's.
#include "platform/Registre.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray RegistreProfond(int profondeur)
{
    QByteArray r = "[HKEY_CURRENT_USER\\Software\\Autre]\n\"réglage\"=\"gardé\"\n\n[HKEY_CURRENT_USER";
    r.reserve(r.size() + 2 * profondeur + 4);
    for (int i = 0; i < profondeur; ++i)
        r += "\\a";
    r += "]\n";
    return r;
}

void BM_EcritureRegistreCléProfonde(benchmark::State& state)
{
    QTemporaryDir dossier;
    qputenv("CALVENOR_REGISTRE", dossier.path().toUtf8());
    const QString fichier = QDir(dossier.path()).filePath(QStringLiteral("HKEY_CURRENT_USER.reg"));
    const QByteArray départ = RegistreProfond(static_cast<int>(state.range(0)));
    long pic = 0;
    int écrits = 0, plantés = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile f(fichier);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(départ) != départ.size()) {
            state.SkipWithError("registry file not written");
            break;
        }
        f.close();
        state.ResumeTiming();
        const pid_t enfant = fork();
        if (enfant == 0) {
            const bool écrit = Registre::Créer(Registre::Ruche::CurrentUser, {"Software", "Calvenor", "torvane"})
                               && Registre::Ecrire(Registre::Ruche::CurrentUser, {"Software", "Calvenor", "torvane"},
                                                   QStringLiteral("joueur"), QStringLiteral("Paul"));
            _exit(écrit ? 0 : 1);
        }
        int statut = 0;
        rusage usage{};
        if (enfant < 0 || wait4(enfant, &statut, 0, &usage) != enfant) {
            state.SkipWithError("no child");
            break;
        }
        écrits += WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
        plantés += WIFSIGNALED(statut);
        pic = std::max(pic, usage.ru_maxrss);
    }
    state.counters["pic_rss_Mo"] = pic / 1024.0;
    // A write refused (too large) or a crash is measured all the same: these say which it was.
    state.counters["écrits"] = écrits;
    state.counters["plantés"] = plantés;
    state.counters["fichier_Ko"] = QFileInfo(fichier).size() / 1024.0;
    qunsetenv("CALVENOR_REGISTRE");
}
BENCHMARK(BM_EcritureRegistreCléProfonde)->Arg(40000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);

}   // namespace
