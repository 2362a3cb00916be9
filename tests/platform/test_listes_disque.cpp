// The folder and file lists of the file dialogs: a link is listed as what it leads to, and what
// is neither a folder nor a regular file is not listed at all.
#include "platform/ListesDisque.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QStringList Textes(const QListWidget& liste, int depuis = 0)
{
    QStringList t;
    for (int i = depuis; i < liste.count(); ++i)
        t << liste.item(i)->text();
    return t;
}

TEST(ListesDisque, ChaqueListeNeMontreQueCeQuiEstDeSonGenre)
{
    QTemporaryDir racine;
    const QDir d(racine.path());
    ASSERT_TRUE(d.mkdir(QStringLiteral("sous")));
    ASSERT_TRUE(d.mkdir(QStringLiteral("dossier.CAL")));
    ASSERT_TRUE(QFile::link(d.filePath(QStringLiteral("sous")), d.filePath(QStringLiteral("lien-sous"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(d.filePath(QStringLiteral("tube"))).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(d.filePath(QStringLiteral("tube-nu.CAL"))).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(d.filePath(QStringLiteral("tube")), d.filePath(QStringLiteral("pipe.CAL"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), d.filePath(QStringLiteral("zero.CAL"))));
    ASSERT_TRUE(QFile::link(d.filePath(QStringLiteral("nulle-part")), d.filePath(QStringLiteral("cassé.CAL"))));
    QFile partie(d.filePath(QStringLiteral("partie.CAL")));
    ASSERT_TRUE(partie.open(QIODevice::WriteOnly));
    partie.close();
    ASSERT_TRUE(QFile::link(partie.fileName(), d.filePath(QStringLiteral("raccourci.CAL"))));

    ListeDossiers dossiers;
    ASSERT_TRUE(dossiers.DéfinirChemin(d.path()));
    // The folder shown and its ancestors come first, then its sub-folders.
    const int ancêtres = d.path().count(u'/') + 1;
    EXPECT_EQ(Textes(dossiers, ancêtres),
              (QStringList{QStringLiteral("dossier.CAL"), QStringLiteral("lien-sous"), QStringLiteral("sous")}))
        << Textes(dossiers, ancêtres).join(u' ').toStdString();

    ListeFichiers fichiers;
    fichiers.DéfinirMotif(QStringLiteral("*.CAL"));
    fichiers.DéfinirChemin(d.path());
    EXPECT_EQ(Textes(fichiers), (QStringList{QStringLiteral("partie.CAL"), QStringLiteral("raccourci.CAL")}))
        << Textes(fichiers).join(u' ').toStdString();
}

}   // namespace
