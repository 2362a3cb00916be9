/*
 * Starts the application. It creates the QApplication and the shared Etat, lets Main build the
 * main window, runs the event loop, and deletes the window while Etat still exists.
 */
#include "startup/Main.h"

#include "data/Etat.h"
#include "mainwindow/EcranPrincipal.h"
#include "platform/BoitesMessages.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Valdorine"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/icone.png")));

    InstallerBoîtesMessages();
    auto etat = std::make_unique<Etat>();
    QPointer<EcranPrincipal> fenêtre = Main(*etat);
    if (!fenêtre)
        return 1;   // the hit map could not be loaded; its message has been shown
    const int code = app.exec();
    // If the window was already destroyed, the QPointer is null and deleting it does nothing. etat
    // is destroyed only after this, at return.
    delete fenêtre.data();
    return code;
}
