// The shared registry file as any program of the series, or an editor, may have left it: read as
// start-up reads it, then changed. The file written back reads as the same keys and values, its
// text is stable once written, and a value of another key is the same before and after the
// change. A file that is not text of this format is never rewritten.
#include "platform/Registre.h"
#include "Commun.h"
#include "data/AccesRegistre.h"

#include <vector>

namespace {

const QStringList NomsLus{QString(), QStringLiteral("date"), QStringLiteral("version"), QStringLiteral("joueur"),
                          QStringLiteral("a")};

// The keys below the hive, their values among NomsLus and their counts of values, the same in
// both readings; walked without recursion, keys being as deep as the file makes them.
bool MêmesClés(const Registre::Contenu& a, const Registre::Contenu& b)
{
    std::vector<QStringList> àVoir{{}};
    while (!àVoir.empty()) {
        const QStringList clé = std::move(àVoir.back());
        àVoir.pop_back();
        const auto sousClés = a.SousClés(clé);
        if (sousClés != b.SousClés(clé) || a.NombreValeurs(clé) != b.NombreValeurs(clé))
            return false;
        for (const QString& nom : NomsLus)
            if (a.Lire(clé, nom) != b.Lire(clé, nom))
                return false;
        for (const QString& s : sousClés.value_or(QStringList()))
            àVoir.push_back(QStringList(clé) << s);
    }
    return true;
}

QByteArray Octets(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>");
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    fuzz::Env();
    const QByteArray texte(reinterpret_cast<const char*>(données), static_cast<qsizetype>(taille));
    const std::optional<Registre::Contenu> lu = Registre::Contenu::DepuisTexte(Registre::Ruche::CurrentUser, texte);
    if (lu) {
        const QByteArray écrit = lu->Texte();
        const std::optional<Registre::Contenu> relu =
            Registre::Contenu::DepuisTexte(Registre::Ruche::CurrentUser, écrit);
        fuzz::Exiger(relu && relu->Texte() == écrit);
        fuzz::Exiger(MêmesClés(*lu, *relu));
        // One line-end style, and the byte order mark kept.
        const qsizetype premièreFin = écrit.indexOf('\n');
        const bool crlf = premièreFin > 0 && écrit[premièreFin - 1] == '\r';
        fuzz::Exiger(écrit.count("\r\n") == (crlf ? écrit.count('\n') : 0));
        fuzz::Exiger(écrit.startsWith("\xEF\xBB\xBF") == texte.startsWith("\xEF\xBB\xBF"));
    }

    const QString fichier = QDir(fuzz::Env().registre).filePath(QStringLiteral("HKEY_CURRENT_USER.reg"));
    fuzz::Poser(fichier, données, taille);
    const QString programme = QStringLiteral("HKEY_CURRENT_USER\\Software\\Calvenor\\torvane");
    const QString série = QStringLiteral("HKEY_CURRENT_USER\\Software\\Calvenor");
    QString version, date;
    const int lectureVersion = LireValeurRegistre(programme, QStringLiteral("version"), version);
    LireValeurRegistre(série, QStringLiteral("date"), date);
    QStringList sousClés;
    RegistreLu().SousClés(série, sousClés);
    const long clé = OuvrirClé(série);
    QString nom;
    for (int i = 0; EnumérerSousClé(clé, i, nom) == 0; ++i)
        fuzz::Exiger(i < sousClés.size() && nom == sousClés[i]);
    FermerClé(clé);

    const int création = CréerClé(série);
    if (!lu) {
        // Refused as an unreadable file: nothing read, nothing written over it.
        fuzz::Exiger(lectureVersion != 0 && création != 0);
        fuzz::Exiger(EcrireValeurRegistre(série, QStringLiteral("date"), QStringLiteral("13/12/2026")) != 0);
        fuzz::Exiger(Octets(fichier) == texte);
    } else if (création == 0) {
        fuzz::Exiger(EcrireValeurRegistre(série, QStringLiteral("date"), QStringLiteral("13/12/2026")) == 0);
        QString relue;
        fuzz::Exiger(LireValeurRegistre(programme, QStringLiteral("version"), relue) == lectureVersion);
        fuzz::Exiger(lectureVersion != 0 || relue == version);
        fuzz::Exiger(LireValeurRegistre(série, QStringLiteral("date"), relue) == 0
                     && relue == QStringLiteral("13/12/2026"));
    }
    return 0;
}
