/*
 * Builds a QFont from one of the original program's font names: "Times New Roman", in any case and
 * with surrounding blanks, gets serif families; every other name gets sans ones.
 */
#include "platform/Polices.h"

#include <QStringList>

QFont Police(const QString& nomOriginal, int taillePoints, bool gras, bool italique)
{
    QFont police;
    const QString nom = nomOriginal.trimmed().toLower();
    if (nom == QLatin1String("times new roman")) {
        police.setFamilies(QStringList() << QStringLiteral("Liberation Serif") << QStringLiteral("DejaVu Serif"));
        police.setStyleHint(QFont::Serif);
    } else {
        police.setFamilies(QStringList() << QStringLiteral("DejaVu Sans") << QStringLiteral("Liberation Sans"));
        police.setStyleHint(QFont::SansSerif);
    }
    police.setPointSize(taillePoints);
    police.setBold(gras);
    police.setItalic(italique);
    return police;
}
