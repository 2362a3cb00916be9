#include "setup/SauvegardePartie.h"

#include "data/Chemins.h"
#include "data/FichierLancement.h"
#include "data/PartieEnregistree.h"
#include "engine/InterfaceEcran.h"
#include "engine/Regles.h"
#include "platform/Messages.h"

#include <QFile>

namespace {

constexpr int TexteEcritureImpossible = 119;   // "Impossible d'écrire dans le répertoire spécifié !"
constexpr int TexteErreur = 46;                // "Erreur"

void MessageEcritureImpossible(const Etat& e, QWidget* parent)
{
    Message(e.Textes.value(TexteEcritureImpossible), IcôneMessage::Information, BoutonsMessage::OK,
            e.Textes.value(TexteErreur), parent);
}

}   // namespace

bool EcrirePartie(Etat& e, const QString& Chemin, QWidget* parent)
{
    QString dossier = ExtraireRépertoire(Chemin);
    if (!TesterEcritureDossier(dossier)) {
        MessageEcritureImpossible(e, parent);
        return false;
    }
    // A record holds 126 bytes of Windows-1252 text: another set-up path could not be read back.
    if (!NomParamétrageEnregistrable(e.NomFichierParam)) {
        Message(QStringLiteral("Le chemin du fichier de paramétrage est trop long pour être enregistré avec "
                               "la partie, ou contient des caractères que le fichier ne peut pas garder :\n%1"
                               "\n\nEnregistrez d'abord ce paramétrage dans un dossier au chemin plus court, "
                               "aux lettres latines.")
                    .arg(e.NomFichierParam),
                IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(TexteErreur), parent);
        return false;
    }
    const std::optional<QByteArray> octets = OctetsPartie(ContenuDepuisEtat(e));
    if (!octets || !EcrireOctetsPartie(Chemin, *octets)) {
        MessageEcritureImpossible(e, parent);
        return false;
    }
    return true;
}

bool LirePartie(Etat& e, InterfaceEcran* écran, const QString& Chemin, QWidget* parent)
{
    ContenuPartie p;
    switch (LireFichierPartie(Chemin, e.VersionProgramme, e.NbLangues, p)) {
    case LecturePartie::AutreVersion:
        // "Impossible de reprendre avec le jeu <version> une partie interrompue avec une version antérieure !"
        Message(e.Textes.value(104) + e.Textes.value(0) + e.Textes.value(105), IcôneMessage::Critique,
                BoutonsMessage::OK, e.Textes.value(19), parent);
        return false;
    case LecturePartie::Illisible: return false;
    case LecturePartie::Lue: break;
    }

    AppliquerEnTêtePartie(e, p);
    if (p.NomFichierParam != NomParamétrageTemporaire)
        ChargerFichierLancement(e);
    // The stage is laid out and prepared before the stored flags go in, so that they stay.
    if (écran) {
        écran->PlacerMarqueursEtape(e.ModeJeu);
        écran->DisposerEcranJeu();
    }
    PréparerEtape(e, 1);
    PréparerEtape(e, 2);
    e.PartieIntacte = false;
    AppliquerJeuPartie(e, p);
    return true;
}
