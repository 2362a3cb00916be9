#pragma once
// The sheet editor: pages through the 133 sheets of the current language's information file and
// writes a sheet back when its name or its description was changed. The file stays open while the window is;
// each sheet is read from it when shown and only the sheet saved is written, so that the sheets
// another editor saves in the meantime stay.
#include "data/Etat.h"
#include "platform/FichierEnregistrements.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

struct TypeFiche;

// The client area as designed.
constexpr int LargeurEdition = 416;
constexpr int HauteurEdition = 435;

// No Q_OBJECT: the window declares no signals.
class Edition : public QDialog {
public:
    // Builds the window and runs its load: the file opened (created empty when missing), sheet 1.
    explicit Edition(Etat& e, QWidget* parent = nullptr);
    ~Edition() override;

    Etat& e;

    QLineEdit* LBL_Pays = nullptr;
    QPlainTextEdit* TXT_INFOS = nullptr;
    QLabel* LBL_fichier = nullptr;
    QPushButton* BTN_Up = nullptr;
    QPushButton* BTN_Left = nullptr;
    QPushButton* BTN_Right = nullptr;
    QPushButton* BTN_Down = nullptr;
    QPushButton* BTN_quit = nullptr;

    int NumFicheEdition = 0;
    QString TexteFicheLu;   // the description as last read from the file
    QString NomFicheLu;     // the name as last read, as its box shows it

    void Form_Load();
    void BTN_Up_Click();
    void BTN_Left_Click();
    void BTN_Right_Click();
    void BTN_Down_Click();
    void BTN_quit_Click();

    // The description box's text with its line breaks as the file keeps them (CR LF).
    QString TexteSaisi() const;

    // The window's close control and Escape: like BTN_quit.
    void reject() override;

private:
    TypeFiche LireFiche(int n);
    bool EnregistrerFiche(int n);
    void MontrerFiche(int n);
    bool Modifiée() const;
    // Saves the sheet shown when its name or description changed; false when that failed.
    bool EnregistrerSiModifiée();

    FichierEnregistrements fichier_;
    QString chemin_;
};

// The menu command's window: opens the editor, modal, and returns when it is closed.
void AfficherEdition(Etat& e, QWidget* parent);
