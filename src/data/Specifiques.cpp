/*
 * Empty bodies of every extension point, leaving arguments unchanged.
 */
#include "data/Specifiques.h"

void CompléterSpécifique(QString&) {}
void CompléterSpécifique(int&) {}
void NommerFichierSpécifique() {}
void ActualiserSpécifique() {}
