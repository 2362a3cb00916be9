// The main window: from its creation to the idle state, and one visibility pass over the markers.
#include "data/Textes.h"
#include "mainwindow/EcranPrincipal.h"
#include "mainwindow/Marqueurs.h"
#include "platform/Ecran.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// Messages answered at once, a fixed screen.
void fixerEnvironnement()
{
    InstallerRépondeurMessages([](const MessageAffiché&) { return RéponseMessage::OK; });
    FixerEcran([] { return InfosEcran{1280, 1024, 32, QRect(0, 0, 1280, 994)}; });
}

// A state as start-up leaves it before the main window loads.
std::unique_ptr<Etat> étatDeDépart(const QTemporaryDir& dossier)
{
    auto e = std::make_unique<Etat>();
    e->CheminProgramme = dossier.path();
    e->RépertoireSauvegarde = dossier.path() + QLatin1Char('/');
    e->RépertoireInformation = dossier.path() + QLatin1Char('/');
    e->NomFichierParam = QDir(dossier.path()).filePath(QStringLiteral("TORVANE.SCL"));
    ChargerTextes(*e);
    return e;
}
}

static void BM_DemarrageEcranPrincipal(benchmark::State& state)
{
    fixerEnvironnement();
    QTemporaryDir dossier;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = étatDeDépart(dossier);
        state.ResumeTiming();
        auto fenêtre = std::make_unique<EcranPrincipal>(*e);
        benchmark::DoNotOptimize(fenêtre->Apprentissage.size());
        state.PauseTiming();
        fenêtre.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DemarrageEcranPrincipal)->Unit(benchmark::kMillisecond);

static void BM_AfficherTousMarqueurs83(benchmark::State& state)
{
    fixerEnvironnement();
    QTemporaryDir dossier;
    auto e = étatDeDépart(dossier);
    EcranPrincipal fenêtre(*e);
    e->ModeJeu = 1;
    e->Niveau = 1;
    PlacerMarqueursEtape(fenêtre, 1);
    // Every other object found: half the names shown.
    for (int i = 1; i <= 83; ++i)
        e->Objets[i].Placé = i % 2 == 0;
    for (auto _ : state) {
        AfficherTousMarqueurs(fenêtre);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AfficherTousMarqueurs83)->Unit(benchmark::kMicrosecond);
