#pragma once
// The main window: the scrollable map at the left, the play column at the right, the set-up
// panel over the map's top-right corner when a set-up is shown, and the menu bar.
// Its controls are public members named as the game code knows them; control arrays are indexed
// from their first element (Digit 0 … 6, Reste 1 … 3, LBLParam 1 … 9, Bouton 1 … 6, BTN 1 … 2;
// element 0 of the 1-based arrays is unused). Positions are pixels of the client area (the
// central widget, below the menu bar).
#include "data/Etat.h"
#include "engine/InterfaceEcran.h"
#include "mainwindow/Controles.h"
#include "mainwindow/Graphismes.h"
#include "setup/PorteurEcran.h"

#include <QMainWindow>
#include <QPoint>
#include <QVector>
#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWheelEvent;
class HôteParamétrage;
class PanneauParamétrage;

class EcranPrincipal : public QMainWindow, public PorteurEcran {
    Q_OBJECT
public:
    // Builds the window with its controls at their designed places and runs its load
    // (screen size, then the start-up set-up).
    explicit EcranPrincipal(Etat& e, QWidget* parent = nullptr);
    ~EcranPrincipal() override;

    Etat& e;

    // The window as the game procedures see it.
    InterfaceEcran& écran() override { return *interfaceJeu; }

    // The picture library.
    Graphismes graphismes;

    // The client area under the menu bar: every control below lives in it.
    QWidget* zoneClient = nullptr;

    // Play column
    QLabel* QueFaire = nullptr;
    QLabel* TexteAChercher = nullptr;
    ImageCliquable* ImageRecherchée = nullptr;
    QGroupBox* BoîteRestants = nullptr;
    std::array<QLineEdit*, 4> Reste{};   // 1 … 3, 1 the units
    QGroupBox* BoîteScore = nullptr;
    std::array<QLineEdit*, 7> Digit{};   // 0 the sign, 1 … 6 the digits, 1 the units
    QPushButton* BoutonPasse = nullptr;
    QPushButton* BoutonGruge = nullptr;
    ImageCliquable* AmpouleAllumée = nullptr;
    ImageCliquable* AmpouleEteinte = nullptr;

    // Map viewport and what it holds
    QFrame* carte = nullptr;
    std::array<ImageCliquable*, 1> ImageRégion{};
    QVector<ImageCliquable*> Pays;            // 0 the template; 1 … NbObjets(CarteAffichée)
    QVector<ImageCliquable*> inv;             // same
    QVector<ImageCliquable*> Apprentissage;   // 0 the template; 1 … 50 from start-up on
    QScrollBar* BarreH = nullptr;
    QScrollBar* BarreV = nullptr;

    // Set-up panel: its controls lie in the client area, hidden until a set-up is shown.
    PanneauParamétrage* Panneau = nullptr;

    // Menus: the title of each drop-down menu and each command is an action.
    QAction* MenuFichier = nullptr;
    QAction* FichierNouveau = nullptr;
    QAction* FichierEnregistrer = nullptr;
    QAction* FichierLire = nullptr;
    QAction* FichierVersion = nullptr;
    QAction* FichierQuitter = nullptr;
    QAction* MenuParamétrer = nullptr;
    QAction* MenuAfficheParamètres = nullptr;
    QAction* MenuDéfaut = nullptr;
    QAction* MenuRecharger = nullptr;
    QAction* MenuDéfinir = nullptr;
    QAction* MenuSon = nullptr;
    QAction* MenuInf = nullptr;
    QAction* MenuEditerInfo = nullptr;
    QAction* MenuScores = nullptr;
    QAction* ScoreEnCours = nullptr;
    QAction* ScoreFacile = nullptr;
    QAction* ScoreMoyen = nullptr;
    QAction* ScoreDifficile = nullptr;
    QAction* ScoreExpert = nullptr;
    QAction* MenuRazScores = nullptr;
    QAction* MenuRévision = nullptr;
    QAction* MenuRévisionFleuves = nullptr;
    QAction* MenuRévisionSommets = nullptr;
    QAction* MenuLangue = nullptr;
    QAction* MenuFrançais = nullptr;
    QAction* MenuAllemand = nullptr;
    QAction* MenuAutreLangue = nullptr;
    QAction* MenuAide = nullptr;
    QAction* MenuAPropos = nullptr;

    // The five sound paths, set at start-up.
    QString SonErreur;
    QString SonBonneRéponse;
    QString SonGagné;
    QString SonPerdu;
    QString SonFiche;

    // Creates one marker inside the viewport, hidden, wired to the click of its array.
    enum class TableauMarqueurs { Pays, inv, Apprentissage };
    ImageCliquable* CréerMarqueur(TableauMarqueurs tableau, int index);

    // Event handlers. A click carries the point of its mouse event, mapped to the map picture's
    // pixels (the hit map's coordinates, scrolling included).
    void Form_Load();
    void Form_Activate();
    void ImageRégion_Click(int Index, QPoint point);
    void Pays_Click(int Index, QPoint point);
    void inv_Click(int Index, QPoint point);
    void Apprentissage_Click(int Index, QPoint point);
    void BarreH_Change();
    void BarreV_Change();
    void BoutonPasse_Click();
    void BoutonGruge_Click();
    void CadreBouton1_Click();
    void CadreBouton2_Click();
    void FichierQuitter_Click();
    void MenuSon_Click();
    void MenuInf_Click();

    // The window was closed by Quit (the program then ends).
    bool Fermée() const { return fermée; }

    // The window manager's frame around the client area, once the window is on screen.
    QMargins MargesCadre() const { return margesCadre; }

signals:
    // Each activation of the window; the first one is the end of the start-up.
    void activation();   // moc reads ASCII names only

protected:
    bool eventFilter(QObject* objet, QEvent* ev) override;
    void changeEvent(QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    void moveEvent(QMoveEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    // A point of a control inside the viewport, in map pixels.
    QPoint pointSurCarte(const QWidget* contrôle, QPoint point) const;
    // The mouse wheel over the map scrolls it down (across with Shift, or a sideways wheel).
    void défilerMolette(QWheelEvent* ev);
    void construireControles();
    void construireMenus();
    void relierEvénements();
    void suivreCadreFenêtre();
    // Quit's question and the end of the program; false when the game in progress goes on.
    bool AccepterFin();
    // What the set-up panel asks of this window.
    std::unique_ptr<HôteParamétrage> hôteParamétrage;
    bool fermée = false;
    bool miseEnPageEnCours = false;
    bool fermetureAutorisée = false;
    QMargins margesCadre;   // the window manager's frame around the client area, once known
    std::unique_ptr<InterfaceEcran> interfaceJeu;
    friend void MettreEnPageCarte(EcranPrincipal& f);
    friend void SuivreZoneClient(EcranPrincipal& f);
};
