#pragma once
// The series' settings store: a tree of keys holding text values, one text file per hive in
// .reg form, in the user's config folder (or the folder named by CALVENOR_REGISTRE). Several
// programs share it, so every operation reads the file afresh and every change is a locked
// read-modify-write that replaces the file whole. Key and value names compare case-insensitively.
// Only HKEY_CURRENT_USER holds keys; the other hives read as missing.
#include <QString>
#include <QStringList>
#include <optional>

namespace Registre {

enum class Ruche { ClassesRoot, CurrentUser, LocalMachine, Users, PerformanceData, CurrentConfig };

// The hive of a name such as "HKEY_CURRENT_USER" (any case); nothing for another name.
std::optional<Ruche> RucheNommée(const QString& nom);
QString NomRuche(Ruche ruche);

// The store's folder, read again at each call.
QString Dossier();

// `parties`: the key names below the hive, from the top; empty names the hive itself.
bool Existe(Ruche ruche, const QStringList& parties);
// Creates the key and every missing key above it; true when the key exists afterwards.
bool Créer(Ruche ruche, const QStringList& parties);
// The value `nom` of the key ("" for its default value); nothing when the key or the value is missing.
std::optional<QString> Lire(Ruche ruche, const QStringList& parties, const QString& nom);
// Creates or replaces the value `nom` of an existing key; false when the key is missing or the
// store cannot be written.
bool Ecrire(Ruche ruche, const QStringList& parties, const QString& nom, const QString& valeur);
// The names of the key's subkeys, sorted as the registry enumerates them; nothing when the key is missing.
std::optional<QStringList> SousClés(Ruche ruche, const QStringList& parties);

}   // namespace Registre
