#include "mainwindow/MiseEnPage.h"

#include "data/Specifiques.h"
#include "data/Textes.h"
#include "mainwindow/EcranPrincipal.h"
#include "mainwindow/Marqueurs.h"
#include "platform/Ecran.h"
#include "setup/PanneauParametrage.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>
#include <cmath>

namespace {
// The greatest whole number not above v.
int Int(double v) { return static_cast<int>(std::floor(v)); }

// A value given to a scroll bar: to the nearest pixel, a half to the even neighbour.
int arrondiPair(double v) { return static_cast<int>(std::nearbyint(v)); }

int droite(const QRect& r) { return r.x() + r.width(); }
int bas(const QRect& r) { return r.y() + r.height(); }

// The right edge of the window's content in client pixels: the work area's right edge, counted
// from the window's left edge, which lies on the work area's left edge, less the window
// manager's frame.
int droiteClient(const EcranPrincipal& f)
{
    const QMargins m = f.MargesCadre();
    return f.e.LargeurEcran - f.e.ZoneTravail.x() - m.left() - m.right();
}

void LireOrigineCarte(EcranPrincipal& f)
{
    f.e.OrigineCarte = QRect(f.carte->mapToGlobal(QPoint(0, 0)), f.carte->size());
}

void défiler(EcranPrincipal& f, bool horizontal)
{
    Etat& e = f.e;
    MasquerMarqueurs(f);
    ImageCliquable* carte = f.ImageRégion[0];
    if (horizontal)
        carte->move(-f.BarreH->value(), carte->y());
    else
        carte->move(carte->x(), -f.BarreV->value());
    auto placer = [&](ImageCliquable* m, const TypeObjet& o) {
        if (horizontal)
            m->move(carte->x() + o.X, m->y());
        else
            m->move(m->x(), carte->y() + o.Y);
    };
    const int n = NbObjets(e.CarteAffichée);
    for (int i = 1; i <= n && i < f.Pays.size() && i < f.inv.size(); ++i) {
        const TypeObjet& o = e.Objets[IndiceGlobal(e.CarteAffichée, i)];
        placer(f.Pays[i], o);
        placer(f.inv[i], o);
    }
    for (int i = 1; i <= 50 && i < f.Apprentissage.size(); ++i)
        placer(f.Apprentissage[i], e.Objets[IndiceGlobal(2, i)]);
    AfficherTousMarqueurs(f);
}
}

namespace {
// The viewport and its bars for the room given: `largeur` across for the map area, `hauteur`
// down from the viewport's top. The horizontal decision comes first and is not taken again
// after the vertical bar has narrowed the viewport.
struct Vue {
    int largeur = 0;
    int hauteur = 0;
    bool barreH = false;
    bool barreV = false;
};

Vue calculerVue(const EcranPrincipal& f, int largeur, int hauteur)
{
    const int MW = f.ImageRégion[0]->width();
    const int MH = f.ImageRégion[0]->height();
    Vue v;
    if (largeur >= MW) {
        largeur = MW + 4;
    } else {
        hauteur -= f.BarreH->height();
        v.barreH = true;
    }
    if (hauteur >= MH) {
        hauteur = MH;
    } else {
        largeur -= f.BarreV->width();
        v.barreV = true;
    }
    v.largeur = largeur;
    v.hauteur = hauteur;
    return v;
}

// Sizes the viewport and places and sets up its bars. The hidden part of the map + 4 is a bar's
// range; a page is the whole hidden part when the map is less than 1.5 viewports, else 0.9 of
// the viewport.
void disposerVue(EcranPrincipal& f, int largeur, int hauteur)
{
    QFrame* carte = f.carte;
    const int MW = f.ImageRégion[0]->width();
    const int MH = f.ImageRégion[0]->height();
    const int haut = carte->y();
    const Vue v = calculerVue(f, largeur, hauteur);
    const int hauteurSousBarreH = v.barreH ? hauteur - f.BarreH->height() : hauteur;

    if (v.barreH) {
        f.BarreH->setGeometry(carte->x(), hauteurSousBarreH > MH ? haut + MH : haut + hauteurSousBarreH, v.largeur,
                              f.BarreH->height());
        f.BarreH->show();
    } else {
        f.BarreH->hide();
    }
    if (v.barreV) {
        f.BarreV->setGeometry(carte->x() + v.largeur, haut, f.BarreV->width(), v.hauteur);
        f.BarreV->setMinimum(0);
        f.BarreV->setMaximum(MH - v.hauteur + 4);
        const int page = MH < 1.5 * v.hauteur ? MH - v.hauteur : Int(0.9 * v.hauteur);
        f.BarreV->setPageStep(page);
        f.BarreV->setSingleStep(page);   // an arrow click scrolls a whole page down
        f.BarreV->show();
    } else {
        f.BarreV->hide();
    }
    // What to do with a work area too small for the viewport is ours: keep it one pixel.
    carte->resize(std::max(v.largeur, 1), std::max(v.hauteur, 1));

    if (v.barreH) {
        f.BarreH->setMinimum(0);
        f.BarreH->setMaximum(MW - v.largeur + 4);
        const int page = MW < 1.5 * v.largeur ? MW - v.largeur : Int(0.9 * v.largeur);
        f.BarreH->setPageStep(page);
        f.BarreH->setSingleStep(Int(page / 5.0));
    }
}

// The room across for the map area: the client's right edge less the play column's and 30 px,
// or less 30 px alone in revision.
int largeurZoneCarte(const EcranPrincipal& f, int droite, bool révision)
{
    return révision ? droite - 30 : droite - f.QueFaire->width() - 30;
}

// The play column centred between R, the map area's right edge, and the client's right edge
// `limite`; the set-up panel moved as one block to R. Frames and their boxes move by
// differences, so that a second layout leaves them where they are.
void placerColonne(EcranPrincipal& f, int R, int limite)
{
    f.QueFaire->move(R + Int((limite - R - f.QueFaire->width()) / 2.0), f.carte->y());

    const int ancienGaucheScore = f.BoîteScore->x();
    f.BoîteScore->move(R + Int((limite - R - f.BoîteScore->width()) / 2.0), f.BoîteScore->y());
    const int dx = f.BoîteScore->x() - ancienGaucheScore;

    f.TexteAChercher->move(f.QueFaire->x(), f.QueFaire->y() + f.QueFaire->height() + 5);
    f.ImageRecherchée->move(f.QueFaire->x(), f.TexteAChercher->y() + f.TexteAChercher->height() + 5);

    const int ancienHautRestants = f.BoîteRestants->y();
    f.BoîteRestants->move(f.BoîteScore->x(), f.ImageRecherchée->y() + f.ImageRecherchée->height() + 5);
    const int dy = f.BoîteRestants->y() - ancienHautRestants;

    f.BoutonGruge->move(f.BoîteRestants->x() + f.BoîteRestants->width() + 5,
                        f.BoîteRestants->y() + f.BoîteRestants->height() - f.BoutonGruge->height());
    f.BoutonPasse->move(f.BoutonGruge->pos());
    f.BoutonPasse->raise();

    f.BoîteScore->move(f.BoîteScore->x(), f.BoîteScore->y() + dy);
    f.BoîteScore->raise();
    for (int i = 0; i <= 6; ++i) {
        f.Digit[i]->move(f.Digit[i]->pos() + QPoint(dx, dy));
        f.Digit[i]->raise();
    }
    f.BoîteRestants->raise();
    for (int i = 1; i <= 3; ++i) {
        f.Reste[i]->move(f.Reste[i]->pos() + QPoint(dx, dy));
        f.Reste[i]->raise();
    }

    // The set-up panel moves as one block, its title at the top-right corner of the map area.
    const QLabel* titre = f.Panneau->LBLParam[1];
    f.Panneau->DéplacerDe(QPoint(R - titre->x(), f.carte->y() - titre->y()));
}
}

void MettreEnPageCarte(EcranPrincipal& f)
{
    Etat& e = f.e;
    f.miseEnPageEnCours = true;
    if (f.isVisible())
        f.repaint();

    e.ZoneTravail = LireEcran().zoneTravail;
    const QRect& zone = e.ZoneTravail;
    // The window, its frame included, covers the work area exactly.
    f.setGeometry(zone.marginsRemoved(f.margesCadre));
    if (f.layout())
        f.layout()->activate();

    QFrame* carte = f.carte;
    carte->move(0, 5);
    e.LargeurEcran = droite(zone);
    const int largeur = largeurZoneCarte(f, droiteClient(f), e.ModeRévision);
    carte->resize(std::max(largeur, 1), carte->height());
    e.BasZoneTravail = bas(zone);
    LireOrigineCarte(f);
    // Down to the work area's bottom edge, less the frame's bottom border, which would otherwise
    // cover the bottom of the map and of its horizontal bar.
    const int hauteur = e.BasZoneTravail - f.margesCadre.bottom() - e.OrigineCarte.top();
    disposerVue(f, largeur, hauteur);
    LireOrigineCarte(f);
    f.miseEnPageEnCours = false;
}

void MettreEnPageEcran(EcranPrincipal& f)
{
    Etat& e = f.e;
    e.ModeRévision = false;
    MettreEnPageCarte(f);

    placerColonne(f, f.carte->x() + f.carte->width() + f.BarreV->width(), droiteClient(f));

    // Each change of value scrolls the map at once.
    if (f.BarreH->value() != 0)
        f.BarreH->setValue(0);
    if (f.BarreV->value() != 0)
        f.BarreV->setValue(0);

    NommerFichierSpécifique();
}

void SuivreZoneClient(EcranPrincipal& f)
{
    const Etat& e = f.e;
    if (f.miseEnPageEnCours)
        return;
    f.miseEnPageEnCours = true;
    const int droite = f.zoneClient->width();
    const int hauteur = f.zoneClient->height() - f.carte->y();
    disposerVue(f, largeurZoneCarte(f, droite, e.ModeRévision), hauteur);
    // The play column keeps its place at the right of the map area as it is outside revision,
    // where it is hidden and the map takes its room.
    const Vue horsRévision = calculerVue(f, largeurZoneCarte(f, droite, false), hauteur);
    placerColonne(f, f.carte->x() + horsRévision.largeur + f.BarreV->width(), droite);
    LireOrigineCarte(f);
    f.miseEnPageEnCours = false;
}

void DéfilerHorizontalement(EcranPrincipal& f) { défiler(f, true); }
void DéfilerVerticalement(EcranPrincipal& f) { défiler(f, false); }

void AmenerObjetEnVue(EcranPrincipal& f, int n)
{
    Etat& e = f.e;
    if (n < 1 || n >= f.Pays.size())
        return;
    const TypeObjet& o = e.Objets[IndiceGlobal(e.CarteAffichée, n)];
    const double X = o.X, Y = o.Y;
    const double w = f.Pays[n]->width(), h = f.Pays[n]->height();
    const double W = f.carte->width(), H = f.carte->height();
    const double MW = f.ImageRégion[0]->width(), MH = f.ImageRégion[0]->height();
    auto sx = [&] { return -f.ImageRégion[0]->x(); };
    auto sy = [&] { return -f.ImageRégion[0]->y(); };

    if (!f.BarreV->isHidden()) {
        if (Y < sy())
            f.BarreV->setValue(Y < H / 2 ? 0 : arrondiPair(Y - H / 2));
        if (Y + h > sy() + H)
            f.BarreV->setValue(MH - Y - h < H / 2 ? arrondiPair(MH - H) : arrondiPair(Y + h - H / 2));
    }
    if (!f.BarreH->isHidden()) {
        if (X < sx())
            f.BarreH->setValue(X < W / 2 ? 0 : arrondiPair(X - W / 2));
        if (X + w > sx() + W)
            f.BarreH->setValue(MW - X - w < W / 2 ? arrondiPair(MW - W) : arrondiPair(X + w - W / 2));
    }
}

void EcranPrincipal::suivreCadreFenêtre()
{
    // Only once the window exists on the screen (from its first showing on).
    if (miseEnPageEnCours || !windowHandle())
        return;
    // The window manager's frame is known only once the window is on screen: the window is then
    // fitted again so that the frame, not the client area, covers the work area.
    const QRect cadre = frameGeometry();
    const QRect client = geometry();
    const QMargins marges(client.left() - cadre.left(), client.top() - cadre.top(), cadre.right() - client.right(),
                          cadre.bottom() - client.bottom());
    if (marges != margesCadre && marges.left() >= 0 && marges.top() >= 0) {
        margesCadre = marges;
        MettreEnPageCarte(*this);
        return;
    }
    // The hit test counts from where the viewport is now on the screen.
    e.OrigineCarte = QRect(carte->mapToGlobal(QPoint(0, 0)), carte->size());
}
