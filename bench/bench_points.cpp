// Loading the full-size hit map and looking up objects under map points.
#include "data/CarteDesPoints.h"
#include "data/Etat.h"
#include "platform/Messages.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

// The program folder of the benchmarks: the shipped hit map when it is there, otherwise a
// synthetic one of the same size (the map's rows in each layer).
class DossierCarte {
public:
    DossierCarte()
    {
        // Any message the loading shows is printed to standard error and answered OK.
        InstallerRépondeurMessages([](const MessageAffiché& m) {
            std::fprintf(stderr, "message: %s\n", qPrintable(m.texte));
            return RéponseMessage::OK;
        });
        const QString livré = QStringLiteral(VALDORINE_SOURCE_DIR "/resources/torvane.pts");
        const QString cible = dossier_.filePath(QStringLiteral("torvane.pts"));
        if (QFileInfo::exists(livré)) {
            QFile::copy(livré, cible);
            return;
        }
        QByteArray o;
        // Appends one four-byte record: the layer byte, then x as two bytes low first (x = 300
        // gives 0x2C then 0x01), then the object byte.
        auto rec = [&o](int couche, int x, int objet) {
            o += static_cast<char>(couche);
            o += static_cast<char>(x & 0xFF);
            o += static_cast<char>((x >> 8) & 0xFF);
            o += static_cast<char>(objet);
        };
        rec(0, 0, 4);
        // Fixed seed, so the synthetic file is the same on every run.
        std::mt19937 aléa(42);
        for (int couche = 0; couche <= 1; ++couche) {
            for (int y = 0; y < NbLignesCarte; ++y) {
                // Each row opens with a record for x = 0 and object 0, whose first byte is the
                // layer on row 0 and 255 on later rows.
                rec(y == 0 ? couche : 255, 0, 0);
                int x = 0;
                // Adds 22 records, with x rising by 1 to 50 each time, so x stays at most 1100.
                // Even i gets a random object, 1 to 83 in layer 0 and 1 to 50 in layer 1; odd i
                // gets object 0.
                for (int i = 0; i < 22; ++i) {
                    x += 1 + static_cast<int>(aléa() % 50);
                    rec(255, x, i % 2 ? 0 : 1 + static_cast<int>(aléa() % (couche == 0 ? 83 : 50)));
                }
            }
        }
        QFile f(cible);
        // If the file cannot be opened, nothing is written, ChargerPoints fails and each benchmark
        // skips.
        if (f.open(QIODevice::WriteOnly))
            f.write(o);
    }
    QString chemin() const { return dossier_.path(); }

private:
    QTemporaryDir dossier_;
};

DossierCarte& Carte()
{
    // Built once at first use and kept until the program ends, so both benchmarks share one
    // folder.
    static DossierCarte carte;
    return carte;
}

void BM_ChargerPoints(benchmark::State& state)
{
    auto e = std::make_unique<Etat>();
    e->CheminProgramme = Carte().chemin();
    for (auto _ : state) {
        // Reloads into the same Etat on every iteration.
        const bool ok = ChargerPoints(*e);
        if (!ok) {
            state.SkipWithError("ChargerPoints failed");
            break;
        }
        benchmark::DoNotOptimize(e->DébutLigne);
    }
}
BENCHMARK(BM_ChargerPoints)->Unit(benchmark::kMillisecond);

void BM_ObjetSousPoint_1M(benchmark::State& state)
{
    auto e = std::make_unique<Etat>();
    e->CheminProgramme = Carte().chemin();
    if (!ChargerPoints(*e)) {
        state.SkipWithError("ChargerPoints failed");
        return;
    }
    struct Point {
        int couche;
        long x, y;
    };
    // The points are drawn before timing with a fixed seed; summing the results keeps the lookups
    // from being optimized away.
    std::vector<Point> points(1'000'000);
    std::mt19937 aléa(7);
    for (Point& p : points)
        p = {static_cast<int>(aléa() % 2), static_cast<long>(aléa() % 1141), static_cast<long>(aléa() % 1142)};
    for (auto _ : state) {
        long somme = 0;
        for (const Point& p : points)
            somme += ObjetSousPoint(*e, p.couche, p.x, p.y);
        benchmark::DoNotOptimize(somme);
    }
    // Reports lookups per second, counting one million per iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_ObjetSousPoint_1M)->Unit(benchmark::kMillisecond);

}   // namespace
