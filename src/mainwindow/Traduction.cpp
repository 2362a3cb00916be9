// The main window's texts in the current language, and the switch to another language.
#include "data/AccesRegistre.h"
#include "platform/Sablier.h"
#include "data/Chemins.h"
#include "data/Textes.h"
#include "mainwindow/EcranPrincipal.h"
#include "mainwindow/OperationsEcran.h"
#include "platform/Aide.h"
#include "platform/Messages.h"
#include "data/CleProgramme.h"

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

    if ((e.ModeJeu == 1 || e.ModeJeu == 2) && e.NumObjetCherché != 0)
        f.TexteAChercher->setText(e.Objets[IndiceGlobal(e.ModeJeu, e.NumObjetCherché)].Nom);
    f.setWindowTitle(T(110));
    f.BoîteRestants->setTitle(T(111));
    f.BoîteScore->setTitle(T(112));
    f.QueFaire->setText(T(113));
    f.ScoreEnCours->setText(T(51));
    f.ScoreFacile->setText(T(52));
    f.ScoreMoyen->setText(T(53));
    f.ScoreExpert->setText(T(141));
    f.ScoreDifficile->setText(T(54));
    f.MenuFichier->setText(T(55));
    f.FichierNouveau->setText(T(56));
    f.FichierEnregistrer->setText(T(57));
    f.FichierLire->setText(T(58));
    f.FichierQuitter->setText(T(59));
    f.MenuScores->setText(T(60));
    f.MenuRazScores->setText(T(61));
    f.MenuRévision->setText(T(62));
    f.MenuParamétrer->setText(T(63));
    f.MenuAfficheParamètres->setText(T(64));
    f.MenuRecharger->setText(T(65));
    f.MenuDéfinir->setText(T(66));
    f.MenuAide->setText(T(67));
    f.MenuAPropos->setText(T(17));
    f.MenuDéfaut->setText(T(139));
    f.MenuInf->setText(T(140));
    f.BoutonPasse->setToolTip(T(142));
    f.LBLParam[1]->setText(T(68));
    f.LBLParam[2]->setText(e.ModeJeu == 5 ? T(70) : T(69));
    f.LBLParam[3]->setText(e.NomFichierParam == QLatin1String("~tmp.~cf")
                               ? T(94)
                               : T(71) + QChar(10) + e.NomFichierParam);
    f.MenuSon->setText(e.SonActif ? T(157) : T(158));
    f.LBLParam[4]->setText(T(73));
    f.LBLParam[5]->setText(T(74));
    f.LBLParam[6]->setText(T(75));
    f.LBLParam[7]->setText(T(76));
    f.LBLParam[8]->setText(T(78));
    f.LBLParam[9]->setText(T(79));
    f.BTN[2]->setText(T(80));
    f.CadreLabel1->setText(QStringLiteral("  ") + T(77));
    f.CadreLabel2->setText(T(73));
    f.CadreLAbel3->setText(T(74));
}

void ChangerLangue(EcranPrincipal& f, int langue)
{
    Etat& e = f.e;
    if (langue > e.NbLangues) {
        // The message waits for the player: the normal pointer over it, not the hourglass.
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
    // A failed write only means the former language comes back at the next start.
    EcrireValeurRegistreBis(CléProgramme, QStringLiteral("langue"), QString::number(e.Langue));
}
