/*
 * Saves the settings one player action chose in the program's key with a single registry write
 * and, when that write fails, tells the player once with a fixed text under the "Erreur" title
 * from the text table.
 */
#include "setup/ReglagesJoueur.h"
#include "data/AccesRegistre.h"
#include "data/CleProgramme.h"
#include "platform/Messages.h"

namespace {

constexpr int TitreErreur = 46;   // "Erreur"

}   // namespace

QString TexteRéglageNonEnregistré()
{
    return QStringLiteral("Le réglage que vous avez choisi n'a pas pu être enregistré : il reste valable jusqu'à la "
                          "fermeture du jeu, mais vous retrouverez l'ancien au prochain lancement.\nLe fichier des "
                          "réglages est peut-être occupé par un autre jeu de la collection ou protégé en écriture, ou "
                          "le disque est plein.");
}

bool EnregistrerRéglagesJoueur(const Etat& e, const RéglagesJoueur& réglages, QWidget* parent)
{
    // An empty list returns true without touching the registry; otherwise a zero result from
    // EcrireValeursRegistre is taken as success.
    if (réglages.isEmpty() || EcrireValeursRegistre(CléProgramme, réglages) == 0)
        return true;
    Message(TexteRéglageNonEnregistré(), IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(TitreErreur),
            parent);
    return false;
}
