// The shared registry file as any program of the series may have left it: read as start-up
// reads it, then changed. A value of another key is the same before and after the change, and
// the file's text is stable once written.
#include "platform/Registre.h"
#include "Commun.h"
#include "data/AccesRegistre.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    fuzz::Env();
    const QByteArray texte(reinterpret_cast<const char*>(données), static_cast<qsizetype>(taille));
    const Registre::Contenu lu = Registre::Contenu::DepuisTexte(Registre::Ruche::CurrentUser, texte);
    const QByteArray écrit = lu.Texte();
    fuzz::Exiger(Registre::Contenu::DepuisTexte(Registre::Ruche::CurrentUser, écrit).Texte() == écrit);

    fuzz::Poser(QDir(fuzz::Env().registre).filePath(QStringLiteral("HKEY_CURRENT_USER.reg")), données, taille);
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

    if (CréerClé(série) == 0) {
        fuzz::Exiger(EcrireValeurRegistre(série, QStringLiteral("date"), QStringLiteral("13/12/2026")) == 0);
        QString relue;
        fuzz::Exiger(LireValeurRegistre(programme, QStringLiteral("version"), relue) == lectureVersion);
        fuzz::Exiger(lectureVersion != 0 || relue == version);
        fuzz::Exiger(LireValeurRegistre(série, QStringLiteral("date"), relue) == 0
                     && relue == QStringLiteral("13/12/2026"));
    }
    return 0;
}
