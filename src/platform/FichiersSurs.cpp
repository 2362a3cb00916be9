/*
 * Opens outside files only when they are regular and within a size bound, creates files under
 * fresh random names with O_EXCL, and replaces a file whole through a temporary copy. A
 * RemplacementFichier goes through Ouvrir, then Ecrire any number of times, then Valider, which
 * syncs, closes and renames the copy over the target; Abandonner or the destructor removes the
 * copy instead. Copies are named with MarqueCopieTemporaire and six characters of the same
 * 62-character set, which SupprimerCopiesAbandonnées matches to remove the ones killed writes left
 * behind.
 */
#include "platform/FichiersSurs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtDebug>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString MarqueCopie = QString::fromLatin1(MarqueCopieTemporaire);
// 62 characters; sizeof also counts the terminating NUL, hence the - 1 at the draw.
constexpr char CaractèresNomNeuf[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
}

int CréerFichierNomNeuf(const QString& début, int longueurAléa, const QString& fin, int drapeaux, mode_t mode,
                        QString& chemin, const QString& écarté)
{
    for (int essai = 0; essai < 100; ++essai) {
        chemin = début;
        for (int i = 0; i < longueurAléa; ++i)
            chemin +=
                QLatin1Char(CaractèresNomNeuf[QRandomGenerator::system()->bounded(int(sizeof CaractèresNomNeuf) - 1)]);
        chemin += fin;
        if (chemin == écarté)
            continue;
        const int fd = ::open(QFile::encodeName(chemin).constData(), drapeaux | O_CREAT | O_EXCL, mode);
        // Any error other than EEXIST, such as a missing folder, ends at once with -1 and open's
        // errno.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;   // every name drawn was taken
    return -1;
}

IssueLecture OuvrirFichierBorné(const QString& chemin, int drapeaux, qint64 tailleMax, int& fd)
{
    fd = -1;
    // O_NONBLOCK: opening a named pipe must not wait for a writer; O_NOCTTY: nor take a terminal.
    const int ouvert =
        ::open(QFile::encodeName(chemin).constData(), drapeaux | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (ouvert < 0)
        return errno == ENOENT ? IssueLecture::Absent : IssueLecture::Erreur;
    struct stat infos {};
    if (::fstat(ouvert, &infos) != 0) {
        ::close(ouvert);
        return IssueLecture::Erreur;
    }
    // open already followed any link, so fstat sees the target: a link to a regular file passes, a
    // folder or device is Refusé.
    if (!S_ISREG(infos.st_mode) || infos.st_size > tailleMax) {
        ::close(ouvert);
        return IssueLecture::Refusé;
    }
    // O_NONBLOCK served only the open; clearing it makes reads and writes on the regular file
    // block normally.
    const int modes = ::fcntl(ouvert, F_GETFL);
    if (modes >= 0)
        ::fcntl(ouvert, F_SETFL, modes & ~O_NONBLOCK);
    fd = ouvert;
    return IssueLecture::Lu;
}

IssueLecture LireFichierBorné(const QString& chemin, qint64 tailleMax, QByteArray& contenu)
{
    contenu.clear();
    int fd = -1;
    const IssueLecture ouverture = OuvrirFichierBorné(chemin, O_RDONLY, tailleMax, fd);
    if (ouverture != IssueLecture::Lu)
        return ouverture;
    struct stat infos {};
    ::fstat(fd, &infos);
    // The file may grow while it is read: never take more than the bound and one byte.
    contenu.resize(static_cast<qsizetype>(infos.st_size) + 1);
    qsizetype lus = 0;
    IssueLecture issue = IssueLecture::Lu;
    for (;;) {
        // When the buffer is full, more may follow: past tailleMax it is refused, otherwise it
        // grows, from 1 byte to 4098 for an empty file, capped at tailleMax + 1 so that one extra
        // byte shows an overlong file.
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
        // Zero is the end of the file; lus is then the real length even when the file changed size
        // after fstat.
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

RemplacementFichier::~RemplacementFichier() { Abandonner(); }

bool RemplacementFichier::échouer(const char* étape)
{
    // The message names the step, the copy's path and errno's text, for instance "écriture
    // (<copy>) : No space left on device".
    erreur_ = QStringLiteral("%1 (%2) : %3")
                  .arg(QString::fromUtf8(étape), copie_, QString::fromLocal8Bit(std::strerror(errno)));
    enErreur_ = true;
    return false;
}

bool RemplacementFichier::Ouvrir(const QString& chemin)
{
    Abandonner();
    enErreur_ = false;
    erreur_.clear();
    // A link to a file of ours is followed, so that the file it names is the one replaced.
    const QFileInfo info(chemin);
    cible_ = info.isSymLink() && info.exists() ? info.canonicalFilePath() : chemin;
    // The rename needs only the folder's permission: a file its user made read-only would be
    // replaced all the same.
    copie_ = cible_;
    // ENOENT passes: a file not there yet is simply created by the rename.
    if (::faccessat(AT_FDCWD, QFile::encodeName(cible_).constData(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
        return échouer("accès");
    // Made with O_EXCL under a fresh name, mode 0666 less the umask as any new file here; the
    // file's own permissions are given to it below when the file exists.
    const int fd =
        CréerFichierNomNeuf(cible_ + MarqueCopie, 6, QString(), O_WRONLY | O_CLOEXEC | O_NOCTTY, 0666, copie_);
    if (fd < 0)
        return échouer("création");
    struct stat ancien {};
    // The old file's permission bits, special bits included, are copied; a new file keeps 0666
    // less the umask.
    if (::stat(QFile::encodeName(cible_).constData(), &ancien) == 0)
        ::fchmod(fd, ancien.st_mode & 07777);
    fd_ = fd;
    return true;
}

bool RemplacementFichier::Ecrire(const QByteArray& octets)
{
    // Once a write failed, later writes are refused, so a partial content can never be validated.
    if (fd_ < 0 || enErreur_)
        return false;
    const char* p = octets.constData();
    qsizetype reste = octets.size();
    while (reste > 0) {
        // A size limit gives EFBIG here rather than a signal: the program ignores SIGXFSZ.
        const ssize_t n = ::write(fd_, p, static_cast<size_t>(reste));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return échouer("écriture");
        p += n;
        reste -= n;
    }
    return true;
}

bool RemplacementFichier::Valider()
{
    if (fd_ < 0)
        return false;
    bool ok = !enErreur_;
    // The data reaches the disk before the rename makes it visible under the target's name.
    if (ok && ::fsync(fd_) != 0)
        ok = échouer("synchronisation");
    // A failing close fails the whole replacement too, and the rename is never reached.
    if (::close(fd_) != 0 && ok)
        ok = échouer("fermeture");
    fd_ = -1;
    if (ok && ::rename(QFile::encodeName(copie_).constData(), QFile::encodeName(cible_).constData()) != 0)
        ok = échouer("renommage");
    if (!ok)
        ::unlink(QFile::encodeName(copie_).constData());
    return ok;
}

void RemplacementFichier::Abandonner()
{
    // Nothing open means nothing to drop, so calling this after Valider or twice does nothing.
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(QFile::encodeName(copie_).constData());
}

bool RemplacerFichier(const QString& chemin, const QByteArray& octets, qint64 âgeCopiesMs)
{
    SupprimerCopiesAbandonnées(chemin, âgeCopiesMs);
    RemplacementFichier r;
    const bool ok = r.Ouvrir(chemin) && r.Ecrire(octets) && r.Valider();
    if (!ok)
        qWarning().noquote() << "Ecriture impossible :" << chemin << r.Erreur();
    return ok;
}

void SupprimerCopiesAbandonnées(const QString& chemin, qint64 âgeMinMs)
{
    const QFileInfo fichier(chemin);
    const QDir dossier = fichier.absoluteDir();
    const QRegularExpression copie(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(fichier.fileName() + MarqueCopie) + QStringLiteral("[A-Za-z0-9]{6}")));
    const QDateTime maintenant = QDateTime::currentDateTimeUtc();
    const QStringList noms = dossier.entryList({fichier.fileName() + MarqueCopie + QStringLiteral("??????")},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nom : noms) {
        const QFileInfo info(dossier.filePath(nom));
        // The wildcard only narrows the listing; the anchored pattern requires exactly six name
        // characters, and links are left alone.
        if (!copie.match(nom).hasMatch() || info.isSymLink())
            continue;
        if (âgeMinMs > 0 && info.lastModified().toUTC().msecsTo(maintenant) < âgeMinMs)
            continue;   // perhaps another window's write still going on
        // A copy still open by a live write is removed only when âgeMinMs is 0, which the caller's
        // lock on the file allows.
        QFile::remove(info.filePath());
    }
}
