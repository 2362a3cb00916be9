/*
 * Drives a game from start to end on the shared state and asks the screen interface to show each
 * step. LancerNouvellePartie prepares both stages and lets the new-game dialog set ModeJeu. It
 * then either returns to the screen with no game, or starts the score at 999999 and draws the
 * first object. PasserEtapeSuivante moves to the second stage of OrdreEtapes, or ends the game and
 * ranks it; ArrêterPartie ends the game on its partial score. In every ending, ModeJeu is set to
 * Aucun before ClasserScore runs.
 */
#include "engine/Partie.h"

#include "data/Specifiques.h"
#include "data/Textes.h"
#include "engine/Classement.h"
#include "engine/Regles.h"

namespace {
constexpr std::int32_t ScoreDeDépart = 999999;
constexpr int SujetAideJeu = 10;
}

void LancerNouvellePartie(Etat& e, InterfaceEcran& écran)
{
    // A refused confirmation leaves the current game and the screen untouched.
    if (!ConfirmerAbandon(e, écran))
        return;
    // Both stages are prepared before the dialog, so their counts are ready whichever stage it
    // picks.
    PréparerEtape(e, Etapes::Fleuves);
    PréparerEtape(e, Etapes::Montagnes);
    écran.FixerSujetAide(SujetAideJeu);

    écran.DemanderNouvellePartie();

    écran.PlacerMarqueursEtape(e.ModeJeu);
    écran.DisposerEcranJeu();
    if (e.ModeJeu != Modes::Aucun)
        EffacerStatistiques(e);
    e.PartieIntacte = true;
    e.ModeRévision = false;
    e.ConseilAffiché = false;
    écran.MettreEnPageCarte();

    if (e.ModeJeu == Modes::Aucun) {
        écran.MasquerZoneJeu();
        écran.MasquerMarqueurs();
        return;
    }
    écran.AfficherTousMarqueurs();
    e.Score = ScoreDeDépart;
    écran.AfficherElémentsJeu();
    écran.AfficherScore();
    écran.AfficherReste(e.NbRestants[e.ModeJeu]);
    ChoisirObjetSuivant(e, écran);
}

void ChoisirObjetSuivant(Etat& e, InterfaceEcran& écran)
{
    const int s = e.ModeJeu;
    const int c = TirerObjetSuivant(e);
    // ActualiserSpécifique runs on both paths; when nothing is left to draw, no object is shown.
    if (c == 0) {
        ActualiserSpécifique();
        return;
    }
    écran.MontrerObjetCherché(s, c);
    ActualiserSpécifique();
}

void PasserEtapeSuivante(Etat& e, InterfaceEcran& écran)
{
    const int suivante = EtapeSuivante(e);
    if (suivante != Etapes::Aucune) {
        écran.JouerSon(SonJeu::Gagné);
        // "Après les fleuves, nous allons passer " / "Après les montagnes, nous allons passer ",
        // then "aux fleuves...." / "aux montagnes....", title "Etape suivante".
        const QString début = e.ModeJeu == Etapes::Fleuves ? e.Textes.value(21) : e.Textes.value(22);
        const QString fin = suivante == Etapes::Fleuves ? e.Textes.value(24) : e.Textes.value(25);
        écran.Message(début + fin, IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(20));
        // ModeJeu changes only after the message, because the opening text depends on the stage
        // just ended; Score carries over to the next stage.
        e.ModeJeu = suivante;
        écran.PlacerMarqueursEtape(e.ModeJeu);
        écran.DisposerEcranJeu();
        écran.AfficherTousMarqueurs();
        écran.AfficherScore();
        écran.AfficherReste(e.NbRestants[e.ModeJeu]);
        ChoisirObjetSuivant(e, écran);
        return;
    }
    e.ModeJeu = Modes::Aucun;
    ClasserScore(e, écran);
    RevenirSansPartie(e, écran);
    // Set after RevenirSansPartie, which sets PartieIntacte, so both flags hold once the game is
    // over.
    e.PartieTerminée = true;
}

void ArrêterPartie(Etat& e, InterfaceEcran& écran)
{
    CalculerScorePartiel(e);
    écran.AfficherScore();
    écran.JouerSon(SonJeu::Perdu);
    // "On arrête là ... ; la partie est terminée", "Bon pour un tour gratuit"
    écran.Message(e.Textes.value(34), IcôneMessage::Critique, BoutonsMessage::OK, e.Textes.value(35));
    e.ModeJeu = Modes::Aucun;
    ClasserScore(e, écran);
    // Unlike RevenirSansPartie, this ending does not prepare the stages again.
    écran.DisposerEcranJeu();
    e.PartieIntacte = true;
    écran.MasquerMarqueurs();
    écran.MasquerZoneJeu();
    e.PartieTerminée = true;
}

void RevenirSansPartie(Etat& e, InterfaceEcran& écran)
{
    // Set first, because PréparerEtape reads ModeJeu to decide whether to clear the found flags.
    e.ModeJeu = Modes::Aucun;
    écran.DisposerEcranJeu();
    PréparerEtape(e, Etapes::Fleuves);
    PréparerEtape(e, Etapes::Montagnes);
    e.PartieIntacte = true;
    écran.MasquerMarqueurs();
    écran.MasquerZoneJeu();
}
