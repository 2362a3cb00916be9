#pragma once
// Extension points where a program of the series adds its own behaviour. This program adds none:
// each returns at once and changes nothing, but the shared code calls them where they belong.
#include <QString>

void CompléterSpécifique(QString& valeur);
void CompléterSpécifique(int& valeur);
void NommerFichierSpécifique();
void ActualiserSpécifique();
