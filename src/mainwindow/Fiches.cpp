#include "mainwindow/Fiches.h"

#include "engine/Classement.h"
#include "infosheets/Edition.h"
#include "infosheets/Pompe.h"
#include "mainwindow/EcranPrincipal.h"
#include "mainwindow/Marqueurs.h"
#include "mainwindow/MiseEnPage.h"

void OuvrirFicheObjet(EcranPrincipal& f)
{
    const int n = f.e.NumObjetFiche;
    RepèreFiche repère;
    // The marker exists, placed even when hidden, for every object of the stage shown.
    if (n >= 1 && n < f.inv.size()) {
        const ImageCliquable* marqueur = f.inv[n];
        repère.gauche = marqueur->mapToGlobal(QPoint(0, 0)).x();
        repère.largeur = marqueur->width();
    }
    AfficherPompe(
        f.e, repère, [&f](int emplacement) { return f.graphismes.photo(emplacement); }, &f);
}

void EditerInformations(EcranPrincipal& f)
{
    Etat& e = f.e;
    if (ConfirmerAbandon(e, f.écran())) {
        e.ModeJeu = Modes::Aucun;
        e.ModeRévision = false;
        MettreEnPageEcran(f);
        MettreEnPageCarte(f);
        AfficherTousMarqueurs(f);
    }
    // After No the game stays on the screen and goes on when the editor closes.
    AfficherEdition(e, &f);
}
