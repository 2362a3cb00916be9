/*
 * Gives every sheet window its common look. The window helper fixes the size, the frame buttons,
 * the dark red background and the help topic, and the two widget helpers give text boxes and
 * labels the white italic serif text on that red.
 */
#include "infosheets/HabillageFiches.h"

#include "platform/Aide.h"
#include "platform/Polices.h"

#include <QDialog>
#include <QLabel>

void HabillerFenêtreFiche(QDialog& fenêtre, int largeur, int hauteur, int sujetAide)
{
    // A fixed-size window: nothing to minimise or maximise.
    fenêtre.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    fenêtre.setFixedSize(largeur, hauteur);
    // The Window colour shows only because autoFillBackground is set afterwards.
    QPalette fond = fenêtre.palette();
    fond.setColor(QPalette::Window, RougeFiche);
    fenêtre.setPalette(fond);
    fenêtre.setAutoFillBackground(true);
    FixerSujetAide(&fenêtre, sujetAide);
}

void HabillerTexteFiche(QWidget& boîte)
{
    boîte.setFont(PoliceFiche());
    QPalette p = boîte.palette();
    p.setColor(QPalette::Base, RougeFiche);
    p.setColor(QPalette::Text, Qt::white);
    boîte.setPalette(p);
}

void HabillerEtiquetteFiche(QLabel& étiquette)
{
    étiquette.setFont(PoliceFiche());
    étiquette.setAlignment(Qt::AlignCenter);
    étiquette.setTextFormat(Qt::PlainText);
    // The colour is set by style sheet with a transparent background, so the label shows the
    // window's dark red beneath it.
    étiquette.setStyleSheet(QStringLiteral("QLabel { color: #FFFFFF; background: transparent; }"));
}

QFont PoliceFiche() { return Police(QStringLiteral("Times New Roman"), 12, false, true); }
