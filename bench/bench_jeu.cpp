// One click on the map, from the mouse event to the markers and counters updated, and the
// opening of the statistics window.
#include "data/CarteDesPoints.h"
#include "data/Textes.h"
#include "mainwindow/EcranPrincipal.h"
#include "mainwindow/NouvellePartie.h"
#include "platform/Ecran.h"
#include "platform/Horloge.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Son.h"
#include "setup/AffichageScores.h"
#include "setup/Stats.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <array>
#include <memory>

namespace {

// A program folder with the shipped hit map, a main window on it, and every dialog and message
// answered at once.
struct Table {
    QTemporaryDir dossier;
    std::unique_ptr<Etat> e = std::make_unique<Etat>();
    std::unique_ptr<EcranPrincipal> f;
    // points[1] holds a point of each object in layer 0 and points[2] one in layer 1, indexed by
    // object number; points[0] is never filled.
    std::array<std::array<QPoint, 84>, 3> points{};

    Table()
    {
        qputenv("CALVENOR_REGISTRE", QDir(dossier.path()).filePath(QStringLiteral("registre")).toUtf8());
        InstallerRépondeurMessages([](const MessageAffiché& m) {
            return m.boutons == BoutonsMessage::OuiNon ? RéponseMessage::Oui : RéponseMessage::OK;
        });
        InstallerEcouteSons([](const QString&) {});
        InstallerPiloteModal([](QDialog& d) {
            if (auto* np = dynamic_cast<NouvellePartie*>(&d)) {
                np->BoîteNomJoueur->setText(QStringLiteral("Banc"));
                np->NiveauFacile->setChecked(true);
                np->BoutonSortie->click();
            } else {
                d.accept();
            }
        });
        FixerEcran([] { return InfosEcran{1280, 1024, 32, QRect(0, 0, 1280, 994)}; });
        QFile::copy(QStringLiteral(VALDORINE_SOURCE_DIR "/resources/torvane.pts"),
                    QDir(dossier.path()).filePath(QStringLiteral("torvane.pts")));
        e->CheminProgramme = dossier.path();
        e->RépertoireSauvegarde = dossier.path() + QLatin1Char('/');
        e->RépertoireInformation = dossier.path() + QLatin1Char('/');
        e->NomFichierParam = QDir(dossier.path()).filePath(QStringLiteral("TORVANE.SCL"));
        ChargerTextes(*e);
        ChargerPoints(*e);
        f = std::make_unique<EcranPrincipal>(*e);
        f->show();
        for (int couche = 0; couche <= 1; ++couche)
            for (int y = 0; y < 1029; ++y)
                for (int x = 0; x < 1141; ++x)
                    if (const int n = ObjetSousPoint(*e, couche, x, y); n > 0 && points[couche + 1][n].isNull())
                        points[couche + 1][n] = QPoint(x, y);
    }

    ~Table()
    {
        // The window is destroyed while the hooks are still installed, and only then are they
        // reset to empty ones.
        f.reset();
        InstallerRépondeurMessages({});
        InstallerEcouteSons({});
        InstallerPiloteModal({});
        FixerEcran({});
    }

    void nouvellePartie() { f->FichierNouveau->trigger(); }

    // The mouse pressed and released on the map picture at a map point.
    void cliquer(QPoint carte)
    {
        const QPoint local(carte.x(), carte.y());
        QWidget* image = f->ImageRégion[0];
        QMouseEvent appui(QEvent::MouseButtonPress, local, image->mapToGlobal(local), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // Released with no button held. Both events are delivered synchronously, so the click has
        // been handled when cliquer returns.
        QMouseEvent relâche(QEvent::MouseButtonRelease, local, image->mapToGlobal(local), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(image, &appui);
        QApplication::sendEvent(image, &relâche);
    }
};

}   // namespace

static void BM_ClicBonneRéponse(benchmark::State& state)
{
    Table t;
    t.nouvellePartie();
    for (auto _ : state) {
        // A new game starts, untimed, when the mode is no longer 1 or fewer than two objects
        // remain. This way each timed click answers right without ending the game.
        if (t.e->ModeJeu != 1 || t.e->NbRestants[1] < 2) {
            state.PauseTiming();
            t.nouvellePartie();
            state.ResumeTiming();
        }
        // The layer-0 point of the object being asked, taken from the scan in the constructor.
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
        // A new game starts, untimed, when the mode is no longer 1 or the score is under 100000.
        if (t.e->ModeJeu != 1 || t.e->Score < 100000) {
            state.PauseTiming();
            t.nouvellePartie();
            state.ResumeTiming();
        }
        // The first object still to find that is not the one asked.
        int autre = 1;
        // Skips the asked object and any object already placed. With object 1 asked and object 2
        // placed, autre ends at 3.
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
        // Spread-out PointsPerdus[0] values for 133 objects: k = 1 gives 7919, and k = 12 gives
        // 95028 % 87382 = 7646.
        t.e->Objets[k].PointsPerdus[0] = (k * 7919) % 87382;
        // Every third object has only the first flag of Trouvé set; the others have all three set.
        t.e->Objets[k].Trouvé = {true, k % 3 != 0, k % 3 != 0};
    }
    t.e->OrdreEtapes = {0, 1, 2};
    for (auto _ : state) {
        // A new window is made on each pass, so its construction is part of the time. The Table's
        // driver accepts it, as it accepts any dialog other than NouvellePartie.
        Stats fenêtre(*t.e, t.f.get());
        ExécuterModal(fenêtre);
        benchmark::DoNotOptimize(fenêtre.NomObjet.size());
    }
}
BENCHMARK(BM_OuvrirStatistiques)->Unit(benchmark::kMicrosecond);
