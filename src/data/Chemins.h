#pragma once
// Paths and folders. The separator is '/', and a folder text given back to callers ends with it.
#include <QString>

// The folder and the file name joined by exactly one '/' (an empty folder gives "/" + fichier).
QString CheminComplet(const QString& dossier, const QString& fichier);
// The path up to and including its last '/'; the empty text when it has none.
QString ExtraireRépertoire(const QString& chemin);
// True when a probe can be created, written and deleted in the folder: a file of a name of its
// own as long as "~zut.tmp", so that two programs probing one folder at once do not meet, and
// never made through a link. A "~zut.tmp" already there is removed. Gives the caller's text a
// final '/' in every case. A folder longer than 118 characters with that '/' fails: the probe's
// path must fit in one 128-byte record.
bool TesterEcritureDossier(QString& dossier);
