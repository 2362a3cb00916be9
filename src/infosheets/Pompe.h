#pragma once
// The sheet viewer: a small modal window beside an object's marker on the map that shows the
// object's name and photo and the description read from the information file. It never writes.
#include "data/Etat.h"

#include <QDialog>
#include <QPixmap>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The client area as designed.
constexpr int LargeurPompe = 382;
constexpr int HauteurPompe = 493;

// Left edge of the sheet for a marker whose left edge is at x (screen pixels) and whose width is
// w: right of the marker with a gap of 10, else left of it, else 10 from the screen's left.
int GaucheFiche(int x, int w, int largeurEcran);
// Top of the sheet: centred between the top of the screen and the bottom of the work area.
int HautFiche(int basZoneTravail);

// Where the marker of the sheet's object lies, in screen pixels.
struct RepèreFiche {
    int gauche = 0;
    int largeur = 0;
};

// The photo of a photo slot (IndicePhoto), from the picture library.
using SourcePhotos = std::function<QPixmap(int emplacement)>;

// No Q_OBJECT: the window declares no signals.
class Pompe : public QDialog {
public:
    // Builds the sheet of object e.NumObjetFiche of the stage e.CarteAffichée and runs its load.
    Pompe(Etat& e, RepèreFiche repère, SourcePhotos photos, QWidget* parent = nullptr);

    Etat& e;

    QLabel* LBL_Pays = nullptr;
    QLabel* IMG_Drapeau = nullptr;
    QPlainTextEdit* TXT_INFOS = nullptr;
    QPushButton* BTN_OK = nullptr;

    void Form_Load();
    void BTN_OK_Click();

private:
    RepèreFiche repère_;
    SourcePhotos photos_;
};

// Opens the sheet of e.NumObjetFiche, modal, and returns when it is closed.
void AfficherPompe(Etat& e, RepèreFiche repère, const SourcePhotos& photos, QWidget* parent);
