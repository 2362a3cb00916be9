#include "mainwindow/Marqueurs.h"

#include "data/Specifiques.h"
#include "data/Textes.h"
#include "engine/Regles.h"
#include "mainwindow/EcranPrincipal.h"
#include "platform/Sablier.h"

#include <QApplication>

namespace {
// A marker removed from the map; it may be the one whose click is running, so it goes later.
void retirer(ImageCliquable* m)
{
    m->hide();
    m->deleteLater();
}

void placer(EcranPrincipal& f, ImageCliquable* m, const TypeObjet& o)
{
    // The map is one piece: every marker lies on ImageRégion(0), whatever Région says.
    m->move(f.ImageRégion[0]->pos() + QPoint(o.X, o.Y));
}

void appliquer(ImageCliquable* m, Visibilité v)
{
    if (!m)
        return;
    switch (v) {
    case Visibilité::Inchangée: break;
    // setVisible, not show(): show() asks the platform for a default window state each time.
    case Visibilité::Cachée: m->setVisible(false); break;
    case Visibilité::Montrée: m->setVisible(true); break;
    case Visibilité::MontréeDevant:
        m->setVisible(true);
        m->raise();
        break;
    }
}
}

void PlacerMarqueursEtape(EcranPrincipal& f, int etape)
{
    Etat& e = f.e;
    if (e.CarteAffichée != Etapes::Aucune) {
        for (int i = f.Pays.size() - 1; i >= 1; --i) {
            retirer(f.Pays[i]);
            retirer(f.inv[i]);
        }
    }
    f.Pays.resize(1);
    f.inv.resize(1);

    const int n = NbObjets(etape);
    for (int i = 1; i <= n; ++i) {
        const TypeObjet& o = e.Objets[IndiceGlobal(etape, i)];
        ImageCliquable* pays = f.CréerMarqueur(EcranPrincipal::TableauMarqueurs::Pays, i);
        ImageCliquable* envers = f.CréerMarqueur(EcranPrincipal::TableauMarqueurs::inv, i);
        placer(f, pays, o);
        placer(f, envers, o);
        f.Pays.append(pays);
        f.inv.append(envers);
    }
    ChargerImagesEtape(f, etape);

    // The map above everything before it, then each object's two markers in order.
    f.ImageRégion[0]->raise();
    for (int i = 1; i <= n; ++i) {
        f.Pays[i]->raise();
        f.inv[i]->raise();
    }
    e.CarteAffichée = etape;
}

void ChargerImagesEtape(EcranPrincipal& f, int etape)
{
    if (etape != 1 && etape != 2)
        return;
    f.graphismes.Charger();
    const int bloc = 150 * (f.e.Langue - 1);
    for (int i = 1; i <= NbObjets(etape) && i < f.Pays.size() && i < f.inv.size(); ++i) {
        const int n = bloc + i;
        if (etape == 1) {
            f.Pays[i]->FixerImage(f.graphismes.dep(n));
            f.inv[i]->FixerImage(f.graphismes.inv(n));
        } else {
            f.Pays[i]->FixerImage(f.graphismes.mont(n));
            f.inv[i]->FixerImage(f.graphismes.montinv(n));
        }
    }
    // The learning markers show only over the mountains: their pictures come with that stage.
    if (etape == 2) {
        for (int i = 1; i < f.Apprentissage.size(); ++i) {
            if (f.Apprentissage[i]->pixmap().isNull())
                f.Apprentissage[i]->FixerImage(f.graphismes.Apprentissage(i));
        }
    }
}

void AfficherTousMarqueurs(EcranPrincipal& f)
{
    Sablier sablier;
    f.ImageRégion[0]->setEnabled(true);
    if (f.e.CarteAffichée != Etapes::Aucune) {
        for (int i = 1; i <= NbObjets(f.e.CarteAffichée); ++i)
            AfficherMarqueur(f, i, false);
    }
}

void AfficherMarqueur(EcranPrincipal& f, int i, bool fiche)
{
    if (i < 1)
        return;
    const VisibilitéMarqueurs v = VisibilitéMarqueur(f.e, i, fiche);
    // Read through const arrays: no copy-on-write check for each of up to 83 objects.
    auto élément = [i](const QVector<ImageCliquable*>& tableau) { return i < tableau.size() ? tableau[i] : nullptr; };
    appliquer(élément(f.Pays), v.Pays);
    appliquer(élément(f.inv), v.inv);
    if (v.Apprentissage != Visibilité::Inchangée)
        appliquer(élément(f.Apprentissage), v.Apprentissage);
    int n = i;
    CompléterSpécifique(n);
}

void MasquerMarqueurs(EcranPrincipal& f)
{
    for (int i = 1; i <= NbObjets(f.e.CarteAffichée) && i < f.Pays.size() && i < f.inv.size(); ++i) {
        f.inv[i]->hide();
        f.Pays[i]->hide();
    }
}

int CalculerHauteurMaxPhotos(EcranPrincipal& f)
{
    f.graphismes.Charger();
    int plusHaute = 0;
    auto voir = [&](int i) {
        const int h = Graphismes::EnTwips(f.graphismes.HauteurPhoto(i));
        if (h > plusHaute)
            plusHaute = h;
    };
    for (int i = 1; i <= 83; ++i)
        voir(i);
    for (int i = 101; i <= 150; ++i)
        voir(i);
    return plusHaute;
}

void PlacerMarqueursApprentissage(EcranPrincipal& f)
{
    f.graphismes.Charger();
    f.Apprentissage.resize(1);
    for (int i = 1; i <= 50; ++i) {
        // Its picture comes when the mountains are first placed (ChargerImagesEtape).
        ImageCliquable* m = f.CréerMarqueur(EcranPrincipal::TableauMarqueurs::Apprentissage, i);
        m->hide();
        placer(f, m, f.e.Objets[IndiceGlobal(2, i)]);
        f.Apprentissage.append(m);
    }
}
