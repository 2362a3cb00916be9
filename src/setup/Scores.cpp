#include "setup/Scores.h"

#include "data/FichierLancement.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "setup/AffichageScores.h"

void AfficherMeilleursScores(Etat& e, QWidget* parent, int niveau)
{
    e.NiveauAffiché = niveau;
    Affichage_scores fenêtre(e, parent);
    ExécuterModal(fenêtre);
}

void RemettreScoresAZéro(Etat& e, QWidget* parent)
{
    // "Confirmez-vous que vous voulez perdre définitivement la trace de vos performances ?",
    // title "Remise à zéro des meilleurs scores".
    if (Message(e.Textes.value(30), IcôneMessage::Question, BoutonsMessage::OuiNon, e.Textes.value(31), parent)
        != RéponseMessage::Oui)
        return;
    ViderMeilleursScores(e);
    EcrireFichierLancement(e, false);
}
