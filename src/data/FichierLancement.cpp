#include "data/FichierLancement.h"
#include "data/AccesRegistre.h"
#include "data/Chemins.h"
#include "platform/FichierEnregistrements.h"
#include "platform/Messages.h"
#include "platform/VerrouFichier.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace {

const QString CléProgramme = QStringLiteral("HKEY_CURRENT_USER\\Software\\Calvenor\\torvane");
constexpr int TailleEnregistrement = 128;
constexpr int NbEtapes = 2;
constexpr int NbNiveaux = 4;
constexpr int NbRangs = NbRangsScores;
// Said after the refusal of the default set-up file (the text table has no such text).
const QString TexteMisDeCôté = QStringLiteral("Il a été conservé sous le nom ");

std::int16_t Booléen16(bool b) { return b ? Vrai : Faux; }

QString FichierParDéfaut(const Etat& e) { return CheminComplet(e.RépertoireSauvegarde, QStringLiteral("TORVANE.SCL")); }

void ParamétrageParDéfaut(Etat& e)
{
    e.NomFichierParam = FichierParDéfaut(e);
    // The program's own fall-back: a failure is only logged. A choice of the player that led here
    // was written, and a failure told, by the window where he made it.
    EcrireValeurRegistre(CléProgramme, QStringLiteral("fichier de lancement"), e.NomFichierParam);
    e.OrdreEtapes[1] = 1;
    e.OrdreEtapes[2] = 2;
    for (int k = 1; k <= NbObjetsTotal; ++k)
        e.Objets[k].Exclu = false;
}

// The largest well-formed file: every object's flag and ten scores at each level (a partial
// record at the end is not read). Anything larger is not a set-up file.
constexpr qint64 TailleMax = (NbEnregistrementsSansScores + NbNiveaux * NbRangs + 1) * TailleEnregistrement - 1;

bool Ouvrir(FichierEnregistrements& f, const QString& chemin)
{
    return f.Ouvrir(chemin, FichierEnregistrements::Mode::Lecture, TailleMax);
}

// The body after the version text, read from an open file.
bool LireCorps(Etat& e, FichierEnregistrements& f)
{
    std::int16_t langue = 0, étapes = 0, objets = 0, ordre1 = 0, ordre2 = 0;
    if (!f.LireEntier(langue))
        return false;
    if (!f.LireEntier(étapes) || étapes != NbEtapes)
        return false;
    if (!f.LireEntier(objets) || objets != NbObjetsTotal)
        return false;
    if (!f.LireEntier(ordre1) || !f.LireEntier(ordre2))
        return false;
    // The stage order indexes per-stage tables everywhere: only 0 (none), 1 and 2 are stages.
    if (ordre1 < 0 || ordre1 > NbEtapes || ordre2 < 0 || ordre2 > NbEtapes)
        return false;
    e.OrdreEtapes[1] = ordre1;
    e.OrdreEtapes[2] = ordre2;
    int exclus = 0;
    for (int k = 1; k <= NbObjetsTotal; ++k) {
        std::int16_t exclu = 0;
        if (!f.LireEntier(exclu))
            return false;
        e.Objets[k].Exclu = exclu != 0;
        exclus += e.Objets[k].Exclu;
    }
    // Nothing left to ask: no game could be played, and the set-up panel never makes such a file.
    if (exclus == NbObjetsTotal)
        return false;
    while (!f.FinDeFichier()) {
        LecteurEnregistrement r;
        TypeScore s;
        std::int16_t niveau = 0;
        if (!f.Lire(r) || !r.Texte(s.Nom) || !r.Long(s.Valeur) || !r.Entier(niveau))
            return false;
        if (niveau < 0 || niveau > NbNiveaux)
            return false;
        if (niveau == 0)
            continue;
        if (e.NbScores[niveau] >= NbRangs)
            return false;
        e.MeilleursScores[niveau][e.NbScores[niveau]] = s;
        ++e.NbScores[niveau];
    }
    return true;
}

// NomFichierParam read into memory, in one reading, when its version is of this major version
// and its body can be interpreted.
bool FichierAccepté(Etat& e)
{
    e.OrdreEtapes[1] = 1;
    e.OrdreEtapes[2] = 2;
    FichierEnregistrements f(TailleEnregistrement);
    QString version;
    return Ouvrir(f, e.NomFichierParam) && f.LireTexte(version) && version.left(7) == QLatin1String("Version")
        && version.mid(8, 2) == e.VersionProgramme.mid(8, 2) && LireCorps(e, f);
}

bool MêmeFichier(const QString& a, const QString& b)
{
    const QFileInfo ia(a), ib(b);
    if (ia.exists() && ib.exists())
        return ia.canonicalFilePath() == ib.canonicalFilePath();
    return ia.absoluteFilePath() == ib.absoluteFilePath();
}

// A free name beside the file: "TORVANE.SCL.refusé", then "TORVANE.SCL.refusé-2", and so on.
QString NomDeCôté(const QString& chemin)
{
    QString nom = chemin + QStringLiteral(".refusé");
    for (int n = 2; QFileInfo::exists(nom); ++n)
        nom = chemin + QStringLiteral(".refusé-") + QString::number(n);
    return nom;
}

// Moves the file aside, or copies it when it cannot be moved; the new name, or the empty text
// when neither could be done.
QString MettreDeCôté(const QString& chemin)
{
    const QString nom = NomDeCôté(chemin);
    // Copied only when it is a regular file: a copy would wait for ever on a pipe.
    if (QFile::rename(chemin, nom) || (QFileInfo(chemin).isFile() && QFile::copy(chemin, nom)))
        return nom;
    return {};
}

// The refusal message. A refused default file is moved aside first: it is the file that the next
// top-ten score, reset or accepted set-up writes, and what it holds must not be lost to it.
void Refuser(Etat& e, bool mettreDeCôté)
{
    QString texte = e.NomFichierParam + QStringLiteral(" : ") + e.Textes.value(27);
    if (mettreDeCôté) {
        const QString nom = MettreDeCôté(e.NomFichierParam);
        if (!nom.isEmpty())
            texte += QLatin1Char('\n') + TexteMisDeCôté + QFileInfo(nom).absoluteFilePath();
    }
    Message(texte, IcôneMessage::Exclamation, BoutonsMessage::OK, e.Textes.value(28));
}

using TablesScores = decltype(Etat::MeilleursScores);
using NombresScores = decltype(Etat::NbScores);

// The writing itself, for a caller that holds the file's lock; no message.
bool EcrireSousVerrou(const Etat& e, bool AvecScores, const TablesScores& tables, const NombresScores& nombres)
{
    FichierEnregistrements f(TailleEnregistrement);
    // The new content goes to a temporary file that replaces the old one only once it is
    // complete, so a failure leaves the old file as it was.
    bool ok = f.Ouvrir(e.NomFichierParam, FichierEnregistrements::Mode::Ecriture);
    ok = ok && f.EcrireTexte(e.VersionProgramme);
    ok = ok && f.EcrireEntier(static_cast<std::int16_t>(e.Langue));
    ok = ok && f.EcrireEntier(NbEtapes);
    ok = ok && f.EcrireEntier(NbObjetsTotal);
    ok = ok && f.EcrireEntier(static_cast<std::int16_t>(e.OrdreEtapes[1]));
    ok = ok && f.EcrireEntier(static_cast<std::int16_t>(e.OrdreEtapes[2]));
    for (int k = 1; ok && k <= NbObjetsTotal; ++k)
        ok = f.EcrireEntier(Booléen16(e.Objets[k].Exclu));
    if (AvecScores) {
        for (int niveau = 1; ok && niveau <= NbNiveaux; ++niveau) {
            const int n = std::clamp(nombres[niveau], 0, NbRangs);
            for (int rang = 1; ok && rang <= n; ++rang) {
                const TypeScore& s = tables[niveau][rang - 1];
                ok = f.Ecrire(
                    ElémentEnregistrement().Texte(s.Nom).Long(s.Valeur).Entier(static_cast<std::int16_t>(niveau)));
            }
        }
    }
    ok = ok && f.Fermer();
    if (!ok)
        f.Abandonner();
    return ok;
}

// Told once the lock is released: a message box must not keep other windows waiting.
void DireEchecEcriture(const Etat& e)
{
    Message(e.Textes.value(119) + QStringLiteral(" (") + e.NomFichierParam + QStringLiteral(")"),
            IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(46));
}

}   // namespace

bool EcrireFichierLancement(Etat& e, bool AvecScores)
{
    bool ok = false;
    {
        const VerrouFichier verrou(e.NomFichierParam);
        ok = verrou.Tenu() && EcrireSousVerrou(e, AvecScores, e.MeilleursScores, e.NbScores);
    }
    if (!ok)
        DireEchecEcriture(e);
    return ok;
}

bool EnregistrerMeilleurScore(Etat& e, int niveau, const TypeScore& nouveau)
{
    if (niveau < 1 || niveau > NbNiveaux)
        return EcrireFichierLancement(e, true);
    TablesScores tables = e.MeilleursScores;
    NombresScores nombres = e.NbScores;
    bool ok = false;
    {
        const VerrouFichier verrou(e.NomFichierParam);
        if (verrou.Tenu()) {
            // The file as it is now, read the way it is loaded; scratch state, memory untouched.
            auto lu = std::make_unique<Etat>();
            lu->VersionProgramme = e.VersionProgramme;
            lu->NomFichierParam = e.NomFichierParam;
            if (FichierAccepté(*lu)) {
                tables = lu->MeilleursScores;
                nombres = lu->NbScores;
                PlacerDansTable(tables[niveau], nombres[niveau], nouveau.Nom, nouveau.Valeur);
            }
            ok = EcrireSousVerrou(e, true, tables, nombres);
        }
    }
    if (!ok) {
        DireEchecEcriture(e);
        return false;
    }
    e.MeilleursScores = tables;
    e.NbScores = nombres;
    return true;
}

int RangDansTable(const TableScores& table, int nb, std::int32_t score)
{
    nb = std::clamp(nb, 0, NbRangsScores);
    for (int i = 1; i <= nb; ++i) {
        if (table[i - 1].Valeur < score)
            return i;
    }
    return nb + 1;
}

int PlacerDansTable(TableScores& table, int& nb, const QString& nom, std::int32_t score)
{
    nb = std::clamp(nb, 0, NbRangsScores);
    const int r = RangDansTable(table, nb, score);
    if (nb < NbRangsScores)
        ++nb;
    for (int j = nb; j >= r + 1; --j)
        table[j - 1] = table[j - 2];
    if (r > nb)
        return 0;
    table[r - 1] = TypeScore{nom, score};
    return r;
}

void ChargerFichierLancement(Etat& e)
{
    ViderMeilleursScores(e);
    bool défautRefusé = false;
    if (!e.NomFichierParam.isEmpty() && QFileInfo::exists(e.NomFichierParam)) {
        if (FichierAccepté(e))
            return;
        // Best-score rows read before the failure stay in the tables.
        défautRefusé = MêmeFichier(e.NomFichierParam, FichierParDéfaut(e));
        Refuser(e, défautRefusé);
    }
    ParamétrageParDéfaut(e);
    // The default file holds the player's best scores: it is read, so that the next write does
    // not replace them with tables that never came from it.
    if (!défautRefusé && QFileInfo::exists(e.NomFichierParam)) {
        ViderMeilleursScores(e);
        if (FichierAccepté(e))
            return;
        Refuser(e, true);
        ParamétrageParDéfaut(e);
    }
}

bool LireFichierLancement(Etat& e)
{
    e.OrdreEtapes[1] = 1;
    e.OrdreEtapes[2] = 2;
    FichierEnregistrements f(TailleEnregistrement);
    QString version;
    return Ouvrir(f, e.NomFichierParam) && f.LireTexte(version) && LireCorps(e, f);
}

void ViderMeilleursScores(Etat& e)
{
    for (int niveau = 1; niveau <= NbNiveaux; ++niveau) {
        e.NbScores[niveau] = 0;
        for (TypeScore& s : e.MeilleursScores[niveau])
            s = TypeScore{};
    }
}

long CouleurNonTrouvé(const Etat& e, int étape)
{
    if (étape == e.OrdreEtapes[1] || étape == e.OrdreEtapes[2])
        return 0xFF;
    return 0x80000000L;
}
