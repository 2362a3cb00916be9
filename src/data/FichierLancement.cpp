#include "data/FichierLancement.h"
#include "data/AccesRegistre.h"
#include "data/Chemins.h"
#include "platform/FichierEnregistrements.h"
#include "platform/Messages.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString CléProgramme = QStringLiteral("HKEY_CURRENT_USER\\Software\\Calvenor\\torvane");
constexpr int TailleEnregistrement = 128;
constexpr int NbEtapes = 2;
constexpr int NbNiveaux = 4;
constexpr int NbRangs = 10;

std::int16_t Booléen16(bool b)
{
    return b ? Vrai : Faux;
}

void ParamétrageParDéfaut(Etat& e)
{
    e.NomFichierParam = CheminComplet(e.RépertoireSauvegarde, QStringLiteral("TORVANE.SCL"));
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
    for (int k = 1; k <= NbObjetsTotal; ++k) {
        std::int16_t exclu = 0;
        if (!f.LireEntier(exclu))
            return false;
        e.Objets[k].Exclu = exclu != 0;
    }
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

}   // namespace

bool EcrireFichierLancement(Etat& e, bool AvecScores)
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
            const int n = std::clamp(e.NbScores[niveau], 0, NbRangs);
            for (int rang = 1; ok && rang <= n; ++rang) {
                const TypeScore& s = e.MeilleursScores[niveau][rang - 1];
                ok = f.Ecrire(ElémentEnregistrement().Texte(s.Nom).Long(s.Valeur).Entier(static_cast<std::int16_t>(niveau)));
            }
        }
    }
    ok = ok && f.Fermer();
    if (!ok) {
        f.Abandonner();
        Message(e.Textes.value(119) + QStringLiteral(" (") + e.NomFichierParam + QStringLiteral(")"),
                IcôneMessage::Information, BoutonsMessage::OK, e.Textes.value(46));
    }
    return ok;
}

void ChargerFichierLancement(Etat& e)
{
    ViderMeilleursScores(e);
    if (!e.NomFichierParam.isEmpty() && QFileInfo::exists(e.NomFichierParam)) {
        // One reading of the file: the version text, then the body.
        e.OrdreEtapes[1] = 1;
        e.OrdreEtapes[2] = 2;
        FichierEnregistrements f(TailleEnregistrement);
        QString version;
        const bool accepté = Ouvrir(f, e.NomFichierParam) && f.LireTexte(version) &&
                             version.left(7) == QLatin1String("Version") &&
                             version.mid(8, 2) == e.VersionProgramme.mid(8, 2) &&
                             LireCorps(e, f);
        if (accepté)
            return;
        // Best-score rows read before the failure stay in the tables.
        Message(e.NomFichierParam + QStringLiteral(" : ") + e.Textes.value(27), IcôneMessage::Exclamation,
                BoutonsMessage::OK, e.Textes.value(28));
    }
    ParamétrageParDéfaut(e);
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
