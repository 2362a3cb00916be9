/*
 * Runs the sheet editor dialog. The constructor builds the name line, the description box and five
 * icon buttons, then Form_Load opens the current language's information file in fichier_ and shows
 * sheet 1. Each navigation button first calls EnregistrerSiModifiée, which compares the boxes with
 * NomFicheLu and TexteFicheLu (set when the sheet was shown) and writes the sheet only when one
 * differs and ContrôlerFiche finds no problem. When a save fails, the window stays on the same
 * sheet. Closing by the button, Escape or the close box takes the same save path before the file
 * is closed and the dialog accepted.
 */
#include "infosheets/Edition.h"

#include "data/FichierInfo.h"
#include "infosheets/HabillageFiches.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "setup/Centrage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace {

constexpr int SujetAideEdition = 10;
constexpr int TexteTitreEdition = 185;   // "Modification de la description des fleuves ou sommets"
// Sheets are numbered from PremièreFiche to DernièreFiche; Left and Right stop at these bounds
// instead of wrapping round.
constexpr int PremièreFiche = 1;
constexpr int DernièreFiche = NbFichesInfo;

const QString TitreErreur = QStringLiteral("Erreur...");

// A flat 32-pixel icon button whose picture comes from the fiches resource folder by name. The
// accessible name stands in for the missing caption, and autoDefault is off so that the button
// does not become the dialog's default button when it has the focus.
QPushButton* boutonIcône(QWidget* parent, const QString& image, const QString& nom, const QRect& place)
{
    auto* b = new QPushButton(parent);
    b->setGeometry(place);
    b->setIcon(QIcon(QStringLiteral(":/images/fiches/%1.png").arg(image)));
    b->setIconSize(QSize(32, 32));
    b->setAccessibleName(nom);
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
    return b;
}

}   // namespace

// fichier_ is constructed with TailleFicheInfo; it is opened only in Form_Load.
Edition::Edition(Etat& état, QWidget* parent) : QDialog(parent), e(état), fichier_(TailleFicheInfo)
{
    setObjectName(QStringLiteral("Edition"));
    HabillerFenêtreFiche(*this, LargeurEdition, HauteurEdition, SujetAideEdition);

    // Under the description box: seen only while that box is hidden.
    LBL_fichier = new QLabel(QStringLiteral("Fichier à éditer"), this);
    LBL_fichier->setGeometry(72, 88, 265, 25);
    HabillerEtiquetteFiche(*LBL_fichier);

    LBL_Pays = new QLineEdit(this);
    LBL_Pays->setGeometry(16, 16, 369, 25);
    HabillerTexteFiche(*LBL_Pays);
    LBL_Pays->setAlignment(Qt::AlignCenter);
    LBL_Pays->setFocusPolicy(Qt::ClickFocus);   // not a tab stop
    // The name line, the description box and the four navigation buttons are hidden here and shown
    // together at the end of Form_Load.
    LBL_Pays->hide();

    TXT_INFOS = new QPlainTextEdit(this);
    TXT_INFOS->setGeometry(32, 56, 337, 233);
    HabillerTexteFiche(*TXT_INFOS);
    TXT_INFOS->setFocusPolicy(Qt::ClickFocus);
    TXT_INFOS->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TXT_INFOS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TXT_INFOS->hide();

    BTN_Up = boutonIcône(this, QStringLiteral("premiere"), QStringLiteral("Première fiche"), QRect(32, 344, 33, 33));
    BTN_Left =
        boutonIcône(this, QStringLiteral("precedente"), QStringLiteral("Fiche précédente"), QRect(168, 344, 33, 33));
    BTN_Right =
        boutonIcône(this, QStringLiteral("suivante"), QStringLiteral("Fiche suivante"), QRect(216, 344, 33, 33));
    BTN_Down = boutonIcône(this, QStringLiteral("derniere"), QStringLiteral("Dernière fiche"), QRect(336, 344, 33, 33));
    BTN_quit = boutonIcône(this, QStringLiteral("fermer"), QStringLiteral("Fermer"), QRect(192, 392, 41, 41));
    for (QPushButton* b : {BTN_Up, BTN_Left, BTN_Right, BTN_Down})
        b->hide();

    // Tab runs through the five buttons only; both text boxes have ClickFocus and take no Tab
    // stop.
    setTabOrder(BTN_Up, BTN_Left);
    setTabOrder(BTN_Left, BTN_Right);
    setTabOrder(BTN_Right, BTN_Down);
    setTabOrder(BTN_Down, BTN_quit);

    connect(BTN_Up, &QPushButton::clicked, this, [this] { BTN_Up_Click(); });
    connect(BTN_Left, &QPushButton::clicked, this, [this] { BTN_Left_Click(); });
    connect(BTN_Right, &QPushButton::clicked, this, [this] { BTN_Right_Click(); });
    connect(BTN_Down, &QPushButton::clicked, this, [this] { BTN_Down_Click(); });
    connect(BTN_quit, &QPushButton::clicked, this, [this] { BTN_quit_Click(); });

    // BTN_Up is shown only at the end of Form_Load, so it is given the focus after that.
    Form_Load();
    BTN_Up->setFocus();
}

Edition::~Edition() = default;   // an open file is closed with the window

void Edition::Form_Load()
{
    CentrerDansZoneTravail(e, *this, LargeurEdition, HauteurEdition);
    setWindowTitle(e.Textes.value(TexteTitreEdition));

    // value() gives an empty path for a language without an entry.
    chemin_ = e.CheminsInfo.value(e.Langue);
    // Created empty when missing. A file that cannot be written is shown for reading only: the
    // player could not save, and so could not close the window, after a change. Nothing but a
    // regular file of a sheet file's size is opened: a pipe or a device shows empty sheets.
    if (OuvrirFichierInfo(fichier_, chemin_) != OuvertureFichierInfo::Modifiable) {
        LBL_Pays->setReadOnly(true);
        TXT_INFOS->setReadOnly(true);
        Message(QStringLiteral("Le fichier d'information ne peut pas être modifié ; ses fiches sont seulement "
                               "affichées : ")
                    + chemin_,
                IcôneMessage::Information, BoutonsMessage::OK, TitreErreur, this);
    }

    // The first sheet is read before the widgets are shown, so the window appears with its text
    // already in place.
    MontrerFiche(PremièreFiche);

    for (QWidget* w : {static_cast<QWidget*>(BTN_quit), static_cast<QWidget*>(LBL_Pays),
                       static_cast<QWidget*>(TXT_INFOS), static_cast<QWidget*>(BTN_Up), static_cast<QWidget*>(BTN_Left),
                       static_cast<QWidget*>(BTN_Right), static_cast<QWidget*>(BTN_Down)})
        w->show();
}

// Wraps the free ::LireFiche and also keeps the description read in TexteFicheLu, which is the
// reference that Modifiée compares against.
TypeFiche Edition::LireFiche(int n)
{
    const TypeFiche fiche = ::LireFiche(fichier_, n);
    TexteFicheLu = fiche.Texte;
    return fiche;
}

void Edition::MontrerFiche(int n)
{
    // This number is the one EnregistrerSiModifiée saves to and the one that Left and Right step
    // from.
    NumFicheEdition = n;
    // Read once: another editor may write the record between two reads, and the text shown
    // must be the one the change is measured against.
    const TypeFiche fiche = LireFiche(n);
    // The box shows the description in display form (TexteFicheVersAffichage); TexteSaisi turns it
    // back into the file's form for comparing and saving.
    TXT_INFOS->setPlainText(TexteFicheVersAffichage(fiche.Texte));
    LBL_Pays->setText(fiche.Nom);
    LBL_Pays->setCursorPosition(0);
    // Taken back from the box rather than from fiche.Nom, so that Modifiée compares against the
    // text as the line edit holds it and does not report a change the player did not make.
    NomFicheLu = LBL_Pays->text();
}

QString Edition::TexteSaisi() const
{
    // The raw text keeps no-break spaces; its paragraph and line separators are line breaks.
    QString texte = TXT_INFOS->document()->toRawText();
    texte.replace(QChar::ParagraphSeparator, u'\n');
    texte.replace(QChar::LineSeparator, u'\n');
    // The text is converted back to the file's form, so it can be compared with what was read and
    // written as it stands.
    return AffichageVersTexteFiche(texte);
}

bool Edition::Modifiée() const
{
    // A change to the name alone or to the description alone is enough to need a save.
    return LBL_Pays->text() != NomFicheLu || TexteSaisi() != AffichageVersTexteFiche(TexteFicheLu);
}

bool Edition::EnregistrerFiche(int n)
{
    // The sheet is built from the boxes as they stand. It is checked before anything is written,
    // so a rejected sheet leaves the file unchanged and the typed text stays in the boxes.
    const TypeFiche fiche{LBL_Pays->text(), TexteSaisi()};
    const ContrôleFiche contrôle = ContrôlerFiche(fiche);
    switch (contrôle.problème) {
    case ProblèmeFiche::TropLongue:
        Message(QStringLiteral("Erreur à l'enregistrement de cette fiche ; la longueur de l'enregistrement est de ")
                    + QString::number(contrôle.longueur) + QStringLiteral(" pour un maximum autorisé de 650"),
                IcôneMessage::Information, BoutonsMessage::OK, TitreErreur, this);
        return false;
    case ProblèmeFiche::CaractèreHorsCodePage: {
        // Gives the first code point in upper-case hexadecimal, padded to at least four digits: é
        // (E9) gives 00E9. A character held as a surrogate pair yields its full code point, for
        // example 1F600.
        const QString code =
            QString::number(contrôle.caractère.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0');
        Message(QStringLiteral("Erreur à l'enregistrement de cette fiche ; le caractère « %1 » (U+%2) ne peut pas "
                               "être enregistré dans le fichier d'information. Remplacez-le ou supprimez-le.")
                    .arg(contrôle.caractère, code),
                IcôneMessage::Information, BoutonsMessage::OK, TitreErreur, this);
        return false;
    }
    // Only a sheet with no problem reaches the write.
    case ProblèmeFiche::Aucun: break;
    }
    // Only record n is written. On failure, the caller stays on this sheet with the typed text.
    if (!EcrireFiche(fichier_, n, fiche)) {
        Message(QStringLiteral("Erreur à l'enregistrement de cette fiche ; le fichier ne peut pas être écrit : ")
                    + chemin_,
                IcôneMessage::Information, BoutonsMessage::OK, TitreErreur, this);
        return false;
    }
    return true;
}

// The save runs only when Modifiée is true. A true result means the player may leave the sheet
// shown.
bool Edition::EnregistrerSiModifiée() { return !Modifiée() || EnregistrerFiche(NumFicheEdition); }

void Edition::BTN_Up_Click()
{
    if (EnregistrerSiModifiée())
        MontrerFiche(PremièreFiche);
}

void Edition::BTN_Left_Click()
{
    // On sheet 1, Left still saves a change but moves nowhere.
    if (EnregistrerSiModifiée() && NumFicheEdition != PremièreFiche)
        MontrerFiche(NumFicheEdition - 1);
}

void Edition::BTN_Right_Click()
{
    // On the last sheet, Right still saves a change but moves nowhere.
    if (EnregistrerSiModifiée() && NumFicheEdition != DernièreFiche)
        MontrerFiche(NumFicheEdition + 1);
}

void Edition::BTN_Down_Click()
{
    if (EnregistrerSiModifiée())
        MontrerFiche(DernièreFiche);
}

void Edition::BTN_quit_Click()
{
    if (!EnregistrerSiModifiée())
        return;   // stays open with the text typed
    // The file is closed here, before the dialog returns from its modal run.
    fichier_.Fermer();
    // Hiding the boxes and buttons leaves LBL_fichier visible where the description box was.
    LBL_fichier->show();
    for (QWidget* w :
         {static_cast<QWidget*>(LBL_Pays), static_cast<QWidget*>(TXT_INFOS), static_cast<QWidget*>(BTN_Up),
          static_cast<QWidget*>(BTN_Left), static_cast<QWidget*>(BTN_Right), static_cast<QWidget*>(BTN_Down)})
        w->hide();
    accept();
}

// Escape and the close box save or refuse exactly as BTN_quit_Click does. When closing goes ahead,
// the dialog ends with accept, not with the base reject.
void Edition::reject() { BTN_quit_Click(); }

void AfficherEdition(Etat& e, QWidget* parent)
{
    // The dialog lives on the stack and is destroyed when ExécuterModal returns.
    Edition fenêtre(e, parent);
    ExécuterModal(fenêtre);
}
