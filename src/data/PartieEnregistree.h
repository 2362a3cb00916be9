#pragma once
// The saved-game file (*.CAL): its bytes, read and checked whole into a plain record before
// anything of the game is touched, and written to a temporary file renamed only once complete.
// No message and no widget here: the callers word the failures.
#include "data/Etat.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <optional>

// The name of the temporary set-up, whose stage order and best scores the saved game carries.
inline const QString NomParamétrageTemporaire = QStringLiteral("~tmp.~cf");

constexpr int TailleEnregistrementPartie = 128;
constexpr int MaxScoresPartie = 40;                                      // four levels of ten rows
constexpr int MaxNomJoueur = 20;                                         // characters
constexpr int MaxTexteEnregistrement = TailleEnregistrementPartie - 2;   // bytes after the length

// Everything a saved game holds, as read from or to be written to the file.
struct ContenuPartie {
    QString Version;
    int Langue = 1;
    QString NomFichierParam;
    // Only under the temporary set-up:
    std::array<int, 3> OrdreEtapes{};
    QVector<TypeScoreFichier> Scores;   // level 1 rows first, then 2, 3 and 4
    int ModeJeu = 1;                    // the stage in play
    // Kept in the filler of the stage record (-1 learning); files without it read as ranked.
    bool ModeApprentissage = false;
    QString Joueur;
    int Niveau = 1;
    std::int32_t Score = 0;
    // Placé of objects 1 .. NbObjets(ModeJeu) of the stage in play (entry 0 unused).
    std::array<bool, 84> Placé{};
    // Statistics of catalogue entries 1 .. 133 (entry 0 unused).
    std::array<std::array<bool, 3>, NbObjetsTotal + 1> Trouvé{};
    std::array<std::array<std::int32_t, 3>, NbObjetsTotal + 1> PointsPerdus{};
};

enum class LecturePartie {
    Lue,
    AutreVersion,   // the first record is not this program's version text
    Illisible,      // not a regular file, cannot be read, a size other than its counts give,
                    // or a value the writer never produces (a score of 0 or below among them)
};

// Reads and checks a whole file's bytes. On anything but Lue, `contenu` is to be ignored.
LecturePartie LireOctetsPartie(const QByteArray& octets, const QString& versionProgramme, int nbLangues,
                               ContenuPartie& contenu);
// The same from a file: a regular file only (or a link to one), never waiting on a pipe.
LecturePartie LireFichierPartie(const QString& chemin, const QString& versionProgramme, int nbLangues,
                                ContenuPartie& contenu);

// The game in progress as it is to be saved.
ContenuPartie ContenuDepuisEtat(const Etat& e);
// The file's bytes; none when a text does not fit in its record (a set-up path over 126 bytes).
std::optional<QByteArray> OctetsPartie(const ContenuPartie& contenu);
// Writes the bytes to a temporary file in the same folder and renames it to `chemin` only once
// complete; false (and no file left) when that fails.
bool EcrireOctetsPartie(const QString& chemin, const QByteArray& octets);

// Whether the set-up name of the game in progress can be stored and read back as it is: at most
// 126 bytes, every character in the Windows-1252 code page.
bool NomParamétrageEnregistrable(const QString& nom);

// Applying a checked file, in two steps around the preparation of the stages (which resets the
// flags): first the best scores, language, set-up name and stage in play, player and level
// (the set-up file itself is loaded by the caller); then the score, the flags of the stage in
// play with its remaining count, and the statistics of every object.
void AppliquerEnTêtePartie(Etat& e, const ContenuPartie& contenu);
void AppliquerJeuPartie(Etat& e, const ContenuPartie& contenu);
