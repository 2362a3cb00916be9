#pragma once
// The series' settings store: a tree of keys holding text values, one text file per hive in
// .reg form, in the user's config folder (or the folder named by CALVENOR_REGISTRE). Several
// programs share it: a read opens the file once and sees one whole version of it (a writer
// replaces it by renaming a complete copy over it), and every change is a locked
// read-modify-write. Lines that are not ours to understand (other value types, comments) stay
// as they are in their keys. Key and value names compare case-insensitively. Only
// HKEY_CURRENT_USER holds keys; the other hives read as missing. Editors and other programs
// leave UTF-8 with or without a byte order mark, CR LF or LF line ends and indented lines: all
// are read, and the file is written back in the style it was read in. A line that is not UTF-8
// is kept byte for byte but holds nothing of ours; a file in UTF-16 or UTF-32, or holding NUL
// bytes, is no text of this format: it is refused as an unreadable file is.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Registre {

enum class Ruche { ClassesRoot, CurrentUser, LocalMachine, Users, PerformanceData, CurrentConfig };

// The hive of a name such as "HKEY_CURRENT_USER" (any case); nothing for another name.
std::optional<Ruche> RucheNommée(const QString& nom);
QString NomRuche(Ruche ruche);

// The store's folder, read again at each call.
QString Dossier();

// A file larger than this is not a registry of ours: it is neither read nor rewritten.
constexpr qint64 TailleMaxFichier = 8 * 1024 * 1024;
// Keys nest at most this deep below their hive, as in the series' host system; the section of a
// deeper key in the file is kept as it stands, but holds no key.
constexpr qsizetype ProfondeurMaxClé = 512;

struct Noeud;

// One hive as read at one moment. `parties`: the key names below the hive, from the top;
// empty names the hive itself.
class Contenu {
public:
    Contenu(Ruche ruche, bool présente);
    ~Contenu();
    Contenu(Contenu&&) noexcept;
    Contenu& operator=(Contenu&&) noexcept;

    bool Existe(const QStringList& parties) const;
    std::optional<QString> Lire(const QStringList& parties, const QString& nom) const;
    // Sorted as the registry enumerates them; nothing when the key is missing.
    std::optional<QStringList> SousClés(const QStringList& parties) const;
    // How many text values the key holds; nothing when the key is missing.
    std::optional<int> NombreValeurs(const QStringList& parties) const;
    // Creates the key and every missing key above it; false for a hive that holds no keys, or
    // a key deeper than ProfondeurMaxClé.
    bool Créer(const QStringList& parties);
    // Creates or replaces a value of an existing key; false when the key is missing.
    bool Ecrire(const QStringList& parties, const QString& nom, const QString& valeur);
    bool Modifié() const { return modifié_; }

    // The file's text, and the hive read back from it: nothing for bytes that are not text of
    // this format.
    QByteArray Texte() const;
    static std::optional<Contenu> DepuisTexte(Ruche ruche, const QByteArray& texte);

private:
    Ruche ruche_;
    bool présente_;
    bool modifié_ = false;
    bool marqueUtf8_ = false;   // the file began with a UTF-8 byte order mark
    bool crlf_ = false;         // its lines end with CR LF
    std::unique_ptr<Noeud> racine_;
    std::vector<QByteArray> préambule_;    // the lines before the first key
    std::vector<QByteArray> étrangères_;   // sections of other hives or unreadable headers, as they stand
    // Lines are held without their line end: the file has one style, written again at each line.
};

// The hive as stored now, read once; a missing file is an empty hive. Null when the file
// cannot be read (no access, not a regular file, larger than TailleMaxFichier, not text of this
// format). The file is read at every call; it is parsed again only when its bytes changed since
// the last call.
std::shared_ptr<const Contenu> Charger(Ruche ruche);
// A locked read-modify-write of the hive: `modifier` works on the hive as stored, and the file
// is replaced only when it returns true and changed something. False when the hive cannot be
// written or read, or when `modifier` says so.
bool Modifier(Ruche ruche, const std::function<bool(Contenu&)>& modifier);

// One operation each, reading the file once.
bool Existe(Ruche ruche, const QStringList& parties);
bool Créer(Ruche ruche, const QStringList& parties);
std::optional<QString> Lire(Ruche ruche, const QStringList& parties, const QString& nom);
bool Ecrire(Ruche ruche, const QStringList& parties, const QString& nom, const QString& valeur);
std::optional<QStringList> SousClés(Ruche ruche, const QStringList& parties);

}   // namespace Registre
