#pragma once
// The best-scores window: the ten best scores of the level NiveauAffiché, and the statistics of
// the game just ended when StatsDisponibles is True.
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
struct Etat;

class Affichage_scores : public QDialog {
    Q_OBJECT
public:
    // Builds the window and runs its load (the level-0 notice comes before the window shows).
    explicit Affichage_scores(Etat& e, QWidget* parent = nullptr);

    QLabel* Etiquette = nullptr;
    std::array<QLabel*, 11> nomjoueur{};     // 1 … 10
    std::array<QLabel*, 11> valeurscore{};   // 1 … 10
    QPushButton* Command1 = nullptr;
    QPushButton* BoutonStatistiques = nullptr;

    void Form_Load();
    void Command1_Click();
    void BoutonStatistiques_Click();

private:
    Etat& e;
};
