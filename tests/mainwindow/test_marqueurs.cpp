// The markers of the stage shown, the learning markers and the rule of their visibility.
#include "FixtureEcran.h"
#include "Souris.h"
#include "engine/TableVisibilite.h"

#include "data/CarteDesPoints.h"
#include "engine/Regles.h"

#include <QCoreApplication>
#include <QFrame>
#include <QImageReader>
#include <QScrollBar>

namespace {
class Marqueurs : public FixtureEcran {};

bool visible(const QWidget* w) { return !w->isHidden(); }

// The marker lies above every other child of the viewport.
bool auPremierPlan(const QWidget* w)
{
    const auto enfants = w->parentWidget()->children();
    for (int i = enfants.size() - 1; i >= 0; --i) {
        if (auto* widget = qobject_cast<QWidget*>(enfants[i]))
            return widget == w;
    }
    return false;
}
}

TEST_F(Marqueurs, TableDeVisibilité)
{
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    const int i = 4;
    for (const LigneVisibilité& l : TableVisibilité()) {
        SCOPED_TRACE(l.cas);
        e.ModeJeu = l.mode;
        e.Niveau = l.niveau;
        PlacerMarqueursEtape(f, l.carte);
        ASSERT_EQ(e.CarteAffichée, l.carte);
        PréparerLigne(e, l, i);
        TypeObjet& o = e.Objets[IndiceGlobal(l.carte, i)];

        // Two starting states, so that "unchanged" is seen as such.
        for (bool avant : {false, true}) {
            f.Pays[i]->setVisible(avant);
            f.inv[i]->setVisible(avant);
            f.Apprentissage[i]->setVisible(avant);
            AfficherMarqueur(f, i, l.fiche);
            auto attendu = [&](V v) { return v == Inchangé ? avant : v == Montré; };
            EXPECT_EQ(visible(f.Pays[i]), attendu(l.pays)) << "Pays, avant " << avant;
            EXPECT_EQ(visible(f.inv[i]), attendu(l.envers)) << "inv, avant " << avant;
            EXPECT_EQ(visible(f.Apprentissage[i]), attendu(l.appr)) << "Apprentissage, avant " << avant;
        }
        o.Exclu = false;
        o.Placé = false;
    }
}

TEST_F(Marqueurs, LesMarqueursMontrésParLIndiceOuLaFichePassentDevant)
{
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    e.ModeJeu = 2;
    e.Niveau = 1;
    e.ModeApprentissage = true;
    e.AideActive = true;
    e.NumObjetCherché = 7;
    PlacerMarqueursEtape(f, 2);
    // Behind the map picture once a stage is placed.
    EXPECT_FALSE(auPremierPlan(f.Apprentissage[7]));
    AfficherTousMarqueurs(f);
    EXPECT_TRUE(visible(f.Apprentissage[7]));
    EXPECT_TRUE(auPremierPlan(f.Apprentissage[7]));

    // In revision, the sheet's object then back to its name like the others.
    e.ModeJeu = 6;
    e.NumObjetFiche = 12;
    AfficherMarqueur(f, 12, true);
    EXPECT_TRUE(auPremierPlan(f.Apprentissage[12]));
    EXPECT_FALSE(visible(f.Pays[12]));
    AfficherMarqueur(f, 12, false);
    EXPECT_TRUE(visible(f.Pays[12]));
    EXPECT_FALSE(visible(f.inv[12]));
    EXPECT_FALSE(visible(f.Apprentissage[12]));

    PlacerMarqueursEtape(f, 1);
    AfficherMarqueur(f, 12, true);
    EXPECT_TRUE(visible(f.inv[12]));
    EXPECT_TRUE(auPremierPlan(f.inv[12]));
}

TEST_F(Marqueurs, PlacerMarqueursEtapeCréeRetireEtEmpile)
{
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    e.ModeJeu = 1;
    e.Niveau = 1;

    PlacerMarqueursEtape(f, 1);
    EXPECT_EQ(e.CarteAffichée, 1);
    ASSERT_EQ(f.Pays.size(), 84);
    ASSERT_EQ(f.inv.size(), 84);
    // Map picture, then Pays(1), inv(1), Pays(2), inv(2) … in that order, all hidden and placed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // markers removed before
    QList<QWidget*> ordre;
    for (QObject* o : f.carte->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            ordre.append(w);
    const int débutCarte = ordre.indexOf(f.ImageRégion[0]);
    ASSERT_GE(débutCarte, 0);
    for (int i = 1; i <= 83; ++i) {
        EXPECT_EQ(ordre.value(débutCarte + 2 * i - 1), f.Pays[i]) << i;
        EXPECT_EQ(ordre.value(débutCarte + 2 * i), f.inv[i]) << i;
        EXPECT_FALSE(visible(f.Pays[i]));
        EXPECT_FALSE(visible(f.inv[i]));
        const TypeObjet& o = e.Objets[i];
        EXPECT_EQ(f.Pays[i]->pos(), QPoint(o.X, o.Y));
        EXPECT_EQ(f.inv[i]->pos(), QPoint(o.X, o.Y));
    }
    // The learning markers lie behind the map picture.
    for (int i = 1; i <= 50; ++i)
        EXPECT_LT(ordre.indexOf(f.Apprentissage[i]), débutCarte) << i;

    // Again the same stage: fresh markers, hidden until a visibility pass.
    AfficherTousMarqueurs(f);
    e.Objets[3].Placé = true;
    AfficherTousMarqueurs(f);
    EXPECT_TRUE(visible(f.Pays[3]));
    const ImageCliquable* ancien = f.Pays[3];
    PlacerMarqueursEtape(f, 1);
    EXPECT_NE(f.Pays[3], ancien);
    EXPECT_FALSE(visible(f.Pays[3]));

    // From stage 1 to 2: only 50 of each remain.
    PlacerMarqueursEtape(f, 2);
    EXPECT_EQ(f.Pays.size(), 51);
    EXPECT_EQ(f.inv.size(), 51);
    EXPECT_EQ(e.CarteAffichée, 2);

    // Stage 0: none left, and the visibility pass touches nothing.
    PlacerMarqueursEtape(f, 0);
    EXPECT_EQ(f.Pays.size(), 1);
    EXPECT_EQ(f.inv.size(), 1);
    EXPECT_EQ(e.CarteAffichée, 0);
    AfficherTousMarqueurs(f);
    MasquerMarqueurs(f);
    EXPECT_EQ(f.Pays.size(), 1);
}

TEST_F(Marqueurs, MasquerMarqueursLaisseLesMarqueursDApprentissage)
{
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    e.ModeJeu = 6;
    e.Niveau = 1;
    PlacerMarqueursEtape(f, 2);
    AfficherTousMarqueurs(f);
    f.Apprentissage[9]->show();
    MasquerMarqueurs(f);
    for (int i = 1; i <= 50; ++i) {
        EXPECT_FALSE(visible(f.Pays[i]));
        EXPECT_FALSE(visible(f.inv[i]));
    }
    EXPECT_TRUE(visible(f.Apprentissage[9]));
}

TEST_F(Marqueurs, LesImagesDesMarqueursViennentDeLaBibliothèque)
{
    EcranPrincipal& f = ouvrir();
    PlacerMarqueursEtape(f, 1);
    for (int i = 1; i <= 83; ++i) {
        EXPECT_EQ(f.Pays[i]->pixmap().cacheKey(), f.graphismes.dep(i).cacheKey()) << i;
        EXPECT_EQ(f.inv[i]->pixmap().cacheKey(), f.graphismes.inv(i).cacheKey()) << i;
        EXPECT_EQ(f.Pays[i]->size(), f.graphismes.dep(i).isNull() ? QSize(0, 0) : f.graphismes.dep(i).size());
    }
    PlacerMarqueursEtape(f, 2);
    for (int i = 1; i <= 50; ++i) {
        EXPECT_EQ(f.Pays[i]->pixmap().cacheKey(), f.graphismes.mont(i).cacheKey()) << i;
        EXPECT_EQ(f.inv[i]->pixmap().cacheKey(), f.graphismes.montinv(i).cacheKey()) << i;
        EXPECT_EQ(f.Apprentissage[i]->pixmap().cacheKey(), f.graphismes.Apprentissage(i).cacheKey()) << i;
    }
    // A stage other than 1 or 2 leaves the pictures as they are.
    const qint64 avant = f.Pays[1]->pixmap().cacheKey();
    ChargerImagesEtape(f, 0);
    ChargerImagesEtape(f, 3);
    EXPECT_EQ(f.Pays[1]->pixmap().cacheKey(), avant);
}

TEST_F(Marqueurs, LaBibliothèqueSeChargeUneFoisEtNeLitPasLesCasesVides)
{
    Graphismes g;
    EXPECT_FALSE(g.Chargé());
    const QPixmap& p = g.photo(1);
    EXPECT_TRUE(g.Chargé());
    EXPECT_EQ(&g.photo(1), &p);   // the same picture, not a copy
    for (int i : {0, 84, 90, 100})
        EXPECT_TRUE(g.photo(i).isNull()) << i;
    for (int i : {-1, 151, 1000})
        EXPECT_TRUE(g.photo(i).isNull()) << i;
    EXPECT_TRUE(g.dep(84).isNull());
    EXPECT_TRUE(g.mont(51).isNull());
    g.Décharger();
    EXPECT_FALSE(g.Chargé());
}

TEST_F(Marqueurs, ChaqueImageEstDécodéeÀSaPremièreDemandeEtPartagéeEntreLesFenêtres)
{
    Graphismes::OublierImages();
    EcranPrincipal& f = ouvrir();
    // The idle window decodes nothing of the library, yet sizes the photo box on the tallest photo.
    EXPECT_EQ(Graphismes::NbImagesDécodées(), 0);
    EXPECT_EQ(CalculerHauteurMaxPhotos(f), 245 * 15);
    EXPECT_EQ(Graphismes::NbImagesDécodées(), 0);

    // A stage placed: its two pictures per object, nothing more.
    PlacerMarqueursEtape(f, 1);
    EXPECT_EQ(Graphismes::NbImagesDécodées(), 2 * 83);
    PlacerMarqueursEtape(f, 2);
    EXPECT_EQ(Graphismes::NbImagesDécodées(), 2 * 83 + 3 * 50) << "names, shapes and learning markers";
    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(f.Apprentissage[i]->size(), f.graphismes.Apprentissage(i).size()) << i;
    PlacerMarqueursEtape(f, 1);
    EXPECT_EQ(Graphismes::NbImagesDécodées(), 2 * 83 + 3 * 50) << "kept, not decoded again";

    // A photo when it is asked for; the header's height is the decoded one.
    EXPECT_EQ(f.graphismes.HauteurPhoto(17), f.graphismes.photo(17).height());
    for (int i : {1, 83, 101, 150})
        EXPECT_EQ(f.graphismes.HauteurPhoto(i),
                  QImageReader(QStringLiteral(":/images/photo/%1.jpg").arg(i)).size().height())
            << i;
    EXPECT_EQ(Graphismes::NbImagesDécodées(), 2 * 83 + 3 * 50 + 1);

    // Another window of the run shares the same pictures.
    EcranPrincipal autre(*etat);
    PlacerMarqueursEtape(autre, 1);
    EXPECT_EQ(autre.graphismes.photo(17).cacheKey(), f.graphismes.photo(17).cacheKey());
    EXPECT_EQ(autre.Pays[5]->pixmap().cacheKey(), f.Pays[5]->pixmap().cacheKey());
    EXPECT_EQ(Graphismes::NbImagesDécodées(), 2 * 83 + 3 * 50 + 1);
}

TEST_F(Marqueurs, UnClicSurUnMarqueurEstUnClicSurLaCarteAuPointDuClic)
{
    ASSERT_TRUE(copierFichierLivré(QStringLiteral("torvane.pts"), QStringLiteral("torvane.pts")));
    ASSERT_TRUE(ChargerPoints(*etat));
    EcranPrincipal& f = ouvrir();
    f.show();
    Etat& e = *etat;
    // Defining a set-up: a click on an object flips it in or out of play, once per click.
    e.ModeJeu = 4;
    PréparerEtape(e, 1);
    PréparerEtape(e, 2);
    PlacerMarqueursEtape(f, 1);
    AfficherTousMarqueurs(f);

    // The mouse on marker Pays(i): the object flipped is the one under the point of the map
    // where the mouse was, whichever marker caught it.
    auto objetSous = [&](QWidget* contrôle, QPoint local) {
        const QPoint p = f.ImageRégion[0]->mapFrom(f.carte, contrôle->mapTo(f.carte, local));
        return ObjetSousPoint(e, 0, p.x(), p.y());
    };
    int essais = 0;
    for (int i = 1; i <= 83 && essais < 3; ++i) {
        ImageCliquable* m = f.Pays[i];
        ASSERT_FALSE(m->isHidden());
        for (const QPoint local : {QPoint(1, 1), QPoint(m->width() / 2, m->height() / 2)}) {
            const int sous = objetSous(m, local);
            if (sous == 0)
                continue;
            const bool avant = e.Objets[sous].Placé;
            CliquerSouris(m, local);
            EXPECT_NE(e.Objets[sous].Placé, avant) << "marker " << i;
            DoubleCliquerSouris(m, local);
            EXPECT_EQ(e.Objets[sous].Placé, avant) << "a double-click flips it once, marker " << i;
            ++essais;
            break;
        }
    }
    EXPECT_EQ(essais, 3);

    // The map picture itself, scrolled: the point of the event, the scroll included.
    ASSERT_FALSE(f.BarreV->isHidden());
    f.BarreV->setValue(f.BarreV->maximum());
    ImageCliquable* carte = f.ImageRégion[0];
    for (int i = 1; i <= 83; ++i)
        f.Pays[i]->hide();   // nothing over the map
    QPoint local;
    int sous = 0;
    for (int y = f.BarreV->value() + 20; y < 1029 && sous == 0; y += 7)
        for (int x = 20; x < 600 && sous == 0; x += 7)
            if ((sous = ObjetSousPoint(e, 0, x, y)) != 0)
                local = QPoint(x, y);
    ASSERT_NE(sous, 0);
    const bool avant = e.Objets[sous].Placé;
    CliquerSouris(carte, local);
    EXPECT_NE(e.Objets[sous].Placé, avant);

    // With no stage on the map nothing is judged.
    PlacerMarqueursEtape(f, 0);
    const auto objets = e.Objets;
    CliquerSouris(carte, QPoint(400, 400));
    for (int k = 1; k <= 133; ++k)
        EXPECT_EQ(e.Objets[k].Placé, objets[k].Placé);
}
