#pragma once
// The information sheets reached from the main window: the sheet of an object clicked on the
// map, and the sheet editor command.
class EcranPrincipal;

// Opens the sheet of object e.NumObjetFiche of the stage shown, beside its marker, and returns
// when the player has closed it.
void OuvrirFicheObjet(EcranPrincipal& f);

// Paramétrer > Editer les fiches d'information.
void EditerInformations(EcranPrincipal& f);
