// The sheet viewer: where it opens, what it shows from a file laid out by hand, the object's
// photo, the marker highlighted while it is open, damaged or missing files, what is no sheet
// file in the file's place; opened by clicks on the map in revision mode and on a found object
// in learning mode.
#include "engine/FixturePartie.h"

#include "infosheets/FichiersNonOrdinaires.h"
#include "infosheets/Pompe.h"
#include "platform/Aide.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtEndian>

namespace {

// What one opening of the viewer showed.
struct VueFiche {
    QString titre;
    QPoint position;
    QSize taille;
    QString nom;
    QImage photo;
    QRect rectPhoto;
    QRect rectTexte;
    QString texte;
    bool lectureSeule = false;
    bool modal = false;
    int sujetAide = 0;
    // The markers of the sheet's object while the sheet is open.
    bool paysVisible = false;
    bool invVisible = false;
    bool apprentissageVisible = false;
};

QByteArray longueur(int n)
{
    char b[2];
    qToLittleEndian<quint16>(static_cast<quint16>(n), b);
    return QByteArray(b, 2);
}

class Fiches : public FixturePartie {
protected:
    QVector<VueFiche> vues;

    void SetUp() override
    {
        FixturePartie::SetUp();
        autrePilote = [this](QDialog& d) {
            auto* p = dynamic_cast<Pompe*>(&d);
            ASSERT_NE(p, nullptr);
            VueFiche v;
            v.titre = p->windowTitle();
            v.position = p->pos();
            v.taille = p->size();
            v.nom = p->LBL_Pays->text();
            v.photo = p->IMG_Drapeau->pixmap().toImage();
            v.rectPhoto = p->IMG_Drapeau->geometry();
            v.rectTexte = p->TXT_INFOS->geometry();
            v.texte = p->TXT_INFOS->toPlainText();
            v.lectureSeule = p->TXT_INFOS->isReadOnly();
            v.modal = p->isModal();
            v.sujetAide = SujetAide(p);
            const int n = etat->NumObjetFiche;
            v.paysVisible = f->Pays[n]->isVisible();
            v.invVisible = f->inv[n]->isVisible();
            v.apprentissageVisible = f->Apprentissage.value(n) && f->Apprentissage[n]->isVisible();
            vues.push_back(v);
            p->BTN_OK->click();
        };
        messages.clear();
    }

    QString fichier() const { return QDir(dossierSauvegarde).filePath(QStringLiteral("TORVANE.INF")); }

    // A file laid out byte by byte: record k holds the name and text given for it, the others
    // a name only.
    void écrireFichier(const QMap<int, QByteArray>& textes)
    {
        QByteArray contenu;
        for (int k = 1; k <= 133; ++k) {
            const QByteArray nom = "Fiche " + QByteArray::number(k);
            const QByteArray texte = textes.value(k);
            QByteArray r = longueur(int(nom.size())) + nom + longueur(int(texte.size())) + texte;
            r.append(650 - r.size(), ' ');
            contenu += r;
        }
        QFile sortie(fichier());
        ASSERT_TRUE(sortie.open(QIODevice::WriteOnly));
        sortie.write(contenu);
    }

    void réviser(int étape)
    {
        (étape == 1 ? f->MenuRévisionFleuves : f->MenuRévisionSommets)->trigger();
        ASSERT_EQ(etat->ModeJeu, 6);
    }
};

}   // namespace

TEST(PlacementFiche, BesideTheMarker)
{
    struct Cas {
        int x, w, largeurEcran, gauche;
    };
    const Cas cas[] = {
        {100, 20, 1280, 130},                        // right of the marker, 10 from it
        {858, 20, 1280, 888},                        // 858 + 10 + 20 + 382 = 1270: still right
        {868, 20, 1280, 476},                        // 1280 is not below the screen's width: left, 10 from it
        {1000, 50, 1280, 608}, {392, 10, 700, 10},   // 392 − 10 − 382 = 0: not on the screen, so 10 from the left
        {393, 10, 700, 1},                           // just fits left
        {200, 50, 500, 10},                          // fits on neither side
    };
    for (const Cas& c : cas)
        EXPECT_EQ(GaucheFiche(c.x, c.w, c.largeurEcran), c.gauche) << c.x << " " << c.w << " " << c.largeurEcran;
    // The top depends on the work area only: (bottom − 493) / 2, rounded down.
    EXPECT_EQ(HautFiche(994), 250);
    EXPECT_EQ(HautFiche(995), 251);
    EXPECT_EQ(HautFiche(493), 0);
    EXPECT_EQ(HautFiche(490), -2);
}

TEST_F(Fiches, PhotoDe158EtPhotoTropLarge)
{
    etat->CarteAffichée = 1;
    etat->NumObjetFiche = 7;
    etat->LargeurEcran = 1280;
    etat->BasZoneTravail = 994;
    QPixmap photo(198, 158);
    photo.fill(Qt::green);
    {
        Pompe p(*etat, RepèreFiche{100, 20}, [&](int) { return photo; });
        EXPECT_EQ(p.size(), QSize(382, 493));
        EXPECT_EQ(p.IMG_Drapeau->geometry(), QRect(92, 32, 198, 158));   // centred: (382 − 198) / 2
        EXPECT_EQ(p.TXT_INFOS->geometry(), QRect(8, 195, 369, 264));
        EXPECT_EQ(p.BTN_OK->geometry(), QRect(168, 464, 49, 25));
        EXPECT_EQ(p.LBL_Pays->geometry(), QRect(8, 8, 369, 25));
        EXPECT_EQ(p.pos(), QPoint(130, 250));
    }
    // A photo wider than the sheet is scaled down, proportions kept; the text keeps its room.
    QPixmap large(800, 400);
    large.fill(Qt::blue);
    Pompe p(*etat, RepèreFiche{100, 20}, [&](int) { return large; });
    EXPECT_EQ(p.IMG_Drapeau->size(), QSize(366, 183));
    EXPECT_EQ(p.IMG_Drapeau->x(), 8);
    EXPECT_EQ(p.TXT_INFOS->y(), 32 + 183 + 5);
    EXPECT_GT(p.TXT_INFOS->height(), 100);
}

TEST_F(Fiches, RévisionUnFichierEcritALaMainEtLeRepèreSurligné)
{
    écrireFichier(
        {{5, "Premi\xE8re ligne\r\nDeuxi\xE8me ligne\r\n\r\nQuatri\xE8me \x80 \x9C"}, {84, "Le massif le plus haut"}});
    const QByteArray avant = [&] {
        QFile entrée(fichier());
        entrée.open(QIODevice::ReadOnly);
        return entrée.readAll();
    }();
    réviser(1);
    sons.clear();
    cliquerObjet(5);
    ASSERT_EQ(vues.size(), 1);
    const VueFiche& v = vues[0];
    EXPECT_EQ(v.titre, "Fiche de renseignements");
    EXPECT_EQ(v.nom, etat->Objets[5].Nom);   // the catalogue's name, not the file's
    EXPECT_EQ(v.texte, "Première ligne\nDeuxième ligne\n\nQuatrième € œ");
    EXPECT_TRUE(v.lectureSeule);
    EXPECT_TRUE(v.modal);
    EXPECT_EQ(v.sujetAide, 160);
    EXPECT_EQ(v.taille, QSize(382, 493));
    EXPECT_EQ(v.photo, f->graphismes.photo(5).toImage());
    // Beside the marker, the marker shown as the black shape while the sheet is open.
    const ImageCliquable* repère = f->inv[5];
    EXPECT_EQ(v.position,
              QPoint(GaucheFiche(repère->mapToGlobal(QPoint(0, 0)).x(), repère->width(), etat->LargeurEcran),
                     HautFiche(etat->BasZoneTravail)));
    EXPECT_TRUE(v.invVisible);
    EXPECT_FALSE(v.paysVisible);
    EXPECT_EQ(sons, QVector<QString>{son("carte_hl.wav")});
    // Closed: the marker named again; the file untouched.
    EXPECT_TRUE(f->Pays[5]->isVisible());
    EXPECT_FALSE(f->inv[5]->isVisible());
    QFile lu(fichier());
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    EXPECT_EQ(lu.readAll(), avant);

    // A click where there is no object opens nothing.
    cliquerCarte(QPoint(2, 2));
    EXPECT_EQ(vues.size(), 1);
}

TEST_F(Fiches, CarteDesMontagnesEnregistrement84EtPhoto101)
{
    écrireFichier({{84, "Le massif le plus haut"}, {1, "Le Rhin"}});
    réviser(2);
    cliquerObjet(1);
    ASSERT_EQ(vues.size(), 1);
    EXPECT_EQ(vues[0].nom, etat->Objets[84].Nom);
    EXPECT_EQ(vues[0].texte, "Le massif le plus haut");
    EXPECT_EQ(vues[0].photo, f->graphismes.photo(101).toImage());
    EXPECT_FALSE(vues[0].photo.isNull());
    EXPECT_EQ(vues[0].rectTexte.top(), 32 + vues[0].rectPhoto.height() + 5);
    EXPECT_EQ(vues[0].rectTexte.bottom() + 1, 464 - 5);
    // The red learning marker stands for the object while its sheet is open, then goes.
    EXPECT_TRUE(vues[0].apprentissageVisible);
    EXPECT_FALSE(vues[0].paysVisible);
    EXPECT_FALSE(f->Apprentissage[1]->isVisible());
    EXPECT_TRUE(f->Pays[1]->isVisible());
}

TEST_F(Fiches, FichiersEndommagésOuAbsentsDonnentDesFichesVides)
{
    struct Cas {
        const char* quoi;
        QByteArray contenu;
    };
    QByteArray débordement;
    for (int k = 1; k <= 133; ++k)
        débordement += longueur(3) + "Ain" + longueur(0xFFFF) + QByteArray(650 - 7, 'x');
    const Cas cas[] = {
        {"lengths past the record", débordement},
        {"short file", QByteArray(650 * 2, '\0')},
        {"empty file", QByteArray()},
    };
    réviser(1);
    for (const Cas& c : cas) {
        QFile sortie(fichier());
        ASSERT_TRUE(sortie.open(QIODevice::WriteOnly | QIODevice::Truncate));
        sortie.write(c.contenu);
        sortie.close();
        vues.clear();
        cliquerObjet(40);
        ASSERT_EQ(vues.size(), 1) << c.quoi;
        EXPECT_TRUE(vues[0].texte.isEmpty()) << c.quoi;
        EXPECT_EQ(vues[0].nom, etat->Objets[40].Nom) << c.quoi;
    }
    // A missing file: an empty sheet, and viewing does not create it.
    QFile::remove(fichier());
    vues.clear();
    cliquerObjet(40);
    ASSERT_EQ(vues.size(), 1);
    EXPECT_TRUE(vues[0].texte.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(fichier()));
}

TEST_F(Fiches, ApprentissageUnObjetTrouvéOuvreSaFiche)
{
    écrireFichier({});
    nouvellePartie(Niveau::Apprentissage);
    ASSERT_TRUE(etat->ModeApprentissage);
    const int trouvé = etat->NumObjetCherché;
    trouver();
    ASSERT_TRUE(etat->Objets[IndiceGlobal(etat->CarteAffichée, trouvé)].Placé);
    const int score = etat->Score;
    const int cherché = etat->NumObjetCherché;
    sons.clear();
    cliquerObjet(trouvé);
    ASSERT_EQ(vues.size(), 1);
    EXPECT_EQ(vues[0].nom, etat->Objets[IndiceGlobal(etat->CarteAffichée, trouvé)].Nom);
    EXPECT_EQ(sons, QVector<QString>{son("carte_hl.wav")});
    EXPECT_EQ(etat->Score, score);
    EXPECT_EQ(etat->NumObjetCherché, cherché);

    // Outside learning, a found object opens nothing.
    nouvellePartie(Niveau::Facile);
    const int autre = etat->NumObjetCherché;
    trouver();
    cliquerObjet(autre);
    EXPECT_EQ(vues.size(), 1);
}

// What is no sheet file where the information file is expected: the sheet opens at once with an
// empty description, the large file's first sheet unread, and nothing changes on disk.
TEST_F(Fiches, FichiersSpéciauxDonnentUneFicheVide)
{
    etat->CarteAffichée = 1;
    etat->NumObjetFiche = 1;   // record 1: the large file's sheet
    int n = 0;
    for (const FichierSpécial& c : FichiersSpéciaux) {
        SCOPED_TRACE(c.quoi);
        const QString dossier = PoserDansUnDossier(c, dossierSauvegarde, ++n);
        ASSERT_FALSE(dossier.isEmpty());
        etat->CheminsInfo[1] = QDir(dossier).filePath(QStringLiteral("TORVANE.INF"));
        const QStringList avant = EtatDuDossier(dossier);
        {
            GardeTubes garde(dossier);
            Pompe p(*etat, RepèreFiche{}, [](int) { return QPixmap(); });
            EXPECT_TRUE(p.TXT_INFOS->toPlainText().isEmpty());
            EXPECT_EQ(p.LBL_Pays->text(), etat->Objets[1].Nom);
            EXPECT_FALSE(garde.Débloqué()) << "the viewer waited on the pipe";
        }
        EXPECT_EQ(EtatDuDossier(dossier), avant);
    }
    EXPECT_TRUE(messages.isEmpty());
}
