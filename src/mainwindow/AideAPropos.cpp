/*
 * Carries out the main window's Aide command, which sets the help topic and presses F1, and its A
 * propos command, a message box built from texts 16 and 17.
 */
#include "mainwindow/AideAPropos.h"

#include "mainwindow/EcranPrincipal.h"
#include "platform/Aide.h"
#include "platform/Messages.h"

namespace {
constexpr int SujetAideEcranPrincipal = 10;
}

void AfficherAide(EcranPrincipal& f)
{
    FixerSujetAide(&f, SujetAideEcranPrincipal);
    AppuyerF1();
}

void AfficherAPropos(EcranPrincipal& f)
{
    // The credits, title "A propos...".
    Message(f.e.Textes.value(16), IcôneMessage::Information, BoutonsMessage::OK, f.e.Textes.value(17), &f);
}
