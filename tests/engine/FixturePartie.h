#pragma once
// Games played through the real main window: the shipped hit map in the program folder, the
// set-up file in the save folder, clicks made at map points where the hit map has each object,
// the new-game dialog and the score windows driven as a player would.
#include "Fixture.h"
#include "mainwindow/Souris.h"

#include "data/AccesRegistre.h"
#include "data/CarteDesPoints.h"
#include "data/Chemins.h"
#include "data/FichierLancement.h"
#include "data/Textes.h"
#include "mainwindow/EcranPrincipal.h"
#include "mainwindow/NouvellePartie.h"
#include "setup/AffichageScores.h"
#include "setup/Stats.h"
#include "startup/Reglages.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <array>
#include <functional>
#include <memory>

// A point of the map picture under which the hit map has each object, per stage (1, 2) and
// number, as the map's generator lists them.
using PointsObjets = std::array<std::array<QPoint, 84>, 3>;

inline const PointsObjets& PointsDesObjets()
{
    static PointsObjets points{};
    static bool lus = false;
    if (!lus) {
        QFile fichier(QStringLiteral(VALDORINE_SOURCE_DIR "/tools/points_reference.json"));
        if (fichier.open(QIODevice::ReadOnly)) {
            const QJsonArray liste = QJsonDocument::fromJson(fichier.readAll()).object().value("points").toArray();
            for (const QJsonValue& v : liste) {
                const QJsonObject o = v.toObject();
                const int étape = o.value("etape").toInt();
                const int numéro = o.value("numero").toInt();
                if (étape >= 1 && étape <= 2 && numéro >= 1 && numéro <= NbObjets(étape))
                    points[étape][numéro] = QPoint(o.value("x").toInt(), o.value("y").toInt());
            }
        }
        lus = true;
    }
    return points;
}

// What a best-scores window showed when it opened.
struct VueMeilleursScores {
    QString titre;
    QString étiquette;
    QStringList noms;   // rows 1 … 10
    QStringList valeurs;
    bool statistiques = false;
    QPoint position;
};

// What a statistics window showed when it opened.
struct VueStatistiques {
    QString titre;
    QStringList noms;   // the 17 rows shown, rivers and lakes
    QStringList pertes;
    QVector<QColor> couleurs;
    int maximumBarre = -1;
    bool fleuvesActif = true;
    bool montsActif = false;
    QStringList nomsMonts;   // after the switch to the mountains
    int maximumBarreMonts = -1;
};

enum class Niveau { Apprentissage, Facile, Moyen, Difficile, Expert };

class FixturePartie : public FixtureValdorine {
protected:
    std::unique_ptr<EcranPrincipal> f;
    const PointsObjets* points = nullptr;

    // The new-game dialog's answer.
    QString nomSaisi = QStringLiteral("Camille");
    Niveau niveauChoisi = Niveau::Facile;
    bool annulerNouvellePartie = false;
    // The best-scores window: open the statistics, and export them from there.
    bool ouvrirStatistiques = false;
    bool exporterStatistiques = false;

    QVector<VueMeilleursScores> fenêtresScores;
    QVector<VueStatistiques> fenêtresStats;
    int dialoguesNouvellePartie = 0;
    // Any other modal window: what to do with it.
    std::function<void(QDialog&)> autrePilote;

    void SetUp() override
    {
        FixtureValdorine::SetUp();
        ASSERT_TRUE(copierFichierLivré(QStringLiteral("torvane.pts"), QStringLiteral("torvane.pts")));
        etat->RépertoireSauvegarde = dossierSauvegarde + QLatin1Char('/');
        etat->RépertoireInformation = dossierSauvegarde + QLatin1Char('/');
        etat->NomFichierParam = CheminComplet(dossierSauvegarde, QStringLiteral("TORVANE.SCL"));
        QDir::setCurrent(dossierSauvegarde);
        etat->Langue = 1;
        ChargerTextes(*etat);
        ASSERT_EQ(CréerClé(CléProgramme), 0);
        ASSERT_TRUE(ChargerPoints(*etat));
        points = &PointsDesObjets();
        for (int étape = 1; étape <= 2; ++étape)
            for (int k = 1; k <= NbObjets(étape); ++k)
                ASSERT_EQ(ObjetSousPoint(*etat, étape - 1, (*points)[étape][k].x(), (*points)[étape][k].y()), k)
                    << "stage " << étape << ", object " << k;
        poserFichierInfo(dossierSauvegarde);
        InstallerPiloteModal([this](QDialog& d) { piloter(d); });
        f = std::make_unique<EcranPrincipal>(*etat);
        f->show();
        FixerAléa([] { return 0.37; });
    }

    void TearDown() override
    {
        f.reset();
        FixtureValdorine::TearDown();
    }

    void piloter(QDialog& d)
    {
        if (auto* np = dynamic_cast<NouvellePartie*>(&d)) {
            ++dialoguesNouvellePartie;
            if (annulerNouvellePartie) {
                np->BoutonAnnuler->click();
                return;
            }
            np->BoîteNomJoueur->setText(nomSaisi);
            QRadioButton* options[] = {np->NiveauApprentissage, np->NiveauFacile, np->NiveauMoyen, np->NiveauDifficile,
                                       np->NiveauExpert};
            options[static_cast<int>(niveauChoisi)]->setChecked(true);
            np->BoutonSortie->click();
            return;
        }
        if (auto* as = dynamic_cast<Affichage_scores*>(&d)) {
            VueMeilleursScores vue;
            vue.titre = as->windowTitle();
            vue.étiquette = as->Etiquette->text();
            for (int i = 1; i <= 10; ++i) {
                vue.noms << as->nomjoueur[i]->text();
                vue.valeurs << as->valeurscore[i]->text();
            }
            vue.statistiques = !as->BoutonStatistiques->isHidden();
            vue.position = as->pos();
            fenêtresScores.push_back(vue);
            if (ouvrirStatistiques && vue.statistiques)
                as->BoutonStatistiques->click();
            as->Command1->click();
            return;
        }
        if (auto* st = dynamic_cast<Stats*>(&d)) {
            VueStatistiques vue;
            vue.titre = st->windowTitle();
            for (int i = 1; i <= 17; ++i) {
                vue.noms << st->NomObjet[i]->text();
                vue.pertes << st->PertePays[i]->text();
                vue.couleurs << st->PertePays[i]->palette().color(QPalette::Window);
            }
            vue.maximumBarre = st->BarreVerticale->maximum();
            vue.fleuvesActif = st->BoutonFleuves->isEnabled();
            vue.montsActif = st->BoutonMonts->isEnabled();
            if (exporterStatistiques)
                st->BoutonSauvegarde->click();
            st->BoutonMonts->click();
            for (int i = 1; i <= 17; ++i)
                vue.nomsMonts << st->NomObjet[i]->text();
            vue.maximumBarreMonts = st->BarreVerticale->maximum();
            fenêtresStats.push_back(vue);
            st->Command1->click();
            return;
        }
        if (autrePilote)
            autrePilote(d);
        else
            d.reject();
    }

    // The control under a point of the map, and the point in its pixels: the marker on top
    // there, else the map picture (also for a point scrolled out of the viewport).
    QWidget* contrôleSous(QPoint carte, QPoint& local) const
    {
        QWidget* vue = f->carte;
        const QPoint dansVue = f->ImageRégion[0]->mapTo(vue, carte);
        QWidget* cible = vue->rect().contains(dansVue) ? vue->childAt(dansVue) : nullptr;
        if (!qobject_cast<ImageCliquable*>(cible))
            cible = f->ImageRégion[0];
        local = cible->mapFrom(vue, dansVue);
        return cible;
    }

    // A click of the mouse on the map at a point of the map, on whatever lies there.
    void cliquerCarte(QPoint carte)
    {
        QPoint local;
        QWidget* cible = contrôleSous(carte, local);
        CliquerSouris(cible, local);
    }

    void doubleCliquerCarte(QPoint carte)
    {
        QPoint local;
        QWidget* cible = contrôleSous(carte, local);
        DoubleCliquerSouris(cible, local);
    }

    // A click on object num of the stage whose markers are shown.
    void cliquerObjet(int num)
    {
        const QPoint p = (*points)[etat->CarteAffichée][num];
        ASSERT_FALSE(p.isNull()) << "no point of object " << num << " in the hit map";
        cliquerCarte(p);
    }

    // The object asked now is found.
    void trouver() { cliquerObjet(etat->NumObjetCherché); }

    // An object of the stage shown that is still to find and is not the one asked.
    int autreObjetATrouver() const
    {
        const int s = etat->CarteAffichée;
        for (int k = 1; k <= NbObjets(s); ++k)
            if (k != etat->NumObjetCherché && !etat->Objets[IndiceGlobal(s, k)].Placé)
                return k;
        return 0;
    }

    void mauvaisClic()
    {
        const int k = autreObjetATrouver();
        ASSERT_NE(k, 0);
        cliquerObjet(k);
    }

    void nouvellePartie(Niveau niveau)
    {
        niveauChoisi = niveau;
        f->FichierNouveau->trigger();
    }

    // Finds every object left in the stage in play; returns when the stage has changed.
    void finirEtape()
    {
        const int s = etat->ModeJeu;
        int garde = 0;
        while (etat->ModeJeu == s && garde++ < 400)
            trouver();
    }

    QString texte(int i) const { return etat->Textes.value(i); }

    int compterMessages(const QString& t) const
    {
        int n = 0;
        for (const MessageAffiché& m : messages)
            n += m.texte == t;
        return n;
    }

    const MessageAffiché* dernierMessage(const QString& t) const
    {
        for (int i = messages.size() - 1; i >= 0; --i)
            if (messages[i].texte == t)
                return &messages[i];
        return nullptr;
    }

    QString son(const char* nom) const { return CheminComplet(etat->CheminProgramme, QString::fromLatin1(nom)); }

    int compterSons(const char* nom) const { return static_cast<int>(sons.count(son(nom))); }

    // The score as the seven boxes show it.
    QString scoreAffiché() const
    {
        QString t = f->Digit[0]->text();
        for (int i = 6; i >= 1; --i)
            t += f->Digit[i]->text();
        return t;
    }

    QString resteAffiché() const { return f->Reste[3]->text() + f->Reste[2]->text() + f->Reste[1]->text(); }
};
