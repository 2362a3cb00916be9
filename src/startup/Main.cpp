#include "startup/Main.h"

#include "startup/Patience.h"
#include "startup/Reglages.h"

#include "data/CarteDesPoints.h"
#include "mainwindow/EcranPrincipal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

#include <csignal>

namespace {
// A window manager maps a window in its own time: until it is on screen, a paint goes nowhere
// and the window stays a black box for the whole load. Wait until it is exposed (two seconds at
// most), then draw it and hand the drawing to the display.
void DessinerAvantDeContinuer(QWidget& fenêtre)
{
    QElapsedTimer attente;
    attente.start();
    auto exposée = [&fenêtre] { return fenêtre.windowHandle() && fenêtre.windowHandle()->isExposed(); };
    while (!exposée() && attente.elapsed() < 2000) {
        QTimer::singleShot(10, &fenêtre, [] {});   // wakes the wait below at the latest then
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    fenêtre.repaint();
    QCoreApplication::processEvents();
}
}   // namespace

EcranPrincipal* Main(Etat& e) { return Main(e, QCoreApplication::applicationDirPath()); }

EcranPrincipal* Main(Etat& e, const QString& dossierProgramme)
{
    // Over a file-size limit a write must fail as on a full disk (message, old file kept),
    // not end the program and the game in progress with it.
    std::signal(SIGXFSZ, SIG_IGN);
    e.SautLigne = QStringLiteral("\r\n");
    e.CheminProgramme = dossierProgramme;
    if (e.CheminProgramme.endsWith(u'/'))   // the root gives the empty text, as a drive gives "C:"
        e.CheminProgramme.chop(1);

    LireRéglages(e);
    e.SonActif = true;

    if (!ChargerPoints(e))
        return nullptr;

    auto* patience = new Patience(e);
    patience->show();
    DessinerAvantDeContinuer(*patience);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* fenêtre = new EcranPrincipal(e);
    // The main window's first activation ends the wait: the loading window closes.
    QObject::connect(fenêtre, &EcranPrincipal::activation, fenêtre, [] { FermerPatience(); });
    fenêtre->show();
    // A window shown takes the activation, whose first one closes the loading window; some
    // window managers do not give it unasked.
    fenêtre->activateWindow();

    e.CarteAffichée = Etapes::Aucune;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    return fenêtre;
}
