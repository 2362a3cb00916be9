/*
 * Gives a window a title and close control only, and places a dialog centred in the work area,
 * which is recorded in Etat.
 */
#include "setup/Centrage.h"

#include "platform/Ecran.h"

#include <QWidget>

#include <cmath>

void FixerCadreFixe(QWidget& fenêtre)
{
    const Qt::WindowFlags sans = Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint;
    fenêtre.setWindowFlags((fenêtre.windowFlags() & ~sans) | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

void CentrerDansZoneTravail(Etat& e, QWidget& fenêtre, int largeurClient, int hauteurClient)
{
    e.ZoneTravail = LireEcran().zoneTravail;
    const QRect& z = e.ZoneTravail;
    // (right - left - width) / 2, right being just past the last pixel; Int rounds down.
    const int gauche = static_cast<int>(std::floor((z.width() - largeurClient) / 2.0));
    const int haut = static_cast<int>(std::floor((z.height() - hauteurClient) / 2.0));
    fenêtre.move(gauche, haut);
}
