#pragma once
// The hit map torvane.pts: which object lies under each pixel of the two map layers
// (layer 0 rivers and lakes, layer 1 mountains and summits).
#include "data/Etat.h"

// The map picture's rows: every layer of the file holds exactly this many.
constexpr int NbLignesCarte = 1029;

// Loads CheminProgramme/torvane.pts into Segments and DébutLigne. A missing file or a file that
// cannot be interpreted (a layer missing, cut short or given twice, a table limit broken, an object
// outside its layer's stage, not a regular file, larger than the largest map) shows its message
// and gives false.
bool ChargerPoints(Etat& e);

// The object number, within the layer's stage, under column x of row y of a layer; 0 for none.
int ObjetSousPoint(const Etat& e, int couche, long x, long y);
