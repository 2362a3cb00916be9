#pragma once
// The information file: one 650-byte record per object (record k for catalogue entry k, 1 to
// 133), no header. A record holds the name then the description, each a 2-byte length and that
// many Windows-1252 bytes; line breaks in the description are CR LF; the rest is filler.
// Reading never goes past a record, and never writes; a record that is missing or damaged reads
// as an empty sheet.
#include "data/Etat.h"
#include "platform/FichierEnregistrements.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

constexpr int TailleFicheInfo = 650;
constexpr int NbFichesInfo = 133;
constexpr qint64 TailleFichierInfo = qint64(TailleFicheInfo) * NbFichesInfo;   // 86,450 bytes
// The largest file the viewer and the editor open: room for a complete file and as many records
// again (another program's file may hold more), far from a size that would weigh on memory.
constexpr qint64 TailleMaxFichierInfo = 2 * TailleFichierInfo;

struct TypeFiche {
    QString Nom;
    QString Texte;
};

// The sheet held in one record's bytes. Only the bytes given, and at most one record, are read;
// a name whose length runs past them gives an empty sheet, a description that does, an empty
// description.
TypeFiche DécoderFiche(const QByteArray& enregistrement);

// Record k (1 to 133) of the file's whole content; past the last whole record, an empty sheet.
TypeFiche ExtraireFiche(const QByteArray& contenu, int k);

// Record k of the file at `chemin`, opened for reading only, as the viewer reads it. A missing or
// unreadable file, one that is not a regular file (pipe, device, folder) or is larger than
// TailleMaxFichierInfo, or a record past its end, gives an empty sheet; the file is never created.
TypeFiche LireFicheInfo(const QString& chemin, int k);

// How the editor could open the information file.
enum class OuvertureFichierInfo {
    Modifiable,     // for reading and writing, record by record (created empty when missing)
    LectureSeule,   // it cannot be written: its sheets are only shown
    Impossible,     // not even read (not a regular file, too large, unreadable): empty sheets
};
// Opens the file as the editor does, only a regular file of at most TailleMaxFichierInfo bytes,
// without ever waiting on a pipe.
OuvertureFichierInfo OuvrirFichierInfo(FichierEnregistrements& fichier, const QString& chemin);

// Why a sheet cannot be written.
enum class ProblèmeFiche { Aucun, CaractèreHorsCodePage, TropLongue };

struct ContrôleFiche {
    ProblèmeFiche problème = ProblèmeFiche::Aucun;
    int longueur = 0;    // 4 + the name's bytes + the description's bytes
    QString caractère;   // the first character the code page lacks, when that is the problem
};

// Checks a sheet before it is written: every character in Windows-1252, and a record of at most
// 650 bytes.
ContrôleFiche ContrôlerFiche(const TypeFiche& fiche);

// The record's bytes (without filler); only for a sheet that ContrôlerFiche accepts.
ElémentEnregistrement ElémentFiche(const TypeFiche& fiche);

// Writes sheet n in a file open for reading and writing; records skipped over become zeros.
// False when the sheet is refused by ContrôlerFiche or the write fails.
bool EcrireFiche(FichierEnregistrements& fichier, int n, const TypeFiche& fiche);
// Sheet n of an open file; past its end, an empty sheet.
TypeFiche LireFiche(FichierEnregistrements& fichier, int n);

// The names of a new file: the catalogue's, in the current language, record k for entry k.
QStringList NomsFichesParDéfaut(const Etat& e);

// Writes a whole new file: record k holds noms[k - 1] and the same description. The file appears
// complete or not at all (written beside it, then renamed). False when it could not be written.
bool EcrireFichierInfoParDéfaut(const QString& chemin, const QStringList& noms, const QString& texte);

// Line breaks: the file's CR LF (or a lone CR or LF) as the "\n" of a text box, and back.
QString TexteFicheVersAffichage(const QString& texte);
QString AffichageVersTexteFiche(const QString& texte);
