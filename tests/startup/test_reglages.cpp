// The settings step: first run, change of version, same version with the 60-day rule, an
// unwritable save folder, the language value and the system-event sounds.
#include "Fixture.h"
#include "data/RegistreBloque.h"

#include "data/AccesRegistre.h"
#include "data/Textes.h"
#include "platform/ListesDisque.h"
#include "setup/ParametrageRepertoires.h"
#include "setup/ReglagesJoueur.h"
#include "startup/Reglages.h"
#include "updates/Logiciels.h"

#include <QFileInfo>
#include <QPushButton>

namespace {

// Reads a registry value into a string preset to "<absent>", so a value the read leaves untouched
// shows as that marker rather than as an empty string; the read's return code is dropped.
QString Lu(const QString& clé, const QString& nom)
{
    QString v = QStringLiteral("<absent>");
    LireValeurRegistre(clé, nom, v);
    return v;
}

// Compares folders by their canonical form, which resolves links and relative parts; a path that
// does not exist gives an empty string.
QString Canonique(const QString& chemin) { return QFileInfo(chemin).canonicalFilePath(); }

// The version that the text table carries as text 0 and that a first run or a change of version
// writes to the registry.
const QString VersionCourante = QStringLiteral("Version 1.03 du 21/06/2006");

class Réglages : public FixtureValdorine {
protected:
    QString dossierLancement;   // the current folder when the program starts
    QString programme;          // the program folder with its final '/'
    // Stays -1 until the dialog opens; then it holds the number of messages already shown, which
    // fixes the order of message and dialog.
    int messagesÀLOuverture = -1;
    // How many times a modal dialog reached the driver.
    int ouvertures = 0;

    void SetUp() override
    {
        FixtureValdorine::SetUp();
        dossierLancement = racine.filePath(QStringLiteral("lancement"));
        QDir().mkpath(dossierLancement);
        // Each test starts from a folder of its own, so it can see the program move the current
        // folder to the save folder, or leave it here.
        QDir::setCurrent(dossierLancement);
        // dossierProgramme has no final '/'; the program adds one to its folder, so the expected
        // values use this form.
        programme = dossierProgramme + QStringLiteral("/");
    }

    // A new program on an empty registry, for the next case of a table.
    void recommencer()
    {
        // Wiping the store folder empties the registry; the dialog counters are not reset.
        QDir(dossierRegistre).removeRecursively();
        QDir().mkpath(dossierRegistre);
        messages.clear();
        etat = std::make_unique<Etat>();
        // Given without the final '/'; LireRéglages adds it.
        etat->CheminProgramme = dossierProgramme;
    }

    // Settings left by an earlier run of some version.
    void préparer(const QString& version, const QString& date)
    {
        ASSERT_EQ(CréerClé(CléProgramme), 0);
        // A failed ASSERT in a lambda only returns from the lambda, so it stops neither préparer
        // nor the test, though the failure is still recorded.
        auto écrire = [](const char* nom, const QString& valeur) {
            ASSERT_EQ(EcrireValeurRegistre(CléProgramme, QString::fromUtf8(nom), valeur), 0);
        };
        écrire("version", version);
        écrire("langue", QStringLiteral("1"));
        écrire("joueur", QStringLiteral("Paul"));
        // The stored folders have no final '/': reading adds one to the save folder but not to the
        // information folder.
        écrire("répertoire", dossierSauvegarde);
        écrire("fichier de lancement", dossierSauvegarde + QStringLiteral("/MOI.SCL"));
        écrire("répertoire information", dossierSauvegarde);
        // A null date writes nothing, so the series key has no "date". An empty non-null string
        // writes an empty date. The 60-day table tests both.
        if (!date.isNull()) {
            ASSERT_EQ(EcrireValeurRegistre(CléSérie, QStringLiteral("date"), date), 0);
        }
    }

    // The folder dialog, driven: chooses `dossier` and presses OK (or closes when it is empty).
    void choisirDansLeDialogue(const QString& dossier)
    {
        // Called with each modal dialog the program runs. dynamic_cast on a reference throws if
        // any other dialog comes through.
        InstallerPiloteModal([this, dossier](QDialog& d) {
            ++ouvertures;
            messagesÀLOuverture = messages.size();
            auto& p = dynamic_cast<ParamétrageRépertoires&>(d);
            EXPECT_EQ(p.e.ModeDialogue, 7);
            // An empty choice closes the dialog without OK, as a player closing the window would.
            if (dossier.isEmpty()) {
                p.close();
                return;
            }
            // A refused path leaves the lambda here, and the OK click is skipped.
            ASSERT_TRUE(p.Répertoire->DéfinirChemin(dossier));
            p.Bouton_OK->click();
        });
    }

    int rappels() const
    {
        int n = 0;
        for (const MessageAffiché& m : messages)
            n += m.titre == QStringLiteral("Publicité gratuite...");
        return n;
    }

    const TypeLogiciel* entrée(const QString& nom) const
    {
        // A negative index means the name is not in the software list. ChangementDeVersion finds
        // "torvane" and "Torvane" as different entries.
        const int i = ChercherLogiciel(*etat, nom);
        return i < 0 ? nullptr : &etat->ListeLogiciels[i];
    }
};

}   // namespace

TEST_F(Réglages, PremierLancement)
{
    // No program key; a key without "version"; an empty "version": all three are a first run.
    for (int cas = 0; cas < 3; ++cas) {
        SCOPED_TRACE(cas);
        recommencer();
        if (cas > 0) {
            ASSERT_EQ(CréerClé(CléProgramme), 0);
            ASSERT_EQ(EcrireValeurRegistre(CléProgramme, QStringLiteral("joueur"), QStringLiteral("Paul")), 0);
            // A player and a language that is no number, both of which a first run ignores.
            ASSERT_EQ(EcrireValeurRegistre(CléProgramme, QStringLiteral("langue"), QStringLiteral("x")), 0);
        }
        if (cas == 2) {
            // A version that is present but empty still counts as a first run.
            ASSERT_EQ(EcrireValeurRegistre(CléProgramme, QStringLiteral("version"), QString()), 0);
        }

        LireRéglages(*etat);
        const Etat& e = *etat;

        // The date written is the one that MêmeVersionRègleDes60Jours takes as today.
        EXPECT_EQ(Lu(CléSérie, QStringLiteral("date")), QStringLiteral("13/12/2026"));
        EXPECT_EQ(Lu(CléProgramme, QStringLiteral("version")), VersionCourante);
        // The stored player is dropped: a first run writes it back empty.
        EXPECT_EQ(Lu(CléProgramme, QStringLiteral("joueur")), QString());
        EXPECT_EQ(Lu(CléProgramme, QStringLiteral("langue")), QStringLiteral("1"));
        EXPECT_EQ(Lu(CléProgramme, QStringLiteral("répertoire")), programme);
        // The registry gets the full path while etat keeps the bare name, which works because the
        // save folder becomes current.
        EXPECT_EQ(Lu(CléProgramme, QStringLiteral("fichier de lancement")), programme + QStringLiteral("TORVANE.SCL"));
        EXPECT_EQ(Lu(CléProgramme, QStringLiteral("répertoire information")), programme);

        EXPECT_EQ(e.VersionProgramme, VersionCourante);
        EXPECT_EQ(e.Langue, 1);
        ASSERT_GT(e.Textes.size(), 185);
        EXPECT_EQ(e.Textes[0], VersionCourante);
        EXPECT_TRUE(e.Joueur.isEmpty());
        EXPECT_EQ(e.CheminProgramme, programme);
        EXPECT_EQ(e.RépertoireSauvegarde, programme);
        EXPECT_EQ(e.RépertoireInformation, programme);
        EXPECT_EQ(e.NomFichierParam, QStringLiteral("TORVANE.SCL"));
        // The save folder is made current, as at every start: the bare name is its TORVANE.SCL.
        EXPECT_EQ(Canonique(QDir::currentPath()), Canonique(dossierProgramme));

        // The news reminder, and only it; stock was taken: this program is installed.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(rappels(), 1);
        const TypeLogiciel* propre = entrée(QStringLiteral("torvane"));
        ASSERT_TRUE(propre);
        EXPECT_EQ(propre->VersionInstallée, QStringLiteral("1.03"));
        // The program folder is writable, so no folder dialog opens.
        EXPECT_EQ(ouvertures, 0);
    }
}

TEST_F(Réglages, PremierLancementDossierDuProgrammeNonInscriptible)
{
    // A program folder under a plain file cannot be written, not even by root.
    QFile fichier(QDir(dossierProgramme).filePath(QStringLiteral("fichier")));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    // A folder under a plain file can never be made, so the write test on the program folder
    // fails.
    etat->CheminProgramme = fichier.fileName() + QStringLiteral("/programme");
    choisirDansLeDialogue(dossierSauvegarde);

    LireRéglages(*etat);
    const Etat& e = *etat;

    ASSERT_GE(messages.size(), 2);
    // The expected order is message 122 under title 118, then the dialog, then the reminder.
    EXPECT_EQ(messages[0].texte, e.Textes[122]);
    EXPECT_EQ(messages[0].titre, e.Textes[118]);
    EXPECT_EQ(messages[0].titre, QStringLiteral("Choix du répertoire"));
    EXPECT_EQ(messages[0].icône, IcôneMessage::Information);
    EXPECT_EQ(ouvertures, 1);
    EXPECT_EQ(messagesÀLOuverture, 1);   // the dialog came after the message, before the reminder
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(rappels(), 1);

    // The chosen folder is taken as given: no final '/' is added, unlike a folder read from the
    // registry.
    EXPECT_EQ(e.RépertoireSauvegarde, dossierSauvegarde);
    EXPECT_EQ(e.NomFichierParam, QStringLiteral("TORVANE.SCL"));
    EXPECT_EQ(Lu(CléProgramme, QStringLiteral("répertoire")), dossierSauvegarde);
    EXPECT_EQ(Lu(CléProgramme, QStringLiteral("fichier de lancement")),
              dossierSauvegarde + QStringLiteral("/TORVANE.SCL"));
    EXPECT_EQ(Canonique(QDir::currentPath()), Canonique(dossierSauvegarde));
    // The information folder is still the program folder.
    EXPECT_EQ(e.RépertoireInformation, etat->CheminProgramme);
    // The registry keeps the unwritable program folder, with its '/'.
    EXPECT_EQ(Lu(CléProgramme, QStringLiteral("répertoire information")),
              fichier.fileName() + QStringLiteral("/programme/"));
}

TEST_F(Réglages, ChangementDeVersion)
{
    // The second string differs only by a lowercase 'v' and still counts as a change: the
    // comparison is exact.
    for (const char* ancienne : {"Version 1.02 du 01/01/2005", "version 1.03 du 21/06/2006"}) {
        SCOPED_TRACE(ancienne);
        recommencer();
        QDir::setCurrent(dossierLancement);
        // The stored date is far over 60 days old, yet a change of version shows no reminder.
        préparer(QString::fromUtf8(ancienne), QStringLiteral("01/01/2020"));

        LireRéglages(*etat);
        const Etat& e = *etat;

        EXPECT_EQ(Lu(CléSérie, QStringLiteral("date")), QStringLiteral("13/12/2026"));
        EXPECT_EQ(Lu(CléProgramme, QStringLiteral("version")), VersionCourante);
        // The folders and the set-up file chosen earlier are forgotten...
        EXPECT_EQ(Lu(CléProgramme, QStringLiteral("répertoire")), programme);
        EXPECT_EQ(Lu(CléProgramme, QStringLiteral("fichier de lancement")), programme + QStringLiteral("TORVANE.SCL"));
        EXPECT_EQ(Lu(CléProgramme, QStringLiteral("répertoire information")), programme);
        EXPECT_EQ(e.RépertoireSauvegarde, programme);
        // After a change of version etat holds the set-up file as a full path, unlike the bare
        // name of a first run.
        EXPECT_EQ(e.NomFichierParam, programme + QStringLiteral("TORVANE.SCL"));
        EXPECT_EQ(e.RépertoireInformation, programme);
        EXPECT_EQ(Canonique(QDir::currentPath()), Canonique(dossierProgramme));
        // ...the player and the language stay.
        EXPECT_EQ(e.Joueur, QStringLiteral("Paul"));
        EXPECT_EQ(Lu(CléProgramme, QStringLiteral("joueur")), QStringLiteral("Paul"));
        EXPECT_EQ(e.Langue, 1);
        EXPECT_EQ(e.Textes[0], VersionCourante);
        // No reminder, and no stock taken at this start.
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(entrée(QStringLiteral("torvane")), nullptr);   // the subkey was not seen
        // The capitalised entry exists, but with no installed version, since no stock was taken.
        const TypeLogiciel* ligneRessource = entrée(QStringLiteral("Torvane"));
        ASSERT_TRUE(ligneRessource);
        EXPECT_TRUE(ligneRessource->VersionInstallée.isEmpty());
    }
}

TEST_F(Réglages, MêmeVersionRègleDes60Jours)
{
    // Today for these cases; the rule is checked at 59 and at 60 days before it.
    const QDate aujourdhui(2026, 12, 13);
    struct Cas {
        const char* nom;
        QString date;
        bool rappel;
        QString dateAprès;
    };
    // A date 60 or more days old shows the reminder and is replaced by today, while a recent or
    // future date stays. A date that is unreadable, empty or absent shows nothing but is replaced
    // by today. So 59 days back means no reminder and the date kept.
    const Cas cas[] = {
        {"59 jours", TexteDate(aujourdhui.addDays(-59)), false, TexteDate(aujourdhui.addDays(-59))},
        {"60 jours", TexteDate(aujourdhui.addDays(-60)), true, QStringLiteral("13/12/2026")},
        {"un an", QStringLiteral("13/12/2025"), true, QStringLiteral("13/12/2026")},
        {"aujourd'hui", QStringLiteral("13/12/2026"), false, QStringLiteral("13/12/2026")},
        {"dans le futur", QStringLiteral("01/06/2027"), false, QStringLiteral("01/06/2027")},
        {"des lettres", QStringLiteral("abcdef"), false, QStringLiteral("13/12/2026")},
        {"date impossible", QStringLiteral("31/02/2026"), false, QStringLiteral("13/12/2026")},
        {"vide", QStringLiteral(""), false, QStringLiteral("13/12/2026")},
        {"absente", QString(), false, QStringLiteral("13/12/2026")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        recommencer();
        QDir::setCurrent(dossierLancement);
        préparer(VersionCourante, c.date);

        LireRéglages(*etat);
        const Etat& e = *etat;

        EXPECT_EQ(rappels(), c.rappel ? 1 : 0);
        EXPECT_EQ(messages.size(), c.rappel ? 1 : 0);
        EXPECT_EQ(Lu(CléSérie, QStringLiteral("date")), c.dateAprès);
        // Settings read as stored; the save folder is made current.
        EXPECT_EQ(e.Joueur, QStringLiteral("Paul"));
        // The save folder gets its final '/', but the information folder stays as stored.
        EXPECT_EQ(e.RépertoireSauvegarde, dossierSauvegarde + QStringLiteral("/"));
        EXPECT_EQ(e.NomFichierParam, dossierSauvegarde + QStringLiteral("/MOI.SCL"));
        EXPECT_EQ(e.RépertoireInformation, dossierSauvegarde);
        EXPECT_EQ(Canonique(QDir::currentPath()), Canonique(dossierSauvegarde));
        // The registry keeps the stored value, without the '/'.
        EXPECT_EQ(Lu(CléProgramme, QStringLiteral("répertoire")), dossierSauvegarde);
        // Stock is taken at every start of the same version.
        const TypeLogiciel* propre = entrée(QStringLiteral("torvane"));
        ASSERT_TRUE(propre);
        EXPECT_EQ(propre->VersionInstallée, QStringLiteral("1.03"));
    }
}

TEST_F(Réglages, DossierDeSauvegardeNonInscriptible)
{
    préparer(VersionCourante, QStringLiteral("13/12/2026"));
    // perdu lies under a plain file, so it can neither exist nor be made.
    const QString perdu = dossierProgramme + QStringLiteral("/fichier/perdu");
    QFile fichier(QDir(dossierProgramme).filePath(QStringLiteral("fichier")));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    ASSERT_EQ(EcrireValeurRegistre(CléProgramme, QStringLiteral("répertoire"), perdu), 0);
    const QString choisi = racine.filePath(QStringLiteral("choisi"));
    QDir().mkpath(choisi);
    choisirDansLeDialogue(choisi);

    LireRéglages(*etat);
    const Etat& e = *etat;

    // Only message 122 appears, before the dialog; the stored date is today, so there is no
    // reminder.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].texte, e.Textes[122]);
    EXPECT_EQ(messages[0].titre, e.Textes[118]);
    EXPECT_EQ(ouvertures, 1);
    // The chosen folder stays as given, without a final '/'.
    EXPECT_EQ(e.RépertoireSauvegarde, choisi);
    EXPECT_EQ(Lu(CléProgramme, QStringLiteral("répertoire")), choisi);
    EXPECT_EQ(Canonique(QDir::currentPath()), Canonique(choisi));
    // Read back after the dialog: the full path it stored.
    EXPECT_EQ(e.NomFichierParam, choisi + QStringLiteral("/TORVANE.SCL"));
}

TEST_F(Réglages, DialogueFerméSansChoix)
{
    préparer(VersionCourante, QStringLiteral("13/12/2026"));
    const QString perdu = racine.filePath(QStringLiteral("n'existe pas"));
    ASSERT_EQ(EcrireValeurRegistre(CléProgramme, QStringLiteral("répertoire"), perdu), 0);
    choisirDansLeDialogue(QString());

    LireRéglages(*etat);

    EXPECT_EQ(ouvertures, 1);
    // With no choice made, the stored folder is kept and gets its '/', and the registry value is
    // not rewritten.
    EXPECT_EQ(etat->RépertoireSauvegarde, perdu + QStringLiteral("/"));
    EXPECT_EQ(Lu(CléProgramme, QStringLiteral("répertoire")), perdu);
    // The folder does not exist: the current folder stays where it was.
    EXPECT_EQ(Canonique(QDir::currentPath()), Canonique(dossierLancement));
    // The set-up file stays as stored.
    EXPECT_EQ(etat->NomFichierParam, dossierSauvegarde + QStringLiteral("/MOI.SCL"));
}

TEST_F(Réglages, ValeursDeLangue)
{
    // Every one of these ends on language 1: zero, negatives, fractions above and below 1,
    // letters, an empty value, an overflowing number and a 1 padded with blanks. nullptr stands
    // for an absent value.
    const char* valeurs[] = {"0", "-3", "2.6", "x", "", "1e999", "0.4", "1", " 1 ", "1.4", nullptr};
    for (const char* v : valeurs) {
        SCOPED_TRACE(v ? v : "absente");
        QDir(dossierRegistre).removeRecursively();
        QDir().mkpath(dossierRegistre);
        etat = std::make_unique<Etat>();
        etat->CheminProgramme = dossierProgramme;
        // A value other than 1 shows that the read sets the language and does not leave it as it
        // was.
        etat->Langue = 7;
        if (v) {
            préparer(VersionCourante, QStringLiteral("13/12/2026"));
            ASSERT_EQ(EcrireValeurRegistre(CléProgramme, QStringLiteral("langue"), QString::fromUtf8(v)), 0);
        } else {
            // Settings of this version without a "langue" value.
            ASSERT_EQ(CréerClé(CléProgramme), 0);
            ASSERT_EQ(EcrireValeurRegistre(CléProgramme, QStringLiteral("version"), VersionCourante), 0);
            ASSERT_EQ(EcrireValeurRegistre(CléProgramme, QStringLiteral("répertoire"), dossierSauvegarde), 0);
        }

        LireRéglages(*etat);
        EXPECT_EQ(etat->Langue, 1);
        ASSERT_GT(etat->Textes.size(), 185);
        EXPECT_EQ(etat->Textes[0], VersionCourante);
    }
}

TEST_F(Réglages, SonsSystèmeLusSansÊtreChangés)
{
    const QString base = QStringLiteral("HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\");
    // Only exclamation and question get a file name. Hand gets a key with no value, and asterisk
    // gets no key at all.
    const QString exclamation = base + QStringLiteral("SystemExclamation\\.current");
    const QString question = base + QStringLiteral("SystemQuestion\\.current");
    const QString hand = base + QStringLiteral("SystemHand\\.current");
    ASSERT_EQ(CréerClé(exclamation), 0);
    ASSERT_EQ(EcrireValeurRegistre(exclamation, QString(), QStringLiteral("ding.wav")), 0);
    ASSERT_EQ(CréerClé(question), 0);
    ASSERT_EQ(EcrireValeurRegistre(question, QString(), QStringLiteral("chord.wav")), 0);
    ASSERT_EQ(CréerClé(hand), 0);   // a key without its value

    for (int branche = 0; branche < 2; ++branche) {   // first run, then same version
        SCOPED_TRACE(branche);
        // The registry is not wiped between passes: the first run writes this version, so the
        // second pass takes the same-version path.
        etat = std::make_unique<Etat>();
        etat->CheminProgramme = dossierProgramme;
        LireRéglages(*etat);
        EXPECT_EQ(etat->SonSystèmeExclamation, QStringLiteral("ding.wav"));
        EXPECT_EQ(etat->SonSystèmeQuestion, QStringLiteral("chord.wav"));
        // A key without its default value reads as empty, just like a key that was never made.
        EXPECT_TRUE(etat->SonSystèmeHand.isEmpty());
        EXPECT_TRUE(etat->SonSystèmeAsterisk.isEmpty());
        EXPECT_EQ(Lu(exclamation, QString()), QStringLiteral("ding.wav"));
        EXPECT_EQ(Lu(question, QString()), QStringLiteral("chord.wav"));
        // Still "<absent>": reading added no value to the key.
        EXPECT_EQ(Lu(hand, QString()), QStringLiteral("<absent>"));
    }
}

TEST_F(Réglages, RegistreImpossibleÀCréer)
{
    // A store folder under a plain file: no key can be created.
    QFile fichier(racine.filePath(QStringLiteral("pas-un-dossier")));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    // With the store placed under a plain file, every key creation fails.
    qputenv("CALVENOR_REGISTRE", (fichier.fileName() + QStringLiteral("/registre")).toUtf8());

    LireRéglages(*etat);

    // The program can still run: the text table in language 1 and the program folder.
    EXPECT_EQ(etat->Langue, 1);
    ASSERT_GT(etat->Textes.size(), 185);
    EXPECT_EQ(etat->Textes[0], VersionCourante);
    EXPECT_EQ(etat->RépertoireSauvegarde, programme);
    EXPECT_EQ(etat->RépertoireInformation, programme);
    // The bare name, as on a first run.
    EXPECT_EQ(etat->NomFichierParam, QStringLiteral("TORVANE.SCL"));
    // The player sees nothing of the registry that could not be made.
    EXPECT_TRUE(messages.isEmpty());
}

// A registry that refuses every write at start-up: the program's own writes (the date, the
// version and the folders reset at a change of version, the series list) are only logged; the
// save folder that the player chooses in the dialog is the one thing he is told of.
TEST_F(Réglages, RegistreQuiRefuseToutAuDémarrage)
{
    // Canonical from the start, so that it compares directly with the canonical current folder
    // below.
    const QString choisi = Canonique(racine.path()) + QStringLiteral("/choisi");
    ASSERT_TRUE(QDir().mkpath(choisi));
    struct Cas {
        const char* quoi;
        QString version, date;
        bool dossierPerdu;   // the stored save folder is gone: the player chooses another
    };
    const Cas cas[] = {
        {"same version, no date yet", VersionCourante, QString(), false},
        {"change of version", QStringLiteral("Version 1.02 du 01/01/2005"), QStringLiteral("01/01/2020"), false},
        {"save folder gone, another chosen", VersionCourante, QStringLiteral("13/12/2026"), true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        recommencer();
        QDir::setCurrent(dossierLancement);
        préparer(c.version, c.date);
        if (c.dossierPerdu) {
            ASSERT_EQ(EcrireValeurRegistre(CléProgramme, QStringLiteral("répertoire"),
                                           racine.filePath(QStringLiteral("n'existe plus"))),
                      0);
            choisirDansLeDialogue(choisi);
        }
        // The store's bytes before the block, to show afterwards that nothing was written.
        const QByteArray avant = RegistreBloqué::Contenu();

        {
            // The block lasts only for this scope: préparer and the dialog driver ran unblocked,
            // and the check below reads the store with the block lifted.
            const RegistreBloqué bloqué(RegistreBloqué::Manière::Impossible);
            ASSERT_TRUE(bloqué.actif());
            LireRéglages(*etat);
        }

        EXPECT_EQ(RegistreBloqué::Contenu(), avant) << "every write refused";
        EXPECT_EQ(etat->Joueur, QStringLiteral("Paul"));
        // Without a lost folder, refused writes give no message at all, not even on a change of
        // version.
        if (!c.dossierPerdu) {
            EXPECT_TRUE(messages.isEmpty());
            continue;
        }
        // Message 122 comes before the dialog, then the notice that the choice was not kept.
        ASSERT_EQ(messages.size(), 2);
        EXPECT_EQ(messages[0].texte, etat->Textes[122]);
        EXPECT_EQ(messages[1].texte, TexteRéglageNonEnregistré());
        EXPECT_EQ(messages[1].icône, IcôneMessage::Information);
        // The choice holds for this run even though the registry refused it.
        EXPECT_EQ(etat->RépertoireSauvegarde, choisi) << "used for this run";
        EXPECT_EQ(Canonique(QDir::currentPath()), choisi);
    }
}
