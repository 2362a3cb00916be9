#pragma once
// The string table shipped inside the program (resources/textes/*.txt), the text table of the
// current language, the object catalogue, and the small index and field helpers around them.
#include "data/Etat.h"

#include <QString>

// Text of string resource `id`; the empty text for an id the table does not hold.
QString ChaîneRessource(int id);

// NbTextes, NbLangues, Textes, FichiersAide, FichiersInfo (and an empty CheminsInfo) for e.Langue;
// a language that is not present falls back to 1.
void ChargerTextes(Etat& e);

// Names (current language) and marker offsets (language 1) of Objets(1) to Objets(133);
// the other fields of the entries are left as they are.
void ChargerObjets(Etat& e);

// Field n, counted from 1, of a "#"-separated text; the empty text when there is no such field.
QString ExtraireChamp(const QString& texte, int n);

// Objects of a stage: 1 → 83, 2 → 50, otherwise 0.
int NbObjets(int étape);
// Catalogue entry of object i of a stage: i, i + 83, or 0 for another stage.
int IndiceGlobal(int étape, int i);
// Photo slot of object i of a stage: i, i + 100, or 0 for another stage.
int IndicePhoto(int étape, int i);
