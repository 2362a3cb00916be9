#include "platform/VerrouFichier.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::function<void()>& AvantVerrouillage()
{
    static std::function<void()> attente;
    return attente;
}
}   // namespace

void VerrouFichier::FixerAvantVerrouillage(std::function<void()> attente) { AvantVerrouillage() = std::move(attente); }

QString VerrouFichier::CheminVerrou(const QString& cheminProtégé) { return cheminProtégé + QStringLiteral(".lock"); }

VerrouFichier::VerrouFichier(const QString& cheminProtégé, int attenteMs)
{
    // O_NONBLOCK: a pipe put in the lock file's place must not hang the open.
    const int fd = ::open(QFile::encodeName(CheminVerrou(cheminProtégé)).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0)
        return;
    struct stat infos {};
    // A directory, device or pipe in the lock file's place gives no lock: Tenu stays false.
    if (::fstat(fd, &infos) != 0 || !S_ISREG(infos.st_mode)) {
        ::close(fd);
        return;
    }
    àFermer_ = true;
    if (!verrouiller(fd, attenteMs))
        ::close(fd);
}

VerrouFichier::VerrouFichier(int fdOuvert, int attenteMs)
{
    if (fdOuvert >= 0)
        verrouiller(fdOuvert, attenteMs);
}

bool VerrouFichier::verrouiller(int fd, int attenteMs)
{
    if (AvantVerrouillage())
        AvantVerrouillage()();
    // flock has no time-out of its own: short tries until the deadline.
    const QDeadlineTimer limite(attenteMs);
    unsigned long pauseMs = 1;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return true;
        }
        // Any error other than "held by another" or an interrupted call ends the wait at once.
        if ((errno != EWOULDBLOCK && errno != EINTR) || limite.hasExpired())
            return false;
        // The pauses double from 1 ms to a cap of 50 ms (1, 2, 4, …, 32, 50, 50), and are never
        // longer than the time left plus 1, so the last try falls just past the deadline.
        QThread::msleep(std::min<unsigned long>(pauseMs, static_cast<unsigned long>(limite.remainingTime()) + 1));
        pauseMs = std::min<unsigned long>(pauseMs * 2, 50);
    }
}

VerrouFichier::~VerrouFichier()
{
    // A failed constructor leaves fd_ at -1: there is no lock to release.
    if (fd_ < 0)
        return;
    if (àFermer_)
        ::close(fd_);   // closing the last descriptor of the open file drops its lock
    else
        ::flock(fd_, LOCK_UN);
}
