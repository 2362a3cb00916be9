/*
 * Dispatches on the first argument: a child marker hands argc, argv and the second argument to
 * that child's entry; otherwise a Qt application is built and every requested benchmark runs.
 */
#include "DemarrageEnfant.h"
#include "RechercheEnfant.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstring>

// Widgets need an application; the benchmarks run offscreen.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // argc >= 3 guarantees argv[2] exists, and the offscreen platform is already set for the
    // child.
    if (argc >= 3 && std::strcmp(argv[1], ArgumentDémarrageEnfant) == 0)
        return ExécuterDémarrageEnfant(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc >= 3 && std::strcmp(argv[1], ArgumentRechercheEnfant) == 0)
        return ExécuterRechercheEnfant(argc, argv, QString::fromLocal8Bit(argv[2]));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
