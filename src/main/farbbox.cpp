/*
 * Offers the named colours as rows and keeps row 0 for a free colour, stored in that row's item
 * data. Farbe reads the current row, so setFarbe only has to select a matching row or rewrite row
 * 0. fLetzter holds the last settled row, to which a cancelled colour dialog returns.
 */
#include "farbbox.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {
QIcon Muster(TColor aFarbe)
{
    QPixmap p(16, 16);
    p.fill(ColorToQColor(aFarbe));
    QPainter m(&p);
    m.setPen(Qt::black);
    m.drawRect(0, 0, 15, 15);
    return QIcon(p);
}
} // namespace

QString TFarbBox::PrettyName(const QString &aName)
{
    const QString ohne = aName.startsWith(QStringLiteral("cl")) ? aName.mid(2) : aName;
    QString schoen;
    for (int i = 0; i < ohne.size(); ++i) {
        // A space goes in only between a small letter and a capital, so "clBtnFace" gives "Btn
        // Face".
        if (i > 0 && ohne[i].isUpper() && ohne[i - 1].isLower())
            schoen += QLatin1Char(' ');
        schoen += ohne[i];
    }
    return schoen;
}

TFarbBox::TFarbBox(QWidget *aEltern)
    : QComboBox(aEltern)
{
    addItem(QStringLiteral("Benutzerdefiniert..."), QVariant::fromValue<quint32>(clBlack));
    for (const TColorName &n : ColorNames()) {
        if (n.Wert == clNone || n.Wert == clDefault)
            continue;
        addItem(Muster(n.Wert), PrettyName(QString::fromLatin1(n.Name)), QVariant::fromValue<quint32>(n.Wert));
    }
    connect(this, &QComboBox::activated, this, &TFarbBox::Gewaehlt);
}

TColor TFarbBox::Farbe() const
{
    return currentIndex() < 0 ? clBlack : itemData(currentIndex()).value<quint32>();
}

void TFarbBox::setFarbe(TColor aFarbe)
{
    for (int i = 1; i < count(); ++i)
        if (itemData(i).value<quint32>() == aFarbe) {
            setCurrentIndex(i);
            fLetzter = i;
            return;
        }
    setItemData(0, QVariant::fromValue<quint32>(aFarbe));
    setItemIcon(0, Muster(aFarbe));
    setCurrentIndex(0);
    fLetzter = 0;
}

void TFarbBox::Gewaehlt(int aIndex)
{
    if (aIndex != 0) {
        fLetzter = aIndex;
        return;
    }
    // Row 0 is already current here, so the dialog starts with the custom colour. Cancelling it
    // returns an invalid colour.
    const QColor neu = QColorDialog::getColor(ColorToQColor(Farbe()), this);
    if (neu.isValid())
        setFarbe(QColorToColor(neu));
    else
        setCurrentIndex(fLetzter);
}
