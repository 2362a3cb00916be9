#include "mainwindow/PartiesEnregistrees.h"

#include "engine/Classement.h"
#include "engine/Clics.h"
#include "engine/Partie.h"
#include "engine/Regles.h"
#include "mainwindow/EcranPrincipal.h"
#include "setup/SelectionPartie.h"

namespace {
constexpr int TexteSauvegardeImpossibleAssistance = 136;
constexpr int TitreErreur = 46;   // "Erreur"
}

void EnregistrerPartieEnCours(EcranPrincipal& f)
{
    Etat& e = f.e;
    InterfaceEcran& écran = f.écran();
    // Only a stage in play can be written (the file holds the stage as 1 or 2).
    if (!PartieEnCours(e) || (e.ModeJeu != 1 && e.ModeJeu != 2))
        return;
    if (e.ModeApprentissage && e.AssistanceUtilisée) {
        // "Il est impossible d'enregistrer une partie en mode apprentissage si vous avez utilisé l'assistance !"
        écran.Message(e.Textes.value(TexteSauvegardeImpossibleAssistance), IcôneMessage::Information,
                      BoutonsMessage::OK, e.Textes.value(TitreErreur));
        return;
    }
    SolderPénalités(e, écran);
    // The steps are charged now; the object keeps its place but owes nothing more.
    e.NbErreurs = 0;
    if (e.Score > 0) {
        e.ModeDialogue = DialogueEnregistrer;
        e.ModeSélection = SélectionParties;
        OuvrirSélectionPartie(e, &f, &écran);
    } else {
        ArrêterPartie(e, écran);
    }
}

void LirePartieEnregistrée(EcranPrincipal& f)
{
    Etat& e = f.e;
    InterfaceEcran& écran = f.écran();
    if (!ConfirmerAbandon(e, écran))
        return;
    e.ModeDialogue = DialogueCharger;
    e.ModeSélection = SélectionParties;
    OuvrirSélectionPartie(e, &f, &écran);
    e.ConseilAffiché = false;
    // No game resumed: the game the abandon question ended (or the one not yet begun, whose
    // column is hidden) leaves the screen, so that clicks on the map are no longer judged.
    if ((e.ModeJeu == 1 || e.ModeJeu == 2) && !PartieEnCours(e)) {
        const bool terminée = e.PartieTerminée;
        RevenirSansPartie(e, écran);
        e.PartieTerminée = terminée;
    }
}
