// The folder dialog: opening by request, OK on writable and unwritable folders, the sub-folder box.
#include "Fixture.h"

#include "data/AccesRegistre.h"
#include "data/Textes.h"
#include "platform/ListesDisque.h"
#include "setup/ParametrageRepertoires.h"
#include "startup/Reglages.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Reads one value under the program key; the tests compare against "<absent>" to show that a value
// was never written.
QString Lu(const QString& nom)
{
    QString v = QStringLiteral("<absent>");
    LireValeurRegistre(CléProgramme, nom, v);
    return v;
}

// canonicalFilePath resolves symbolic links, so the fixture's paths compare equal to the ones the
// dialog shows even when the temporary folder is reached through a link.
QString Canonique(const QString& chemin) { return QFileInfo(chemin).canonicalFilePath(); }

// Creates an empty file; the file is closed when f leaves scope. A failed ASSERT_TRUE here returns
// only from this helper, not from the calling test.
void Toucher(const QString& chemin)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Sends a Return key press, with no release, straight to the widget through sendEvent, so the
// box's handler runs before this returns.
void Entrée(QWidget* w)
{
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &appui);
}

// Collects the texts of a list's items in row order, so a whole list can be compared in one
// expectation.
QStringList Éléments(const QListWidget* liste)
{
    QStringList noms;
    for (int i = 0; i < liste->count(); ++i)
        noms << liste->item(i)->text();
    return noms;
}

// Each test starts with the texts loaded, an empty program key and two folders on disk, with the
// process sitting in courant.
class DialogueRépertoires : public FixtureValdorine {
protected:
    QString courant;   // the process's current folder at opening (canonical path)
    QString autre;     // another folder, with its own files

    // The order matters: the texts and key must exist before any dialog is built, and setCurrent
    // comes last because the save dialog opens at the process's current folder.
    void SetUp() override
    {
        FixtureValdorine::SetUp();
        ChargerTextes(*etat);
        // CréerClé returning 0 is taken as success; nothing below can read or write registry
        // values without the key.
        ASSERT_EQ(CréerClé(CléProgramme), 0);
        courant = Canonique(racine.path()) + QStringLiteral("/courant");
        autre = Canonique(racine.path()) + QStringLiteral("/autre");
        for (const QString& d : {courant, autre, courant + QStringLiteral("/sous")})
            QDir().mkpath(d);
        // The mixed case shows how files are filtered. In mode 7 both A.SCL and b.scl are listed.
        // In mode 6 only c.INF is listed. d.txt is never listed.
        for (const char* f : {"A.SCL", "b.scl", "c.INF", "d.txt"})
            Toucher(courant + QStringLiteral("/") + QString::fromUtf8(f));
        Toucher(autre + QStringLiteral("/TORVANE.INF"));
        QDir::setCurrent(courant);
    }
    // Shortcut to the loaded text at index i, so messages and titles are compared with the
    // program's own strings.
    QString texte(int i) const { return etat->Textes[i]; }
};

}   // namespace

TEST_F(DialogueRépertoires, OuvertureSelonLaDemande)
{
    {
        // Mode 7 picks the save folder. It opens at the current folder, whatever
        // RépertoireInformation holds.
        etat->ModeDialogue = 7;
        etat->RépertoireInformation = autre;   // not used for the save folder
        ParamétrageRépertoires d(*etat);
        EXPECT_EQ(d.windowTitle(), texte(145));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Paramétrage des répertoires de sauvegarde"));
        EXPECT_EQ(d.Entête->text(), texte(143));
        EXPECT_EQ(d.Répertoire->Chemin(), courant);
        EXPECT_EQ(d.NomFichier->text(), courant + QStringLiteral("/"));
        // Only the two .SCL files are listed, whatever their case. c.INF and d.txt are left out.
        EXPECT_EQ(Éléments(d.Fichier), (QStringList{QStringLiteral("A.SCL"), QStringLiteral("b.scl")}));
        // The file list and the name box are display only; the user cannot pick or type a file.
        EXPECT_FALSE(d.Fichier->isEnabled());
        EXPECT_FALSE(d.NomFichier->isEnabled());
        EXPECT_TRUE(d.SousRépertoire->isHidden());
        EXPECT_TRUE(d.SousRépertoire->text().isEmpty());
        EXPECT_EQ(d.Command1->toolTip(), QStringLiteral("Création d'un sous répertoire"));
        EXPECT_EQ(d.Lecteur->itemText(0), QStringLiteral("/"));
        EXPECT_EQ(d.Bouton_OK->text(), QStringLiteral("OK"));
        // The fixed size is what the centering test divides by.
        EXPECT_EQ(d.size(), QSize(284, 345));
        // The folder list shows the path down to the folder, then its sub-folders.
        const QStringList dossiers = Éléments(d.Répertoire);
        // At least three rows are expected: the root, courant below it, and its sub-folder sous.
        ASSERT_GE(dossiers.size(), 3);
        EXPECT_EQ(dossiers.first(), QStringLiteral("/"));
        EXPECT_EQ(dossiers.last(), QStringLiteral("sous"));
        EXPECT_EQ(dossiers[dossiers.size() - 2], QStringLiteral("courant"));
    }
    {
        // Mode 6 picks the information folder and opens there. The stored trailing '/' is dropped
        // from Chemin but shown again in NomFichier.
        etat->ModeDialogue = 6;
        etat->RépertoireInformation = autre + QStringLiteral("/");   // as stored, with its '/'
        ParamétrageRépertoires d(*etat);
        EXPECT_EQ(d.Entête->text(), texte(144));
        EXPECT_EQ(d.Répertoire->Chemin(), autre);
        EXPECT_EQ(d.NomFichier->text(), autre + QStringLiteral("/"));
        EXPECT_EQ(Éléments(d.Fichier), QStringList{QStringLiteral("TORVANE.INF")});
    }
    {
        etat->ModeDialogue = 6;
        // A stored folder that no longer exists falls back to the current folder. The list then
        // shows that folder's .INF file.
        etat->RépertoireInformation = autre + QStringLiteral("/disparu");
        ParamétrageRépertoires d(*etat);
        EXPECT_EQ(d.Répertoire->Chemin(), courant);
        EXPECT_EQ(Éléments(d.Fichier), QStringList{QStringLiteral("c.INF")});
    }
}

TEST_F(DialogueRépertoires, CentréDansLaZoneDeTravail)
{
    ParamétrageRépertoires d(*etat);
    EXPECT_EQ(d.pos(), QPoint(498, 324));   // (1280 − 284) / 2, (994 − 345) / 2
    // The fixture's default screen gives a 1280 by 994 work area.
    EXPECT_EQ(etat->ZoneTravail, QRect(0, 0, 1280, 994));
    // The work area's own left and top are not added.
    FixerEcran([] { return InfosEcran{1280, 1024, 32, QRect(100, 50, 1000, 801)}; });
    ParamétrageRépertoires d2(*etat);
    EXPECT_EQ(d2.pos(), QPoint(358, 228));
}

TEST_F(DialogueRépertoires, RacineChoisie)
{
    ParamétrageRépertoires d(*etat);
    ASSERT_TRUE(d.Répertoire->DéfinirChemin(QStringLiteral("/")));
    EXPECT_EQ(d.Répertoire->Chemin(), QStringLiteral("/"));
    // At the root the name box shows a single "/", not "//".
    EXPECT_EQ(d.NomFichier->text(), QStringLiteral("/"));
}

TEST_F(DialogueRépertoires, OKSurUnDossierInscriptible)
{
    for (int mode : {7, 6}) {
        SCOPED_TRACE(mode);
        QDir::setCurrent(courant);
        // A fresh Etat and a reset current folder on each pass keep the first mode's changes out
        // of the second.
        etat = std::make_unique<Etat>();
        ChargerTextes(*etat);
        etat->ModeDialogue = mode;
        // The "avant" values show which fields OK changes and which it leaves alone.
        etat->RépertoireInformation = QStringLiteral("avant");
        etat->RépertoireSauvegarde = QStringLiteral("avant");
        etat->NomFichierParam = QStringLiteral("avant.SCL");
        ParamétrageRépertoires d(*etat);
        ASSERT_TRUE(d.Répertoire->DéfinirChemin(autre));
        d.Bouton_OK->click();

        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_TRUE(messages.isEmpty());
        // Mode 7 writes the folder and the launch file (folder plus /TORVANE.SCL) to the registry,
        // sets the state and moves the process into the folder. Mode 6 only records the
        // information folder and leaves the current folder as it was.
        if (mode == 7) {
            EXPECT_EQ(Lu(QStringLiteral("répertoire")), autre);   // no final '/'
            EXPECT_EQ(Lu(QStringLiteral("fichier de lancement")), autre + QStringLiteral("/TORVANE.SCL"));
            EXPECT_EQ(etat->RépertoireSauvegarde, autre);
            EXPECT_EQ(etat->NomFichierParam, QStringLiteral("TORVANE.SCL"));
            EXPECT_EQ(etat->RépertoireInformation, QStringLiteral("avant"));
            EXPECT_EQ(Canonique(QDir::currentPath()), autre);
        } else {
            EXPECT_EQ(Lu(QStringLiteral("répertoire information")), autre);
            EXPECT_EQ(etat->RépertoireInformation, autre);
            EXPECT_EQ(etat->RépertoireSauvegarde, QStringLiteral("avant"));
            EXPECT_EQ(etat->NomFichierParam, QStringLiteral("avant.SCL"));
            EXPECT_EQ(Canonique(QDir::currentPath()), courant);
        }
    }
}

TEST_F(DialogueRépertoires, OKEnregistreLeDossierSurligné)
{
    etat->ModeDialogue = 7;
    ParamétrageRépertoires d(*etat);
    ASSERT_EQ(d.Répertoire->Chemin(), courant);
    // A single click on the sub-folder highlights it; nothing is opened.
    QListWidgetItem* sous = nullptr;
    for (int i = 0; i < d.Répertoire->count(); ++i)
        if (d.Répertoire->item(i)->text() == QStringLiteral("sous"))
            sous = d.Répertoire->item(i);
    ASSERT_TRUE(sous);
    // Highlighting changes NomFichier and the file list but not Chemin. sous has no files, hence
    // the empty list.
    d.Répertoire->setCurrentItem(sous);
    EXPECT_EQ(d.Répertoire->Chemin(), courant);
    EXPECT_EQ(d.NomFichier->text(), courant + QStringLiteral("/sous/"));
    EXPECT_EQ(d.Fichier->count(), 0) << "the highlighted folder's files";

    d.Bouton_OK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // OK takes the highlighted sub-folder, not the folder shown.
    EXPECT_EQ(etat->RépertoireSauvegarde, courant + QStringLiteral("/sous"));
    EXPECT_EQ(Lu(QStringLiteral("répertoire")), courant + QStringLiteral("/sous"));
    EXPECT_EQ(Lu(QStringLiteral("fichier de lancement")), courant + QStringLiteral("/sous/TORVANE.SCL"));
    EXPECT_EQ(Canonique(QDir::currentPath()), courant + QStringLiteral("/sous"));

    // Highlighting a folder above the one shown chooses that one.
    etat->ModeDialogue = 6;
    ParamétrageRépertoires d2(*etat);
    ASSERT_TRUE(d2.Répertoire->DéfinirChemin(autre));
    // Row 0 is the root at the top of the path, so highlighting it selects "/".
    d2.Répertoire->setCurrentRow(0);   // the root
    EXPECT_EQ(d2.NomFichier->text(), QStringLiteral("/"));
    EXPECT_EQ(d2.Répertoire->CheminSurligné(), QStringLiteral("/"));
}

TEST_F(DialogueRépertoires, OKSurUnDossierOùLOnNePeutÉcrire)
{
    // Permissions do not stop root, so the folder is one whose path is too long for the write
    // probe (more than 118 characters with its final '/'): no one can pass the test there.
    QString long_ = courant;
    // Adds 41 characters at a time until the path passes 118. For example, a 50-character courant
    // grows to 91, then to 132.
    while (long_.size() <= 118)
        long_ += QStringLiteral("/") + QString(40, u'r');
    ASSERT_TRUE(QDir().mkpath(long_));
    for (int mode : {7, 6}) {
        SCOPED_TRACE(mode);
        // Messages are cleared on each pass, so each mode must raise its own message.
        messages.clear();
        etat->ModeDialogue = mode;
        etat->RépertoireSauvegarde = QStringLiteral("avant");
        etat->RépertoireInformation = QStringLiteral("avant");
        ParamétrageRépertoires d(*etat);
        // The dialog is shown so that isVisible can prove a refused OK leaves it open.
        d.show();
        ASSERT_TRUE(d.Répertoire->DéfinirChemin(long_));
        d.Bouton_OK->click();

        // A single information message with text 119 and title 46. No field, registry value or
        // current folder changes.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].texte, texte(119));
        EXPECT_EQ(messages[0].titre, texte(46));
        EXPECT_EQ(messages[0].icône, IcôneMessage::Information);
        EXPECT_TRUE(d.isVisible());   // the dialog stays open
        EXPECT_EQ(d.Répertoire->Chemin(), long_);
        EXPECT_EQ(etat->RépertoireSauvegarde, QStringLiteral("avant"));
        EXPECT_EQ(etat->RépertoireInformation, QStringLiteral("avant"));
        EXPECT_EQ(Lu(QStringLiteral("répertoire")), QStringLiteral("<absent>"));
        EXPECT_EQ(Lu(QStringLiteral("répertoire information")), QStringLiteral("<absent>"));
        EXPECT_EQ(Canonique(QDir::currentPath()), courant);
        // Closed here so the next pass starts with a new dialog.
        d.close();
    }
}

TEST_F(DialogueRépertoires, SousRépertoireAvecEntrée)
{
    ParamétrageRépertoires d(*etat);
    d.show();
    // Command1 reveals the hidden sub-folder box.
    d.Command1->click();
    EXPECT_FALSE(d.SousRépertoire->isHidden());

    // Enter with an empty box: nothing, no message.
    Entrée(d.SousRépertoire);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(d.Répertoire->Chemin(), courant);

    // A name with a space is created as typed, under the folder shown.
    d.SousRépertoire->setText(QStringLiteral("Mes parties"));
    Entrée(d.SousRépertoire);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(QFileInfo(courant + QStringLiteral("/Mes parties")).isDir());
    // After a creation, the list opens the new empty folder and the box is emptied and hidden
    // again.
    EXPECT_EQ(d.Répertoire->Chemin(), courant + QStringLiteral("/Mes parties"));
    EXPECT_EQ(d.NomFichier->text(), courant + QStringLiteral("/Mes parties/"));
    EXPECT_TRUE(d.SousRépertoire->text().isEmpty());
    EXPECT_TRUE(d.SousRépertoire->isHidden());
    EXPECT_TRUE(d.Fichier->count() == 0);
    // Only the list moves; the process's current folder is untouched, and Enter does not accept
    // the dialog.
    EXPECT_EQ(Canonique(QDir::currentPath()), courant);   // the creation leaves the current folder
    EXPECT_FALSE(d.result() == QDialog::Accepted);
}

TEST_F(DialogueRépertoires, SousRépertoireRefusé)
{
    ParamétrageRépertoires d(*etat);
    d.show();
    struct Cas {
        const char* nom;
        int texte;
    };
    // Each name is paired with the text index of the message it must raise.
    const Cas cas[] = {
        {"sous", 125},            // exists already
        {"manque/dedans", 120},   // cannot be created
        {"d.txt", 120},           // a file of that name is there
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        messages.clear();
        // Clicking Command1 again on each pass is harmless, since a refused name leaves the box
        // shown.
        d.Command1->click();
        d.SousRépertoire->setText(QString::fromUtf8(c.nom));
        Entrée(d.SousRépertoire);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].texte, texte(c.texte));
        EXPECT_EQ(messages[0].titre, texte(46));
        EXPECT_EQ(messages[0].icône, IcôneMessage::Information);
        // The refused name stays in the box so it can be corrected, and the list stays on courant.
        EXPECT_EQ(d.SousRépertoire->text(), QString::fromUtf8(c.nom));
        EXPECT_FALSE(d.SousRépertoire->isHidden());
        EXPECT_EQ(d.Répertoire->Chemin(), courant);
    }
    // The nested name does not create its missing parent either.
    EXPECT_FALSE(QFileInfo::exists(courant + QStringLiteral("/manque")));
}

TEST_F(DialogueRépertoires, NomTapéPuisOK)
{
    etat->ModeDialogue = 7;
    {
        // Typed, not confirmed, box hidden since: OK creates it and chooses it.
        ParamétrageRépertoires d(*etat);
        d.Command1->click();
        d.SousRépertoire->setText(QStringLiteral("neuf"));
        // Hiding the box does not discard the typed name; OK still creates the folder and chooses
        // it as if it had been confirmed.
        d.SousRépertoire->hide();
        d.Bouton_OK->click();
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(Lu(QStringLiteral("répertoire")), courant + QStringLiteral("/neuf"));
        EXPECT_EQ(etat->RépertoireSauvegarde, courant + QStringLiteral("/neuf"));
        EXPECT_EQ(Canonique(QDir::currentPath()), courant + QStringLiteral("/neuf"));
    }
    {
        // A folder that exists: the message, then OK goes on with the folder shown.
        QDir::setCurrent(courant);
        messages.clear();
        ParamétrageRépertoires d(*etat);
        // The name is set without ever showing the box. It names an existing folder, so OK shows
        // message 125 yet still accepts with courant.
        d.SousRépertoire->setText(QStringLiteral("sous"));
        d.Bouton_OK->click();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].texte, texte(125));
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(Lu(QStringLiteral("répertoire")), courant);
        EXPECT_EQ(Lu(QStringLiteral("fichier de lancement")), courant + QStringLiteral("/TORVANE.SCL"));
    }
}

TEST_F(DialogueRépertoires, FerméSansOKNiÉchap)
{
    etat->ModeDialogue = 7;
    etat->RépertoireSauvegarde = QStringLiteral("avant");
    int résultat = -1;
    // The callback gets the dialog that AfficherParamétrageRépertoires shows, and it drives that
    // dialog before the call returns.
    InstallerPiloteModal([&](QDialog& d) {
        auto& p = dynamic_cast<ParamétrageRépertoires&>(d);
        // Moving to another folder before closing must not be saved.
        p.Répertoire->DéfinirChemin(autre);
        QKeyEvent échap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&p, &échap);
        EXPECT_TRUE(p.isVisible());   // no cancel: Escape does not close it
        p.close();
        // The result is read inside the callback, while the dialog still exists.
        résultat = p.result();
    });
    AfficherParamétrageRépertoires(*etat);
    // Closing the window counts as Rejected and leaves the state, the registry and the current
    // folder unchanged.
    EXPECT_EQ(résultat, QDialog::Rejected);
    EXPECT_EQ(etat->RépertoireSauvegarde, QStringLiteral("avant"));
    EXPECT_EQ(Lu(QStringLiteral("répertoire")), QStringLiteral("<absent>"));
    EXPECT_EQ(Canonique(QDir::currentPath()), courant);
}

TEST_F(DialogueRépertoires, ListeDesLecteurs)
{
    // The volume roots must start with "/" and contain it only once.
    const QStringList racines = ListeLecteurs::RacinesVolumes();
    ASSERT_FALSE(racines.isEmpty());
    EXPECT_EQ(racines.first(), QStringLiteral("/"));
    EXPECT_EQ(racines.count(QStringLiteral("/")), 1);

    // A volume that cannot be read leaves the lists where they were.
    ParamétrageRépertoires d(*etat);
    // A path that does not exist stands for a volume that cannot be read. Selecting it is undone,
    // so the current index moves off the new row and Chemin keeps courant.
    d.Lecteur->addItem(racine.filePath(QStringLiteral("pas de volume")));
    d.Lecteur->setCurrentIndex(d.Lecteur->count() - 1);
    EXPECT_EQ(d.Répertoire->Chemin(), courant);
    EXPECT_NE(d.Lecteur->currentIndex(), d.Lecteur->count() - 1);
    // The root volume moves the folder list to "/".
    d.Lecteur->setCurrentIndex(0);
    d.Lecteur_Change();   // in case the test folder is on the root volume already
    EXPECT_EQ(d.Répertoire->Chemin(), QStringLiteral("/"));
    EXPECT_EQ(d.NomFichier->text(), QStringLiteral("/"));
}
