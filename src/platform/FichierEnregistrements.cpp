#include "platform/FichierEnregistrements.h"
#include "platform/CodePage.h"
#include "platform/FichiersSurs.h"

#include <QtDebug>
#include <QtEndian>

ElémentEnregistrement& ElémentEnregistrement::Entier(std::int16_t v)
{
    char b[2];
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
    const qsizetype début = position_;
    std::int16_t longueur = 0;
    const char* p = nullptr;
    if (!Entier(longueur) || longueur < 0 || !Prendre(longueur, p)) {
        position_ = début;
        return false;
    }
    texte = DécoderWindows1252(QByteArray(p, longueur));
    return true;
}

FichierEnregistrements::FichierEnregistrements(int tailleEnregistrement)
    : taille_(tailleEnregistrement > 0 ? tailleEnregistrement : 128)
{
}

FichierEnregistrements::~FichierEnregistrements()
{
    if (ouvert_)
        mode_ == Mode::Ecriture ? Abandonner() : void(Fermer());
}

bool FichierEnregistrements::Ouvrir(const QString& chemin, Mode mode, qint64 tailleMax)
{
    if (ouvert_)
        Fermer();
    mode_ = mode;
    suivant_ = 1;
    données_.clear();
    switch (mode) {
    case Mode::Lecture:
        if (LireFichierBorné(chemin, tailleMax, données_) != IssueLecture::Lu)
            return false;
        break;
    case Mode::Ecriture:
        // A write older than this is over: its copy was left by a program that died.
        SupprimerCopiesAbandonnées(chemin, 10000);
        sauvegarde_ = std::make_unique<QSaveFile>(chemin);
        // Unbuffered: a failed write (full disk, size limit) must be seen before the rename,
        // not lost in the flush of a small file.
        if (!sauvegarde_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            sauvegarde_.reset();
            return false;
        }
        break;
    case Mode::LectureEcriture:
        direct_ = std::make_unique<QFile>(chemin);
        if (!direct_->open(QIODevice::ReadWrite)) {
            direct_.reset();
            return false;
        }
        données_ = direct_->readAll();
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
    données_ = données;
    ouvert_ = true;
}

bool FichierEnregistrements::Fermer()
{
    if (!ouvert_)
        return false;
    ouvert_ = false;
    bool ok = true;
    if (sauvegarde_) {
        ok = sauvegarde_->write(données_) == données_.size() && sauvegarde_->commit();
        if (!ok)
            qWarning() << "Ecriture impossible :" << sauvegarde_->fileName() << sauvegarde_->errorString();
        sauvegarde_.reset();
    }
    if (direct_) {
        ok = direct_->flush() && direct_->error() == QFileDevice::NoError;
        direct_->close();
        direct_.reset();
    }
    données_.clear();
    return ok;
}

void FichierEnregistrements::Abandonner()
{
    if (sauvegarde_) {
        sauvegarde_->cancelWriting();
        sauvegarde_.reset();
    }
    if (direct_) {
        direct_->close();
        direct_.reset();
    }
    ouvert_ = false;
    données_.clear();
}

bool FichierEnregistrements::Ecrire(const ElémentEnregistrement& élément, qint64 numéro)
{
    if (!ouvert_ || mode_ == Mode::Lecture || numéro < 0)
        return false;
    const QByteArray& octets = élément.Octets();
    if (!élément.Valide() || octets.size() > taille_)
        return false;
    if (numéro == 0)
        numéro = suivant_;
    const qint64 début = (numéro - 1) * taille_;
    const qint64 ancienneTaille = données_.size();
    QByteArray enregistrement = octets;
    enregistrement.append(taille_ - octets.size(), '\0');
    if (début > données_.size())
        données_.append(début - données_.size(), '\0');   // records skipped over are zeros
    données_.replace(début, qMin<qint64>(taille_, données_.size() - début), enregistrement);
    if (direct_) {
        const qint64 depuis = qMin(ancienneTaille, début);
        const QByteArray morceau = données_.mid(depuis, début + taille_ - depuis);
        if (!direct_->seek(depuis) || direct_->write(morceau) != morceau.size() || !direct_->flush())
            return false;
    }
    suivant_ = numéro + 1;
    return true;
}

bool FichierEnregistrements::Lire(LecteurEnregistrement& lecteur, qint64 numéro)
{
    if (!ouvert_ || mode_ == Mode::Ecriture || numéro < 0)
        return false;
    if (numéro == 0)
        numéro = suivant_;
    if (numéro > NombreEnregistrements())
        return false;
    lecteur = LecteurEnregistrement(données_.mid((numéro - 1) * taille_, taille_));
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
