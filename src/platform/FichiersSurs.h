#pragma once
// Opening a file that comes from outside (regular files only, with a bound on their size),
// creating a file under a fresh name that nothing else holds, and replacing a file whole through
// a temporary copy renamed over it, so that a failed or killed write leaves the old file as it was.
#include <QByteArray>
#include <QString>
#include <sys/types.h>

enum class IssueLecture {
    Lu,       // the whole content is in hand
    Absent,   // no file of that name (and only that)
    Refusé,   // not a regular file (pipe, device, folder), or larger than the bound
    Erreur,   // the file is there but cannot be opened or read
};

// Opens only a regular file (a link to one included) of at most tailleMax bytes, without ever
// waiting on a pipe; `drapeaux` as for open(2) (O_RDONLY, O_RDWR, O_CREAT). On Lu, `fd` is the
// open descriptor (blocking, close-on-exec) that the caller closes.
IssueLecture OuvrirFichierBorné(const QString& chemin, int drapeaux, qint64 tailleMax, int& fd);

// Reads a file whole through OuvrirFichierBorné.
IssueLecture LireFichierBorné(const QString& chemin, qint64 tailleMax, QByteArray& contenu);

// Creates a new file named `début`, then `longueurAléa` characters drawn from [A-Za-z0-9], then
// `fin`: open(2) with `drapeaux` and O_CREAT | O_EXCL, so that neither a file already there nor
// a link is ever opened, and `mode` less the umask. A name taken draws another, 100 names at most;
// `écarté` is a name never to take, and its draw counts among them. The descriptor, its name in
// `chemin`; or -1, errno set and `chemin` the last name tried.
int CréerFichierNomNeuf(const QString& début, int longueurAléa, const QString& fin, int drapeaux, mode_t mode,
                        QString& chemin, const QString& écarté = QString());

// The mark of our temporary copies, "<name>.~valdorine-XXXXXX": a name no user file has.
inline constexpr char MarqueCopieTemporaire[] = ".~valdorine-";
// What such a copy adds to the file's name.
constexpr int LongueurSuffixeCopie = sizeof(MarqueCopieTemporaire) - 1 + 6;

// A new content for a file, written to a temporary copy beside it that replaces the file on Valider. Destroyed
// unvalidated, it leaves the file untouched. Every write is checked: a full disk or a size limit fails Valider.
class RemplacementFichier {
public:
    RemplacementFichier() = default;
    ~RemplacementFichier();
    RemplacementFichier(const RemplacementFichier&) = delete;
    RemplacementFichier& operator=(const RemplacementFichier&) = delete;

    // Creates the temporary copy; false when the folder cannot hold it, or when the file is
    // there and its user may not write it.
    bool Ouvrir(const QString& chemin);
    bool Ecrire(const QByteArray& octets);
    // Puts the copy in the file's place; false (and the old file kept) when anything failed.
    bool Valider();
    void Abandonner();
    // The reason of the last failure, for a log line.
    QString Erreur() const { return erreur_; }

private:
    bool échouer(const char* étape);
    QString cible_;
    QString copie_;
    int fd_ = -1;
    bool enErreur_ = false;
    QString erreur_;
};

// Older than any write still going on: a copy of that age was left by a program that died.
constexpr qint64 AgeCopieAbandonnéeMs = 10 * 60 * 1000;

// The whole content in one RemplacementFichier, after removing the copies older than
// âgeCopiesMs that earlier writes left (0: all of them, for a caller that holds the file's lock).
bool RemplacerFichier(const QString& chemin, const QByteArray& octets, qint64 âgeCopiesMs = AgeCopieAbandonnéeMs);

// Removes the temporary copies of `chemin` (and only those: other files beside it are the
// user's) unchanged for at least âgeMinMs; 0 removes all, for a caller that holds the file's lock.
void SupprimerCopiesAbandonnées(const QString& chemin, qint64 âgeMinMs);
