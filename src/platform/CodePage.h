#pragma once
// Text in the Windows-1252 code page, the character set of every record file of the series.
#include <QByteArray>
#include <QString>

// One byte per character; a character the code page lacks becomes '?'.
QByteArray EncoderWindows1252(const QString& texte);
QString DécoderWindows1252(const QByteArray& octets);
// Index of the first character the code page lacks (a character outside the basic plane counts
// at its first unit), or -1 when every character has its byte.
qsizetype PremierCaractèreHorsWindows1252(const QString& texte);
