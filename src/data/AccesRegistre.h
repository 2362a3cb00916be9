#pragma once
// Text values under a registry key named by its full path, e.g.
// "HKEY_CURRENT_USER\Software\Calvenor\torvane". Nothing here shows a message; the value
// operations answer 0 (done), -1 (the key cannot be opened) or -2 (the value cannot be read or written).
#include "platform/Registre.h"

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

// An open key's handle, to be closed with FermerClé; -1 when the key cannot be opened.
long OuvrirClé(const QString& chemin);
// 0 when the handle was open and is now closed, -1 otherwise.
int FermerClé(long clé);
// Creates the key and every missing key above it, under HKEY_CURRENT_USER only:
// 0 when the key exists afterwards, -1 when it cannot be created, -2 for another hive.
int CréerClé(const QString& chemin);
// On -1 and -2, `valeur` keeps what it held. A value longer than 255 characters cannot be read (-2).
int LireValeurRegistre(const QString& chemin, const QString& nom, QString& valeur);
// Never creates the key: -1 when it does not exist; -2 when the file could not be rewritten.
// The name is trimmed of blanks, as LireValeurRegistre trims it. A failure is logged.
int EcrireValeurRegistre(const QString& chemin, const QString& nom, const QString& valeur);
int EcrireValeurRegistreBis(const QString& chemin, const QString& nom, const QString& valeur);
// Name of subkey `index` (from 0, in the registry's order) of an open key: 0 and `nom`, or -1
// past the last subkey or for a handle that is not open.
int EnumérerSousClé(long clé, int index, QString& nom);

// Several values of one key written in one rewrite of the file: 0, -1 or -2 as EcrireValeurRegistre.
int EcrireValeursRegistre(const QString& chemin, const QList<QPair<QString, QString>>& valeurs);

// The registry read once, for a caller that looks at many values at one time; each answer is
// the one LireValeurRegistre or the enumeration of subkeys would give.
class RegistreLu {
public:
    RegistreLu();
    int LireValeur(const QString& chemin, const QString& nom, QString& valeur) const;
    // The names of the key's subkeys in the registry's order; -1 when the key cannot be opened.
    int SousClés(const QString& chemin, QStringList& noms) const;
    // How many values the key holds; -1 when the key cannot be opened.
    int NombreValeurs(const QString& chemin, int& nombre) const;
    // Whether the key holds a value of that name (trimmed as a read trims it), whatever its length.
    bool Contient(const QString& chemin, const QString& nom) const;

private:
    std::shared_ptr<const Registre::Contenu> contenu_;
};
