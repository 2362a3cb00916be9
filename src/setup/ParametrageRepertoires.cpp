/*
 * A modal dialog that picks a folder from linked drive, folder and file lists, then stores it as
 * the save folder or the information folder. Form_Load chooses the file pattern, heading and
 * starting folder from e.ModeDialogue; the list signals keep the path box, the file list and the
 * drive list on the same folder. A hidden line field, opened by Command1, creates a subfolder and
 * enters it. OK first creates any pending subfolder, tests that the highlighted folder can be
 * written, then updates Etat and the player settings and accepts.
 */
#include "setup/ParametrageRepertoires.h"

#include "data/Chemins.h"
#include "platform/Aide.h"
#include "platform/Ecran.h"
#include "platform/ListesDisque.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Polices.h"
#include "setup/Centrage.h"
#include "setup/ReglagesJoueur.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <cmath>

namespace {

// Help topic shared by the dialog and each of its controls.
constexpr int SujetAideRépertoires = 180;

// An index past the end of the texts gives an empty string instead of reading out of range.
QString Texte(const Etat& e, int i) { return i < e.Textes.size() ? e.Textes[i] : QString(); }

// The path box must end with '/' because subfolder names are appended to its text directly.
QString AvecSéparateurFinal(const QString& chemin) { return chemin.endsWith(u'/') ? chemin : chemin + u'/'; }

// The heading keeps its designed box: our bold sans is wider than the original system font, so
// a heading that would not fit on its lines gets a slightly smaller size.
void AjusterEntête(QLabel* entête)
{
    QFont police = entête->font();
    // The 10000 px height lets the bounding rectangle measure the whole wrapped text, which is
    // then compared with the label's own height.
    const QRect cadre(0, 0, entête->width(), 10000);
    // Steps of 0.25 pt from 9.75 reach 7.0 exactly after 11 steps; the loop stops there even if
    // the text still overflows.
    while (police.pointSizeF() > 7.0
           && QFontMetrics(police).boundingRect(cadre, Qt::TextWordWrap | Qt::AlignHCenter, entête->text()).height()
               > entête->height())
        police.setPointSizeF(police.pointSizeF() - 0.25);
    entête->setFont(police);
}

void MessageErreur(const Etat& e, int texte, QWidget* parent)
{
    // Text 46 is the caption, the same one the set-up panel uses as its error title.
    Message(Texte(e, texte), IcôneMessage::Information, BoutonsMessage::OK, Texte(e, 46), parent);
}

}   // namespace

ParamétrageRépertoires::ParamétrageRépertoires(Etat& etat, QWidget* parent) : QDialog(parent), e(etat)
{
    setObjectName(QStringLiteral("ParamétrageRépertoires"));
    setFixedSize(284, 345);
    FixerCadreFixe(*this);

    Entête = new QLabel(this);
    Entête->setGeometry(0, 8, 268, 38);
    QFont gras = Police(QStringLiteral("System"), 10, true);
    gras.setPointSizeF(9.75);
    Entête->setFont(gras);
    Entête->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Entête->setWordWrap(true);

    const QFont police = Police(QStringLiteral("MS Sans Serif"), 8);

    Répertoire = new ListeDossiers(this);
    Répertoire->setGeometry(0, 46, 129, 126);
    Répertoire->setFont(police);

    Fichier = new ListeFichiers(this);
    Fichier->setGeometry(146, 47, 121, 149);
    Fichier->setFont(police);
    Fichier->setEnabled(false);   // for information only

    Lecteur = new ListeLecteurs(this);
    Lecteur->setGeometry(1, 184, 129, 21);
    Lecteur->setFont(police);

    // Shows the chosen folder with its final '/'; disabled, so only the lists change it.
    NomFichier = new QLineEdit(this);
    NomFichier->setGeometry(5, 219, 264, 22);
    NomFichier->setFont(police);
    NomFichier->setEnabled(false);

    Command1 = new QToolButton(this);
    Command1->setGeometry(8, 248, 25, 25);
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    Command1->setIconSize(QSize(20, 20));
    Command1->setToolTip(QStringLiteral("Création d'un sous répertoire"));

    SousRépertoire = new QLineEdit(this);
    SousRépertoire->setGeometry(40, 248, 120, 22);
    SousRépertoire->setFont(police);
    SousRépertoire->hide();
    // The filter catches Return in this field and the field's loss of focus.
    SousRépertoire->installEventFilter(this);

    Bouton_OK = new QPushButton(QStringLiteral("OK"), this);
    Bouton_OK->setGeometry(120, 304, 50, 36);
    Bouton_OK->setFont(police);

    // The tab chain starts at OK, which also takes the initial focus.
    setTabOrder(Bouton_OK, NomFichier);
    setTabOrder(NomFichier, Fichier);
    setTabOrder(Fichier, Répertoire);
    setTabOrder(Répertoire, Lecteur);
    setTabOrder(Lecteur, Command1);
    setTabOrder(Command1, SousRépertoire);

    for (QObject* o : {static_cast<QObject*>(this), static_cast<QObject*>(Répertoire), static_cast<QObject*>(Fichier),
                       static_cast<QObject*>(Lecteur), static_cast<QObject*>(NomFichier),
                       static_cast<QObject*>(SousRépertoire), static_cast<QObject*>(Bouton_OK)})
        FixerSujetAide(o, SujetAideRépertoires);

    connect(Lecteur, &ListeLecteurs::changement, this, &ParamétrageRépertoires::Lecteur_Change);
    connect(Répertoire, &ListeDossiers::changement, this, &ParamétrageRépertoires::Répertoire_Change);
    connect(Répertoire, &ListeDossiers::surlignage, this, &ParamétrageRépertoires::Répertoire_Surlignage);
    connect(Command1, &QToolButton::clicked, this, &ParamétrageRépertoires::Command1_Click);
    connect(Bouton_OK, &QPushButton::clicked, this, &ParamétrageRépertoires::Bouton_OK_Click);

    // Runs after the connections, so any change signals raised while setting the initial paths
    // already reach the handlers.
    Form_Load();
    Bouton_OK->setFocus();
}

void ParamétrageRépertoires::Form_Load()
{
    // Centred in the work area, counted from the screen's top-left corner.
    e.ZoneTravail = LireEcran().zoneTravail;
    const QRect& zone = e.ZoneTravail;
    // Half the spare room, rounded down: a 1280 × 1024 work area and the 284 × 345 dialog give
    // (498, 339).
    move(static_cast<int>(std::floor((zone.width() - width()) / 2.0)),
         static_cast<int>(std::floor((zone.height() - height()) / 2.0)));

    setWindowTitle(Texte(e, 145));

    // The current folder comes first, so the .SCL case starts in the folder the save folder was
    // made current at.
    Répertoire->DéfinirChemin(QDir::currentPath());
    if (e.ModeDialogue == 7) {
        Fichier->DéfinirMotif(QStringLiteral("*") + QStringLiteral(".SCL"));
        Entête->setText(Texte(e, 143));
    } else {
        Fichier->DéfinirMotif(QStringLiteral("*.INF"));
        Entête->setText(Texte(e, 144));
        Répertoire->DéfinirChemin(e.RépertoireInformation);   // stays on the current folder when missing
    }
    // Fitted only after the heading's text is set, since the fit depends on it.
    AjusterEntête(Entête);
    Lecteur->MontrerLecteurDe(Répertoire->Chemin());
    NomFichier->setText(AvecSéparateurFinal(Répertoire->Chemin()));
}

// Override cursors stack: each one set is restored until none is left.
void ParamétrageRépertoires::Form_Activate()
{
    // The dialog may open while the main window's load shows the hourglass.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void ParamétrageRépertoires::changeEvent(QEvent* événement)
{
    // Only on gaining activation, not on losing it.
    if (événement->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    QDialog::changeEvent(événement);
}

void ParamétrageRépertoires::keyPressEvent(QKeyEvent* événement)
{
    // No cancel button: Escape does not close the dialog.
    if (événement->key() == Qt::Key_Escape) {
        // Accepting the key keeps QDialog from rejecting the dialog on Escape.
        événement->accept();
        return;
    }
    QDialog::keyPressEvent(événement);
}

// The drive list follows the folder list back when the chosen drive cannot be opened.
void ParamétrageRépertoires::Lecteur_Change()
{
    // A volume that cannot be read leaves the lists where they were.
    if (!Répertoire->DéfinirChemin(Lecteur->Lecteur()))
        Lecteur->MontrerLecteurDe(Répertoire->Chemin());
}

void ParamétrageRépertoires::Répertoire_Change()
{
    // Path box, file list and drive list all follow the folder just entered.
    NomFichier->setText(AvecSéparateurFinal(Répertoire->Chemin()));
    Fichier->DéfinirChemin(Répertoire->Chemin());
    Lecteur->MontrerLecteurDe(Répertoire->Chemin());
}

void ParamétrageRépertoires::Répertoire_Surlignage()
{
    // What OK stores is what the player sees: the box and the file list follow the highlight.
    const QString dossier = Répertoire->CheminSurligné();
    // Nothing highlighted: the box and file list keep the folder they show.
    if (dossier.isEmpty())
        return;
    NomFichier->setText(AvecSéparateurFinal(dossier));
    Fichier->DéfinirChemin(dossier);
}

void ParamétrageRépertoires::Command1_Click()
{
    SousRépertoire->show();
    SousRépertoire->setFocus(Qt::OtherFocusReason);
}

bool ParamétrageRépertoires::eventFilter(QObject* objet, QEvent* événement)
{
    if (objet == SousRépertoire) {
        if (événement->type() == QEvent::KeyPress) {
            const int touche = static_cast<QKeyEvent*>(événement)->key();
            if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
                SousRépertoire_Entrée();
                // Consumed here so the dialog's default-button handling never sees this Return.
                return true;
            }
        } else if (événement->type() == QEvent::FocusOut) {
            // Hidden when the focus goes to another control of the dialog, not when a message
            // box or another window takes it.
            const Qt::FocusReason raison = static_cast<QFocusEvent*>(événement)->reason();
            // Window activation and popups are excluded so that an error message from creating the
            // folder leaves the field shown.
            if (raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason)
                SousRépertoire->hide();
        }
    }
    // Every other event, and the key and focus events not consumed above, go on to QDialog.
    return QDialog::eventFilter(objet, événement);
}

void ParamétrageRépertoires::SousRépertoire_Entrée()
{
    if (CréerSousRépertoire()) {
        entrerDansSousRépertoire();
    } else if (SousRépertoire->isVisible()) {
        // After a failure the field gets its focus back, its text kept for correction.
        SousRépertoire->setFocus(Qt::OtherFocusReason);
    }
}

void ParamétrageRépertoires::entrerDansSousRépertoire()
{
    // The path box ends with '/', so this is the full path of the folder just created.
    Répertoire->DéfinirChemin(NomFichier->text() + SousRépertoire->text());
    Répertoire->Actualiser();
    // Cleared before the focus leaves, so that a later OK finds no pending name.
    SousRépertoire->clear();
    Répertoire->setFocus(Qt::OtherFocusReason);
    SousRépertoire->hide();
}

bool ParamétrageRépertoires::CréerSousRépertoire()
{
    const QString nom = SousRépertoire->text();
    // An empty name fails silently, with no message.
    if (nom.isEmpty())
        return false;
    const QString nouveau = NomFichier->text() + nom;
    if (QFileInfo(nouveau).isDir()) {
        // The folder already exists: text 125, and nothing is created.
        MessageErreur(e, 125, this);
        return false;
    }
    // Created and checked without changing the current folder: names without a folder must
    // keep resolving in the save folder.
    if (!QDir().mkdir(nouveau) || !QFileInfo(nouveau).isDir() || !QFileInfo(nouveau).isExecutable()) {
        // Creation failed, or the result is not a folder that can be entered: text 120.
        MessageErreur(e, 120, this);
        return false;
    }
    return true;
}

void ParamétrageRépertoires::Bouton_OK_Click()
{
    // A name typed but not confirmed with Return is created and entered first; if that fails, OK
    // goes on with the highlighted folder.
    if (!SousRépertoire->text().isEmpty() && CréerSousRépertoire())
        entrerDansSousRépertoire();

    const QString dossier = Répertoire->CheminSurligné();
    // The test is given a copy, so dossier keeps its value whatever the test does to its argument.
    QString copie = dossier;
    if (!TesterEcritureDossier(copie)) {
        MessageErreur(e, 119, this);
        return;
    }

    // The folder is used for this run whether or not the registry keeps it.
    RéglagesJoueur réglages;
    // Mode 6 sets only the information folder; any other mode sets the save folder and resets the
    // launch file to TORVANE.SCL inside it.
    if (e.ModeDialogue != 6) {
        réglages = {{QStringLiteral("répertoire"), dossier},
                    {QStringLiteral("fichier de lancement"), CheminComplet(dossier, QStringLiteral("TORVANE.SCL"))}};
        e.RépertoireSauvegarde = dossier;
        // No drive letters here: making the folder current is enough.
        QDir::setCurrent(e.RépertoireSauvegarde);
        // A bare file name, which resolves in the folder just made current.
        e.NomFichierParam = QStringLiteral("TORVANE.SCL");
    } else {
        réglages = {{QStringLiteral("répertoire information"), dossier}};
        e.RépertoireInformation = dossier;
    }
    EnregistrerRéglagesJoueur(e, réglages, this);
    // Accepted only after the settings are written; a failed folder test returns earlier and keeps
    // the dialog open.
    accept();
}

// True only when OK accepted the dialog; Escape never closes it.
bool AfficherParamétrageRépertoires(Etat& e, QWidget* parent)
{
    // The dialog lives on the stack for the length of the modal run.
    ParamétrageRépertoires dialogue(e, parent);
    return ExécuterModal(dialogue) == QDialog::Accepted;
}
