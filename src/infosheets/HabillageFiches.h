#pragma once
// The look shared by the sheet viewer and the sheet editor: a fixed-size dark red window, white
// italic serif text on the same dark red.
#include <QColor>
#include <QFont>

class QDialog;
class QLabel;
class QWidget;

inline const QColor RougeFiche(0x40, 0x00, 0x00);

// Fixed client size, a title and a close box only, the dark red background, the help topic.
void HabillerFenêtreFiche(QDialog& fenêtre, int largeur, int hauteur, int sujetAide);
// A text box of a sheet: white text on dark red, the sheet's font.
void HabillerTexteFiche(QWidget& boîte);
// A label of a sheet: white, centred, the sheet's font, on the window's background.
void HabillerEtiquetteFiche(QLabel& étiquette);
// Times New Roman 12 pt italic, as the sheets were designed.
QFont PoliceFiche();
