#include "setup/Scores.h"

#include "data/FichierLancement.h"
#include "mainwindow/EcranPrincipal.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "setup/AffichageScores.h"

void AfficherMeilleursScores(EcranPrincipal& f, int niveau)
{
    f.e.NiveauAffiché = niveau;
    Affichage_scores fenêtre(f.e, &f);
    ExécuterModal(fenêtre);
}

void RemettreScoresAZéro(EcranPrincipal& f)
{
    Etat& e = f.e;
    if (Message(e.Textes.value(30), IcôneMessage::Question, BoutonsMessage::OuiNon, e.Textes.value(31), &f)
        != RéponseMessage::Oui)
        return;
    ViderMeilleursScores(e);
    EcrireFichierLancement(e, false);
}
