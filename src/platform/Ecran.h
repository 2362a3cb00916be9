#pragma once
// The screen: size, colour depth, desktop work area and display modes.
#include <QPoint>
#include <QRect>
#include <QVector>
#include <functional>

struct ModeAffichage {
    int largeur = 0;
    int hauteur = 0;
    int bitsParPixel = 0;
};

struct InfosEcran {
    int largeur = 0;   // pixels
    int hauteur = 0;
    int couleurs = 0;    // bits per pixel
    QRect zoneTravail;   // desktop work area, screen pixels
};

InfosEcran LireEcran();
// The display modes the screen offers (Qt knows only the current one).
QVector<ModeAffichage> ModesAffichage();

// Twips: 15 per pixel.
constexpr int TwipsParPixel = 15;

// Tests replace what the screen reports.
void FixerEcran(std::function<InfosEcran()> source);   // empty: the real screen
void FixerModesAffichage(std::function<QVector<ModeAffichage>()> source);
