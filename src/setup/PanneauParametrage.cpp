#include "setup/PanneauParametrage.h"

#include "data/AccesRegistre.h"
#include "data/Chemins.h"
#include "data/CleProgramme.h"
#include "data/FichierLancement.h"
#include "engine/Classement.h"
#include "engine/Parametrage.h"
#include "engine/Partie.h"
#include "engine/Regles.h"
#include "platform/Aide.h"
#include "platform/Messages.h"
#include "platform/Polices.h"
#include "setup/LigneGrise.h"
#include "setup/ReglagesJoueur.h"
#include "setup/SelectionPartie.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

const QString ValeurLancement = QStringLiteral("fichier de lancement");

// Texts of the panel's questions and messages.
constexpr int TexteErreur = 46;        // "Erreur"
constexpr int TexteAucunObjet = 121;   // "Il est indispensable de jouer avec au moins un fleuve ou un sommet !"
constexpr int TexteScoresNonSauvegardés =
    29;   // "Les scores que vous allez réaliser avec ce paramétrage ne seront pas sauvegardés ; ..."
constexpr int TexteCertain = 106;   // "Etes-vous certain ?"

// The designed widths of the column heads "1er" and "2ème".
constexpr int LargeurTête[2] = {17, 33};

// The set-up file's path on one line of its label: a path too wide loses the middle of its
// folders, never the file name, or only its start when the name alone is too wide.
QString CheminAbrégé(const QString& chemin, const QFontMetrics& m, int largeur)
{
    if (m.horizontalAdvance(chemin) <= largeur)
        return chemin;
    const qsizetype coupure = chemin.lastIndexOf(u'/') + 1;
    const QString nom = chemin.mid(coupure);
    const int resteDossier = largeur - m.horizontalAdvance(nom);
    if (coupure > 0 && resteDossier >= m.horizontalAdvance(QStringLiteral("/…/")))
        return m.elidedText(chemin.left(coupure), Qt::ElideMiddle, resteDossier) + nom;
    return m.elidedText(chemin, Qt::ElideLeft, largeur);
}

QLabel* créerLabel(QWidget* parent, int x, int y, int l, int h)
{
    auto* lb = new QLabel(parent);
    lb->setGeometry(x, y, l, h);
    lb->setWordWrap(true);
    lb->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lb->hide();
    FixerSujetAide(lb, SujetAideParamétrage);
    return lb;
}

}   // namespace

PanneauParamétrage::PanneauParamétrage(Etat& état, InterfaceEcran& é, HôteParamétrage& h, QWidget* p)
    : QObject(p), e(état), écran(é), hôte(h), parent(p)
{
    LBLParam[1] = créerLabel(p, 745, 56, 225, 25);
    LBLParam[1]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont titre = Police(QStringLiteral("MS Sans Serif"), 10, true);
    titre.setPointSizeF(9.75);
    LBLParam[1]->setFont(titre);
    LBLParam[2] = créerLabel(p, 752, 96, 217, 89);
    LBLParam[3] = créerLabel(p, 752, 192, 225, 41);
    LBLParam[4] = créerLabel(p, 752, 272, 89, 17);
    LBLParam[5] = créerLabel(p, 752, 289, 89, 17);
    LBLParam[6] = créerLabel(p, 848, 248, 17, 17);
    LBLParam[7] = créerLabel(p, 877, 248, 33, 17);
    LBLParam[8] = créerLabel(p, 784, 328, 177, 41);
    // Our sans font is wider than the original's: the text of box 6 takes three lines, as the
    // text of box 5 does, and the display frame below it comes 8 px lower.
    LBLParam[9] = créerLabel(p, 784, 368, 177, 41);

    const QPoint placeBouton[7] = {{}, {848, 272}, {848, 288}, {880, 272}, {880, 288}, {752, 328}, {752, 368}};
    for (int i = 1; i <= 6; ++i) {
        Bouton[i] = new QCheckBox(p);
        Bouton[i]->setGeometry(QRect(placeBouton[i], QSize(17, 17)));
        Bouton[i]->setChecked(i >= 5);   // save and use at the next starts: ticked at design
        Bouton[i]->hide();
        FixerSujetAide(Bouton[i], SujetAideParamétrage);
        // A box's event runs whenever its state changes, also when the panel changes it.
        connect(Bouton[i], &QCheckBox::toggled, this, [this, i] { VérifierChoixEtapes(i); });
    }

    BTN[1] = new QPushButton(QStringLiteral("OK"), p);
    BTN[1]->setGeometry(771, 496, 66, 31);
    BTN[2] = new QPushButton(p);
    BTN[2]->setGeometry(848, 496, 66, 31);
    for (int i = 1; i <= 2; ++i) {
        BTN[i]->hide();
        FixerSujetAide(BTN[i], SujetAideParamétrage);
        connect(BTN[i], &QPushButton::clicked, this, [this, i] { BTN_Click(i); });
    }

    CadreLigne1 = new LigneGrise(p);
    CadreLigne1->Placer(752, 424, 888, 424);
    CadreLigne2 = new LigneGrise(p);
    CadreLigne2->Placer(752, 488, 888, 488);
    CadreLigne3 = new LigneGrise(p);
    CadreLigne3->Placer(752, 424, 752, 488);
    CadreLigne4 = new LigneGrise(p);
    CadreLigne4->Placer(888, 424, 888, 488);
    for (LigneGrise* l : {CadreLigne1, CadreLigne2, CadreLigne3, CadreLigne4})
        l->hide();
    CadreLabel1 = créerLabel(p, 760, 416, 57, 17);
    CadreLabel1->setAutoFillBackground(true);   // the caption breaks the frame's top edge
    CadreLabel2 = créerLabel(p, 784, 440, 89, 17);
    CadreLAbel3 = créerLabel(p, 784, 464, 89, 17);
    CadreBouton1 = new QRadioButton(p);
    CadreBouton1->setGeometry(760, 440, 17, 17);
    CadreBouton2 = new QRadioButton(p);
    CadreBouton2->setGeometry(760, 464, 17, 17);
    for (QRadioButton* o : {CadreBouton1, CadreBouton2}) {
        o->hide();
        FixerSujetAide(o, SujetAideParamétrage);
    }
}

void PanneauParamétrage::Traduire()
{
    auto T = [&](int i) { return e.Textes.value(i); };
    LBLParam[1]->setText(T(68));
    LBLParam[2]->setText(e.ModeJeu == Modes::AfficherParamétrage ? T(70) : T(69));
    montrerFichier();
    LBLParam[4]->setText(T(73));
    LBLParam[5]->setText(T(74));
    LBLParam[6]->setText(T(75));
    LBLParam[7]->setText(T(76));
    // Our sans font is wider than the original's: a column head takes its caption's width.
    for (int i : {6, 7}) {
        const QFontMetrics m = LBLParam[i]->fontMetrics();
        const int texte =
            std::max(m.horizontalAdvance(LBLParam[i]->text()), m.boundingRect(LBLParam[i]->text()).right() + 1);
        LBLParam[i]->resize(std::max(LargeurTête[i - 6], texte), LBLParam[i]->height());
    }
    LBLParam[8]->setText(T(78));
    LBLParam[9]->setText(T(79));
    BTN[2]->setText(T(80));
    // Enter accepts and Escape cancels while the buttons are shown (mode 4). A caption replaces
    // a button's shortcut: they come after it.
    BTN[1]->setShortcut(QKeySequence(Qt::Key_Return));
    BTN[2]->setShortcut(QKeySequence(Qt::Key_Escape));
    CadreLabel1->setText(QStringLiteral("  ") + T(77));
    CadreLabel2->setText(T(73));
    CadreLAbel3->setText(T(74));
}

void PanneauParamétrage::DéplacerDe(QPoint d)
{
    for (int i = 1; i <= 9; ++i)
        LBLParam[i]->move(LBLParam[i]->pos() + d);
    for (int i = 1; i <= 6; ++i)
        Bouton[i]->move(Bouton[i]->pos() + d);
    for (int i = 1; i <= 2; ++i)
        BTN[i]->move(BTN[i]->pos() + d);
    // The display frame goes with it, drawn again from its anchor when the panel opens.
    for (LigneGrise* l : {CadreLigne1, CadreLigne2, CadreLigne3, CadreLigne4})
        l->Placer(l->X1 + d.x(), l->Y1 + d.y(), l->X2 + d.x(), l->Y2 + d.y());
    for (QWidget* w :
         std::initializer_list<QWidget*>{CadreLabel1, CadreBouton1, CadreBouton2, CadreLabel2, CadreLAbel3})
        w->move(w->pos() + d);
}

// ---- The Paramétrer commands ----

void PanneauParamétrage::entrerMode(int mode)
{
    if (!ConfirmerAbandon(e, écran))
        return;
    écran.PlacerMarqueursEtape(1);
    montrerMode(mode);
    écran.MettreEnPageEcran();
    écran.MettreEnPageCarte();
    écran.AfficherTousMarqueurs();
}

// The panel filled for mode 4 or 5 over the markers placed, both stages prepared from the set-up.
void PanneauParamétrage::montrerMode(int mode)
{
    e.ModeJeu = mode;
    écran.FixerSujetAide(SujetAideParamétrage);
    écran.DisposerEcranJeu();
    PréparerEtape(e, 1);
    PréparerEtape(e, 2);
    e.PartieIntacte = true;
    e.ModeRévision = false;
}

void PanneauParamétrage::DébuterParamétrage() { entrerMode(Modes::DéfinirParamétrage); }
void PanneauParamétrage::AfficherParamétrageCourant() { entrerMode(Modes::AfficherParamétrage); }

void PanneauParamétrage::RechargerParamétrage()
{
    if (!ConfirmerAbandon(e, écran))
        return;
    e.ModeDialogue = DialogueCharger;
    e.ModeSélection = SélectionParamétrages;
    OuvrirSélectionPartie(e, parent, &écran);
    // Right after start-up no stage is on the map: show the rivers so that the set-up can be seen.
    if (e.CarteAffichée == 0)
        écran.PlacerMarqueursEtape(1);
    montrerMode(Modes::AfficherParamétrage);
    écran.MettreEnPageCarte();
    écran.AfficherTousMarqueurs();
}

void PanneauParamétrage::UtiliserParamétrageParDéfaut()
{
    if (!ConfirmerAbandon(e, écran))
        return;
    e.NomFichierParam = CheminComplet(e.RépertoireSauvegarde, QStringLiteral("TORVANE.SCL"));
    EnregistrerRéglagesJoueur(e, {{ValeurLancement, e.NomFichierParam}}, parent->window());
    ChargerFichierLancement(e);
    retourSansJeu();
}

// ---- Showing and hiding ----

void PanneauParamétrage::montrerFichier()
{
    if (e.NomFichierParam == NomParamétrageTemporaire) {
        LBLParam[3]->setText(e.Textes.value(94));   // "Paramétrage non sauvegardé"
        LBLParam[3]->setToolTip(QString());
        return;
    }
    // "Nom du fichier paramétrage :", then the path on the line below, whole in the tool tip.
    const QString chemin =
        CheminAbrégé(e.NomFichierParam, LBLParam[3]->fontMetrics(), LBLParam[3]->contentsRect().width());
    LBLParam[3]->setText(e.Textes.value(71) + QChar(10) + chemin);
    LBLParam[3]->setToolTip(e.NomFichierParam);
}

void PanneauParamétrage::montrerBouton6(bool visible)
{
    Bouton[6]->setVisible(visible);
    LBLParam[9]->setVisible(visible);
}

void PanneauParamétrage::AfficherPanneauParamétrage()
{
    PanneauEtapesActif = false;
    écran.MasquerZoneJeu();
    CodeEtapesInitial = 0;
    const bool modifiable = e.ModeJeu != Modes::AfficherParamétrage;
    for (int i = 1; i <= 3; ++i)
        LBLParam[i]->show();
    for (int i = 1; i <= 4; ++i) {
        LBLParam[i + 3]->show();
        Bouton[i]->setChecked(false);
        Bouton[i]->show();
        Bouton[i]->setEnabled(modifiable);
    }
    for (int i = 5; i <= 6; ++i) {
        LBLParam[i + 3]->show();
        Bouton[i]->show();
        Bouton[i]->setEnabled(modifiable);
    }
    for (int p = 1; p <= 2; ++p) {
        const int s = e.OrdreEtapes[p];
        if (s == 1 || s == 2)
            Bouton[CaseGrille(p, s)]->setChecked(true);
    }
    CodeEtapesInitial = CodeEtapes(e.OrdreEtapes);
    OrdreEtapesInitial = e.OrdreEtapes;

    montrerFichier();
    if (e.NomFichierParam == NomParamétrageTemporaire) {
        SauvegardeInitiale = false;
        montrerBouton6(false);
    } else {
        SauvegardeInitiale = true;
        Bouton[5]->setChecked(true);
        montrerBouton6(true);
        Bouton[6]->setEnabled(modifiable);
        // A value that cannot be read names no file.
        QString lancement;
        const bool lu = LireValeurRegistre(CléProgramme, ValeurLancement, lancement) == 0;
        LancementInitial = lu && lancement == e.NomFichierParam;
        Bouton[6]->setChecked(LancementInitial);
    }

    BTN[1]->setVisible(modifiable);
    BTN[2]->setVisible(modifiable);
    if (e.ModeJeu == Modes::DéfinirParamétrage) {
        LBLParam[2]->setText(e.Textes.value(69));
        hôte.ActiverMenus(false);
    } else {
        LBLParam[2]->setText(e.Textes.value(70));
    }
    PanneauEtapesActif = true;

    // The window's option handlers act only when the other stage is on the map: selecting the
    // option of the stage shown changes nothing there.
    if (e.CarteAffichée == 1)
        CadreBouton1->setChecked(true);
    else
        CadreBouton2->setChecked(true);
    PlacerCadre(CadreLigne1->X1, CadreLigne1->Y1);
}

void PanneauParamétrage::MasquerPanneauParamétrage()
{
    for (int i = 1; i <= 9; ++i)
        LBLParam[i]->hide();
    for (int i = 1; i <= 6; ++i)
        Bouton[i]->hide();
    BTN[1]->hide();
    BTN[2]->hide();
    hôte.ActiverMenus(true);
    CacherCadre();
}

void PanneauParamétrage::PlacerCadre(int X, int Y)
{
    CadreLigne1->Placer(X, Y, X + 136, Y);
    CadreLigne2->Placer(X, Y + 64, X + 136, Y + 64);
    CadreLigne3->Placer(X, Y, X, Y + 64);
    CadreLigne4->Placer(X + 136, Y, X + 136, Y + 64);
    CadreLabel1->move(X + 8, Y - 8);
    CadreBouton1->move(X + 8, Y + 16);
    CadreBouton2->move(X + 8, Y + 40);
    CadreLabel2->move(X + 32, Y + 16);
    CadreLAbel3->move(X + 32, Y + 40);
    for (QWidget* w : std::initializer_list<QWidget*>{CadreLigne1, CadreLigne2, CadreLigne3, CadreLigne4, CadreLabel1,
                                                      CadreBouton1, CadreBouton2, CadreLabel2, CadreLAbel3})
        w->show();
    CadreLabel1->raise();
}

void PanneauParamétrage::CacherCadre()
{
    for (QWidget* w : std::initializer_list<QWidget*>{CadreLigne1, CadreLigne2, CadreLigne3, CadreLigne4, CadreLabel1,
                                                      CadreBouton1, CadreBouton2, CadreLabel2, CadreLAbel3})
        w->hide();
}

// ---- The boxes ----

void PanneauParamétrage::afficherMessagesGrille(const QVector<int>& textes)
{
    for (int t : textes)
        Message(e.Textes.value(t), IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(TexteErreur),
                parent->window());
}

void PanneauParamétrage::VérifierChoixEtapes(int Index)
{
    // The boxes the rules change have already been judged by them.
    if (applicationEnCours)
        return;
    CasesParamétrage cases;
    for (int k = 1; k <= 6; ++k)
        cases.Coché[k] = Bouton[k]->isChecked();
    cases.Bouton6Visible = !Bouton[6]->isHidden();
    const QVector<int> textes = ::VérifierChoixEtapes(cases, Index, PanneauEtapesActif);
    // The box shows the player's click while the message explains why it goes back.
    afficherMessagesGrille(textes);

    applicationEnCours = true;
    for (int k = 1; k <= 6; ++k)
        Bouton[k]->setChecked(cases.Coché[k]);
    applicationEnCours = false;
    if (Index == 5)
        montrerBouton6(cases.Bouton6Visible);
}

void PanneauParamétrage::BTN_Click(int Index)
{
    if (Index == 2) {
        AnnulerParamétrage();
        return;
    }
    // Every object of both stages left out: nothing could be asked.
    if (AucunObjetEnJeu(e)) {
        Message(e.Textes.value(TexteAucunObjet), IcôneMessage::Exclamation, BoutonsMessage::OK,
                e.Textes.value(TexteErreur), parent->window());
        return;
    }
    ValiderParamétrage();
}

void PanneauParamétrage::ValiderParamétrage()
{
    e.RésultatDialogue = true;
    CasesParamétrage cases;
    for (int k = 1; k <= 6; ++k)
        cases.Coché[k] = Bouton[k]->isChecked();
    const int code = LireGrille(cases, e.OrdreEtapes);
    const bool changé = ParamétrageChangé(e, code, CodeEtapesInitial);
    const bool bouton5 = cases.Coché[5];
    const bool bouton6 = cases.Coché[6];

    const IssueValidation issue = IssueDeValidation(bouton5, bouton6, changé, SauvegardeInitiale, LancementInitial);
    if (issue == IssueValidation::QuestionTemporaire) {
        if (Message(e.Textes.value(TexteScoresNonSauvegardés), IcôneMessage::Question, BoutonsMessage::OuiNon,
                    e.Textes.value(TexteCertain), parent->window())
            != RéponseMessage::Oui)
            return;   // mode 4 goes on, unchanged
        AccepterParamétrageTemporaire(e, changé);
        e.RésultatDialogue = true;
    } else {
        // The file dialog reads it after a save: the new file becomes the launch file.
        e.UtiliserAuLancement = bouton6;
        if (issue == IssueValidation::EnregistrerSansScores || issue == IssueValidation::EnregistrerAvecScores) {
            e.ModeDialogue =
                issue == IssueValidation::EnregistrerSansScores ? DialogueEnregistrer : DialogueEnregistrerAvecScores;
            e.ModeSélection = SélectionParamétrages;
            OuvrirSélectionPartie(e, parent, &écran);
        } else if (issue == IssueValidation::FichierDeLancement) {
            EnregistrerRéglagesJoueur(e, {{ValeurLancement, e.NomFichierParam}}, parent->window());
        }
    }

    // Annuler in the file dialog: the panel stays open as it was, and OK may be pressed again.
    if (!e.RésultatDialogue)
        return;
    retourSansJeu();
}

// No game, no panel, no markers.
void PanneauParamétrage::retourSansJeu()
{
    MasquerPanneauParamétrage();
    RevenirSansPartie(e, écran);
}

void PanneauParamétrage::AnnulerParamétrage()
{
    // An OK refused earlier (No to the question, Annuler in the file dialog) wrote the grid into
    // the order; the set-up in memory goes back to the one on disk.
    e.OrdreEtapes = OrdreEtapesInitial;
    e.ModeJeu = Modes::Aucun;
    écran.DisposerEcranJeu();
    e.ModeRévision = false;
    écran.MettreEnPageCarte();
    écran.AfficherTousMarqueurs();
}
