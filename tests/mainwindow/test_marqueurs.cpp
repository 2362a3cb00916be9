// The markers of the stage shown, the learning markers and the rule of their visibility.
#include "FixtureEcran.h"

#include <QCoreApplication>
#include <QFrame>
#include <QImageReader>

namespace {
class Marqueurs : public FixtureEcran {};

// Expected state of one marker: shown, hidden, or left as it was.
enum V { Caché = 0, Montré = 1, Inchangé = -1 };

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
    struct Ligne {
        const char* cas;
        int mode, niveau, carte;
        bool apprentissage, aide, fiche, exclu, placé;
        V pays, envers, appr;
    };
    // Object 4 is the one asked / on the sheet; the hint is on only for it.
    const Ligne lignes[] = {
        {"0: aucun marqueur", 0, 1, 1, false, false, false, false, true, Caché, Caché, Inchangé},
        {"1/1 indice", 1, 1, 1, true, true, false, false, false, Caché, Montré, Inchangé},
        {"1/1 trouvé", 1, 1, 1, false, false, false, false, true, Montré, Caché, Inchangé},
        {"1/1 exclu", 1, 1, 1, false, false, false, true, false, Montré, Caché, Inchangé},
        {"1/1 à trouver", 1, 1, 1, false, false, false, false, false, Caché, Caché, Inchangé},
        {"1/1 apprentissage sans aide", 1, 1, 1, true, false, false, false, false, Caché, Caché, Inchangé},
        {"1/2 trouvé", 1, 2, 1, false, false, false, false, true, Caché, Montré, Inchangé},
        {"1/2 exclu", 1, 2, 1, false, false, false, true, false, Caché, Montré, Inchangé},
        {"1/2 à trouver", 1, 2, 1, false, false, false, false, false, Caché, Caché, Inchangé},
        {"1/3 trouvé", 1, 3, 1, false, false, false, false, true, Caché, Caché, Inchangé},
        {"1/4 à trouver", 1, 4, 1, false, false, false, false, false, Caché, Caché, Inchangé},
        {"2/1 indice", 2, 1, 2, true, true, false, false, false, Caché, Caché, Montré},
        {"2/1 trouvé", 2, 1, 2, false, false, false, false, true, Montré, Caché, Caché},
        {"2/1 exclu", 2, 1, 2, true, false, false, true, false, Montré, Caché, Caché},
        {"2/1 à trouver", 2, 1, 2, false, false, false, false, false, Caché, Montré, Caché},
        {"2/2 trouvé", 2, 2, 2, false, false, false, false, true, Caché, Caché, Inchangé},
        {"2/2 à trouver", 2, 2, 2, false, false, false, false, false, Caché, Montré, Inchangé},
        {"2/3 trouvé", 2, 3, 2, false, false, false, false, true, Caché, Montré, Inchangé},
        {"2/4 à trouver", 2, 4, 2, false, false, false, false, false, Caché, Montré, Inchangé},
        {"1/0 autre niveau", 1, 0, 1, false, false, false, false, true, Inchangé, Inchangé, Inchangé},
        {"2/5 autre niveau", 2, 5, 2, false, false, false, false, false, Inchangé, Inchangé, Inchangé},
        {"3", 3, 1, 1, false, false, false, false, true, Inchangé, Inchangé, Inchangé},
        {"4 joué", 4, 0, 1, false, false, false, true, false, Montré, Caché, Inchangé},
        {"4 écarté", 4, 0, 1, false, false, false, false, true, Caché, Montré, Inchangé},
        {"5 écarté", 5, 2, 2, false, false, false, false, true, Caché, Montré, Inchangé},
        {"6 fiche, montagnes", 6, 1, 2, false, false, true, false, false, Caché, Caché, Montré},
        {"6 fiche, fleuves", 6, 1, 1, false, false, true, false, false, Caché, Montré, Inchangé},
        {"6 sans fiche, montagnes", 6, 1, 2, false, false, false, false, true, Montré, Caché, Caché},
        {"6 sans fiche, fleuves", 6, 1, 1, false, false, false, true, false, Montré, Caché, Inchangé},
    };
    const int i = 4;
    for (const Ligne& l : lignes) {
        SCOPED_TRACE(l.cas);
        e.ModeJeu = l.mode;
        e.Niveau = l.niveau;
        PlacerMarqueursEtape(f, l.carte);
        ASSERT_EQ(e.CarteAffichée, l.carte);
        e.ModeApprentissage = l.apprentissage;
        e.AideActive = l.aide;
        e.NumObjetCherché = i;
        e.NumObjetFiche = i;
        TypeObjet& o = e.Objets[IndiceGlobal(l.carte, i)];
        o.Exclu = l.exclu;
        o.Placé = l.placé;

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
        EXPECT_EQ(f.graphismes.HauteurPhoto(i), QImageReader(QStringLiteral(":/images/photo/%1.jpg").arg(i)).size().height()) << i;
    EXPECT_EQ(Graphismes::NbImagesDécodées(), 2 * 83 + 3 * 50 + 1);

    // Another window of the run shares the same pictures.
    EcranPrincipal autre(*etat);
    PlacerMarqueursEtape(autre, 1);
    EXPECT_EQ(autre.graphismes.photo(17).cacheKey(), f.graphismes.photo(17).cacheKey());
    EXPECT_EQ(autre.Pays[5]->pixmap().cacheKey(), f.Pays[5]->pixmap().cacheKey());
    EXPECT_EQ(Graphismes::NbImagesDécodées(), 2 * 83 + 3 * 50 + 1);
}

TEST_F(Marqueurs, UnClicSurUnMarqueurEstUnClicSurLaCarteAuCurseur)
{
    EcranPrincipal& f = ouvrir();
    Etat& e = *etat;
    // No stage on the map: nothing is asked of the cursor.
    int lectures = 0;
    PlacerMarqueursEtape(f, 0);
    e.ModeJeu = 1;
    f.ImageRégion_Click(0);
    FixerPositionCurseur([&] { ++lectures; return QPoint(); });
    f.ImageRégion_Click(0);
    f.Pays_Click(1);
    EXPECT_EQ(lectures, 0);

    // A learning marker is judged on the mountains' layer whatever the map shows.
    e.ModeJeu = 4;
    PlacerMarqueursEtape(f, 1);
    f.Apprentissage_Click(3);
    EXPECT_GT(lectures, 0);

    // cliquerCarte delivers the click at the given point.
    const QPoint point = e.OrigineCarte.topLeft() + QPoint(10, 10);
    f.cliquerCarte(point);
    EXPECT_EQ(PositionCurseur(), point);
    f.cliquerMarqueur(EcranPrincipal::TableauMarqueurs::inv, 2, point + QPoint(1, 1));
    EXPECT_EQ(PositionCurseur(), point + QPoint(1, 1));
}
