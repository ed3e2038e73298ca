#include "schriftliste.h"

#include "systemtools.h"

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
        const QString name = aIndex.data(Qt::DisplayRole).toString();
        aPainter->setFont(ZehnPunkte(name));
        aPainter->drawText(aOption.rect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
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
    addItems(namen);
    setItemDelegate(new TSchriftDelegate(this));
    setMaxVisibleItems(16);
    setCurrentIndex(-1);
}

void TSchriftListe::setSchriftname(const QString &aName)
{
    // A name that is not installed stays readable in the closed box.
    setPlaceholderText(aName);
    setCurrentIndex(findText(aName, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

QString TSchriftListe::Schriftname(const QString &aBisher) const
{
    return currentIndex() < 0 ? aBisher : currentText();
}

int TSchriftListe::BoxHoehe(const QString &aSchrift)
{
    return qMax(Zeilenhoehe, QFontMetrics(ZehnPunkte(aSchrift)).boundingRect(QStringLiteral("Äyg")).height());
}
