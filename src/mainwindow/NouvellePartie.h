#pragma once
// The new-game dialog: the player's name and the level. Its result goes back through ModeJeu
// (the first stage to play, 0 for none), Joueur, Niveau and ModeApprentissage.
#include <QDialog>

class EcranPrincipal;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct Etat;

class NouvellePartie : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog and runs its load (captions, place, level and name preset).
    explicit NouvellePartie(EcranPrincipal& f);

    QLabel* Label1 = nullptr;
    QLineEdit* BoîteNomJoueur = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* NiveauApprentissage = nullptr;
    QRadioButton* NiveauFacile = nullptr;
    QRadioButton* NiveauMoyen = nullptr;
    QRadioButton* NiveauDifficile = nullptr;
    QRadioButton* NiveauExpert = nullptr;
    QPushButton* BoutonSortie = nullptr;
    QPushButton* BoutonAnnuler = nullptr;

    void Form_Load();
    void Form_Activate();
    void BoutonSortie_Click();
    void BoutonAnnuler_Click();

    // The window's own close control and Escape act as Annuler.
    void reject() override;

protected:
    bool event(QEvent* ev) override;
    void showEvent(QShowEvent* ev) override;

private:
    EcranPrincipal& f;
    Etat& e;
};
