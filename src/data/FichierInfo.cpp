/*
 * Reads and writes the information file's fixed 650-byte sheets. Every reader, whether it works
 * from the whole content or from an open file, decodes through DécoderFiche, so the same
 * one-record bounds apply everywhere. Single sheets are written only after ContrôlerFiche accepts
 * them. A new file is written record by record and discarded on the first failure.
 */
#include "data/FichierInfo.h"

#include "platform/CodePage.h"

#include <QtEndian>

namespace {

// A 2-byte unsigned length then that many bytes, clipped to the record; false when the length
// itself or its bytes do not fit.
bool lireTexte(const QByteArray& octets, qsizetype& position, QString& texte)
{
    // Position stays unchanged on any failure, and the text is assigned only when all its bytes
    // are present.
    if (position + 2 > octets.size())
        return false;
    const quint16 longueur = qFromLittleEndian<quint16>(octets.constData() + position);
    // Example: in a 650-byte record, a name length of 10 takes bytes 2 to 11, and the
    // description's length starts at byte 12.
    if (position + 2 + longueur > octets.size())
        return false;
    texte = DécoderWindows1252(octets.mid(position + 2, longueur));
    position += 2 + longueur;
    return true;
}

}   // namespace

TypeFiche DécoderFiche(const QByteArray& enregistrement)
{
    // Longer input is cut to one record here, so a length prefix can never reach into the next
    // record.
    const QByteArray octets = enregistrement.left(TailleFicheInfo);
    TypeFiche fiche;
    qsizetype position = 0;
    if (!lireTexte(octets, position, fiche.Nom))
        return {};
    if (!lireTexte(octets, position, fiche.Texte))
        fiche.Texte.clear();
    return fiche;
}

TypeFiche ExtraireFiche(const QByteArray& contenu, int k)
{
    // The product is taken in 64 bits so a huge k cannot overflow; record 133 needs all 86,450
    // bytes.
    if (k < 1 || qint64(k) * TailleFicheInfo > contenu.size())
        return {};
    return DécoderFiche(contenu.mid(qsizetype(k - 1) * TailleFicheInfo, TailleFicheInfo));
}

TypeFiche LireFicheInfo(const QString& chemin, int k)
{
    if (k < 1)
        return {};
    FichierEnregistrements fichier(TailleFicheInfo);
    if (!fichier.Ouvrir(chemin, FichierEnregistrements::Mode::Lecture, TailleMaxFichierInfo))
        return {};
    return LireFiche(fichier, k);
}

OuvertureFichierInfo OuvrirFichierInfo(FichierEnregistrements& fichier, const QString& chemin)
{
    // Read-write is tried first: trying read-only first would never report Modifiable.
    if (fichier.Ouvrir(chemin, FichierEnregistrements::Mode::LectureEcriture, TailleMaxFichierInfo))
        return OuvertureFichierInfo::Modifiable;
    if (fichier.Ouvrir(chemin, FichierEnregistrements::Mode::Lecture, TailleMaxFichierInfo))
        return OuvertureFichierInfo::LectureSeule;
    return OuvertureFichierInfo::Impossible;
}

ContrôleFiche ContrôlerFiche(const TypeFiche& fiche)
{
    ContrôleFiche contrôle;
    for (const QString* texte : {&fiche.Nom, &fiche.Texte}) {
        const qsizetype i = PremierCaractèreHorsWindows1252(*texte);
        if (i >= 0) {
            contrôle.problème = ProblèmeFiche::CaractèreHorsCodePage;
            // A surrogate pair is taken whole, so the character reported is never half of one.
            const bool paire =
                texte->at(i).isHighSurrogate() && i + 1 < texte->size() && texte->at(i + 1).isLowSurrogate();
            contrôle.caractère = texte->mid(i, paire ? 2 : 1);
            break;
        }
    }
    // Every character is one byte in the code page.
    contrôle.longueur = 4 + int(fiche.Nom.size()) + int(fiche.Texte.size());
    // A code-page problem takes precedence over length. Example: a 20-character name and a
    // 626-character description give 650, accepted; one more character gives 651, TropLongue.
    if (contrôle.problème == ProblèmeFiche::Aucun && contrôle.longueur > TailleFicheInfo)
        contrôle.problème = ProblèmeFiche::TropLongue;
    return contrôle;
}

ElémentEnregistrement ElémentFiche(const TypeFiche& fiche)
{
    ElémentEnregistrement élément;
    élément.Texte(fiche.Nom).Texte(fiche.Texte);
    return élément;
}

bool EcrireFiche(FichierEnregistrements& fichier, int n, const TypeFiche& fiche)
{
    if (n < 1 || ContrôlerFiche(fiche).problème != ProblèmeFiche::Aucun)
        return false;
    return fichier.Ecrire(ElémentFiche(fiche), n);
}

TypeFiche LireFiche(FichierEnregistrements& fichier, int n)
{
    LecteurEnregistrement lecteur;
    if (n < 1 || !fichier.Lire(lecteur, n))
        return {};
    // The same bounded decoding as the viewer's.
    return DécoderFiche(lecteur.Octets());
}

QStringList NomsFichesParDéfaut(const Etat& e)
{
    QStringList noms;
    for (int k = 1; k <= NbFichesInfo; ++k)
        noms.append(e.Objets[k].Nom);
    return noms;
}

bool EcrireFichierInfoParDéfaut(const QString& chemin, const QStringList& noms, const QString& texte)
{
    FichierEnregistrements fichier(TailleFicheInfo);
    if (!fichier.Ouvrir(chemin, FichierEnregistrements::Mode::Ecriture))
        return false;
    for (int k = 1; k <= NbFichesInfo; ++k) {
        // A list shorter than 133 gives empty names for the rest. The size check counts characters
        // and does not go through ContrôlerFiche; one record too long discards the whole file.
        const TypeFiche fiche{noms.value(k - 1), texte};
        // The catalogue's own texts: a character the code page lacks is written as '?'.
        if (fiche.Nom.size() + fiche.Texte.size() + 4 > TailleFicheInfo || !fichier.Ecrire(ElémentFiche(fiche), k)) {
            fichier.Abandonner();
            return false;
        }
    }
    return fichier.Fermer();
}

QString TexteFicheVersAffichage(const QString& texte)
{
    QString affichage = texte;
    // CR LF is replaced first so that it becomes one line break, not two.
    affichage.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    affichage.replace(u'\r', u'\n');
    return affichage;
}

QString AffichageVersTexteFiche(const QString& texte)
{
    // The text is normalised first, so a CR LF already present is not turned into CR CR LF.
    QString fiche = TexteFicheVersAffichage(texte);
    fiche.replace(u'\n', QStringLiteral("\r\n"));
    return fiche;
}
