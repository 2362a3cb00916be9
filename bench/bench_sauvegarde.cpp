// Saving the game in progress and resuming it, each from the file dialog's OK to the main window
// ready (the file written and the game off the screen; the file read, the game laid out and a
// new object drawn). No message box is shown on either road.
#include "TableJeu.h"

#include "platform/ListesDisque.h"
#include "setup/SelectionPartie.h"

#include <benchmark/benchmark.h>

namespace {

// A game of Facile in progress: three rivers found.
void PartieEnCours(Table& t)
{
    t.nouvellePartie();
    for (int k = 0; k < 3; ++k)
        t.cliquer(t.points[1][t.e->NumObjetCherché]);
}

}   // namespace

static void BM_EnregistrerPartie(benchmark::State& state)
{
    Table t;
    t.e->VersionProgramme = t.e->Textes.value(0);
    QDir::setCurrent(t.dossier.path());
    const QString chemin = QDir(t.dossier.path()).filePath(QStringLiteral("banc.CAL"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(chemin);
        PartieEnCours(t);
        t.e->ModeDialogue = DialogueEnregistrer;
        t.e->ModeSélection = SélectionParties;
        SélectionPartie dialogue(*t.e, t.f->écran(), t.f.get());
        dialogue.NomFichier->setText(QStringLiteral("banc"));
        state.ResumeTiming();
        dialogue.BoutonOK->click();
        benchmark::DoNotOptimize(t.e->ModeJeu);
    }
    if (!QFileInfo::exists(chemin) || t.e->ModeJeu != 0)
        state.SkipWithError("the game was not saved");
}
BENCHMARK(BM_EnregistrerPartie)->Unit(benchmark::kMillisecond);

static void BM_ReprendrePartie(benchmark::State& state)
{
    Table t;
    t.e->VersionProgramme = t.e->Textes.value(0);
    QDir::setCurrent(t.dossier.path());
    const QString chemin = QDir(t.dossier.path()).filePath(QStringLiteral("banc.CAL"));
    PartieEnCours(t);
    {
        t.e->ModeDialogue = DialogueEnregistrer;
        t.e->ModeSélection = SélectionParties;
        SélectionPartie dialogue(*t.e, t.f->écran(), t.f.get());
        dialogue.NomFichier->setText(QStringLiteral("modèle"));
        dialogue.BoutonOK->click();
    }
    const QString modèle = QDir(t.dossier.path()).filePath(QStringLiteral("modèle.CAL"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(chemin);
        QFile::copy(modèle, chemin);
        t.e->ModeJeu = 0;
        t.e->PartieIntacte = true;
        t.e->ModeDialogue = DialogueCharger;
        t.e->ModeSélection = SélectionParties;
        SélectionPartie dialogue(*t.e, t.f->écran(), t.f.get());
        dialogue.Fichier->setCurrentItem(
            dialogue.Fichier->findItems(QStringLiteral("banc.CAL"), Qt::MatchExactly).value(0));
        state.ResumeTiming();
        dialogue.BoutonOK->click();
        benchmark::DoNotOptimize(t.e->NumObjetCherché);
    }
    if (t.e->ModeJeu != 1 || QFileInfo::exists(chemin))
        state.SkipWithError("the game was not resumed");
}
BENCHMARK(BM_ReprendrePartie)->Unit(benchmark::kMillisecond);
