// Saving a game and resuming it through the Fichier menu and the file dialog of the real main
// window, the dialog's name rules and questions, and the set-up files it saves and loads.
#include "data/DossierProtege.h"
#include "data/FichierPartieMain.h"
#include "engine/FixturePartie.h"

#include "data/PartieEnregistree.h"
#include "platform/FichiersSurs.h"
#include "platform/ListesDisque.h"
#include "setup/SelectionPartie.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <deque>
#include <sys/stat.h>

namespace {

// What a file dialog showed when it opened.
struct VueSélection {
    // Text of the window title, the header label and the Annuler button, read as the dialog
    // opened.
    QString titre, entête, annuler;
    // True when the name box is shown. The tests expect it when saving and not when loading.
    bool nomVisible = false;
    // Texts of the list's entries, in list order, so a comparison also checks sorting.
    QStringList fichiers;
    // Class name of the widget with the focus, or an empty string when no widget has it.
    QString focus;
};

// The part of the game a saved file must give back.
struct Instantané {
    int ModeJeu = 0, Niveau = 0, Langue = 0;
    std::int32_t Score = 0;
    QString Joueur, NomFichierParam;
    std::array<int, 3> NbRestants{}, OrdreEtapes{};
    // Arrays are indexed by object number from 1. Prendre never fills element 0, so it stays at
    // its default on both sides and always compares equal.
    std::array<bool, NbObjetsTotal + 1> Placé{}, Exclu{};
    std::array<std::array<bool, 3>, NbObjetsTotal + 1> Trouvé{};
    std::array<std::array<std::int32_t, 3>, NbObjetsTotal + 1> Points{};
    std::array<int, 5> NbScores{};
    // The defaulted comparison covers every member, so one differing flag, count or score fails
    // the whole check.
    bool operator==(const Instantané&) const = default;
};

// Copies, object by object from 1 to NbObjetsTotal, the fields a resume must restore.
// NumObjetCherché is left out because the tests check it separately.
Instantané Prendre(const Etat& e)
{
    Instantané i;
    i.ModeJeu = e.ModeJeu;
    i.Niveau = e.Niveau;
    i.Langue = e.Langue;
    i.Score = e.Score;
    i.Joueur = e.Joueur;
    i.NomFichierParam = e.NomFichierParam;
    i.NbRestants = e.NbRestants;
    i.OrdreEtapes = e.OrdreEtapes;
    i.NbScores = e.NbScores;
    for (int k = 1; k <= NbObjetsTotal; ++k) {
        i.Placé[k] = e.Objets[k].Placé;
        i.Exclu[k] = e.Objets[k].Exclu;
        i.Trouvé[k] = e.Objets[k].Trouvé;
        i.Points[k] = e.Objets[k].PointsPerdus;
    }
    return i;
}

// Drives the real main window through its menus. Each file dialog that autrePilote receives is
// recorded in vues and then answered by the oldest queued action.
class Sauvegarde : public FixturePartie {
protected:
    // One action per opening of the file dialog, in order; the dialog is cancelled when none is left.
    std::deque<std::function<void(SélectionPartie&)>> actions;
    // One view is added per file dialog opened, so its size counts the openings. Several tests
    // rely on an unchanged size to show that no dialog opened.
    QVector<VueSélection> vues;
    bool restéOuvert = false;   // the dialog was still open after the last action's OK

    void SetUp() override
    {
        FixturePartie::SetUp();
        etat->VersionProgramme = etat->Textes.value(0);
        // Any dialog other than the file dialog is rejected at once. For the file dialog, the view
        // is recorded before the action runs, so it shows the dialog as it opened.
        autrePilote = [this](QDialog& d) {
            auto* s = dynamic_cast<SélectionPartie*>(&d);
            if (!s) {
                d.reject();
                return;
            }
            // Lets pending events run, so the lists and the focus are read as they stand once the
            // dialog is shown.
            QApplication::processEvents();
            VueSélection v;
            v.titre = s->windowTitle();
            v.entête = s->Entête->text();
            v.annuler = s->BoutonAnnuler->text();
            v.nomVisible = !s->NomFichier->isHidden();
            for (int i = 0; i < s->Fichier->count(); ++i)
                v.fichiers << s->Fichier->item(i)->text();
            v.focus = QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : QString();
            vues.push_back(v);
            // With no action left, the dialog is cancelled. LesFichiersDeParamétrage and
            // AnnulerLaReprise rely on this for their Annuler path.
            if (actions.empty()) {
                s->BoutonAnnuler->click();
                return;
            }
            // Removed from the queue before it runs, so each action answers exactly one opening.
            auto action = std::move(actions.front());
            actions.pop_front();
            action(*s);
            // A dialog still visible after the action means its OK was refused. Annuler then
            // closes it, so the call that opened the dialog returns.
            restéOuvert = s->isVisible();
            if (restéOuvert)
                s->BoutonAnnuler->click();
        };
    }

    // Joins the name to the save folder without checking that the file exists.
    QString dansSauvegarde(const QString& nom) const { return QDir(dossierSauvegarde).filePath(nom); }

    // The name is typed without an extension. The dialog adds .CAL for a game and .SCL for a
    // set-up, as the checks on partie.CAL and avec.SCL show.
    static std::function<void(SélectionPartie&)> enregistrerSous(const QString& nom)
    {
        return [nom](SélectionPartie& s) {
            s.NomFichier->setText(nom);
            s.BoutonOK->click();
        };
    }

    // With no match, the selection is left as it is and OK is still clicked. The first test uses
    // this to reach the no-file message.
    static std::function<void(SélectionPartie&)> choisir(const QString& nom)
    {
        return [nom](SélectionPartie& s) {
            const QList<QListWidgetItem*> trouvés = s.Fichier->findItems(nom, Qt::MatchExactly);
            if (!trouvés.isEmpty())
                s.Fichier->setCurrentItem(trouvés.first());
            s.BoutonOK->click();
        };
    }

    // A game of Facile in progress: two rivers found, the second after one wrong click.
    void partieEnCours(Niveau niveau = Niveau::Facile)
    {
        // Two finds with one wrong click in between, so the saved game has a score below the
        // start, a charge on one object and a count two below full.
        nouvellePartie(niveau);
        trouver();
        mauvaisClic();
        trouver();
    }

    void enregistrer(const QString& nom)
    {
        // Queued before the trigger, because the menu opens the dialog and autrePilote runs
        // synchronously inside that call.
        actions.push_back(enregistrerSous(nom));
        f->FichierEnregistrer->trigger();
    }

    void reprendre(const QString& nom)
    {
        actions.push_back(choisir(nom));
        f->FichierLire->trigger();
    }

    // Another run of the program before the resume: nothing of the saved game left in memory.
    void brouiller()
    {
        // Values are chosen to differ from what partieEnCours leaves. An equal Instantané after a
        // resume therefore shows that each field came back from the file.
        for (int k = 1; k <= NbObjetsTotal; ++k) {
            etat->Objets[k].Placé = k % 3 == 0;
            etat->Objets[k].Trouvé = {true, k % 2 == 0, false};
            etat->Objets[k].PointsPerdus = {k, 2 * k, 3 * k};
        }
        etat->Score = 12;
        etat->Joueur = QStringLiteral("Autre");
        etat->Niveau = 4;
        etat->NbRestants = {0, 5, 5};
    }

    // Qt gives 0 for a missing file, so a failed save shows as a size mismatch, not a crash.
    qint64 taille(const QString& nom) const { return QFileInfo(dansSauvegarde(nom)).size(); }
};

TEST_F(Sauvegarde, UnePartieEnregistréePuisRepriseRevientTelleQuelle)
{
    // Moyen is used so that the level is among the restored fields and differs from brouiller's 4.
    partieEnCours(Niveau::Moyen);
    // The snapshot is taken before saving, since the save takes the game off the screen.
    const Instantané avant = Prendre(*etat);
    enregistrer(QStringLiteral("partie"));

    ASSERT_EQ(vues.size(), 1);
    EXPECT_EQ(vues[0].titre, QStringLiteral("Arrêt en cours de jeu"));
    EXPECT_EQ(vues[0].entête, QStringLiteral("Nom du fichier de sauvegarde"));
    EXPECT_EQ(vues[0].annuler, QStringLiteral("Annuler"));
    EXPECT_TRUE(vues[0].nomVisible);
    EXPECT_EQ(vues[0].focus, QStringLiteral("QLineEdit")) << "the name box has the focus when saving";
    // 113664 bytes, which is 888 records of 128 bytes.
    EXPECT_EQ(taille(QStringLiteral("partie.CAL")), 113664);
    EXPECT_TRUE(etat->RésultatDialogue);
    EXPECT_EQ(etat->ModeJeu, 0) << "the game is taken off the screen";
    EXPECT_TRUE(etat->PartieIntacte);
    EXPECT_TRUE(f->BoîteScore->isHidden());
    EXPECT_TRUE(f->TexteAChercher->isHidden());
    EXPECT_TRUE(fenêtresScores.isEmpty()) << "neither scored nor ranked";
    EXPECT_TRUE(messages.isEmpty()) << "no default-folder question in the save folder";

    // Stands for a later run, so the resume must read everything from the file.
    brouiller();
    reprendre(QStringLiteral("partie.CAL"));
    ASSERT_EQ(vues.size(), 2);
    EXPECT_EQ(vues[1].entête, QStringLiteral("Sélection de la partie à charger"));
    EXPECT_FALSE(vues[1].nomVisible);
    // Only the file just saved is listed, since the save folder started empty.
    EXPECT_EQ(vues[1].fichiers, QStringList{QStringLiteral("partie.CAL")});
    EXPECT_TRUE(Prendre(*etat) == avant) << "flags, counts, statistics, score, player, level, set-up";
    // Resuming deletes the file, so a game can be resumed only once.
    EXPECT_FALSE(QFileInfo::exists(dansSauvegarde(QStringLiteral("partie.CAL")))) << "resumed once";
    EXPECT_FALSE(etat->PartieIntacte);
    EXPECT_FALSE(etat->PartieTerminée);
    EXPECT_NE(etat->NumObjetCherché, 0);
    EXPECT_FALSE(etat->Objets[etat->NumObjetCherché].Placé) << "a new object to find";
    EXPECT_EQ(f->TexteAChercher->text(), etat->Objets[etat->NumObjetCherché].Nom);
    EXPECT_FALSE(f->BoîteScore->isHidden());
    EXPECT_EQ(scoreAffiché(), QStringLiteral("999998"));
    // Two of the 83 rivers are found, leaving 81, shown on three digits.
    EXPECT_EQ(resteAffiché(), QStringLiteral("081"));

    // The game goes on and can be ended as any other.
    messages.clear();
    trouver();
    EXPECT_EQ(resteAffiché(), QStringLiteral("080"));

    // Nothing is left to resume.
    messages.clear();
    // Queued now, but with No at 429 no dialog opens, so it waits for the opening at 433.
    actions.push_back(choisir(QStringLiteral("partie.CAL")));
    réponses = {RéponseMessage::Non};
    f->FichierLire->trigger();
    // vues is still 2: the No answer stops before the dialog, and the game stays in stage 1.
    EXPECT_EQ(vues.size(), 2) << "No to the abandon question: no dialog";
    EXPECT_EQ(etat->ModeJeu, 1);
    réponses = {RéponseMessage::Oui};
    f->FichierLire->trigger();
    ASSERT_EQ(vues.size(), 3);
    // The list is empty because the resume deleted partie.CAL. choisir finds nothing, and OK is
    // clicked with no selection.
    EXPECT_TRUE(vues[2].fichiers.isEmpty());
    EXPECT_NE(dernierMessage(texte(7)), nullptr) << "Il faut sélectionner un fichier de partie";
    EXPECT_EQ(dernierMessage(texte(7))->titre, texte(8));
}

TEST_F(Sauvegarde, UneCopieEnMinusculesSeReprendAussi)
{
    partieEnCours();
    const Instantané avant = Prendre(*etat);
    enregistrer(QStringLiteral("windows"));
    // A different name with a lower-case extension. The listing and the load must both accept it.
    ASSERT_TRUE(
        QFile::rename(dansSauvegarde(QStringLiteral("windows.CAL")), dansSauvegarde(QStringLiteral("copie.cal"))));
    brouiller();
    reprendre(QStringLiteral("copie.cal"));
    EXPECT_EQ(vues.back().fichiers, QStringList{QStringLiteral("copie.cal")}) << "listed whatever the letter case";
    EXPECT_TRUE(Prendre(*etat) == avant);
    EXPECT_FALSE(QFileInfo::exists(dansSauvegarde(QStringLiteral("copie.cal"))));
}

TEST_F(Sauvegarde, LesMontagnesReprisesGardentLeursDrapeauxEtLesFleuvesSontPréparés)
{
    nouvellePartie(Niveau::Difficile);
    // Ends the rivers, so the next finds are mountains and the save records stage 2.
    finirEtape();
    ASSERT_EQ(etat->ModeJeu, 2);
    // Five finds plus one more after the wrong click: 6 of the 50 mountains, 84 to 133, are found.
    for (int k = 0; k < 5; ++k)
        trouver();
    mauvaisClic();
    trouver();
    const Instantané avant = Prendre(*etat);
    enregistrer(QStringLiteral("sommets"));
    // 109440 bytes is 855 records of 128 bytes, fewer than the rivers game above.
    EXPECT_EQ(taille(QStringLiteral("sommets.CAL")), 109440);

    brouiller();
    reprendre(QStringLiteral("sommets.CAL"));
    const Instantané après = Prendre(*etat);
    EXPECT_EQ(après.ModeJeu, 2);
    EXPECT_EQ(etat->CarteAffichée, 2);
    // 50 mountains less the 6 found gives 44.
    EXPECT_EQ(après.NbRestants[2], 44);
    for (int k = 84; k <= 133; ++k)
        EXPECT_EQ(après.Placé[k], avant.Placé[k]) << k;
    for (int k = 1; k <= 83; ++k)
        EXPECT_FALSE(après.Placé[k]) << "rivers prepared from the set-up: " << k;
    EXPECT_EQ(après.Trouvé, avant.Trouvé);
    EXPECT_EQ(après.Points, avant.Points);
    EXPECT_EQ(après.Score, avant.Score);
    EXPECT_EQ(resteAffiché(), QStringLiteral("044"));
}

TEST_F(Sauvegarde, UnFichierFaitALaMainSeCharge)
{
    // A set-up file that leaves out the rivers 1 to 3, then a mountains game saved under it.
    const QString paramétrage = dansSauvegarde(QStringLiteral("ALPES.SCL"));
    // A set-up named ALPES, with the mountains first and rivers 1 to 3 excluded, written to disk.
    etat->NomFichierParam = paramétrage;
    etat->OrdreEtapes = {0, 2, 1};
    for (int k = 1; k <= 3; ++k)
        etat->Objets[k].Exclu = true;
    ASSERT_TRUE(EcrireFichierLancement(*etat, false));
    etat->NomFichierParam = CheminComplet(dossierSauvegarde, QStringLiteral("TORVANE.SCL"));
    // The default set-up is reloaded, so the resume must read ALPES through the name stored in the
    // save.
    ChargerFichierLancement(*etat);

    FichierMain fichier;
    // Records in order: version, language 1, set-up path in local encoding, then stage 2, player
    // in Latin-1, level 3 and score 912345.
    fichier.texte(VersionPartieMain.toLatin1()).entier(1).texte(paramétrage.toLocal8Bit());
    fichier.entier(2).texte("Ren\xe9").entier(3).long_(912345);
    // 50 mountain flags, one per record. The first 10 are placed, which are objects 84 to 93, as
    // the checks at 519 and 520 show.
    for (int i = 1; i <= 50; ++i)
        fichier.drapeau(static_cast<std::int16_t>(i), i <= 10 ? -1 : 0);
    // One pair of found flag and lost points per object and stage index. Objects 84 to 93 are
    // found at indexes 0 and 2, and object 85 lost 1365 at both.
    for (int k = 1; k <= 133; ++k)
        for (int j = 0; j <= 2; ++j)
            fichier.entier(k >= 84 && k <= 93 && j != 1 ? -1 : 0).long_(k == 85 && j != 1 ? 1365 : 0);
    // Written directly with QFile, so the resume reads bytes made by the test and not by the
    // program's own save.
    QFile sortie(dansSauvegarde(QStringLiteral("main.CAL")));
    ASSERT_TRUE(sortie.open(QIODevice::WriteOnly));
    sortie.write(fichier.octets);
    sortie.close();

    reprendre(QStringLiteral("main.CAL"));
    EXPECT_EQ(etat->ModeJeu, 2);
    EXPECT_EQ(etat->Joueur, QStringLiteral("René"));
    EXPECT_EQ(etat->Niveau, 3);
    EXPECT_EQ(etat->Score, 912345);
    EXPECT_EQ(etat->NomFichierParam, paramétrage);
    EXPECT_EQ(etat->OrdreEtapes[1], 2) << "from the set-up file named";
    EXPECT_EQ(etat->OrdreEtapes[2], 1);
    EXPECT_TRUE(etat->Objets[2].Exclu);
    // 50 mountains less the 10 placed gives 40.
    EXPECT_EQ(etat->NbRestants[2], 40);
    // 83 rivers less the 3 that ALPES excludes gives 80.
    EXPECT_EQ(etat->NbObjetsJoués[1], 80);
    EXPECT_TRUE(etat->Objets[84].Placé);
    EXPECT_FALSE(etat->Objets[94].Placé);
    EXPECT_TRUE(etat->Objets[84].Trouvé[2]);
    EXPECT_EQ(etat->Objets[85].PointsPerdus[0], 1365);
    EXPECT_FALSE(etat->ModeApprentissage);
    EXPECT_GT(etat->NumObjetCherché, 10);
    EXPECT_EQ(scoreAffiché(), QStringLiteral("912345"));
    EXPECT_EQ(resteAffiché(), QStringLiteral("040"));
}

// A saved game that names a set-up file leaving every object out (crafted: the panel never makes
// one): that set-up is refused with its message, the game goes on under the default set-up, and
// abandoned it gets a partial score, not a division by zero ranked above every finished game.
TEST_F(Sauvegarde, UnParamétrageQuiÉcarteToutEstRefuséALaReprise)
{
    const QString vide = dansSauvegarde(QStringLiteral("VIDE.SCL"));
    {
        // An Etat on the stack, scoped so that only the file it writes remains.
        Etat autre;
        autre.VersionProgramme = etat->VersionProgramme;
        autre.NomFichierParam = vide;
        for (int k = 1; k <= NbObjetsTotal; ++k)
            autre.Objets[k].Exclu = true;
        ASSERT_TRUE(EcrireFichierLancement(autre, false));
    }
    FichierMain fichier;
    // Version, language 1, the set-up VIDE.SCL, stage 1, player, level 2 and score 500000.
    fichier.texte(VersionPartieMain.toLatin1()).entier(1).texte(vide.toLocal8Bit());
    fichier.entier(1).texte("Camille").entier(2).long_(500000);
    // 83 river flags, of which the first 3 are placed.
    for (int i = 1; i <= 83; ++i)
        fichier.drapeau(static_cast<std::int16_t>(i), i <= 3 ? -1 : 0);
    // Objects 1 to 3 are found at indexes 0 and 1. Every object has lost no points.
    for (int k = 1; k <= 133; ++k)
        for (int j = 0; j <= 2; ++j)
            fichier.entier(k <= 3 && j != 2 ? -1 : 0).long_(0);
    QFile sortie(dansSauvegarde(QStringLiteral("vide.CAL")));
    ASSERT_TRUE(sortie.open(QIODevice::WriteOnly));
    sortie.write(fichier.octets);
    sortie.close();

    reprendre(QStringLiteral("vide.CAL"));
    ASSERT_EQ(messages.size(), 1);
    // The refusal names the set-up file, followed by the usual format message.
    EXPECT_EQ(messages[0].texte, vide + QStringLiteral(" : ") + texte(27));
    EXPECT_EQ(etat->NomFichierParam, CheminComplet(etat->RépertoireSauvegarde, QStringLiteral("TORVANE.SCL")));
    // The default set-up excludes nothing, so all 133 objects are played across the two stages.
    EXPECT_EQ(etat->NbObjetsJoués[1] + etat->NbObjetsJoués[2], 133);
    EXPECT_EQ(etat->ModeJeu, 1) << "the game resumed";
    // 83 rivers less the 3 placed gives 80.
    EXPECT_EQ(resteAffiché(), QStringLiteral("080"));

    // Abandoned: three objects of 133 found.
    réponses = {RéponseMessage::Oui};
    // Yes answers the abandon question, and no action is queued, so the dialog is cancelled after
    // the game is scored.
    f->FichierLire->trigger();
    EXPECT_EQ(fenêtresScores.size(), 1) << "scored and ranked";
    // 999999 / 133 is 7518 in integer division, so the expected score is -999999 + 3 × 7518 =
    // -977445.
    EXPECT_EQ(etat->Score, -999999 + 3 * (999999 / 133));
}

TEST_F(Sauvegarde, LesFichiersRefusésNeChangentRienEtRestentSurLeDisque)
{
    partieEnCours();
    enregistrer(QStringLiteral("modèle"));
    QFile modèle(dansSauvegarde(QStringLiteral("modèle.CAL")));
    ASSERT_TRUE(modèle.open(QIODevice::ReadOnly));
    const QByteArray bon = modèle.readAll();
    modèle.close();
    // Only the bytes are kept. Each case writes its own damaged copy.
    modèle.remove();

    // Overwrites a little-endian 16-bit value at an offset inside a 128-byte record numbered from
    // 1.
    auto modifié = [&](int enregistrement, int décalage, std::int16_t v) {
        QByteArray o = bon;
        qToLittleEndian(v, o.data() + (enregistrement - 1) * 128 + décalage);
        return o;
    };
    QByteArray autreVersion = bon;
    // One byte inside the version record is changed, so the version no longer matches.
    autreVersion[2 + 8] = '2';
    struct Cas {
        const char* quoi;
        QByteArray octets;
        bool messageVersion;
    };
    // Records: 1 version, 2 language, 3 set-up, 4 stage, 5 player, 6 level, 7 score, 8-90 flags.
    const Cas cas[] = {
        {"another version", autreVersion, true},
        {"cut after the set-up name", bon.left(3 * 128), false},
        {"cut in the flags", bon.left(50 * 128), false},
        {"cut in the statistics", bon.left(bon.size() - 128), false},
        {"124 bytes short", bon.left(bon.size() - 124), false},
        {"a score of 0",
         [&] {
             QByteArray o = bon;
             // The score is a 32-bit value at the start of record 7, which begins at offset 6 ×
             // 128.
             qToLittleEndian<std::int32_t>(0, o.data() + 6 * 128);
             return o;
         }(),
         false},
        {"stage 7", modifié(4, 0, 7), false},
        {"level 9", modifié(6, 0, 9), false},
        {"object 84 among the rivers", modifié(8, 0, 84), false},
        {"a flag of 5", modifié(8, 2, 5), false},
        {"a found flag of 3", modifié(91, 0, 3), false},
    };

    // A game in progress, under a set-up with scores in memory, is what must not change.
    partieEnCours();
    // Scores are held in memory, so a resume that reloaded any set-up would change NbScores.
    etat->NbScores[2] = 1;
    etat->MeilleursScores[2][0] = TypeScore{QStringLiteral("Luc"), 777};
    const Instantané avant = Prendre(*etat);
    // Kept separately, since Instantané does not include it.
    const int cherché = etat->NumObjetCherché;
    for (const Cas& c : cas) {
        // The same name each time: every case overwrites the previous damaged file.
        const QString nom = QStringLiteral("abîmé.CAL");
        QFile fichier(dansSauvegarde(nom));
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(c.octets);
        fichier.close();
        messages.clear();
        // The dialog's own road, the game kept in memory, so that any change would show.
        actions.push_back(choisir(nom));
        etat->ModeDialogue = 2;
        etat->ModeSélection = 4;
        OuvrirSélectionPartie(*etat, f.get());
        // A refused file leaves the dialog open, and autrePilote then cancels it.
        EXPECT_TRUE(restéOuvert) << c.quoi;
        // The refused file is not deleted, unlike a resumed one.
        EXPECT_TRUE(QFileInfo::exists(dansSauvegarde(nom))) << c.quoi;
        ASSERT_FALSE(messages.isEmpty()) << c.quoi;
        EXPECT_EQ(messages.back().texte, texte(27)) << c.quoi;
        EXPECT_EQ(messages.back().titre, QStringLiteral("Erreur de format")) << c.quoi;
        EXPECT_EQ(messages.back().icône, IcôneMessage::Exclamation) << c.quoi;
        // Only the version case first shows the version message, and then the format message.
        if (c.messageVersion) {
            ASSERT_EQ(messages.size(), 2) << c.quoi;
            EXPECT_EQ(messages[0].texte,
                      QStringLiteral("Impossible de reprendre avec le jeu Version 1.03 du "
                                     "21/06/2006 une partie interrompue avec une version "
                                     "antérieure !"));
            EXPECT_EQ(messages[0].titre, QStringLiteral("Pas possible"));
            EXPECT_EQ(messages[0].icône, IcôneMessage::Critique);
        } else {
            EXPECT_EQ(messages.size(), 1) << c.quoi;
        }
        EXPECT_TRUE(Prendre(*etat) == avant) << c.quoi;
        EXPECT_EQ(etat->NumObjetCherché, cherché) << c.quoi;
        // Annuler after the refusal leaves the result false.
        EXPECT_FALSE(etat->RésultatDialogue) << c.quoi << ": Annuler afterwards";
    }
}

// A saved game listed as a file, then put in the place of something else before OK (another
// program, or the player in a terminal): the resume answers at once with the usual refusal, and
// neither the game in memory nor the folder changes.
TEST_F(Sauvegarde, UnFichierSpécialÀLaPlaceDeLaPartieEstRefuséAussitôt)
{
    partieEnCours();
    enregistrer(QStringLiteral("modèle"));
    // Made in the temporary root, outside the save folder, so the listing there changes only at
    // x.CAL.
    const QString tube = racine.filePath(QStringLiteral("tube"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    const QString dossierLié = racine.filePath(QStringLiteral("ailleurs"));
    ASSERT_TRUE(QDir().mkpath(dossierLié));
    struct Cas {
        const char* quoi;
        std::function<bool(const QString&)> poser;   // puts the special file at the path
    };
    const Cas cas[] = {
        {"a named pipe", [](const QString& c) { return ::mkfifo(QFile::encodeName(c).constData(), 0600) == 0; }},
        {"a link to a named pipe", [&](const QString& c) { return QFile::link(tube, c); }},
        {"a link to /dev/zero", [](const QString& c) { return QFile::link(QStringLiteral("/dev/zero"), c); }},
        {"a folder", [](const QString& c) { return QDir().mkdir(c); }},
        {"a link to a folder", [&](const QString& c) { return QFile::link(dossierLié, c); }},
    };
    // The save above took the game off screen, so a new one is started that the refusals must
    // leave untouched.
    partieEnCours();
    const Instantané avant = Prendre(*etat);
    const QString x = dansSauvegarde(QStringLiteral("x.CAL"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        // A fresh copy each round, because the previous round removed what stood at x.CAL.
        ASSERT_TRUE(QFile::copy(dansSauvegarde(QStringLiteral("modèle.CAL")), x));
        QStringList contenu;
        messages.clear();
        // The entry is selected while it is still a real save. It is then swapped for the special
        // file before OK, as the comment above the test describes.
        actions.push_back([&](SélectionPartie& s) {
            const QList<QListWidgetItem*> trouvés = s.Fichier->findItems(QStringLiteral("x.CAL"), Qt::MatchExactly);
            ASSERT_EQ(trouvés.size(), 1);
            s.Fichier->setCurrentItem(trouvés.first());
            ASSERT_TRUE(QFile::remove(x));
            ASSERT_TRUE(c.poser(x));
            // Listed just after the swap, so the check at 702 shows that the refusal itself adds
            // or removes nothing.
            contenu = QDir(dossierSauvegarde).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
            s.BoutonOK->click();
        });
        etat->ModeDialogue = 2;
        etat->ModeSélection = 4;
        OuvrirSélectionPartie(*etat, f.get());
        EXPECT_TRUE(restéOuvert);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].texte, texte(27));
        EXPECT_EQ(messages[0].titre, QStringLiteral("Erreur de format"));
        EXPECT_TRUE(Prendre(*etat) == avant);
        EXPECT_EQ(QDir(dossierSauvegarde).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), contenu);
        const QFileInfo resté(x);
        // Either test passes, so both links and special files count as still being there.
        EXPECT_TRUE(resté.isSymLink() || resté.exists()) << "still in its place";
        EXPECT_FALSE(resté.isFile());
        // A real folder is removed with its contents. A link or a pipe is removed as a single
        // entry.
        if (resté.isDir() && !resté.isSymLink())
            QDir(x).removeRecursively();
        else
            QFile::remove(x);
    }
}

TEST_F(Sauvegarde, LaChargeEnAttenteEstPayéeAvantLEnregistrement)
{
    nouvellePartie(Niveau::Facile);
    trouver();
    const int cherché = etat->NumObjetCherché;
    for (int k = 0; k < 3; ++k)
        mauvaisClic();
    const std::int32_t avant = etat->Score;
    // The three wrong clicks leave 21 points lost since the last find.
    ASSERT_EQ(avant, 999999 - 21);

    // Cancelled: the charge stands, and is not made twice.
    f->FichierEnregistrer->trigger();
    ASSERT_EQ(vues.size(), 1);
    // Opening the save dialog charges the pending amount even though the dialog is cancelled.
    EXPECT_EQ(etat->Score, avant - 87360);
    EXPECT_EQ(scoreAffiché(), QString::number(avant - 87360));
    EXPECT_EQ(etat->ModeJeu, 1) << "the game goes on";
    EXPECT_FALSE(etat->RésultatDialogue);
    // The charge is added to the searched object's losses for stage index 1, on top of the 21
    // already there.
    EXPECT_EQ(etat->Objets[cherché].PointsPerdus[1], 21 + 87360);
    // This opens the dialog again, so vues becomes 2, with nothing left to charge.
    f->FichierEnregistrer->trigger();
    EXPECT_EQ(etat->Score, avant - 87360) << "nothing more to charge";
    mauvaisClic();
    EXPECT_EQ(etat->Score, avant - 87360 - 1) << "the count starts again";

    // A charge that leaves no points loses the game: no dialog, no file.
    etat->Score = 50000;
    messages.clear();
    f->FichierEnregistrer->trigger();
    // Still 2: the game is lost before any dialog opens.
    EXPECT_EQ(vues.size(), 2);
    EXPECT_EQ(etat->ModeJeu, 0);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages[0].texte, texte(34));
    EXPECT_EQ(fenêtresScores.size(), 1) << "lost and ranked";
    // No game file was written.
    EXPECT_TRUE(QDir(dossierSauvegarde).entryList({QStringLiteral("*.CAL")}, QDir::Files).isEmpty());
}

TEST_F(Sauvegarde, EnApprentissageLaLampeEmpêcheLEnregistrement)
{
    nouvellePartie(Niveau::Apprentissage);
    for (int k = 0; k < 3; ++k)
        mauvaisClic();
    const std::int32_t score = etat->Score;
    // The assistance button marks the learning game as helped.
    f->BoutonGruge->click();
    messages.clear();
    f->FichierEnregistrer->trigger();
    // Refused before the dialog, so no view was recorded.
    EXPECT_TRUE(vues.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte,
              QStringLiteral("Il est impossible d'enregistrer une partie en mode apprentissage si "
                             "vous avez utilisé l'assistance !"));
    EXPECT_EQ(messages[0].titre, QStringLiteral("Erreur"));
    EXPECT_EQ(messages[0].icône, IcôneMessage::Information);
    EXPECT_EQ(etat->Score, score) << "nothing charged";
    EXPECT_EQ(etat->ModeJeu, 1);
}

TEST_F(Sauvegarde, UnePartieDApprentissageRepriseResteEnApprentissage)
{
    partieEnCours(Niveau::Apprentissage);
    enregistrer(QStringLiteral("leçon"));
    QFile fichier(dansSauvegarde(QStringLiteral("leçon.CAL")));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray octets = fichier.readAll();
    fichier.close();
    // Byte 2 of record 4, which begins at 3 × 128, holds the learning mark.
    EXPECT_EQ(static_cast<unsigned char>(octets[3 * 128 + 2]), 0xFF) << "learning kept in the stage record's filler";

    partieEnCours(Niveau::Facile);   // another game of the run, ranked
    ASSERT_FALSE(etat->ModeApprentissage);
    // Yes answers the abandon question for the Facile game in progress.
    réponses = {RéponseMessage::Oui};
    reprendre(QStringLiteral("leçon.CAL"));
    EXPECT_TRUE(etat->ModeApprentissage);
    // The resumed game starts with the assistance unused.
    EXPECT_FALSE(etat->AssistanceUtilisée);
    EXPECT_EQ(etat->Niveau, 1);
}

TEST_F(Sauvegarde, LeParamétrageTemporaireVoyageAvecLaPartie)
{
    etat->NomFichierParam = NomParamétrageTemporaire;
    etat->OrdreEtapes = {0, 2, 1};
    etat->NbScores[1] = 2;
    etat->MeilleursScores[1][0] = TypeScore{QStringLiteral("Camille"), 990000};
    etat->MeilleursScores[1][1] = TypeScore{QStringLiteral("Luc"), 950000};
    etat->NbScores[4] = 1;
    etat->MeilleursScores[4][0] = TypeScore{QStringLiteral("Zoé"), 100};
    nouvellePartie(Niveau::Facile);
    // OrdreEtapes {0, 2, 1} puts the mountains first, so the game opens in stage 2.
    ASSERT_EQ(etat->ModeJeu, 2) << "the mountains first";
    trouver();
    enregistrer(QStringLiteral("temporaire"));
    // Six more records than the mountains game saved in another test, because the temporary set-up
    // and its scores travel with the game.
    EXPECT_EQ(taille(QStringLiteral("temporaire.CAL")), 109440 + (3 + 3) * 128);

    // A later run: another set-up in memory.
    etat->NomFichierParam = CheminComplet(dossierSauvegarde, QStringLiteral("TORVANE.SCL"));
    // Stands for a later run with the default set-up loaded, which empties the scores in memory.
    ChargerFichierLancement(*etat);
    ASSERT_EQ(etat->NbScores[1], 0);
    reprendre(QStringLiteral("temporaire.CAL"));
    EXPECT_EQ(etat->NomFichierParam, NomParamétrageTemporaire);
    EXPECT_EQ(etat->OrdreEtapes[1], 2);
    EXPECT_EQ(etat->OrdreEtapes[2], 1);
    ASSERT_EQ(etat->NbScores[1], 2);
    EXPECT_EQ(etat->MeilleursScores[1][1].Nom, QStringLiteral("Luc"));
    ASSERT_EQ(etat->NbScores[4], 1);
    EXPECT_EQ(etat->MeilleursScores[4][0].Nom, QStringLiteral("Zoé"));
    EXPECT_EQ(etat->ModeJeu, 2);
    // 50 mountains less the 1 found gives 49.
    EXPECT_EQ(etat->NbRestants[2], 49);
}

TEST_F(Sauvegarde, UnParamétrageDisparuDonneLeParamétrageParDéfaut)
{
    const QString paramétrage = dansSauvegarde(QStringLiteral("PARTI.SCL"));
    etat->NomFichierParam = paramétrage;
    // OrdreEtapes {0, 2, 0} differs from the default's 1 and 2, checked at 830 and 831.
    etat->OrdreEtapes = {0, 2, 0};
    ASSERT_TRUE(EcrireFichierLancement(*etat, false));
    partieEnCours();
    enregistrer(QStringLiteral("orpheline"));
    // Removed after the save, so the resume names a set-up that no longer exists.
    QFile::remove(paramétrage);

    reprendre(QStringLiteral("orpheline.CAL"));
    EXPECT_EQ(etat->NomFichierParam, CheminComplet(etat->RépertoireSauvegarde, QStringLiteral("TORVANE.SCL")));
    EXPECT_EQ(etat->OrdreEtapes[1], 1);
    EXPECT_EQ(etat->OrdreEtapes[2], 2);
    QString lancement;
    // The fallback is also recorded as the launch file.
    LireValeurRegistre(CléProgramme, QStringLiteral("fichier de lancement"), lancement);
    EXPECT_EQ(lancement, etat->NomFichierParam);
    EXPECT_EQ(etat->ModeJeu, 2) << "the stage saved";
}

TEST_F(Sauvegarde, LesRèglesDuNom)
{
    // An empty file that the name rules must never overwrite, as checked at 899.
    QFile existant(dansSauvegarde(QStringLiteral("déjà.CAL")));
    ASSERT_TRUE(existant.open(QIODevice::WriteOnly));
    existant.close();
    struct Cas {
        const char* tapé;
        const char* boîte;     // the name box after OK
        int message;           // 0: saved
        const char* fichier;   // the file then written
    };
    // The file system takes 255 bytes in a name, and the write's temporary copy adds its suffix.
    const std::size_t leplusLongPermis = 255 - LongueurSuffixeCopie - 4;
    // One byte more than allowed. It is refused, as the case at 862 expects.
    const std::string plusLong(leplusLongPermis + 1, 'n'), plusLongCAL = plusLong + ".CAL";
    const std::string accents = [] {
        std::string a;
        for (int i = 0; i < 126; ++i)
            a += "é";   // 2 bytes each: 256 with the extension
        return a;
    }();
    const std::string accentsCAL = accents + ".CAL";
    const std::string leplusLong(leplusLongPermis, 'm'), leplusLongCAL = leplusLong + ".CAL";
    // message 0 means saved. Everything from the first dot on is replaced by .CAL, and blanks are
    // kept. Message 3 is an invalid name, and message 5 is a name already taken.
    const Cas cas[] = {
        {leplusLong.c_str(), leplusLongCAL.c_str(), 0, leplusLongCAL.c_str()},
        {plusLong.c_str(), plusLongCAL.c_str(), 3, nullptr},
        {accents.c_str(), accentsCAL.c_str(), 3, nullptr},
        {"partie.old.txt", "partie.CAL", 0, "partie.CAL"},
        {" à blancs ", " à blancs .CAL", 0, " à blancs .CAL"},
        {"", ".CAL", 3, nullptr},
        {"   ", "   .CAL", 3, nullptr},
        {".CAL", ".CAL", 3, nullptr},
        {".", ".CAL", 3, nullptr},
        {"  .secret", "  .CAL", 3, nullptr},
        {"sous/partie", "sous/partie.CAL", 3, nullptr},
        {"par*tie", "par*tie.CAL", 3, nullptr},
        {"déjà", "déjà.CAL", 5, nullptr},
    };
    for (const Cas& c : cas) {
        // A fresh game each round, because a successful save takes the game off screen.
        partieEnCours();
        messages.clear();
        QString boîte;
        actions.push_back([&](SélectionPartie& s) {
            s.NomFichier->setText(QString::fromUtf8(c.tapé));
            s.BoutonOK->click();
            // Read after OK, so boîte shows the name as the dialog rewrote it.
            boîte = s.NomFichier->text();
        });
        f->FichierEnregistrer->trigger();
        EXPECT_EQ(boîte, QString::fromUtf8(c.boîte)) << c.tapé;
        if (c.message == 0) {
            EXPECT_FALSE(restéOuvert) << c.tapé;
            EXPECT_TRUE(QFileInfo::exists(dansSauvegarde(QString::fromUtf8(c.fichier)))) << c.tapé;
            EXPECT_EQ(etat->ModeJeu, 0) << c.tapé;
            continue;
        }
        EXPECT_TRUE(restéOuvert) << c.tapé;
        ASSERT_EQ(messages.size(), 1) << c.tapé;
        EXPECT_EQ(messages[0].texte, texte(c.message)) << c.tapé;
        // Each message's title is the text that follows it.
        EXPECT_EQ(messages[0].titre, texte(c.message + 1)) << c.tapé;
        EXPECT_EQ(messages[0].icône, IcôneMessage::Exclamation) << c.tapé;
        EXPECT_EQ(etat->ModeJeu, 1) << c.tapé << ": the game goes on";
    }
    EXPECT_EQ(existant.size(), 0) << "never overwritten";
    // Four files: the longest name allowed, partie.CAL, " à blancs .CAL" and the empty déjà.CAL.
    EXPECT_EQ(QDir(dossierSauvegarde).entryList({QStringLiteral("*.CAL")}, QDir::Files).size(), 4);

    // A double-click on a file while saving copies its name; OK then refuses it as existing.
    partieEnCours();
    messages.clear();
    QString boîte;
    actions.push_back([&](SélectionPartie& s) {
        QListWidgetItem* élément = s.Fichier->findItems(QStringLiteral("partie.CAL"), Qt::MatchExactly).value(0);
        ASSERT_NE(élément, nullptr);
        s.Fichier->setCurrentItem(élément);
        // The signal is emitted directly to stand for the double click.
        emit s.Fichier->itemDoubleClicked(élément);
        boîte = s.NomFichier->text();
        s.BoutonOK->click();
    });
    f->FichierEnregistrer->trigger();
    EXPECT_EQ(boîte, QStringLiteral("partie.CAL"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, texte(5));
}

// In a folder whose path is near the system's limit (4096 bytes), a name that takes the path
// past it gets the message for an invalid name, not that the folder cannot be written.
TEST_F(Sauvegarde, UnCheminTropLongPourLeSystèmeEstUnNomInvalide)
{
    QString profond = racine.path();
    // 200-character segments are added until the path reaches at least 3800 characters.
    while (profond.size() < 3800)
        profond += u'/' + QString(200, u'd');
    // The last segment pads the path to 4030. A slash plus a 104-character name then takes it to
    // 4135, past 4096.
    profond += u'/' + QString(4030 - profond.size() - 1, u'e');   // 4030 bytes in all
    ASSERT_TRUE(QDir().mkpath(profond));
    partieEnCours();
    messages.clear();
    actions.push_back([&](SélectionPartie& s) {
        ASSERT_TRUE(s.Répertoire->DéfinirChemin(profond));
        s.NomFichier->setText(QString(100, u'y'));
        s.BoutonOK->click();
    });
    f->FichierEnregistrer->trigger();
    EXPECT_TRUE(restéOuvert);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, texte(3));
    EXPECT_EQ(messages[0].titre, texte(4));
    EXPECT_EQ(etat->ModeJeu, 1) << "the game goes on";
}

TEST_F(Sauvegarde, LaQuestionDuDossierParDéfaut)
{
    const QString autre = racine.filePath(QStringLiteral("ailleurs"));
    ASSERT_TRUE(QDir().mkpath(autre));
    struct Cas {
        const char* quoi;
        QString sauvegarde;   // RépertoireSauvegarde before
        QString dossier;      // the folder chosen in the dialog
        bool posée;
    };
    // The first three cases name the save folder with a separator, a change of case or blanks, and
    // must not raise the question.
    const Cas cas[] = {
        {"the save folder with a final separator", dossierSauvegarde + u'/', dossierSauvegarde, false},
        {"in other letter case", dossierSauvegarde.toUpper(), dossierSauvegarde, false},
        {"with blanks around", QStringLiteral("  ") + dossierSauvegarde + QStringLiteral(" "), dossierSauvegarde,
         false},
        {"another folder", dossierSauvegarde + u'/', autre, true},
    };
    for (const Cas& c : cas) {
        etat->RépertoireSauvegarde = c.sauvegarde;
        // Reset each round, so the last check compares with the save folder.
        QDir::setCurrent(dossierSauvegarde);
        partieEnCours();
        messages.clear();
        // No, so the save happens without changing the default folder.
        réponses = {RéponseMessage::Non};
        // The name comes from the case's index, giving q0 to q3.
        const QString nom = QStringLiteral("q%1").arg(&c - cas);
        actions.push_back([&](SélectionPartie& s) {
            s.Répertoire->DéfinirChemin(c.dossier);
            s.NomFichier->setText(nom);
            s.BoutonOK->click();
        });
        f->FichierEnregistrer->trigger();
        EXPECT_TRUE(QFileInfo::exists(QDir(c.dossier).filePath(nom + QStringLiteral(".CAL")))) << c.quoi;
        if (!c.posée) {
            EXPECT_TRUE(messages.isEmpty()) << c.quoi;
            continue;
        }
        ASSERT_EQ(messages.size(), 1) << c.quoi;
        EXPECT_EQ(messages[0].texte, QStringLiteral("Souhaitez-vous utiliser comme répertoire par défaut ") + autre);
        EXPECT_EQ(messages[0].titre, QStringLiteral("Choix du répertoire"));
        EXPECT_EQ(messages[0].icône, IcôneMessage::Question);
        // With No, both the save folder and the current folder stay as they were.
        EXPECT_EQ(etat->RépertoireSauvegarde, c.sauvegarde) << "No changes nothing";
        EXPECT_EQ(QDir::currentPath(), dossierSauvegarde);
    }

    // Yes: the folder becomes the save folder and the next dialog's starting folder.
    partieEnCours();
    messages.clear();
    // Yes this time.
    réponses = {RéponseMessage::Oui};
    actions.push_back([&](SélectionPartie& s) {
        s.Répertoire->DéfinirChemin(autre);
        s.NomFichier->setText(QStringLiteral("oui"));
        s.BoutonOK->click();
    });
    f->FichierEnregistrer->trigger();
    EXPECT_EQ(etat->RépertoireSauvegarde, autre);
    EXPECT_EQ(QDir::currentPath(), autre);
    QString répertoire;
    LireValeurRegistre(CléProgramme, QStringLiteral("répertoire"), répertoire);
    // The new folder is also written to the registry.
    EXPECT_EQ(répertoire, autre);
    // The file dialog now opens in the new folder, where oui.CAL was saved.
    reprendre(QStringLiteral("oui.CAL"));
    EXPECT_TRUE(vues.back().fichiers.contains(QStringLiteral("oui.CAL"))) << "the dialog opens there now";
    EXPECT_EQ(etat->ModeJeu, 1);
}

TEST_F(Sauvegarde, UnDossierProtégéNeRetientNiFichierNiPartie)
{
    const QString protégé = racine.filePath(QStringLiteral("lecture-seule"));
    ASSERT_TRUE(QDir().mkpath(protégé));
    partieEnCours();
    const Instantané avant = Prendre(*etat);
    {
        // Protection is held only for this scope and lifted before the checks.
        DossierProtégé verrou(protégé);
        // Skipped when the protection has no effect here, since the test would then prove nothing.
        if (!verrou.actif())
            GTEST_SKIP() << "the folder stays writable here";
        messages.clear();
        actions.push_back([&](SélectionPartie& s) {
            ASSERT_TRUE(s.Répertoire->DéfinirChemin(protégé));
            s.NomFichier->setText(QStringLiteral("partie"));
            s.BoutonOK->click();
        });
        f->FichierEnregistrer->trigger();
    }
    EXPECT_TRUE(restéOuvert);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, QStringLiteral("Impossible d'écrire dans le répertoire spécifié !"));
    EXPECT_EQ(messages[0].titre, QStringLiteral("Erreur"));
    EXPECT_EQ(messages[0].icône, IcôneMessage::Information);
    // Hidden files are listed too, so no leftover temporary copy goes unnoticed.
    EXPECT_TRUE(QDir(protégé).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(Prendre(*etat) == avant);
    EXPECT_FALSE(etat->PartieIntacte) << "the game goes on";
    EXPECT_FALSE(etat->RésultatDialogue);
}

TEST_F(Sauvegarde, UnCheminDeParamétrageTropLongEstRefuséClairement)
{
    // Two 60-character folders under the root, so the set-up path is long enough to be refused
    // when written into the game file.
    const QString profond = racine.filePath(QString(60, u'p') + u'/' + QString(60, u'q'));
    ASSERT_TRUE(QDir().mkpath(profond));
    etat->NomFichierParam = QDir(profond).filePath(QStringLiteral("LONG.SCL"));
    ASSERT_TRUE(EcrireFichierLancement(*etat, false));
    partieEnCours();
    messages.clear();
    enregistrer(QStringLiteral("longue"));
    EXPECT_TRUE(restéOuvert);
    ASSERT_EQ(messages.size(), 1);
    // Only part of the text is checked, since the message includes the path.
    EXPECT_TRUE(messages[0].texte.contains(QStringLiteral("trop long"))) << messages[0].texte.toStdString();
    // No game file is written when its set-up path is refused.
    EXPECT_FALSE(QFileInfo::exists(dansSauvegarde(QStringLiteral("longue.CAL"))));
    EXPECT_EQ(etat->ModeJeu, 1);
}

TEST_F(Sauvegarde, AnnulerLaRepriseAprèsOuiLaisseLÉcranSansPartie)
{
    partieEnCours();
    réponses = {RéponseMessage::Oui};
    f->FichierLire->trigger();   // no action: Annuler
    ASSERT_EQ(vues.size(), 1);
    // The game was abandoned and scored before the dialog, which was then cancelled.
    EXPECT_EQ(fenêtresScores.size(), 1) << "the abandoned game is scored";
    EXPECT_EQ(etat->ModeJeu, 0);
    EXPECT_TRUE(etat->PartieIntacte);
    EXPECT_TRUE(f->BoîteScore->isHidden());
    const std::int32_t score = etat->Score;
    // With the game off screen, a click on an object no longer costs points.
    cliquerObjet(5);
    EXPECT_EQ(etat->Score, score) << "clicks are no longer judged";
}

TEST_F(Sauvegarde, LaCroixDeLaFenêtreEtÉchap)
{
    partieEnCours();
    // Set true beforehand, so a false result afterwards shows that closing wrote it.
    etat->RésultatDialogue = true;
    bool ouvertAprèsÉchap = false;
    actions.push_back([&](SélectionPartie& s) {
        QKeyEvent échap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent synchronously, so the visibility read next reflects the key press.
        QApplication::sendEvent(&s, &échap);
        ouvertAprèsÉchap = s.isVisible();
        s.close();
    });
    f->FichierEnregistrer->trigger();
    EXPECT_TRUE(ouvertAprèsÉchap) << "Escape does nothing";
    EXPECT_FALSE(restéOuvert);
    EXPECT_FALSE(etat->RésultatDialogue) << "the close control is Annuler";
    EXPECT_EQ(etat->ModeJeu, 1);
}

// The set-up files: saved with or without their best scores, and loaded.
TEST_F(Sauvegarde, LesFichiersDeParamétrage)
{
    etat->NbScores[1] = 1;
    etat->MeilleursScores[1][0] = TypeScore{QStringLiteral("Camille"), 990000};
    // Objects 7 and 90 are placed as the selection being edited.
    for (int k = 1; k <= NbObjetsTotal; ++k)
        etat->Objets[k].Placé = k == 7 || k == 90;   // the selection being edited
    etat->UtiliserAuLancement = true;
    etat->ModeDialogue = 3;
    etat->ModeSélection = 5;
    actions.push_back(enregistrerSous(QStringLiteral("avec")));
    OuvrirSélectionPartie(*etat, f.get());
    ASSERT_EQ(vues.size(), 1);
    EXPECT_EQ(vues[0].titre, QStringLiteral("Paramétrage de la partie"));
    EXPECT_EQ(vues[0].entête, QStringLiteral("Fichier paramétrage à sauvegarder"));
    // Saving with ModeDialogue 3 does not put the focus on the name box, unlike a game save.
    EXPECT_NE(vues[0].focus, QStringLiteral("QLineEdit")) << "with 3 the name box has not the focus";
    const QString avec = dansSauvegarde(QStringLiteral("avec.SCL"));
    EXPECT_TRUE(etat->RésultatDialogue);
    EXPECT_EQ(etat->NomFichierParam, avec);
    // The placed objects become excluded in the saved set-up.
    EXPECT_TRUE(etat->Objets[7].Exclu);
    EXPECT_TRUE(etat->Objets[90].Exclu);
    EXPECT_FALSE(etat->Objets[8].Exclu);
    EXPECT_EQ(etat->NbScores[1], 1) << "kept with 3";
    // One more 128-byte record than the file saved with 1 at 1118, while one best score is held.
    EXPECT_EQ(QFileInfo(avec).size(), (139 + 1) * 128);
    QString lancement;
    LireValeurRegistre(CléProgramme, QStringLiteral("fichier de lancement"), lancement);
    EXPECT_EQ(lancement, avec);
    EXPECT_EQ(etat->ModeJeu, 0);

    etat->UtiliserAuLancement = false;
    etat->ModeDialogue = 1;
    actions.push_back(enregistrerSous(QStringLiteral("sans")));
    OuvrirSélectionPartie(*etat, f.get());
    EXPECT_EQ(QFileInfo(dansSauvegarde(QStringLiteral("sans.SCL"))).size(), 139 * 128);
    EXPECT_EQ(etat->NbScores[1], 0) << "emptied with 1";
    LireValeurRegistre(CléProgramme, QStringLiteral("fichier de lancement"), lancement);
    EXPECT_EQ(lancement, avec) << "not the launch file";

    // Loaded: the question, then the set-up and its scores whatever the answer.
    etat->ModeDialogue = 2;
    messages.clear();
    réponses = {RéponseMessage::Non};
    actions.push_back(choisir(QStringLiteral("avec.SCL")));
    // Set false, so that 1137 shows a load leaves it unchanged.
    etat->RésultatDialogue = false;
    OuvrirSélectionPartie(*etat, f.get());
    EXPECT_EQ(vues.back().entête, QStringLiteral("Fichier paramétrage à charger"));
    // Both set-up files are listed in name order.
    EXPECT_EQ(vues.back().fichiers, (QStringList{QStringLiteral("avec.SCL"), QStringLiteral("sans.SCL")}));
    ASSERT_EQ(messages.size(), 1);
    // The question about using the file at launch comes before the load, whatever the answer.
    EXPECT_EQ(messages[0].texte, texte(9));
    EXPECT_EQ(messages[0].titre, QStringLiteral("Chargement du fichier de paramétrage"));
    EXPECT_EQ(etat->NomFichierParam, avec);
    EXPECT_EQ(etat->NbScores[1], 1);
    EXPECT_FALSE(etat->RésultatDialogue) << "a load leaves it as it was";

    réponses = {RéponseMessage::Oui};
    actions.push_back(choisir(QStringLiteral("sans.SCL")));
    OuvrirSélectionPartie(*etat, f.get());
    LireValeurRegistre(CléProgramme, QStringLiteral("fichier de lancement"), lancement);
    // Yes records the loaded file for the next start.
    EXPECT_EQ(lancement, dansSauvegarde(QStringLiteral("sans.SCL")));
    EXPECT_EQ(etat->NbScores[1], 0);

    // No file chosen.
    messages.clear();
    // OK with nothing selected.
    actions.push_back([](SélectionPartie& s) { s.BoutonOK->click(); });
    OuvrirSélectionPartie(*etat, f.get());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, QStringLiteral("Veuillez sélectionner un fichier descriptif de paramétrisation"));
    EXPECT_TRUE(restéOuvert);
}

TEST_F(Sauvegarde, UnParamétrageNonEnregistréNeChangeRien)
{
    const QString protégé = racine.filePath(QStringLiteral("lecture-seule"));
    ASSERT_TRUE(QDir().mkpath(protégé));
    etat->Objets[3].Placé = true;
    const QString ancien = etat->NomFichierParam;
    // Protection is held until the end of the test, since the checks only read memory.
    DossierProtégé verrou(protégé);
    if (!verrou.actif())
        GTEST_SKIP() << "the folder stays writable here";
    etat->ModeDialogue = 1;
    etat->ModeSélection = 5;
    actions.push_back([&](SélectionPartie& s) {
        ASSERT_TRUE(s.Répertoire->DéfinirChemin(protégé));
        s.NomFichier->setText(QStringLiteral("param"));
        s.BoutonOK->click();
    });
    OuvrirSélectionPartie(*etat, f.get());
    EXPECT_TRUE(restéOuvert);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, texte(119));
    EXPECT_EQ(etat->NomFichierParam, ancien);
    // Object 3 was placed but was not turned into an exclusion, because the save failed.
    EXPECT_FALSE(etat->Objets[3].Exclu);
}

TEST_F(Sauvegarde, UnDossierQuiNePeutÊtreOuvertLaisseLesListesEnPlace)
{
    // A folder gone meanwhile (a volume unmounted, a folder deleted by another program).
    const QString disparu = racine.filePath(QStringLiteral("disparu"));
    ASSERT_TRUE(QDir().mkpath(disparu));
    QString chemin;
    bool utilisable = false;
    actions.push_back([&](SélectionPartie& s) {
        // Removed while the dialog is open, so the folder existed when the dialog opened and is
        // gone when it is entered.
        QDir(disparu).removeRecursively();
        EXPECT_FALSE(s.Répertoire->DéfinirChemin(disparu));
        chemin = s.Répertoire->Chemin();
        // Both lists must still agree on the previous folder, with the dialog still open.
        utilisable = s.isVisible() && s.Fichier->Chemin() == chemin;
    });
    etat->ModeDialogue = 2;
    etat->ModeSélection = 4;
    OuvrirSélectionPartie(*etat, f.get());
    EXPECT_EQ(chemin, dossierSauvegarde);
    EXPECT_TRUE(utilisable);
    ASSERT_EQ(messages.size(), 1);
    // The message names the folder that could not be opened.
    EXPECT_TRUE(messages[0].texte.contains(disparu)) << messages[0].texte.toStdString();
    EXPECT_EQ(messages[0].titre, texte(46));
}

}   // namespace
