#include "mainwindow/EcranPrincipal.h"

#include "data/Textes.h"
#include "engine/Classement.h"
#include "engine/Clics.h"
#include "engine/Partie.h"
#include "engine/Regles.h"
#include "infosheets/CreationFichierInfo.h"
#include "mainwindow/Fiches.h"
#include "mainwindow/InterfaceEcranPrincipal.h"
#include "mainwindow/OperationsEcran.h"
#include "platform/Aide.h"
#include "platform/Ecran.h"
#include "platform/Polices.h"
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
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>

namespace {
QFont policeGrasse(double points)
{
    QFont p = Police(QStringLiteral("MS Sans Serif"), static_cast<int>(points), true);
    p.setPointSizeF(points);
    return p;
}

// A one-character counter box: black, yellow figures, locked.
QLineEdit* créerCase(QWidget* parent, int x, int y)
{
    auto* c = new QLineEdit(QStringLiteral("0"), parent);
    c->setGeometry(x, y, 24, 37);
    c->setReadOnly(true);
    c->setAlignment(Qt::AlignCenter);
    c->setFont(policeGrasse(13.5));
    c->setFrame(true);
    c->setTextMargins(0, 0, 0, 0);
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
    cadre->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #808080; border-radius: 0px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; padding: 0px 2px; }"));
    return cadre;
}

QLabel* créerLabel(QWidget* parent, int x, int y, int l, int h)
{
    auto* lb = new QLabel(parent);
    lb->setGeometry(x, y, l, h);
    lb->setWordWrap(true);
    lb->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lb->hide();
    return lb;
}
}

EcranPrincipal::EcranPrincipal(Etat& état, QWidget* parent)
    : QMainWindow(parent), e(état), interfaceJeu(std::make_unique<InterfaceEcranPrincipal>(*this))
{
    setObjectName(QStringLiteral("EcranPrincipal"));
    setFont(Police(QStringLiteral("MS Sans Serif"), 8));
    setWindowIcon(QIcon(QStringLiteral(":/images/icone.png")));
    FixerSujetAide(this, 10);
    construireControles();
    construireMenus();
    relierEvénements();
    InstallerAide();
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
    FixerSujetAide(carte, 10);

    // The map picture keeps its designed size even when its picture is missing. The viewport
    // holds its pictures at its outer corner, as the click test counts from there.
    ImageRégion[0] = new ImageCliquable(carte);
    ImageRégion[0]->setPixmap(QPixmap(QStringLiteral(":/images/carte.png")));
    ImageRégion[0]->setGeometry(0, 0, 1141, 1029);
    ImageRégion[0]->setAttribute(Qt::WA_TranslucentBackground, false);

    for (auto* tableau : {&Pays, &inv, &Apprentissage}) {
        auto* modèle = new ImageCliquable(carte);   // element 0: the design template, never shown
        modèle->resize(0, 0);
        modèle->hide();
        tableau->append(modèle);
    }

    BarreH = new QScrollBar(Qt::Horizontal, z);
    BarreH->setGeometry(0, 600, 667, 17);
    BarreH->setFocusPolicy(Qt::NoFocus);
    BarreH->setTracking(false);   // the map follows on the change only, not while the thumb is dragged
    BarreH->hide();
    FixerSujetAide(BarreH, 10);
    BarreV = new QScrollBar(Qt::Vertical, z);
    BarreV->setGeometry(731, 56, 17, 616);
    BarreV->setFocusPolicy(Qt::NoFocus);
    BarreV->setTracking(false);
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
    TexteAChercher->setGeometry(22, 32, 200, 55);
    TexteAChercher->setFrameStyle(QFrame::Box | QFrame::Plain);
    TexteAChercher->setAlignment(Qt::AlignCenter);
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
    Reste[1] = créerCase(z, 85, 94);
    Reste[2] = créerCase(z, 61, 94);
    Reste[3] = créerCase(z, 37, 94);

    BoîteScore = créerCadre(z, QRect(31, 166, 176, 58));
    FixerSujetAide(BoîteScore, 10);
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
    BoutonGruge->setIcon(QIcon(AmpouleAllumée->pixmap()));
    BoutonGruge->setIconSize(QSize(32, 32));
    BoutonGruge->hide();
    FixerSujetAide(BoutonGruge, 10);

    // Set-up panel: hidden (its commands are not offered by this version).
    LBLParam[1] = créerLabel(z, 745, 56, 225, 25);
    LBLParam[1]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LBLParam[1]->setFont(policeGrasse(9.75));
    LBLParam[2] = créerLabel(z, 752, 96, 217, 89);
    LBLParam[3] = créerLabel(z, 752, 192, 225, 41);
    LBLParam[4] = créerLabel(z, 752, 272, 89, 17);
    LBLParam[5] = créerLabel(z, 752, 289, 89, 17);
    LBLParam[6] = créerLabel(z, 848, 248, 17, 17);
    LBLParam[7] = créerLabel(z, 877, 248, 33, 17);
    LBLParam[8] = créerLabel(z, 784, 328, 177, 41);
    LBLParam[9] = créerLabel(z, 784, 368, 177, 33);
    const QPoint placeBouton[7] = {{}, {848, 272}, {848, 288}, {880, 272}, {880, 288}, {752, 328}, {752, 368}};
    for (int i = 1; i <= 6; ++i) {
        Bouton[i] = new QCheckBox(z);
        Bouton[i]->setGeometry(QRect(placeBouton[i], QSize(17, 17)));
        Bouton[i]->setChecked(i >= 5);
        Bouton[i]->hide();
    }
    BTN[1] = new QPushButton(QStringLiteral("OK"), z);
    BTN[1]->setGeometry(771, 496, 66, 31);
    BTN[1]->hide();
    BTN[2] = new QPushButton(z);
    BTN[2]->setGeometry(848, 496, 66, 31);
    BTN[2]->hide();
    CadreLigne1 = new LigneGrise(z);
    CadreLigne1->Placer(752, 416, 888, 416);
    CadreLigne2 = new LigneGrise(z);
    CadreLigne2->Placer(752, 480, 888, 480);
    CadreLigne3 = new LigneGrise(z);
    CadreLigne3->Placer(752, 416, 752, 480);
    CadreLigne4 = new LigneGrise(z);
    CadreLigne4->Placer(888, 416, 888, 480);
    for (LigneGrise* l : {CadreLigne1, CadreLigne2, CadreLigne3, CadreLigne4})
        l->hide();
    CadreLabel1 = créerLabel(z, 760, 408, 57, 17);
    CadreLabel1->setAutoFillBackground(true);
    CadreLabel2 = créerLabel(z, 784, 432, 89, 17);
    CadreLAbel3 = créerLabel(z, 784, 456, 89, 17);
    CadreBouton1 = new QRadioButton(z);
    CadreBouton1->setGeometry(760, 432, 17, 17);
    CadreBouton1->hide();
    CadreBouton2 = new QRadioButton(z);
    CadreBouton2->setGeometry(760, 456, 17, 17);
    CadreBouton2->hide();

    // Version check controls (hidden, not offered by this version).
    Inet1 = new QNetworkAccessManager(this);
    RichTextBox1 = new QTextEdit(z);
    RichTextBox1->hide();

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
    auto menu = [&](QAction*& titre, int sujet) {
        QMenu* m = barre->addMenu(QString());
        titre = m->menuAction();
        FixerSujetAide(titre, sujet);
        return m;
    };
    auto élément = [&](QMenu* m, QAction*& action, const QString& texte, int sujet) {
        action = m->addAction(texte);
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

    // Saved games: not offered by this version.
    FichierEnregistrer->setEnabled(false);
    FichierLire->setEnabled(false);
    // Set-up panel commands: not offered by this version.
    MenuAfficheParamètres->setEnabled(false);
    MenuDéfaut->setEnabled(false);
    MenuRecharger->setEnabled(false);
    MenuDéfinir->setEnabled(false);
}

void EcranPrincipal::relierEvénements()
{
    connect(ImageRégion[0], &ImageCliquable::clic, this,
            [this](QPoint p) { ImageRégion_Click(0, pointSurCarte(ImageRégion[0], p)); });
    connect(BarreH, &QScrollBar::valueChanged, this, [this] { BarreH_Change(); });
    connect(BarreV, &QScrollBar::valueChanged, this, [this] { BarreV_Change(); });
    connect(BoutonPasse, &QPushButton::clicked, this, [this] { BoutonPasse_Click(); });
    connect(BoutonGruge, &QPushButton::clicked, this, [this] { BoutonGruge_Click(); });
    connect(CadreBouton1, &QRadioButton::clicked, this, [this] { CadreBouton1_Click(); });
    connect(CadreBouton2, &QRadioButton::clicked, this, [this] { CadreBouton2_Click(); });
    // The stage grid, OK and Annuler of the set-up panel belong to the set-up commands, which
    // this version does not offer: their controls stay hidden and unconnected.

    connect(FichierNouveau, &QAction::triggered, this, [this] { LancerNouvellePartie(e, écran()); });
    connect(FichierVersion, &QAction::triggered, this, [this] { RechercherMisesAJour(e, this); });
    connect(FichierQuitter, &QAction::triggered, this, [this] { FichierQuitter_Click(); });
    connect(MenuSon, &QAction::triggered, this, [this] { MenuSon_Click(); });
    connect(MenuInf, &QAction::triggered, this, [this] { MenuInf_Click(); });
    connect(MenuEditerInfo, &QAction::triggered, this, [this] { EditerInformations(*this); });
    connect(ScoreEnCours, &QAction::triggered, this, [this] { AfficherMeilleursScores(e, this, e.Niveau); });
    connect(ScoreFacile, &QAction::triggered, this, [this] { AfficherMeilleursScores(e, this, 1); });
    connect(ScoreMoyen, &QAction::triggered, this, [this] { AfficherMeilleursScores(e, this, 2); });
    connect(ScoreDifficile, &QAction::triggered, this, [this] { AfficherMeilleursScores(e, this, 3); });
    connect(ScoreExpert, &QAction::triggered, this, [this] { AfficherMeilleursScores(e, this, 4); });
    connect(MenuRazScores, &QAction::triggered, this, [this] { RemettreScoresAZéro(e, this); });
    connect(MenuRévisionFleuves, &QAction::triggered, this, [this] { LancerRévision(*this, 1); });
    connect(MenuRévisionSommets, &QAction::triggered, this, [this] { LancerRévision(*this, 2); });
    connect(MenuFrançais, &QAction::triggered, this, [this] { ChangerLangue(*this, 1); });
    connect(MenuAllemand, &QAction::triggered, this, [this] { ChangerLangue(*this, 2); });
    connect(MenuAutreLangue, &QAction::triggered, this, [this] { ChangerLangue(*this, 3); });
    connect(MenuAide, &QAction::triggered, this, [this] { AfficherAide(*this); });
    connect(MenuAPropos, &QAction::triggered, this, [this] { AfficherAPropos(*this); });
}

ImageCliquable* EcranPrincipal::CréerMarqueur(TableauMarqueurs tableau, int index)
{
    auto* m = new ImageCliquable(carte);
    m->hide();
    switch (tableau) {
    case TableauMarqueurs::Pays:
        connect(m, &ImageCliquable::clic, this, [this, index, m](QPoint p) { Pays_Click(index, pointSurCarte(m, p)); });
        break;
    case TableauMarqueurs::inv:
        connect(m, &ImageCliquable::clic, this, [this, index, m](QPoint p) { inv_Click(index, pointSurCarte(m, p)); });
        break;
    case TableauMarqueurs::Apprentissage:
        connect(m, &ImageCliquable::clic, this, [this, index, m](QPoint p) { Apprentissage_Click(index, pointSurCarte(m, p)); });
        break;
    }
    return m;
}

// ---- Events ----

void EcranPrincipal::Form_Load()
{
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
    return ImageRégion[0]->mapFrom(carte, contrôle->mapTo(carte, point));
}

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
    if (e.CarteAffichée == 2)
        basculerCarte(*this, 1);
}

void EcranPrincipal::CadreBouton2_Click()
{
    if (e.CarteAffichée == 1)
        basculerCarte(*this, 2);
}

void EcranPrincipal::FichierQuitter_Click()
{
    if (AccepterFin())
        close();
}

bool EcranPrincipal::AccepterFin()
{
    if (!ConfirmerAbandon(e, écran()))
        return false;   // the game goes on as it was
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
        MenuSon->setText(e.Textes.value(158));
    } else {
        e.SonActif = true;
        MenuSon->setText(e.Textes.value(157));
    }
}

void EcranPrincipal::MenuInf_Click()
{
    // The information file paths keep their start-up values until the next start.
    ChoisirDossierInformation(e, this);
}

void EcranPrincipal::changeEvent(QEvent* ev)
{
    QMainWindow::changeEvent(ev);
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
}
