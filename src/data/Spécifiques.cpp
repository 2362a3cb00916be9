/*
 * The same four extension points, each an empty body changing nothing.
 */
#include "data/Spécifiques.h"

void CompléterSpécifique(QString&) {}
void CompléterSpécifique(int&) {}
void NommerFichierSpécifique() {}
void ActualiserSpécifique() {}
