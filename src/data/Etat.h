#pragma once
// The program's shared state: one instance for the program, a fresh one per test.
#include <QDate>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>
#include <vector>

// Booleans kept as in the files: True = -1, False = 0.
using Booléen = std::int16_t;
constexpr Booléen Vrai = -1;
constexpr Booléen Faux = 0;

struct TypeObjet {
    std::int16_t Y = 0;
    std::int16_t X = 0;
    bool Placé = false;
    QString Nom;
    bool Exclu = false;
    std::uint8_t Région = 0;
    std::array<std::int32_t, 3> PointsPerdus{};   // 0: whole game, 1 and 2: per stage
    std::array<bool, 3> Trouvé{};
};

struct TypeScore {
    QString Nom;
    std::int32_t Valeur = 0;   // 0: empty row
};

struct TypeScoreFichier {
    TypeScore Score;
    std::int16_t Niveau = 0;
};

struct TypeSegment {
    std::uint8_t Couche = 0;
    std::int16_t X = 0;
    std::uint8_t Objet = 0;
};

// One program of the series. Versions are texts compared as texts; 01/01/1900 means no date,
// and an entry taken from the resources has the zero date 30/12/1899 as its installed date.
struct TypeLogiciel {
    QString Nom;                // the program's key (registry subkey, Updates value, page entries)
    QString Titre;              // shown in the news reminder; may be empty
    QString VersionInstallée;   // empty: not installed; "0.00": subkey without a readable version
    QDate DateInstallée;
    QString VersionConnue;   // latest version known
    QDate DateConnue;
};

// One display mode: width, height, bits per pixel.
struct TypeModeAffichage {
    std::int32_t Largeur = 0;
    std::int32_t Hauteur = 0;
    std::int32_t Bits = 0;
};

// What the main window is doing (ModeJeu); 3 is never used. A stage in play is its own number.
namespace Modes {
constexpr int Aucun = 0;                 // no game
constexpr int Fleuves = 1;               // playing stage 1, rivers and lakes
constexpr int Montagnes = 2;             // playing stage 2, mountains and summits
constexpr int DéfinirParamétrage = 4;    // a set-up being defined
constexpr int AfficherParamétrage = 5;   // the current set-up shown
constexpr int Révision = 6;
}

// The stages, in CarteAffichée, OrdreEtapes and the per-stage counts (0: none).
namespace Etapes {
constexpr int Aucune = 0;
constexpr int Fleuves = 1;
constexpr int Montagnes = 2;
}

// The levels (Niveau); 0 before the first game. Learning plays at Facile.
namespace Niveaux {
constexpr int Aucun = 0;
constexpr int Facile = 1;
constexpr int Moyen = 2;
constexpr int Difficile = 3;
constexpr int Expert = 4;
}

constexpr int NbObjetsTotal = 133;
constexpr int MaxSegments = 26001;   // runs per hit-map layer
constexpr int MaxLignes = 1143;      // entries of DébutLigne per layer

struct Etat {
    // Start-up and settings
    QString SautLigne = QStringLiteral("\r\n");
    QString CheminProgramme;
    QString VersionProgramme;
    int Langue = 1;
    int NbLangues = 1;
    int NbTextes = 0;
    QStringList Textes;
    QStringList FichiersAide;
    QStringList FichiersInfo;
    QStringList CheminsInfo;
    QString Joueur;
    QString RépertoireSauvegarde;
    QString RépertoireInformation;
    QString NomFichierParam;
    QString SonSystèmeExclamation, SonSystèmeAsterisk, SonSystèmeHand, SonSystèmeQuestion;

    // Objects and hit map
    std::array<TypeObjet, NbObjetsTotal + 1> Objets{};   // entry 0 stays empty
    std::array<std::vector<TypeSegment>, 2> Segments{std::vector<TypeSegment>(MaxSegments),
                                                     std::vector<TypeSegment>(MaxSegments)};
    std::array<std::array<std::int16_t, MaxLignes>, 2> DébutLigne{};
    QString FichierPoints;

    // Game
    int ModeJeu = Modes::Aucun;
    int CarteAffichée = 0;
    int Niveau = 0;
    bool ModeApprentissage = false;
    bool AideActive = false;
    bool AssistanceUtilisée = false;
    bool PartieIntacte = true;
    bool PartieTerminée = false;
    bool ModeRévision = false;
    bool StatsDisponibles = false;
    bool SonActif = true;
    bool ConseilAffiché = false;
    std::array<int, 3> OrdreEtapes{};     // entries 1 and 2; 0 = none
    std::array<int, 3> NbRestants{};      // per stage
    std::array<int, 3> NbObjetsJoués{};   // per stage
    std::int32_t Score = 0;
    int NumObjetCherché = 0;
    int NbErreurs = 0;
    int NumObjetFiche = 0;
    int NiveauAffiché = 0;
    bool UtiliserAuLancement = false;

    // Best scores, levels 1 to 4
    std::array<std::array<TypeScore, 10>, 5> MeilleursScores{};
    std::array<int, 5> NbScores{};
    // Statistics order of the last stage sorted: entries 1 to NbObjets hold object numbers.
    std::array<int, NbObjetsTotal + 1> Tri{};

    // Dialog requests and results
    int ModeDialogue = 0;
    int ModeSélection = 0;
    bool RésultatDialogue = false;

    // Screen
    QRect ZoneTravail;
    QRect OrigineCarte;
    int LargeurEcran = 0, HauteurEcran = 0, CouleursEcran = 0;
    // The loading window's search for a better display mode: entries 1 on hold the modes
    // retained, entry 0 the result; NbModesMax is the upper index.
    QVector<TypeModeAffichage> ModesAffichage;
    std::int16_t NbModesMax = 0;
    int BasZoneTravail = 0;

    // Series of programs
    QVector<TypeLogiciel> ListeLogiciels;   // in the order entries were added; NbLogiciels is its size
};
