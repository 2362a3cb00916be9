#include "engine/Regles.h"

#include "data/Textes.h"
#include "platform/Horloge.h"

#include <cmath>

std::int32_t PénalitéErreur(int n)
{
    std::int32_t p = 1;
    for (int k = 0; k < n; ++k)
        p *= 4;
    return p;
}

std::int32_t RetirerPoints(Etat& e, std::int32_t total, int n)
{
    const std::int32_t p = PénalitéErreur(n);
    TypeObjet& o = e.Objets[IndiceGlobal(e.ModeJeu, e.NumObjetCherché)];
    o.PointsPerdus[e.ModeJeu] += p;
    o.PointsPerdus[0] += p;
    return total - p;
}

void ChargerPénalitésEnAttente(Etat& e)
{
    if (e.NbErreurs == 0)
        return;
    for (int k = e.NbErreurs; k <= 8; ++k)
        e.Score = RetirerPoints(e, e.Score, k);
}

bool PartieEnCours(const Etat& e)
{
    return !e.PartieIntacte && !e.PartieTerminée && e.ModeJeu != 5;
}

std::int32_t ScorePartiel(const Etat& e)
{
    const int total = e.NbObjetsJoués[1] + e.NbObjetsJoués[2];
    const std::int32_t unité = static_cast<std::int32_t>(std::floor(999999.0 / total));
    std::int32_t score = -999999;
    for (int p = 1; p <= 2; ++p) {
        const int s = e.OrdreEtapes[p];
        if (s == 0)
            break;
        if (s == e.ModeJeu) {
            score += (e.NbObjetsJoués[s] - e.NbRestants[s]) * unité;
            break;
        }
        score += e.NbObjetsJoués[s] * unité;
    }
    return score;
}

void PréparerEtape(Etat& e, int s)
{
    e.NbRestants[s] = 0;
    e.NbObjetsJoués[s] = 0;
    for (int k = 1; k <= NbObjets(s); ++k) {
        TypeObjet& o = e.Objets[IndiceGlobal(s, k)];
        if (e.ModeJeu < 3)
            o.Trouvé[s] = false;
        if (o.Exclu) {
            o.Placé = true;
        } else {
            o.Placé = false;
            ++e.NbRestants[s];
            ++e.NbObjetsJoués[s];
        }
    }
}

namespace {
// The n-th object of stage s still to find, counting from 1 in number order.
int NièmeNonPlacé(const Etat& e, int s, int n)
{
    int vus = 0;
    for (int k = 1; k <= NbObjets(s); ++k) {
        if (e.Objets[IndiceGlobal(s, k)].Placé)
            continue;
        if (++vus == n)
            return k;
    }
    return 0;
}
}

int TirerObjetSuivant(Etat& e)
{
    const int s = e.ModeJeu;
    if (s < 1 || s > 2)
        return 0;
    const int restants = e.NbRestants[s];
    if (restants <= 0)
        return 0;
    // Single precision, as the draw has always been made.
    const float r = static_cast<float>(Rnd());
    int n = static_cast<int>(std::floor(static_cast<float>(restants) * r + 1.0f));
    if (n > restants)
        n = restants;
    if (n < 1)
        n = 1;
    int c = NièmeNonPlacé(e, s, n);
    if (c == e.NumObjetCherché && restants >= 2) {
        n = n > 1 ? n - 1 : 2;
        c = NièmeNonPlacé(e, s, n);
    }
    e.NumObjetCherché = c;
    return c;
}

int EtapeSuivante(const Etat& e)
{
    int p = 0;
    for (int i = 1; i <= 2; ++i) {
        if (e.OrdreEtapes[i] == e.ModeJeu) {
            p = i;
            break;
        }
    }
    if (p != 1)
        return 0;
    const int suivante = e.OrdreEtapes[2];
    if (suivante < 1 || suivante > 2 || e.NbRestants[suivante] == 0)
        return 0;
    return suivante;
}

void EffacerStatistiques(Etat& e)
{
    for (int s = 1; s <= 2; ++s) {
        for (int k = 1; k <= NbObjets(s); ++k) {
            TypeObjet& o = e.Objets[IndiceGlobal(s, k)];
            o.PointsPerdus = {0, 0, 0};
            o.Trouvé = {false, false, false};
        }
    }
}

int RangDansMeilleursScores(const Etat& e, int niveau, std::int32_t score)
{
    const int nb = e.NbScores[niveau];
    for (int i = 1; i <= nb; ++i) {
        if (e.MeilleursScores[niveau][i - 1].Valeur < score)
            return i;
    }
    return nb + 1;
}

int PlacerDansMeilleursScores(Etat& e, int niveau, const QString& nom, std::int32_t score)
{
    const int r = RangDansMeilleursScores(e, niveau, score);
    auto& table = e.MeilleursScores[niveau];
    if (e.NbScores[niveau] < 10)
        ++e.NbScores[niveau];
    const int nb = e.NbScores[niveau];
    for (int j = nb; j >= r + 1; --j)
        table[j - 1] = table[j - 2];
    if (r > nb)
        return 0;
    table[r - 1] = TypeScore{nom, score};
    return r;
}
