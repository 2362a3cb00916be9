/*
 * Reads the primary screen through Qt unless a test has installed a source, which then answers
 * alone; the display modes fall back to a single mode built from what LireEcran reports.
 */
#include "platform/Ecran.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
std::function<InfosEcran()>& sourceEcran()
{
    static std::function<InfosEcran()> s;
    return s;
}
std::function<QVector<ModeAffichage>()>& sourceModes()
{
    static std::function<QVector<ModeAffichage>()> s;
    return s;
}
}

InfosEcran LireEcran()
{
    if (sourceEcran())
        return sourceEcran()();
    InfosEcran infos;
    // Without a primary screen every field stays zero and the work area stays a default QRect.
    if (QScreen* écran = QGuiApplication::primaryScreen()) {
        infos.largeur = écran->geometry().width();
        infos.hauteur = écran->geometry().height();
        infos.couleurs = écran->depth();
        infos.zoneTravail = écran->availableGeometry();
    }
    return infos;
}

QVector<ModeAffichage> ModesAffichage()
{
    if (sourceModes())
        return sourceModes()();
    const InfosEcran e = LireEcran();
    return {ModeAffichage{e.largeur, e.hauteur, e.couleurs}};
}

void FixerEcran(std::function<InfosEcran()> s) { sourceEcran() = std::move(s); }
void FixerModesAffichage(std::function<QVector<ModeAffichage>()> s) { sourceModes() = std::move(s); }
