#include "mainwindow/Traduction.h"

#include "data/Chemins.h"
#include "data/Textes.h"
#include "mainwindow/EcranPrincipal.h"
#include "mainwindow/Marqueurs.h"
#include "mainwindow/ModesEcran.h"
#include "platform/Aide.h"
#include "platform/Messages.h"
#include "platform/Sablier.h"
#include "setup/PanneauParametrage.h"
#include "setup/ReglagesJoueur.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

void TraduireEcranPrincipal(EcranPrincipal& f)
{
    const Etat& e = f.e;
    auto T = [&](int i) { return e.Textes.value(i); };

    if ((e.ModeJeu == Modes::Fleuves || e.ModeJeu == Modes::Montagnes) && e.NumObjetCherché != 0)
        f.TexteAChercher->setText(e.Objets[IndiceGlobal(e.ModeJeu, e.NumObjetCherché)].Nom);
    f.setWindowTitle(T(110));                           // "Valdorine  "
    f.BoîteRestants->setTitle(T(111));                  // "Reste à placer"
    f.BoîteScore->setTitle(T(112));                     // "Score"
    f.QueFaire->setText(T(113));                        // "Trouvez moi..."
    f.ScoreEnCours->setText(T(51));                     // "Niveau en cours"
    f.ScoreFacile->setText(T(52));                      // "Niveau facile"
    f.ScoreMoyen->setText(T(53));                       // "Niveau moyen"
    f.ScoreExpert->setText(T(141));                     // "Niveau expert"
    f.ScoreDifficile->setText(T(54));                   // "Niveau difficile"
    f.MenuFichier->setText(T(55));                      // "Fichier"
    f.FichierNouveau->setText(T(56));                   // "Nouvelle partie"
    f.FichierEnregistrer->setText(T(57));               // "Enregistrer la partie en cou…"
    f.FichierLire->setText(T(58));                      // "Lire une partie entamée"
    f.FichierQuitter->setText(T(59));                   // "Quitter"
    f.MenuScores->setText(T(60));                       // "Score"
    f.MenuRazScores->setText(T(61));                    // "Remise à zéro"
    f.MenuRévision->setText(T(62));                     // "Révision"
    f.MenuParamétrer->setText(T(63));                   // "Paramétrer"
    f.MenuAfficheParamètres->setText(T(64));            // "Afficher le paramétrage cour…"
    f.MenuRecharger->setText(T(65));                    // "Recharger un paramétrage exi…"
    f.MenuDéfinir->setText(T(66));                      // "Paramétrer le jeu"
    f.MenuAide->setText(T(67));                         // "Aide"
    f.MenuAPropos->setText(T(17));                      // "A propos..."
    f.MenuDéfaut->setText(T(139));                      // "Utiliser le paramétrage par …"
    f.MenuInf->setText(T(140));                         // "Définir le dossier du fichie…"
    f.BoutonPasse->setToolTip(T(142));                  // "Je passe !"
    f.MenuSon->setText(e.SonActif ? T(157) : T(158));   // "Couper le son" / "Mettre le son"
    f.Panneau->Traduire();
}

void ChangerLangue(EcranPrincipal& f, int langue)
{
    Etat& e = f.e;
    if (langue > e.NbLangues) {
        // The message waits for the player: the normal pointer over it, not the hourglass.
        // "This game has not been trans…" / "I need your help !"
        Message(e.Textes.value(126), IcôneMessage::Exclamation, BoutonsMessage::OK, e.Textes.value(127), &f);
        return;
    }
    Sablier sablier;
    if (langue == e.Langue)
        return;

    e.Langue = langue;
    ChargerImagesEtape(f, e.CarteAffichée);
    for (int i = 0; i <= e.NbTextes && i < e.Textes.size(); ++i)
        e.Textes[i] = ChaîneRessource(1000 + 250 * (e.Langue - 1) + i);
    ChargerObjets(e);
    FixerFichierAide(CheminComplet(e.CheminProgramme, e.FichiersAide.value(e.Langue)));
    TraduireEcranPrincipal(f);
    MasquerMarqueurs(f);
    MasquerZoneJeu(f);
    AfficherTousMarqueurs(f);
    AfficherElémentsJeu(f);
    // A failed write means the former language comes back at the next start: the player is told.
    EnregistrerRéglagesJoueur(e, {{QStringLiteral("langue"), QString::number(e.Langue)}}, &f);
}
