/*
 * Fills a combo box with named colours and tracks which one is selected. Each entry carries its
 * exact TColor as item data beside the drawn swatch; Selected and setSelected work on that value,
 * not on the text or icon. Fuelle rebuilds the list from the style, and Gewaehlt handles a user's
 * pick, asking fFarbDialog when the custom entry is hit. fLetzterIndex remembers the last settled
 * entry, so code that changes the index has to update it as well.
 */
#include "farbbox.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {
constexpr int kFarbwert = Qt::UserRole + 1;

bool Erweitert(TColor a) { return a == clMoneyGreen || a == clSkyBlue || a == clCream || a == clMedGray; }
bool System(TColor a) { return (a & 0xFF000000u) == clSystemColor; }
} // namespace

TFarbBox::TFarbBox(QWidget *aEltern, TFarbStile aStile)
    : QComboBox(aEltern)
    , fStile(aStile)
{
    setIconSize(QSize(16, 12));
    fFarbDialog = [](QWidget *aEltern, TColor aStart) -> std::optional<TColor> {
        const QColor c = QColorDialog::getColor(ColorToQColor(aStart), aEltern);
        if (!c.isValid())
            return std::nullopt;
        return QColorToColor(c);
    };
    Fuelle();
    // The activated signal comes only from a user's choice, so setSelected and Fuelle never run
    // Gewaehlt or open the colour dialog.
    connect(this, qOverload<int>(&QComboBox::activated), this, &TFarbBox::Gewaehlt);
}

void TFarbBox::setStile(TFarbStile aStile)
{
    // Fuelle clears the entries together with their values, so the colour is read before and
    // selected again after.
    const TColor alt = Selected();
    fStile = aStile;
    Fuelle();
    setSelected(alt);
}

QString TFarbBox::SchoenerName(const char *aName)
{
    QString name = QString::fromLatin1(aName);
    if (name.startsWith(QLatin1String("cl")))
        name = name.mid(2);
    QString ergebnis;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // "3DDkShadow" stays together; a capital after a small letter starts a word.
        if (i > 0 && name[i].isUpper() && name[i - 1].isLower())
            ergebnis += QLatin1Char(' ');
        ergebnis += name[i];
    }
    return ergebnis;
}

void TFarbBox::SetzeSwatch(int aIndex, TColor aFarbe)
{
    QPixmap swatch(iconSize());
    swatch.fill(aFarbe == clNone ? QColor(Qt::white) : ColorToQColor(aFarbe));
    QPainter p(&swatch);
    p.setPen(Qt::black);
    // drawRect paints one pixel beyond the rectangle's width and height; on a 16x12 swatch the
    // smaller rectangle puts the lines at columns 0 and 15 and rows 0 and 11.
    p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    if (aFarbe == clNone)
        p.drawLine(swatch.rect().topLeft(), swatch.rect().bottomRight());
    p.end();
    setItemIcon(aIndex, QIcon(swatch));
    setItemData(aIndex, QVariant::fromValue(aFarbe), kFarbwert);
}

void TFarbBox::Fuelle()
{
    const QSignalBlocker sperre(this);
    clear();
    fBenutzerIndex = -1;
    if (fStile & cbCustomColor) {
        addItem(BenutzerText);
        fBenutzerIndex = 0;
        SetzeSwatch(0, clBlack);
    }
    for (const TColorName &n : ColorNames()) {
        const TColor wert = n.Wert;
        bool aufnehmen = false;
        if (wert == clNone)
            aufnehmen = fStile & cbIncludeNone;
        else if (wert == clDefault)
            aufnehmen = false;
        else if (System(wert))
            aufnehmen = fStile & cbSystemColors;
        else if (Erweitert(wert))
            aufnehmen = fStile & cbExtendedColors;
        else
            aufnehmen = fStile & cbStandardColors;
        if (!aufnehmen)
            continue;
        addItem(fStile & cbPrettyNames ? SchoenerName(n.Name) : QString::fromLatin1(n.Name));
        SetzeSwatch(count() - 1, wert);
    }
    // Starts at the first table colour: index 1 behind a custom entry, 0 without one; a custom
    // entry standing alone gives 0, an empty list -1.
    setCurrentIndex(count() > 0 ? (fBenutzerIndex == 0 && count() > 1 ? 1 : 0) : -1);
    fLetzterIndex = currentIndex();
}

TColor TFarbBox::Selected() const
{
    const int i = currentIndex();
    if (i < 0)
        return clBlack;
    return itemData(i, kFarbwert).value<TColor>();
}

void TFarbBox::setSelected(TColor aFarbe)
{
    const QSignalBlocker sperre(this);
    // The custom entry is skipped because its value is whatever was stored last; a named colour
    // must land on its own entry.
    for (int i = 0; i < count(); ++i)
        if (i != fBenutzerIndex && itemData(i, kFarbwert).value<TColor>() == aFarbe) {
            setCurrentIndex(i);
            fLetzterIndex = i;
            return;
        }
    if (fBenutzerIndex < 0) {
        // No custom entry offered: the colour still must survive an unchanged dialog.
        addItem(QStringLiteral("$%1").arg(aFarbe, 8, 16, QLatin1Char('0')).toUpper());
        fBenutzerIndex = count() - 1;
    }
    SetzeSwatch(fBenutzerIndex, aFarbe);
    setCurrentIndex(fBenutzerIndex);
    fLetzterIndex = fBenutzerIndex;
}

QString TFarbBox::Farbname() const
{
    return currentText();
}

void TFarbBox::Gewaehlt(int aIndex)
{
    // The style is checked too, since fBenutzerIndex can also point at the extra entry made by
    // setSelected, which is a plain colour and opens no dialog.
    if (aIndex >= 0 && aIndex == fBenutzerIndex && (fStile & cbCustomColor)) {
        // The dialog starts at the colour that was shown before the custom entry was picked.
        const TColor vorher = fLetzterIndex >= 0 ? itemData(fLetzterIndex, kFarbwert).value<TColor>() : Selected();
        const std::optional<TColor> neu = fFarbDialog ? fFarbDialog(this, vorher) : std::nullopt;
        if (!neu) {
            // Cancelled: back to what was chosen before.
            const QSignalBlocker sperre(this);
            setCurrentIndex(fLetzterIndex);
            return;
        }
        SetzeSwatch(fBenutzerIndex, *neu);
    }
    fLetzterIndex = currentIndex();
    emit FarbeGewaehlt(Selected());
}
