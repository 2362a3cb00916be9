#pragma once
// What each object cost the player in the game just ended: the order of a stage by points lost
// and the export of both stages to TORVA_STA.TXT.
#include "data/Etat.h"

#include <QColor>
#include <QString>
#include <optional>

// Tri(1 .. NbObjets(étape)) = the stage's object numbers by points lost in all stages, costliest
// first; equal totals keep their number order.
void TrierParPointsPerdus(Etat& e, int étape);

// The back colour of an object's points cell in the statistics of a stage.
QColor CouleurPertes(const Etat& e, int étape, int numéro);

// The export's lines, CR LF ended (Tri is left holding the order of stage 2).
QString TexteExportStatistiques(Etat& e);

// Full path of the export file in the program folder.
QString CheminExportStatistiques(const Etat& e);

// Writes the export (Windows-1252, CR LF) to the program folder, or to the save folder when the
// program folder cannot be written (the usual case for an installed program). An existing file is
// replaced only by a complete new one. The path written, or nothing when neither could be
// written. Tri is left holding the order of étapeAffichée.
std::optional<QString> ExporterStatistiques(Etat& e, int étapeAffichée);
