#include "schriftliste.h"

#include "systemtools.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {
QFont ZehnPunkte(const QString &aName)
{
    QFont f(aName);
    f.setPointSize(10);
    return f;
}

// Each entry in its own font, one pixel from the left, centred in its row.
class TSchriftDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *aPainter, const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const override
    {
        const bool gewaehlt = aOption.state & QStyle::State_Selected;
        aPainter->fillRect(aOption.rect, aOption.palette.color(gewaehlt ? QPalette::Highlight : QPalette::Base));
        aPainter->save();
        aPainter->setPen(aOption.palette.color(gewaehlt ? QPalette::HighlightedText : QPalette::Text));
        // A replaced font's entry is drawn in the font that stands in for it.
        aPainter->setFont(ZehnPunkte(aIndex.data(Qt::UserRole).toString()));
        aPainter->drawText(aOption.rect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                           aIndex.data(Qt::DisplayRole).toString());
        aPainter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &aOption, const QModelIndex &) const override
    {
        return QSize(aOption.rect.width(), TSchriftListe::Zeilenhoehe);
    }
};
} // namespace

TSchriftListe::TSchriftListe(QWidget *aEltern)
    : QComboBox(aEltern)
{
    QStringList namen;
    TSystemTools::GetFontNames(namen);
    namen.sort(Qt::CaseInsensitive);
    namen.removeDuplicates();
    for (const QString &n : namen)
        addItem(n, n);
    setItemDelegate(new TSchriftDelegate(this));
    setMaxVisibleItems(16);
    setCurrentIndex(-1);
}

void TSchriftListe::setSchriftname(const QString &aName)
{
    if (const int alt = findData(true, ErsatzRolle); alt >= 0)
        removeItem(alt);
    const QString name = TSystemTools::Schriftfamilie(aName);
    int i = findData(name, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0 && !name.isEmpty()) {
        // A font that is not installed is an entry like the others, marked with the
        // font that is drawn in its place; choosing it keeps the name.
        const QString ersatz = QFontInfo(QFont(name)).family();
        const QString text = ersatz.compare(name, Qt::CaseInsensitive) == 0
            ? name
            : QStringLiteral("%1 (ersetzt durch %2)").arg(name, ersatz);
        i = 0;
        while (i < count() && itemText(i).compare(text, Qt::CaseInsensitive) < 0)
            ++i;
        insertItem(i, text, name);
        setItemData(i, true, ErsatzRolle);
    }
    setCurrentIndex(i);
}

QString TSchriftListe::Schriftname(const QString &aBisher) const
{
    return currentIndex() < 0 ? aBisher : currentData(Qt::UserRole).toString();
}

int TSchriftListe::BoxHoehe(const QString &aSchrift)
{
    return qMax(Zeilenhoehe, QFontMetrics(ZehnPunkte(aSchrift)).boundingRect(QStringLiteral("Äyg")).height());
}
