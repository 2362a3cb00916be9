#pragma once
// Files made of fixed-size records (128 bytes unless given): record k, counted from 1, starts at
// byte (k - 1) x size; an item written or read without a record number takes the next record.
// Inside a record: integer 2 bytes, long 4, byte 1, little-endian and signed; a text is a 2-byte
// length then that many Windows-1252 bytes; the rest of the record is zero filler.
#include "platform/FichiersSurs.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

// One item as its bytes: a single value, or a record type built field after field.
class ElémentEnregistrement {
public:
    ElémentEnregistrement& Entier(std::int16_t v);
    ElémentEnregistrement& Long(std::int32_t v);
    ElémentEnregistrement& Octet(std::uint8_t v);
    ElémentEnregistrement& Texte(const QString& texte);   // fails the item when over 32767 bytes
    const QByteArray& Octets() const { return octets_; }
    bool Valide() const { return valide_; }

private:
    QByteArray octets_;
    bool valide_ = true;
};

// Reads the fields of one record in order; each read fails past the record's end.
class LecteurEnregistrement {
public:
    LecteurEnregistrement() = default;
    explicit LecteurEnregistrement(QByteArray octets) : octets_(std::move(octets)) {}
    bool Entier(std::int16_t& v);
    bool Long(std::int32_t& v);
    bool Octet(std::uint8_t& v);
    bool Texte(QString& texte);
    // The record's bytes, for a layout that reads its own fields.
    const QByteArray& Octets() const { return octets_; }

private:
    bool Prendre(qsizetype n, const char*& début);
    QByteArray octets_;
    qsizetype position_ = 0;
};

class FichierEnregistrements {
public:
    enum class Mode {
        Lecture,           // an existing file, read only
        Ecriture,          // a new content that replaces the file whole when closed (temporary file, then rename)
        LectureEcriture,   // an existing or new file changed in place, record by record: each
                           // read comes from the file as it is now, each write changes only its
                           // record, under a lock on the file, so that other writers' records stay
    };

    explicit FichierEnregistrements(int tailleEnregistrement = 128);
    ~FichierEnregistrements();   // an Ecriture that was not closed leaves the old file as it was
    FichierEnregistrements(const FichierEnregistrements&) = delete;
    FichierEnregistrements& operator=(const FichierEnregistrements&) = delete;

    // Larger than any record file of the program's own: a file above it is not read.
    static constexpr qint64 TailleMaxParDéfaut = 16 * 1024 * 1024;
    // Lecture and LectureEcriture open only a regular file of at most tailleMax bytes (no pipe,
    // no device). Ecriture first removes the temporary copies that an earlier write of the file
    // left when it was killed.
    bool Ouvrir(const QString& chemin, Mode mode, qint64 tailleMax = TailleMaxParDéfaut);
    // Lecture of a content already in hand.
    void OuvrirDonnées(const QByteArray& données);
    // Ends the work on the file; in Ecriture this is when the file is replaced. False when that failed.
    bool Fermer();
    // Drops an Ecriture without touching the file.
    void Abandonner();

    bool EstOuvert() const { return ouvert_; }
    int TailleEnregistrement() const { return taille_; }
    // The whole records present; a partial record at the end does not count.
    qint64 NombreEnregistrements() const;
    // The record that an item without a number takes next (from 1).
    qint64 EnregistrementSuivant() const { return suivant_; }
    // No whole record at the next number.
    bool FinDeFichier() const { return suivant_ > NombreEnregistrements(); }

    // numéro 0: the next record. An item longer than a record is refused and nothing is written.
    bool Ecrire(const ElémentEnregistrement& élément, qint64 numéro = 0);
    // The whole record; false past the last whole record.
    bool Lire(LecteurEnregistrement& lecteur, qint64 numéro = 0);

    bool EcrireEntier(std::int16_t v, qint64 numéro = 0);
    bool EcrireLong(std::int32_t v, qint64 numéro = 0);
    bool EcrireOctet(std::uint8_t v, qint64 numéro = 0);
    bool EcrireTexte(const QString& texte, qint64 numéro = 0);
    bool LireEntier(std::int16_t& v, qint64 numéro = 0);
    bool LireLong(std::int32_t& v, qint64 numéro = 0);
    bool LireOctet(std::uint8_t& v, qint64 numéro = 0);
    bool LireTexte(QString& texte, qint64 numéro = 0);

private:
    int taille_;
    Mode mode_ = Mode::Lecture;
    bool ouvert_ = false;
    qint64 suivant_ = 1;
    QString chemin_;
    QByteArray données_;                                  // Lecture: the file's content; Ecriture: the new content
    std::unique_ptr<RemplacementFichier> remplacement_;   // Ecriture
    int direct_ = -1;                                     // LectureEcriture
    bool enErreur_ = false;                               // LectureEcriture: a write failed
};
