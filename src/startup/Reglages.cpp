#include "startup/Reglages.h"

#include "setup/ParametrageRepertoires.h"
#include "updates/Logiciels.h"

#include "data/AccesRegistre.h"
#include "data/Chemins.h"
#include "data/Specifiques.h"
#include "data/Textes.h"
#include "platform/Horloge.h"
#include "platform/Messages.h"

#include <QDir>
#include <cmath>

namespace {

const QString NomFichierLancement = QStringLiteral("TORVANE.SCL");

QString Texte(const Etat& e, int i) { return i < e.Textes.size() ? e.Textes[i] : QString(); }

void EcrireDateDuJour() { EcrireValeurRegistre(CléSérie, QStringLiteral("date"), TexteDate(Aujourdhui())); }

// The save folder cannot be written: say so, then let the user choose one.
void ChoisirRépertoireSauvegarde(Etat& e)
{
    Message(Texte(e, 122), IcôneMessage::Information, BoutonsMessage::OK, Texte(e, 118));
    e.ModeDialogue = 7;
    AfficherParamétrageRépertoires(e);
}

// First run and change of version: both folders back to the program folder.
void RéinitialiserRépertoires(Etat& e)
{
    if (TesterEcritureDossier(e.CheminProgramme)) {
        EcrireValeurRegistre(CléProgramme, QStringLiteral("répertoire"), e.CheminProgramme);
        e.RépertoireSauvegarde = e.CheminProgramme;
        EcrireValeurRegistre(CléProgramme, QStringLiteral("fichier de lancement"),
                             CheminComplet(e.RépertoireSauvegarde, NomFichierLancement));
        e.NomFichierParam = NomFichierLancement;
    } else {
        ChoisirRépertoireSauvegarde(e);
    }
    e.RépertoireInformation = e.CheminProgramme;
    EcrireValeurRegistre(CléProgramme, QStringLiteral("répertoire information"), e.CheminProgramme);
}

// Names without a folder (the bare "TORVANE.SCL", "~tmp.~cf") are resolved in the current folder,
// which must be the save folder. No drive letters here: making the folder current is enough. A
// folder that no longer exists (the dialog closed without a choice) leaves it as it was.
void RendreCourantRépertoireSauvegarde(const Etat& e) { QDir::setCurrent(e.RépertoireSauvegarde); }

// "langue" as a whole number; 1 when missing, not a number or below 1.
int LangueLue()
{
    QString texte;
    if (LireValeurRegistre(CléProgramme, QStringLiteral("langue"), texte) != 0)
        return 1;
    bool ok = false;
    const double valeur = texte.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(valeur))
        return 1;
    const double arrondi = std::nearbyint(valeur);
    if (arrondi < 1 || arrondi > 32767)   // anything above the languages present falls back later
        return 1;
    return static_cast<int>(arrondi);
}

// Same version: the news reminder when 60 days or more have passed since the stored date.
void AppliquerRègleDes60Jours(Etat& e)
{
    QString texte;
    LireValeurRegistre(CléSérie, QStringLiteral("date"), texte);
    RecenserLogicielsInstallés(e);
    const QDate date = DateDepuisTexte(texte);
    if (!date.isValid()) {   // missing or not a date: start counting again from today
        EcrireDateDuJour();
        return;
    }
    if (date.daysTo(Aujourdhui()) >= 60) {
        AfficherMisesAJour(e);
        EcrireDateDuJour();
    }
}

}   // namespace

void CréerRéglagesParDéfaut(Etat& e)
{
    EcrireDateDuJour();
    EcrireValeurRegistre(CléProgramme, QStringLiteral("version"), e.VersionProgramme);
    EcrireValeurRegistre(CléProgramme, QStringLiteral("joueur"), QString());
    EcrireValeurRegistre(CléProgramme, QStringLiteral("langue"), QStringLiteral("1"));
    e.Langue = 1;
    ChargerTextes(e);
    RéinitialiserRépertoires(e);
    RecenserLogicielsInstallés(e);
    AfficherMisesAJour(e);
}

void MettreAJourRéglagesVersion(Etat& e)
{
    EcrireDateDuJour();
    EcrireValeurRegistre(CléProgramme, QStringLiteral("version"), e.VersionProgramme);
    RéinitialiserRépertoires(e);
}

void CouperSonsSystème(Etat& e)
{
    const QString base = QStringLiteral("HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\");
    const QString fin = QStringLiteral("\\.current");
    LireValeurRegistre(base + QStringLiteral("SystemExclamation") + fin, QString(), e.SonSystèmeExclamation);
    LireValeurRegistre(base + QStringLiteral("SystemAsterisk") + fin, QString(), e.SonSystèmeAsterisk);
    LireValeurRegistre(base + QStringLiteral("SystemHand") + fin, QString(), e.SonSystèmeHand);
    LireValeurRegistre(base + QStringLiteral("SystemQuestion") + fin, QString(), e.SonSystèmeQuestion);
}

void LireRéglages(Etat& e)
{
    e.VersionProgramme = ChaîneRessource(1000);
    ConstruireListeLogiciels(e);
    QString vide;
    CompléterSpécifique(vide);

    QString version;
    const int lecture = LireValeurRegistre(CléProgramme, QStringLiteral("version"), version);
    if (lecture == -1) {
        if (CréerClé(CléProgramme) == 0) {
            CréerRéglagesParDéfaut(e);
        } else {
            // No settings can be kept: run on the first-run settings, in memory only.
            e.Langue = 1;
            ChargerTextes(e);
            RéinitialiserRépertoires(e);
        }
        // As at every other start: an existing TORVANE.SCL of the save folder is the one loaded,
        // not a file of that name wherever the program was started from.
        RendreCourantRépertoireSauvegarde(e);
        CouperSonsSystème(e);
        return;
    }
    if (lecture != 0 || version.isEmpty()) {
        CréerRéglagesParDéfaut(e);
        RendreCourantRépertoireSauvegarde(e);
        CouperSonsSystème(e);
        return;
    }

    e.Langue = LangueLue();
    ChargerTextes(e);

    LireValeurRegistre(CléProgramme, QStringLiteral("version"), version);
    if (version != e.VersionProgramme)
        MettreAJourRéglagesVersion(e);
    else
        AppliquerRègleDes60Jours(e);

    LireValeurRegistre(CléProgramme, QStringLiteral("joueur"), e.Joueur);
    LireValeurRegistre(CléProgramme, QStringLiteral("répertoire"), e.RépertoireSauvegarde);
    if (!TesterEcritureDossier(e.RépertoireSauvegarde))
        ChoisirRépertoireSauvegarde(e);

    RendreCourantRépertoireSauvegarde(e);
    LireValeurRegistre(CléProgramme, QStringLiteral("fichier de lancement"), e.NomFichierParam);
    LireValeurRegistre(CléProgramme, QStringLiteral("répertoire information"), e.RépertoireInformation);

    CouperSonsSystème(e);
}
