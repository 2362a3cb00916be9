#include "mainwindow/Revision.h"

#include "engine/Classement.h"
#include "engine/Regles.h"
#include "mainwindow/EcranPrincipal.h"
#include "mainwindow/Marqueurs.h"
#include "mainwindow/MiseEnPage.h"
#include "mainwindow/ModesEcran.h"
#include "platform/Messages.h"

void LancerRévision(EcranPrincipal& f, int c)
{
    Etat& e = f.e;
    if (!ConfirmerAbandon(e, f.écran()))
        return;
    // The mode changes first: the screen is laid out for revision, and the found flags stay.
    e.ModeJeu = Modes::Révision;
    e.Niveau = Niveaux::Facile;
    DisposerEcranJeu(f);
    PréparerEtape(e, Etapes::Fleuves);
    PréparerEtape(e, Etapes::Montagnes);
    PlacerMarqueursEtape(f, c);
    e.PartieIntacte = true;
    MasquerZoneJeu(f);
    e.ModeRévision = true;
    MettreEnPageCarte(f);
    AfficherTousMarqueurs(f);
    AfficherElémentsJeu(f);
    // "En cliquant sur le territoire d'un fleuve, ... vous ferez apparaître sa fiche descriptive.",
    // title "A propos...".
    Message(e.Textes.value(138), IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(17), &f);
}
