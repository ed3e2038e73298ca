#pragma once
// Test pictures for the send benchmarks: JPEG files of about 500 KB each.
#include "common/messung.h"

#include <QImage>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

inline QStringList MacheJpegs(const QString &aOrdner, int aAnzahl)
{
    QStringList dateien;
    QRandomGenerator zufall(4711);
    for (int i = 1; i <= aAnzahl; ++i) {
        // Noise does not compress: 800 x 600 at quality 93 gives about 500 KB.
        QImage bild(800, 600, QImage::Format_RGB32);
        for (int y = 0; y < bild.height(); ++y) {
            auto *zeile = reinterpret_cast<quint32 *>(bild.scanLine(y));
            for (int x = 0; x < bild.width(); ++x)
                zeile[x] = 0xFF000000u | (zufall.generate() & 0xFFFFFFu);
        }
        const QString datei = aOrdner + QString::asprintf("Bild%02d.jpg", i);
        bild.save(datei, "JPEG", 93);
        dateien << datei;
    }
    return dateien;
}
