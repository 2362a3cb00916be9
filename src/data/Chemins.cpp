#include "data/Chemins.h"
#include "platform/FichierEnregistrements.h"

#include <QFile>
#include <QFileInfo>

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

bool TesterEcritureDossier(QString& dossier)
{
    if (!dossier.endsWith(u'/'))
        dossier += u'/';
    const QString sonde = dossier + QStringLiteral("~zut.tmp");
    bool résultat = true;

    if (!QFileInfo::exists(sonde)) {
        FichierEnregistrements f(128);
        if (!f.Ouvrir(sonde, FichierEnregistrements::Mode::LectureEcriture))
            résultat = false;
        else {
            if (!f.EcrireTexte(sonde, 1))
                résultat = false;
            if (!f.Fermer())
                résultat = false;
        }
    }
    // Removed also when it was there before the test; a probe that cannot be removed fails it.
    if (!QFile::remove(sonde))
        résultat = false;
    return résultat;
}
