/*
 * Turns a saved game into fixed 128-byte records and back. Reading walks the bytes with Curseur,
 * one item per record, fills a freshly cleared ContenuPartie and refuses any value the writer
 * never produces, then compares the whole size with the size the counts give. Writing goes the
 * other way: ContenuDepuisEtat copies the state into the same shape, and OctetsPartie pads each
 * item to a record in the order Corps reads them. A checked ContenuPartie reaches the game only
 * through the two Appliquer functions, the header part first and the play part after the stages
 * are prepared.
 */
#include "data/PartieEnregistree.h"

#include "data/FichierLancement.h"
#include "data/Textes.h"
#include "platform/CodePage.h"
#include "platform/FichierEnregistrements.h"
#include "platform/FichiersSurs.h"

#include <algorithm>

namespace {

// Four levels of ten rows: together they give MaxScoresPartie (40), and they bound the per-level
// count checked while reading.
constexpr int NbNiveaux = 4;
constexpr int NbRangs = 10;
// The largest file the writer makes: 3 + 3 + 40 + 4 + 83 + 798 records. Anything much bigger is
// not a saved game and is not read into memory whole.
constexpr qint64 TailleMaxLue = 1024 * TailleEnregistrementPartie;

// Walks the records of a file's bytes, each item in the next record. The last record may be
// shorter than 128 bytes here: the size is judged whole once the counts are known.
class Curseur {
public:
    // Holds a reference, so the bytes must outlive the cursor; in LireOctetsPartie both live in
    // the same call.
    explicit Curseur(const QByteArray& octets) : octets_(octets) {}

    // Gives false once the start is at or past the end, so a truncated file fails at its first
    // missing item. mid() clips the last record to what remains: 300 bytes give records of 128,
    // 128 and 44.
    bool Suivant(LecteurEnregistrement& r)
    {
        const qint64 début = suivant_ * TailleEnregistrementPartie;
        if (début >= octets_.size())
            return false;
        r = LecteurEnregistrement(octets_.mid(début, TailleEnregistrementPartie));
        ++suivant_;
        return true;
    }
    // Each of these reads one item from a record of its own and ignores the rest of that record.
    // False when no record is left or the record's reader refuses the item.
    bool Entier(std::int16_t& v)
    {
        LecteurEnregistrement r;
        return Suivant(r) && r.Entier(v);
    }
    bool Long(std::int32_t& v)
    {
        LecteurEnregistrement r;
        return Suivant(r) && r.Long(v);
    }
    bool Texte(QString& t)
    {
        LecteurEnregistrement r;
        return Suivant(r) && r.Texte(t);
    }

private:
    const QByteArray& octets_;
    // A record index, not a byte offset.
    qint64 suivant_ = 0;
};

// The size that the file's own counts give: every item in a whole record of its own.
qint64 TailleAttendue(const ContenuPartie& p)
{
    // 3 records for version, language and set-up name, 4 for stage, player, level and score, one
    // per object of the stage, and a flag and points for each of the 3 columns of every catalogue
    // entry. Stage 1 under another set-up: 3 + 4 + 83 + 798 = 888 records, 113664 bytes.
    qint64 enregistrements = 3 + 4 + NbObjets(p.ModeJeu) + 2 * 3 * NbObjetsTotal;
    if (p.NomFichierParam == NomParamétrageTemporaire)
        enregistrements += 3 + p.Scores.size();
    return enregistrements * TailleEnregistrementPartie;
}

// Only the two values the writer uses count as booleans. Anything else makes the file unreadable
// rather than true or false, and b is left untouched.
bool Drapeau(std::int16_t v, bool& b)
{
    if (v != Vrai && v != Faux)
        return false;
    b = v == Vrai;
    return true;
}

// Items come in the exact order OctetsPartie writes them. The first failure returns Illisible and
// leaves p partly filled.
LecturePartie Corps(Curseur& c, qint64 taille, int nbLangues, ContenuPartie& p)
{
    std::int16_t v = 0;
    // The language must be one of those loaded; with nbLangues at 0, every file fails here.
    if (!c.Entier(v) || v < 1 || v > nbLangues)
        return LecturePartie::Illisible;
    p.Langue = v;
    if (!c.Texte(p.NomFichierParam))
        return LecturePartie::Illisible;

    // The same test as the writer and TailleAttendue: only the temporary set-up carries a stage
    // order and scores.
    if (p.NomFichierParam == NomParamétrageTemporaire) {
        for (int i = 1; i <= 2; ++i) {
            if (!c.Entier(v) || v < 0 || v > 2)
                return LecturePartie::Illisible;
            p.OrdreEtapes[i] = v;
        }
        std::int16_t n = 0;
        // At most 40 rows, four levels of ten.
        if (!c.Entier(n) || n < 0 || n > MaxScoresPartie)
            return LecturePartie::Illisible;
        std::array<int, NbNiveaux + 1> parNiveau{};
        for (int i = 0; i < n; ++i) {
            LecteurEnregistrement r;
            TypeScoreFichier s;
            if (!c.Suivant(r) || !r.Texte(s.Score.Nom) || !r.Long(s.Score.Valeur) || !r.Entier(s.Niveau))
                return LecturePartie::Illisible;
            // The level is tested before it indexes parNiveau, so the index stays in 1..4. The
            // increment then refuses an eleventh row for one level, which AppliquerEnTêtePartie
            // relies on when it stores rows in a ten-row table.
            if (s.Niveau < 1 || s.Niveau > NbNiveaux || ++parNiveau[s.Niveau] > NbRangs)
                return LecturePartie::Illisible;
            p.Scores.push_back(s);
        }
    }

    LecteurEnregistrement étape;
    std::int16_t apprentissage = 0;
    if (!c.Suivant(étape) || !étape.Entier(v) || v < 1 || v > 2)
        return LecturePartie::Illisible;
    p.ModeJeu = v;
    // Unlike the strict flags elsewhere, a missing second item or any value but Vrai reads as
    // ranked.
    p.ModeApprentissage = étape.Entier(apprentissage) && apprentissage == Vrai;

    if (!c.Texte(p.Joueur) || p.Joueur.size() > MaxNomJoueur)
        return LecturePartie::Illisible;
    if (!c.Entier(v) || v < 1 || v > NbNiveaux)
        return LecturePartie::Illisible;
    p.Niveau = v;
    // A game is saved only with points left: at 0 or below it is lost, not saved.
    if (!c.Long(p.Score) || p.Score <= 0)
        return LecturePartie::Illisible;

    const int nb = NbObjets(p.ModeJeu);
    // 84 entries so that numbers 1 to 83, the largest stage, index directly.
    std::array<bool, 84> vu{};
    int restants = nb;
    for (int i = 1; i <= nb; ++i) {
        LecteurEnregistrement r;
        std::int16_t numéro = 0, drapeau = 0;
        bool placé = false;
        if (!c.Suivant(r) || !r.Entier(numéro) || !r.Entier(drapeau) || !Drapeau(drapeau, placé))
            return LecturePartie::Illisible;
        // Each object of the stage once, so that the remaining count matches the flags.
        if (numéro < 1 || numéro > nb || vu[numéro])
            return LecturePartie::Illisible;
        vu[numéro] = true;
        p.Placé[numéro] = placé;
        // The bool counts as 0 or 1: 83 objects with 82 placed leave 1.
        restants -= placé;
    }
    // A stage with nothing left to find is never saved: the game would have moved on.
    if (restants == 0)
        return LecturePartie::Illisible;

    // Every catalogue entry, not just the stage in play: three columns each, a flag record then a
    // points record.
    for (int k = 1; k <= NbObjetsTotal; ++k) {
        for (int j = 0; j <= 2; ++j) {
            std::int16_t trouvé = 0;
            bool b = false;
            if (!c.Entier(trouvé) || !Drapeau(trouvé, b) || !c.Long(p.PointsPerdus[k][j]))
                return LecturePartie::Illisible;
            p.Trouvé[k][j] = b;
        }
    }
    // Every record whole, and nothing after the last one.
    return taille == TailleAttendue(p) ? LecturePartie::Lue : LecturePartie::Illisible;
}

}   // namespace

// The version is checked before anything else, so a file of another version is told apart from a
// damaged one. The size of the whole array is carried to the final comparison.
LecturePartie LireOctetsPartie(const QByteArray& octets, const QString& versionProgramme, int nbLangues,
                               ContenuPartie& contenu)
{
    contenu = ContenuPartie{};
    Curseur c(octets);
    if (!c.Texte(contenu.Version))
        return LecturePartie::Illisible;
    if (contenu.Version != versionProgramme)
        return LecturePartie::AutreVersion;
    return Corps(c, octets.size(), nbLangues, contenu);
}

LecturePartie LireFichierPartie(const QString& chemin, const QString& versionProgramme, int nbLangues,
                                ContenuPartie& contenu)
{
    // Cleared here too, because a failed read returns before LireOctetsPartie would clear it.
    contenu = ContenuPartie{};
    // A regular file only: a pipe (or a link to one) would hold the program waiting for a writer.
    QByteArray octets;
    // Any outcome but Lu is Illisible.
    if (LireFichierBorné(chemin, TailleMaxLue, octets) != IssueLecture::Lu)
        return LecturePartie::Illisible;
    return LireOctetsPartie(octets, versionProgramme, nbLangues, contenu);
}

// The placed flags are taken from the stage's catalogue entries and renumbered from 1, as the file
// keeps them.
ContenuPartie ContenuDepuisEtat(const Etat& e)
{
    ContenuPartie p;
    p.Version = e.VersionProgramme;
    p.Langue = e.Langue;
    p.NomFichierParam = e.NomFichierParam;
    if (p.NomFichierParam == NomParamétrageTemporaire) {
        p.OrdreEtapes = e.OrdreEtapes;
        for (int niveau = 1; niveau <= NbNiveaux; ++niveau)
            for (int rang = 0; rang < std::clamp(e.NbScores[niveau], 0, NbRangs); ++rang)
                p.Scores.push_back(
                    TypeScoreFichier{e.MeilleursScores[niveau][rang], static_cast<std::int16_t>(niveau)});
    }
    p.ModeJeu = e.ModeJeu;
    p.ModeApprentissage = e.ModeApprentissage;
    p.Joueur = e.Joueur;
    p.Niveau = e.Niveau;
    p.Score = e.Score;
    for (int i = 1; i <= NbObjets(e.ModeJeu); ++i)
        p.Placé[i] = e.Objets[IndiceGlobal(e.ModeJeu, i)].Placé;
    for (int k = 1; k <= NbObjetsTotal; ++k) {
        for (int j = 0; j <= 2; ++j) {
            p.Trouvé[k][j] = e.Objets[k].Trouvé[j];
            p.PointsPerdus[k][j] = e.Objets[k].PointsPerdus[j];
        }
    }
    return p;
}

bool NomParamétrageEnregistrable(const QString& nom)
{
    // A path the code page cannot keep would name another file when read back.
    const QByteArray octets = EncoderWindows1252(nom);
    // Encoding and decoding again changes any character outside the code page, so the comparison
    // fails. 126 bytes is the room a record leaves after the length.
    return octets.size() <= MaxTexteEnregistrement && DécoderWindows1252(octets) == nom;
}

// One bad item sets ok to false, but the rest are still appended. The bytes are then dropped as a
// whole, so a partial file is never returned.
std::optional<QByteArray> OctetsPartie(const ContenuPartie& p)
{
    QByteArray octets;
    bool ok = true;
    auto ajouter = [&](const ElémentEnregistrement& élément) {
        if (!élément.Valide() || élément.Octets().size() > TailleEnregistrementPartie) {
            ok = false;
            return;
        }
        octets.append(élément.Octets());
        // Zero padding up to a full record, so each item starts at a multiple of 128 as Curseur
        // expects.
        octets.append(TailleEnregistrementPartie - élément.Octets().size(), '\0');
    };
    auto entier = [](int v) { return ElémentEnregistrement().Entier(static_cast<std::int16_t>(v)); };

    ajouter(ElémentEnregistrement().Texte(p.Version));
    ajouter(entier(p.Langue));
    ajouter(ElémentEnregistrement().Texte(p.NomFichierParam));
    if (p.NomFichierParam == NomParamétrageTemporaire) {
        ajouter(entier(p.OrdreEtapes[1]));
        ajouter(entier(p.OrdreEtapes[2]));
        ajouter(entier(static_cast<int>(p.Scores.size())));
        for (const TypeScoreFichier& s : p.Scores)
            ajouter(ElémentEnregistrement().Texte(s.Score.Nom).Long(s.Score.Valeur).Entier(s.Niveau));
    }
    // The stage and the learning flag share one record, as Corps reads them.
    ajouter(entier(p.ModeJeu).Entier(p.ModeApprentissage ? Vrai : Faux));
    ajouter(ElémentEnregistrement().Texte(p.Joueur));
    ajouter(entier(p.Niveau));
    ajouter(ElémentEnregistrement().Long(p.Score));
    for (int i = 1; i <= NbObjets(p.ModeJeu); ++i)
        ajouter(entier(i).Entier(p.Placé[i] ? Vrai : Faux));
    for (int k = 1; k <= NbObjetsTotal; ++k) {
        for (int j = 0; j <= 2; ++j) {
            ajouter(entier(p.Trouvé[k][j] ? Vrai : Faux));
            ajouter(ElémentEnregistrement().Long(p.PointsPerdus[k][j]));
        }
    }
    if (!ok)
        return std::nullopt;
    return octets;
}

bool EcrireOctetsPartie(const QString& chemin, const QByteArray& octets) { return RemplacerFichier(chemin, octets); }

void AppliquerEnTêtePartie(Etat& e, const ContenuPartie& p)
{
    // Emptied first, so the file's rows replace the tables instead of adding to them. Under
    // another set-up the tables stay empty here.
    ViderMeilleursScores(e);
    e.Langue = p.Langue;
    e.NomFichierParam = p.NomFichierParam;
    if (p.NomFichierParam == NomParamétrageTemporaire) {
        e.OrdreEtapes[1] = p.OrdreEtapes[1];
        e.OrdreEtapes[2] = p.OrdreEtapes[2];
        for (const TypeScoreFichier& s : p.Scores) {
            const int L = s.Niveau;
            // Rows go in file order at NbScores[L], counting up from the emptied table.
            e.MeilleursScores[L][e.NbScores[L]] = s.Score;
            ++e.NbScores[L];
        }
    }
    e.ModeJeu = p.ModeJeu;
    e.Joueur = p.Joueur;
    e.Niveau = p.Niveau;
    e.ModeApprentissage = p.ModeApprentissage;
    // The lamp cannot have been used in a saved learning game, and a ranked game has no lamp.
    e.AssistanceUtilisée = false;
}

// Only the stage in play has its flags and count rebuilt. The count starts at the stage's object
// count and drops once per placed object: 50 objects with 12 placed leave 38.
void AppliquerJeuPartie(Etat& e, const ContenuPartie& p)
{
    e.Score = p.Score;
    const int s = p.ModeJeu;
    e.NbRestants[s] = NbObjets(s);
    for (int n = 1; n <= NbObjets(s); ++n) {
        e.Objets[IndiceGlobal(s, n)].Placé = p.Placé[n];
        if (p.Placé[n])
            --e.NbRestants[s];
    }
    for (int k = 1; k <= NbObjetsTotal; ++k) {
        for (int j = 0; j <= 2; ++j) {
            e.Objets[k].Trouvé[j] = p.Trouvé[k][j];
            e.Objets[k].PointsPerdus[j] = p.PointsPerdus[k][j];
        }
    }
}
