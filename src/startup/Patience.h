#pragma once
// The loading window: greets the user while the main window loads, states the screen's
// resolution and advises on the display mode (it never changes it).
//
// Life of the window: Main shows it modeless (the window deletes itself when closed), and calls
// FermerPatience() at every activation of the main window, which closes it the first time and
// does nothing afterwards. The window is found among the top-level windows by its name "Patience".
#include "data/Etat.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

class QLabel;

class Patience : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs its load: the screen measures, then AfficherInfosChargement.
    explicit Patience(Etat& e, QWidget* parent = nullptr);

    Etat& e;

    QLabel* Commentaire = nullptr;
    QLabel* Conseil = nullptr;
    QLabel* Adresse = nullptr;
    QLabel* Image1 = nullptr;

    void Form_Load();
};

// Fills the window: caption, notice, place on the screen, current resolution and the advice.
void AfficherInfosChargement(Patience& p);

// Looks among the display modes for one of at least 16 bits per pixel wider than the screen;
// True when found, the widest (then the deepest, then the first) being in e.ModesAffichage[0].
bool ChercherMeilleureRésolution(Etat& e);

// "1024x768  [65536 Couleurs]": a mode as the window describes it.
QString DescriptionModeAffichage(const Etat& e, int largeur, int hauteur, int bits);

// The lines of a text in a box of that width, broken only at blanks (the blank at a break is
// dropped) and at line feeds; a word wider than the box stands alone on its line. The notice
// of the loading window is drawn so, keeping its web address whole.
QStringList LignesCoupéesAuxBlancs(const QString& texte, const QFont& police, int largeur);

// The loading window while it is on screen, or nullptr.
Patience* FenêtrePatience();
// Closes the loading window when it is still open.
void FermerPatience();
