#include "mainwindow/PartiesEnregistrees.h"

#include "engine/Classement.h"
#include "engine/Clics.h"
#include "engine/Partie.h"
#include "engine/Regles.h"
#include "mainwindow/EcranPrincipal.h"
#include "mainwindow/OperationsEcran.h"
#include "platform/Messages.h"
#include "setup/SelectionPartie.h"

namespace {
constexpr int TexteSauvegardeImpossibleAssistance = 136;
constexpr int TitreErreur = 46;   // "Erreur"
}

void EnregistrerPartieEnCours(EcranPrincipal& f)
{
    Etat& e = f.e;
    if (!PartieEnCours(e))
        return;
    if (e.ModeApprentissage && e.AssistanceUtilisée) {
        // "Il est impossible d'enregistrer une partie en mode apprentissage si vous avez utilisé l'assistance !"
        Message(e.Textes.value(TexteSauvegardeImpossibleAssistance), IcôneMessage::Information, BoutonsMessage::OK,
                e.Textes.value(TitreErreur), &f);
        return;
    }
    SolderPénalités(e, f.écran());
    // The steps are charged now; the object keeps its place but owes nothing more.
    e.NbErreurs = 0;
    if (e.Score > 0) {
        e.ModeDialogue = 1;
        e.ModeSélection = SélectionParties;
        OuvrirSélectionPartie(e, &f, &f);
    } else {
        ArrêterPartie(e, f.écran());
    }
}

void LirePartieEnregistrée(EcranPrincipal& f)
{
    Etat& e = f.e;
    if (!ConfirmerAbandon(e, f.écran()))
        return;
    e.ModeDialogue = 2;
    e.ModeSélection = SélectionParties;
    OuvrirSélectionPartie(e, &f, &f);
    e.ConseilAffiché = false;
    // No game resumed: the game the abandon question ended (or the one not yet begun, whose
    // column is hidden) leaves the screen, so that clicks on the map are no longer judged.
    if ((e.ModeJeu == 1 || e.ModeJeu == 2) && !PartieEnCours(e)) {
        const bool terminée = e.PartieTerminée;
        e.ModeJeu = 0;
        DisposerEcranJeu(f);
        PréparerEtape(e, 1);
        PréparerEtape(e, 2);
        e.PartieIntacte = true;
        MasquerMarqueurs(f);
        MasquerZoneJeu(f);
        e.PartieTerminée = terminée;
    }
}

void EcranPrincipal::DisposerEcranJeu() { ::DisposerEcranJeu(*this); }
void EcranPrincipal::AfficherElémentsJeu() { ::AfficherElémentsJeu(*this); }
void EcranPrincipal::MasquerZoneJeu() { ::MasquerZoneJeu(*this); }
void EcranPrincipal::MettreEnPageEcran() { ::MettreEnPageEcran(*this); }
void EcranPrincipal::PlacerMarqueursEtape(int étape) { ::PlacerMarqueursEtape(*this, étape); }
void EcranPrincipal::AfficherTousMarqueurs() { ::AfficherTousMarqueurs(*this); }
void EcranPrincipal::MasquerMarqueurs() { ::MasquerMarqueurs(*this); }
void EcranPrincipal::AfficherScore() { ::AfficherScore(*this); }
void EcranPrincipal::AfficherReste(int n) { ::AfficherReste(*this, n); }
void EcranPrincipal::ChoisirObjetSuivant() { ::ChoisirObjetSuivant(e, écran()); }
