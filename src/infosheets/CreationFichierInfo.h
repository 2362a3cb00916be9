#pragma once
// The information files made when missing: at start-up, each language's file that is not in the
// information folder is created with the catalogue's names and the default description. A folder
// that cannot be written brings its messages and the folder dialog, until a writable folder is
// chosen or the player closes the dialog without one. The information folder can also be chosen
// from the menu; the new folder is used from the next start.
#include "data/Etat.h"

class QWidget;

// Creates the information file of language j when it does not exist (the notice first, for the
// current language). False when the player closed the folder dialog without choosing a folder:
// nothing more is to be created at this start (the player has been told once).
bool CréerFichierInfo(Etat& e, int j, QWidget* parent);

// Start-up: CheminsInfo of every language in the information folder, and each missing file created.
void CréerFichiersInfoManquants(Etat& e, QWidget* parent);

// Paramétrer > Définir le dossier du fichier d'information: the folder dialog for the information
// folder. CheminsInfo keeps its start-up value.
void ChoisirDossierInformation(Etat& e, QWidget* parent);
