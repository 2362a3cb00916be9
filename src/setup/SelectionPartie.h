#pragma once
// The program's one file dialog: saves the game in progress or a set-up under a new name, or
// loads a saved game or a set-up file, in a folder reached with the drive and folder lists. Its
// OK carries out the request itself (name rules, messages, the use-at-every-start and
// default-folder questions) and leaves the main window in the state that follows.
// Request: e.ModeDialogue (1 save, 2 load, 3 save a set-up with its best scores) and
// e.ModeSélection (4 saved games, 5 set-up files). Result: e.RésultatDialogue, True after a save,
// False after Annuler or the window's close control, untouched by a load.
#include "data/Etat.h"
#include "engine/InterfaceEcran.h"
#include "setup/ReglagesJoueur.h"

#include <QDialog>

class ListeDossiers;
class ListeFichiers;
class ListeLecteurs;
class QLabel;
class QLineEdit;
class QPushButton;

// Kinds of file and requests of the dialog.
constexpr int SélectionParties = 4;        // ".CAL"
constexpr int SélectionParamétrages = 5;   // ".SCL"
constexpr int DialogueEnregistrer = 1;
constexpr int DialogueCharger = 2;
constexpr int DialogueEnregistrerAvecScores = 3;

// No Q_OBJECT: moc cannot read an accented class name, and the dialog declares no signals.
class SélectionPartie : public QDialog {
public:
    // Builds the dialog and runs its load for the request in e; écran is the game's
    // screen, which the dialog lays out after a save or a load.
    SélectionPartie(Etat& e, InterfaceEcran& écran, QWidget* parent = nullptr);

    Etat& e;

    QLabel* Entête = nullptr;
    ListeDossiers* Répertoire = nullptr;
    ListeLecteurs* Lecteur = nullptr;
    ListeFichiers* Fichier = nullptr;
    QLineEdit* NomFichier = nullptr;
    QPushButton* BoutonOK = nullptr;
    QPushButton* BoutonAnnuler = nullptr;

    // Event handlers
    void Form_Load();
    void Form_Activate();
    void Lecteur_Change();
    void Répertoire_Change();
    void Fichier_DblClick();
    void BoutonOK_Click();
    void BoutonAnnuler_Click();

protected:
    bool eventFilter(QObject* objet, QEvent* événement) override;
    void changeEvent(QEvent* événement) override;
    void keyPressEvent(QKeyEvent* événement) override;
    void reject() override;

private:
    InterfaceEcran& écran;
    bool activée = false;
    QString extension() const;
    void enregistrer();
    void charger();
    // Asks whether the dialog's folder becomes the save folder; a Yes takes it at once and adds
    // it to the settings that the action keeps, written once with the action's other choices.
    void ProposerRépertoireParDéfaut(RéglagesJoueur& réglages);
};

// Opens the dialog modally for the request in e and returns when it has closed. The screen is
// the one given, or else the one carried by the window of `parent` (the main window); with
// neither, the dialog does not open.
void OuvrirSélectionPartie(Etat& e, QWidget* parent, InterfaceEcran* écran = nullptr);
