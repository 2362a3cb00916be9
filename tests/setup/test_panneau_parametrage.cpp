// The set-up panel through the real main window: the Paramétrer commands, clicks on the map that
// choose the objects, the stage grid, OK and Annuler, the read-only panel, the default set-up.
#include "data/DossierProtege.h"
#include "engine/FixturePartie.h"

#include "engine/Parametrage.h"
#include "platform/Aide.h"
#include "platform/ListesDisque.h"
#include "setup/LigneGrise.h"
#include "setup/PanneauParametrage.h"
#include "setup/SelectionPartie.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class Paramétrage : public FixturePartie {
protected:
    void SetUp() override
    {
        FixturePartie::SetUp();
        etat->VersionProgramme = ChaîneRessource(1000);
    }

    PanneauParamétrage& p() { return *f->Panneau; }

    QString fichierDéfaut() const { return CheminComplet(dossierSauvegarde, QStringLiteral("TORVANE.SCL")); }

    QString lancement() const
    {
        QString v = QStringLiteral("(absent)");
        LireValeurRegistre(CléProgramme, QStringLiteral("fichier de lancement"), v);
        return v;
    }

    std::set<int> cochées()
    {
        std::set<int> s;
        for (int k = 1; k <= 6; ++k)
            if (p().Bouton[k]->isChecked())
                s.insert(k);
        return s;
    }

    bool menusDisponibles() const
    {
        return f->MenuFichier->isEnabled() && f->MenuScores->isEnabled() && f->MenuRévision->isEnabled()
            && f->MenuParamétrer->isEnabled();
    }

    // Everything of the panel hidden, the window back to no game.
    void attendreSansJeu()
    {
        EXPECT_EQ(etat->ModeJeu, 0);
        for (int i = 1; i <= 9; ++i)
            EXPECT_TRUE(p().LBLParam[i]->isHidden()) << i;
        for (int i = 1; i <= 6; ++i)
            EXPECT_TRUE(p().Bouton[i]->isHidden()) << i;
        EXPECT_TRUE(p().BTN[1]->isHidden());
        EXPECT_TRUE(p().CadreBouton1->isHidden());
        EXPECT_TRUE(p().CadreLigne1->isHidden());
        EXPECT_TRUE(menusDisponibles());
        for (int i = 1; i < f->Pays.size(); ++i)
            EXPECT_TRUE(f->Pays[i]->isHidden() && f->inv[i]->isHidden()) << i;
    }

    // LBLParam(3) names the set-up file: the path on one line of the label, ending with `fin` (the
    // file name, unless the name alone is too wide), the whole path in the tool tip.
    void attendreFichierAffiché(const QString& chemin, const QString& fin = {})
    {
        const QLabel* l = p().LBLParam[3];
        const QStringList lignes = l->text().split(u'\n');
        ASSERT_EQ(lignes.size(), 2) << l->text().toStdString();
        EXPECT_EQ(lignes[0], "Nom du fichier paramétrage :");
        EXPECT_LE(l->fontMetrics().horizontalAdvance(lignes[1]), l->contentsRect().width()) << lignes[1].toStdString();
        EXPECT_TRUE(lignes[1].endsWith(fin.isEmpty() ? QFileInfo(chemin).fileName() : fin)) << lignes[1].toStdString();
        EXPECT_EQ(l->toolTip(), chemin);
    }

    // A set-up file written as a player's earlier session would have left it.
    void écrireParamétrage(const QString& chemin, std::array<int, 3> ordre, QVector<int> exclus, int scoresNiveau2)
    {
        auto autre = std::make_unique<Etat>();
        autre->VersionProgramme = ChaîneRessource(1000);
        autre->Textes = etat->Textes;
        autre->NomFichierParam = chemin;
        autre->OrdreEtapes = ordre;
        for (int k : exclus)
            autre->Objets[k].Exclu = true;
        for (int r = 0; r < scoresNiveau2; ++r)
            autre->MeilleursScores[2][r] = {QStringLiteral("Joueur %1").arg(r + 1), 900000 - r};
        autre->NbScores[2] = scoresNiveau2;
        ASSERT_TRUE(EcrireFichierLancement(*autre, true));
    }
};

}   // namespace

TEST_F(Paramétrage, DéfinirOuvreLePanneauModifiableSurLesFleuves)
{
    f->MenuDéfinir->trigger();
    EXPECT_EQ(etat->ModeJeu, 4);
    EXPECT_EQ(etat->CarteAffichée, 1);
    EXPECT_EQ(SujetAide(f.get()), 65);
    EXPECT_EQ(SujetAide(p().Bouton[3]), 65) << "F1 on the panel opens its topic";
    EXPECT_EQ(SujetAide(p().BTN[1]), 65);
    EXPECT_TRUE(etat->PartieIntacte);

    // The default set-up, rivers then summits, on the launch file.
    EXPECT_EQ(cochées(), (std::set<int>{1, 4, 5, 6}));
    EXPECT_EQ(p().CodeEtapesInitial, 18);
    EXPECT_TRUE(p().SauvegardeInitiale);
    EXPECT_TRUE(p().LancementInitial);
    for (int i = 1; i <= 9; ++i)
        EXPECT_FALSE(p().LBLParam[i]->isHidden()) << i;
    for (int i = 1; i <= 6; ++i) {
        EXPECT_FALSE(p().Bouton[i]->isHidden()) << i;
        EXPECT_TRUE(p().Bouton[i]->isEnabled()) << i;
    }
    EXPECT_FALSE(p().BTN[1]->isHidden());
    EXPECT_FALSE(p().BTN[2]->isHidden());
    EXPECT_EQ(p().LBLParam[1]->text(), "Paramétrage du jeu");
    EXPECT_EQ(p().LBLParam[2]->text(), texte(69));
    attendreFichierAffiché(fichierDéfaut());
    EXPECT_TRUE(p().CadreBouton1->isChecked());
    EXPECT_FALSE(p().CadreBouton2->isChecked());
    // Enter is OK and Escape Annuler, after the captions were set.
    EXPECT_EQ(p().BTN[1]->shortcut(), QKeySequence(Qt::Key_Return));
    EXPECT_EQ(p().BTN[2]->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_FALSE(p().CadreLigne4->isHidden());
    EXPECT_EQ(p().CadreLigne4->X1, p().CadreLigne1->X1 + 136);
    EXPECT_EQ(p().CadreLigne2->Y1, p().CadreLigne1->Y1 + 64);

    // The panel is left through OK or Annuler only; Langue, Aide and A propos stay.
    EXPECT_FALSE(f->MenuFichier->isEnabled());
    EXPECT_FALSE(f->MenuScores->isEnabled());
    EXPECT_FALSE(f->MenuRévision->isEnabled());
    EXPECT_FALSE(f->MenuParamétrer->isEnabled());
    EXPECT_TRUE(f->MenuLangue->isEnabled());
    EXPECT_TRUE(f->MenuAide->isEnabled());
    EXPECT_TRUE(f->MenuAPropos->isEnabled());

    // No play column; every river named, as all are played.
    EXPECT_TRUE(f->QueFaire->isHidden());
    EXPECT_TRUE(f->BoîteScore->isHidden());
    ASSERT_EQ(f->Pays.size(), 84);
    for (int i = 1; i <= 83; ++i)
        EXPECT_TRUE(!f->Pays[i]->isHidden() && f->inv[i]->isHidden()) << i;
    EXPECT_TRUE(messages.isEmpty());
}

// The panel's texts stay inside their boxes in our wider font: the column heads whole, beside each
// other, and a long set-up path shortened in its middle so that the file name stays in view.
TEST_F(Paramétrage, LesTextesDuPanneauTiennentDansLeursCases)
{
    const QString dossiers =
        QStringLiteral("/home/camille/Mes parties de géographie/sauvegardes_du_jeu_Valdorine/paramétrages-personnels");
    struct Cas {
        QString chemin;
        bool entier;   // shown whole
        QString fin;   // what the line ends with
    };
    const Cas cas[] = {
        {QStringLiteral("/jeux/A.SCL"), true, QStringLiteral("A.SCL")},
        {dossiers + QStringLiteral("/ALPES_ET_FLEUVES_DU_SUD.SCL"), false,
         QStringLiteral("ALPES_ET_FLEUVES_DU_SUD.SCL")},
        {dossiers + u'/' + QString(80, u'N') + QStringLiteral(".SCL"), false, QStringLiteral("NNNN.SCL")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chemin.toStdString());
        etat->NomFichierParam = c.chemin;
        f->MenuAfficheParamètres->trigger();
        attendreFichierAffiché(c.chemin, c.fin);
        EXPECT_EQ(p().LBLParam[3]->text().endsWith(u'\n' + c.chemin), c.entier);
    }

    for (int i : {6, 7}) {
        const QLabel* tête = p().LBLParam[i];
        EXPECT_GE(tête->width(), tête->fontMetrics().horizontalAdvance(tête->text())) << tête->text().toStdString();
    }
    EXPECT_LT(p().LBLParam[6]->geometry().right(), p().LBLParam[7]->x()) << "the heads side by side";
}

TEST_F(Paramétrage, UnClicSurLaCarteEcarteOuReprendUnObjet)
{
    f->MenuDéfinir->trigger();
    cliquerObjet(7);
    EXPECT_TRUE(etat->Objets[7].Placé);
    EXPECT_FALSE(etat->Objets[7].Exclu) << "the set-up changes only at OK";
    EXPECT_TRUE(f->Pays[7]->isHidden()) << "its name hidden";
    EXPECT_FALSE(f->inv[7]->isHidden()) << "its shape shown";
    EXPECT_TRUE(etat->PartieIntacte);

    cliquerObjet(7);
    EXPECT_FALSE(etat->Objets[7].Placé);
    EXPECT_FALSE(f->Pays[7]->isHidden());
    EXPECT_TRUE(f->inv[7]->isHidden());

    // The mountains through the display frame, and a summit left out there.
    p().CadreBouton2->click();
    EXPECT_EQ(etat->CarteAffichée, 2);
    EXPECT_EQ(etat->ModeJeu, 4);
    cliquerObjet(20);
    EXPECT_TRUE(etat->Objets[83 + 20].Placé);
    EXPECT_TRUE(f->Pays[20]->isHidden());
    EXPECT_TRUE(sons.isEmpty());
}

TEST_F(Paramétrage, LaGrilleDansLaFenêtre)
{
    f->MenuDéfinir->trigger();
    // Summits first: the rivers leave rank 1 and the summits leave rank 2.
    p().Bouton[2]->click();
    EXPECT_EQ(cochées(), (std::set<int>{2, 5, 6}));
    // Then rivers second.
    p().Bouton[3]->click();
    EXPECT_EQ(cochées(), (std::set<int>{2, 3, 5, 6}));
    EXPECT_TRUE(messages.isEmpty());

    // Summits second while they are first: refused with its message, the box unticked.
    p().Bouton[4]->click();
    EXPECT_EQ(cochées(), (std::set<int>{2, 3, 5, 6}));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, texte(47));
    EXPECT_EQ(messages[0].titre, "Erreur");
    EXPECT_EQ(messages[0].icône, IcôneMessage::Information);

    // The only tick of rank 1 removed: ticked again.
    p().Bouton[2]->click();
    EXPECT_EQ(cochées(), (std::set<int>{2, 3, 5, 6}));
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1].texte, "Par quel jeu voulez-vous démarrer ???");

    // Rank 2 emptied silently.
    p().Bouton[3]->click();
    EXPECT_EQ(cochées(), (std::set<int>{2, 5, 6}));
    EXPECT_EQ(messages.size(), 2);

    // Not saved: not used at the next starts either; box 6 comes back unticked.
    p().Bouton[5]->click();
    EXPECT_TRUE(p().Bouton[6]->isHidden());
    EXPECT_TRUE(p().LBLParam[9]->isHidden());
    EXPECT_FALSE(p().Bouton[6]->isChecked());
    p().Bouton[5]->click();
    EXPECT_FALSE(p().Bouton[6]->isHidden());
    EXPECT_FALSE(p().LBLParam[9]->isHidden());
    EXPECT_FALSE(p().Bouton[6]->isChecked());
}

TEST_F(Paramétrage, UnFichierSansOrdreOuvreUneGrilleVide)
{
    écrireParamétrage(fichierDéfaut(), {0, 0, 0}, {}, 0);
    ChargerFichierLancement(*etat);
    f->MenuDéfinir->trigger();
    EXPECT_EQ(cochées(), (std::set<int>{5, 6}));
    EXPECT_EQ(p().CodeEtapesInitial, 0);
    p().Bouton[3]->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, texte(45));
    EXPECT_EQ(cochées(), (std::set<int>{5, 6}));
}

TEST_F(Paramétrage, OKSansChangementSurLeFichierDeLancementNeFaitQueRevenir)
{
    f->MenuDéfinir->trigger();
    p().BTN[1]->click();
    attendreSansJeu();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(QFile::exists(fichierDéfaut())) << "nothing written";
    EXPECT_EQ(lancement(), fichierDéfaut());
    EXPECT_TRUE(etat->UtiliserAuLancement);
}

TEST_F(Paramétrage, OKSurUnFichierQuiNEstPasLeFichierDeLancement)
{
    const QString autre = CheminComplet(dossierSauvegarde, QStringLiteral("ALPES.SCL"));
    écrireParamétrage(autre, {0, 2, 0}, {}, 0);
    etat->NomFichierParam = autre;
    ChargerFichierLancement(*etat);
    ASSERT_EQ(etat->NomFichierParam, autre);

    // Box 6 unticked: nothing.
    f->MenuDéfinir->trigger();
    EXPECT_FALSE(p().LancementInitial);
    EXPECT_EQ(cochées(), (std::set<int>{2, 5}));
    p().BTN[1]->click();
    attendreSansJeu();
    EXPECT_EQ(lancement(), fichierDéfaut());

    // Box 6 ticked: that file becomes the launch file, nothing is written to it.
    const QDateTime écrit = QFileInfo(autre).lastModified();
    f->MenuDéfinir->trigger();
    p().Bouton[6]->click();
    p().BTN[1]->click();
    attendreSansJeu();
    EXPECT_EQ(lancement(), autre);
    EXPECT_EQ(QFileInfo(autre).lastModified(), écrit);
    EXPECT_TRUE(messages.isEmpty());

    // Shown again, it is the launch file.
    f->MenuDéfinir->trigger();
    EXPECT_TRUE(p().LancementInitial);
    EXPECT_TRUE(p().Bouton[6]->isChecked());
}

TEST_F(Paramétrage, ParamétrageTemporaireQuiEcarteDesFleuvesPuisSeJoue)
{
    etat->MeilleursScores[1][0] = {QStringLiteral("Ancien"), 800000};
    etat->NbScores[1] = 1;
    f->MenuDéfinir->trigger();
    for (int k : {1, 2, 3})
        cliquerObjet(k);
    p().Bouton[5]->click();

    // No to the question: mode 4 goes on, unchanged.
    réponses = {RéponseMessage::Non};
    p().BTN[1]->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, texte(29));
    EXPECT_EQ(messages[0].titre, "Etes-vous certain ?");
    EXPECT_EQ(messages[0].boutons, BoutonsMessage::OuiNon);
    EXPECT_EQ(etat->ModeJeu, 4);
    EXPECT_TRUE(etat->Objets[1].Placé);
    EXPECT_FALSE(p().BTN[1]->isHidden());
    EXPECT_FALSE(QFile::exists(QStringLiteral("~tmp.~cf")));

    // Yes: the temporary set-up, without the best scores of the old one.
    p().BTN[1]->click();
    attendreSansJeu();
    EXPECT_EQ(etat->NomFichierParam, "~tmp.~cf");
    const QString temporaire = CheminComplet(dossierSauvegarde, QStringLiteral("~tmp.~cf"));
    ASSERT_TRUE(QFile::exists(temporaire));
    EXPECT_EQ(QFileInfo(temporaire).size(), 139 * 128);
    EXPECT_EQ(etat->NbScores[1], 0);
    for (int k = 1; k <= 133; ++k)
        EXPECT_EQ(etat->Objets[k].Exclu, k <= 3) << k;
    EXPECT_EQ(lancement(), fichierDéfaut()) << "the launch file stays";

    // Shown again: not saved, box 5 as it was left, no box 6.
    f->MenuDéfinir->trigger();
    EXPECT_EQ(p().LBLParam[3]->text(), "Paramétrage non sauvegardé");
    EXPECT_TRUE(p().LBLParam[3]->toolTip().isEmpty());
    EXPECT_FALSE(p().Bouton[5]->isChecked());
    EXPECT_TRUE(p().Bouton[6]->isHidden());
    EXPECT_TRUE(p().LBLParam[9]->isHidden());
    EXPECT_FALSE(p().SauvegardeInitiale);
    // The three rivers show as left out.
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(f->Pays[k]->isHidden() && !f->inv[k]->isHidden()) << k;
    p().BTN[2]->click();

    // Played: the rivers left out are never asked.
    nouvellePartie(Niveau::Facile);
    ASSERT_EQ(etat->ModeJeu, 1);
    EXPECT_EQ(etat->NbRestants[1], 80);
    EXPECT_EQ(f->Reste[1]->text(), "0");
    EXPECT_EQ(f->Reste[2]->text(), "8");
    for (int i = 0; i < 80; ++i) {
        EXPECT_GT(etat->NumObjetCherché, 3);
        trouver();
        if (etat->ModeJeu != 1)
            break;
    }
    EXPECT_EQ(etat->ModeJeu, 2) << "the rivers done, the summits follow";
}

TEST_F(Paramétrage, OKAvecToutEcartéEstRefusé)
{
    f->MenuDéfinir->trigger();
    for (int k = 2; k <= 133; ++k)
        etat->Objets[k].Placé = true;
    cliquerObjet(1);   // the last river in play left out on the map
    p().BTN[1]->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, "Il est indispensable de jouer avec au moins un fleuve ou un sommet !");
    EXPECT_EQ(messages[0].icône, IcôneMessage::Exclamation);
    EXPECT_EQ(etat->ModeJeu, 4);

    // One river back in play: a changed set-up to be saved goes to the file dialog.
    cliquerObjet(1);
    p().BTN[1]->click();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(etat->ModeDialogue, 1);
    EXPECT_EQ(etat->ModeSélection, 5);
}

TEST_F(Paramétrage, AnnulerAbandonneLaSélectionEtLOrdre)
{
    f->MenuDéfinir->trigger();
    cliquerObjet(4);
    p().Bouton[2]->click();   // summits only
    p().Bouton[5]->click();
    réponses = {RéponseMessage::Non};
    p().BTN[1]->click();   // refused: the grid was read into the order
    EXPECT_EQ(etat->OrdreEtapes[1], 2);

    p().BTN[2]->click();
    attendreSansJeu();
    EXPECT_EQ(etat->OrdreEtapes[1], 1);
    EXPECT_EQ(etat->OrdreEtapes[2], 2);
    EXPECT_FALSE(etat->Objets[4].Exclu);
    EXPECT_FALSE(QFile::exists(QStringLiteral("~tmp.~cf")));

    // Opened again: as on disk.
    f->MenuDéfinir->trigger();
    EXPECT_FALSE(etat->Objets[4].Placé);
    EXPECT_TRUE(p().Bouton[1]->isChecked());
    EXPECT_TRUE(p().Bouton[4]->isChecked());
}

TEST_F(Paramétrage, AfficherEnLectureSeule)
{
    etat->Objets[10].Exclu = true;
    f->MenuAfficheParamètres->trigger();
    EXPECT_EQ(etat->ModeJeu, 5);
    EXPECT_EQ(SujetAide(f.get()), 65);
    EXPECT_EQ(p().LBLParam[2]->text(), texte(70));
    for (int i = 1; i <= 6; ++i) {
        EXPECT_FALSE(p().Bouton[i]->isHidden()) << i;
        EXPECT_FALSE(p().Bouton[i]->isEnabled()) << i;
    }
    EXPECT_TRUE(p().BTN[1]->isHidden());
    EXPECT_TRUE(p().BTN[2]->isHidden());
    EXPECT_TRUE(menusDisponibles());
    EXPECT_TRUE(f->Pays[10]->isHidden() && !f->inv[10]->isHidden()) << "left out: shape only";
    EXPECT_FALSE(f->Pays[11]->isHidden());

    // A click on the map changes nothing.
    cliquerObjet(11);
    EXPECT_FALSE(etat->Objets[11].Placé);
    EXPECT_FALSE(f->Pays[11]->isHidden());

    // The frame's options still switch the map.
    p().CadreBouton2->click();
    EXPECT_EQ(etat->CarteAffichée, 2);
    ASSERT_EQ(f->Pays.size(), 51);
    EXPECT_FALSE(f->Pays[1]->isHidden());
    p().CadreBouton1->click();
    EXPECT_EQ(etat->CarteAffichée, 1);

    // Left through the menus: a new game.
    nouvellePartie(Niveau::Moyen);
    EXPECT_EQ(etat->ModeJeu, 1);
    EXPECT_TRUE(p().LBLParam[1]->isHidden());
    EXPECT_EQ(etat->NbRestants[1], 82);
    EXPECT_TRUE(messages.isEmpty()) << "showing a set-up is no game in progress";
}

TEST_F(Paramétrage, ParamétrageParDéfautSansFichier)
{
    const QString autre = CheminComplet(dossierSauvegarde, QStringLiteral("ALPES.SCL"));
    écrireParamétrage(autre, {0, 2, 1}, {84, 85}, 3);
    etat->NomFichierParam = autre;
    ChargerFichierLancement(*etat);
    EcrireValeurRegistre(CléProgramme, QStringLiteral("fichier de lancement"), autre);
    ASSERT_EQ(etat->NbScores[2], 3);

    f->MenuDéfaut->trigger();
    EXPECT_EQ(etat->NomFichierParam, fichierDéfaut());
    EXPECT_EQ(lancement(), fichierDéfaut());
    EXPECT_EQ(etat->OrdreEtapes[1], 1);
    EXPECT_EQ(etat->OrdreEtapes[2], 2);
    EXPECT_FALSE(etat->Objets[84].Exclu);
    EXPECT_EQ(etat->NbScores[2], 0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(QFile::exists(fichierDéfaut())) << "nothing written";
    attendreSansJeu();
}

TEST_F(Paramétrage, ParamétrageParDéfautAvecSonFichier)
{
    écrireParamétrage(fichierDéfaut(), {0, 2, 0}, {84, 90}, 2);
    const QString autre = CheminComplet(dossierSauvegarde, QStringLiteral("ALPES.SCL"));
    etat->NomFichierParam = autre;
    EcrireValeurRegistre(CléProgramme, QStringLiteral("fichier de lancement"), autre);

    f->MenuDéfaut->trigger();
    EXPECT_EQ(etat->NomFichierParam, fichierDéfaut());
    EXPECT_EQ(lancement(), fichierDéfaut());
    EXPECT_EQ(etat->OrdreEtapes[1], 2);
    EXPECT_EQ(etat->OrdreEtapes[2], 0);
    EXPECT_TRUE(etat->Objets[84].Exclu);
    EXPECT_TRUE(etat->Objets[90].Exclu);
    EXPECT_EQ(etat->NbScores[2], 2);
    EXPECT_EQ(etat->MeilleursScores[2][0].Nom, "Joueur 1");
    EXPECT_TRUE(messages.isEmpty());

    // A game then plays the summits only.
    nouvellePartie(Niveau::Facile);
    EXPECT_EQ(etat->ModeJeu, 2);
    EXPECT_EQ(etat->NbRestants[2], 48);
}

TEST_F(Paramétrage, ParamétrageParDéfautIlliblePrendLeParamétrageIntégré)
{
    QFile abîmé(fichierDéfaut());
    ASSERT_TRUE(abîmé.open(QIODevice::WriteOnly));
    abîmé.write("pas un paramétrage");
    abîmé.close();
    etat->OrdreEtapes = {0, 2, 0};

    f->MenuDéfaut->trigger();
    ASSERT_EQ(messages.size(), 1);
    // The unreadable file is kept aside, and the message says where.
    const QString deCôté = fichierDéfaut() + QStringLiteral(".refusé");
    EXPECT_EQ(messages[0].texte,
              fichierDéfaut() + " : " + texte(27) + "\nIl a été conservé sous le nom "
                  + QFileInfo(deCôté).absoluteFilePath());
    EXPECT_EQ(etat->OrdreEtapes[1], 1);
    EXPECT_EQ(etat->OrdreEtapes[2], 2);
    EXPECT_TRUE(QFile::exists(deCôté));
}

TEST_F(Paramétrage, LAbandonEstDemandéPendantUnePartie)
{
    nouvellePartie(Niveau::Facile);
    mauvaisClic();
    ASSERT_FALSE(etat->PartieIntacte);
    const std::int32_t score = etat->Score;

    for (QAction* commande : {f->MenuDéfinir, f->MenuAfficheParamètres, f->MenuDéfaut, f->MenuRecharger}) {
        messages.clear();
        réponses = {RéponseMessage::Non};
        commande->trigger();
        ASSERT_EQ(messages.size(), 1) << commande->text().toStdString();
        EXPECT_EQ(messages[0].texte, texte(32));
        EXPECT_EQ(etat->ModeJeu, 1);
        EXPECT_EQ(etat->Score, score);
        EXPECT_TRUE(p().LBLParam[1]->isHidden());
        EXPECT_FALSE(f->QueFaire->isHidden());
    }

    // Yes: the game is scored, then the panel opens.
    messages.clear();
    f->MenuDéfinir->trigger();
    EXPECT_EQ(messages[0].texte, texte(32));
    EXPECT_EQ(fenêtresScores.size(), 1);
    EXPECT_EQ(etat->ModeJeu, 4);
    EXPECT_FALSE(p().BTN[1]->isHidden());
}

TEST_F(Paramétrage, RechargerJusteAprèsLeDémarrageMontreLesFleuves)
{
    ASSERT_EQ(etat->CarteAffichée, 0);
    f->MenuRecharger->trigger();
    EXPECT_EQ(etat->ModeDialogue, 2);
    EXPECT_EQ(etat->ModeSélection, 5);
    EXPECT_EQ(etat->ModeJeu, 5);
    EXPECT_EQ(etat->CarteAffichée, 1);
    EXPECT_TRUE(p().CadreBouton1->isChecked());
    ASSERT_EQ(f->Pays.size(), 84);
    EXPECT_FALSE(f->Pays[1]->isHidden());
}

TEST_F(Paramétrage, UnChangementDeLangueGardeLePanneau)
{
    f->MenuDéfinir->trigger();
    cliquerObjet(9);
    f->MenuFrançais->trigger();
    EXPECT_EQ(etat->ModeJeu, 4);
    EXPECT_EQ(p().LBLParam[2]->text(), texte(69));
    EXPECT_TRUE(etat->Objets[9].Placé);
    EXPECT_TRUE(f->Pays[9]->isHidden());
    EXPECT_FALSE(f->Pays[8]->isHidden());
}

// ---- Through the file dialog ----

namespace {

class ParamétrageFichier : public Paramétrage {
protected:
    // What the file dialog is asked, and what the player does in it.
    struct Demande {
        int modeDialogue = 0;
        int modeSélection = 0;
    };
    QVector<Demande> demandes;
    enum class Geste { Enregistrer, Charger, Annuler, Fermer } geste = Geste::Enregistrer;
    QString nom;   // typed, or chosen in the list

    void SetUp() override
    {
        Paramétrage::SetUp();
        autrePilote = [this](QDialog& d) {
            auto* s = dynamic_cast<SélectionPartie*>(&d);
            ASSERT_NE(s, nullptr);
            demandes.push_back({etat->ModeDialogue, etat->ModeSélection});
            switch (geste) {
            case Geste::Enregistrer:
                s->NomFichier->setText(nom);
                s->BoutonOK->click();
                break;
            case Geste::Charger: {
                const auto trouvés = s->Fichier->findItems(nom, Qt::MatchExactly);
                ASSERT_EQ(trouvés.size(), 1) << nom.toStdString();
                s->Fichier->setCurrentItem(trouvés.first());
                trouvés.first()->setSelected(true);
                s->BoutonOK->click();
                break;
            }
            case Geste::Annuler: s->BoutonAnnuler->click(); break;
            case Geste::Fermer: s->close(); break;
            }
            if (s->isVisible())
                static_cast<QDialog*>(s)->reject();   // a refusal left it open: the player gives up
        };
    }
};

}   // namespace

TEST_F(ParamétrageFichier, UnParamétrageChangéSEnregistreSansScoresEtDevientLeFichierDeLancement)
{
    etat->MeilleursScores[3][0] = {QStringLiteral("Ancien"), 700000};
    etat->NbScores[3] = 1;
    f->MenuDéfinir->trigger();
    cliquerObjet(2);
    p().Bouton[2]->click();   // summits first
    p().Bouton[3]->click();   // rivers second
    nom = QStringLiteral("alpes d'abord.txt");
    p().BTN[1]->click();

    ASSERT_EQ(demandes.size(), 1);
    EXPECT_EQ(demandes[0].modeDialogue, 1);
    EXPECT_EQ(demandes[0].modeSélection, 5);
    const QString chemin = CheminComplet(dossierSauvegarde, QStringLiteral("alpes d'abord.SCL"));
    EXPECT_EQ(etat->NomFichierParam, chemin);
    ASSERT_TRUE(QFile::exists(chemin));
    EXPECT_EQ(QFileInfo(chemin).size(), 139 * 128) << "a changed set-up starts without best scores";
    EXPECT_EQ(etat->NbScores[3], 0);
    EXPECT_TRUE(etat->Objets[2].Exclu);
    EXPECT_EQ(lancement(), chemin);
    attendreSansJeu();
    EXPECT_TRUE(messages.isEmpty());

    // Read back as a new start would.
    auto relu = std::make_unique<Etat>();
    relu->NomFichierParam = chemin;
    ASSERT_TRUE(LireFichierLancement(*relu));
    EXPECT_EQ(relu->OrdreEtapes[1], 2);
    EXPECT_EQ(relu->OrdreEtapes[2], 1);
    EXPECT_TRUE(relu->Objets[2].Exclu);

    // Shown again: that file, the launch file.
    f->MenuAfficheParamètres->trigger();
    attendreFichierAffiché(chemin);
    EXPECT_TRUE(p().Bouton[6]->isChecked());
    EXPECT_EQ(p().CodeEtapesInitial, 12);
}

TEST_F(ParamétrageFichier, AnnulerOuFermerLaFenêtreDeFichierLaissePanneauOuvert)
{
    for (Geste g : {Geste::Annuler, Geste::Fermer}) {
        f->MenuDéfinir->trigger();
        cliquerObjet(6);
        p().Bouton[4]->click();   // rivers only
        geste = g;
        p().BTN[1]->click();
        EXPECT_FALSE(etat->RésultatDialogue);
        EXPECT_EQ(etat->ModeJeu, 4);
        EXPECT_FALSE(p().BTN[1]->isHidden());
        EXPECT_FALSE(f->MenuFichier->isEnabled());
        EXPECT_TRUE(etat->Objets[6].Placé) << "the selection on the map as it was";
        EXPECT_FALSE(etat->Objets[6].Exclu);
        EXPECT_EQ(cochées(), (std::set<int>{1, 5, 6}));
        EXPECT_FALSE(QFile::exists(fichierDéfaut()));

        // Annuler on the panel: memory and the set-up file agree again.
        p().BTN[2]->click();
        EXPECT_EQ(etat->OrdreEtapes[2], 2);
        EXPECT_EQ(etat->NomFichierParam, fichierDéfaut());
    }
    EXPECT_EQ(demandes.size(), 2);

    // OK may be pressed again after Annuler in the dialog, and then save.
    f->MenuDéfinir->trigger();
    cliquerObjet(6);
    geste = Geste::Annuler;
    p().BTN[1]->click();
    geste = Geste::Enregistrer;
    nom = QStringLiteral("sans la six");
    p().BTN[1]->click();
    EXPECT_EQ(etat->ModeJeu, 0);
    EXPECT_TRUE(QFile::exists(CheminComplet(dossierSauvegarde, QStringLiteral("sans la six.SCL"))));
}

TEST_F(ParamétrageFichier, UnParamétrageTemporaireInchangéSEnregistreAvecSesScores)
{
    // A temporary set-up with the scores of its games.
    f->MenuDéfinir->trigger();
    p().Bouton[5]->click();
    p().BTN[1]->click();
    ASSERT_EQ(etat->NomFichierParam, "~tmp.~cf");
    etat->MeilleursScores[1][0] = {QStringLiteral("Camille"), 650000};
    etat->MeilleursScores[1][1] = {QStringLiteral("Léon"), 410000};
    etat->NbScores[1] = 2;

    f->MenuDéfinir->trigger();
    EXPECT_FALSE(p().SauvegardeInitiale);
    p().Bouton[5]->click();
    EXPECT_FALSE(p().Bouton[6]->isHidden());
    EXPECT_FALSE(p().Bouton[6]->isChecked());
    nom = QStringLiteral("Camille");
    p().BTN[1]->click();

    ASSERT_EQ(demandes.size(), 1);
    EXPECT_EQ(demandes[0].modeDialogue, 3);
    const QString chemin = CheminComplet(dossierSauvegarde, QStringLiteral("Camille.SCL"));
    EXPECT_EQ(etat->NomFichierParam, chemin);
    EXPECT_EQ(QFileInfo(chemin).size(), (139 + 2) * 128);
    EXPECT_EQ(etat->NbScores[1], 2);
    EXPECT_EQ(lancement(), fichierDéfaut()) << "box 6 unticked: the launch file stays";
    EXPECT_FALSE(etat->UtiliserAuLancement);
    attendreSansJeu();
}

TEST_F(ParamétrageFichier, RechargerUnParamétrage)
{
    const QString alpes = CheminComplet(dossierSauvegarde, QStringLiteral("ALPES.SCL"));
    écrireParamétrage(alpes, {0, 2, 0}, {90, 91}, 4);
    geste = Geste::Charger;
    nom = QStringLiteral("ALPES.SCL");
    réponses = {RéponseMessage::Oui};   // used at every start
    f->MenuRecharger->trigger();

    ASSERT_EQ(demandes.size(), 1);
    EXPECT_EQ(demandes[0].modeDialogue, 2);
    EXPECT_EQ(demandes[0].modeSélection, 5);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, texte(9));
    EXPECT_EQ(lancement(), alpes);
    EXPECT_EQ(etat->NomFichierParam, alpes);
    EXPECT_EQ(etat->NbScores[2], 4);

    // Shown read-only, on the rivers since none were on the map.
    EXPECT_EQ(etat->ModeJeu, 5);
    EXPECT_EQ(etat->CarteAffichée, 1);
    EXPECT_EQ(cochées(), (std::set<int>{2, 5, 6}));
    EXPECT_TRUE(p().LancementInitial);
    EXPECT_TRUE(p().BTN[1]->isHidden());
    p().CadreBouton2->click();
    EXPECT_TRUE(f->Pays[7]->isHidden() && !f->inv[7]->isHidden()) << "summit 90 left out";
    EXPECT_FALSE(f->Pays[6]->isHidden());
}

TEST_F(ParamétrageFichier, RechargerAnnuléOuRefuséFinitEnAffichage)
{
    // Cancelled: the current set-up shown.
    geste = Geste::Annuler;
    etat->OrdreEtapes = {0, 2, 1};
    f->MenuRecharger->trigger();
    EXPECT_EQ(etat->ModeJeu, 5);
    EXPECT_EQ(cochées(), (std::set<int>{2, 3, 5, 6}));

    // A file that cannot be read: its message, then the default set-up shown.
    QFile abîmé(CheminComplet(dossierSauvegarde, QStringLiteral("ABIME.SCL")));
    ASSERT_TRUE(abîmé.open(QIODevice::WriteOnly));
    abîmé.write(QByteArray(300, 'x'));
    abîmé.close();
    geste = Geste::Charger;
    nom = QStringLiteral("ABIME.SCL");
    réponses = {RéponseMessage::Non};
    f->MenuRecharger->trigger();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].texte.endsWith(" : " + texte(27)));
    EXPECT_EQ(etat->ModeJeu, 5);
    EXPECT_EQ(etat->NomFichierParam, fichierDéfaut());
    EXPECT_EQ(cochées(), (std::set<int>{1, 4, 5, 6}));
}

TEST_F(Paramétrage, UnParamétrageTemporaireQuiNePeutSEcrireResteEnMémoire)
{
    f->MenuDéfinir->trigger();
    cliquerObjet(8);
    p().Bouton[5]->click();
    {
        DossierProtégé protégé(dossierSauvegarde);
        if (!protégé.actif())
            GTEST_SKIP() << "the save folder stays writable here";
        p().BTN[1]->click();
    }
    // The question, then the write failure told; the set-up is played all the same.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].texte, texte(29));
    EXPECT_TRUE(messages[1].texte.startsWith(texte(119)));
    EXPECT_FALSE(QFile::exists(CheminComplet(dossierSauvegarde, QStringLiteral("~tmp.~cf"))));
    EXPECT_EQ(etat->NomFichierParam, "~tmp.~cf");
    EXPECT_TRUE(etat->Objets[8].Exclu);
    attendreSansJeu();
    nouvellePartie(Niveau::Facile);
    EXPECT_EQ(etat->NbRestants[1], 82);
}
