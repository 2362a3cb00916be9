#pragma once
// The statistics window: per object of one stage, its points lost in the game just ended,
// costliest first, and the export of both stages to TORVA_STA.TXT.
#include <QDialog>
#include <QVector>

class QLabel;
class QPushButton;
class QScrollBar;
struct Etat;

class Stats : public QDialog {
    Q_OBJECT
public:
    // Builds the window and runs its load: it opens on the rivers and lakes.
    explicit Stats(Etat& e, QWidget* parent = nullptr);

    QLabel* Baratin = nullptr;
    QVector<QLabel*> NomObjet;    // rows 1 … NbObjets(EtapeAffichée); 0 unused
    QVector<QLabel*> PertePays;   // same
    QScrollBar* BarreVerticale = nullptr;
    QPushButton* BoutonSauvegarde = nullptr;
    QPushButton* BoutonFleuves = nullptr;
    QPushButton* BoutonMonts = nullptr;
    QPushButton* Command1 = nullptr;

    int EtapeAffichée = 0;

    void Form_Load();
    void AfficherEtape(int Etape);
    void RemplirTableau(int Premier, int Etape);
    void BoutonSauvegarde_Click();
    void BarreVerticale_Change();

private:
    void créerLigne(int i);
    Etat& e;
};
