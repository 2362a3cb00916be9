/*
 * Routes a click on the map through the game rules to the screen. TraiterClicCarte finds the
 * object under the point, lets the extension point adjust the number and drops clicks the rules do
 * not retain. TraiterClicObjet asks JugerClicObjet what the click means and either acts at once
 * (selection, a record card in review) or marks the game as played and hands it to the right- or
 * wrong-answer handler. Each handler applies the rule's effect to Etat first, then shows the
 * result, and stops the game when the score reaches 0 or below.
 */
#include "engine/Clics.h"

#include "data/CarteDesPoints.h"
#include "data/Specifiques.h"
#include "data/Textes.h"
#include "engine/Partie.h"
#include "engine/Regles.h"

void TraiterClicCarte(Etat& e, InterfaceEcran& écran, int couche, QPoint point)
{
    // No stage in play: clicks are ignored.
    if (e.ModeJeu == Modes::Aucun)
        return;
    int num = ObjetSousPoint(e, couche, point.x(), point.y());
    CompléterSpécifique(num);
    // A number the rules do not retain becomes 0, and 0 is never passed on.
    if (!ClicRetenu(e, num))
        num = 0;
    if (num != 0)
        TraiterClicObjet(e, écran, num);
}

void TraiterClicObjet(Etat& e, InterfaceEcran& écran, int num)
{
    // Looked up through CarteAffichée, the stage on screen, not ModeJeu.
    TypeObjet& o = e.Objets[IndiceGlobal(e.CarteAffichée, num)];
    const JugementClic jugement = JugerClicObjet(e, num);
    switch (jugement) {
    // Selection and cards in review return before PartieIntacte is cleared, so they do not count
    // as play.
    case JugementClic::SansEffet: return;
    case JugementClic::BasculerSélection:
        o.Placé = !o.Placé;
        écran.AfficherMarqueur(num, false);
        return;
    case JugementClic::FicheEnRévision:
        écran.JouerSon(SonJeu::Fiche);
        e.NumObjetFiche = num;
        // The marker is drawn with true while the card is open and with false once it closes.
        écran.AfficherMarqueur(num, true);
        écran.OuvrirFiche();
        écran.AfficherMarqueur(num, false);
        return;
    default: break;
    }

    e.PartieIntacte = false;
    // The extension point sees the number a second time, only for clicks that count as play.
    CompléterSpécifique(num);
    switch (jugement) {
    case JugementClic::BonneRéponse: TraiterBonneRéponse(e, écran); break;
    case JugementClic::MauvaiseRéponse: TraiterMauvaiseRéponse(e, écran); break;
    case JugementClic::FicheObjetTrouvé:
        écran.JouerSon(SonJeu::Fiche);
        e.NumObjetFiche = num;
        écran.OuvrirFiche();
        break;
    default: break;
    }
}

void TraiterBonneRéponse(Etat& e, InterfaceEcran& écran)
{
    const EffetBonneRéponse r = AppliquerBonneRéponse(e);
    if (r.masquerPasse)
        écran.MontrerBoutonPasse(false);

    if (r.trouvé) {
        écran.AfficherMarqueur(e.NumObjetCherché, false);
        écran.AfficherReste(e.NbRestants[e.ModeJeu]);
        // On the stage's last object the next stage begins, and nothing else here runs: no sound,
        // no next object, no reset of errors.
        if (r.finEtape) {
            PasserEtapeSuivante(e, écran);
            return;
        }
        écran.JouerSon(SonJeu::BonneRéponse);
        if (r.conseil) {
            // "En cliquant sur un fleuve, une rivière, une montagne ou un sommet déjà trouvé, vous
            // ferez apparaître sa fiche descriptive. ...", title "A propos..."
            écran.Message(e.Textes.value(137), IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(17));
        }
        ChoisirObjetSuivant(e, écran);
        // Errors count per sought object, so each new target starts from zero.
        e.NbErreurs = 0;
        écran.MontrerBoutonGruge(false);
        return;
    }

    // Found after the lamp: charged, and left to find.
    SolderPénalités(e, écran);
    // The charge can bring the score to 0 or below, and the game then stops instead of moving on.
    if (e.Score > 0) {
        écran.AfficherMarqueur(e.NumObjetCherché, false);
        écran.JouerSon(SonJeu::BonneRéponse);
        ChoisirObjetSuivant(e, écran);
        e.NbErreurs = 0;
        écran.MontrerBoutonGruge(false);
    } else {
        ArrêterPartie(e, écran);
    }
}

void TraiterMauvaiseRéponse(Etat& e, InterfaceEcran& écran)
{
    const EffetErreur r = AppliquerErreur(e);
    if (r.partiePerdue) {
        ArrêterPartie(e, écran);
        return;
    }
    écran.AfficherScore();
    // Errors that do not give up the object only sound, and may show the pass or lamp button.
    if (!r.abandonObjet) {
        écran.JouerSon(SonJeu::Erreur);
        if (r.montrerPasse)
            écran.MontrerBoutonPasse(true);
        if (r.montrerLampe)
            écran.MontrerBoutonGruge(true);
        return;
    }

    // The ninth error, title "Resaisissez-vous !".
    écran.JouerSon(SonJeu::Perdu);
    // When help was active, the highlighted marker is drawn plain again.
    if (!r.aideRetirée) {
        // "On essaye voir autre chose pour redémarrer sur de bonnes bases"
        écran.Message(e.Textes.value(38), IcôneMessage::Exclamation, BoutonsMessage::OK, e.Textes.value(37));
    } else {
        // "A quoi ça sert de vous aider ? La bonne réponse était surlignée !"
        écran.Message(e.Textes.value(36), IcôneMessage::Exclamation, BoutonsMessage::OK, e.Textes.value(37));
        écran.AfficherMarqueur(e.NumObjetCherché, false);
    }
    // The next object comes with both buttons hidden.
    ChoisirObjetSuivant(e, écran);
    écran.MontrerBoutonGruge(false);
    écran.MontrerBoutonPasse(false);
}

void PasserObjet(Etat& e, InterfaceEcran& écran)
{
    // Passing is charged first. At 0 or below the game stops instead of moving to another object.
    ChargerPasse(e);
    if (e.Score > 0) {
        écran.AfficherScore();
        écran.JouerSon(SonJeu::Perdu);
        e.NbErreurs = 0;
        ChoisirObjetSuivant(e, écran);
        écran.MontrerBoutonPasse(false);
    } else {
        ArrêterPartie(e, écran);
    }
}

void UtiliserAssistance(Etat& e, InterfaceEcran& écran)
{
    // The object is brought into view before its marker is drawn with AideActive set.
    écran.AmenerObjetEnVue(e.NumObjetCherché);
    e.AideActive = true;
    écran.AfficherMarqueur(e.NumObjetCherché, false);
    e.AssistanceUtilisée = true;
    écran.EteindreLampe();
}

// Charges what is pending, shows the score and returns it; callers compare it with 0 themselves.
std::int32_t SolderPénalités(Etat& e, InterfaceEcran& écran)
{
    ChargerPénalitésEnAttente(e);
    écran.AfficherScore();
    return e.Score;
}
