#include "infosheets/CreationFichierInfo.h"

#include "data/Chemins.h"
#include "data/FichierInfo.h"
#include "platform/Messages.h"
#include "setup/ParametrageRepertoires.h"

#include <QFileInfo>

namespace {

// Texts of the table used here.
constexpr int TexteAvisCréation = 18;          // "Apparemment, le fichier facultatif d'information ..."
constexpr int TexteErreur = 46;                // "Erreur"
constexpr int TexteTitreCréation = 102;        // "Création du fichier Info"
constexpr int TexteDescriptionDéfaut = 103;    // "Vous pouvez enregistrer les caractéristiques ..."
constexpr int TexteChoixRépertoire = 118;      // "Choix du répertoire"
constexpr int TexteEcritureImpossible = 119;   // "Impossible d'écrire dans le répertoire spécifié !"
constexpr int TexteConseilRépertoire = 135;    // "Il peut par exemple être protégé en écriture, ..."
constexpr int TexteMenuDossierInfo = 140;      // "Définir le dossier du fichier d'information"
constexpr int DemandeDossierInformation = 6;

QString texte(const Etat& e, int i) { return e.Textes.value(i); }

void calculerChemin(Etat& e, int i)
{
    if (e.CheminsInfo.size() <= i)
        e.CheminsInfo.resize(i + 1);
    e.CheminsInfo[i] = CheminComplet(e.RépertoireInformation, e.FichiersInfo.value(i));
}

// The folder dialog closed without a folder: the sheets go without descriptions this time.
void direAbandon(const Etat& e, QWidget* parent)
{
    Message(QStringLiteral("Le fichier d'information n'a pas été créé : les fiches s'afficheront sans "
                           "description. Vous pourrez choisir un dossier où il peut être écrit avec le "
                           "menu Paramétrer, « %1 ».")
                .arg(texte(e, TexteMenuDossierInfo)),
            IcôneMessage::Information, BoutonsMessage::OK, texte(e, TexteTitreCréation), parent);
}

// Asks for another folder, then creates there every language's missing file. False when the
// player gave up.
bool choisirAutreDossier(Etat& e, QWidget* parent)
{
    Message(texte(e, TexteEcritureImpossible) + QStringLiteral(" (") + e.RépertoireInformation + QStringLiteral(")"),
            IcôneMessage::Information, BoutonsMessage::OK, texte(e, TexteErreur), parent);
    Message(texte(e, TexteConseilRépertoire), IcôneMessage::Information, BoutonsMessage::OK,
            texte(e, TexteChoixRépertoire), parent);
    e.ModeDialogue = DemandeDossierInformation;
    if (!AfficherParamétrageRépertoires(e, parent)) {
        direAbandon(e, parent);
        return false;
    }
    for (int i = 1; i <= e.NbLangues; ++i) {
        calculerChemin(e, i);
        if (!QFileInfo::exists(e.CheminsInfo[i]) && !CréerFichierInfo(e, i, parent))
            return false;
    }
    return true;
}

}   // namespace

bool CréerFichierInfo(Etat& e, int j, QWidget* parent)
{
    if (j == e.Langue)
        Message(texte(e, TexteAvisCréation), IcôneMessage::Information, BoutonsMessage::OK,
                texte(e, TexteTitreCréation), parent);
    if (!TesterEcritureDossier(e.RépertoireInformation) && !choisirAutreDossier(e, parent))
        return false;

    calculerChemin(e, j);
    const QString chemin = e.CheminsInfo[j];
    if (QFileInfo::exists(chemin))
        return true;
    // A file that cannot be written is left out without a message; start-up goes on.
    EcrireFichierInfoParDéfaut(chemin, NomsFichesParDéfaut(e), texte(e, TexteDescriptionDéfaut));
    return true;
}

void CréerFichiersInfoManquants(Etat& e, QWidget* parent)
{
    for (int i = 1; i <= e.NbLangues; ++i)
        calculerChemin(e, i);
    for (int i = 1; i <= e.NbLangues; ++i) {
        if (!QFileInfo::exists(e.CheminsInfo[i]) && !CréerFichierInfo(e, i, parent))
            return;
    }
}

void ChoisirDossierInformation(Etat& e, QWidget* parent)
{
    e.ModeDialogue = DemandeDossierInformation;
    AfficherParamétrageRépertoires(e, parent);
}
