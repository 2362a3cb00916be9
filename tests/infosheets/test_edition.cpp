// The sheet editor, opened from its menu command: its place, paging through the sheets, what it
// writes (the record's limits, CR LF line breaks, characters the file cannot hold, a name
// changed alone), its close control, a missing file, and the game on the screen; two editors on
// one file, a write that fails, and what is no sheet file in the file's place.
#include "LimiteTailleFichiers.h"
#include "mainwindow/FixtureEcran.h"

#include "infosheets/Edition.h"
#include "infosheets/FichiersNonOrdinaires.h"
#include "infosheets/Pompe.h"
#include "platform/CodePage.h"
#include "platform/ListesDisque.h"
#include "setup/ParametrageRepertoires.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtEndian>
#include <functional>

namespace {

class EditionFiches : public FixtureEcran {
protected:
    QString fichier() const { return QDir(dossierSauvegarde).filePath(QStringLiteral("TORVANE.INF")); }

    QByteArray octets() const
    {
        QFile f(fichier());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Opens the editor from its menu and lets `jouer` use it; the editor is then closed with its
    // own button unless `jouer` closed it.
    bool éditer(EcranPrincipal& f, const std::function<void(Edition&)>& jouer)
    {
        bool ouvert = false;
        InstallerPiloteModal([&](QDialog& d) {
            auto* éditeur = dynamic_cast<Edition*>(&d);
            ASSERT_NE(éditeur, nullptr);
            ouvert = true;
            jouer(*éditeur);
            if (éditeur->isVisible())
                éditeur->BTN_quit->click();
        });
        f.MenuEditerInfo->trigger();
        return ouvert;
    }

    static void taper(QWidget* w, const QString& texte)
    {
        for (qsizetype i = 0; i < texte.size(); ++i) {
            const bool retour = texte[i] == u'\n';
            // A character outside the basic plane is one key press of two units.
            const qsizetype n = texte[i].isHighSurrogate() && i + 1 < texte.size() ? 2 : 1;
            QKeyEvent appui(QEvent::KeyPress, retour ? Qt::Key_Return : 0, Qt::NoModifier,
                            retour ? QStringLiteral("\r") : texte.mid(i, n));
            QApplication::sendEvent(w, &appui);
            i += n - 1;
        }
    }

    static void remplacer(QPlainTextEdit* boîte, const QString& texte)
    {
        boîte->selectAll();
        boîte->textCursor().removeSelectedText();
        taper(boîte, texte);
    }
};

}   // namespace

TEST_F(EditionFiches, OuvertureEtNavigationAuxDeuxBouts)
{
    EcranPrincipal& f = ouvrir();
    ASSERT_TRUE(éditer(f, [&](Edition& d) {
        EXPECT_EQ(d.windowTitle(), "Modification de la description des fleuves ou sommets");
        EXPECT_EQ(d.size(), QSize(416, 435));
        EXPECT_EQ(d.pos(), QPoint((1280 - 416) / 2, (994 - 435) / 2));
        EXPECT_EQ(SujetAide(&d), 10);
        EXPECT_TRUE(d.isModal());
        for (QPushButton* b : {d.BTN_Up, d.BTN_Left, d.BTN_Right, d.BTN_Down, d.BTN_quit}) {
            EXPECT_TRUE(b->isVisible());
            EXPECT_TRUE(b->text().isEmpty());
            EXPECT_EQ(b->iconSize(), QSize(32, 32));
            EXPECT_FALSE(b->icon().pixmap(32, 32).isNull());
        }
        EXPECT_EQ(d.BTN_quit->size(), QSize(41, 41));
        EXPECT_TRUE(d.LBL_Pays->isVisible());
        EXPECT_TRUE(d.TXT_INFOS->isVisible());
        EXPECT_EQ(d.focusWidget(), d.BTN_Up);
        EXPECT_EQ(d.BTN_Up->nextInFocusChain(), d.BTN_Left);
        EXPECT_EQ(d.BTN_Left->nextInFocusChain(), d.BTN_Right);
        EXPECT_EQ(d.BTN_Right->nextInFocusChain(), d.BTN_Down);
        EXPECT_EQ(d.BTN_Down->nextInFocusChain(), d.BTN_quit);

        EXPECT_EQ(d.NumFicheEdition, 1);
        EXPECT_EQ(d.LBL_Pays->text(), etat->Objets[1].Nom);
        EXPECT_EQ(d.TXT_INFOS->toPlainText(), etat->Textes[103]);
        d.BTN_Left->click();
        EXPECT_EQ(d.NumFicheEdition, 1);
        d.BTN_Right->click();
        EXPECT_EQ(d.NumFicheEdition, 2);
        EXPECT_EQ(d.LBL_Pays->text(), etat->Objets[2].Nom);
        d.BTN_Down->click();
        EXPECT_EQ(d.NumFicheEdition, 133);
        EXPECT_EQ(d.LBL_Pays->text(), etat->Objets[133].Nom);
        d.BTN_Right->click();
        EXPECT_EQ(d.NumFicheEdition, 133);
        d.BTN_Left->click();
        EXPECT_EQ(d.NumFicheEdition, 132);
        d.BTN_Up->click();
        EXPECT_EQ(d.NumFicheEdition, 1);
    }));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EditionFiches, LimitesDeLEnregistrement)
{
    EcranPrincipal& f = ouvrir();
    const QString nom40(40, u'N');
    const QString texte600(600, u't');
    ASSERT_TRUE(éditer(f, [&](Edition& d) {
        // 4 + 40 + 600 = 644 bytes: written when leaving the sheet.
        d.LBL_Pays->setText(nom40);
        d.TXT_INFOS->setPlainText(texte600);
        d.BTN_Right->click();
        EXPECT_EQ(d.NumFicheEdition, 2);
        EXPECT_TRUE(messages.isEmpty());

        // 4 + 50 + 600 = 654: refused, and the editor stays on the sheet with the text typed.
        d.BTN_Left->click();
        d.LBL_Pays->setText(QString(50, u'M'));
        d.TXT_INFOS->setPlainText(QString(599, u'u') + u'v');
        d.BTN_Right->click();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].texte,
                  "Erreur à l'enregistrement de cette fiche ; la longueur de l'enregistrement "
                  "est de 654 pour un maximum autorisé de 650");
        EXPECT_EQ(messages[0].titre, "Erreur...");
        EXPECT_EQ(messages[0].icône, IcôneMessage::Information);
        EXPECT_EQ(d.NumFicheEdition, 1);
        EXPECT_EQ(d.LBL_Pays->text(), QString(50, u'M'));
        EXPECT_EQ(d.TXT_INFOS->toPlainText(), QString(599, u'u') + u'v');
        // The close button is refused the same way: the window stays open.
        d.BTN_quit->click();
        EXPECT_EQ(messages.size(), 2);
        EXPECT_TRUE(d.isVisible());
        // Shortened, it goes.
        d.LBL_Pays->setText(nom40);
    }));
    const QByteArray o = octets();
    ASSERT_EQ(o.size(), 86450);
    EXPECT_EQ(qFromLittleEndian<quint16>(o.constData()), 40);
    EXPECT_EQ(o.mid(2, 40), QByteArray(40, 'N'));
    EXPECT_EQ(qFromLittleEndian<quint16>(o.constData() + 42), 600);
    EXPECT_EQ(o.mid(44, 600), QByteArray(599, 'u') + 'v');
    EXPECT_EQ(o.mid(644, 6), QByteArray(6, '\0'));
    EXPECT_EQ(ExtraireFiche(o, 2).Nom, etat->Objets[2].Nom);
}

TEST_F(EditionFiches, CaractèreHorsDuJeuDeCaractèresRefusé)
{
    EcranPrincipal& f = ouvrir();
    const QByteArray avant = octets();
    ASSERT_TRUE(éditer(f, [&](Edition& d) {
        d.BTN_Right->click();
        remplacer(d.TXT_INFOS, QStringLiteral("Un lac 🏞 superbe"));
        d.BTN_Up->click();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].texte.startsWith("Erreur à l'enregistrement de cette fiche"));
        EXPECT_TRUE(messages[0].texte.contains(QStringLiteral("« 🏞 »")));
        EXPECT_TRUE(messages[0].texte.contains("U+1F3DE"));
        EXPECT_EQ(messages[0].titre, "Erreur...");
        EXPECT_EQ(d.NumFicheEdition, 2);
        EXPECT_EQ(d.TXT_INFOS->toPlainText(), QStringLiteral("Un lac 🏞 superbe"));
        // Letters of the code page go through, no-break spaces kept.
        remplacer(d.TXT_INFOS, QStringLiteral("Œuvre d’art\u00A0: 5 €"));
    }));
    EXPECT_EQ(ExtraireFiche(octets(), 2).Texte, QStringLiteral("Œuvre d’art\u00A0: 5 €"));
    EXPECT_EQ(octets().left(650), avant.left(650));
}

TEST_F(EditionFiches, PlusieursLignesEnCRLFPuisDansLaVisionneuse)
{
    EcranPrincipal& f = ouvrir();
    ASSERT_TRUE(éditer(f, [&](Edition& d) {
        d.BTN_Right->click();
        d.BTN_Right->click();
        remplacer(d.TXT_INFOS, QStringLiteral("Prend sa source au Gerbier\nde Jonc.\n\nLongueur : 1012 km"));
    }));
    const QByteArray o = octets();
    const QByteArray attendu = "Prend sa source au Gerbier\r\nde Jonc.\r\n\r\nLongueur : 1012 km";
    EXPECT_TRUE(o.mid(2 * 650, 650).contains(attendu));
    EXPECT_EQ(ExtraireFiche(o, 3).Texte, QString::fromLatin1(attendu));

    // The viewer shows the same lines.
    etat->CarteAffichée = 1;
    etat->NumObjetFiche = 3;
    Pompe p(*etat, RepèreFiche{}, [](int) { return QPixmap(); });
    EXPECT_EQ(p.TXT_INFOS->toPlainText(), "Prend sa source au Gerbier\nde Jonc.\n\nLongueur : 1012 km");
    EXPECT_EQ(p.TXT_INFOS->document()->blockCount(), 4);
}

// A change of the name alone is the player's edit as much as one of the description: it is
// written when the sheet is left, and nothing else is.
TEST_F(EditionFiches, UnNomChangéSeulEstEnregistré)
{
    EcranPrincipal& f = ouvrir();
    const QByteArray avant = octets();
    const TypeFiche première = ExtraireFiche(avant, 1);
    ASSERT_TRUE(éditer(f, [&](Edition& d) {
        d.LBL_Pays->setText(QStringLiteral("Autre nom"));
        d.BTN_Right->click();
        d.BTN_Left->click();
        EXPECT_EQ(d.LBL_Pays->text(), "Autre nom");
        EXPECT_EQ(d.TXT_INFOS->toPlainText(), TexteFicheVersAffichage(première.Texte));
    }));
    EXPECT_EQ(ExtraireFiche(octets(), 1).Nom, "Autre nom");
    EXPECT_EQ(ExtraireFiche(octets(), 1).Texte, première.Texte);
    EXPECT_EQ(octets().mid(650), avant.mid(650));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EditionFiches, LaCaseDeFermetureEnregistreCommeLeBouton)
{
    EcranPrincipal& f = ouvrir();
    bool fermé = false;
    ASSERT_TRUE(éditer(f, [&](Edition& d) {
        d.BTN_Down->click();
        remplacer(d.TXT_INFOS, QString(700, u'x'));
        d.close();
        EXPECT_TRUE(d.isVisible());   // refused save: stays open
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].texte.contains(QString::number(4 + etat->Objets[133].Nom.size() + 700)));
        remplacer(d.TXT_INFOS, QStringLiteral("Le dernier sommet"));
        d.close();
        fermé = !d.isVisible();
        EXPECT_TRUE(d.LBL_fichier->isVisibleTo(&d));
    }));
    EXPECT_TRUE(fermé);
    EXPECT_EQ(ExtraireFiche(octets(), 133).Texte, "Le dernier sommet");
    // Escape too.
    ASSERT_TRUE(éditer(f, [&](Edition& d) {
        remplacer(d.TXT_INFOS, QStringLiteral("Première"));
        QKeyEvent échap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &échap);
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_EQ(ExtraireFiche(octets(), 1).Texte, "Première");
}

TEST_F(EditionFiches, FichierAbsentCrééVideEtFichesALeurPlace)
{
    EcranPrincipal& f = ouvrir();
    QFile::remove(fichier());
    ASSERT_TRUE(éditer(f, [&](Edition& d) {
        EXPECT_TRUE(QFileInfo::exists(fichier()));
        EXPECT_TRUE(d.LBL_Pays->text().isEmpty());
        EXPECT_TRUE(d.TXT_INFOS->toPlainText().isEmpty());
        for (int i = 1; i < 5; ++i)
            d.BTN_Right->click();
        d.LBL_Pays->setText(QStringLiteral("Cinq"));
        remplacer(d.TXT_INFOS, QStringLiteral("Fiche cinq"));
    }));
    const QByteArray o = octets();
    ASSERT_EQ(o.size(), 5 * 650);
    EXPECT_EQ(o.left(4 * 650), QByteArray(4 * 650, '\0'));
    EXPECT_EQ(ExtraireFiche(o, 5).Nom, "Cinq");
    EXPECT_EQ(ExtraireFiche(o, 5).Texte, "Fiche cinq");
}

TEST_F(EditionFiches, FichierQuiNePeutPasEtreEcritSeulementAffiché)
{
    EcranPrincipal& f = ouvrir();
    // A path under a plain file: no file can be created there, even by root.
    const QString bloqué = QDir(dossierSauvegarde).filePath(QStringLiteral("pas-un-dossier"));
    QFile(bloqué).open(QIODevice::WriteOnly);
    etat->CheminsInfo[1] = bloqué + QStringLiteral("/TORVANE.INF");
    bool fermé = false;
    ASSERT_TRUE(éditer(f, [&](Edition& d) {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].texte.endsWith(etat->CheminsInfo[1]));
        EXPECT_TRUE(d.TXT_INFOS->isReadOnly());
        EXPECT_TRUE(d.LBL_Pays->isReadOnly());
        d.BTN_Right->click();
        EXPECT_EQ(d.NumFicheEdition, 2);
        d.BTN_quit->click();
        fermé = !d.isVisible();
    }));
    EXPECT_TRUE(fermé);
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(EditionFiches, RévisionFinieEtPartieGardéeSurNon)
{
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    f.MenuRévisionFleuves->trigger();
    ASSERT_TRUE(e.ModeRévision);
    ASSERT_TRUE(éditer(f, [](Edition&) {}));
    EXPECT_EQ(e.ModeJeu, 0);
    EXPECT_FALSE(e.ModeRévision);
    for (int i = 1; i < f.Pays.size(); ++i)
        EXPECT_FALSE(f.Pays[i]->isVisibleTo(&f)) << i;

    // A game in progress and No: the editor opens all the same, the game stays as it was.
    e.ModeJeu = 1;
    e.Niveau = 2;
    PlacerMarqueursEtape(f, 1);
    DisposerEcranJeu(f);
    e.PartieIntacte = false;
    e.Score = 4242;
    e.NumObjetCherché = 12;
    messages.clear();
    réponses = {RéponseMessage::Non};
    ASSERT_TRUE(éditer(f, [](Edition&) {}));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, "Confirmez-vous l'abandon de la partie en cours ?");
    EXPECT_EQ(e.ModeJeu, 1);
    EXPECT_EQ(e.Score, 4242);
    EXPECT_EQ(e.NumObjetCherché, 12);
    EXPECT_FALSE(e.PartieIntacte);
}

TEST_F(EditionFiches, DossierDesFichesDepuisLeMenu)
{
    EcranPrincipal& f = ouvrir();
    const QString autre = QDir(dossierSauvegarde).filePath(QStringLiteral("fiches"));
    QDir().mkpath(autre);
    const QStringList avant = etat->CheminsInfo;
    int mode = 0;
    InstallerPiloteModal([&](QDialog& d) {
        auto& p = dynamic_cast<ParamétrageRépertoires&>(d);
        mode = etat->ModeDialogue;
        p.Répertoire->DéfinirChemin(autre);
        p.Bouton_OK->click();
    });
    f.MenuInf->trigger();
    EXPECT_EQ(mode, 6);
    EXPECT_EQ(etat->RépertoireInformation, autre);
    EXPECT_EQ(etat->CheminsInfo, avant);   // used from the next start
}

// Two editors open on one file, each saving a different sheet: both sheets are kept, and a sheet
// shown after the other saved it is read from the file, not from what the editor saw before.
TEST_F(EditionFiches, DeuxEditeursGardentChacunSaFiche)
{
    EcranPrincipal& f = ouvrir();
    const QByteArray avant = octets();
    Edition a(*etat, &f);
    Edition b(*etat, &f);

    a.BTN_Right->click();
    remplacer(a.TXT_INFOS, QStringLiteral("Fiche de A"));
    a.BTN_Right->click();   // sheet 2 saved, sheet 3 shown as it is before B saves it
    ASSERT_EQ(a.NumFicheEdition, 3);

    b.BTN_Right->click();
    b.BTN_Right->click();
    remplacer(b.TXT_INFOS, QStringLiteral("Fiche de B"));
    b.BTN_Left->click();   // sheet 3 saved
    EXPECT_EQ(b.TXT_INFOS->toPlainText(), "Fiche de A");

    a.BTN_quit->click();   // unchanged: sheet 3 is not written back from A's view
    b.BTN_quit->click();
    EXPECT_TRUE(messages.isEmpty());
    const QByteArray après = octets();
    ASSERT_EQ(après.size(), avant.size());
    EXPECT_EQ(ExtraireFiche(après, 2).Texte, "Fiche de A");
    EXPECT_EQ(ExtraireFiche(après, 3).Texte, "Fiche de B");
    EXPECT_EQ(après.left(650), avant.left(650));
    EXPECT_EQ(après.mid(3 * 650), avant.mid(3 * 650));
}

// The same sheet saved by both: the last save wins whole, without what the first one left past
// its end.
TEST_F(EditionFiches, UneMêmeFicheEnregistréeParLesDeuxLaDernièreLEmporteEntière)
{
    EcranPrincipal& f = ouvrir();
    Edition a(*etat, &f);
    Edition b(*etat, &f);
    for (Edition* d : {&a, &b})
        d->BTN_Down->click();

    remplacer(a.TXT_INFOS, QString(600, u'A'));
    a.BTN_Up->click();
    remplacer(b.TXT_INFOS, QStringLiteral("Court"));
    b.BTN_Up->click();

    const QString nom = etat->Objets[133].Nom;
    const QByteArray attendu = ElémentFiche(TypeFiche{nom, QStringLiteral("Court")}).Octets();
    EXPECT_EQ(octets().mid(132 * 650).toHex(), (attendu + QByteArray(650 - attendu.size(), '\0')).toHex());
    a.BTN_Down->click();
    EXPECT_EQ(a.TXT_INFOS->toPlainText(), "Court");
    EXPECT_TRUE(messages.isEmpty());
}

// A sheet that cannot be written (here a file-size limit, as a full disk) is told, and the
// editor keeps the text typed on the same sheet until it can be written.
TEST_F(EditionFiches, UneEcritureImpossibleEstDite)
{
    EcranPrincipal& f = ouvrir();
    const QByteArray avant = octets();
    Edition d(*etat, &f);
    {
        const LimiteTailleFichiers limite(0);
        ASSERT_TRUE(limite.Posée());
        remplacer(d.TXT_INFOS, QStringLiteral("Gardée"));
        d.BTN_Right->click();
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte,
              "Erreur à l'enregistrement de cette fiche ; le fichier ne peut pas être écrit : " + fichier());
    EXPECT_EQ(messages[0].titre, "Erreur...");
    EXPECT_EQ(d.NumFicheEdition, 1);
    EXPECT_EQ(d.TXT_INFOS->toPlainText(), "Gardée");
    EXPECT_EQ(octets(), avant);

    d.BTN_Right->click();
    EXPECT_EQ(d.NumFicheEdition, 2);
    EXPECT_EQ(ExtraireFiche(octets(), 1).Texte, "Gardée");
}

// What is no sheet file where the information file is expected: the editor answers at once,
// says the sheets are only shown, shows them empty, and changes nothing on disk.
TEST_F(EditionFiches, FichiersSpéciauxSeulementAffichésVides)
{
    EcranPrincipal& f = ouvrir();
    int n = 0;
    for (const FichierSpécial& c : FichiersSpéciaux) {
        SCOPED_TRACE(c.quoi);
        const QString dossier = PoserDansUnDossier(c, dossierSauvegarde, ++n);
        ASSERT_FALSE(dossier.isEmpty());
        etat->CheminsInfo[1] = QDir(dossier).filePath(QStringLiteral("TORVANE.INF"));
        const QStringList avant = EtatDuDossier(dossier);
        messages.clear();
        {
            GardeTubes garde(dossier);
            Edition d(*etat, &f);
            d.BTN_Right->click();
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].texte.startsWith("Le fichier d'information ne peut pas être modifié"));
            EXPECT_TRUE(d.TXT_INFOS->isReadOnly());
            EXPECT_TRUE(d.TXT_INFOS->toPlainText().isEmpty());
            EXPECT_TRUE(d.LBL_Pays->text().isEmpty());
            d.BTN_quit->click();
            EXPECT_FALSE(d.isVisible());
            EXPECT_FALSE(garde.Débloqué()) << "the editor waited on the pipe";
        }
        EXPECT_EQ(EtatDuDossier(dossier), avant);
    }
}
