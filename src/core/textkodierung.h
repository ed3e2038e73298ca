#pragma once
// Text of files made on Windows.
#include <QByteArray>
#include <QString>

// Bytes in the Windows-1252 code page; its five unassigned codes keep their value.
QString Windows1252(const QByteArray &aDaten);
