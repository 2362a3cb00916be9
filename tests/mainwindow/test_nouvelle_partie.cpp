// The new-game dialog: name, level, the first stage, cancel.
#include "data/RegistreBloque.h"
#include "engine/FixturePartie.h"

#include "data/AccesRegistre.h"
#include "platform/Aide.h"
#include "setup/ReglagesJoueur.h"
#include "startup/Reglages.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>

namespace {

class DialogueNouvellePartie : public FixturePartie {
protected:
    // Runs Fichier > Nouvelle partie with a pilot that looks at the dialog and then acts.
    void lancer(const std::function<void(NouvellePartie&)>& action)
    {
        // The dialog raised by the menu action goes to `action`. Any other modal dialog that opens
        // during the same call, before or after it, still gets the fixture's usual `piloter`, so
        // it does not block the test.
        InstallerPiloteModal([this, action](QDialog& d) {
            if (auto* np = dynamic_cast<NouvellePartie*>(&d))
                action(*np);
            else
                piloter(d);
        });
        // The tests read the state as soon as `lancer` returns. They therefore expect the dialog,
        // and whatever its answer starts, to be done by the time `trigger` returns.
        f->FichierNouveau->trigger();
        // Putting the default pilot back matters because several actions capture test locals or
        // loop variables by reference. A later dialog in the same test must not call into a lambda
        // whose captures are gone.
        InstallerPiloteModal([this](QDialog& d) { piloter(d); });
    }
};

// Before any game, the dialog shows its texts and layout, presets Facile and puts focus on the
// empty name box; cancelling it leaves the game state at zero.
TEST_F(DialogueNouvellePartie, TextesPlaceEtPréréglagesAvantLaPremièrePartie)
{
    // With no known name, the presets differ from those in `LeNiveauPrérégléSuitLaDernièrePartie`:
    // focus goes to the name box instead of OK.
    etat->Joueur.clear();
    lancer([this](NouvellePartie& np) {
        EXPECT_EQ(np.windowTitle(), QStringLiteral("Nouvelle partie"));
        EXPECT_EQ(np.Label1->text(), QStringLiteral("Entrez votre nom"));
        EXPECT_EQ(np.Frame1->title(), QStringLiteral("Difficulté"));
        EXPECT_EQ(np.NiveauApprentissage->text(), QStringLiteral("Apprentissage"));
        EXPECT_EQ(np.NiveauExpert->text(), QStringLiteral("Expert"));
        EXPECT_EQ(np.BoutonSortie->text(), QStringLiteral("OK"));
        EXPECT_EQ(np.BoutonAnnuler->text(), QStringLiteral("Annuler"));
        EXPECT_EQ(np.size(), QSize(312, 303));
        // The dialog is expected centred in a 1280 by 994 area. That gives x = (1280 − 312) / 2 =
        // 484, and y = (994 − 303) / 2 = 345, the half pixel dropped by integer division.
        EXPECT_EQ(np.pos(), QPoint((1280 - 312) / 2, (994 - 303) / 2));
        EXPECT_EQ(np.BoutonSortie->geometry(), QRect(56, 264, 66, 31));
        EXPECT_EQ(np.Frame1->geometry(), QRect(31, 109, 140, 129));
        // `NiveauApprentissage` is not what is preset here, even though it exists as a choice.
        EXPECT_TRUE(np.NiveauFacile->isChecked()) << "Facile before the first game";
        EXPECT_EQ(np.focusWidget(), np.BoîteNomJoueur) << "no name yet";
        EXPECT_EQ(SujetAide(&np), 20);
        np.BoutonAnnuler->click();
    });
    // Cancelling before the first game leaves `ModeJeu` and `Niveau` at 0 and asks for no object.
    EXPECT_EQ(etat->ModeJeu, 0);
    EXPECT_EQ(etat->Niveau, 0);
    EXPECT_TRUE(f->TexteAChercher->isHidden());
}

TEST_F(DialogueNouvellePartie, LeNomEstCoupéAVingtCaractèresEtSesBlancsGardés)
{
    lancer([](NouvellePartie& np) {
        // Two blanks plus 23 letters make 25 characters. Keeping the first 20 drops " Tour", and
        // the leading blanks are not trimmed.
        np.BoîteNomJoueur->setText(QStringLiteral("  Marie-Amélie de la Tour"));   // 25 characters
        np.NiveauDifficile->setChecked(true);
        np.BoutonSortie->click();
    });
    EXPECT_EQ(etat->Joueur, QStringLiteral("  Marie-Amélie de la"));
    // Choosing Difficile gives `Niveau` 3 and turns `ModeApprentissage` off.
    EXPECT_EQ(etat->Niveau, 3);
    EXPECT_FALSE(etat->ModeApprentissage);
    EXPECT_EQ(etat->ModeJeu, 1);
    QString lu;
    // The registry holds the cut name, so the 20-character limit applies before the name is saved.
    EXPECT_EQ(LireValeurRegistre(CléProgramme, QStringLiteral("joueur"), lu), 0);
    EXPECT_EQ(lu, etat->Joueur);
}

TEST_F(DialogueNouvellePartie, UnNomVideOuBlancEstRefusé)
{
    bool restéeOuverte = false;
    lancer([&](NouvellePartie& np) {
        // A name made only of blanks counts as empty, even though blanks inside an accepted name
        // are kept as typed.
        np.BoîteNomJoueur->setText(QStringLiteral("   "));
        np.BoutonSortie->click();
        // This is read right after the click: a refused OK must leave the dialog open for a second
        // try.
        restéeOuverte = np.isVisible();
        np.BoîteNomJoueur->setText(QStringLiteral("Zoé"));
        np.BoutonSortie->click();
    });
    EXPECT_TRUE(restéeOuverte);
    // There is exactly one message, so the second click with "Zoé" raises none.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, QStringLiteral("Veuillez indiquer votre nom (20 caractères maximum)"));
    EXPECT_EQ(messages[0].titre, QStringLiteral("Saisie incomplète"));
    EXPECT_EQ(messages[0].icône, IcôneMessage::Exclamation);
    EXPECT_EQ(etat->Joueur, QStringLiteral("Zoé"));
    EXPECT_EQ(etat->ModeJeu, 1);
}

// Another program holds the registry past the wait: the player is told once that his name is
// not kept, and the game starts under it all the same.
TEST_F(DialogueNouvellePartie, UnNomQueLeRegistreNeGardePasEstDitEtLaPartieCommence)
{
    // "Paul" is stored first so that the read at the end shows the blocked write did not replace
    // it.
    ASSERT_EQ(EcrireValeurRegistre(CléProgramme, QStringLiteral("joueur"), QStringLiteral("Paul")), 0);
    {
        // The registry stays held only inside these braces. The check of what was kept runs after
        // the block ends, so that read is not blocked itself.
        const RegistreBloqué bloqué(RegistreBloqué::Manière::Tenu);
        // If the registry could not be held, the rest of the test would prove nothing, so it stops
        // here.
        ASSERT_TRUE(bloqué.actif());
        lancer([](NouvellePartie& np) {
            np.BoîteNomJoueur->setText(QStringLiteral("Zoé"));
            np.NiveauMoyen->setChecked(true);
            np.BoutonSortie->click();
        });
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, TexteRéglageNonEnregistré());
    EXPECT_EQ(messages[0].titre, QStringLiteral("Erreur"));
    // This failure uses the Information icon, unlike the Exclamation icon used for a missing name.
    EXPECT_EQ(messages[0].icône, IcôneMessage::Information);
    EXPECT_EQ(etat->Joueur, QStringLiteral("Zoé"));
    EXPECT_EQ(etat->Niveau, 2);
    EXPECT_EQ(etat->ModeJeu, 1);
    // The game starts despite the failed save: the first object is already asked for.
    EXPECT_FALSE(f->TexteAChercher->isHidden()) << "the first object is asked";
    QString lu;
    EXPECT_EQ(LireValeurRegistre(CléProgramme, QStringLiteral("joueur"), lu), 0);
    EXPECT_EQ(lu, QStringLiteral("Paul"));
}

// After a game at each level, the dialog presets the matching choice. It keeps the name "Camille"
// and puts focus on OK.
TEST_F(DialogueNouvellePartie, LeNiveauPrérégléSuitLaDernièrePartie)
{
    struct Cas {
        Niveau joué;
        // This is a pointer to the radio button that the dialog should have checked, applied to
        // whichever dialog `lancer` opens.
        QRadioButton* NouvellePartie::*attendu;
    };
    // A game in Apprentissage presets `NiveauFacile`; `NiveauApprentissage` itself is never the
    // preset.
    const Cas cas[] = {{Niveau::Moyen, &NouvellePartie::NiveauMoyen},
                       {Niveau::Expert, &NouvellePartie::NiveauExpert},
                       {Niveau::Apprentissage, &NouvellePartie::NiveauFacile},
                       {Niveau::Difficile, &NouvellePartie::NiveauDifficile}};
    for (const Cas& c : cas) {
        nouvellePartie(c.joué);
        lancer([&](NouvellePartie& np) {
            EXPECT_TRUE((np.*c.attendu)->isChecked()) << static_cast<int>(c.joué);
            EXPECT_FALSE(np.NiveauApprentissage->isChecked());
            EXPECT_EQ(np.BoîteNomJoueur->text(), QStringLiteral("Camille"));
            EXPECT_EQ(np.focusWidget(), np.BoutonSortie) << "a name is known";
            np.BoutonAnnuler->click();
        });
    }
}

// Editing the name and level and then leaving by Annuler or by `reject` keeps the earlier game's
// name, level and mode.
TEST_F(DialogueNouvellePartie, AnnulerOuFermerNeChangentNiLeNomNiLeNiveau)
{
    nouvellePartie(Niveau::Apprentissage);
    // `false` leaves by the Annuler button, and `true` calls `reject` directly, as the window's
    // close control or Escape would.
    for (bool fermer : {false, true}) {
        lancer([fermer](NouvellePartie& np) {
            np.BoîteNomJoueur->setText(QStringLiteral("Autre"));
            np.NiveauExpert->setChecked(true);
            if (fermer)
                np.reject();   // the close control or Escape
            else
                np.BoutonAnnuler->click();
        });
        EXPECT_EQ(etat->ModeJeu, 0);
        EXPECT_EQ(etat->Joueur, QStringLiteral("Camille"));
        EXPECT_EQ(etat->Niveau, 1);
        EXPECT_TRUE(etat->ModeApprentissage);
        EXPECT_TRUE(f->TexteAChercher->isHidden());
        // No map is shown either: cancelling starts nothing.
        EXPECT_EQ(etat->CarteAffichée, 0);
    }
}

// Return accepts and Escape rejects, whichever of four widgets has the focus, the Annuler button
// included.
TEST_F(DialogueNouvellePartie, EntréeEstOKQuelQueSoitLeFocusEtÉchapEstAnnuler)
{
    nouvellePartie(Niveau::Moyen);
    // Each event carries the text a real key press would give, so handlers that look at the text
    // as well as the key code see the same thing.
    auto touche = [](QWidget* w, Qt::Key k) {
        QKeyEvent appui(QEvent::KeyPress, k, Qt::NoModifier,
                        k == Qt::Key_Escape ? QStringLiteral("\x1b") : QStringLiteral("\r"));
        QApplication::sendEvent(w, &appui);
    };
    using Membre = QWidget* (*)(NouvellePartie&);
    // These are functions rather than widget pointers because every `lancer` opens a new dialog,
    // and the widget must be found in that one.
    const std::pair<const char*, Membre> focus[] = {
        {"nom", [](NouvellePartie& np) -> QWidget* { return np.BoîteNomJoueur; }},
        {"niveau", [](NouvellePartie& np) -> QWidget* { return np.NiveauExpert; }},
        {"Annuler", [](NouvellePartie& np) -> QWidget* { return np.BoutonAnnuler; }},
        {"OK", [](NouvellePartie& np) -> QWidget* { return np.BoutonSortie; }},
    };
    for (const auto& [quoi, cible] : focus) {
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Escape}) {
            SCOPED_TRACE(std::string(quoi) + (k == Qt::Key_Return ? " Entrée" : " Échap"));
            lancer([&](NouvellePartie& np) {
                // Expert is chosen each time, so an accepted dialog is expected to give `Niveau`
                // 4.
                np.NiveauExpert->setChecked(true);
                QWidget* w = cible(np);
                w->setFocus();
                ASSERT_EQ(np.focusWidget(), w);
                touche(w, k);
                EXPECT_FALSE(np.isVisible());
                // Return accepts even with focus on Annuler or on a radio button.
                EXPECT_EQ(np.result(), k == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
            });
            if (k == Qt::Key_Return) {
                EXPECT_EQ(etat->ModeJeu, 1);
                EXPECT_EQ(etat->Niveau, 4);
                EXPECT_FALSE(f->TexteAChercher->isHidden());
            } else {
                EXPECT_EQ(etat->ModeJeu, 0);
            }
        }
    }
}

TEST_F(DialogueNouvellePartie, LeDialogueNaNiRéductionNiAgrandissement)
{
    lancer([](NouvellePartie& np) {
        const Qt::WindowFlags drapeaux = np.windowFlags();
        // `CustomizeWindowHint` makes Qt use only the button hints that are set. Here that is the
        // close button, with minimise and maximise left out.
        EXPECT_TRUE(drapeaux.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(drapeaux.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(drapeaux.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(drapeaux.testFlag(Qt::WindowMaximizeButtonHint));
        np.BoutonAnnuler->click();
    });
}

// Excluding objects 1 to 83 leaves the first stage empty. The game then opens on map 2 with
// `ModeJeu` 2, and 133 − 83 = 50 objects remain, shown as "050".
TEST_F(DialogueNouvellePartie, SansFleuvesLaPartieCommenceAuxMontagnes)
{
    for (int k = 1; k <= 83; ++k)
        etat->Objets[k].Exclu = true;
    nouvellePartie(Niveau::Facile);
    EXPECT_EQ(etat->ModeJeu, 2);
    EXPECT_EQ(etat->CarteAffichée, 2);
    EXPECT_EQ(resteAffiché(), QStringLiteral("050"));
    EXPECT_GT(etat->NumObjetCherché, 0);
}

TEST_F(DialogueNouvellePartie, SansRienAJouerLeMessageErreurEtPasDePartie)
{
    // With all 133 objects excluded, there is nothing left to play at any stage.
    for (int k = 1; k <= 133; ++k)
        etat->Objets[k].Exclu = true;
    nomSaisi = QStringLiteral("Noé");
    nouvellePartie(Niveau::Expert);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, QStringLiteral("Revoyez le paramétrage si vous voulez vraiment jouer !"));
    EXPECT_EQ(messages[0].titre, QStringLiteral("Erreur..."));
    EXPECT_EQ(messages[0].icône, IcôneMessage::Exclamation);
    EXPECT_EQ(etat->ModeJeu, 0);
    EXPECT_TRUE(f->TexteAChercher->isHidden());
    // The name and the Expert level (`Niveau` 4) are taken from the dialog and saved, even though
    // no game starts.
    EXPECT_EQ(etat->Joueur, QStringLiteral("Noé")) << "taken from the dialog all the same";
    EXPECT_EQ(etat->Niveau, 4);
    QString lu;
    EXPECT_EQ(LireValeurRegistre(CléProgramme, QStringLiteral("joueur"), lu), 0);
    EXPECT_EQ(lu, QStringLiteral("Noé"));
}

}   // namespace
