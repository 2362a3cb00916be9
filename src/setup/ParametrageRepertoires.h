#pragma once
// The folder dialog: the user picks the save folder (e.ModeDialogue 7) or the information folder
// (any other request, 6 in practice) with a drive list and a folder list, sees the set-up or
// information files that folder holds, can create a sub-folder, and confirms with OK, which
// stores the folder in the shared state and the registry. There is no cancel: closing the window
// otherwise stores nothing.
#include "data/Etat.h"

#include <QDialog>

class ListeDossiers;
class ListeFichiers;
class ListeLecteurs;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// No Q_OBJECT: moc cannot read an accented class name, and the dialog declares no signals.
class ParamétrageRépertoires : public QDialog {
public:
    // Builds the dialog and runs its load for e.ModeDialogue.
    explicit ParamétrageRépertoires(Etat& e, QWidget* parent = nullptr);

    Etat& e;

    QLabel* Entête = nullptr;
    ListeDossiers* Répertoire = nullptr;
    ListeFichiers* Fichier = nullptr;
    ListeLecteurs* Lecteur = nullptr;
    QLineEdit* NomFichier = nullptr;
    QToolButton* Command1 = nullptr;
    QLineEdit* SousRépertoire = nullptr;
    QPushButton* Bouton_OK = nullptr;

    // Event handlers
    void Form_Load();
    void Form_Activate();
    void Lecteur_Change();
    void Répertoire_Change();
    void Répertoire_Surlignage();
    void Command1_Click();
    void SousRépertoire_Entrée();
    void Bouton_OK_Click();

    // Creates the sub-folder named in SousRépertoire inside the folder shown; True only when it
    // created it (messages for a folder that exists or cannot be created).
    bool CréerSousRépertoire();

protected:
    bool eventFilter(QObject* objet, QEvent* événement) override;
    void changeEvent(QEvent* événement) override;
    void keyPressEvent(QKeyEvent* événement) override;

private:
    void entrerDansSousRépertoire();
};

// Opens the folder dialog, modal, for the request in e.ModeDialogue (7 save folder,
// 6 information folder), and returns when it has closed: true when OK stored a folder, false
// when the dialog was closed otherwise.
bool AfficherParamétrageRépertoires(Etat& e, QWidget* parent = nullptr);
