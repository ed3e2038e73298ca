#pragma once
// Text of files made on Windows.
#include <QByteArray>
#include <QString>

// Bytes in the Windows-1252 code page; its five unassigned codes keep their value.
QString Windows1252(const QByteArray &aDaten);
// The reverse: text as Windows-1252 bytes; a character the code page lacks becomes "?".
QByteArray Windows1252Bytes(const QString &aText);
