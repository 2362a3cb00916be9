// The information file made at start-up: its bytes, the notice, an existing file left alone (also
// what is no sheet file), the player's copies beside it kept, an information folder that cannot
// be written (another folder chosen, or the dialog closed).
#include "mainwindow/FixtureEcran.h"

#include "data/AccesRegistre.h"
#include "infosheets/FichiersNonOrdinaires.h"
#include "platform/CodePage.h"
#include "platform/ListesDisque.h"
#include "setup/ParametrageRepertoires.h"
#include "startup/Reglages.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QtEndian>

namespace {

class CréationFichierInfo : public FixtureEcran {
protected:
    QString fichierInfo(const QString& dossier) const { return QDir(dossier).filePath(QStringLiteral("TORVANE.INF")); }

    void SetUp() override
    {
        FixtureEcran::SetUp();
        QFile::remove(fichierInfo(dossierSauvegarde));   // a first start: no file yet
        ASSERT_EQ(CréerClé(CléProgramme), 0);
    }

    static QByteArray lire(const QString& chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // An information folder that cannot be written, even by root: a path under a plain file.
    QString dossierImpossible()
    {
        const QString fichier = QDir(dossierSauvegarde).filePath(QStringLiteral("pas-un-dossier"));
        QFile f(fichier);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return fichier + QStringLiteral("/infos");
    }
};

}   // namespace

TEST_F(CréationFichierInfo, PremierDémarrage)
{
    EcranPrincipal& f = ouvrir();
    const Etat& e = *etat;
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, e.Textes[18]);
    EXPECT_EQ(messages[0].titre, "Création du fichier Info");
    EXPECT_EQ(messages[0].icône, IcôneMessage::Information);
    EXPECT_EQ(e.CheminsInfo.value(1), fichierInfo(dossierSauvegarde));

    const QByteArray octets = lire(fichierInfo(dossierSauvegarde));
    ASSERT_EQ(octets.size(), 86450);
    const QByteArray défaut = EncoderWindows1252(e.Textes[103]);
    for (int k = 1; k <= 133; ++k) {
        const QByteArray nom = EncoderWindows1252(e.Objets[k].Nom);
        const char* r = octets.constData() + (k - 1) * 650;
        ASSERT_EQ(qFromLittleEndian<quint16>(r), nom.size()) << k;
        EXPECT_EQ(QByteArray(r + 2, nom.size()), nom) << k;
        ASSERT_EQ(qFromLittleEndian<quint16>(r + 2 + nom.size()), défaut.size()) << k;
        EXPECT_EQ(QByteArray(r + 4 + nom.size(), défaut.size()), défaut) << k;
    }
    // Record 84 is the first range or summit; the last record the last summit.
    EXPECT_EQ(ExtraireFiche(octets, 84).Nom, "Alpes");
    EXPECT_EQ(ExtraireFiche(octets, 84).Nom, ChaîneRessource(3001).section(u'#', 0, 0));
    EXPECT_EQ(ExtraireFiche(octets, 1).Nom, ChaîneRessource(2001).section(u'#', 0, 0));
    EXPECT_EQ(ExtraireFiche(octets, 133).Nom, ChaîneRessource(3050).section(u'#', 0, 0));
    EXPECT_EQ(e.ModeJeu, 0);
    EXPECT_TRUE(f.carte->isVisibleTo(&f));
}

TEST_F(CréationFichierInfo, UnFichierPrésentNEstNiRéécritNiVérifié)
{
    const QByteArray autre("un fichier d'un autre programme");
    {
        QFile f(fichierInfo(dossierSauvegarde));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(autre);
    }
    ouvrir();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(lire(fichierInfo(dossierSauvegarde)), autre);
}

TEST_F(CréationFichierInfo, DossierImpossibleUnAutreDossierChoisi)
{
    const QString impossible = dossierImpossible();
    const QString infos = QDir(dossierSauvegarde).filePath(QStringLiteral("infos"));
    QDir().mkpath(infos);
    etat->RépertoireInformation = impossible;
    int dialogues = 0;
    InstallerPiloteModal([&](QDialog& d) {
        auto& p = dynamic_cast<ParamétrageRépertoires&>(d);
        ++dialogues;
        EXPECT_EQ(etat->ModeDialogue, 6);
        EXPECT_EQ(p.Entête->text(), etat->Textes[144]);
        p.Répertoire->DéfinirChemin(infos);
        p.Bouton_OK->click();
    });
    ouvrir();

    const Etat& e = *etat;
    EXPECT_EQ(dialogues, 1);
    ASSERT_EQ(messages.size(), 4);
    EXPECT_EQ(messages[0].texte, e.Textes[18]);
    EXPECT_EQ(messages[1].texte, e.Textes[119] + " (" + impossible + "/)");
    EXPECT_EQ(messages[1].titre, "Erreur");
    EXPECT_EQ(messages[1].icône, IcôneMessage::Information);
    EXPECT_EQ(messages[2].texte, e.Textes[135]);
    EXPECT_TRUE(messages[2].texte.contains(u'\n'));
    EXPECT_EQ(messages[2].titre, "Choix du répertoire");
    EXPECT_EQ(messages[3].texte, e.Textes[18]);   // the notice again, for the new folder

    // Every language's file in the folder chosen, which is kept for the next starts.
    EXPECT_EQ(e.RépertoireInformation, infos + "/");
    for (int i = 1; i <= e.NbLangues; ++i) {
        EXPECT_EQ(e.CheminsInfo.value(i), QDir(infos).filePath(e.FichiersInfo.value(i))) << i;
        EXPECT_EQ(QFileInfo(e.CheminsInfo.value(i)).size(), 86450) << i;
    }
    QString enregistré;
    EXPECT_EQ(LireValeurRegistre(CléProgramme, QStringLiteral("répertoire information"), enregistré), 0);
    EXPECT_EQ(enregistré, infos);
}

TEST_F(CréationFichierInfo, DossierImpossibleEtDialogueFerméSansChoixFinitLaBoucle)
{
    const QString impossible = dossierImpossible();
    etat->RépertoireInformation = impossible;
    int dialogues = 0;
    InstallerPiloteModal([&](QDialog& d) {
        ++dialogues;
        d.close();   // the window's own close control: nothing chosen
    });
    EcranPrincipal& f = ouvrir();

    const Etat& e = *etat;
    EXPECT_EQ(dialogues, 1);
    ASSERT_EQ(messages.size(), 4);
    EXPECT_EQ(messages[0].texte, e.Textes[18]);
    EXPECT_TRUE(messages[1].texte.startsWith(e.Textes[119]));
    EXPECT_EQ(messages[2].texte, e.Textes[135]);
    // Said once: the sheets go without descriptions, and where to choose a folder.
    EXPECT_EQ(messages[3].titre, "Création du fichier Info");
    EXPECT_TRUE(messages[3].texte.contains("sans description"));
    EXPECT_TRUE(messages[3].texte.contains(e.Textes[140]));
    EXPECT_EQ(e.RépertoireInformation, impossible + "/");
    EXPECT_TRUE(QDir(dossierSauvegarde).entryList({QStringLiteral("*.INF")}, QDir::Files).isEmpty());
    // Start-up went on to the idle window.
    EXPECT_EQ(e.ModeJeu, 0);
    EXPECT_TRUE(e.PartieIntacte);
    EXPECT_TRUE(f.MenuEditerInfo->isEnabled());
}

// What is no sheet file in the information file's place exists: start-up neither opens it nor
// replaces it, and says nothing.
TEST_F(CréationFichierInfo, UnFichierSpécialNEstNiOuvertNiRemplacé)
{
    int n = 0;
    for (const FichierSpécial& c : FichiersSpéciaux) {
        SCOPED_TRACE(c.quoi);
        const QString dossier = PoserDansUnDossier(c, dossierSauvegarde, ++n);
        ASSERT_FALSE(dossier.isEmpty());
        const QStringList avant = EtatDuDossier(dossier);
        etat->RépertoireInformation = dossier + QStringLiteral("/");
        messages.clear();
        {
            GardeTubes garde(dossier);
            ouvrir();
            EXPECT_FALSE(garde.Débloqué()) << "start-up waited on the pipe";
        }
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(etat->CheminsInfo.value(1), fichierInfo(dossier));
        EXPECT_EQ(EtatDuDossier(dossier), avant);
    }
}

// The player's own copy beside the file (sheets kept aside before a fresh file is made) stays
// when the new file is made; only a temporary copy a killed write of ours left is removed.
TEST_F(CréationFichierInfo, LaCopieDuJoueurSurvitALaCréation)
{
    const QString copie = fichierInfo(dossierSauvegarde) + QStringLiteral(".backup");
    const QString abandonnée = fichierInfo(dossierSauvegarde) + QStringLiteral(".~valdorine-Ab12Cd");
    const QByteArray fiches("les fiches que le joueur a écrites");
    for (const QString& nom : {copie, abandonnée}) {
        QFile f(nom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fiches);
        f.flush();
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    }
    ouvrir();
    EXPECT_EQ(QFileInfo(fichierInfo(dossierSauvegarde)).size(), 86450);
    EXPECT_EQ(lire(copie), fiches);
    EXPECT_FALSE(QFileInfo::exists(abandonnée));
}
