// One click on the map, from the mouse event to the markers and counters updated, and the
// opening of the statistics window.
#include "TableJeu.h"

#include "setup/AffichageScores.h"
#include "setup/Stats.h"

#include <benchmark/benchmark.h>

static void BM_ClicBonneRéponse(benchmark::State& state)
{
    Table t;
    t.nouvellePartie();
    for (auto _ : state) {
        if (t.e->ModeJeu != 1 || t.e->NbRestants[1] < 2) {
            state.PauseTiming();
            t.nouvellePartie();
            state.ResumeTiming();
        }
        t.cliquer(t.points[1][t.e->NumObjetCherché]);
        benchmark::DoNotOptimize(t.e->NbRestants[1]);
    }
}
BENCHMARK(BM_ClicBonneRéponse)->Unit(benchmark::kMicrosecond);

static void BM_ClicMauvaiseRéponse(benchmark::State& state)
{
    Table t;
    t.nouvellePartie();
    for (auto _ : state) {
        if (t.e->ModeJeu != 1 || t.e->Score < 100000) {
            state.PauseTiming();
            t.nouvellePartie();
            state.ResumeTiming();
        }
        // The first object still to find that is not the one asked.
        int autre = 1;
        while (autre == t.e->NumObjetCherché || t.e->Objets[autre].Placé)
            ++autre;
        t.cliquer(t.points[1][autre]);
        benchmark::DoNotOptimize(t.e->Score);
    }
}
BENCHMARK(BM_ClicMauvaiseRéponse)->Unit(benchmark::kMicrosecond);

static void BM_OuvrirStatistiques(benchmark::State& state)
{
    Table t;
    for (int k = 1; k <= 133; ++k) {
        t.e->Objets[k].PointsPerdus[0] = (k * 7919) % 87382;
        t.e->Objets[k].Trouvé = {true, k % 3 != 0, k % 3 != 0};
    }
    t.e->OrdreEtapes = {0, 1, 2};
    for (auto _ : state) {
        Stats fenêtre(*t.e, t.f.get());
        ExécuterModal(fenêtre);
        benchmark::DoNotOptimize(fenêtre.NomObjet.size());
    }
}
BENCHMARK(BM_OuvrirStatistiques)->Unit(benchmark::kMicrosecond);
