#pragma once
// The one place where the original font names are mapped to the fonts we ship with.
#include <QFont>
#include <QString>

// "MS Sans Serif" and "System" give a sans font, "Times New Roman" a serif one.
QFont Police(const QString& nomOriginal, int taillePoints, bool gras = false, bool italique = false);
