#include "FixtureDonnees.h"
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
