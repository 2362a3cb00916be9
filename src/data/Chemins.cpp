#include "data/Chemins.h"
#include "platform/CodePage.h"
#include "platform/FichiersSurs.h"

#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString CheminComplet(const QString& dossier, const QString& fichier)
{
    if (dossier.endsWith(u'/'))
        return dossier + fichier;
    return dossier + u'/' + fichier;
}

QString ExtraireRépertoire(const QString& chemin)
{
    const qsizetype dernier = chemin.lastIndexOf(u'/');
    return dernier < 0 ? QString() : chemin.left(dernier + 1);
}

namespace {

// The probe's name, and the length of every name a probe takes.
const QString NomSonde = QStringLiteral("~zut.tmp");
constexpr int TailleEnregistrementSonde = 128;

// Creates a probe of a name of its own ("~z" and two characters, then ".tmp": as long as the
// probe's name, so that the length rule holds), never through a link: another copy of the
// program probing the same folder takes another name. Never "~zut.tmp" itself, which any probe
// removes as an old one. -1 when none could be created.
int CréerSonde(const QString& dossier, QString& chemin)
{
    return CréerFichierNomNeuf(dossier + QStringLiteral("~z"), 2, QStringLiteral(".tmp"),
                               O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600, chemin, dossier + NomSonde);
}

}   // namespace

bool TesterEcritureDossier(QString& dossier)
{
    if (!dossier.endsWith(u'/'))
        dossier += u'/';
    bool résultat = true;
    // A probe left by an older program is removed, and one that cannot be fails the test; a link
    // of that name is removed, never what it names.
    const QByteArray ancienne = QFile::encodeName(dossier + NomSonde);
    struct stat infos {};
    // Gone meanwhile is gone: another copy probing at the same moment removed it.
    if (::lstat(ancienne.constData(), &infos) == 0 && ::unlink(ancienne.constData()) != 0 && errno != ENOENT)
        résultat = false;

    // The probe holds its own path as a text item of one record: a path too long for it fails.
    const QByteArray texte = EncoderWindows1252(dossier + NomSonde);
    if (2 + texte.size() > TailleEnregistrementSonde)
        return false;
    QByteArray enregistrement(TailleEnregistrementSonde, '\0');
    qToLittleEndian<std::int16_t>(static_cast<std::int16_t>(texte.size()), enregistrement.data());
    enregistrement.replace(2, texte.size(), texte);

    QString sonde;
    const int fd = CréerSonde(dossier, sonde);
    if (fd < 0)
        return false;
    if (::write(fd, enregistrement.constData(), enregistrement.size()) != enregistrement.size())
        résultat = false;
    if (::close(fd) != 0)
        résultat = false;
    if (::unlink(QFile::encodeName(sonde).constData()) != 0)
        résultat = false;
    return résultat;
}
