/*
 * Shows a picture fitted to the widget, centred and framed, and emits Klick when the left button
 * is released over it. setBild and setBildname store the original in fPic; painting goes through
 * Gezeichnet, which keeps the fitted copy in fBild until the size changes. Both setters therefore
 * have to reset fBildFuer.
 */
#include "framebild.h"

#include "picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

TFrameBild::TFrameBild(QWidget *aEltern)
    : QWidget(aEltern)
{
    setMinimumSize(20, 20);
}

void TFrameBild::setBild(const QImage &aBild)
{
    fHatBild = !aBild.isNull();
    fPic = aBild;
    fBildFuer = QSize();
    update();
}

bool TFrameBild::setBildname(const QString &aDatei)
{
    fHatBild = false;
    fPic = QImage();
    if (QFileInfo(aDatei).isFile()) {
        QImageReader leser(aDatei);
        QImage bild = leser.read();
        if (!bild.isNull()) {
            // A bitmap is shown transparent: its bottom-left colour is left out.
            if (leser.format() == "bmp") {
                bild = bild.convertToFormat(QImage::Format_ARGB32);
                // The mask leaves alpha out of the comparison; matching pixels anywhere in the
                // picture, not just at its edge, become fully transparent.
                const QRgb weg = bild.pixel(0, bild.height() - 1) & 0x00FFFFFF;
                for (int y = 0; y < bild.height(); ++y) {
                    auto *zeile = reinterpret_cast<QRgb *>(bild.scanLine(y));
                    for (int x = 0; x < bild.width(); ++x)
                        if ((zeile[x] & 0x00FFFFFF) == weg)
                            zeile[x] = 0;
                }
            }
            fPic = bild;
            fHatBild = true;
        }
    }
    fBildFuer = QSize();
    update();
    return fHatBild;
}

QRect TFrameBild::Bildrechteck() const
{
    if (!fHatBild)
        return {};
    const QSize flaeche(width() - 1, height() - 1);
    const QImage &bild = Gezeichnet();
    return QRect(QPoint((flaeche.width() - bild.width()) / 2, (flaeche.height() - bild.height()) / 2), bild.size());
}

const QImage &TFrameBild::Gezeichnet() const
{
    // The paint area is the frame's size less one pixel each way.
    const QSize flaeche(qMax(1, width() - 1), qMax(1, height() - 1));
    // The area is at least 1x1, so the invalid size left by the setters never matches and forces a
    // new copy.
    if (fBildFuer != flaeche) {
        fBild = fHatBild ? ResizePictureToBox(fPic, flaeche) : QImage();
        fBildFuer = flaeche;
    }
    return fBild;
}

void TFrameBild::paintEvent(QPaintEvent *)
{
    if (!fHatBild)
        return;
    QPainter p(this);
    const QRect r = Bildrechteck();
    p.drawImage(r.topLeft(), Gezeichnet());
    p.setPen(Qt::black);
    // The lines run just outside the picture: one covering columns 25 to 74 gets them at 24 and
    // 75.
    p.drawRect(r.adjusted(-1, -1, 0, 0));
}

void TFrameBild::mouseReleaseEvent(QMouseEvent *aEvent)
{
    if (aEvent->button() == Qt::LeftButton && rect().contains(aEvent->position().toPoint()))
        emit Klick();
    QWidget::mouseReleaseEvent(aEvent);
}
