/*
 * Implements the game rules as functions over Etat alone; each returns what the screen should
 * change rather than changing it. Each wrong click is charged by PénalitéErreur through
 * RetirerPoints, which books the charge to the asked object's statistics.
 * ChargerPénalitésEnAttente and ChargerPasse charge all pending steps up to 8 at once.
 * PréparerEtape sets Placé and the counts that TirerObjetSuivant, ScorePartiel, EtapeSuivante and
 * AppliquerBonneRéponse read. Lookups use ModeJeu for the asked object and CarteAffichée for an
 * object clicked or shown.
 */
#include "engine/Regles.h"

#include "data/FichierLancement.h"
#include "data/Textes.h"
#include "platform/Horloge.h"

#include <cmath>

std::int32_t PénalitéErreur(int n)
{
    std::int32_t p = 1;
    // Zero or negative n costs 1; the loops in this file charge at most step 8, which costs 4^8 =
    // 65536.
    for (int k = 0; k < n; ++k)
        p *= 4;
    return p;
}

std::int32_t RetirerPoints(Etat& e, std::int32_t total, int n)
{
    const std::int32_t p = PénalitéErreur(n);
    TypeObjet& o = e.Objets[IndiceGlobal(e.ModeJeu, e.NumObjetCherché)];
    // The charge is booked twice, to the stage's entry and to entry 0 for all stages; the caller
    // decides where the returned total goes.
    o.PointsPerdus[e.ModeJeu] += p;
    o.PointsPerdus[0] += p;
    return total - p;
}

void ChargerPénalitésEnAttente(Etat& e)
{
    if (e.NbErreurs == 0)
        return;
    // Example: NbErreurs 3 charges 4^3 through 4^8, 64 + 256 + 1024 + 4096 + 16384 + 65536 =
    // 87360.
    for (int k = e.NbErreurs; k <= 8; ++k)
        e.Score = RetirerPoints(e, e.Score, k);
}

bool PartieEnCours(const Etat& e) { return !e.PartieIntacte && !e.PartieTerminée && e.ModeJeu != 5; }

std::int32_t ScorePartiel(const Etat& e)
{
    const int total = e.NbObjetsJoués[1] + e.NbObjetsJoués[2];
    // No object in play: nothing can have been found, and there is nothing to divide by.
    if (total <= 0)
        return -999999;
    // Example: with 40 objects in play the unit is 24999. Playing mountains second, with 20 rivers
    // done and 15 of 20 mountains found, gives -999999 + 35 × 24999 = -125034. The floor keeps
    // even a full game at or below 0: 40 × 24999 - 999999 = -39.
    const std::int32_t unité = static_cast<std::int32_t>(std::floor(999999.0 / total));
    std::int32_t score = -999999;
    for (int p = 1; p <= 2; ++p) {
        const int s = e.OrdreEtapes[p];
        // A rank with no stage ends the walk; a stage met before ModeJeu counts as wholly found.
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
        // Left-out objects are marked placed, so the draw skips them and the counts leave them
        // out; right after this, NbRestants equals NbObjetsJoués.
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
    // Fewer than n unplaced objects gives 0.
    return 0;
}
}

int TirerObjetSuivant(Etat& e)
{
    const int s = e.ModeJeu;
    // For a mode other than stages 1 and 2, or with nothing left, NumObjetCherché keeps its value.
    if (s < 1 || s > 2)
        return 0;
    const int restants = e.NbRestants[s];
    if (restants <= 0)
        return 0;
    // Single precision, as the draw has always been made.
    const float r = static_cast<float>(Rnd());
    // n is a position among the unplaced objects, counted from 1. With 7 left and r = 0.5,
    // floor(3.5 + 1) = 4. The clamps keep n between 1 and restants if float rounding reaches
    // either end.
    int n = static_cast<int>(std::floor(static_cast<float>(restants) * r + 1.0f));
    if (n > restants)
        n = restants;
    if (n < 1)
        n = 1;
    int c = NièmeNonPlacé(e, s, n);
    // NièmeNonPlacé never returns a placed object, so this check matters only while the previous
    // object is still unplaced. Moving to n - 1, or to 2 when n is 1, picks another position in
    // the same list, and so another object.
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
    // Only the stage of rank 1 has a successor; if the current stage is in rank 2 or not in the
    // order, the game is over.
    if (p != 1)
        return 0;
    const int suivante = e.OrdreEtapes[2];
    // A second stage with no object in play is skipped, which ends the game.
    if (suivante < 1 || suivante > 2 || e.NbRestants[suivante] == 0)
        return 0;
    return suivante;
}

void EffacerStatistiques(Etat& e)
{
    for (int s = 1; s <= 2; ++s) {
        for (int k = 1; k <= NbObjets(s); ++k) {
            TypeObjet& o = e.Objets[IndiceGlobal(s, k)];
            // Entry 0, the total over all stages, is cleared along with the two stage entries.
            o.PointsPerdus = {0, 0, 0};
            o.Trouvé = {false, false, false};
        }
    }
}

// The rule is the set-up file's own, so that a score saved into the tables on disk takes the
// same place as in memory.
int RangDansMeilleursScores(const Etat& e, int niveau, std::int32_t score)
{
    return RangDansTable(e.MeilleursScores[niveau], e.NbScores[niveau], score);
}

int PlacerDansMeilleursScores(Etat& e, int niveau, const QString& nom, std::int32_t score)
{
    return PlacerDansTable(e.MeilleursScores[niveau], e.NbScores[niveau], nom, score);
}

bool ClicRetenu(const Etat& e, int num)
{
    if (num == 0)
        return false;
    const bool enJeu = e.ModeJeu == Modes::Fleuves || e.ModeJeu == Modes::Montagnes;
    const bool sansNiDéjàTrouvés = e.Niveau == Niveaux::Moyen || e.Niveau == Niveaux::Difficile;
    // The object is looked up on the map shown, not on the stage played.
    return !(enJeu && sansNiDéjàTrouvés && e.Objets[IndiceGlobal(e.CarteAffichée, num)].Placé);
}

JugementClic JugerClicObjet(const Etat& e, int num)
{
    const TypeObjet& o = e.Objets[IndiceGlobal(e.CarteAffichée, num)];
    switch (e.ModeJeu) {
    case Modes::DéfinirParamétrage: return JugementClic::BasculerSélection;
    case Modes::Révision: return JugementClic::FicheEnRévision;
    case Modes::Fleuves:
    case Modes::Montagnes: break;
    default: return JugementClic::SansEffet;
    }
    // An unplaced object is judged by its number alone: the asked object is a right answer, any
    // other a wrong one.
    if (!o.Placé)
        return num == e.NumObjetCherché ? JugementClic::BonneRéponse : JugementClic::MauvaiseRéponse;
    if (e.ModeApprentissage)
        return JugementClic::FicheObjetTrouvé;
    // Only Expert counts a found object as a mistake; one left out by the set-up never is.
    if (e.Niveau == Niveaux::Expert && !o.Exclu)
        return JugementClic::MauvaiseRéponse;
    return JugementClic::Ignoré;
}

EffetErreur AppliquerErreur(Etat& e)
{
    EffetErreur r;
    // The step charged is the current count: the first error costs 4^0 = 1, the eighth 4^7 =
    // 16384.
    e.Score = RetirerPoints(e, e.Score, e.NbErreurs);
    // A lost game returns before the count rises, so NbErreurs still names the step that sank the
    // score.
    if (e.Score <= 0) {
        r.partiePerdue = true;
        return r;
    }
    ++e.NbErreurs;
    if (e.NbErreurs <= 8) {
        r.montrerPasse = e.NbErreurs == 1 && e.Niveau == Niveaux::Facile && !e.ModeApprentissage;
        r.montrerLampe = e.NbErreurs == 3 && e.ModeApprentissage;
        return r;
    }
    // The ninth error gives the object up. Nine errors cost 1 + 4 + … + 65536 = 87381 in all, and
    // the count restarts at 0 for the next object.
    r.abandonObjet = true;
    r.aideRetirée = e.AideActive;
    e.AideActive = false;
    e.NbErreurs = 0;
    return r;
}

EffetBonneRéponse AppliquerBonneRéponse(Etat& e)
{
    EffetBonneRéponse r;
    r.masquerPasse = e.Niveau == Niveaux::Facile;
    // With the lamp on, the click only turns it off: the object stays unplaced, the counts are
    // unchanged and trouvé stays false.
    if (e.AideActive) {
        e.AideActive = false;
        return r;
    }
    TypeObjet& o = e.Objets[IndiceGlobal(e.ModeJeu, e.NumObjetCherché)];
    o.Placé = true;
    --e.NbRestants[e.ModeJeu];
    o.Trouvé[e.ModeJeu] = true;
    r.trouvé = true;
    // The last object returns before the tip check, so a stage that ends on its first find shows
    // no tip.
    if (e.NbRestants[e.ModeJeu] == 0) {
        r.finEtape = true;
        return r;
    }
    // NbRestants one below NbObjetsJoués means this is the stage's first find. ConseilAffiché is
    // cleared at each new game, which limits the tip to one per game.
    if (e.NbRestants[e.ModeJeu] == e.NbObjetsJoués[e.ModeJeu] - 1 && e.ModeApprentissage && !e.ConseilAffiché) {
        r.conseil = true;
        e.ConseilAffiché = true;
    }
    return r;
}

void ChargerPasse(Etat& e)
{
    // Unlike ChargerPénalitésEnAttente, this has no guard on 0: a pass with no error charges 4^0
    // through 4^8, 87381 in all.
    for (int k = e.NbErreurs; k <= 8; ++k)
        e.Score = RetirerPoints(e, e.Score, k);
}

VisibilitéMarqueurs VisibilitéMarqueur(const Etat& e, int i, bool fiche)
{
    using V = Visibilité;
    auto montrée = [](bool oui) { return oui ? V::Montrée : V::Cachée; };
    const TypeObjet& o = e.Objets[IndiceGlobal(e.CarteAffichée, i)];
    // An object left out or already found is out of play; indice marks the asked object while the
    // learning lamp is on.
    const bool horsJeu = o.Exclu || o.Placé;
    const bool indice = i == e.NumObjetCherché && e.ModeApprentissage && e.AideActive;
    const bool surlignée = i == e.NumObjetFiche && fiche;

    VisibilitéMarqueurs v;
    // A field not set below stays Inchangée, so its marker is left as it is. Apprentissage is set
    // only at Facile on mountains and in revision on the mountain map.
    switch (e.ModeJeu) {
    case Modes::Aucun:
        v.Pays = V::Cachée;
        v.inv = V::Cachée;
        break;
    case Modes::Fleuves:
        switch (e.Niveau) {
        case Niveaux::Facile:
            // At Facile the hint shows only the shape marker; the name marker appears once an
            // object is out of play.
            v.Pays = montrée(!indice && horsJeu);
            v.inv = montrée(indice);
            break;
        case Niveaux::Moyen:
            v.Pays = V::Cachée;
            v.inv = montrée(horsJeu);
            break;
        case Niveaux::Difficile:
        case Niveaux::Expert:
            v.Pays = V::Cachée;
            v.inv = V::Cachée;
            break;
        default: break;
        }
        break;
    case Modes::Montagnes:
        switch (e.Niveau) {
        case Niveaux::Facile:
            if (indice) {
                v.Pays = V::Cachée;
                v.inv = V::Cachée;
                v.Apprentissage = V::MontréeDevant;
            } else {
                v.Pays = montrée(horsJeu);
                v.inv = montrée(!horsJeu);
                v.Apprentissage = V::Cachée;
            }
            break;
        case Niveaux::Moyen:
            v.Pays = V::Cachée;
            v.inv = montrée(!horsJeu);
            break;
        case Niveaux::Difficile:
        case Niveaux::Expert:
            v.Pays = V::Cachée;
            v.inv = V::Montrée;
            break;
        default: break;
        }
        break;
    case Modes::DéfinirParamétrage:
    case Modes::AfficherParamétrage:
        // In the set-up modes Placé means left out of play.
        v.Pays = montrée(!o.Placé);
        v.inv = montrée(o.Placé);
        break;
    case Modes::Révision:
        // The sheet's object is brought to the front: by the learning marker on the mountain map,
        // by the shape marker otherwise. Every other object shows its name.
        if (surlignée && e.CarteAffichée == Etapes::Montagnes) {
            v.Pays = V::Cachée;
            v.inv = V::Cachée;
            v.Apprentissage = V::MontréeDevant;
        } else if (surlignée) {
            v.Pays = V::Cachée;
            v.inv = V::MontréeDevant;
        } else {
            v.Pays = V::Montrée;
            v.inv = V::Cachée;
            if (e.CarteAffichée == Etapes::Montagnes)
                v.Apprentissage = V::Cachée;
        }
        break;
    default: break;
    }
    return v;
}

IssueClassement ClasserDansMeilleursScores(Etat& e)
{
    // An assisted game is never ranked. A score of exactly 0 counts as a negative entry, since
    // only a score above 0 is positive.
    if (e.AssistanceUtilisée)
        return IssueClassement::AssistanceUtilisée;
    if (PlacerDansMeilleursScores(e, e.Niveau, e.Joueur, e.Score) == 0)
        return IssueClassement::HorsDesDix;
    return e.Score > 0 ? IssueClassement::EntréeScorePositif : IssueClassement::EntréeScoreNégatif;
}
