#include "mainwindow/Graphismes.h"

#include "platform/Ecran.h"

namespace {
QPixmap lire(const QString& chemin)
{
    QPixmap p;
    p.load(chemin);   // a missing picture stays empty
    return p;
}
}

void Graphismes::Charger()
{
    if (chargé)
        return;
    // Slots 0 and 84 … 100 of the photos are empty; element 0 of the marker arrays is never used.
    for (int i = 1; i <= 83; ++i)
        photos[i] = lire(QStringLiteral(":/images/photo/%1.jpg").arg(i));
    for (int i = 101; i <= 150; ++i)
        photos[i] = lire(QStringLiteral(":/images/photo/%1.jpg").arg(i));
    for (int i = 1; i < NbDep; ++i) {
        deps[i] = lire(QStringLiteral(":/images/dep/%1.png").arg(i));
        invs[i] = lire(QStringLiteral(":/images/inv/%1.png").arg(i));
    }
    for (int i = 1; i < NbMont; ++i) {
        monts[i] = lire(QStringLiteral(":/images/mont/%1.png").arg(i));
        montinvs[i] = lire(QStringLiteral(":/images/montinv/%1.png").arg(i));
        apprentissages[i] = lire(QStringLiteral(":/images/apprentissage/%1.png").arg(i));
    }
    chargé = true;
}

void Graphismes::Décharger()
{
    for (auto* tableau : {&deps, &invs})
        tableau->fill(QPixmap());
    for (auto* tableau : {&monts, &montinvs, &apprentissages})
        tableau->fill(QPixmap());
    photos.fill(QPixmap());
    chargé = false;
}

namespace {
template <std::size_t N>
const QPixmap& élément(Graphismes& g, std::array<QPixmap, N>& tableau, int i, const QPixmap& vide)
{
    g.Charger();
    if (i < 0 || i >= static_cast<int>(N))
        return vide;
    return tableau[static_cast<std::size_t>(i)];
}
}

const QPixmap& Graphismes::photo(int i) { return élément(*this, photos, i, vide); }
const QPixmap& Graphismes::dep(int i) { return élément(*this, deps, i, vide); }
const QPixmap& Graphismes::inv(int i) { return élément(*this, invs, i, vide); }
const QPixmap& Graphismes::mont(int i) { return élément(*this, monts, i, vide); }
const QPixmap& Graphismes::montinv(int i) { return élément(*this, montinvs, i, vide); }
const QPixmap& Graphismes::Apprentissage(int i) { return élément(*this, apprentissages, i, vide); }

int Graphismes::EnTwips(int pixels) { return pixels * TwipsParPixel; }
