// The whole start-up, offscreen: settings, hit map, loading window, main window.
#include "Fixture.h"
#include "LimiteTailleFichiers.h"

#include "data/AccesRegistre.h"
#include "data/Chemins.h"
#include "data/FichierLancement.h"
#include "data/RegistreBloque.h"
#include "data/Textes.h"
#include "engine/Classement.h"
#include "mainwindow/EcranPrincipal.h"
#include "platform/Modal.h"
#include "setup/ReglagesJoueur.h"
#include "startup/Main.h"
#include "startup/Patience.h"
#include "startup/Reglages.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QPointer>

namespace {

class Démarrage : public FixtureValdorine {
protected:
    QPointer<EcranPrincipal> fenêtre;

    void SetUp() override
    {
        FixtureValdorine::SetUp();
        QDir::setCurrent(dossierSauvegarde);
    }
    void TearDown() override
    {
        delete fenêtre.data();
        FermerPatience();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FixtureValdorine::TearDown();
    }
    QVector<QWidget*> fenêtresVisibles() const
    {
        QVector<QWidget*> v;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                v << w;
        return v;
    }
};

}   // namespace

TEST_F(Démarrage, SansCarteDesPointsLeProgrammeS_Arrête)
{
    fenêtre = Main(*etat, dossierProgramme + QStringLiteral("/"));
    EXPECT_TRUE(fenêtre.isNull());
    EXPECT_TRUE(fenêtresVisibles().isEmpty());
    EXPECT_EQ(FenêtrePatience(), nullptr);
    // The settings were made (first run: the reminder), then the hit map's own message.
    ASSERT_GE(messages.size(), 2);
    EXPECT_EQ(messages.first().titre, QStringLiteral("Publicité gratuite..."));
    EXPECT_NE(messages.last().titre, QStringLiteral("Publicité gratuite..."));
    // Given with a final '/', the program folder loses it; the write test then gives it back.
    EXPECT_EQ(etat->CheminProgramme, dossierProgramme + QStringLiteral("/"));
    QString répertoire;
    EXPECT_EQ(LireValeurRegistre(CléProgramme, QStringLiteral("répertoire"), répertoire), 0);
    EXPECT_EQ(répertoire, dossierProgramme + QStringLiteral("/"));
}

// The shipped map with one run naming object 200 (there are 83 rivers): the map's message, and
// the program stops as for any map it cannot interpret.
TEST_F(Démarrage, CarteDesPointsAvecUnObjetInconnuArrêteLeProgramme)
{
    ASSERT_TRUE(copierFichierLivré(QStringLiteral("torvane.pts"), QStringLiteral("torvane.pts")));
    QFile carte(dossierProgramme + QStringLiteral("/torvane.pts"));
    ASSERT_TRUE(carte.open(QIODevice::ReadWrite));
    QByteArray octets = carte.readAll();
    // Records of 4 bytes (layer, x, object) after the header; the first run of layer 0.
    qsizetype run = 4;
    while (run + 3 < octets.size() && octets[run + 1] == 0 && octets[run + 2] == 0 && octets[run + 3] == 0)
        run += 4;
    ASSERT_LT(run + 3, octets.size());
    octets[run + 3] = static_cast<char>(200);
    ASSERT_TRUE(carte.seek(0));
    ASSERT_EQ(carte.write(octets), octets.size());
    carte.close();

    fenêtre = Main(*etat, dossierProgramme);
    EXPECT_TRUE(fenêtre.isNull());
    EXPECT_TRUE(fenêtresVisibles().isEmpty());
    EXPECT_EQ(FenêtrePatience(), nullptr);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().texte, QString::fromUtf8("Le fichier sélectionné n'est pas interprétable !"));
    EXPECT_EQ(messages.last().titre, dossierProgramme + QStringLiteral("/torvane.pts"));
    EXPECT_EQ(messages.last().icône, IcôneMessage::Critique);
}

TEST_F(Démarrage, DémarrageComplet)
{
    ASSERT_TRUE(copierFichierLivré(QStringLiteral("torvane.pts"), QStringLiteral("torvane.pts")));
    etat->SonActif = false;
    etat->CarteAffichée = 2;

    // The loading window was loaded: its advice reads the display modes.
    bool patienceMontrée = false;
    FixerModesAffichage([&] {
        patienceMontrée = true;
        return QVector<ModeAffichage>{};
    });
    fenêtre = Main(*etat, dossierProgramme);
    ASSERT_FALSE(fenêtre.isNull());
    QCoreApplication::processEvents();

    EXPECT_TRUE(fenêtre->isVisible());
    EXPECT_TRUE(etat->SonActif);
    EXPECT_EQ(etat->CarteAffichée, 0);
    EXPECT_EQ(etat->SautLigne, QStringLiteral("\r\n"));
    EXPECT_EQ(etat->LargeurEcran > 0, true);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The main window's activation closes the loading window.
    EXPECT_TRUE(patienceMontrée);
    fenêtre->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(FenêtrePatience(), nullptr);
    // First run: the news reminder, then the notice of the information file made in the program
    // folder, the information folder of a first run.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].titre, QStringLiteral("Publicité gratuite..."));
    EXPECT_EQ(messages[1].titre, QStringLiteral("Création du fichier Info"));
    EXPECT_EQ(messages[1].texte, etat->Textes.value(18));
    EXPECT_EQ(QFileInfo(dossierProgramme + QStringLiteral("/TORVANE.INF")).size(), 86450);
    QString version;
    EXPECT_EQ(LireValeurRegistre(CléProgramme, QStringLiteral("version"), version), 0);
    EXPECT_EQ(version, QStringLiteral("Version 1.03 du 21/06/2006"));
}

TEST_F(Démarrage, AuPremierLancementLesScoresDuTORVANESCLExistantSontGardés)
{
    ASSERT_TRUE(copierFichierLivré(QStringLiteral("torvane.pts"), QStringLiteral("torvane.pts")));
    // The program folder, which the first run makes the save folder, holds ten Facile scores;
    // the program is started from another folder.
    {
        Etat ancien;
        ChargerTextes(ancien);
        ancien.VersionProgramme = ancien.Textes[0];
        ancien.NomFichierParam = CheminComplet(dossierProgramme, QStringLiteral("TORVANE.SCL"));
        ancien.NbScores[1] = 10;
        for (int r = 0; r < 10; ++r)
            ancien.MeilleursScores[1][r] = {QStringLiteral("Ancien %1").arg(r + 1), 900000 - 1000 * r};
        ASSERT_TRUE(EcrireFichierLancement(ancien, true));
    }
    ASSERT_NE(QDir::currentPath(), QDir(dossierProgramme).absolutePath());

    fenêtre = Main(*etat, dossierProgramme);
    ASSERT_FALSE(fenêtre.isNull());
    ASSERT_EQ(etat->NbScores[1], 10);
    EXPECT_EQ(etat->MeilleursScores[1][0].Nom, QStringLiteral("Ancien 1"));

    // A first game ranked second at Facile.
    InstallerPiloteModal([](QDialog& d) { d.reject(); });
    etat->Niveau = 1;
    etat->Joueur = QStringLiteral("Nouvelle");
    etat->Score = 899500;
    ClasserScore(*etat, fenêtre->écran());

    Etat relu;
    relu.Textes = etat->Textes;
    relu.VersionProgramme = etat->VersionProgramme;
    relu.NomFichierParam = CheminComplet(dossierProgramme, QStringLiteral("TORVANE.SCL"));
    ASSERT_TRUE(LireFichierLancement(relu));
    ASSERT_EQ(relu.NbScores[1], 10);
    EXPECT_EQ(relu.MeilleursScores[1][0].Nom, QStringLiteral("Ancien 1"));
    EXPECT_EQ(relu.MeilleursScores[1][1].Nom, QStringLiteral("Nouvelle"));
    EXPECT_EQ(relu.MeilleursScores[1][9].Nom, QStringLiteral("Ancien 9"));
}

// Under a file-size limit a write fails as on a full disk: its message, the old file kept, and
// the program goes on (the limit's signal would otherwise end it).
TEST_F(Démarrage, LimiteDeTailleDeFichierNArrêtePasLeProgramme)
{
    ASSERT_TRUE(copierFichierLivré(QStringLiteral("torvane.pts"), QStringLiteral("torvane.pts")));
    fenêtre = Main(*etat, dossierProgramme);
    ASSERT_FALSE(fenêtre.isNull());
    ASSERT_TRUE(EcrireFichierLancement(*etat, true));
    QFile fichier(etat->NomFichierParam);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray avant = fichier.readAll();
    fichier.close();
    messages.clear();

    bool écrit = true;
    {
        // The signal left as the program set it: it is the program's own doing that is seen.
        const LimiteTailleFichiers limite(1024, false);
        ASSERT_TRUE(limite.Posée());
        écrit = EcrireFichierLancement(*etat, true);
    }

    EXPECT_FALSE(écrit);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(
        messages[0].texte.startsWith(etat->Textes.value(119)));   // "Impossible d'écrire dans le répertoire spécifié !"
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichier.readAll(), avant);
    EXPECT_TRUE(fenêtre->isVisible());
}

// A registry that an editor saved in UTF-16 is no text of this format: the program starts on
// the first-run settings in memory, as with a registry it cannot create, a choice of the player
// is told as not kept, and the file (the other programs' settings) is never written over.
TEST_F(Démarrage, RegistreEnUtf16JamaisRéécrit)
{
    ASSERT_TRUE(copierFichierLivré(QStringLiteral("torvane.pts"), QStringLiteral("torvane.pts")));
    QByteArray avant = "\xFF\xFE";
    for (const QChar c :
         QStringLiteral("[HKEY_CURRENT_USER\\Software\\Calvenor\\torvane]\r\n\"version\"=\"Version 1.03 "
                        "du 21/06/2006\"\r\n\"joueur\"=\"Zoé\"\r\n\"langue\"=\"2\"\r\n"))
        avant += QByteArray{static_cast<char>(c.unicode() & 0xff), static_cast<char>(c.unicode() >> 8)};
    {
        QFile f(RegistreBloqué::FichierRuche());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(avant), avant.size());
    }

    fenêtre = Main(*etat, dossierProgramme);
    ASSERT_FALSE(fenêtre.isNull());
    fenêtre->activateWindow();
    QCoreApplication::processEvents();

    EXPECT_EQ(RegistreBloqué::Contenu(), avant);
    EXPECT_EQ(etat->Langue, 1);
    EXPECT_TRUE(etat->Joueur.isEmpty());
    EXPECT_EQ(etat->RépertoireSauvegarde, dossierProgramme + QStringLiteral("/"));
    for (const MessageAffiché& m : messages)
        EXPECT_NE(m.titre, QStringLiteral("Publicité gratuite...")) << "no first run of the registry";

    messages.clear();
    EXPECT_FALSE(EnregistrerRéglagesJoueur(*etat, {{QStringLiteral("joueur"), QStringLiteral("Paul")}}));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, TexteRéglageNonEnregistré());
    EXPECT_EQ(RegistreBloqué::Contenu(), avant);
}
