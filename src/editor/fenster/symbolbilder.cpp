/*
 * Paints small icons with QPainter on transparent pixmaps and returns them as QIcon. The functions
 * choose a shape by index, so their numbering has to match the row order of the lists that use
 * them. The line and line end icons are 32 by 16 pixels, the others 16 by 16. The element icons
 * are kept after their first use, while the others are painted anew on each call.
 */
#include "symbolbilder.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// A new QPixmap has undefined content, so it is filled before anything is painted on it.
QPixmap Leer(int aBreite = 16, int aHoehe = 16)
{
    QPixmap p(aBreite, aHoehe);
    p.fill(Qt::transparent);
    return p;
}
} // namespace

QIcon TSymbolbilder::Ausrichtung(bool aHorizontal, int aIndex)
{
    QPixmap bild = Leer();
    QPainter p(&bild);
    p.setPen(QPen(Qt::black, 1));
    if (aHorizontal) {
        const int laengen[3] = {12, 8, 10};
        for (int z = 0; z < 3; ++z) {
            const int l = laengen[z];
            // Left starts at x = 2, right ends at x = 13, and centre splits the rest evenly. A
            // line of length 8 runs from 2 to 9, from 4 to 11 or from 6 to 13.
            const int x = aIndex == 0 ? 2 : aIndex == 1 ? (16 - l) / 2 : 14 - l;
            p.drawLine(x, 4 + z * 4, x + l - 1, 4 + z * 4);
        }
    } else {
        p.drawRect(1, 1, 13, 13);
        const int y = aIndex == 0 ? 3 : aIndex == 1 ? 6 : 9;
        p.fillRect(4, y, 8, 3, Qt::black);
    }
    return QIcon(bild);
}

QIcon TSymbolbilder::Linienstil(int aIndex)
{
    QPixmap bild = Leer(32, 16);
    QPainter p(&bild);
    // An index other than 1 or 2 gives the solid line.
    const Qt::PenStyle stil = aIndex == 1 ? Qt::DashLine : aIndex == 2 ? Qt::DotLine : Qt::SolidLine;
    p.setPen(QPen(Qt::black, 1, stil));
    p.drawLine(1, 8, 30, 8);
    return QIcon(bild);
}

QIcon TSymbolbilder::Linienende(int aIndex, bool aAnfang)
{
    QPixmap bild = Leer(32, 16);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn for a line ending at the right; the start is the mirror image.
    if (aAnfang) {
        // The order matters: together both calls map x to 32 - x, so the tip at 29 lands at 3.
        // Scaling first would move the drawing out of the pixmap.
        p.translate(32, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    p.drawLine(2, 8, 28, 8);
    QPainterPath form;
    switch (aIndex) {
    case 1: // arrow
        form.moveTo(29, 8);
        form.lineTo(21, 3);
        form.lineTo(21, 13);
        form.closeSubpath();
        p.drawPath(form);
        break;
    case 2: // simple arrow
        p.setBrush(Qt::NoBrush);
        p.drawLine(29, 8, 22, 3);
        p.drawLine(29, 8, 22, 13);
        break;
    case 3: // circle
        p.drawEllipse(QPointF(25, 8), 4, 4);
        break;
    case 4: // diamond
        form.moveTo(29, 8);
        form.lineTo(25, 4);
        form.lineTo(21, 8);
        form.lineTo(25, 12);
        form.closeSubpath();
        p.drawPath(form);
        break;
    // Index 0 and unknown values leave the bare line.
    default:
        break;
    }
    return QIcon(bild);
}

namespace {
// Paints the element icons 0 to 2. Any other number ends in the picture branch, so the range is
// checked by the caller.
QIcon ZeichneElementart(int aArt)
{
    QPixmap bild = Leer();
    QPainter p(&bild);
    switch (aArt) {
    case 0: // background: a filled page with a frame
        p.fillRect(1, 2, 14, 12, QColor(0x99, 0xCC, 0xFF));
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(1, 2, 13, 11);
        break;
    case 1: { // text: a bold "A"
        QFont f = p.font();
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    default: { // picture: a mountain under a sun in a frame
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x33, 0x99, 0x33));
        p.drawPolygon(QPolygonF({QPointF(2, 13), QPointF(7, 6), QPointF(11, 10), QPointF(14, 13)}));
        p.setBrush(QColor(0xFF, 0xCC, 0x00));
        p.drawEllipse(QPointF(11.5, 5.5), 1.8, 1.8);
        break;
    }
    }
    return QIcon(bild);
}
} // namespace

// The icons are created on the first call with a valid index and not at program start, because a
// QPixmap needs an existing QGuiApplication. The arrow reuses the line end icon. A new kind needs
// a larger array and a wider range check.
QIcon TSymbolbilder::Elementart(int aArt)
{
    if (aArt < 0 || aArt > 3)
        return QIcon();
    // The list asks for every row it paints: each picture is drawn once.
    static const QIcon bilder[4] = {ZeichneElementart(0), ZeichneElementart(1), ZeichneElementart(2), Linienende(1, false)};
    return bilder[aArt];
}
