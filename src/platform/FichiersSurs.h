#pragma once
// Reading a file that comes from outside with a bound on its size, and tidying the temporary
// copies that a whole-file write (temporary file, then rename) leaves when it is killed.
#include <QByteArray>
#include <QString>

enum class IssueLecture {
    Lu,       // the whole content is in hand
    Absent,   // no file of that name (and only that)
    Refusé,   // not a regular file (pipe, device, folder), or larger than the bound
    Erreur,   // the file is there but cannot be opened or read
};

// Opens only a regular file, without ever waiting on a pipe, and reads it whole when it holds
// at most tailleMax bytes.
IssueLecture LireFichierBorné(const QString& chemin, qint64 tailleMax, QByteArray& contenu);

// Removes the copies "<name>.XXXXXX" left beside `chemin` by writes of it that never finished,
// those unchanged for at least âgeMinMs (0: all of them, for a caller that holds the file's lock).
void SupprimerCopiesAbandonnées(const QString& chemin, qint64 âgeMinMs);
