/*
 * Runs the file dialog that saves or loads either a game in progress (.CAL) or a set-up file
 * (.SCL), the kind being chosen from e.ModeSélection through Sorte. The constructor lays out
 * fixed-geometry widgets and links the lists: a drive change moves the folder list, and a folder
 * change refills the file list and re-selects the drive. OK, Enter in the name box, or a
 * double-click while loading all go through BoutonOK_Click to enregistrer or charger. These check
 * the name or selection, do the work, gather the player's choices into one RéglagesJoueur written
 * once, update the main screen and close the dialog.
 */
#include "setup/SelectionPartie.h"

#include "data/Chemins.h"
#include "data/FichierLancement.h"
#include "engine/Partie.h"
#include "engine/Regles.h"
#include "platform/Aide.h"
#include "platform/FichiersSurs.h"
#include "platform/ListesDisque.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Polices.h"
#include "setup/Centrage.h"
#include "setup/PorteurEcran.h"
#include "setup/SauvegardePartie.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtDebug>

#include <climits>
#include <unistd.h>

namespace {

// Help topic attached to the dialog and to each widget listed in the constructor.
constexpr int SujetAideSélection = 10;
// Client size in pixels, used both for setFixedSize and for centring in the work area.
constexpr int LargeurClient = 312;
constexpr int HauteurClient = 306;

// Texts of the dialog, by kind of file.
struct TextesSorte {
    const char* extension;
    // Indices into e.Textes: the window title, the heading when saving, the heading when loading,
    // and the message for a load with nothing selected.
    int titre, entêteEnregistrer, entêteCharger, aucunFichier;
};
constexpr TextesSorte TextesParties{".CAL", 89, 92, 90, 7};         // "Arrêt en cours de jeu" ...
constexpr TextesSorte TextesParamétrages{".SCL", 87, 93, 88, 10};   // "Paramétrage de la partie" ...

constexpr int TexteNomObligatoire = 3;   // "La saisie d'un nom de fichier valide est obligatoire !"
constexpr int TitreNomObligatoire = 4;   // "Courage"
constexpr int TexteFichierExiste = 5;    // "Un peu d'imagination... ce fichier existe déjà sur le disque !"
constexpr int TitreFichierExiste = 6;    // "Pas d'accord avec vous"
constexpr int TitreAucunFichier = 8;     // "M'enffffin"
constexpr int TexteParDéfautAuLancement = 9;
constexpr int TexteNonInterprétable = 27;   // "Le fichier sélectionné n'est pas interprétable !"
constexpr int TitreErreurFormat = 28;       // "Erreur de format"
constexpr int TitreErreur = 46;             // "Erreur"
constexpr int TexteAnnuler = 80;
constexpr int TitreChargementParamétrage = 109;
constexpr int TexteRépertoireParDéfaut = 117;   // "Souhaitez-vous utiliser comme répertoire par défaut "
constexpr int TitreChoixRépertoire = 118;
constexpr int TexteEcritureImpossible = 119;

// Any ModeSélection other than SélectionParamétrages, including an unexpected value, gets the
// saved-game texts and extension.
const TextesSorte& Sorte(const Etat& e)
{
    return e.ModeSélection == SélectionParamétrages ? TextesParamétrages : TextesParties;
}

// A typed name names a file in the folder shown, nothing else: no folder, no wildcard.
bool NomAdmissible(const QString& nom)
{
    // Only a blank name is refused here; otherwise the untrimmed name is used later, so leading
    // and trailing spaces stay in the file name.
    if (nom.trimmed().isEmpty())
        return false;
    // A slash would reach another folder and NUL cannot be in a path; the star, question mark and
    // brackets are refused as wildcard characters.
    for (const QChar c : nom)
        if (c == u'/' || c == QChar(0) || c == u'*' || c == u'?' || c == u'[' || c == u']')
            return false;
    return true;
}

// A name the file system cannot take in that folder (over NAME_MAX bytes, or a path over
// PATH_MAX, with room for the write's temporary copy): no file could be made of it, and the
// folder is not to blame.
bool NomTropLong(const QString& dossier, const QString& nomFichier)
{
    const QByteArray local = QFile::encodeName(dossier);
    // pathconf asks the file system holding the folder for its limits and returns -1 when a limit
    // is indefinite or the query fails, hence the fall-back to the compile-time constants.
    long maxNom = ::pathconf(local.constData(), _PC_NAME_MAX);
    long maxChemin = ::pathconf(local.constData(), _PC_PATH_MAX);
    if (maxNom <= 0)
        maxNom = NAME_MAX;
    if (maxChemin <= 0)
        maxChemin = PATH_MAX;
    // Both tests add LongueurSuffixeCopie. The name may reach maxNom exactly, but the path must
    // stay below maxChemin, leaving room for the terminating null byte that PATH_MAX counts. For
    // example, with maxNom 255 and a suffix of s bytes, a name of 255 − s bytes passes and one
    // byte more is refused.
    return QFile::encodeName(nomFichier).size() + LongueurSuffixeCopie > maxNom
        || QFile::encodeName(CheminComplet(dossier, nomFichier)).size() + LongueurSuffixeCopie >= maxChemin;
}

// A folder as the default-folder question compares it: blanks and one final separator off.
QString DossierComparé(const QString& dossier)
{
    // Example: " /home/x/ " and "/home/x" compare equal; only one trailing slash goes, so
    // "/home/x//" still ends in a slash.
    QString d = dossier.trimmed();
    if (d.endsWith(u'/'))
        d.chop(1);
    return d;
}

// The heading keeps its designed box: our bold sans is wider than the original system font.
void AjusterEntête(QLabel* entête)
{
    // Starts at 9.75 points and steps down by 0.25 while the text is wider than the label. If it
    // is too wide at 9.75 and 9.5 but fits at 9.25, the loop runs twice; below 7 points it stops
    // even if the text still overflows. It needs the label's text and width already set, which
    // Form_Load provides.
    QFont police = Police(QStringLiteral("System"), 10, true);
    police.setPointSizeF(9.75);
    while (police.pointSizeF() > 7.0 && QFontMetrics(police).horizontalAdvance(entête->text()) > entête->width())
        police.setPointSizeF(police.pointSizeF() - 0.25);
    entête->setFont(police);
}

}   // namespace

SélectionPartie::SélectionPartie(Etat& etat, InterfaceEcran& écranPrincipal, QWidget* parent)
    : QDialog(parent), e(etat), écran(écranPrincipal)
{
    setObjectName(QStringLiteral("SélectionPartie"));
    // The customize hint with only the title and close hints leaves no minimise, maximise or help
    // buttons; the fixed size keeps the designed coordinates valid.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(LargeurClient, HauteurClient);

    const QFont police = Police(QStringLiteral("MS Sans Serif"), 8);

    Entête = new QLabel(this);
    Entête->setGeometry(22, 9, 268, 22);
    Entête->setAlignment(Qt::AlignCenter);

    Répertoire = new ListeDossiers(this);
    Répertoire->setGeometry(22, 39, 129, 126);
    Répertoire->setFont(police);

    Lecteur = new ListeLecteurs(this);
    Lecteur->setGeometry(23, 178, 129, 21);
    Lecteur->setFont(police);

    Fichier = new ListeFichiers(this);
    Fichier->setGeometry(168, 40, 121, 162);
    Fichier->setFont(police);

    NomFichier = new QLineEdit(this);
    NomFichier->setGeometry(171, 212, 120, 22);
    NomFichier->setFont(police);
    // The filter lets Enter in the name box trigger OK (see eventFilter), since no button is the
    // default.
    NomFichier->installEventFilter(this);

    BoutonOK = new QPushButton(QStringLiteral("OK"), this);
    BoutonOK->setGeometry(24, 264, 50, 36);
    BoutonOK->setFont(police);
    BoutonAnnuler = new QPushButton(this);
    BoutonAnnuler->setGeometry(216, 264, 74, 34);
    BoutonAnnuler->setFont(police);
    // Neither button is the window's default: Enter in the lists does nothing.
    for (QPushButton* b : {BoutonOK, BoutonAnnuler}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // Tab order runs drive, folder, files, name, OK, Annuler, whatever the order the widgets were
    // created in.
    setTabOrder(Lecteur, Répertoire);
    setTabOrder(Répertoire, Fichier);
    setTabOrder(Fichier, NomFichier);
    setTabOrder(NomFichier, BoutonOK);
    setTabOrder(BoutonOK, BoutonAnnuler);

    for (QObject* o : std::initializer_list<QObject*>{this, Entête, Répertoire, Lecteur, Fichier, NomFichier, BoutonOK,
                                                      BoutonAnnuler})
        FixerSujetAide(o, SujetAideSélection);

    connect(Lecteur, &ListeLecteurs::changement, this, &SélectionPartie::Lecteur_Change);
    connect(Répertoire, &ListeDossiers::changement, this, &SélectionPartie::Répertoire_Change);
    // refus carries the folder the list could not open, and the message names it.
    connect(Répertoire, &ListeDossiers::refus, this, [this](const QString& dossier) {
        Message(QStringLiteral("Le dossier « %1 » ne peut pas être ouvert : il n'existe plus, le disque n'est pas "
                               "prêt ou vous n'avez pas le droit de le lire.")
                    .arg(dossier),
                IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(TitreErreur), this);
    });
    connect(Fichier, &QListWidget::itemDoubleClicked, this, &SélectionPartie::Fichier_DblClick);
    connect(BoutonOK, &QPushButton::clicked, this, &SélectionPartie::BoutonOK_Click);
    connect(BoutonAnnuler, &QPushButton::clicked, this, &SélectionPartie::BoutonAnnuler_Click);

    // Runs last, so every widget it configures already exists.
    Form_Load();
}

QString SélectionPartie::extension() const { return QString::fromLatin1(Sorte(e).extension); }

void SélectionPartie::Form_Load()
{
    const TextesSorte& sorte = Sorte(e);
    setWindowTitle(e.Textes.value(sorte.titre));
    // The file list shows only names matching *.CAL or *.SCL.
    Fichier->DéfinirMotif(QStringLiteral("*") + extension());
    BoutonAnnuler->setText(e.Textes.value(TexteAnnuler));
    CentrerDansZoneTravail(e, *this, LargeurClient, HauteurClient);
    // Any request other than a load, including a save with scores, shows the name box.
    if (e.ModeDialogue != DialogueCharger) {
        Entête->setText(e.Textes.value(sorte.entêteEnregistrer));
        NomFichier->show();
    } else {
        Entête->setText(e.Textes.value(sorte.entêteCharger));
        NomFichier->hide();
    }
    AjusterEntête(Entête);
    // The dialog opens on the process's current directory, which a Yes in
    // ProposerRépertoireParDéfaut changes; the drive list then follows that folder.
    Répertoire->DéfinirChemin(QDir::currentPath());
    Lecteur->MontrerLecteurDe(Répertoire->Chemin());
}

void SélectionPartie::Form_Activate()
{
    // ActivationChange arrives each time the window becomes active again, for example after a
    // message box closes; the flag sets the first focus only once.
    if (activée)
        return;
    activée = true;
    // Only a plain save focuses the name box; a save with scores and a load focus the drive list.
    if (e.ModeDialogue == DialogueEnregistrer)
        NomFichier->setFocus(Qt::OtherFocusReason);
    else
        Lecteur->setFocus(Qt::OtherFocusReason);
}

void SélectionPartie::changeEvent(QEvent* événement)
{
    if (événement->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    QDialog::changeEvent(événement);
}

void SélectionPartie::Lecteur_Change()
{
    // A volume that cannot be read leaves the lists where they were (the folder list says why).
    if (!Répertoire->DéfinirChemin(Lecteur->Lecteur()))
        Lecteur->MontrerLecteurDe(Répertoire->Chemin());
}

void SélectionPartie::Répertoire_Change()
{
    // The file list is refilled first, then the drive list is matched to the new folder.
    Fichier->DéfinirChemin(Répertoire->Chemin());
    Lecteur->MontrerLecteurDe(Répertoire->Chemin());
}

void SélectionPartie::Fichier_DblClick()
{
    // When loading, a double-click acts as OK on the clicked file. When saving, it copies the
    // file's name into the name box, where enregistrer later strips the extension.
    if (e.ModeDialogue == DialogueCharger) {
        BoutonOK_Click();
        return;
    }
    if (QListWidgetItem* élément = Fichier->currentItem())
        NomFichier->setText(élément->text());
}

bool SélectionPartie::eventFilter(QObject* objet, QEvent* événement)
{
    if (objet == NomFichier && événement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(événement)->key();
        // Return on the main keyboard and Enter on the keypad both submit; returning true consumes
        // the key, so keyPressEvent never sees it.
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            BoutonOK_Click();
            return true;
        }
    }
    return QDialog::eventFilter(objet, événement);
}

void SélectionPartie::keyPressEvent(QKeyEvent* événement)
{
    switch (événement->key()) {
    case Qt::Key_Escape:
        // Only the two buttons (and the window's close control) close the dialog.
        événement->accept();
        return;
    // Enter clicks the focused push button, if there is one; in the lists it is accepted and does
    // nothing, so QDialog's default handling never accepts the dialog.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* bouton = qobject_cast<QPushButton*>(focusWidget()))
            bouton->click();
        événement->accept();
        return;
    default: QDialog::keyPressEvent(événement);
    }
}

void SélectionPartie::reject()
{
    // The window's close control is Annuler.
    BoutonAnnuler_Click();
}

void SélectionPartie::BoutonAnnuler_Click()
{
    // Only this path writes False; a load leaves RésultatDialogue as it was.
    e.RésultatDialogue = false;
    done(QDialog::Rejected);
}

void SélectionPartie::BoutonOK_Click()
{
    // A ModeDialogue other than 1, 2 or 3 makes OK do nothing.
    if (e.ModeDialogue == DialogueEnregistrer || e.ModeDialogue == DialogueEnregistrerAvecScores)
        enregistrer();
    else if (e.ModeDialogue == DialogueCharger)
        charger();
}

void SélectionPartie::enregistrer()
{
    QString nom = NomFichier->text();
    // Everything from the first dot on is dropped and the kind's extension is appended. For a
    // saved game, "partie.old.txt" becomes "partie.CAL", and the box shows that name even when it
    // is then refused.
    const qsizetype point = nom.indexOf(u'.');
    if (point >= 0)
        nom.truncate(point);
    NomFichier->setText(nom + extension());
    // A name too long for the file system is no valid name either.
    if (!NomAdmissible(nom) || NomTropLong(Fichier->Chemin(), nom + extension())) {
        Message(e.Textes.value(TexteNomObligatoire), IcôneMessage::Exclamation, BoutonsMessage::OK,
                e.Textes.value(TitreNomObligatoire), this);
        return;
    }
    const QString chemin = CheminComplet(Fichier->Chemin(), nom + extension());
    // exists follows symbolic links and is false for a link pointing nowhere; isSymLink catches
    // that case, so any link with this name is refused.
    if (QFileInfo::exists(chemin) || QFileInfo(chemin).isSymLink()) {
        Message(e.Textes.value(TexteFichierExiste), IcôneMessage::Exclamation, BoutonsMessage::OK,
                e.Textes.value(TitreFichierExiste), this);
        return;
    }

    RéglagesJoueur réglages;
    // EcrirePartie shows its own message when it fails, and the dialog stays open for another try.
    if (e.ModeSélection == SélectionParties) {
        if (!EcrirePartie(e, chemin, this))
            return;
        ProposerRépertoireParDéfaut(réglages);
    } else {
        // The folder is tested before any state changes, so a refusal leaves memory untouched.
        QString dossier = ExtraireRépertoire(chemin);
        if (!TesterEcritureDossier(dossier)) {
            Message(e.Textes.value(TexteEcritureImpossible), IcôneMessage::Information, BoutonsMessage::OK,
                    e.Textes.value(TitreErreur), this);
            return;
        }
        // Kept to be put back if the file cannot be written: memory and the set-up file agree.
        const QString ancienNom = e.NomFichierParam;
        // Indexed 1..NbObjetsTotal like e.Objets; slot 0 is unused.
        std::array<bool, NbObjetsTotal + 1> anciensExclus{};
        for (int k = 1; k <= NbObjetsTotal; ++k)
            anciensExclus[k] = e.Objets[k].Exclu;

        // Before the write, each object's excluded flag is set to its placed flag, so the file is
        // written from that state.
        e.NomFichierParam = chemin;
        for (int k = 1; k <= NbObjetsTotal; ++k)
            e.Objets[k].Exclu = e.Objets[k].Placé;
        const bool avecScores = e.ModeDialogue == DialogueEnregistrerAvecScores;
        // On a failed write, the name and the flags go back to their saved values and the dialog
        // stays open; no message is shown here.
        if (!EcrireFichierLancement(e, avecScores)) {
            e.NomFichierParam = ancienNom;
            for (int k = 1; k <= NbObjetsTotal; ++k)
                e.Objets[k].Exclu = anciensExclus[k];
            return;
        }
        // A set-up saved without its scores also empties the best scores in memory, so memory
        // matches the file just written.
        if (!avecScores)
            ViderMeilleursScores(e);
        // The new file becomes the start-up file, and the default-folder question is asked, only
        // when the set-up is already used at every start.
        if (e.UtiliserAuLancement) {
            réglages.append({QStringLiteral("fichier de lancement"), e.NomFichierParam});
            ProposerRépertoireParDéfaut(réglages);
        }
    }
    // One registry write for this action's choices. A failure there is reported, but the save
    // still stands and the dialog closes with True.
    EnregistrerRéglagesJoueur(e, réglages, this);
    RevenirSansPartie(e, écran);
    e.RésultatDialogue = true;
    done(QDialog::Accepted);
}

void SélectionPartie::charger()
{
    // Only the first selected item is loaded.
    const QList<QListWidgetItem*> choisis = Fichier->selectedItems();
    if (choisis.isEmpty()) {
        Message(e.Textes.value(Sorte(e).aucunFichier), IcôneMessage::Exclamation, BoutonsMessage::OK,
                e.Textes.value(TitreAucunFichier), this);
        return;
    }
    const QString chemin = CheminComplet(Fichier->Chemin(), choisis.first()->text());

    if (e.ModeSélection == SélectionParties) {
        // After a false result the state is unchanged and the dialog stays open.
        if (!LirePartie(e, &écran, chemin, this)) {
            Message(e.Textes.value(TexteNonInterprétable), IcôneMessage::Exclamation, BoutonsMessage::OK,
                    e.Textes.value(TitreErreurFormat), this);
            return;
        }
        // A saved game is resumed once.
        QFile::remove(chemin);
        RéglagesJoueur réglages;
        // The default-folder question comes only after a successful restore, and its answer is
        // written at once.
        ProposerRépertoireParDéfaut(réglages);
        EnregistrerRéglagesJoueur(e, réglages, this);
        // The screen is redrawn from the restored state in this order: layout, game elements,
        // markers, score, the remaining count for the current mode; then the next object is
        // chosen.
        e.ModeRévision = false;
        écran.MettreEnPageEcran();
        écran.AfficherElémentsJeu();
        écran.AfficherTousMarqueurs();
        écran.AfficherScore();
        écran.AfficherReste(e.NbRestants[e.ModeJeu]);
        ChoisirObjetSuivant(e, écran);
        e.PartieIntacte = false;
        e.PartieTerminée = false;
        // A load closes as Accepted but never sets RésultatDialogue.
        done(QDialog::Accepted);
        return;
    }

    RéglagesJoueur réglages;
    // The start-up question is asked before loading; a Yes queues the file as start-up file and
    // then offers its folder as default.
    if (Message(e.Textes.value(TexteParDéfautAuLancement), IcôneMessage::Question, BoutonsMessage::OuiNon,
                e.Textes.value(TitreChargementParamétrage), this)
        == RéponseMessage::Oui) {
        réglages.append({QStringLiteral("fichier de lancement"), chemin});
        ProposerRépertoireParDéfaut(réglages);
    }
    // Before the load, whose fall-back to the default set-up, for a refused file, comes after it.
    EnregistrerRéglagesJoueur(e, réglages, this);
    e.NomFichierParam = chemin;
    ChargerFichierLancement(e);
    RevenirSansPartie(e, écran);
    e.ModeRévision = false;
    écran.MettreEnPageEcran();
    écran.AfficherTousMarqueurs();
    done(QDialog::Accepted);
}

void SélectionPartie::ProposerRépertoireParDéfaut(RéglagesJoueur& réglages)
{
    // Compared without case and without blanks or one trailing slash: "/Jeux/" matches a save
    // folder of "/jeux", so no question is asked.
    const QString dossier = Répertoire->Chemin();
    if (DossierComparé(dossier).compare(DossierComparé(e.RépertoireSauvegarde), Qt::CaseInsensitive) == 0)
        return;
    if (Message(e.Textes.value(TexteRépertoireParDéfaut) + dossier, IcôneMessage::Question, BoutonsMessage::OuiNon,
                e.Textes.value(TitreChoixRépertoire), this)
        != RéponseMessage::Oui)
        return;
    réglages.append({QStringLiteral("répertoire"), dossier});
    // No drive letters here: making the folder current is the whole change.
    QDir::setCurrent(dossier);
    e.RépertoireSauvegarde = dossier;
}

void OuvrirSélectionPartie(Etat& e, QWidget* parent, InterfaceEcran* écran)
{
    // Without an explicit screen, the top-level window of parent is checked for PorteurEcran, so a
    // parent nested inside the main window works as well as the main window itself.
    if (!écran) {
        auto* porteur = dynamic_cast<PorteurEcran*>(parent ? parent->window() : nullptr);
        écran = porteur ? &porteur->écran() : nullptr;
    }
    // With no screen the dialog is not built at all; only a warning goes to the debug log.
    if (!écran) {
        qWarning("OuvrirSélectionPartie : aucun écran de jeu à disposer, la fenêtre ne s'ouvre pas");
        return;
    }
    // The dialog lives on the stack and is destroyed when ExécuterModal returns.
    SélectionPartie dialogue(e, *écran, parent);
    ExécuterModal(dialogue);
}
