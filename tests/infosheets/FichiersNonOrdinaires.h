#pragma once
// What may stand where the information file is expected and is no sheet file: a named pipe, a
// link to one, a link to a device without end, a folder, a sparse file of 1.5 GB whose first
// record holds a sheet. The folder is noted before and compared after, to show that nothing in it
// changed. A reader left waiting in the opening of a pipe is let go after a generous ceiling, so
// that such a fault fails the test instead of hanging it.
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

struct FichierSpécial {
    const char* quoi;
    bool (*poser)(const QString& chemin);
};

// The text of the sheet in the first record of the large file: shown, it would tell that the
// file was read.
inline const QString TexteDuGrandFichier = QStringLiteral("Lu dans un fichier de 1,5 Go");

inline bool PoserGrandFichierCreux(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray texte = TexteDuGrandFichier.toLatin1();
    QByteArray enregistrement("\x03\x00"
                              "Ain",
                              5);
    enregistrement += char(texte.size());
    enregistrement += '\0';
    enregistrement += texte;
    enregistrement.append(650 - enregistrement.size(), '\0');
    f.write(enregistrement);
    f.flush();
    return ::ftruncate(f.handle(), qint64(1536) * 1024 * 1024) == 0;
}

inline const FichierSpécial FichiersSpéciaux[] = {
    {"named pipe", [](const QString& c) { return ::mkfifo(QFile::encodeName(c).constData(), 0600) == 0; }},
    {"link to a named pipe",
     [](const QString& c) {
         const QString tube = c + QStringLiteral(".tube");
         return ::mkfifo(QFile::encodeName(tube).constData(), 0600) == 0 && QFile::link(tube, c);
     }},
    {"link to /dev/zero", [](const QString& c) { return QFile::link(QStringLiteral("/dev/zero"), c); }},
    {"folder", [](const QString& c) { return QDir().mkdir(c); }},
    {"sparse file of 1.5 GB", PoserGrandFichierCreux},
};

// A folder of its own, "cas<n>" under `racine`, whose TORVANE.INF is case `c`: the folder, or the
// empty text when it could not be made.
inline QString PoserDansUnDossier(const FichierSpécial& c, const QString& racine, int n)
{
    const QString dossier = QDir(racine).filePath(QStringLiteral("cas%1").arg(n));
    if (!QDir().mkdir(dossier) || !c.poser(QDir(dossier).filePath(QStringLiteral("TORVANE.INF"))))
        return {};
    return dossier;
}

// Every entry of the folder with what lstat says of it (kind, size, blocks, modification time)
// and where a link points.
inline QStringList EtatDuDossier(const QString& dossier)
{
    QStringList lignes;
    const QDir d(dossier);
    for (const QString& nom : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat infos {};
        const QByteArray chemin = QFile::encodeName(d.filePath(nom));
        if (::lstat(chemin.constData(), &infos) != 0)
            continue;
        lignes << QStringLiteral("%1 %2 %3 %4 %5.%6 %7")
                      .arg(nom)
                      .arg(infos.st_mode, 0, 8)
                      .arg(infos.st_size)
                      .arg(infos.st_blocks)
                      .arg(infos.st_mtim.tv_sec)
                      .arg(infos.st_mtim.tv_nsec)
                      .arg(QFile::symLinkTarget(d.filePath(nom)));
    }
    return lignes;
}

// Lets go of a reader waiting in the opening of the pipes of a folder once the ceiling has passed:
// a writer opens each pipe, then closes it, and the reader sees an empty file.
class GardeTubes {
public:
    explicit GardeTubes(QString dossier, std::chrono::seconds plafond = std::chrono::seconds(60))
        : dossier_(std::move(dossier))
    {
        fil_ = std::thread([this, plafond] {
            std::unique_lock<std::mutex> verrou(mutex_);
            if (condition_.wait_for(verrou, plafond, [this] { return fini_; }))
                return;
            for (const QString& nom : QDir(dossier_).entryList(QDir::System | QDir::Files | QDir::Hidden)) {
                const QByteArray chemin = QFile::encodeName(QDir(dossier_).filePath(nom));
                struct stat infos {};
                if (::stat(chemin.constData(), &infos) != 0 || !S_ISFIFO(infos.st_mode))
                    continue;
                const int fd = ::open(chemin.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    débloqué_ = true;
                    ::close(fd);
                }
            }
        });
    }
    ~GardeTubes()
    {
        {
            std::lock_guard<std::mutex> verrou(mutex_);
            fini_ = true;
        }
        condition_.notify_all();
        fil_.join();
    }
    // A reader had to be let go: it waited on the pipe.
    bool Débloqué() const { return débloqué_; }

private:
    QString dossier_;
    std::mutex mutex_;
    std::condition_variable condition_;
    bool fini_ = false;
    std::atomic<bool> débloqué_{false};
    std::thread fil_;
};
