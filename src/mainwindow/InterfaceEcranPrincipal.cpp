/*
 * Carries out the game's screen requests on the main window held in f, mostly by handing each call
 * to the window's free functions for layout, markers, the play column, messages and help. Only a
 * reference to the window is kept, so the window must outlive this object. The few methods with
 * their own code act directly on the window's buttons or pick one of its sound paths.
 */
#include "mainwindow/InterfaceEcranPrincipal.h"

#include "mainwindow/Compteurs.h"
#include "mainwindow/EcranPrincipal.h"
#include "mainwindow/Fiches.h"
#include "mainwindow/Marqueurs.h"
#include "mainwindow/MiseEnPage.h"
#include "mainwindow/ModesEcran.h"
#include "mainwindow/NouvellePartie.h"
#include "platform/Aide.h"
#include "platform/Modal.h"
#include "setup/Scores.h"

#include <QIcon>
#include <QPushButton>

void InterfaceEcranPrincipal::MontrerObjetCherché(int étape, int num) { ::MontrerObjetCherché(f, étape, num); }
void InterfaceEcranPrincipal::AfficherScore() { ::AfficherScore(f); }
void InterfaceEcranPrincipal::AfficherReste(int n) { ::AfficherReste(f, n); }
void InterfaceEcranPrincipal::MontrerBoutonPasse(bool visible) { f.BoutonPasse->setVisible(visible); }
void InterfaceEcranPrincipal::MontrerBoutonGruge(bool visible) { f.BoutonGruge->setVisible(visible); }

// The hint button's icon becomes the unlit bulb's picture; NouvellePartie's OK puts the lit bulb
// back when a game starts.
void InterfaceEcranPrincipal::EteindreLampe() { f.BoutonGruge->setIcon(QIcon(f.AmpouleEteinte->pixmap())); }

void InterfaceEcranPrincipal::DisposerEcranJeu() { ::DisposerEcranJeu(f); }
void InterfaceEcranPrincipal::AfficherElémentsJeu() { ::AfficherElémentsJeu(f); }
void InterfaceEcranPrincipal::MasquerZoneJeu() { ::MasquerZoneJeu(f); }
void InterfaceEcranPrincipal::MettreEnPageEcran() { ::MettreEnPageEcran(f); }
void InterfaceEcranPrincipal::MettreEnPageCarte() { ::MettreEnPageCarte(f); }
void InterfaceEcranPrincipal::AmenerObjetEnVue(int n) { ::AmenerObjetEnVue(f, n); }
void InterfaceEcranPrincipal::PlacerMarqueursEtape(int étape) { ::PlacerMarqueursEtape(f, étape); }
void InterfaceEcranPrincipal::AfficherTousMarqueurs() { ::AfficherTousMarqueurs(f); }
void InterfaceEcranPrincipal::AfficherMarqueur(int i, bool fiche) { ::AfficherMarqueur(f, i, fiche); }
void InterfaceEcranPrincipal::MasquerMarqueurs() { ::MasquerMarqueurs(f); }

// Each sound maps to one of the five paths that InitialiserEcranPrincipal sets; JouerSonJeu then
// plays it only when sound is on.
void InterfaceEcranPrincipal::JouerSon(SonJeu son)
{
    switch (son) {
    case SonJeu::Erreur: JouerSonJeu(f, f.SonErreur); break;
    case SonJeu::BonneRéponse: JouerSonJeu(f, f.SonBonneRéponse); break;
    case SonJeu::Gagné: JouerSonJeu(f, f.SonGagné); break;
    case SonJeu::Perdu: JouerSonJeu(f, f.SonPerdu); break;
    case SonJeu::Fiche: JouerSonJeu(f, f.SonFiche); break;
    }
}

RéponseMessage InterfaceEcranPrincipal::Message(const QString& texte, IcôneMessage icône, BoutonsMessage boutons,
                                                const QString& titre)
{
    // The window is passed as the message box's parent, so the box belongs to the main window.
    return ::Message(texte, icône, boutons, titre, &f);
}

void InterfaceEcranPrincipal::FixerSujetAide(int sujet) { ::FixerSujetAide(&f, sujet); }

void InterfaceEcranPrincipal::DemanderNouvellePartie()
{
    // The dialog lives on the stack for the modal run only; its result is left in e.ModeJeu, which
    // is 0 when it is cancelled.
    NouvellePartie dialogue(f);
    ExécuterModal(dialogue);
}

// Shows the best scores for the level held in NiveauAffiché, not the level being played.
void InterfaceEcranPrincipal::OuvrirMeilleursScores() { AfficherMeilleursScores(f.e, &f, f.e.NiveauAffiché); }

void InterfaceEcranPrincipal::OuvrirFiche() { OuvrirFicheObjet(f); }
