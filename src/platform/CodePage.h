#pragma once
// Text in the Windows-1252 code page, the character set of every record file of the series.
#include <QByteArray>
#include <QString>

// One byte per character; a character the code page lacks becomes '?'.
QByteArray EncoderWindows1252(const QString& texte);
QString DécoderWindows1252(const QByteArray& octets);
