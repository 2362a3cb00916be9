// A saved game resumed the way the program resumes one, from a start-up that loaded a set-up file
// to the partial score of the resumed game when it is abandoned.
//
// Input: one byte n, then n records of 128 bytes, the set-up file (none when n is 0), then the
// saved game. The set-up file is ESSAI.SCL in the save folder, which is the current folder: the
// launch file at start-up, and the file that a saved game naming "ESSAI.SCL" loads again.
//
// The saved game's bytes must be refused or accepted without fault, and what is accepted must hold
// only values the game can index with and read back the same once written again; a refused file
// changes nothing; a resumed game has an object to find and, abandoned, a score below every
// finished one.
#include "engine/Partie.h"
#include "Commun.h"
#include "data/FichierLancement.h"
#include "data/PartieEnregistree.h"
#include "engine/Classement.h"
#include "engine/EcranMuet.h"
#include "platform/Horloge.h"
#include "setup/SauvegardePartie.h"

namespace {

const QString Version = QStringLiteral("Version 1.03 du 21/06/2006");
constexpr std::size_t Enregistrement = 128;

// The game's screen with nothing to show; the stage's markers say which map is on.
class EcranPartie : public EcranMuet {
public:
    void PlacerMarqueursEtape(int étape) override { e_->CarteAffichée = étape; }
    Etat* e_ = nullptr;
};

// What a refused file must leave as it was.
struct Repère {
    int ModeJeu, Niveau, Langue;
    std::int32_t Score;
    QString Joueur, NomFichierParam;
    std::array<int, 3> OrdreEtapes, NbRestants;
    std::array<int, 5> NbScores;
    bool operator==(const Repère&) const = default;
};
Repère Relever(const Etat& e)
{
    return {e.ModeJeu,         e.Niveau,      e.Langue,     e.Score,   e.Joueur,
            e.NomFichierParam, e.OrdreEtapes, e.NbRestants, e.NbScores};
}

// The bytes alone: values in range, and written again they read back the same.
void VérifierOctets(const QByteArray& octets)
{
    ContenuPartie c;
    if (LireOctetsPartie(octets, Version, 1, c) != LecturePartie::Lue)
        return;
    fuzz::Exiger(c.ModeJeu == 1 || c.ModeJeu == 2);
    fuzz::Exiger(c.Niveau >= 1 && c.Niveau <= 4);
    fuzz::Exiger(c.Langue == 1);
    fuzz::Exiger(c.Score > 0);
    fuzz::Exiger(c.Joueur.size() <= MaxNomJoueur);
    fuzz::Exiger(c.Scores.size() <= MaxScoresPartie);
    // The stage order and the score levels index per-stage and per-level tables.
    for (int i = 1; i <= 2; ++i)
        fuzz::Exiger(c.OrdreEtapes[i] >= 0 && c.OrdreEtapes[i] <= 2);
    std::array<int, 5> parNiveau{};
    for (const TypeScoreFichier& s : c.Scores) {
        fuzz::Exiger(s.Niveau >= 1 && s.Niveau <= 4);
        fuzz::Exiger(++parNiveau[s.Niveau] <= 10);
    }
    const std::optional<QByteArray> réécrit = OctetsPartie(c);
    fuzz::Exiger(réécrit.has_value());
    ContenuPartie relu;
    fuzz::Exiger(LireOctetsPartie(*réécrit, Version, 1, relu) == LecturePartie::Lue);
    fuzz::Exiger(relu.Score == c.Score && relu.Joueur == c.Joueur && relu.Placé == c.Placé
                 && relu.PointsPerdus == c.PointsPerdus && relu.ModeApprentissage == c.ModeApprentissage);
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    if (taille < 1)
        return 0;
    fuzz::Environnement& env = fuzz::Env();
    const std::size_t tailleParamétrage = std::min<std::size_t>(données[0] * Enregistrement, taille - 1);
    const std::uint8_t* partie = données + 1 + tailleParamétrage;
    const std::size_t taillePartie = taille - 1 - tailleParamétrage;
    const QByteArray octets(reinterpret_cast<const char*>(partie), static_cast<qsizetype>(taillePartie));
    VérifierOctets(octets);

    // The save folder as this input finds it: the set-up file only (a refused default file is
    // moved aside beside it, and must not be there for the next input).
    QDir sauvegarde(env.sauvegarde);
    for (const QString& nom : sauvegarde.entryList(QDir::Files | QDir::Hidden | QDir::System))
        sauvegarde.remove(nom);
    // The program works in its save folder; libFuzzer's own paths are relative to where it started.
    struct DossierCourant {
        QString ancien = QDir::currentPath();
        ~DossierCourant() { QDir::setCurrent(ancien); }
    } dossierCourant;
    QDir::setCurrent(env.sauvegarde);
    const QString paramétrage = sauvegarde.filePath(QStringLiteral("ESSAI.SCL"));
    if (données[0] > 0)
        fuzz::Poser(paramétrage, données + 1, tailleParamétrage);

    // Start-up: the launch file, or the default set-up. Either leaves something to play.
    auto e = fuzz::NouvelEtat();
    EcranPartie écran;
    écran.e_ = e.get();
    FixerAléa([] { return 0.5; });
    e->NomFichierParam = paramétrage;
    ChargerFichierLancement(*e);
    bool enJeu = false;
    for (int k = 1; k <= NbObjetsTotal; ++k)
        enJeu = enJeu || !e->Objets[k].Exclu;
    fuzz::Exiger(enJeu);

    // The resume, as the file dialog runs it.
    const QString chemin = sauvegarde.filePath(QStringLiteral("partie.CAL"));
    fuzz::Poser(chemin, partie, taillePartie);
    const Repère avant = Relever(*e);
    if (!LirePartie(*e, &écran, chemin)) {
        fuzz::Exiger(Relever(*e) == avant);
        return 0;
    }
    e->ModeRévision = false;
    ChoisirObjetSuivant(*e, écran);
    e->PartieIntacte = false;
    e->PartieTerminée = false;
    fuzz::Exiger(e->ModeJeu == 1 || e->ModeJeu == 2);
    fuzz::Exiger(e->NumObjetCherché >= 1 && e->NumObjetCherché <= NbObjets(e->ModeJeu));
    fuzz::Exiger(!e->Objets[IndiceGlobal(e->ModeJeu, e->NumObjetCherché)].Placé);
    for (int niveau = 1; niveau <= 4; ++niveau)
        fuzz::Exiger(e->NbScores[niveau] >= 0 && e->NbScores[niveau] <= 10);

    // Abandoned: an unfinished game scores below every finished one, which scores at least 1.
    CalculerScorePartiel(*e);
    fuzz::Exiger(e->Score <= 0);
    return 0;
}
