#pragma once
// Runs part of a test as an ordinary user would run the program. Root may write any file
// whatever its mode, so when the tests run as root that part runs in a thread of its own whose
// effective user is "nobody" (credentials are per thread on Linux: the raw system call changes
// only the calling thread, and the thread's end takes them away), after the folders and files
// it works in are given to that user.
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <functional>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

inline constexpr uid_t UtilisateurPersonne = 65534;

// False when the part could not be run as an ordinary user.
inline bool ExécuterCommeUtilisateurOrdinaire(const QString& dossier, const std::function<void()>& partie)
{
    if (::geteuid() != 0) {
        partie();
        return true;
    }
    auto donner = [](const QString& chemin) {
        return ::lchown(QFile::encodeName(chemin).constData(), UtilisateurPersonne, UtilisateurPersonne) == 0;
    };
    bool donné = donner(dossier);
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        donné &= donner(it.next());
    if (!donné)
        return false;
    bool changé = false;
    std::thread fil([&] {
        changé = ::syscall(SYS_setresuid, -1, UtilisateurPersonne, -1) == 0;
        if (changé)
            partie();
    });
    fil.join();
    return changé;
}
