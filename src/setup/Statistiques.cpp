/*
 * Ranks each stage's objects by lost points, picks their display colours, and exports both stages'
 * rankings as a Windows-1252 text table. TrierParPointsPerdus fills e.Tri, which
 * TexteExportStatistiques reads while building each stage's rows. Because the export leaves stage
 * 2's order in e.Tri, ExporterStatistiques sorts again for the stage on display.
 */
#include "setup/Statistiques.h"

#include "data/Chemins.h"
#include "data/FichierLancement.h"
#include "data/Textes.h"
#include "platform/CodePage.h"
#include "platform/FichiersSurs.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>
#include <vector>

void TrierParPointsPerdus(Etat& e, int étape)
{
    // Sorts the stage's 1-based object numbers by the lost points at index 0, highest first;
    // stable_sort keeps equal values in number order, so losses 3, 5, 3 give 2, 1, 3.
    const int n = NbObjets(étape);
    std::vector<int> liste(n);
    for (int i = 0; i < n; ++i)
        liste[i] = i + 1;
    std::stable_sort(liste.begin(), liste.end(), [&](int a, int b) {
        return e.Objets[IndiceGlobal(étape, a)].PointsPerdus[0] > e.Objets[IndiceGlobal(étape, b)].PointsPerdus[0];
    });
    // e.Tri[p] holds the object number ranked p, counting from 1; slot 0 is not written.
    for (int p = 1; p <= n; ++p)
        e.Tri[p] = liste[p - 1];
}

namespace {
// A colour as the set-up file gives it: 0x00BBGGRR, or a system colour when the top bit is set.
QColor CouleurDepuisValeur(std::uint32_t valeur)
{
    // Any value with the top bit set gives the palette's button colour, whatever its lower bits.
    if (valeur & 0x80000000u)   // system colour 0 is the scroll bars' colour
        return QApplication::palette().color(QPalette::Button);
    // The low byte is red, so 0x0000FF00 gives pure green.
    return QColor(valeur & 0xFF, (valeur >> 8) & 0xFF, (valeur >> 16) & 0xFF);
}
}

QColor CouleurPertes(const Etat& e, int étape, int numéro)
{
    const TypeObjet& o = e.Objets[IndiceGlobal(étape, numéro)];
    // A found object is green when it lost no points at that stage and takes the system colour
    // otherwise; an unfound excluded object takes the system colour, and the rest take
    // CouleurNonTrouvé.
    if (o.Trouvé[étape])
        return o.PointsPerdus[étape] == 0 ? QColor(0x00, 0xFF, 0x00) : CouleurDepuisValeur(0x80000000u);
    if (o.Exclu)
        return CouleurDepuisValeur(0x80000000u);
    return CouleurDepuisValeur(static_cast<std::uint32_t>(CouleurNonTrouvé(e, étape)));
}

QString TexteExportStatistiques(Etat& e)
{
    // The column width is the longest name across all objects of both stages, so the rows of both
    // stages line up.
    int largeur = 0;
    for (int k = 1; k <= NbObjetsTotal; ++k)
        largeur = std::max<int>(largeur, e.Objets[k].Nom.size());
    const QString fin = QStringLiteral("\r\n");
    const QString tirets(largeur, QLatin1Char('-'));

    QString texte;
    texte += e.Textes.value(154) + fin;
    texte += tirets + fin;
    texte += fin;
    texte += e.Textes.value(110) + QStringLiteral(", ") + e.Textes.value(0) + fin;
    texte += tirets + fin;
    texte += fin;
    texte += QString(largeur + 5, QLatin1Char(' ')) + QLatin1Char('\t') + e.Textes.value(72) + fin;

    int ligne = 0;   // object lines, counted through both stages
    for (int étape = 1; étape <= 2; ++étape) {
        TrierParPointsPerdus(e, étape);
        for (int p = 1; p <= NbObjets(étape); ++p) {
            const TypeObjet& o = e.Objets[IndiceGlobal(étape, e.Tri[p])];
            ++ligne;
            // A dashed filler every fourth line guides the eye across the columns.
            const QChar remplissage = ligne % 4 == 0 ? QLatin1Char('-') : QLatin1Char(' ');
            // Each name is padded to largeur + 5 characters before the tab: with largeur 8, a
            // 3-character name gets 10 fillers, followed by the stage's lost points.
            texte += o.Nom + QString(largeur - o.Nom.size() + 5, remplissage) + QLatin1Char('\t')
                + QString::number(o.PointsPerdus[étape]) + QLatin1Char('\t') + fin;
        }
    }
    return texte;
}

QString CheminExportStatistiques(const Etat& e)
{
    return CheminComplet(e.CheminProgramme, QStringLiteral("TORVA_STA.TXT"));
}

std::optional<QString> ExporterStatistiques(Etat& e, int étapeAffichée)
{
    // The text is encoded before the sort, because building it left e.Tri on stage 2's order; the
    // sort restores the order of the stage on display.
    const QByteArray octets = EncoderWindows1252(TexteExportStatistiques(e));
    TrierParPointsPerdus(e, étapeAffichée);

    const QString chemin = CheminExportStatistiques(e);
    // The program's folder is tried first. If that fails and a save folder is set, the same file
    // name is tried there, unless it is the same path. The result is nullopt when neither file is
    // written.
    if (RemplacerFichier(chemin, octets))
        return chemin;
    if (e.RépertoireSauvegarde.isEmpty())
        return std::nullopt;
    const QString repli = CheminComplet(e.RépertoireSauvegarde, QStringLiteral("TORVA_STA.TXT"));
    if (repli != chemin && RemplacerFichier(repli, octets))
        return repli;
    return std::nullopt;
}
