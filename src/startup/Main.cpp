#include "startup/Main.h"

#include "startup/Patience.h"
#include "startup/Reglages.h"

#include "data/CarteDesPoints.h"
#include "mainwindow/EcranPrincipal.h"

#include <QApplication>
#include <QCoreApplication>

EcranPrincipal* Main(Etat& e)
{
    return Main(e, QCoreApplication::applicationDirPath());
}

EcranPrincipal* Main(Etat& e, const QString& dossierProgramme)
{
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
    patience->repaint();
    QCoreApplication::processEvents();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* fenêtre = new EcranPrincipal(e);
    // The main window's first activation ends the wait: the loading window closes.
    QObject::connect(fenêtre, &EcranPrincipal::activation, fenêtre, [] { FermerPatience(); });
    fenêtre->show();
    // A window shown takes the activation, whose first one closes the loading window; some
    // window managers do not give it unasked.
    fenêtre->activateWindow();

    e.CarteAffichée = 0;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    return fenêtre;
}
