/*
 * Builds and runs the game's main window. The constructor makes the map viewport with the map
 * picture and its marker arrays, the scroll bars, the play column's labels, counters and buttons,
 * and the set-up panel. It then builds the menus and connects the signals, and Form_Load stores
 * the screen size and calls InitialiserEcranPrincipal. Clicks on the map picture or on a marker
 * are converted into map-picture pixels and passed to TraiterClicCarte with the layer of the stage
 * on the map. Closing always goes through AccepterFin, which may refuse.
 */
#include "mainwindow/EcranPrincipal.h"

#include "data/Textes.h"
#include "engine/Classement.h"
#include "engine/Clics.h"
#include "engine/Partie.h"
#include "engine/Regles.h"
#include "infosheets/CreationFichierInfo.h"
#include "mainwindow/AideAPropos.h"
#include "mainwindow/Fiches.h"
#include "mainwindow/InterfaceEcranPrincipal.h"
#include "mainwindow/Marqueurs.h"
#include "mainwindow/MiseEnPage.h"
#include "mainwindow/ModesEcran.h"
#include "mainwindow/PartiesEnregistrees.h"
#include "mainwindow/Revision.h"
#include "mainwindow/Traduction.h"
#include "platform/Aide.h"
#include "platform/Ecran.h"
#include "platform/Polices.h"
#include "setup/HoteParametrage.h"
#include "setup/PanneauParametrage.h"
#include "setup/Scores.h"
#include "updates/RechercheVersion.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
QFont policeGrasse(double points)
{
    // Police takes an integer size; setPointSizeF then restores the fraction, so that 13.5 and
    // 9.75 are not cut to 13 and 9.
    QFont p = Police(QStringLiteral("MS Sans Serif"), static_cast<int>(points), true);
    p.setPointSizeF(points);
    return p;
}

// A one-character counter box: black, yellow figures, locked.
QLineEdit* créerCase(QWidget* parent, int x, int y)
{
    // Starts at "0" and hidden; ClickFocus keeps these boxes out of the Tab order.
    auto* c = new QLineEdit(QStringLiteral("0"), parent);
    c->setGeometry(x, y, 24, 37);
    c->setReadOnly(true);
    c->setAlignment(Qt::AlignCenter);
    c->setFont(policeGrasse(13.5));
    c->setFrame(true);
    c->setTextMargins(0, 0, 0, 0);
    // Black background, yellow figures and zero padding let one bold 13.5-point figure fit the 24
    // × 37 box.
    c->setStyleSheet(QStringLiteral("QLineEdit { background: #000000; color: #FFFF00; padding: 0px; }"));
    c->setFocusPolicy(Qt::ClickFocus);
    c->hide();
    return c;
}

// A frame with its title on its top edge, its boxes laid over it.
QGroupBox* créerCadre(QWidget* parent, const QRect& place)
{
    auto* cadre = new QGroupBox(parent);
    cadre->setGeometry(place);
    // margin-top leaves room for the title on the top edge, and the title is set 7 pixels in from
    // the left.
    cadre->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #808080; border-radius: 0px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; padding: 0px 2px; }"));
    return cadre;
}

// What the set-up panel asks of the main window beyond the game's screen: the menus.
class HôteEcranPrincipal : public HôteParamétrage {
public:
    explicit HôteEcranPrincipal(EcranPrincipal& fenêtre) : f(fenêtre) {}
    // Enables or disables Fichier, Scores, Révision and Paramétrer together; Langue, Aide and A
    // propos are left as they are.
    void ActiverMenus(bool disponibles) override
    {
        for (QAction* menu : {f.MenuFichier, f.MenuScores, f.MenuRévision, f.MenuParamétrer})
            menu->setEnabled(disponibles);
    }

private:
    EcranPrincipal& f;
};
}

// interfaceJeu is created before the body runs, holding a reference to this window.
EcranPrincipal::EcranPrincipal(Etat& état, QWidget* parent)
    : QMainWindow(parent), e(état), interfaceJeu(std::make_unique<InterfaceEcranPrincipal>(*this))
{
    setObjectName(QStringLiteral("EcranPrincipal"));
    setFont(Police(QStringLiteral("MS Sans Serif"), 8));
    setWindowIcon(QIcon(QStringLiteral(":/images/icone.png")));
    FixerSujetAide(this, 10);
    // Must exist before construireControles, which hands it by reference to the set-up panel.
    hôteParamétrage = std::make_unique<HôteEcranPrincipal>(*this);
    construireControles();
    construireMenus();
    relierEvénements();
    InstallerAide();
    // Form_Load comes last, once every control, menu and connection it may use exists.
    Form_Load();
}

EcranPrincipal::~EcranPrincipal() = default;

void EcranPrincipal::construireControles()
{
    zoneClient = new QWidget(this);
    zoneClient->setObjectName(QStringLiteral("zoneClient"));
    setCentralWidget(zoneClient);
    QWidget* z = zoneClient;

    // The map viewport first, so that the play column and the set-up panel lie over it.
    carte = new QFrame(z);
    carte->setObjectName(QStringLiteral("carte"));
    carte->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    carte->setLineWidth(2);
    carte->setGeometry(64, 56, 667, 616);
    // The window filters the viewport's events for the mouse wheel (see eventFilter).
    carte->installEventFilter(this);
    FixerSujetAide(carte, 10);

    // The map picture keeps its designed size even when its picture is missing. The viewport
    // holds its pictures at its outer corner, as the click test counts from there.
    ImageRégion[0] = new ImageCliquable(carte);
    ImageRégion[0]->setPixmap(QPixmap(QStringLiteral(":/images/carte.png")));
    ImageRégion[0]->setGeometry(0, 0, 1141, 1029);
    // Made opaque again, unlike other ImageCliquable controls, which their constructor makes
    // translucent.
    ImageRégion[0]->setAttribute(Qt::WA_TranslucentBackground, false);
    // Filtered as well, so that the wheel over the map picture scrolls the map.
    ImageRégion[0]->installEventFilter(this);

    for (auto* tableau : {&Pays, &inv, &Apprentissage}) {
        auto* modèle = new ImageCliquable(carte);   // element 0: the design template, never shown
        modèle->resize(0, 0);
        modèle->hide();
        tableau->append(modèle);
    }

    BarreH = new QScrollBar(Qt::Horizontal, z);
    BarreH->setGeometry(0, 600, 667, 17);
    // NoFocus: the bars never take the keyboard focus.
    BarreH->setFocusPolicy(Qt::NoFocus);
    // The map follows the thumb while it is dragged.
    BarreH->setTracking(true);
    BarreH->hide();
    FixerSujetAide(BarreH, 10);
    BarreV = new QScrollBar(Qt::Vertical, z);
    BarreV->setGeometry(731, 56, 17, 616);
    BarreV->setFocusPolicy(Qt::NoFocus);
    BarreV->setTracking(true);
    BarreV->hide();
    FixerSujetAide(BarreV, 10);

    // Play column
    QueFaire = new QLabel(z);
    QueFaire->setGeometry(384, 25, 200, 26);
    QueFaire->setFrameStyle(QFrame::Box | QFrame::Plain);
    QueFaire->setAlignment(Qt::AlignCenter);
    QueFaire->setFont(policeGrasse(9.75));
    QueFaire->setAutoFillBackground(true);

    TexteAChercher = new QLabel(z);
    // PlainText, so an object's name is never read as rich text.
    TexteAChercher->setTextFormat(Qt::PlainText);
    TexteAChercher->setGeometry(22, 32, 200, 55);
    TexteAChercher->setFrameStyle(QFrame::Box | QFrame::Plain);
    TexteAChercher->setAlignment(Qt::AlignCenter);
    // Word wrap lets a long name use the label's 55-pixel height on several lines.
    TexteAChercher->setWordWrap(true);
    TexteAChercher->setFont(policeGrasse(9.75));
    TexteAChercher->setAutoFillBackground(true);
    TexteAChercher->hide();

    ImageRecherchée = new ImageCliquable(z);
    ImageRecherchée->setAttribute(Qt::WA_TranslucentBackground, false);
    ImageRecherchée->setGeometry(168, 704, 198, 127);
    ImageRecherchée->hide();

    BoîteRestants = créerCadre(z, QRect(32, 80, 109, 57));
    FixerSujetAide(BoîteRestants, 10);
    // Reste[1], the units, is at the right (85) and Reste[3], the hundreds, at the left (37),
    // matching AfficherReste's order from the units up.
    Reste[1] = créerCase(z, 85, 94);
    Reste[2] = créerCase(z, 61, 94);
    Reste[3] = créerCase(z, 37, 94);

    BoîteScore = créerCadre(z, QRect(31, 166, 176, 58));
    FixerSujetAide(BoîteScore, 10);
    // Digit[0], the sign, is at the far left (34). Digit[1], the units, is at the right (178), and
    // each higher digit is 24 pixels further left, down to Digit[6] at 58.
    const int xDigit[7] = {34, 178, 154, 130, 106, 82, 58};
    for (int i = 0; i <= 6; ++i)
        Digit[i] = créerCase(z, xDigit[i], 182);
    for (int i = 1; i <= 3; ++i)
        FixerSujetAide(Reste[i], 10);
    for (int i = 0; i <= 6; ++i)
        FixerSujetAide(Digit[i], 10);

    BoutonPasse = new QPushButton(z);
    BoutonPasse->setGeometry(744, 640, 60, 45);
    BoutonPasse->setIcon(QIcon(QPixmap(QStringLiteral(":/images/passe.png"))));
    BoutonPasse->setIconSize(QSize(32, 32));
    BoutonPasse->hide();

    AmpouleAllumée = new ImageCliquable(z);
    AmpouleAllumée->setPixmap(QPixmap(QStringLiteral(":/images/lampe_allumee.png")));
    AmpouleAllumée->setGeometry(258, 32, 32, 32);
    AmpouleAllumée->hide();
    AmpouleEteinte = new ImageCliquable(z);
    AmpouleEteinte->setPixmap(QPixmap(QStringLiteral(":/images/lampe_eteinte.png")));
    AmpouleEteinte->setGeometry(324, 31, 32, 32);
    AmpouleEteinte->hide();

    BoutonGruge = new QPushButton(z);
    BoutonGruge->setGeometry(816, 640, 60, 45);
    // The icon is taken from the lit lamp's picture, so AmpouleAllumée must be built before this
    // button.
    BoutonGruge->setIcon(QIcon(AmpouleAllumée->pixmap()));
    BoutonGruge->setIconSize(QSize(32, 32));
    BoutonGruge->hide();
    FixerSujetAide(BoutonGruge, 10);

    // Set-up panel: its controls are hidden until a set-up is shown.
    Panneau = new PanneauParamétrage(e, écran(), *hôteParamétrage, z);

    // Counters and frames lie over the map's design place; keep the boxes above their frames.
    BoîteRestants->raise();
    for (int i = 1; i <= 3; ++i)
        Reste[i]->raise();
    BoîteScore->raise();
    for (int i = 0; i <= 6; ++i)
        Digit[i]->raise();
}

void EcranPrincipal::construireMenus()
{
    QMenuBar* barre = menuBar();
    // Titles and most captions are left empty here; only items given a text below have one.
    auto menu = [&](QAction*& titre, int sujet) {
        QMenu* m = barre->addMenu(QString());
        titre = m->menuAction();
        FixerSujetAide(titre, sujet);
        return m;
    };
    auto élément = [&](QMenu* m, QAction*& action, const QString& texte, int sujet) {
        action = m->addAction(texte);
        // NoRole stops the platform from moving an item into an application menu because of its
        // text, as macOS does.
        action->setMenuRole(QAction::NoRole);
        FixerSujetAide(action, sujet);
    };

    QMenu* fichier = menu(MenuFichier, 10);
    élément(fichier, FichierNouveau, {}, 10);
    élément(fichier, FichierEnregistrer, {}, 10);
    élément(fichier, FichierLire, {}, 10);
    élément(fichier, FichierVersion, QStringLiteral("Rechercher sur Internet la dernière version du jeu"), 0);
    élément(fichier, FichierQuitter, {}, 10);

    QMenu* paramétrer = menu(MenuParamétrer, 10);
    élément(paramétrer, MenuAfficheParamètres, {}, 10);
    élément(paramétrer, MenuDéfaut, {}, 0);
    élément(paramétrer, MenuRecharger, {}, 10);
    élément(paramétrer, MenuDéfinir, {}, 10);
    élément(paramétrer, MenuSon, {}, 0);
    élément(paramétrer, MenuInf, {}, 0);
    élément(paramétrer, MenuEditerInfo, QStringLiteral("Editer les fiches d'information"), 0);

    QMenu* scores = menu(MenuScores, 10);
    élément(scores, ScoreEnCours, {}, 10);
    élément(scores, ScoreFacile, {}, 10);
    élément(scores, ScoreMoyen, {}, 10);
    élément(scores, ScoreDifficile, {}, 10);
    élément(scores, ScoreExpert, {}, 0);
    élément(scores, MenuRazScores, {}, 10);

    QMenu* révision = menu(MenuRévision, 0);
    élément(révision, MenuRévisionFleuves, QStringLiteral("Révision des fleuves et rivières"), 0);
    élément(révision, MenuRévisionSommets, QStringLiteral("Révision des montagnes et sommets"), 0);

    QMenu* langue = menu(MenuLangue, 0);
    // The only menu title set here, written in both languages.
    MenuLangue->setText(QStringLiteral("Langue / Sprache"));
    élément(langue, MenuFrançais, QStringLiteral("Jouer en français"), 0);
    élément(langue, MenuAllemand, QStringLiteral("Auf deutsch spielen"), 0);
    élément(langue, MenuAutreLangue, QStringLiteral("Other language"), 0);
    MenuAllemand->setEnabled(false);

    // Aide and A propos are commands of the menu bar itself.
    MenuAide = barre->addAction(QString());
    FixerSujetAide(MenuAide, 10);
    MenuAPropos = barre->addAction(QString());
    FixerSujetAide(MenuAPropos, 10);
}

void EcranPrincipal::relierEvénements()
{
    // The point arrives in the control's pixels and is converted into the map picture's pixels
    // before it reaches ImageRégion_Click.
    connect(ImageRégion[0], &ImageCliquable::clic, this,
            [this](QPoint p) { ImageRégion_Click(0, pointSurCarte(ImageRégion[0], p)); });
    // valueChanged fires alike for dragging (tracking is on), for the arrows and for the setValue
    // calls of défilerMolette.
    connect(BarreH, &QScrollBar::valueChanged, this, [this] { BarreH_Change(); });
    connect(BarreV, &QScrollBar::valueChanged, this, [this] { BarreV_Change(); });
    connect(BoutonPasse, &QPushButton::clicked, this, [this] { BoutonPasse_Click(); });
    connect(BoutonGruge, &QPushButton::clicked, this, [this] { BoutonGruge_Click(); });
    // The panel handles its boxes, OK and Annuler; the options of its display frame switch the map.
    connect(Panneau->CadreBouton1, &QRadioButton::clicked, this, [this] { CadreBouton1_Click(); });
    connect(Panneau->CadreBouton2, &QRadioButton::clicked, this, [this] { CadreBouton2_Click(); });

    connect(FichierNouveau, &QAction::triggered, this, [this] { LancerNouvellePartie(e, écran()); });
    connect(FichierEnregistrer, &QAction::triggered, this, [this] { EnregistrerPartieEnCours(*this); });
    connect(FichierLire, &QAction::triggered, this, [this] { LirePartieEnregistrée(*this); });
    connect(FichierVersion, &QAction::triggered, this, [this] { RechercherMisesAJour(e, this); });
    connect(FichierQuitter, &QAction::triggered, this, [this] { FichierQuitter_Click(); });
    connect(MenuAfficheParamètres, &QAction::triggered, this, [this] { Panneau->AfficherParamétrageCourant(); });
    connect(MenuDéfaut, &QAction::triggered, this, [this] { Panneau->UtiliserParamétrageParDéfaut(); });
    connect(MenuRecharger, &QAction::triggered, this, [this] { Panneau->RechargerParamétrage(); });
    connect(MenuDéfinir, &QAction::triggered, this, [this] { Panneau->DébuterParamétrage(); });
    connect(MenuSon, &QAction::triggered, this, [this] { MenuSon_Click(); });
    connect(MenuInf, &QAction::triggered, this, [this] { MenuInf_Click(); });
    connect(MenuEditerInfo, &QAction::triggered, this, [this] { EditerInformations(*this); });
    // ScoreEnCours shows the table of the current level; the other four items pass the fixed
    // levels 1 to 4.
    connect(ScoreEnCours, &QAction::triggered, this, [this] { AfficherMeilleursScores(e, this, e.Niveau); });
    connect(ScoreFacile, &QAction::triggered, this, [this] { AfficherMeilleursScores(e, this, 1); });
    connect(ScoreMoyen, &QAction::triggered, this, [this] { AfficherMeilleursScores(e, this, 2); });
    connect(ScoreDifficile, &QAction::triggered, this, [this] { AfficherMeilleursScores(e, this, 3); });
    connect(ScoreExpert, &QAction::triggered, this, [this] { AfficherMeilleursScores(e, this, 4); });
    connect(MenuRazScores, &QAction::triggered, this, [this] { RemettreScoresAZéro(e, this); });
    // 1 for the rivers and 2 for the mountains, as the captions say.
    connect(MenuRévisionFleuves, &QAction::triggered, this, [this] { LancerRévision(*this, 1); });
    connect(MenuRévisionSommets, &QAction::triggered, this, [this] { LancerRévision(*this, 2); });
    // 1 for French, 2 for German and 3 for another language, by the item captions.
    connect(MenuFrançais, &QAction::triggered, this, [this] { ChangerLangue(*this, 1); });
    connect(MenuAllemand, &QAction::triggered, this, [this] { ChangerLangue(*this, 2); });
    connect(MenuAutreLangue, &QAction::triggered, this, [this] { ChangerLangue(*this, 3); });
    connect(MenuAide, &QAction::triggered, this, [this] { AfficherAide(*this); });
    connect(MenuAPropos, &QAction::triggered, this, [this] { AfficherAPropos(*this); });
}

// Makes a hidden marker in the viewport, filtered for the wheel. Its clicks go to its array's
// handler with the index captured here, and m is captured so that the point is converted from this
// marker's own pixels.
ImageCliquable* EcranPrincipal::CréerMarqueur(TableauMarqueurs tableau, int index)
{
    auto* m = new ImageCliquable(carte);
    m->hide();
    m->installEventFilter(this);
    switch (tableau) {
    case TableauMarqueurs::Pays:
        connect(m, &ImageCliquable::clic, this, [this, index, m](QPoint p) { Pays_Click(index, pointSurCarte(m, p)); });
        break;
    case TableauMarqueurs::inv:
        connect(m, &ImageCliquable::clic, this, [this, index, m](QPoint p) { inv_Click(index, pointSurCarte(m, p)); });
        break;
    case TableauMarqueurs::Apprentissage:
        connect(m, &ImageCliquable::clic, this,
                [this, index, m](QPoint p) { Apprentissage_Click(index, pointSurCarte(m, p)); });
        break;
    }
    return m;
}

// ---- Events ----

void EcranPrincipal::Form_Load()
{
    // Stored before InitialiserEcranPrincipal, because the sheet viewer's placement (GaucheFiche)
    // reads e.LargeurEcran.
    const InfosEcran écran = LireEcran();
    e.LargeurEcran = écran.largeur;
    e.HauteurEcran = écran.hauteur;
    InitialiserEcranPrincipal(*this);
}

void EcranPrincipal::Form_Activate()
{
    // Start-up listens: the first activation closes the loading window.
    emit activation();
}

QPoint EcranPrincipal::pointSurCarte(const QWidget* contrôle, QPoint point) const
{
    // The point is mapped up to the viewport, then down into the map picture. With the picture at
    // (−200, −100) in the viewport and a marker at (300, 150), a click at the marker's (5, 5)
    // gives (505, 255).
    return ImageRégion[0]->mapFrom(carte, contrôle->mapTo(carte, point));
}

// The index is ignored. Fleuves uses layer 0 and Montagnes layer 1, and on any other stage the
// click is dropped.
void EcranPrincipal::ImageRégion_Click(int, QPoint point)
{
    // The layer of the stage whose markers are shown; nothing while none is.
    if (e.CarteAffichée == Etapes::Fleuves)
        TraiterClicCarte(e, écran(), 0, point);
    else if (e.CarteAffichée == Etapes::Montagnes)
        TraiterClicCarte(e, écran(), 1, point);
}

// A click on a marker is a click on the map at the same point: which marker plays no part.
void EcranPrincipal::Pays_Click(int Index, QPoint point) { ImageRégion_Click(Index, point); }
void EcranPrincipal::inv_Click(int Index, QPoint point) { ImageRégion_Click(Index, point); }

void EcranPrincipal::Apprentissage_Click(int, QPoint point)
{
    // Learning markers exist only for the mountains.
    TraiterClicCarte(e, écran(), 1, point);
}

void EcranPrincipal::BarreH_Change() { DéfilerHorizontalement(*this); }
void EcranPrincipal::BarreV_Change() { DéfilerVerticalement(*this); }
void EcranPrincipal::BoutonPasse_Click() { PasserObjet(e, écran()); }
void EcranPrincipal::BoutonGruge_Click() { UtiliserAssistance(e, écran()); }

namespace {
// Shows the other stage's markers as a fresh view outside revision: PartieIntacte is set and
// ModeRévision cleared before the map is laid out and all its markers are shown.
void basculerCarte(EcranPrincipal& f, int étape)
{
    PlacerMarqueursEtape(f, étape);
    f.e.PartieIntacte = true;
    f.e.ModeRévision = false;
    MettreEnPageCarte(f);
    AfficherTousMarqueurs(f);
}
}

void EcranPrincipal::CadreBouton1_Click()
{
    // Only when the mountains are on the map; the option of the stage shown changes nothing.
    if (e.CarteAffichée == Etapes::Montagnes)
        basculerCarte(*this, 1);
}

void EcranPrincipal::CadreBouton2_Click()
{
    // Option 2, the mountains, acts only while the rivers are on the map.
    if (e.CarteAffichée == Etapes::Fleuves)
        basculerCarte(*this, 2);
}

void EcranPrincipal::FichierQuitter_Click()
{
    // Reached only when the player accepted; AccepterFin has set fermetureAutorisée, so closeEvent
    // lets the close through without asking again.
    if (AccepterFin())
        close();
}

bool EcranPrincipal::AccepterFin()
{
    if (!ConfirmerAbandon(e, écran()))
        return false;   // the game goes on as it was
    // The pictures are unloaded and both flags are set, so closeEvent asks no more. The help is
    // then closed, and the event loop is told to quit, after which main deletes the window.
    graphismes.Décharger();
    fermetureAutorisée = true;
    fermée = true;
    FermerAide();
    QCoreApplication::quit();
    return true;
}

void EcranPrincipal::MenuSon_Click()
{
    // The caption names what the item will do next.
    if (e.SonActif) {
        e.SonActif = false;
        MenuSon->setText(e.Textes.value(158));   // "Mettre le son"
    } else {
        e.SonActif = true;
        MenuSon->setText(e.Textes.value(157));   // "Couper le son"
    }
}

bool EcranPrincipal::eventFilter(QObject* objet, QEvent* ev)
{
    // The wheel over the viewport, the map picture or a marker.
    const bool surLaCarte =
        objet == carte || (objet->isWidgetType() && static_cast<QWidget*>(objet)->parentWidget() == carte);
    if (ev->type() == QEvent::Wheel && surLaCarte) {
        défilerMolette(static_cast<QWheelEvent*>(ev));
        return true;
    }
    return QMainWindow::eventFilter(objet, ev);
}

void EcranPrincipal::défilerMolette(QWheelEvent* ev)
{
    // A notch (120) moves the map by the system's lines per notch, 20 pixels a line; a touchpad
    // gives its own pixels.
    constexpr int PixelsParLigne = 20;
    // Example with 3 lines per notch: one notch forward (120) gives 120 × 3 × 20 / 120 = 60
    // pixels. Multiplying first keeps a half notch (60) at 30. A touchpad's own pixel delta is
    // used as it is.
    auto pixels = [](int pixelsDonnés, int angle) {
        if (pixelsDonnés != 0)
            return pixelsDonnés;
        return angle * QApplication::wheelScrollLines() * PixelsParLigne / 120;
    };
    int dx = pixels(ev->pixelDelta().x(), ev->angleDelta().x());
    int dy = pixels(ev->pixelDelta().y(), ev->angleDelta().y());
    // With Shift, the vertical movement becomes horizontal and is added to any horizontal
    // movement.
    if (ev->modifiers() & Qt::ShiftModifier) {
        dx += dy;
        dy = 0;
    }
    // Setting a bar's value scrolls the map at once; the bar keeps it within its range.
    if (dx != 0 && !BarreH->isHidden())
        BarreH->setValue(BarreH->value() - dx);
    if (dy != 0 && !BarreV->isHidden())
        BarreV->setValue(BarreV->value() - dy);
    ev->accept();
}

void EcranPrincipal::MenuInf_Click()
{
    // The information file paths keep their start-up values until the next start.
    ChoisirDossierInformation(e, this);
}

void EcranPrincipal::changeEvent(QEvent* ev)
{
    QMainWindow::changeEvent(ev);
    // On becoming active, the frame is followed first, then activation is emitted.
    if (ev->type() == QEvent::ActivationChange && isActiveWindow()) {
        suivreCadreFenêtre();
        Form_Activate();
    }
}

void EcranPrincipal::closeEvent(QCloseEvent* ev)
{
    // A close request from the window manager is handled as Fichier > Quitter.
    if (fermetureAutorisée || AccepterFin())
        ev->accept();
    else
        ev->ignore();
}

void EcranPrincipal::moveEvent(QMoveEvent* ev)
{
    QMainWindow::moveEvent(ev);
    suivreCadreFenêtre();
}

void EcranPrincipal::resizeEvent(QResizeEvent* ev)
{
    QMainWindow::resizeEvent(ev);
    suivreCadreFenêtre();
    // Resized or restored by the user or the window manager: laid out again in the new size.
    SuivreZoneClient(*this);
}
