// The settings step of start-up (LireRéglages) on a shared registry file of 10,000 values,
// spread over few or many subkeys of the series key (each subkey is a program the scan reads).
#include "data/Etat.h"
#include "platform/Horloge.h"
#include "platform/Messages.h"
#include "startup/Reglages.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int NbValeurs = 10000;

// A registry holding this version's settings (same version, date of today: no reminder) and
// `sousClés` programs of the series sharing NbValeurs values between them (none: the settings
// alone, for comparison).
QByteArray RegistreDeTaille(int sousClés, const QString& sauvegarde)
{
    const QDate jour(2026, 12, 13);
    QByteArray r = "; Registre de la collection Calvenor\n\n";
    r += "[HKEY_CURRENT_USER\\Software\\Calvenor]\n\"date\"=\"" + TexteDate(jour).toUtf8() + "\"\n\n";
    r += "[HKEY_CURRENT_USER\\Software\\Calvenor\\torvane]\n"
         "\"version\"=\"Version 1.03 du 21/06/2006\"\n\"langue\"=\"1\"\n\"joueur\"=\"Paul\"\n";
    r += "\"répertoire\"=\"" + sauvegarde.toUtf8() + "/\"\n";
    r += "\"fichier de lancement\"=\"" + sauvegarde.toUtf8() + "/TORVANE.SCL\"\n";
    r += "\"répertoire information\"=\"" + sauvegarde.toUtf8() + "/\"\n\n";
    const int parClé = sousClés > 0 ? NbValeurs / sousClés : 0;
    for (int k = 0; k < sousClés; ++k) {
        r += "[HKEY_CURRENT_USER\\Software\\Calvenor\\prog" + QByteArray::number(k) + "]\n";
        r += "\"version\"=\"Version 1.0" + QByteArray::number(k % 10) + " du 01/02/2005\"\n";
        for (int v = 1; v < parClé; ++v)
            r += "\"valeur" + QByteArray::number(v) + "\"=\"texte de la valeur " + QByteArray::number(v) + "\"\n";
        r += "\n";
    }
    return r;
}

void BM_LireRéglages(benchmark::State& state)
{
    QTemporaryDir dossier;
    const QString registre = dossier.filePath(QStringLiteral("registre"));
    const QString sauvegarde = dossier.filePath(QStringLiteral("sauvegarde"));
    QDir().mkpath(registre);
    QDir().mkpath(sauvegarde);
    qputenv("CALVENOR_REGISTRE", registre.toUtf8());
    FixerAujourdhui([] { return QDate(2026, 12, 13); });
    InstallerRépondeurMessages([](const MessageAffiché&) { return RéponseMessage::OK; });
    {
        QFile f(QDir(registre).filePath(QStringLiteral("HKEY_CURRENT_USER.reg")));
        if (!f.open(QIODevice::WriteOnly)
            || f.write(RegistreDeTaille(static_cast<int>(state.range(0)), sauvegarde)) < 0) {
            state.SkipWithError("registry file not written");
            return;
        }
    }
    const QString courant = QDir::currentPath();
    for (auto _ : state) {
        auto e = std::make_unique<Etat>();
        e->CheminProgramme = dossier.path();
        LireRéglages(*e);
        benchmark::DoNotOptimize(e->Joueur);
    }
    QDir::setCurrent(courant);
    InstallerRépondeurMessages({});
    FixerAujourdhui({});
    qunsetenv("CALVENOR_REGISTRE");
}
BENCHMARK(BM_LireRéglages)->Arg(0)->Arg(10)->Arg(400)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}   // namespace
