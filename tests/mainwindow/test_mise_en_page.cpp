// The main window fitted to the work area, the scroll bars, scrolling and the hint's scroll.
#include "FixtureEcran.h"
#include "setup/LigneGrise.h"
#include "setup/PanneauParametrage.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
class MiseEnPage : public FixtureEcran {
protected:
    // How far below the work area's top the viewport starts (menu bar + 5 px).
    int hauteurAuDessus() { return etat->OrigineCarte.top() - etat->ZoneTravail.top(); }

    struct Instantané {
        QMap<const QObject*, QRect> places;
        bool operator==(const Instantané&) const = default;
    };

    Instantané instantané()
    {
        Instantané s;
        for (const QWidget* w : fenêtre->zoneClient->findChildren<QWidget*>())
            s.places[w] = w->geometry();
        s.places[fenêtre.get()] = fenêtre->geometry();
        return s;
    }
};

bool visible(const QWidget* w) { return !w->isHidden(); }
}

TEST_F(MiseEnPage, LargeursHauteursEtBarresSelonLaZoneDeTravail)
{
    EcranPrincipal& f = ouvrir();
    const int dessus = hauteurAuDessus();
    ASSERT_GT(dessus, 5);

    // hauteurVoulue: the viewport's height before the scroll bars take their room
    // (work-area bottom − viewport top).
    struct Cas {
        const char* nom;
        int droite;
        int hauteurVoulue;
        bool révision;
        int largeur, hauteur;   // viewport
        bool barreH, barreV;
        int maxH, pageH, pasH;
        int maxV, pageV, pasV;
    };
    const Cas cas[] = {
        // 1371 = 1141 + 200 + 30: fits across, and down.
        {"tout tient", 1371, 1029, false, 1145, 1029, false, false, 0, 0, 0, 0, 0, 0},
        {"tout tient, plus grand", 1600, 1100, false, 1145, 1029, false, false, 0, 0, 0, 0, 0, 0},
        // Fits across, not down: the vertical bar narrows the viewport, no horizontal bar.
        {"700 de haut", 1371, 700, false, 1128, 700, false, true, 0, 0, 0, 333, 329, 329},
        {"686 de haut", 1400, 686, false, 1128, 686, false, true, 0, 0, 0, 347, 617, 617},
        // A viewport 1000 px wide under a map that fits down once the bar is taken.
        {"1000 de large", 1230, 1029 + 17, false, 1000, 1029, true, false, 145, 141, 28, 0, 0, 0},
        // Neither fits.
        {"1280 x 994", 1280, 900, false, 1050 - 17, 900 - 17, true, true, 1141 - 1033 + 4, 108, 21, 1029 - 883 + 4, 146,
         146},
        {"800 x 600", 800, 500, false, 570 - 17, 500 - 17, true, true, 1141 - 553 + 4, 497, 99, 1029 - 483 + 4, 434,
         434},
        // Revision: 1171 = 1141 + 30 fits across.
        {"révision 1171", 1171, 1029, true, 1145, 1029, false, false, 0, 0, 0, 0, 0, 0},
        {"révision 1170", 1170, 1029 + 17, true, 1140, 1029, true, false, 5, 1, 0, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fixerZone(QRect(0, 0, c.droite, dessus + c.hauteurVoulue));
        etat->ModeRévision = c.révision;
        MettreEnPageCarte(f);
        EXPECT_EQ(f.carte->pos(), QPoint(0, 5));
        EXPECT_EQ(f.carte->width(), c.largeur);
        EXPECT_EQ(f.carte->height(), c.hauteur);
        EXPECT_EQ(visible(f.BarreH), c.barreH);
        EXPECT_EQ(visible(f.BarreV), c.barreV);
        EXPECT_EQ(etat->LargeurEcran, c.droite);
        EXPECT_EQ(etat->BasZoneTravail, dessus + c.hauteurVoulue);
        EXPECT_EQ(etat->OrigineCarte.topLeft(), f.carte->mapToGlobal(QPoint(0, 0)));
        EXPECT_EQ(etat->OrigineCarte.size(), f.carte->size());
        if (c.barreH) {
            EXPECT_EQ(f.BarreH->maximum(), c.maxH);
            EXPECT_EQ(f.BarreH->minimum(), 0);
            EXPECT_EQ(f.BarreH->pageStep(), c.pageH);
            EXPECT_EQ(f.BarreH->singleStep(), c.pasH);
            EXPECT_EQ(f.BarreH->x(), 0);
            EXPECT_EQ(f.BarreH->width(), f.carte->width());
            // Right under the map when the viewport is taller than it, else under the viewport.
            EXPECT_EQ(f.BarreH->y(), 5 + f.carte->height());
        }
        if (c.barreV) {
            EXPECT_EQ(f.BarreV->maximum(), c.maxV);
            EXPECT_EQ(f.BarreV->pageStep(), c.pageV);
            EXPECT_EQ(f.BarreV->singleStep(), c.pasV);
            EXPECT_EQ(f.BarreV->geometry(), QRect(f.carte->width(), 5, f.BarreV->width(), f.carte->height()));
        }
    }
}

TEST_F(MiseEnPage, LaColonneDeJeuSeCentreÀDroiteDeLaCarte)
{
    fixerZone(QRect(0, 0, 1371, 1100));
    EcranPrincipal& f = ouvrir();
    MettreEnPageEcran(f);
    // R = 1145 + the vertical bar's width, counted even when hidden.
    const int R = 1145 + f.BarreV->width();
    EXPECT_EQ(f.QueFaire->pos(), QPoint(R + (1371 - R - 200) / 2, 5));
    EXPECT_EQ(f.BoîteScore->x(), R + (1371 - R - 176) / 2);
    EXPECT_EQ(f.TexteAChercher->pos(), QPoint(f.QueFaire->x(), 5 + 26 + 5));
    EXPECT_EQ(f.ImageRecherchée->pos(), QPoint(f.QueFaire->x(), 36 + 55 + 5));
    EXPECT_EQ(f.BoîteRestants->pos(), QPoint(f.BoîteScore->x(), 96 + f.ImageRecherchée->height() + 5));
    // The score frame keeps its designed 86 px below the remaining-count frame.
    EXPECT_EQ(f.BoîteScore->y() - f.BoîteRestants->y(), 86);
    EXPECT_EQ(f.BoutonGruge->pos(), QPoint(f.BoîteRestants->x() + 109 + 5, f.BoîteRestants->y() + 57 - 45));
    EXPECT_EQ(f.BoutonPasse->pos(), f.BoutonGruge->pos());
    // Boxes keep their designed place over their frames.
    EXPECT_EQ(f.Digit[0]->pos() - f.BoîteScore->pos(), QPoint(3, 16));
    EXPECT_EQ(f.Digit[1]->pos() - f.BoîteScore->pos(), QPoint(147, 16));
    EXPECT_EQ(f.Reste[1]->pos() - f.BoîteScore->pos() + QPoint(0, 86), QPoint(54, 14));
    // The set-up panel's title at the map area's top-right corner.
    EXPECT_EQ(f.Panneau->LBLParam[1]->pos(), QPoint(R, 5));
    EXPECT_EQ(f.Panneau->BTN[1]->pos(), QPoint(R + 771 - 745, 5 + 496 - 56));
    EXPECT_EQ(QPoint(f.Panneau->CadreLigne1->X1, f.Panneau->CadreLigne1->Y1), QPoint(R + 752 - 745, 5 + 424 - 56));
}

TEST_F(MiseEnPage, MettreEnPageDeuxFoisÉgaleUneFois)
{
    for (const QRect& zone : {QRect(0, 0, 1280, 994), QRect(0, 0, 1600, 1150), QRect(0, 0, 800, 570)}) {
        SCOPED_TRACE(zone.width());
        fixerZone(zone);
        EcranPrincipal& f = ouvrir();
        MettreEnPageEcran(f);
        const Instantané une = instantané();
        MettreEnPageEcran(f);
        EXPECT_TRUE(instantané() == une);
        const QRect origine = etat->OrigineCarte;
        MettreEnPageCarte(f);
        EXPECT_TRUE(instantané() == une);
        EXPECT_EQ(etat->OrigineCarte, origine);
    }
}

TEST_F(MiseEnPage, UneZoneDeTravailDécaléeGardeLaColonneDansLaFenêtre)
{
    // A dock at the left of the screen: the window starts at the work area's left edge.
    fixerZone(QRect(64, 30, 1216, 964));
    EcranPrincipal& f = ouvrir();
    EXPECT_EQ(f.geometry(), QRect(64, 30, 1216, 964));
    EXPECT_EQ(etat->LargeurEcran, 1280);
    EXPECT_EQ(f.carte->width() + f.BarreV->width(), 1216 - 200 - 30);
    EXPECT_LE(f.QueFaire->x() + f.QueFaire->width(), f.zoneClient->width());
    EXPECT_EQ(etat->OrigineCarte.left(), 64);
    EXPECT_EQ(etat->BasZoneTravail, 994);
    EXPECT_EQ(etat->OrigineCarte.top() + f.carte->height() + f.BarreH->height(), 994);
}

TEST_F(MiseEnPage, LeDéfilementDéplaceLaCarteEtTousLesMarqueurs)
{
    fixerZone(QRect(0, 0, 1024, 740));
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    for (int étape : {1, 2}) {
        SCOPED_TRACE(étape);
        e.ModeJeu = étape;
        e.Niveau = 3;   // every summit's triangle shown in stage 2, nothing in stage 1
        PlacerMarqueursEtape(f, étape);
        DisposerEcranJeu(f);
        AfficherTousMarqueurs(f);
        ASSERT_TRUE(visible(f.BarreH));
        ASSERT_TRUE(visible(f.BarreV));

        f.BarreH->setValue(50);
        f.BarreV->setValue(70);
        EXPECT_EQ(f.ImageRégion[0]->pos(), QPoint(-50, -70));
        for (int i = 1; i <= NbObjets(étape); ++i) {
            const TypeObjet& o = e.Objets[IndiceGlobal(étape, i)];
            EXPECT_EQ(f.Pays[i]->pos(), QPoint(o.X - 50, o.Y - 70)) << i;
            EXPECT_EQ(f.inv[i]->pos(), QPoint(o.X - 50, o.Y - 70)) << i;
            EXPECT_EQ(visible(f.inv[i]), étape == 2) << i;   // visibility given back after the move
        }
        for (int i = 1; i <= 50; ++i) {
            const TypeObjet& o = e.Objets[83 + i];
            EXPECT_EQ(f.Apprentissage[i]->pos(), QPoint(o.X - 50, o.Y - 70)) << i;
        }

        // A lowered maximum brings the value down to it, and the map follows.
        fixerZone(QRect(0, 0, 1360, 740));
        MettreEnPageCarte(f);
        ASSERT_LT(f.BarreH->maximum(), 50);
        EXPECT_EQ(f.BarreH->value(), f.BarreH->maximum());
        EXPECT_EQ(f.ImageRégion[0]->x(), -f.BarreH->maximum());

        // A full layout brings everything back to the map's corner.
        fixerZone(QRect(0, 0, 1024, 740));
        MettreEnPageEcran(f);
        EXPECT_EQ(f.BarreH->value(), 0);
        EXPECT_EQ(f.BarreV->value(), 0);
        EXPECT_EQ(f.ImageRégion[0]->pos(), QPoint(0, 0));
        for (int i = 1; i <= NbObjets(étape); ++i) {
            const TypeObjet& o = e.Objets[IndiceGlobal(étape, i)];
            EXPECT_EQ(f.Pays[i]->pos(), QPoint(o.X, o.Y)) << i;
        }
    }
}

TEST_F(MiseEnPage, AmenerObjetEnVue)
{
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    // A viewport of 453 × 401 px under both bars.
    fixerZone(QRect(0, 0, 700, hauteurAuDessus() + 17 + 401));
    MettreEnPageCarte(f);
    const int W = f.carte->width();
    const int H = f.carte->height();
    ASSERT_TRUE(visible(f.BarreH));
    ASSERT_TRUE(visible(f.BarreV));
    ASSERT_EQ(W, 453);
    ASSERT_EQ(H, 401);

    struct Cas {
        const char* nom;
        int étape;
        int x, y;     // the marker's offsets on the map
        int dx, dy;   // scroll before
        int attenduH, attenduV;
    };
    const double h2 = H / 2.0, w2 = W / 2.0;
    auto pair = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    const int mw = 40, mh = 20;   // marker size
    const Cas cas[] = {
        {"déjà en vue", 1, 100, 100, 0, 0, 0, 0},
        {"déjà en vue, carte défilée", 2, 300, 300, 250, 250, 250, 250},
        {"au-dessus, près du haut", 1, 100, 50, 0, 200, 0, 0},
        {"au-dessus, loin du haut", 1, 100, 400, 0, 500, 0, pair(400 - h2)},
        {"en dessous, loin du bas", 2, 100, H + 10, 0, 0, 0, pair(H + 10 + mh - h2)},
        {"en dessous, près du bas", 1, 100, 1000, 0, 0, 0, 1029 - H},
        {"à gauche, près du bord", 2, 30, 100, 100, 0, 0, 0},
        {"à gauche, loin du bord", 1, 600, 100, 690, 0, pair(600 - w2), 0},
        {"à droite, loin du bord", 1, W + 5, 100, 0, 0, pair(W + 5 + mw - w2), 0},
        {"à droite, près du bord", 2, 1120, 100, 0, 0, 1141 - W, 0},
        {"coin bas droit", 1, 1100, 1000, 0, 0, 1141 - W, 1029 - H},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        e.ModeJeu = c.étape;
        e.Niveau = 1;
        // Object 5 of the stage; in stage 2 it is catalogue entry 88.
        TypeObjet& o = e.Objets[IndiceGlobal(c.étape, 5)];
        o.X = static_cast<std::int16_t>(c.x);
        o.Y = static_cast<std::int16_t>(c.y);
        PlacerMarqueursEtape(f, c.étape);
        f.Pays[5]->resize(mw, mh);
        f.BarreH->setValue(c.dx);
        f.BarreV->setValue(c.dy);
        AmenerObjetEnVue(f, 5);
        EXPECT_EQ(f.BarreH->value(), c.attenduH);
        EXPECT_EQ(f.BarreV->value(), c.attenduV);
        EXPECT_EQ(f.ImageRégion[0]->pos(), QPoint(-c.attenduH, -c.attenduV));
        EXPECT_EQ(f.Pays[5]->pos(), QPoint(c.x - c.attenduH, c.y - c.attenduV));
        EXPECT_LE(f.BarreV->value(), f.BarreV->maximum());
        EXPECT_LE(f.BarreH->value(), f.BarreH->maximum());
    }
    // Sent to the map's end: 4 less than the bar's maximum.
    EXPECT_EQ(f.BarreH->maximum() - f.BarreH->value(), 4);
    EXPECT_EQ(f.BarreV->maximum() - f.BarreV->value(), 4);
}

TEST_F(MiseEnPage, UneCarteQuiTientNeDéfileJamaisSurCetAxe)
{
    fixerZone(QRect(0, 0, 1400, 740));   // fits across, not down
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    ASSERT_FALSE(visible(f.BarreH));
    ASSERT_TRUE(visible(f.BarreV));
    e.ModeJeu = 1;
    TypeObjet& o = e.Objets[IndiceGlobal(1, 3)];
    o.X = 1130;
    o.Y = 900;
    PlacerMarqueursEtape(f, 1);
    f.Pays[3]->resize(40, 20);
    AmenerObjetEnVue(f, 3);
    EXPECT_EQ(f.BarreH->value(), 0);
    EXPECT_EQ(f.ImageRégion[0]->x(), 0);
    EXPECT_EQ(f.BarreV->value(), 1029 - f.carte->height());
}

TEST_F(MiseEnPage, LOrigineDeLaCarteEstLeCoinDeLaCarteAffichée)
{
    fixerZone(QRect(0, 0, 1024, 740));
    EcranPrincipal& f = ouvrir();
    f.show();
    // The click test counts from the viewport's outer corner: the map pixel under the cursor
    // is the one it finds, scrolled or not.
    for (const QPoint défilement : {QPoint(0, 0), QPoint(37, 91)}) {
        f.BarreH->setValue(défilement.x());
        f.BarreV->setValue(défilement.y());
        const QPoint pixel(400, 300);
        const QPoint écran = f.ImageRégion[0]->mapToGlobal(pixel);
        EXPECT_EQ(écran - etat->OrigineCarte.topLeft() + défilement, pixel);
    }
    // Moved on the screen (by the user or the window manager), the window keeps its clicks right.
    f.move(f.pos() + QPoint(30, 20));
    EXPECT_EQ(etat->OrigineCarte.topLeft(), f.carte->mapToGlobal(QPoint(0, 0)));
    const QPoint pixel(10, 10);
    EXPECT_EQ(f.ImageRégion[0]->mapToGlobal(pixel) - etat->OrigineCarte.topLeft() + QPoint(37, 91), pixel);
}

TEST_F(MiseEnPage, UnRedimensionnementRefaitLaMiseEnPageDansLaZoneClient)
{
    fixerZone(QRect(0, 0, 1600, 1150));
    EcranPrincipal& f = ouvrir();
    f.show();
    QCoreApplication::processEvents();
    // The whole map fits: no bar.
    ASSERT_TRUE(f.BarreH->isHidden());
    ASSERT_TRUE(f.BarreV->isHidden());
    const QPoint écartChiffres = f.Digit[1]->pos() - f.BoîteScore->pos();
    const int écartScore = f.BoîteScore->y() - f.BoîteRestants->y();

    // Restored to a smaller window: the viewport and its bars follow the client area, the play
    // column stays whole at its right.
    struct Cas {
        QSize taille;
        bool barreH, barreV;
    };
    for (const Cas& c : {Cas{QSize(900, 640), true, true}, Cas{QSize(1500, 700), false, true},
                         Cas{QSize(1000, 1120), true, false}, Cas{QSize(1600, 1150), false, false}}) {
        SCOPED_TRACE(c.taille.width());
        f.resize(c.taille);
        QCoreApplication::processEvents();
        ASSERT_EQ(f.size(), c.taille);
        const int largeur = f.zoneClient->width();
        const int hauteur = f.zoneClient->height();
        EXPECT_EQ(visible(f.BarreH), c.barreH);
        EXPECT_EQ(visible(f.BarreV), c.barreV);
        const int zoneCarte = largeur - 200 - 30;
        if (c.barreH) {
            EXPECT_EQ(f.carte->width() + f.BarreV->width() * c.barreV, zoneCarte);
            EXPECT_EQ(f.BarreH->geometry(), QRect(0, 5 + f.carte->height(), f.carte->width(), f.BarreH->height()));
            EXPECT_EQ(f.BarreH->maximum(), 1141 - f.carte->width() + 4);
        } else {
            EXPECT_EQ(f.carte->width() + f.BarreV->width() * c.barreV, 1145);
        }
        if (c.barreV) {
            EXPECT_EQ(f.carte->height() + f.BarreH->height() * c.barreH, hauteur - 5);
            EXPECT_EQ(f.BarreV->geometry(), QRect(f.carte->width(), 5, f.BarreV->width(), f.carte->height()));
            EXPECT_EQ(f.BarreV->maximum(), 1029 - f.carte->height() + 4);
        } else {
            EXPECT_EQ(f.carte->height(), 1029);
        }
        // The play column centred between the map area and the client's right edge.
        const int R = f.carte->width() + f.BarreV->width();   // the bar counted even when hidden
        EXPECT_EQ(f.QueFaire->pos(), QPoint(R + (largeur - R - 200) / 2, 5));
        EXPECT_LE(f.BoîteScore->x() + f.BoîteScore->width(), largeur);
        EXPECT_LE(f.BoutonGruge->x() + f.BoutonGruge->width(), largeur);
        EXPECT_EQ(f.Digit[1]->pos() - f.BoîteScore->pos(), écartChiffres);
        EXPECT_EQ(f.BoîteScore->y() - f.BoîteRestants->y(), écartScore);
        EXPECT_EQ(f.Panneau->LBLParam[1]->pos(), QPoint(R, 5));
        // The hit test counts from where the viewport is now.
        EXPECT_EQ(etat->OrigineCarte, QRect(f.carte->mapToGlobal(QPoint(0, 0)), f.carte->size()));
    }
}

TEST_F(MiseEnPage, UnRedimensionnementGardeLeDéfilementDansSesBornes)
{
    fixerZone(QRect(0, 0, 1024, 740));
    EcranPrincipal& f = ouvrir();
    f.show();
    QCoreApplication::processEvents();
    f.BarreH->setValue(100);
    f.BarreV->setValue(200);
    // Smaller: the map stays where it was scrolled.
    f.resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.BarreH->value(), 100);
    EXPECT_EQ(f.BarreV->value(), 200);
    EXPECT_EQ(f.ImageRégion[0]->pos(), QPoint(-100, -200));
    // Larger, so that less is hidden: the values come down to the new ranges, and the map with them.
    f.resize(1400, 1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.BarreV->value(), f.BarreV->maximum());
    EXPECT_EQ(f.ImageRégion[0]->y(), -f.BarreV->value());
    EXPECT_TRUE(f.BarreH->isHidden());

    // In revision the map takes the column's room; the column keeps its place as outside it.
    f.resize(900, 700);
    QCoreApplication::processEvents();
    const QPoint colonne = f.QueFaire->pos();
    etat->ModeRévision = true;
    f.resize(901, 700);
    f.resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.carte->width() + f.BarreV->width(), f.zoneClient->width() - 30);
    EXPECT_EQ(f.QueFaire->pos(), colonne);
}

TEST_F(MiseEnPage, LaMoletteFaitDéfilerLaCarte)
{
    fixerZone(QRect(0, 0, 1024, 740));
    EcranPrincipal& f = ouvrir();
    f.show();
    QApplication::setWheelScrollLines(3);
    auto molette = [&](QWidget* cible, QPoint angle, Qt::KeyboardModifiers touches) {
        const QPointF local(50, 50);
        QWheelEvent ev(local, cible->mapToGlobal(local), QPoint(), angle, Qt::NoButton, touches, Qt::NoScrollPhase,
                       false);
        QApplication::sendEvent(cible, &ev);
    };
    // One notch down over the map picture: three lines of 20 pixels.
    molette(f.ImageRégion[0], QPoint(0, -120), Qt::NoModifier);
    EXPECT_EQ(f.BarreV->value(), 60);
    EXPECT_EQ(f.ImageRégion[0]->y(), -60);
    EXPECT_EQ(f.BarreH->value(), 0);
    // With Shift, across; a sideways wheel too.
    molette(f.ImageRégion[0], QPoint(0, -120), Qt::ShiftModifier);
    EXPECT_EQ(f.BarreH->value(), 60);
    EXPECT_EQ(f.ImageRégion[0]->x(), -60);
    molette(f.ImageRégion[0], QPoint(120, 0), Qt::NoModifier);
    EXPECT_EQ(f.BarreH->value(), 0);
    // Back up, and never past the ends.
    for (int i = 0; i < 3; ++i)
        molette(f.ImageRégion[0], QPoint(0, 120), Qt::NoModifier);
    EXPECT_EQ(f.BarreV->value(), 0);
    for (int i = 0; i < 30; ++i)
        molette(f.ImageRégion[0], QPoint(0, -120), Qt::NoModifier);
    EXPECT_EQ(f.BarreV->value(), f.BarreV->maximum());
    EXPECT_EQ(f.ImageRégion[0]->y(), -f.BarreV->maximum());

    // Over a marker as over the map.
    etat->ModeJeu = 6;
    PlacerMarqueursEtape(f, 1);
    AfficherTousMarqueurs(f);
    f.BarreV->setValue(0);
    ASSERT_FALSE(f.Pays[1]->isHidden());
    const int y = f.Pays[1]->y();
    molette(f.Pays[1], QPoint(0, -120), Qt::NoModifier);
    EXPECT_EQ(f.BarreV->value(), 60);
    EXPECT_EQ(f.Pays[1]->y(), y - 60);
}

TEST_F(MiseEnPage, LaCarteSuitLeCurseurDeLaBarrePendantQuOnLeTire)
{
    fixerZone(QRect(0, 0, 1024, 740));
    EcranPrincipal& f = ouvrir();
    f.show();
    for (QScrollBar* barre : {f.BarreH, f.BarreV}) {
        barre->setSliderDown(true);
        barre->setSliderPosition(40);
        EXPECT_EQ(barre == f.BarreH ? -f.ImageRégion[0]->x() : -f.ImageRégion[0]->y(), 40)
            << "the map moves before the thumb is let go";
        barre->setSliderPosition(90);
        EXPECT_EQ(barre == f.BarreH ? -f.ImageRégion[0]->x() : -f.ImageRégion[0]->y(), 90);
        barre->setSliderDown(false);
    }
}
