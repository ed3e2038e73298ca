#pragma once
// Pictures for the slide-show tests and benchmark: plain JPEG files of one colour
// (with a darker frame when asked), so a test can tell them apart by a pixel.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

inline bool SchreibeJpeg(const QString &aDatei, QSize aGroesse, const QColor &aFarbe)
{
    QImage bild(aGroesse, QImage::Format_RGB32);
    bild.fill(aFarbe);
    return bild.save(aDatei, "JPG", 95);
}

// A 1920x1080 picture with a gradient and text, so the encoder has real work.
inline bool SchreibeFotoJpeg(const QString &aDatei, int aNummer)
{
    QImage bild(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&bild);
    QLinearGradient verlauf(0, 0, 1920, 1080);
    verlauf.setColorAt(0, QColor::fromHsv((aNummer * 37) % 360, 200, 230));
    verlauf.setColorAt(1, QColor::fromHsv((aNummer * 37 + 120) % 360, 160, 90));
    painter.fillRect(bild.rect(), verlauf);
    painter.setPen(Qt::white);
    QFont schrift = painter.font();
    schrift.setPixelSize(160);
    painter.setFont(schrift);
    painter.drawText(bild.rect(), Qt::AlignCenter, QStringLiteral("Bild %1").arg(aNummer));
    painter.end();
    return bild.save(aDatei, "JPG", 90);
}

inline bool SchreibeMarker(const QString &aDatei)
{
    QFile datei(aDatei);
    if (!datei.open(QIODevice::WriteOnly))
        return false;
    return datei.write("Dummy\r\n") == 7;
}

// JPEG colours drift a little; compare with a tolerance.
inline bool FarbeNahe(QColor aIst, QColor aSoll, int aToleranz = 8)
{
    return qAbs(aIst.red() - aSoll.red()) <= aToleranz && qAbs(aIst.green() - aSoll.green()) <= aToleranz
        && qAbs(aIst.blue() - aSoll.blue()) <= aToleranz;
}
