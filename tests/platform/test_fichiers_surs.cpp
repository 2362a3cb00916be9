#include "FixtureDonnees.h"
#include "UtilisateurOrdinaire.h"
#include "platform/FichiersSurs.h"

#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Fresh names drawn from one character, so that the names already there are met often.
class NomNeuf : public FixtureDonnées {
protected:
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString début, fin = QStringLiteral(".t");
    void SetUp() override
    {
        FixtureDonnées::SetUp();
        début = QDir(dossierSauvegarde).filePath(QStringLiteral("n"));
    }
    QString Nom(int i) const { return début + QLatin1Char(Alphabet[i]) + fin; }
    static QByteArray Contenu(const QString& chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(illisible)");
    }
};

// A name already taken is drawn again, and the file that holds it is left as it was.
TEST_F(NomNeuf, NomPrisTiréDeNouveau)
{
    QSet<QString> pris;
    for (int i = 0; i < 62; i += 2) {
        QFile f(Nom(i));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("pris") == 4);
        pris.insert(Nom(i));
    }
    // Half the names taken: about one draw in two meets one; 100 draws all meeting one never happens.
    QSet<QString> créés;
    for (int n = 0; n < 20; ++n) {
        QString chemin;
        const int fd = CréerFichierNomNeuf(début, 1, fin, O_WRONLY | O_CLOEXEC, 0600, chemin);
        ASSERT_GE(fd, 0) << n;
        ::close(fd);
        EXPECT_FALSE(pris.contains(chemin)) << chemin.toStdString();
        EXPECT_FALSE(créés.contains(chemin)) << chemin.toStdString();
        créés.insert(chemin);
    }
    for (const QString& c : pris)
        EXPECT_EQ(Contenu(c), "pris") << c.toStdString();
    for (const QString& c : créés)
        EXPECT_EQ(Contenu(c), "") << c.toStdString();
}

// No name left to take: -1 with EEXIST after its draws, nothing created, nothing changed, and
// never a file made through a link.
TEST_F(NomNeuf, AucunNomLibre)
{
    const struct {
        const char* cas;
        bool liens;   // the names are links to a file not yet there
        int libre;    // the one name free (-1: none), given as the name never to take
    } cas[] = {
        {"tous pris", false, -1},
        {"tous des liens", true, -1},
        {"le seul libre est écarté", false, 7},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        QDir(dossierSauvegarde).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dossierSauvegarde));
        const QString cible = QDir(dossierSauvegarde).filePath(QStringLiteral("cible"));
        for (int i = 0; i < 62; ++i) {
            if (i == c.libre)
                continue;
            if (c.liens) {
                ASSERT_EQ(::symlink(QFile::encodeName(cible).constData(), QFile::encodeName(Nom(i)).constData()), 0);
            } else {
                QFile f(Nom(i));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("pris") == 4);
            }
        }
        const QStringList avant = QDir(dossierSauvegarde).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        QString chemin;
        const int fd = CréerFichierNomNeuf(début, 1, fin, O_WRONLY | O_CLOEXEC, 0600, chemin,
                                           c.libre >= 0 ? Nom(c.libre) : QString());
        const int erreur = errno;
        EXPECT_EQ(fd, -1);
        if (fd >= 0)
            ::close(fd);
        EXPECT_EQ(erreur, EEXIST);
        EXPECT_TRUE(chemin.startsWith(début) && chemin.endsWith(fin) && chemin.size() == début.size() + 1 + fin.size())
            << chemin.toStdString();
        EXPECT_EQ(QDir(dossierSauvegarde).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), avant);
        EXPECT_FALSE(QFileInfo::exists(cible));
        for (int i = 0; i < 62; ++i) {
            if (!c.liens && i != c.libre) {
                EXPECT_EQ(Contenu(Nom(i)), "pris") << i;
            }
        }
    }
}
