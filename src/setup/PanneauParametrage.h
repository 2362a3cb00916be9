#pragma once
// The set-up panel: labels, the stage grid, the save and launch boxes, the "Affichage" frame and
// OK / Annuler, laid in the holding window's client area at the right of the map; and the four
// Paramétrer commands that define, show, reload and reset the set-up. Mode 4 edits the set-up,
// mode 5 shows it. The rules it follows are in engine/Parametrage.h; it asks the window through
// the game's screen (InterfaceEcran) and HôteParamétrage.
#include "data/Etat.h"
#include "engine/InterfaceEcran.h"
#include "setup/HoteParametrage.h"

#include <QObject>
#include <QPoint>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class LigneGrise;

// Help topic of the main window while a set-up is shown, and of the panel's controls.
constexpr int SujetAideParamétrage = 65;

// No Q_OBJECT: moc cannot read an accented class name, and the panel declares no signals.
class PanneauParamétrage : public QObject {
public:
    // The controls are made hidden, at their designed places in `parent` (the client area).
    PanneauParamétrage(Etat& e, InterfaceEcran& écran, HôteParamétrage& hôte, QWidget* parent);

    // Controls, indexed from 1 as the game knows them (element 0 unused).
    std::array<QLabel*, 10> LBLParam{};   // 1 title, 2 what to do, 3 file, 4-7 grid heads, 8-9 box texts
    std::array<QCheckBox*, 7> Bouton{};   // 1-4 stage grid, 5 save on disk, 6 use at the next starts
    std::array<QPushButton*, 3> BTN{};    // 1 OK, 2 Annuler
    LigneGrise* CadreLigne1 = nullptr;    // its start point anchors the display frame
    LigneGrise* CadreLigne2 = nullptr;
    LigneGrise* CadreLigne3 = nullptr;
    LigneGrise* CadreLigne4 = nullptr;
    QLabel* CadreLabel1 = nullptr;
    QLabel* CadreLabel2 = nullptr;
    QLabel* CadreLAbel3 = nullptr;
    QRadioButton* CadreBouton1 = nullptr;   // rivers and lakes on the map (handled by the window)
    QRadioButton* CadreBouton2 = nullptr;   // mountains and summits

    // The state of the panel, kept between openings.
    bool PanneauEtapesActif = false;   // the grid rules run only once the panel is filled
    int CodeEtapesInitial = 0;
    bool SauvegardeInitiale = false;   // the set-up had a file of its own when shown
    bool LancementInitial = false;     // that file was the launch file

    // The Paramétrer commands.
    void DébuterParamétrage();             // mode 4
    void AfficherParamétrageCourant();     // mode 5
    void RechargerParamétrage();           // file dialog, then mode 5
    void UtiliserParamétrageParDéfaut();   // TORVANE.SCL of the save folder, no panel

    // Called by the window's screen-by-mode: fills and shows the panel (modes 4, 5), or hides it.
    void AfficherPanneauParamétrage();
    void MasquerPanneauParamétrage();

    // The display frame, a box of four lines drawn from (X, Y), with its caption and options.
    void PlacerCadre(int X, int Y);
    void CacherCadre();

    // Events: a box's state changed (by the player or by the panel); OK; Annuler.
    void VérifierChoixEtapes(int Index);
    void BTN_Click(int Index);
    void ValiderParamétrage();
    void AnnulerParamétrage();

    // Captions in the current language.
    void Traduire();

    // The layout moves the panel as one block; LBLParam(1) is its top-left corner.
    void DéplacerDe(QPoint décalage);

private:
    void entrerMode(int mode);
    void montrerMode(int mode);
    void retourSansJeu();
    void afficherMessagesGrille(const QVector<int>& textes);
    void montrerBouton6(bool visible);
    // The set-up file in LBLParam(3): its path (shortened to the label's width) or the text of
    // the temporary set-up; the whole path in the tool tip.
    void montrerFichier();

    Etat& e;
    InterfaceEcran& écran;
    HôteParamétrage& hôte;
    QWidget* parent;
    bool applicationEnCours = false;           // the panel is setting boxes the rules have decided
    std::array<int, 3> OrdreEtapesInitial{};   // the order when the panel last opened
};
