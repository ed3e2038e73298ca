#include "picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
// The ratios are exact in decimal (1920/1080 * 162 = 288) but not in binary;
// the tiny bias keeps such products from truncating one pixel short.
int Trunc(double aWert) { return int(std::trunc(aWert + 1e-9)); }
} // namespace

QSize FitSize(QSize aQuelle, QSize aBox)
{
    if (aQuelle.width() <= 0 || aQuelle.height() <= 0)
        return QSize(0, 0);
    const double r = double(aQuelle.width()) / double(aQuelle.height());
    int w = 0;
    int h = 0;
    if (r < 1) {
        h = aBox.height();
        w = Trunc(r * aBox.height());
        if (w > aBox.width()) {
            w = aBox.width();
            h = Trunc(aBox.width() / r);
        }
    } else {
        w = aBox.width();
        h = Trunc(aBox.width() / r);
        if (h > aBox.height()) {
            h = aBox.height();
            w = Trunc(r * aBox.height());
        }
    }
    // A bar far wider (or taller) than the box would round its short side to 0: a
    // picture that cannot be written. One pixel is the least any side gets.
    return QSize(std::max(w, 1), std::max(h, 1));
}

QImage ResizePictureToBox(const QImage &aQuelle, QSize aBox)
{
    if (aQuelle.width() <= aBox.width() && aQuelle.height() <= aBox.height())
        return aQuelle.copy();
    const QSize ziel = FitSize(aQuelle.size(), aBox);
    if (ziel.isEmpty())
        return QImage();
    const QImage work = aQuelle.convertToFormat(QImage::Format_RGB32);
    return work.scaled(ziel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void DrawPictureInBox(QPainter &aCanvas, const QImage &aQuelle, const QRect &aRect, QSize aBox)
{
    if (aQuelle.width() <= aBox.width() && aQuelle.height() <= aBox.height()) {
        aCanvas.drawImage(aRect.topLeft(), aQuelle);
        return;
    }
    const QImage scaled = ResizePictureToBox(aQuelle, aBox);
    aCanvas.drawImage(aRect.topLeft(), scaled);
}
