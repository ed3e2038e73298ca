/*
 * Fills a drop-down with fixed colours and finds them again by value, not by label. Each entry
 * carries its TColor as a quint32 in the item data, which both Selected and setSelected rely on.
 */
#include "farbbox.h"

#include "graphtypen.h"

#include <QPainter>
#include <QPixmap>

namespace {
const TColor kFarben[] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed,
                          clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite, clMoneyGreen, clSkyBlue, clCream,
                          clMedGray};

QIcon Muster(TColor aFarbe)
{
    QPixmap p(16, 12);
    p.fill(ColorToQColor(aFarbe));
    QPainter maler(&p);
    maler.setPen(Qt::black);
    // drawRect with a one pixel pen reaches one pixel past width and height, so 15 by 11 just fits
    // the 16 by 12 picture.
    maler.drawRect(p.rect().adjusted(0, 0, -1, -1));
    return QIcon(p);
}

QString Anzeigename(TColor aFarbe)
{
    const std::optional<QString> name = ColorToIdent(aFarbe);
    if (!name)
        return ColorToString(aFarbe);
    return name->startsWith(QLatin1String("cl")) ? name->mid(2) : *name;
}
} // namespace

TFarbBox::TFarbBox(QWidget *aEltern) : QComboBox(aEltern)
{
    for (TColor f : kFarben)
        addItem(Muster(f), Anzeigename(f), QVariant::fromValue<quint32>(f));
}

TColor TFarbBox::Selected() const
{
    const QVariant v = currentData();
    return v.isValid() ? v.value<quint32>() : clBlack;
}

void TFarbBox::setSelected(TColor aFarbe)
{
    int i = findData(QVariant::fromValue<quint32>(aFarbe));
    if (i < 0) {
        // The new entry stays in the list, so choosing the same colour again finds it instead of
        // adding a second one.
        addItem(Muster(aFarbe), Anzeigename(aFarbe), QVariant::fromValue<quint32>(aFarbe));
        i = count() - 1;
    }
    setCurrentIndex(i);
}
