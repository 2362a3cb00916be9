// The settings the player chooses in a dialog or a menu, when the registry refuses to keep them:
// one message per action, whatever the number of values, the choice holding for this run and
// the registry as it was.
#include "data/RegistreBloque.h"
#include "engine/FixturePartie.h"

#include "platform/ListesDisque.h"
#include "setup/PanneauParametrage.h"
#include "setup/ParametrageRepertoires.h"
#include "setup/ReglagesJoueur.h"
#include "setup/SelectionPartie.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>

namespace {

// Resolves links and relative parts, so paths built here compare equal to what the code stores and
// to QDir::currentPath(). Qt returns an empty string for a path that does not exist, so call this
// only on paths already on disk.
QString Canonique(const QString& chemin) { return QFileInfo(chemin).canonicalFilePath(); }

// Every case of the single test below runs on one instance of this fixture, in order. State one
// case changes is put back by auDépart() before the next case starts.
class RéglagesRefusés : public FixturePartie {
protected:
    // Built from the canonical temporary root, so the checks on RépertoireSauvegarde and on the
    // current folder compare like with like.
    QString ailleurs;   // another writable folder, the player's new choice
    // What the player does in the file dialog and in the folder dialog.
    std::function<void(SélectionPartie&)> dansFichiers;
    // Both are empty between cases. autrePilote then only rejects the dialog.
    std::function<void(ParamétrageRépertoires&)> dansDossiers;

    void SetUp() override
    {
        FixturePartie::SetUp();
        etat->VersionProgramme = ChaîneRessource(1000);
        // Canonique is applied to the root, which exists. The subfolder is created just after, so
        // DéfinirChemin can enter it in every case.
        ailleurs = Canonique(racine.path()) + QStringLiteral("/ailleurs");
        ASSERT_TRUE(QDir().mkpath(ailleurs));
        // What an earlier run left in the registry.
        for (const auto& [nom, valeur] :
             QList<QPair<QString, QString>>{{QStringLiteral("joueur"), QStringLiteral("Paul")},
                                            {QStringLiteral("langue"), QStringLiteral("1")},
                                            {QStringLiteral("répertoire"), dossierSauvegarde},
                                            {QStringLiteral("fichier de lancement"),
                                             CheminComplet(dossierSauvegarde, QStringLiteral("TORVANE.SCL"))},
                                            {QStringLiteral("répertoire information"), dossierSauvegarde}})
            ASSERT_EQ(EcrireValeurRegistre(CléProgramme, nom, valeur), 0);
        // Given a dialog, this runs the action that matches its type. If the action leaves the
        // dialog open, it is rejected, so a refused OK or a missing action never leaves a modal
        // dialog waiting.
        autrePilote = [this](QDialog& d) {
            if (auto* s = dynamic_cast<SélectionPartie*>(&d); s && dansFichiers)
                dansFichiers(*s);
            else if (auto* r = dynamic_cast<ParamétrageRépertoires*>(&d); r && dansDossiers)
                dansDossiers(*r);
            if (d.isVisible())
                d.reject();
        };
    }

    // The folders and the set-up as the fixture laid them, whatever an earlier case chose.
    void auDépart()
    {
        // Both folders are reset with a trailing separator. A case that never sets them therefore
        // fails its comparison with ailleurs, which has none.
        etat->RépertoireSauvegarde = dossierSauvegarde + QLatin1Char('/');
        etat->RépertoireInformation = dossierSauvegarde + QLatin1Char('/');
        // The folder-dialog case also moves the current folder, so the current folder is put back
        // here.
        QDir::setCurrent(dossierSauvegarde);
        // The fourth case turns this on. Clearing it keeps that choice out of the cases after it.
        etat->UtiliserAuLancement = false;
        // Cleared so that an action set by one case never answers a dialog in the next.
        dansFichiers = {};
        dansDossiers = {};
    }

    // A set-up file of this version, with nothing left out.
    void écrireParamétrage(const QString& chemin)
    {
        // A separate Etat writes the file, so the fixture's own etat, which each case checks, is
        // not touched.
        auto autre = std::make_unique<Etat>();
        autre->VersionProgramme = etat->VersionProgramme;
        autre->Textes = etat->Textes;
        autre->NomFichierParam = chemin;
        // The default set-up gives OrdreEtapes[1] == 1, as the default case checks. So finding 2
        // after a load shows this file was really read, not only named.
        autre->OrdreEtapes = {0, 2, 1};
        // A failing ASSERT in a void helper only returns from the helper. The calling lambda goes
        // on.
        ASSERT_TRUE(EcrireFichierLancement(*autre, false));
    }

    static std::function<void(SélectionPartie&)> enregistrerDans(const QString& dossier, const QString& nom)
    {
        return [dossier, nom](SélectionPartie& s) {
            // The dialog is moved to the folder before the name is typed, so the file lands there.
            // If this ASSERT fails, the lambda returns before OK, and autrePilote then rejects the
            // dialog.
            ASSERT_TRUE(s.Répertoire->DéfinirChemin(dossier));
            s.NomFichier->setText(nom);
            s.BoutonOK->click();
        };
    }

    static std::function<void(SélectionPartie&)> choisir(const QString& nom)
    {
        return [nom](SélectionPartie& s) {
            // Exactly one entry must match. A missing or doubled listing stops the action before
            // OK is clicked.
            const auto trouvés = s.Fichier->findItems(nom, Qt::MatchExactly);
            ASSERT_EQ(trouvés.size(), 1) << nom.toStdString();
            s.Fichier->setCurrentItem(trouvés.first());
            s.BoutonOK->click();
        };
    }

    static std::function<void(ParamétrageRépertoires&)> dossier(const QString& chemin)
    {
        return [chemin](ParamétrageRépertoires& r) {
            // If the folder cannot be entered, OK is never clicked and autrePilote rejects the
            // dialog, so the case fails in its checks.
            ASSERT_TRUE(r.Répertoire->DéfinirChemin(chemin));
            r.Bouton_OK->click();
        };
    }
};

}   // namespace

// Every case builds its own state in préparer, acts with the registry blocked, and then has its
// refusal messages, its in-memory result and the registry compared.
TEST_F(RéglagesRefusés, ChaqueChoixNonGardéEstDitUneFois)
{
    struct Cas {
        const char* quoi;
        std::function<void()> préparer;   // before the registry is blocked
        std::function<void()> agir;
        std::function<void()> vérifier;   // the choice holds for this run
    };
    // Written by écrireParamétrage in two cases, then loaded either by the reload menu or directly
    // in préparer.
    const QString alpes = CheminComplet(dossierSauvegarde, QStringLiteral("ALPES.SCL"));
    const Cas cas[] = {
        {"save folder and its set-up file, chosen in the folder dialog", [] {},
         [&] {
             etat->ModeDialogue = 7;
             dansDossiers = dossier(ailleurs);
             // The dialog must still report acceptance: the registry refusal does not cancel the
             // choice.
             EXPECT_TRUE(AfficherParamétrageRépertoires(*etat, f.get()));
         },
         [&] {
             EXPECT_EQ(etat->RépertoireSauvegarde, ailleurs);
             // The current folder must follow the choice as well, even though the registry write
             // fails.
             EXPECT_EQ(Canonique(QDir::currentPath()), ailleurs);
         }},
        {"information folder, chosen from the Paramétrer menu", [] {},
         [&] {
             dansDossiers = dossier(ailleurs);
             // This menu opens the same folder dialog, which dansDossiers answers.
             f->MenuInf->trigger();
         },
         [&] { EXPECT_EQ(etat->RépertoireInformation, ailleurs); }},
        {"set-up file loaded in the file dialog, to be used at every start", [&] { écrireParamétrage(alpes); },
         [&] {
             dansFichiers = choisir(QStringLiteral("ALPES.SCL"));
             // The reload menu opens the file dialog, where choisir picks ALPES.SCL.
             f->MenuRecharger->trigger();
         },
         [&] {
             EXPECT_EQ(etat->NomFichierParam, alpes);
             // OrdreEtapes[1] == 2 comes only from the file written by écrireParamétrage, so the
             // load itself happened.
             EXPECT_EQ(etat->OrdreEtapes[1], 2);
         }},
        {"set-up file saved in another folder, to be used at every start, the folder made the save folder", [] {},
         [&] {
             // Set before opening, so saving the set-up file also tries to record it for the next
             // start, which the blocked registry refuses.
             etat->UtiliserAuLancement = true;
             etat->ModeDialogue = DialogueEnregistrer;
             etat->ModeSélection = SélectionParamétrages;
             dansFichiers = enregistrerDans(ailleurs, QStringLiteral("choix"));
             OuvrirSélectionPartie(*etat, f.get());
         },
         [&] {
             // The dialog appends .SCL to the typed name, and the file is written even though the
             // registry is blocked.
             EXPECT_TRUE(QFileInfo::exists(CheminComplet(ailleurs, QStringLiteral("choix.SCL"))));
             EXPECT_EQ(etat->NomFichierParam, CheminComplet(ailleurs, QStringLiteral("choix.SCL")));
             EXPECT_EQ(etat->RépertoireSauvegarde, ailleurs);
         }},
        {"game saved in another folder, the folder made the save folder",
         [&] {
             // A game is started so that Fichier Enregistrer has something to save.
             nouvellePartie(Niveau::Facile);
             trouver();   // a game with no answer yet is not in progress
         },
         [&] {
             dansFichiers = enregistrerDans(ailleurs, QStringLiteral("partie"));
             f->FichierEnregistrer->trigger();
         },
         [&] {
             // The dialog appends .CAL to a game's name.
             EXPECT_TRUE(QFileInfo::exists(CheminComplet(ailleurs, QStringLiteral("partie.CAL"))));
             EXPECT_EQ(etat->RépertoireSauvegarde, ailleurs);
         }},
        {"the set-up file shown in the panel, to be used at every start",
         [&] {
             écrireParamétrage(alpes);
             etat->NomFichierParam = alpes;
             // Loaded beforehand, so the panel starts from ALPES and the check below shows it is
             // kept.
             ChargerFichierLancement(*etat);
         },
         [&] {
             f->MenuDéfinir->trigger();
             f->Panneau->Bouton[6]->click();
             f->Panneau->BTN[1]->click();
         },
         [&] { EXPECT_EQ(etat->NomFichierParam, alpes); }},
        // The default set-up has no file: its fall-back writes the value a second time.
        {"the default set-up, from the Paramétrer menu",
         [&] {
             écrireParamétrage(alpes);
             etat->NomFichierParam = alpes;
             ChargerFichierLancement(*etat);
             // The default set-up file must be absent, which is the situation the comment above
             // describes.
             ASSERT_FALSE(QFileInfo::exists(CheminComplet(etat->RépertoireSauvegarde, QStringLiteral("TORVANE.SCL"))));
         },
         [&] { f->MenuDéfaut->trigger(); },
         [&] {
             // The default set-up is named in the save folder, and its OrdreEtapes[1] of 1
             // replaces the 2 from ALPES.
             EXPECT_EQ(etat->NomFichierParam, CheminComplet(etat->RépertoireSauvegarde, QStringLiteral("TORVANE.SCL")));
             EXPECT_EQ(etat->OrdreEtapes[1], 1);
         }},
        // Only French ships: the switch is made from a language posed by the test.
        {"language, from its menu", [&] { etat->Langue = 2; }, [&] { f->MenuFrançais->trigger(); },
         [&] { EXPECT_EQ(etat->Langue, 1); }},
    };
    // SCOPED_TRACE labels any failure with the case's description.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        auDépart();
        c.préparer();
        // Cleared after préparer, so messages from loading ALPES or from starting a game are not
        // counted.
        messages.clear();
        // Taken after préparer, which may itself write to the registry, and before the block. Only
        // the action is then judged.
        const QByteArray avant = RegistreBloqué::Contenu();
        {
            // The block lasts only for this scope. It is released before the checks, so Contenu()
            // below reads the registry again.
            const RegistreBloqué bloqué(RegistreBloqué::Manière::Impossible);
            ASSERT_TRUE(bloqué.actif());
            c.agir();
        }
        // Questions the actions ask are left out. Every other message counts as a refusal.
        QVector<MessageAffiché> refus;
        for (const MessageAffiché& m : messages)
            if (m.icône != IcôneMessage::Question)   // "use at every start?", "use this folder?"
                refus.push_back(m);
        // Exactly one refusal per action, even when the action tried to write several values.
        EXPECT_EQ(refus.size(), 1);
        for (const MessageAffiché& m : refus) {
            EXPECT_EQ(m.texte, TexteRéglageNonEnregistré());
            EXPECT_EQ(m.titre, QStringLiteral("Erreur"));
            EXPECT_EQ(m.icône, IcôneMessage::Information);
            EXPECT_EQ(m.boutons, BoutonsMessage::OK);
        }
        c.vérifier();
        // Compared with the snapshot, the registry must be byte for byte as it was before the
        // action.
        EXPECT_EQ(RegistreBloqué::Contenu(), avant) << "the next start has the old values";
    }
}
