#pragma once
// The small pictures of the score and statistics buttons, drawn once.
#include <QPixmap>

QPixmap IcôneStatistiques();   // a ruled sheet with a rising green curve, 32 × 32
QPixmap IcôneDisquette();      // a floppy disk, 32 × 32
QPixmap IcôneFermer();         // a white cross on a red disc, 32 × 32
