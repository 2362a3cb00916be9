#include "engine/Classement.h"

#include "data/FichierLancement.h"
#include "engine/Regles.h"

bool ConfirmerAbandon(Etat& e, InterfaceEcran& écran)
{
    const bool enCours = PartieEnCours(e);
    if (enCours) {
        // "Confirmez-vous l'abandon de la partie en cours ?", "Partie en cours..."
        if (écran.Message(e.Textes.value(32), IcôneMessage::Question, BoutonsMessage::OuiNon, e.Textes.value(33))
            != RéponseMessage::Oui)
            return false;
        CalculerScorePartiel(e);
        écran.AfficherScore();
        ClasserScore(e, écran);
    }
    écran.MasquerMarqueurs();
    écran.MasquerZoneJeu();
    return true;
}

void CalculerScorePartiel(Etat& e) { e.Score = ScorePartiel(e); }

void ClasserScore(Etat& e, InterfaceEcran& écran)
{
    auto message = [&](int texte, int titre) {
        écran.Message(e.Textes.value(texte), IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(titre));
    };
    // Titles: 35 "Bon pour un tour gratuit", 40 "Joli score dans la catégorie", 42 "Meilleur score".
    switch (ClasserDansMeilleursScores(e)) {
    case IssueClassement::AssistanceUtilisée:
        écran.JouerSon(SonJeu::Perdu);
        message(44, 35);   // "Votre score n'est pas enregistré puisque vous avez utilisé l'assistance"
        break;
    case IssueClassement::HorsDesDix:
        écran.JouerSon(SonJeu::Perdu);
        message(43, 35);   // "Désolé, votre performance ne vous amène pas parmi les dix meilleurs, ..."
        break;
    case IssueClassement::EntréeScorePositif:
    case IssueClassement::EntréeScoreNégatif:
        écran.JouerSon(SonJeu::Gagné);
        if (e.Score > 0)
            message(39, 40);   // "Bravo, vous figurez dans le top ten"
        else
            message(41, 42);   // "Vous pouvez mieux faire, mais vous figurez dans le top ten"
        // Merged with the tables on disk: another window of the game may have saved since.
        EnregistrerMeilleurScore(e, e.Niveau, TypeScore{e.Joueur, e.Score});
        break;
    }

    e.NiveauAffiché = e.Niveau;
    e.PartieTerminée = true;
    e.StatsDisponibles = true;
    écran.OuvrirMeilleursScores();
}
