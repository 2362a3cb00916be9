/*
 * Builds record items field by field as little-endian bytes, reads them back with a cursor, and
 * keeps a file of fixed-size records in one of three modes. Lecture holds the whole bounded file
 * in données_; Ecriture builds the new content in données_ and hands it to a RemplacementFichier
 * only on Fermer; LectureEcriture keeps a descriptor and reads or writes each record in place with
 * pread and pwrite. suivant_ is shared by reads and writes: each successful access moves it past
 * the record it touched, so calls without a number walk the file in order.
 */
#include "platform/FichierEnregistrements.h"
#include "platform/CodePage.h"
#include "platform/VerrouFichier.h"

#include <QtDebug>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ElémentEnregistrement& ElémentEnregistrement::Entier(std::int16_t v)
{
    char b[2];
    // The bytes are the same on any host: 0x1234 is stored as 34 12.
    qToLittleEndian(v, b);
    octets_.append(b, 2);
    return *this;
}

ElémentEnregistrement& ElémentEnregistrement::Long(std::int32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    octets_.append(b, 4);
    return *this;
}

ElémentEnregistrement& ElémentEnregistrement::Octet(std::uint8_t v)
{
    octets_.append(static_cast<char>(v));
    return *this;
}

ElémentEnregistrement& ElémentEnregistrement::Texte(const QString& texte)
{
    const QByteArray octets = EncoderWindows1252(texte);
    // 0x7FFF is the largest length the signed 2-byte prefix holds; a longer text appends nothing
    // and marks the item invalid, which Ecrire then refuses.
    if (octets.size() > 0x7FFF) {
        valide_ = false;
        return *this;
    }
    Entier(static_cast<std::int16_t>(octets.size()));
    octets_.append(octets);
    return *this;
}

bool LecteurEnregistrement::Prendre(qsizetype n, const char*& début)
{
    // n < 0 catches a negative count; position_ moves only on success, so a failed read leaves the
    // cursor where it was.
    if (n < 0 || position_ + n > octets_.size())
        return false;
    début = octets_.constData() + position_;
    position_ += n;
    return true;
}

bool LecteurEnregistrement::Entier(std::int16_t& v)
{
    const char* p = nullptr;
    if (!Prendre(2, p))
        return false;
    v = qFromLittleEndian<std::int16_t>(p);
    return true;
}

bool LecteurEnregistrement::Long(std::int32_t& v)
{
    const char* p = nullptr;
    if (!Prendre(4, p))
        return false;
    v = qFromLittleEndian<std::int32_t>(p);
    return true;
}

bool LecteurEnregistrement::Octet(std::uint8_t& v)
{
    const char* p = nullptr;
    if (!Prendre(1, p))
        return false;
    v = static_cast<std::uint8_t>(*p);
    return true;
}

bool LecteurEnregistrement::Texte(QString& texte)
{
    // A failed text read also rewinds past its length prefix, so the cursor never stops between a
    // prefix and its bytes.
    const qsizetype début = position_;
    std::int16_t longueur = 0;
    const char* p = nullptr;
    // A negative length, such as the bytes FF FF read as -1, is refused rather than taken as a
    // count.
    if (!Entier(longueur) || longueur < 0 || !Prendre(longueur, p)) {
        position_ = début;
        return false;
    }
    texte = DécoderWindows1252(QByteArray(p, longueur));
    return true;
}

// A size of zero or less becomes 128, so taille_ is always positive and the record count never
// divides by zero.
FichierEnregistrements::FichierEnregistrements(int tailleEnregistrement)
    : taille_(tailleEnregistrement > 0 ? tailleEnregistrement : 128)
{
}

FichierEnregistrements::~FichierEnregistrements()
{
    // An unclosed Ecriture is dropped so the old file stays as it was; the other modes close
    // normally.
    if (ouvert_)
        mode_ == Mode::Ecriture ? Abandonner() : void(Fermer());
}

bool FichierEnregistrements::Ouvrir(const QString& chemin, Mode mode, qint64 tailleMax)
{
    // Reopening closes first, which in Ecriture replaces the file with the content built so far.
    if (ouvert_)
        Fermer();
    mode_ = mode;
    suivant_ = 1;
    chemin_ = chemin;
    enErreur_ = false;
    données_.clear();
    switch (mode) {
    case Mode::Lecture:
        if (LireFichierBorné(chemin, tailleMax, données_) != IssueLecture::Lu)
            return false;
        break;
    case Mode::Ecriture:
        // Only copies older than AgeCopieAbandonnéeMs go, so a write of the same file still under
        // way elsewhere keeps its copy.
        SupprimerCopiesAbandonnées(chemin, AgeCopieAbandonnéeMs);
        remplacement_ = std::make_unique<RemplacementFichier>();
        if (!remplacement_->Ouvrir(chemin)) {
            remplacement_.reset();
            return false;
        }
        break;
    case Mode::LectureEcriture:
        // O_CREAT lets a missing file start empty; the descriptor stays in direct_ until Fermer or
        // Abandonner.
        if (OuvrirFichierBorné(chemin, O_RDWR | O_CREAT, tailleMax, direct_) != IssueLecture::Lu)
            return false;
        break;
    }
    ouvert_ = true;
    return true;
}

void FichierEnregistrements::OuvrirDonnées(const QByteArray& données)
{
    if (ouvert_)
        Fermer();
    mode_ = Mode::Lecture;
    suivant_ = 1;
    chemin_.clear();
    données_ = données;
    ouvert_ = true;
}

bool FichierEnregistrements::Fermer()
{
    if (!ouvert_)
        return false;
    ouvert_ = false;
    bool ok = true;
    // The whole new content goes to the temporary copy, and the file is replaced only when both
    // the write and the validation succeed.
    if (remplacement_) {
        ok = remplacement_->Ecrire(données_) && remplacement_->Valider();
        if (!ok)
            qWarning().noquote() << "Ecriture impossible :" << chemin_ << remplacement_->Erreur();
        remplacement_.reset();
    }
    if (direct_ >= 0) {
        // The writes already reached the file one by one, so the result only reports whether any
        // of them failed.
        ok = !enErreur_;
        ::close(direct_);
        direct_ = -1;
    }
    données_.clear();
    return ok;
}

void FichierEnregistrements::Abandonner()
{
    remplacement_.reset();
    if (direct_ >= 0) {
        ::close(direct_);
        direct_ = -1;
    }
    ouvert_ = false;
    données_.clear();
}

qint64 FichierEnregistrements::NombreEnregistrements() const
{
    // Integer division drops a trailing partial record: 300 bytes of 128-byte records count 2.
    if (direct_ < 0)
        return données_.size() / taille_;
    struct stat infos {};
    // In LectureEcriture the size is read from the file each time, so records other writers
    // appended count; a failed fstat counts as no record.
    return ::fstat(direct_, &infos) == 0 ? infos.st_size / taille_ : 0;
}

namespace {
// pread/pwrite of a whole buffer, resumed after a signal or a short transfer.
template <typename Transfert, typename Pointeur>
bool Transférer(Transfert transfert, int fd, Pointeur p, qint64 taille, qint64 position)
{
    // A short transfer moves pointer, count and offset on together and loops; a zero return with
    // bytes still left ends in failure instead of looping.
    while (taille > 0) {
        const ssize_t n = transfert(fd, p, static_cast<size_t>(taille), static_cast<off_t>(position));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        taille -= n;
        position += n;
    }
    return true;
}
}   // namespace

bool FichierEnregistrements::Ecrire(const ElémentEnregistrement& élément, qint64 numéro)
{
    if (!ouvert_ || mode_ == Mode::Lecture || numéro < 0)
        return false;
    const QByteArray& octets = élément.Octets();
    if (!élément.Valide() || octets.size() > taille_)
        return false;
    if (numéro == 0)
        numéro = suivant_;
    // Record 3 with 128-byte records starts at byte 256.
    const qint64 début = (numéro - 1) * taille_;
    QByteArray enregistrement = octets;
    // Padding to the full size makes a shorter item overwrite the rest of the record with zeros
    // instead of leaving its old bytes.
    enregistrement.append(taille_ - octets.size(), '\0');
    if (direct_ >= 0) {
        // Only this record is written: records skipped over read as zeros, and whatever other
        // writers put in theirs stays.
        const VerrouFichier verrou(direct_);
        // A lock that cannot be taken fails the write like an I/O error and sets enErreur_, so
        // Fermer later returns false.
        if (!verrou.Tenu()
            || !Transférer(::pwrite, direct_, enregistrement.constData(), enregistrement.size(), début)) {
            qWarning().noquote() << "Ecriture impossible :" << chemin_ << std::strerror(errno);
            enErreur_ = true;
            return false;
        }
    } else {
        if (début > données_.size())
            données_.append(début - données_.size(), '\0');   // records skipped over are zeros
        // The span replaced is the old record's bytes, or fewer at the end of the content, so a
        // write past the end appends and a write inside overwrites exactly taille_ bytes.
        données_.replace(début, qMin<qint64>(taille_, données_.size() - début), enregistrement);
    }
    // Writing record 5 makes record 6 the next one taken without a number, for reads as well.
    suivant_ = numéro + 1;
    return true;
}

bool FichierEnregistrements::Lire(LecteurEnregistrement& lecteur, qint64 numéro)
{
    if (!ouvert_ || mode_ == Mode::Ecriture || numéro < 0)
        return false;
    if (numéro == 0)
        numéro = suivant_;
    // A number equal to NombreEnregistrements is the last whole record; any beyond it fails
    // without moving suivant_.
    if (numéro > NombreEnregistrements())
        return false;
    if (direct_ >= 0) {
        QByteArray enregistrement(taille_, '\0');
        if (!Transférer(::pread, direct_, enregistrement.data(), taille_, (numéro - 1) * taille_))
            return false;
        lecteur = LecteurEnregistrement(enregistrement);
    } else {
        // The bound check above ensures this copy holds all taille_ bytes of the record.
        lecteur = LecteurEnregistrement(données_.mid((numéro - 1) * taille_, taille_));
    }
    suivant_ = numéro + 1;
    return true;
}

bool FichierEnregistrements::EcrireEntier(std::int16_t v, qint64 numéro)
{
    return Ecrire(ElémentEnregistrement().Entier(v), numéro);
}

bool FichierEnregistrements::EcrireLong(std::int32_t v, qint64 numéro)
{
    return Ecrire(ElémentEnregistrement().Long(v), numéro);
}

bool FichierEnregistrements::EcrireOctet(std::uint8_t v, qint64 numéro)
{
    return Ecrire(ElémentEnregistrement().Octet(v), numéro);
}

bool FichierEnregistrements::EcrireTexte(const QString& texte, qint64 numéro)
{
    return Ecrire(ElémentEnregistrement().Texte(texte), numéro);
}

bool FichierEnregistrements::LireEntier(std::int16_t& v, qint64 numéro)
{
    // Each single-value read takes the whole record and decodes only its first field; the rest is
    // filler.
    LecteurEnregistrement l;
    return Lire(l, numéro) && l.Entier(v);
}

bool FichierEnregistrements::LireLong(std::int32_t& v, qint64 numéro)
{
    LecteurEnregistrement l;
    return Lire(l, numéro) && l.Long(v);
}

bool FichierEnregistrements::LireOctet(std::uint8_t& v, qint64 numéro)
{
    LecteurEnregistrement l;
    return Lire(l, numéro) && l.Octet(v);
}

bool FichierEnregistrements::LireTexte(QString& texte, qint64 numéro)
{
    LecteurEnregistrement l;
    return Lire(l, numéro) && l.Texte(texte);
}
