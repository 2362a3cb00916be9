#include "engine/Classement.h"

#include "data/FichierLancement.h"
#include "engine/Regles.h"
#include "mainwindow/EcranPrincipal.h"
#include "mainwindow/OperationsEcran.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "setup/AffichageScores.h"

bool ConfirmerAbandon(EcranPrincipal& f)
{
    Etat& e = f.e;
    const bool enCours = PartieEnCours(e);
    if (enCours) {
        if (Message(e.Textes.value(32), IcôneMessage::Question, BoutonsMessage::OuiNon, e.Textes.value(33), &f)
            != RéponseMessage::Oui)
            return false;
        CalculerScorePartiel(f);
        AfficherScore(f);
        ClasserScore(f);
    }
    MasquerMarqueurs(f);
    MasquerZoneJeu(f);
    return true;
}

void CalculerScorePartiel(EcranPrincipal& f)
{
    f.e.Score = ScorePartiel(f.e);
}

void ClasserScore(EcranPrincipal& f)
{
    Etat& e = f.e;
    if (e.AssistanceUtilisée) {
        JouerSonJeu(f, f.SonPerdu);
        Message(e.Textes.value(44), IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(35), &f);
    } else if (PlacerDansMeilleursScores(e, e.Niveau, e.Joueur, e.Score) == 0) {
        JouerSonJeu(f, f.SonPerdu);
        Message(e.Textes.value(43), IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(35), &f);
    } else {
        JouerSonJeu(f, f.SonGagné);
        if (e.Score > 0)
            Message(e.Textes.value(39), IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(40), &f);
        else
            Message(e.Textes.value(41), IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(42), &f);
        EcrireFichierLancement(e, true);
    }

    e.NiveauAffiché = e.Niveau;
    e.PartieTerminée = true;
    e.StatsDisponibles = true;
    Affichage_scores fenêtre(e, &f);
    ExécuterModal(fenêtre);
}
