// Whole games played through the main window: won, lost, abandoned, passed, given up, helped.
#include "FixturePartie.h"

#include "engine/Clics.h"
#include "engine/Partie.h"
#include "platform/CodePage.h"
#include "platform/FichierEnregistrements.h"

namespace {

// The shared game fixture, under the name used by the game tests.
class Partie : public FixturePartie {};

// The best scores of a set-up file as the loader reads them back.
std::unique_ptr<Etat> RelireFichierLancement(const QString& chemin)
{
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function that returns
    // void. A failed read still returns the partly filled state.
    auto relu = std::make_unique<Etat>();
    relu->NomFichierParam = chemin;
    EXPECT_TRUE(LireFichierLancement(*relu));
    return relu;
}

TEST_F(Partie, GagnéeAuNiveauFacileSurLesDeuxEtapes)
{
    // Asks the fixture to open the statistics and to export them once the game ends.
    ouvrirStatistiques = true;
    exporterStatistiques = true;
    nouvellePartie(Niveau::Facile);
    ASSERT_EQ(etat->ModeJeu, 1);
    // Every game starts at 999999.
    EXPECT_EQ(etat->Score, 999999);
    EXPECT_EQ(scoreAffiché(), QStringLiteral("999999"));
    // Rivers left, shown on three digits: 83 at the start.
    EXPECT_EQ(resteAffiché(), QStringLiteral("083"));
    EXPECT_FALSE(f->TexteAChercher->isHidden());
    EXPECT_FALSE(f->ImageRecherchée->isHidden()) << "the photo at Facile";
    EXPECT_EQ(f->TexteAChercher->text(), etat->Objets[etat->NumObjetCherché].Nom);

    // One wrong click on the first object asked, then it is found.
    const int premier = etat->NumObjetCherché;
    const int autre = autreObjetATrouver();
    // A first wrong click costs 1, so 999999 becomes 999998, with the error sound.
    mauvaisClic();
    EXPECT_EQ(etat->Score, 999998);
    EXPECT_EQ(scoreAffiché(), QStringLiteral("999998"));
    EXPECT_EQ(compterSons("carte_er.wav"), 1);
    EXPECT_FALSE(f->BoutonPasse->isHidden()) << "the pass button after the first wrong click";
    // Finding the asked object costs nothing, hides the pass button and counts the rivers down to
    // 82.
    trouver();
    EXPECT_TRUE(f->BoutonPasse->isHidden());
    EXPECT_TRUE(etat->Objets[premier].Placé);
    EXPECT_TRUE(etat->Objets[premier].Trouvé[1]);
    EXPECT_FALSE(etat->Objets[autre].Placé);
    EXPECT_EQ(resteAffiché(), QStringLiteral("082"));
    EXPECT_EQ(compterSons("carte_ok.wav"), 1);
    EXPECT_FALSE(f->Pays[premier]->isHidden()) << "the found river named on the map";

    // finirEtape finds every river still to find.
    finirEtape();
    ASSERT_EQ(etat->ModeJeu, 2) << "on to the mountains";
    const MessageAffiché* étape = dernierMessage(texte(21) + texte(25));
    ASSERT_NE(étape, nullptr);
    EXPECT_EQ(étape->texte, QStringLiteral("Après les fleuves, nous allons passer aux montagnes...."));
    EXPECT_EQ(étape->titre, QStringLiteral("Etape suivante"));
    EXPECT_EQ(étape->icône, IcôneMessage::Information);
    EXPECT_EQ(compterSons("carte_ga.wav"), 1);
    // The first find plus 81 of the 82 remaining rivers. The last river sounds carte_ga for the
    // stage change instead.
    EXPECT_EQ(compterSons("carte_ok.wav"), 82) << "no carte_ok.wav for the last river";
    EXPECT_EQ(etat->CarteAffichée, 2);
    EXPECT_EQ(etat->Score, 999998) << "the score carries over";
    EXPECT_EQ(resteAffiché(), QStringLiteral("050"));

    finirEtape();
    EXPECT_EQ(etat->ModeJeu, 0);
    EXPECT_TRUE(etat->PartieTerminée);
    EXPECT_TRUE(etat->PartieIntacte);
    EXPECT_EQ(compterSons("carte_ga.wav"), 2) << "the stage change, then the top ten";
    const MessageAffiché* classé = dernierMessage(texte(39));
    ASSERT_NE(classé, nullptr);
    EXPECT_EQ(classé->titre, QStringLiteral("Joli score dans la catégorie"));
    EXPECT_EQ(compterMessages(texte(137)), 0) << "no tip outside learning";

    // The set-up file now carries the score.
    EXPECT_EQ(QFileInfo(etat->NomFichierParam).size(), 140 * 128);
    auto relu = RelireFichierLancement(etat->NomFichierParam);
    EXPECT_EQ(relu->NbScores[1], 1);
    EXPECT_EQ(relu->MeilleursScores[1][0].Nom, QStringLiteral("Camille"));
    EXPECT_EQ(relu->MeilleursScores[1][0].Valeur, 999998);

    // The best-scores window of the level, with the statistics.
    ASSERT_EQ(fenêtresScores.size(), 1);
    const VueMeilleursScores& vue = fenêtresScores[0];
    EXPECT_EQ(vue.titre, QStringLiteral("Meilleurs scores"));
    EXPECT_EQ(vue.étiquette, QStringLiteral("Niveau facile"));
    EXPECT_EQ(vue.noms[0], QStringLiteral("Camille"));
    EXPECT_EQ(vue.valeurs[0], QStringLiteral("999998"));
    EXPECT_EQ(vue.noms[1], QString());
    EXPECT_TRUE(vue.statistiques);
    // Centred: (1280 − 576) / 2 = 352 across and (994 − 373) / 2 = 310 down.
    EXPECT_EQ(vue.position, QPoint((1280 - 576) / 2, (994 - 373) / 2));

    ASSERT_EQ(fenêtresStats.size(), 1);
    const VueStatistiques& stats = fenêtresStats[0];
    EXPECT_EQ(stats.titre, QStringLiteral("Statistiques"));
    // The river that took the wrong click comes first, with its loss of 1.
    EXPECT_EQ(stats.noms[0], etat->Objets[premier].Nom) << "the costliest first";
    EXPECT_EQ(stats.pertes[0], QStringLiteral("1"));
    EXPECT_EQ(stats.couleurs[0], QApplication::palette().color(QPalette::Button)) << "found after an error";
    EXPECT_EQ(stats.pertes[1], QStringLiteral("0"));
    EXPECT_EQ(stats.couleurs[1], QColor(0, 255, 0)) << "found at once";
    EXPECT_EQ(stats.maximumBarre, 66);
    EXPECT_FALSE(stats.fleuvesActif);
    EXPECT_TRUE(stats.montsActif);
    // Summits found with no error are listed by number, 84 first.
    EXPECT_EQ(stats.nomsMonts[0], etat->Objets[84].Nom) << "no losses: number order";
    EXPECT_EQ(stats.maximumBarreMonts, 33);

    // The export, read back.
    const QString chemin = CheminComplet(dossierProgramme, QStringLiteral("TORVA_STA.TXT"));
    const MessageAffiché* exporté = dernierMessage(texte(153) + chemin);
    ASSERT_NE(exporté, nullptr);
    EXPECT_EQ(exporté->titre, QStringLiteral("Statistiques"));
    EXPECT_EQ(exporté->icône, IcôneMessage::Information);
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    // Splitting on '\n' keeps each line's '\r' at its end.
    const QList<QByteArray> lignes = fichier.readAll().split('\n');
    ASSERT_EQ(lignes.size(), 141);
    const QByteArray nom = EncoderWindows1252(etat->Objets[premier].Nom);
    EXPECT_EQ(lignes[7], nom + QByteArray(30 - nom.size(), ' ') + "\t1\t\r");

    // The screen has no game left.
    EXPECT_TRUE(f->TexteAChercher->isHidden());
    EXPECT_TRUE(f->Digit[1]->isHidden());
    // Both the named marker and the hint marker of each of the first 50 objects are hidden.
    for (int i = 1; i <= 50; ++i)
        EXPECT_TRUE(f->Pays[i]->isHidden() && f->inv[i]->isHidden()) << i;
    EXPECT_FALSE(etat->StatsDisponibles) << "cleared by the screen reset after the window";
}

TEST_F(Partie, PerdueParLesPénalitésEtClasséeAvecSonScorePartiel)
{
    nouvellePartie(Niveau::Moyen);
    ASSERT_EQ(etat->ModeJeu, 1);
    EXPECT_TRUE(f->ImageRecherchée->isHidden()) << "no photo at Moyen";
    // Five rivers found before the losing run.
    for (int i = 0; i < 5; ++i)
        trouver();
    // Eleven objects given up after nine wrong clicks each: 11 × 87381.
    for (int objet = 0; objet < 11; ++objet)
        for (int k = 0; k < 9; ++k)
            mauvaisClic();
    // After eleven give-ups, 999999 − 961191 = 38808 is left.
    EXPECT_EQ(etat->Score, 999999 - 11 * 87381);
    EXPECT_EQ(compterMessages(texte(38)), 11);
    // The twelfth object: the ninth wrong click takes the score below 0.
    for (int k = 0; k < 9 && etat->ModeJeu != 0; ++k)
        mauvaisClic();
    // On the twelfth object, the first eight errors cost 21845 and leave 16963. The ninth costs
    // 65536 and ends the game, so the loop above stops when ModeJeu reaches 0.
    ASSERT_EQ(etat->ModeJeu, 0);

    // A lost game keeps a partial score: −999999 plus 7518 for each of the five rivers found,
    // which is −962409.
    const std::int32_t partiel = -999999 + 5 * 7518;
    EXPECT_EQ(etat->Score, partiel);
    EXPECT_EQ(scoreAffiché(), QStringLiteral("-962409"));
    const MessageAffiché* perdu = dernierMessage(texte(34));
    ASSERT_NE(perdu, nullptr);
    EXPECT_EQ(perdu->titre, QStringLiteral("Bon pour un tour gratuit"));
    EXPECT_EQ(perdu->icône, IcôneMessage::Critique);
    const MessageAffiché* classé = dernierMessage(texte(41));
    ASSERT_NE(classé, nullptr);
    EXPECT_EQ(classé->titre, QStringLiteral("Meilleur score"));
    EXPECT_EQ(compterMessages(texte(38)), 11) << "the losing click has no give-up message";
    // Although it is negative, it tops the empty level 2 table and is written to the file.
    EXPECT_EQ(etat->MeilleursScores[2][0].Valeur, partiel);
    ASSERT_EQ(fenêtresScores.size(), 1);
    EXPECT_EQ(fenêtresScores[0].étiquette, QStringLiteral("Niveau moyen"));
    EXPECT_EQ(fenêtresScores[0].valeurs[0], QStringLiteral("-962409"));
    EXPECT_TRUE(etat->PartieTerminée);
    EXPECT_TRUE(etat->PartieIntacte);
    auto relu = RelireFichierLancement(etat->NomFichierParam);
    EXPECT_EQ(relu->MeilleursScores[2][0].Valeur, partiel);
}

TEST_F(Partie, UnClicSurRienNeCouteRienEtNeCommencePasLaPartie)
{
    nouvellePartie(Niveau::Facile);
    // Column 0 of every row belongs to no object.
    cliquerCarte(QPoint(0, 500));
    // Nothing is charged, no sound plays, and the game still counts as intact.
    EXPECT_EQ(etat->Score, 999999);
    EXPECT_TRUE(etat->PartieIntacte);
    EXPECT_TRUE(sons.isEmpty());
}

TEST_F(Partie, PasserApresUneEtApresHuitErreurs)
{
    struct Cas {
        int erreurs;
        std::int32_t charge;
    };
    // After one error, 1 has been paid and the pass adds 87380. After eight, 1 + 4 + … + 16384 =
    // 21845 has been paid and the pass adds 65536. Either way the object carries 87381.
    for (const Cas& c : {Cas{1, 87380}, Cas{8, 65536}}) {
        nouvellePartie(Niveau::Facile);
        const int passé = etat->NumObjetCherché;
        for (int k = 0; k < c.erreurs; ++k)
            mauvaisClic();
        const std::int32_t avant = etat->Score;
        ASSERT_FALSE(f->BoutonPasse->isHidden());
        const int sonsPerdus = compterSons("carte_pe.wav");
        f->BoutonPasse->click();
        EXPECT_EQ(avant - etat->Score, c.charge) << c.erreurs;
        EXPECT_EQ(999999 - etat->Score, 87381) << c.erreurs;
        EXPECT_EQ(etat->Objets[passé].PointsPerdus[1], 87381);
        EXPECT_EQ(compterSons("carte_pe.wav"), sonsPerdus + 1);
        EXPECT_TRUE(f->BoutonPasse->isHidden());
        // The pass clears the error count and moves on without placing the object, so 83 rivers
        // remain.
        EXPECT_EQ(etat->NbErreurs, 0);
        EXPECT_NE(etat->NumObjetCherché, passé) << "not asked twice in a row";
        EXPECT_FALSE(etat->Objets[passé].Placé) << "still to find";
        EXPECT_EQ(etat->NbRestants[1], 83);
    }
}

TEST_F(Partie, LaNeuvièmeErreurAbandonneLObjet)
{
    nouvellePartie(Niveau::Difficile);
    const int abandonné = etat->NumObjetCherché;
    // Eight errors only sound carte_er and show no message.
    for (int k = 0; k < 8; ++k)
        mauvaisClic();
    EXPECT_EQ(etat->NbErreurs, 8);
    EXPECT_EQ(compterSons("carte_er.wav"), 8);
    EXPECT_TRUE(messages.isEmpty());
    // The ninth error gives up the object. It shows a message, plays carte_pe instead of a ninth
    // carte_er, and resets the error count.
    mauvaisClic();
    EXPECT_EQ(etat->Score, 999999 - 87381);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, QStringLiteral("On essaye voir autre chose pour redémarrer sur de bonnes bases"));
    EXPECT_EQ(messages[0].titre, QStringLiteral("Resaisissez-vous !"));
    EXPECT_EQ(messages[0].icône, IcôneMessage::Exclamation);
    EXPECT_EQ(compterSons("carte_pe.wav"), 1);
    EXPECT_EQ(compterSons("carte_er.wav"), 8);
    EXPECT_EQ(etat->NbErreurs, 0);
    EXPECT_NE(etat->NumObjetCherché, abandonné);
    EXPECT_FALSE(etat->Objets[abandonné].Placé);
    EXPECT_TRUE(f->BoutonPasse->isHidden()) << "no pass button at Difficile";
    mauvaisClic();
    EXPECT_EQ(etat->Score, 999999 - 87381 - 1) << "the next object's first error costs 1 again";
}

TEST_F(Partie, LaLampeEnApprentissageEtLaPartieNonClassée)
{
    ouvrirStatistiques = true;
    nouvellePartie(Niveau::Apprentissage);
    EXPECT_TRUE(etat->ModeApprentissage);
    EXPECT_EQ(etat->Niveau, 1);
    EXPECT_FALSE(f->ImageRecherchée->isHidden());

    // The tip comes with the first object found, once per game.
    trouver();
    const MessageAffiché* conseil = dernierMessage(texte(137));
    ASSERT_NE(conseil, nullptr);
    EXPECT_EQ(conseil->titre, QStringLiteral("A propos..."));

    const int aidé = etat->NumObjetCherché;
    // The lamp appears at the third wrong click and not before. The pass button never shows in
    // learning mode.
    mauvaisClic();
    mauvaisClic();
    EXPECT_TRUE(f->BoutonGruge->isHidden());
    EXPECT_TRUE(f->BoutonPasse->isHidden()) << "no pass in learning mode";
    mauvaisClic();
    ASSERT_FALSE(f->BoutonGruge->isHidden()) << "the lamp after the third wrong click";
    // 1 + 4 + 16 = 21 has been paid so far.
    const std::int32_t avant = etat->Score;
    f->BoutonGruge->click();
    EXPECT_TRUE(etat->AideActive);
    EXPECT_TRUE(etat->AssistanceUtilisée);
    EXPECT_EQ(etat->Score, avant) << "the lamp costs nothing by itself";
    EXPECT_EQ(f->BoutonGruge->icon().pixmap(32, 32).toImage(),
              QIcon(f->AmpouleEteinte->pixmap()).pixmap(32, 32).toImage());
    EXPECT_FALSE(f->inv[aidé]->isHidden()) << "the asked river's shape shown";

    trouver();
    // Finding the object with the lamp lit charges the rest of the nine-error amount: 87381 − 21 =
    // 87360.
    EXPECT_EQ(avant - etat->Score, 87360);
    EXPECT_FALSE(etat->AideActive);
    EXPECT_FALSE(etat->Objets[aidé].Placé) << "still to find";
    EXPECT_EQ(etat->NbRestants[1], 82);
    EXPECT_NE(etat->NumObjetCherché, aidé);
    EXPECT_TRUE(f->BoutonGruge->isHidden());
    EXPECT_TRUE(f->inv[aidé]->isHidden());

    // Both stages are finished. A learning game is not ranked: message 44, a single carte_ga for
    // the stage change, and no file written.
    finirEtape();
    ASSERT_EQ(etat->ModeJeu, 2);
    finirEtape();
    ASSERT_EQ(etat->ModeJeu, 0);
    EXPECT_EQ(compterMessages(texte(137)), 1) << "once per game";
    const MessageAffiché* nonClassé = dernierMessage(texte(44));
    ASSERT_NE(nonClassé, nullptr);
    EXPECT_EQ(nonClassé->titre, QStringLiteral("Bon pour un tour gratuit"));
    EXPECT_EQ(compterSons("carte_ga.wav"), 1) << "the stage change only";
    EXPECT_EQ(etat->NbScores[1], 0);
    EXPECT_FALSE(QFile::exists(etat->NomFichierParam)) << "nothing written";
    ASSERT_EQ(fenêtresScores.size(), 1);
    EXPECT_TRUE(fenêtresScores[0].statistiques);
    EXPECT_EQ(fenêtresStats.size(), 1);

    // A new game: the lamp lit again, Facile preset rather than learning.
    niveauChoisi = Niveau::Facile;
    // The callback checks that the new game dialog offers Facile rather than learning, then leaves
    // it through BoutonSortie.
    InstallerPiloteModal([this](QDialog& d) {
        auto* np = dynamic_cast<NouvellePartie*>(&d);
        ASSERT_NE(np, nullptr);
        EXPECT_TRUE(np->NiveauFacile->isChecked());
        EXPECT_FALSE(np->NiveauApprentissage->isChecked());
        np->BoutonSortie->click();
    });
    f->FichierNouveau->trigger();
    // The new game clears AssistanceUtilisée and lights the lamp again.
    EXPECT_FALSE(etat->AssistanceUtilisée);
    EXPECT_EQ(f->BoutonGruge->icon().pixmap(32, 32).toImage(),
              QIcon(f->AmpouleAllumée->pixmap()).pixmap(32, 32).toImage());
}

TEST_F(Partie, EnApprentissageUnObjetTrouvéOuvreSaFicheSansRienCouter)
{
    nouvellePartie(Niveau::Apprentissage);
    const int trouvé = etat->NumObjetCherché;
    trouver();
    const int cherché = etat->NumObjetCherché;
    const int sonsFiche = compterSons("carte_hl.wav");
    // In learning mode, a click on a found object opens its card with carte_hl. The score and the
    // asked object stay as they were.
    cliquerObjet(trouvé);
    EXPECT_EQ(compterSons("carte_hl.wav"), sonsFiche + 1);
    EXPECT_EQ(etat->NumObjetFiche, trouvé);
    EXPECT_EQ(etat->Score, 999999);
    EXPECT_EQ(etat->NumObjetCherché, cherché);
}

TEST_F(Partie, ExpertUnObjetTrouvéEstUneErreurUnObjetExcluEstIgnoré)
{
    // Rivers 10 and 11 are excluded, so 81 of the 83 rivers are in play.
    etat->Objets[IndiceGlobal(1, 10)].Exclu = true;
    etat->Objets[IndiceGlobal(1, 11)].Exclu = true;
    nouvellePartie(Niveau::Expert);
    ASSERT_EQ(etat->ModeJeu, 1);
    EXPECT_EQ(etat->NbRestants[1], 81);
    EXPECT_TRUE(f->ImageRecherchée->isHidden());

    // A click on excluded river 10 charges nothing and plays nothing, yet at Expert it ends
    // PartieIntacte.
    cliquerObjet(10);
    EXPECT_EQ(etat->Score, 999999);
    EXPECT_FALSE(etat->PartieIntacte) << "any click on an object during play";
    EXPECT_TRUE(sons.isEmpty());

    const int trouvé = etat->NumObjetCherché;
    trouver();
    // At Expert, a click on a river already found is a wrong click. Its cost goes to the object
    // now asked.
    cliquerObjet(trouvé);
    EXPECT_EQ(etat->Score, 999998);
    EXPECT_EQ(etat->NbErreurs, 1);
    EXPECT_EQ(compterSons("carte_er.wav"), 1);
    EXPECT_EQ(etat->Objets[IndiceGlobal(1, etat->NumObjetCherché)].PointsPerdus[1], 1) << "charged to the object asked";
}

TEST_F(Partie, UnDoubleClicEstUnSeulClic)
{
    // Facile: a double-click on a wrong river costs 1 point, not 1 + 4.
    nouvellePartie(Niveau::Facile);
    ASSERT_EQ(etat->ModeJeu, 1);
    const int autre = autreObjetATrouver();
    ASSERT_NE(autre, 0);
    // A double-click on another river costs one error, 1, and not the 1 + 4 of two errors.
    doubleCliquerCarte((*points)[1][autre]);
    EXPECT_EQ(etat->Score, 999998);
    EXPECT_EQ(etat->NbErreurs, 1);
    EXPECT_EQ(compterSons("carte_er.wav"), 1);
    EXPECT_EQ(scoreAffiché(), QStringLiteral("999998"));

    // On a found river, now shown by its named marker, a double-click is one click too: the
    // marker's own press, release, double-click and release.
    const int trouvé = etat->NumObjetCherché;
    trouver();
    ASSERT_FALSE(f->Pays[trouvé]->isHidden());
    const int cherché = etat->NumObjetCherché;
    // A double-click on the found river's marker changes neither the asked object nor the score.
    doubleCliquerCarte((*points)[1][trouvé]);
    EXPECT_EQ(etat->NumObjetCherché, cherché);
    EXPECT_EQ(etat->Score, 999998);

    // Expert: a double-click on the asked object finds it, and charges nothing to the next one.
    réponses = {RéponseMessage::Oui};
    nouvellePartie(Niveau::Expert);
    ASSERT_EQ(etat->ModeJeu, 1);
    const int demandé = etat->NumObjetCherché;
    // The object is found once. The next object starts with no error and the score is untouched.
    doubleCliquerCarte((*points)[1][demandé]);
    EXPECT_TRUE(etat->Objets[demandé].Placé);
    EXPECT_EQ(etat->NbRestants[1], 82);
    EXPECT_EQ(etat->Score, 999999);
    EXPECT_EQ(etat->NbErreurs, 0);
    EXPECT_NE(etat->NumObjetCherché, demandé);
    EXPECT_EQ(resteAffiché(), QStringLiteral("082"));
}

TEST_F(Partie, MoyenEtDifficileUnObjetDéjàPlacéEstSansEffet)
{
    for (Niveau niveau : {Niveau::Moyen, Niveau::Difficile}) {
        // Set again each round. River 10 is excluded, so clicking it is a click on an object
        // already placed.
        etat->Objets[IndiceGlobal(1, 10)].Exclu = true;
        nouvellePartie(niveau);
        ASSERT_EQ(etat->ModeJeu, 1);
        cliquerObjet(10);
        // Unlike at Expert, that click leaves the game intact.
        EXPECT_TRUE(etat->PartieIntacte) << "the click is dropped before the game starts";
        const int trouvé = etat->NumObjetCherché;
        trouver();
        const int cherché = etat->NumObjetCherché;
        const int nbSons = sons.size();
        // A click on a found river: no charge, no sound, and the asked object is kept.
        cliquerObjet(trouvé);
        EXPECT_EQ(etat->Score, 999999);
        EXPECT_EQ(etat->NbErreurs, 0);
        EXPECT_EQ(etat->NumObjetCherché, cherché);
        EXPECT_EQ(sons.size(), nbSons);
        // Leave this game for the next level.
        réponses = {RéponseMessage::Oui};
    }
}

TEST_F(Partie, FacileHorsApprentissageUnObjetTrouvéEstSansEffet)
{
    nouvellePartie(Niveau::Facile);
    const int trouvé = etat->NumObjetCherché;
    trouver();
    const int cherché = etat->NumObjetCherché;
    const int nbSons = sons.size();
    cliquerObjet(trouvé);
    EXPECT_EQ(etat->Score, 999999);
    EXPECT_EQ(etat->NumObjetCherché, cherché);
    EXPECT_EQ(sons.size(), nbSons);
    EXPECT_TRUE(f->BoutonPasse->isHidden());
}

TEST_F(Partie, LesMontagnesDAbordPuisLesFleuves)
{
    // Mountains first, whose stage code is 12.
    etat->OrdreEtapes = {0, 2, 1};
    nouvellePartie(Niveau::Facile);
    ASSERT_EQ(etat->ModeJeu, 2);
    EXPECT_EQ(etat->CarteAffichée, 2);
    finirEtape();
    ASSERT_EQ(etat->ModeJeu, 1);
    const MessageAffiché* étape = dernierMessage(texte(22) + texte(24));
    ASSERT_NE(étape, nullptr);
    EXPECT_EQ(étape->texte, QStringLiteral("Après les montagnes, nous allons passer aux fleuves...."));
    EXPECT_EQ(étape->titre, QStringLiteral("Etape suivante"));
    EXPECT_EQ(etat->CarteAffichée, 1);
    // After the mountains, all 83 rivers are counted.
    EXPECT_EQ(resteAffiché(), QStringLiteral("083"));
    EXPECT_GT(etat->NumObjetCherché, 0);
}

TEST_F(Partie, UneEtapeSuivanteSansObjetFinitLaPartieSansMessageDEtape)
{
    // Summits 84 to 133 are all excluded, so the second stage has nothing to ask.
    for (int k = 84; k <= 133; ++k)
        etat->Objets[k].Exclu = true;
    nouvellePartie(Niveau::Moyen);
    ASSERT_EQ(etat->ModeJeu, 1);
    // Finishing the rivers ends the game at once: no stage message, and one carte_ga for the top
    // ten.
    finirEtape();
    EXPECT_EQ(etat->ModeJeu, 0);
    EXPECT_EQ(compterMessages(texte(21) + texte(25)), 0);
    EXPECT_NE(dernierMessage(texte(39)), nullptr) << "placed at once";
    EXPECT_EQ(compterSons("carte_ga.wav"), 1) << "the top ten only";
    ASSERT_EQ(fenêtresScores.size(), 1);
    EXPECT_EQ(fenêtresScores[0].étiquette, QStringLiteral("Niveau moyen"));
}

TEST_F(Partie, UneChargeQuiAmèneLeScoreAZéroOuMoinsPerdLaPartie)
{
    struct Cas {
        const char* quoi;
        std::int32_t score;
        bool passer;
        std::int32_t chargeObjet;
    };
    // First row: 1 point is left and a first error of 1 leaves exactly 0, which is enough to lose.
    // Second row: one error is paid, 50000 is left, and the pass's 87380 goes below 0. The object
    // is still charged the full 1 + 87380.
    const Cas cas[] = {
        {"a wrong click leaving exactly 0", 1, false, 1},
        {"a pass whose whole charge is made below 0", 50000, true, 1 + 87380},
    };
    for (const Cas& c : cas) {
        nouvellePartie(Niveau::Facile);
        trouver();
        const int cherché = etat->NumObjetCherché;
        // The pass button needs a first error before it shows.
        if (c.passer)
            mauvaisClic();
        // Forced after that error, so that the charge starts from this score.
        etat->Score = c.score;
        // Cleared so that messages[0] and sons[0] belong to the losing action.
        messages.clear();
        sons.clear();
        if (c.passer)
            f->BoutonPasse->click();
        else
            mauvaisClic();
        EXPECT_EQ(etat->ModeJeu, 0) << c.quoi;
        EXPECT_EQ(etat->Objets[cherché].PointsPerdus[1], c.chargeObjet) << c.quoi;
        // One river found: −999999 + 7518.
        EXPECT_EQ(etat->Score, -999999 + 7518) << c.quoi << ": the partial score, one river found";
        ASSERT_FALSE(messages.isEmpty()) << c.quoi;
        EXPECT_EQ(messages[0].texte, texte(34)) << c.quoi;
        EXPECT_EQ(messages[0].icône, IcôneMessage::Critique) << c.quoi;
        ASSERT_FALSE(sons.isEmpty()) << c.quoi;
        EXPECT_EQ(sons[0], son("carte_pe.wav")) << c.quoi << ": no error sound first";
        EXPECT_EQ(compterSons("carte_er.wav"), 0) << c.quoi;
        EXPECT_TRUE(etat->PartieTerminée) << c.quoi;
    }
}

TEST_F(Partie, LaNeuvièmeErreurAprèsLaLampe)
{
    nouvellePartie(Niveau::Apprentissage);
    const int aidé = etat->NumObjetCherché;
    // Three errors bring the lamp.
    for (int k = 0; k < 3; ++k)
        mauvaisClic();
    f->BoutonGruge->click();
    ASSERT_TRUE(etat->AideActive);
    ASSERT_FALSE(f->inv[aidé]->isHidden());
    // Six more make nine errors. With the lamp lit, they end on message 36 rather than the give-up
    // message 38, and the object carries 87381.
    for (int k = 0; k < 6; ++k)
        mauvaisClic();
    const MessageAffiché* m = dernierMessage(texte(36));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->texte, QStringLiteral("A quoi ça sert de vous aider ? La bonne réponse était surlignée !"));
    EXPECT_EQ(m->titre, QStringLiteral("Resaisissez-vous !"));
    EXPECT_EQ(m->icône, IcôneMessage::Exclamation);
    EXPECT_EQ(compterMessages(texte(38)), 0);
    EXPECT_FALSE(etat->AideActive);
    EXPECT_TRUE(f->inv[aidé]->isHidden()) << "the hint marker put back";
    EXPECT_TRUE(f->BoutonGruge->isHidden());
    EXPECT_NE(etat->NumObjetCherché, aidé);
    EXPECT_EQ(etat->Score, 999999 - 87381);
}

TEST_F(Partie, LaPhotoEstCoupéeALaLargeurDuNomOuCentréeSousLui)
{
    nouvellePartie(Niveau::Facile);
    QLabel* nom = f->TexteAChercher;
    ImageCliquable* photo = f->ImageRecherchée;
    const int haut = photo->y();

    // The name label is narrowed to 40 pixels before the next object is chosen. That object's
    // photo, wider than 40, is cut to 40 and aligned with the name's left edge, keeping its height
    // and its top.
    nom->resize(40, nom->height());
    ChoisirObjetSuivant(*etat, f->écran());
    const QPixmap& large = f->graphismes.photo(IndicePhoto(1, etat->NumObjetCherché));
    ASSERT_GT(large.width(), 40);
    EXPECT_EQ(photo->geometry(), QRect(nom->x(), haut, 40, large.height())) << "cut, left edges aligned";

    // The label is made 41 pixels wider than the photo just shown. The next photo keeps its
    // natural size and is centred: x = name x + (name width − photo width) / 2.
    nom->resize(large.width() + 41, nom->height());
    ChoisirObjetSuivant(*etat, f->écran());
    const QPixmap& étroite = f->graphismes.photo(IndicePhoto(1, etat->NumObjetCherché));
    EXPECT_EQ(photo->size(), étroite.size()) << "natural size";
    EXPECT_EQ(photo->x(), nom->x() + (nom->width() - étroite.width()) / 2) << "centred under the name";
    EXPECT_EQ(photo->y(), haut);
}

// Abandon ----------------------------------------------------------------------------------

class Abandon : public FixturePartie {
protected:
    // A game at Facile with two rivers found and one wrong click on the third.
    void commencer()
    {
        // Two finds and one error, so the game is no longer intact and an abandon will ask for
        // confirmation.
        nouvellePartie(Niveau::Facile);
        trouver();
        trouver();
        mauvaisClic();
        // Recorded so that vérifierRien can show that answering No changes nothing.
        scoreAvant = etat->Score;
        cherchéAvant = etat->NumObjetCherché;
        classésAvant = etat->NbScores[1];
        // Cleared so that each test sees only what the abandon produces, including the count of
        // new game dialogs.
        messages.clear();
        fenêtresScores.clear();
        dialoguesNouvellePartie = 0;
    }
    void attendreQuestion()
    {
        // The abandon question must be the first message, with Yes and No buttons.
        ASSERT_FALSE(messages.isEmpty());
        const MessageAffiché& q = messages.first();
        EXPECT_EQ(q.texte, QStringLiteral("Confirmez-vous l'abandon de la partie en cours ?"));
        EXPECT_EQ(q.titre, QStringLiteral("Partie en cours..."));
        EXPECT_EQ(q.icône, IcôneMessage::Question);
        EXPECT_EQ(q.boutons, BoutonsMessage::OuiNon);
    }
    void vérifierRien()
    {
        // After No there is only the question, and the same game goes on with its score, asked
        // object and ranking untouched.
        EXPECT_EQ(messages.size(), 1) << "the question only";
        EXPECT_EQ(etat->ModeJeu, 1);
        EXPECT_EQ(etat->Score, scoreAvant);
        EXPECT_EQ(etat->NumObjetCherché, cherchéAvant);
        EXPECT_FALSE(etat->PartieIntacte);
        EXPECT_TRUE(fenêtresScores.isEmpty());
        EXPECT_FALSE(f->TexteAChercher->isHidden());
        EXPECT_EQ(etat->NbScores[1], classésAvant);
        EXPECT_FALSE(f->Fermée());
    }
    void vérifierClassé()
    {
        // Two rivers found: −999999 + 2 × 7518 = −984963. It ranks first, with message 41 and a
        // scores window carrying statistics.
        const std::int32_t partiel = -999999 + 2 * 7518;
        EXPECT_EQ(etat->NbScores[1], classésAvant + 1);
        EXPECT_EQ(etat->MeilleursScores[1][0].Valeur, partiel);
        ASSERT_NE(dernierMessage(texte(41)), nullptr);
        ASSERT_EQ(fenêtresScores.size(), 1);
        EXPECT_EQ(fenêtresScores[0].valeurs[0], QString::number(partiel));
        EXPECT_TRUE(fenêtresScores[0].statistiques);
    }
    std::int32_t scoreAvant = 0;
    int cherchéAvant = 0;
    int classésAvant = 0;
};

TEST_F(Abandon, NouvellePartieNonPuisOui)
{
    commencer();
    réponses = {RéponseMessage::Non};
    // The game is kept, so no new game dialog opens.
    f->FichierNouveau->trigger();
    attendreQuestion();
    EXPECT_EQ(dialoguesNouvellePartie, 0);
    vérifierRien();

    messages.clear();
    réponses = {RéponseMessage::Oui};
    // The fixture cancels the new game dialog that follows the abandon.
    annulerNouvellePartie = true;
    f->FichierNouveau->trigger();
    attendreQuestion();
    vérifierClassé();
    // The dialog opens once, after the ranking. Cancelling it leaves no game on screen.
    EXPECT_EQ(dialoguesNouvellePartie, 1);
    EXPECT_EQ(etat->ModeJeu, 0) << "cancelled: no game on screen";
    EXPECT_TRUE(f->TexteAChercher->isHidden());
}

TEST_F(Abandon, QuitterNonPuisOui)
{
    commencer();
    réponses = {RéponseMessage::Non};
    f->FichierQuitter->trigger();
    attendreQuestion();
    vérifierRien();

    messages.clear();
    réponses = {RéponseMessage::Oui};
    f->FichierQuitter->trigger();
    attendreQuestion();
    vérifierClassé();
    // Yes ranks the abandoned game, then closes the window.
    EXPECT_TRUE(f->Fermée());
}

TEST_F(Abandon, RévisionNonPuisOui)
{
    // Each round reuses the same state, so the second abandoned game is ranked second and NbScores
    // matches étape.
    for (int étape = 1; étape <= 2; ++étape) {
        commencer();
        QAction* menu = étape == 1 ? f->MenuRévisionFleuves : f->MenuRévisionSommets;
        réponses = {RéponseMessage::Non};
        menu->trigger();
        attendreQuestion();
        vérifierRien();

        messages.clear();
        réponses = {RéponseMessage::Oui};
        menu->trigger();
        attendreQuestion();
        // Mode 6 shows the stage's map for revision.
        EXPECT_EQ(etat->ModeJeu, 6);
        EXPECT_EQ(etat->CarteAffichée, étape);
        ASSERT_EQ(fenêtresScores.size(), 1);
        EXPECT_EQ(etat->NbScores[1], étape) << "each abandoned game is ranked";
    }
}

TEST_F(Abandon, SansReponseDonnéeRienNEstDemandé)
{
    nouvellePartie(Niveau::Facile);
    // A click on no object keeps the game intact, so no confirmation is needed.
    cliquerCarte(QPoint(0, 300));   // no object there
    messages.clear();
    annulerNouvellePartie = true;
    f->FichierNouveau->trigger();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(fenêtresScores.isEmpty());
    // Two dialogs: the one nouvellePartie went through, left uncleared because commencer is not
    // called, and the one from the menu.
    EXPECT_EQ(dialoguesNouvellePartie, 2);
}

TEST_F(Abandon, UnTableauPleinNeRetientPasLaPartieAbandonnée)
{
    // A full table of ten, from 500000 down to 499991.
    for (int i = 0; i < 10; ++i)
        etat->MeilleursScores[1][i] = TypeScore{QStringLiteral("Ancien"), 500000 - i};
    etat->NbScores[1] = 10;
    commencer();
    sons.clear();
    réponses = {RéponseMessage::Oui};
    annulerNouvellePartie = true;
    f->FichierNouveau->trigger();
    attendreQuestion();
    // The negative partial score cannot enter the full table. Message 43 and carte_pe are shown
    // instead of a ranking.
    const MessageAffiché* refus = dernierMessage(texte(43));
    ASSERT_NE(refus, nullptr);
    EXPECT_EQ(refus->titre, QStringLiteral("Bon pour un tour gratuit"));
    EXPECT_EQ(refus->icône, IcôneMessage::Information);
    EXPECT_EQ(compterSons("carte_pe.wav"), 1);
    EXPECT_EQ(compterSons("carte_ga.wav"), 0);
    EXPECT_EQ(etat->NbScores[1], 10);
    EXPECT_EQ(etat->MeilleursScores[1][9].Valeur, 499991);
    // No score entered, so no file is written.
    EXPECT_FALSE(QFile::exists(etat->NomFichierParam)) << "nothing written";
    ASSERT_EQ(fenêtresScores.size(), 1);
    EXPECT_EQ(fenêtresScores[0].valeurs[9], QStringLiteral("499991"));
    EXPECT_TRUE(fenêtresScores[0].statistiques);
}

// Scores menu -------------------------------------------------------------------------------

TEST_F(Partie, RemiseAZéroDesScores)
{
    // One score at level 2 and one at level 4: the file holds 139 + 2 records.
    etat->MeilleursScores[2][0] = TypeScore{QStringLiteral("Léa"), 912345};
    etat->NbScores[2] = 1;
    etat->MeilleursScores[4][0] = TypeScore{QStringLiteral("Jo"), -5};
    etat->NbScores[4] = 1;
    ASSERT_TRUE(EcrireFichierLancement(*etat, true));

    // No keeps both the scores and the file.
    réponses = {RéponseMessage::Non};
    f->MenuRazScores->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, texte(30));
    EXPECT_EQ(messages[0].titre, QStringLiteral("Remise à zéro des meilleurs scores"));
    EXPECT_EQ(messages[0].icône, IcôneMessage::Question);
    EXPECT_EQ(messages[0].boutons, BoutonsMessage::OuiNon);
    EXPECT_EQ(etat->NbScores[2], 1);
    EXPECT_EQ(QFileInfo(etat->NomFichierParam).size(), 141 * 128);

    réponses = {RéponseMessage::Oui};
    // Yes empties all four levels and rewrites the file without score records.
    f->MenuRazScores->trigger();
    for (int niveau = 1; niveau <= 4; ++niveau) {
        EXPECT_EQ(etat->NbScores[niveau], 0);
        for (const TypeScore& s : etat->MeilleursScores[niveau])
            EXPECT_EQ(s.Valeur, 0);
    }
    EXPECT_EQ(QFileInfo(etat->NomFichierParam).size(), 139 * 128) << "rewritten without scores";

    // The Expert window shows ten empty names and ten empty values.
    f->ScoreExpert->trigger();
    ASSERT_EQ(fenêtresScores.size(), 1);
    EXPECT_EQ(fenêtresScores[0].noms, QStringList(QVector<QString>(10)));
    EXPECT_EQ(fenêtresScores[0].valeurs, QStringList(QVector<QString>(10)));
}

}   // namespace
