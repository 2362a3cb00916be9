// Information sheets: a click in revision mode up to the sheet shown (no message box), and the
// writing of a whole information file.
#include "data/CarteDesPoints.h"
#include "data/FichierInfo.h"
#include "data/Textes.h"
#include "infosheets/Pompe.h"
#include "mainwindow/EcranPrincipal.h"
#include "platform/Ecran.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Son.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using Horloge = std::chrono::steady_clock;

// A program folder with the shipped hit map and an information file, a main window in revision
// of the rivers and lakes; messages answered at once.
struct Révision {
    QTemporaryDir dossier;
    std::unique_ptr<Etat> e = std::make_unique<Etat>();
    std::unique_ptr<EcranPrincipal> f;
    QPoint point;   // a map point of object 5
    Horloge::time_point montrée;

    Révision()
    {
        qputenv("CALVENOR_REGISTRE", QDir(dossier.path()).filePath(QStringLiteral("registre")).toUtf8());
        InstallerRépondeurMessages([](const MessageAffiché&) { return RéponseMessage::OK; });
        InstallerEcouteSons([](const QString&) {});
        FixerEcran([] { return InfosEcran{1280, 1024, 32, QRect(0, 0, 1280, 994)}; });
        QFile::copy(QStringLiteral(VALDORINE_SOURCE_DIR "/resources/torvane.pts"),
                    QDir(dossier.path()).filePath(QStringLiteral("torvane.pts")));
        e->CheminProgramme = dossier.path();
        e->RépertoireSauvegarde = dossier.path() + QLatin1Char('/');
        e->RépertoireInformation = dossier.path() + QLatin1Char('/');
        e->NomFichierParam = QDir(dossier.path()).filePath(QStringLiteral("TORVANE.SCL"));
        ChargerTextes(*e);
        ChargerPoints(*e);
        f = std::make_unique<EcranPrincipal>(*e);   // creates the information file
        f->show();
        f->MenuRévisionFleuves->trigger();
        for (int y = 0; y < 1029 && point.isNull(); ++y)
            for (int x = 0; x < 1141 && point.isNull(); ++x)
                if (ObjetSousPoint(*e, 0, x, y) == 5)
                    point = QPoint(x, y);
        // The sheet is closed as soon as it is shown; the time it was shown is kept.
        InstallerPiloteModal([this](QDialog& d) {
            montrée = Horloge::now();
            d.accept();
        });
    }

    ~Révision()
    {
        f.reset();
        InstallerRépondeurMessages({});
        InstallerEcouteSons({});
        InstallerPiloteModal({});
        FixerEcran({});
    }

    // A click on the map picture at the object's point, as its mouse event hands it over.
    void cliquer() { f->ImageRégion_Click(0, point); }
};

}   // namespace

static void BM_OuvrirFiche(benchmark::State& state)
{
    Révision r;
    for (auto _ : state) {
        const Horloge::time_point début = Horloge::now();
        r.cliquer();
        state.SetIterationTime(std::chrono::duration<double>(r.montrée - début).count());
    }
}
BENCHMARK(BM_OuvrirFiche)->UseManualTime()->Unit(benchmark::kMicrosecond);

static void BM_CréerFichierInfo(benchmark::State& state)
{
    QTemporaryDir dossier;
    auto e = std::make_unique<Etat>();
    ChargerTextes(*e);
    ChargerObjets(*e);
    const QStringList noms = NomsFichesParDéfaut(*e);
    const QString chemin = QDir(dossier.path()).filePath(QStringLiteral("TORVANE.INF"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(EcrireFichierInfoParDéfaut(chemin, noms, e->Textes.value(103)));
        state.PauseTiming();
        QFile::remove(chemin);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CréerFichierInfo)->Unit(benchmark::kMicrosecond);
