#pragma once
// The lock that writers of one shared file take before they read, change and write it back:
// an advisory lock on "<file>.lock", a file that is never deleted (or on the file itself, for a
// file changed in place). The kernel drops the lock of
// a holder that dies, so no lock is ever judged stale or taken from a live holder; separate
// processes and threads of one process exclude each other alike.
#include <QString>
#include <functional>

class VerrouFichier {
public:
    // Waits at most attenteMs for the lock of `cheminProtégé`.
    explicit VerrouFichier(const QString& cheminProtégé, int attenteMs = AttenteParDéfautMs);
    // The same lock taken on an open file itself, for a file changed in place and never replaced:
    // no lock file is made beside it. The descriptor stays the caller's.
    explicit VerrouFichier(int fdOuvert, int attenteMs = AttenteParDéfautMs);
    ~VerrouFichier();
    VerrouFichier(const VerrouFichier&) = delete;
    VerrouFichier& operator=(const VerrouFichier&) = delete;

    // False when the lock file cannot be made or the lock stayed held by another for the whole wait.
    bool Tenu() const { return fd_ >= 0; }

    static QString CheminVerrou(const QString& cheminProtégé);

    static constexpr int AttenteParDéfautMs = 10000;

    // Called between opening the lock file and locking it; for tests that hold a writer there.
    static void FixerAvantVerrouillage(std::function<void()> attente);

private:
    bool verrouiller(int fd, int attenteMs);
    int fd_ = -1;
    bool àFermer_ = false;   // the lock file's descriptor, ours to close
};
