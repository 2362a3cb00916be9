#include "platform/FichiersSurs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IssueLecture LireFichierBorné(const QString& chemin, qint64 tailleMax, QByteArray& contenu)
{
    contenu.clear();
    // O_NONBLOCK: opening a named pipe must not wait for a writer.
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? IssueLecture::Absent : IssueLecture::Erreur;
    struct stat infos {};
    if (::fstat(fd, &infos) != 0) {
        ::close(fd);
        return IssueLecture::Erreur;
    }
    if (!S_ISREG(infos.st_mode) || infos.st_size > tailleMax) {
        ::close(fd);
        return IssueLecture::Refusé;
    }
    // The file may grow while it is read: never take more than the bound and one byte.
    contenu.resize(static_cast<qsizetype>(infos.st_size) + 1);
    qsizetype lus = 0;
    IssueLecture issue = IssueLecture::Lu;
    for (;;) {
        if (lus == contenu.size()) {
            if (lus > tailleMax) {
                issue = IssueLecture::Refusé;
                break;
            }
            contenu.resize(std::min<qint64>(tailleMax + 1, lus * 2 + 4096));
        }
        const ssize_t n = ::read(fd, contenu.data() + lus, static_cast<size_t>(contenu.size() - lus));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            issue = IssueLecture::Erreur;
            break;
        }
        if (n == 0)
            break;
        lus += n;
    }
    ::close(fd);
    if (issue != IssueLecture::Lu) {
        contenu.clear();
        return issue;
    }
    contenu.resize(lus);
    return IssueLecture::Lu;
}

void SupprimerCopiesAbandonnées(const QString& chemin, qint64 âgeMinMs)
{
    const QFileInfo fichier(chemin);
    const QDir dossier = fichier.absoluteDir();
    const QRegularExpression copie(QRegularExpression::anchoredPattern(QRegularExpression::escape(fichier.fileName())
                                                                       + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QDateTime maintenant = QDateTime::currentDateTimeUtc();
    const QStringList noms =
        dossier.entryList({fichier.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nom : noms) {
        if (!copie.match(nom).hasMatch())
            continue;
        const QFileInfo info(dossier.filePath(nom));
        if (âgeMinMs > 0 && info.lastModified().toUTC().msecsTo(maintenant) < âgeMinMs)
            continue;   // perhaps another program's write still going on
        QFile::remove(info.filePath());
    }
}
