/*
 * Paints the program's icons and its logo at run time, so no image files have to be loaded. The
 * icons start from a transparent square and keep it wherever nothing is drawn, while the logo
 * covers its whole area with a gradient. As everything is a QPixmap, the application object must
 * exist before any of these functions is called.
 */
#include "symbole.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace {
QPixmap Leer(int aGroesse)
{
    QPixmap p(aGroesse, aGroesse);
    // A new pixmap has undefined content, so without this the pixels around a drawing would show
    // garbage.
    p.fill(Qt::transparent);
    return p;
}
} // namespace

QIcon TSymbole::Filiale()
{
    // A shop front: roof and door.
    QPixmap p = Leer(16);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(QColor(90, 60, 20), 1));
    m.setBrush(QColor(200, 60, 40));
    m.drawPolygon(QPolygonF({QPointF(1, 7), QPointF(8, 1), QPointF(15, 7)}));
    m.setBrush(QColor(240, 220, 170));
    // Drawn after the roof, so the wall's upper edge at y = 7 lies over the roof's base line.
    m.drawRect(QRectF(3, 7, 10, 8));
    m.setBrush(QColor(90, 60, 20));
    m.drawRect(QRectF(7, 10, 3, 5));
    return QIcon(p);
}

QIcon TSymbole::Ablage()
{
    // A filing box.
    QPixmap p = Leer(16);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(QColor(80, 70, 40), 1));
    m.setBrush(QColor(215, 180, 110));
    // Half-pixel coordinates put the one-pixel outline exactly on whole pixels, which keeps it
    // sharp despite antialiasing.
    m.drawRect(QRectF(1.5, 5.5, 13, 9));
    m.setBrush(QColor(190, 150, 80));
    m.drawRect(QRectF(0.5, 2.5, 15, 3));
    m.drawLine(QPointF(6, 8.5), QPointF(10, 8.5));
    return QIcon(p);
}

QPixmap TSymbole::ProgrammBild(int aGroesse)
{
    // Drawn on a 64-pixel grid and scaled, so that every size of the desktop's icon
    // theme is sharp.
    QPixmap p = Leer(aGroesse);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setRenderHint(QPainter::TextAntialiasing);
    // Must precede the drawing, since it also scales gradient and font: at size 16 the factor is
    // 0.25, and the 60-wide tile becomes 15 wide.
    m.scale(aGroesse / 64.0, aGroesse / 64.0);
    QLinearGradient g(0, 0, 64, 64);
    g.setColorAt(0, QColor(0, 102, 204));
    g.setColorAt(1, QColor(0, 127, 91));
    m.setBrush(g);
    m.setPen(Qt::NoPen);
    m.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    m.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(38);
    f.setBold(true);
    m.setFont(f);
    m.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, QStringLiteral("L"));
    return p;
}

QIcon TSymbole::Programm()
{
    QIcon symbol;
    // QIcon picks a suitable pixmap for the size requested and shrinks it if necessary, but does
    // not enlarge one beyond 128.
    for (const int groesse : {16, 32, 64, 128})
        symbol.addPixmap(ProgrammBild(groesse));
    return symbol;
}

QPixmap TSymbole::ProduktLogo()
{
    QPixmap p(250, 86);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 250, 0);
    g.setColorAt(0, QColor(0, 102, 204));
    g.setColorAt(1, QColor(0, 127, 91));
    // Covers every pixel, so the undefined content of the new pixmap needs no clearing first.
    m.fillRect(p.rect(), g);
    m.setPen(Qt::white);
    QFont klein(QStringLiteral("DejaVu Sans"));
    klein.setPixelSize(13);
    klein.setBold(true);
    klein.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    m.setFont(klein);
    m.drawText(QRect(14, 10, 230, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("BRENNWICK"));
    QFont gross(QStringLiteral("DejaVu Sans"));
    gross.setPixelSize(34);
    gross.setBold(true);
    m.setFont(gross);
    // The upper line's rectangle ends at 10 + 20 = 30, where this one begins, so the two lines do
    // not overlap.
    m.drawText(QRect(12, 30, 236, 46), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Lumadeck"));
    return p;
}

QIcon TSymbole::Buchstabe(const QString &aText, const QColor &aFarbe)
{
    QPixmap p = Leer(24);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(aFarbe.darker(140));
    m.setBrush(aFarbe);
    m.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 5, 5);
    m.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"));
    // Two or more characters get the smaller font so that they fit the tile, which is 21 pixels
    // wide.
    f.setPixelSize(aText.size() > 1 ? 10 : 14);
    f.setBold(true);
    m.setFont(f);
    m.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, aText);
    return QIcon(p);
}
