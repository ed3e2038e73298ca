#include "symbolbilder.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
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
    default:
        break;
    }
    return QIcon(bild);
}
