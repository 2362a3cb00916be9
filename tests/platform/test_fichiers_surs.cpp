#include "FixtureDonnees.h"
#include "UtilisateurOrdinaire.h"
#include "platform/FichiersSurs.h"

#include <QFileInfo>
#include <sys/stat.h>

namespace {
mode_t Droits(const QString& chemin)
{
    struct stat infos {};
    return ::stat(QFile::encodeName(chemin).constData(), &infos) == 0 ? infos.st_mode & 07777 : 0;
}
}   // namespace

class Remplacement : public FixtureDonnées {};

// A replaced file is the same file to its user: its permissions, the link that names it; a new
// one is made as any file here; no copy is left behind.
TEST_F(Remplacement, GardeDroitsEtLien)
{
    const QDir dossier(dossierSauvegarde);
    const mode_t ancienMasque = ::umask(022);
    const QString neuf = dossier.filePath(QStringLiteral("neuf.SCL"));
    ASSERT_TRUE(RemplacerFichier(neuf, "un"));
    EXPECT_EQ(Droits(neuf), mode_t(0644));

    const QString privé = dossier.filePath(QStringLiteral("privé.CAL"));
    ASSERT_TRUE(RemplacerFichier(privé, "un"));
    ASSERT_EQ(::chmod(QFile::encodeName(privé).constData(), 0600), 0);
    ASSERT_TRUE(RemplacerFichier(privé, "deux"));
    EXPECT_EQ(Droits(privé), mode_t(0600));
    ::umask(ancienMasque);

    const QString lien = dossier.filePath(QStringLiteral("lien.CAL"));
    ASSERT_TRUE(QFile::link(privé, lien));
    ASSERT_TRUE(RemplacerFichier(lien, "trois"));
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    QFile f(privé);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "trois");
    EXPECT_EQ(dossier.entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{"lien.CAL", "neuf.SCL", "privé.CAL"}));
}

// A file its user made read-only stays as it is, even in a folder they may write; a file they
// may write is replaced as ever.
TEST_F(Remplacement, FichierEnLectureSeuleIntact)
{
    const QDir dossier(dossierSauvegarde);
    const QString protégé = dossier.filePath(QStringLiteral("protégé.SCL"));
    const QString libre = dossier.filePath(QStringLiteral("libre.SCL"));
    ASSERT_TRUE(RemplacerFichier(protégé, "avant"));
    ASSERT_TRUE(RemplacerFichier(libre, "avant"));
    ASSERT_EQ(::chmod(QFile::encodeName(protégé).constData(), 0444), 0);
    bool protégéRemplacé = true, libreRemplacé = false;
    ASSERT_TRUE(ExécuterCommeUtilisateurOrdinaire(racine.path(), [&] {
        protégéRemplacé = RemplacerFichier(protégé, "après");
        libreRemplacé = RemplacerFichier(libre, "après");
    }));
    EXPECT_FALSE(protégéRemplacé);
    EXPECT_TRUE(libreRemplacé);
    for (const auto& [chemin, attendu] : {std::pair{protégé, "avant"}, std::pair{libre, "après"}}) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), attendu) << chemin.toStdString();
    }
    EXPECT_EQ(Droits(protégé), mode_t(0444));
    EXPECT_EQ(dossier.entryList(QDir::Files | QDir::Hidden | QDir::System), (QStringList{"libre.SCL", "protégé.SCL"}));
}
