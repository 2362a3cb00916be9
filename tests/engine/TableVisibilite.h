#pragma once
// The marker visibility table: for each mode, level and object state, what becomes of the three
// markers of object 4 (the one asked and on the sheet; the hint is on only for it).
#include "data/Etat.h"
#include "data/Textes.h"

#include <vector>

// Expected state of one marker: shown, hidden, or left as it was.
enum V { Caché = 0, Montré = 1, Inchangé = -1 };

struct LigneVisibilité {
    const char* cas;
    int mode, niveau, carte;
    bool apprentissage, aide, fiche, exclu, placé;
    V pays, envers, appr;
};

inline const std::vector<LigneVisibilité>& TableVisibilité()
{
    static const std::vector<LigneVisibilité> lignes{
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
    return lignes;
}

// The state of a row for object i: mode, level, stage shown, learning and hint, the object
// asked and on the sheet, and its set-up and found flags.
inline void PréparerLigne(Etat& e, const LigneVisibilité& l, int i)
{
    e.ModeJeu = l.mode;
    e.Niveau = l.niveau;
    e.CarteAffichée = l.carte;
    e.ModeApprentissage = l.apprentissage;
    e.AideActive = l.aide;
    e.NumObjetCherché = i;
    e.NumObjetFiche = i;
    TypeObjet& o = e.Objets[IndiceGlobal(l.carte, i)];
    o.Exclu = l.exclu;
    o.Placé = l.placé;
}
