/*
 * Supplies the main window's lists, preview and status panel with their data and painting. The
 * list model keeps no copy of the entries: each query reads the global Einstell, so Aktualisiere
 * has to be called once the lists there have changed. The delegates paint from the rows of their
 * models, and the thumbnail delegate also asks a schedule, held as a plain pointer, whether a
 * slide is valid. The preview holds the loaded picture and a fitted copy; loading and resizing
 * rebuild the copy, painting just draws it.
 */
#include "mainwndteile.h"

#include "einstell.h"
#include "mainwndregeln.h"
#include "picture.h"
#include "tools.h"

#include <QDir>
#include <QPainter>

namespace {
// aGroesse centred in aFlaeche (which need not start at 0, 0).
QRect Mittig(const QRect &aFlaeche, QSize aGroesse)
{
    // The area's own left and top are added because list cells start anywhere in the view. A width
    // of 100 in an area 201 wide starting at 10 gives 10 + 101 / 2 = 60.
    return QRect(aFlaeche.left() + (aFlaeche.width() - aGroesse.width()) / 2,
                 aFlaeche.top() + (aFlaeche.height() - aGroesse.height()) / 2, aGroesse.width(), aGroesse.height());
}
} // namespace

TListenModell::TListenModell(TArt aArt, QObject *aEltern)
    : QAbstractListModel(aEltern)
    , fArt(aArt)
{
}

int TListenModell::rowCount(const QModelIndex &aEltern) const
{
    // A valid parent asks for the children of an entry, and a flat list has none. Reporting 0 rows
    // without Einstell also protects data(), whose row check ends there before Einstell is used.
    if (aEltern.isValid() || !Einstell)
        return 0;
    return fArt == Filialen ? Einstell->Filialen()->Anzahl() : Einstell->Ablagen()->Anzahl();
}

QVariant TListenModell::data(const QModelIndex &aIndex, int aRolle) const
{
    if (!aIndex.isValid() || aIndex.row() >= rowCount())
        return {};
    const int i = aIndex.row();
    if (aRolle == Qt::DisplayRole)
        return fArt == Filialen ? Einstell->Filialen()->Filialen()[size_t(i)]->Bezeichnung()
                                : Einstell->Ablagen()->Ablagen()[size_t(i)]->Name();
    if (aRolle == AnzahlRolle)
        return fArt == Filialen ? Einstell->Filialen()->Filialen()[size_t(i)]->Bilder()
                                : Einstell->Ablagen()->Ablagen()[size_t(i)]->Bilder();
    // Any other role gets an invalid value, which leaves the view to its defaults.
    return {};
}

int TListenModell::Finde(const QString &aText) const
{
    // Searching through data() compares the text that is displayed, Bezeichnung for branches and
    // Name for archives. The comparison is case-sensitive.
    for (int i = 0; i < rowCount(); ++i)
        if (data(index(i), Qt::DisplayRole).toString() == aText)
            return i;
    return -1;
}

void TListenModell::Aktualisiere()
{
    // A reset makes attached views read everything anew, but it also clears their selection and
    // current row, so a choice that should survive has to be set again afterwards.
    beginResetModel();
    endResetModel();
}

TListenDelegate::TListenDelegate(const QIcon &aSymbol, QObject *aEltern)
    : QStyledItemDelegate(aEltern)
    , fSymbol(aSymbol)
{
}

QSize TListenDelegate::sizeHint(const QStyleOptionViewItem &aOption, const QModelIndex &) const
{
    // 18 is the 16-pixel icon plus one pixel above and below, as paint() places it.
    return QSize(aOption.rect.width(), 18);
}

void TListenDelegate::paint(QPainter *aPainter, const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const
{
    const QRect r = aOption.rect;
    const bool gewaehlt = aOption.state & QStyle::State_Selected;
    QColor grund;
    // The selection colour wins over the stripes. Rows count from 0, so 1, 3 and 5 get the
    // alternate colour; without Einstell all unselected rows stay plain.
    if (gewaehlt)
        grund = aOption.palette.color(QPalette::Highlight);
    else
        grund = ColorToQColor(aIndex.row() % 2 == 1 && Einstell ? Einstell->AltClrListen() : clWindow);
    aPainter->fillRect(r, grund);
    aPainter->save();
    fSymbol.paint(aPainter, QRect(r.left() + 1, r.top() + 1, 16, 16));
    aPainter->setPen(gewaehlt ? aOption.palette.color(QPalette::HighlightedText) : ColorToQColor(clWindowText));
    aPainter->setFont(aOption.font);
    // The icon covers pixels 1 to 16 of the row, so a start at 25 leaves a gap of 8.
    const QRect text(r.left() + 25, r.top() + 1, r.width() - 25, r.height() - 1);
    aPainter->drawText(text, Qt::AlignLeft | Qt::AlignTop, aIndex.data(Qt::DisplayRole).toString());
    aPainter->drawText(QRect(r.left(), r.top() + 1, r.width() - 5, r.height() - 1), Qt::AlignRight | Qt::AlignTop,
                       QString::number(aIndex.data(TListenModell::AnzahlRolle).toInt()));
    aPainter->restore();
}

TThumbnailDelegate::TThumbnailDelegate(const TThumbnailModell *aModell, QObject *aEltern)
    : QStyledItemDelegate(aEltern)
    , fModell(aModell)
{
}

QSize TThumbnailDelegate::sizeHint(const QStyleOptionViewItem &aOption, const QModelIndex &) const
{
    // A cell is at least one column wide: in a view 200 pixels wide the large mode still asks for
    // 288, the small one for 200.
    return QSize(std::max(aOption.rect.width(), TThumbnailLayout::Spaltenbreite(fKlein)),
                 TThumbnailLayout::Zeilenhoehe(fKlein));
}

QString TThumbnailDelegate::Marke(const QString &aThumbnail) const
{
    if (!fZeitplan)
        return QString();
    // The schedule is asked by set name, so the thumbnail's name is first turned into the
    // picture's name and then into that of its set.
    const QString satz = TZeitplan::Satzname(TTools::BildnameAusThumbnailname(aThumbnail, QString()));
    // Without a fixed day the date is read at each call, so a window left open past midnight marks
    // its slides correctly at the next repaint.
    return fZeitplan->Zeitraum(satz).Marke(fHeute.isValid() ? fHeute : QDate::currentDate());
}

void TThumbnailDelegate::paint(QPainter *aPainter, const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const
{
    const QRect r = aOption.rect;
    const bool gewaehlt = aOption.state & QStyle::State_Selected;
    aPainter->fillRect(r, aOption.palette.color(gewaehlt ? QPalette::Highlight : QPalette::Base));
    const QImage bild = fModell->Thumbnail(aIndex.row());
    if (bild.isNull()) {
        // A neutral cell for a thumbnail that cannot be read.
        const QSize box = fKlein ? ThumbnailBox / 2 : ThumbnailBox;
        const QRect feld = Mittig(r, box);
        aPainter->fillRect(feld, QColor(0xD6, 0xD6, 0xD6));
        aPainter->setPen(QColor(0x80, 0x80, 0x80));
        // A one-pixel pen draws the right and bottom edges just outside the rectangle; taking one
        // off keeps the frame within the filled field.
        aPainter->drawRect(feld.adjusted(0, 0, -1, -1));
        aPainter->drawText(feld, Qt::AlignCenter, QStringLiteral("?"));
        return;
    }
    const QString marke = Marke(fModell->Thumbnails().value(aIndex.row()));
    aPainter->save();
    if (!marke.isEmpty())
        aPainter->setOpacity(0.35); // not shown today: dimmed
    QRect feld;
    if (fKlein) {
        // The model's picture stays at full size and is shrunk while painting. A picture of 280 x
        // 160 gets a box of 140 x 80.
        const QSize halb(bild.width() / 2, bild.height() / 2);
        feld = Mittig(r, FitSize(bild.size(), halb));
        aPainter->setRenderHint(QPainter::SmoothPixmapTransform);
        aPainter->drawImage(feld, bild);
    } else {
        feld = Mittig(r, bild.size());
        aPainter->drawImage(feld.topLeft(), bild);
    }
    // Ends the dimming, so that the label below is painted at full opacity.
    aPainter->restore();
    if (marke.isEmpty())
        return;
    // The label in the picture's lower left corner: "ab 01.03." or "bis 28.02.".
    aPainter->save();
    QFont schrift = aOption.font;
    schrift.setBold(true);
    aPainter->setFont(schrift);
    const QFontMetrics masse(schrift);
    // The label leaves 5 pixels on either side of the text. With a text height of 14 it is 18
    // high, starts 20 above the picture's last row and ends 3 above it.
    const QRect schild(feld.left() + 4, feld.bottom() - masse.height() - 6, masse.horizontalAdvance(marke) + 10,
                       masse.height() + 4);
    aPainter->fillRect(schild, QColor(0x40, 0x40, 0x40));
    aPainter->setPen(Qt::white);
    aPainter->drawText(schild, Qt::AlignCenter, marke);
    aPainter->restore();
}

TVorschau::TVorschau(QWidget *aEltern)
    : QWidget(aEltern)
{
    // paintEvent() fills the whole area itself, so a background filled beforehand would be wasted.
    setAutoFillBackground(false);
    setMinimumSize(50, 50);
}

bool TVorschau::Lade(const QString &aDatei)
{
    // The name is kept even when loading fails, so Datei() tells which file was last asked for,
    // not that it is shown. The picture is then null, the copy is cleared with it and the area
    // stays grey.
    fDatei = aDatei;
    fVorschauBild = QImage(aDatei);
    Einpassen();
    update();
    return !fVorschauBild.isNull();
}

void TVorschau::Einpassen()
{
    // Each fit starts from the loaded picture, not from the previous copy, so repeated resizing
    // does not add up losses.
    fCopy = fVorschauBild.isNull() ? QImage() : ResizePictureToBox(fVorschauBild, size());
}

void TVorschau::resizeEvent(QResizeEvent *)
{
    // No update() is needed, as Qt repaints the widget after a resize.
    Einpassen();
}

void TVorschau::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), ColorToQColor(clMedGray));
    if (!fCopy.isNull())
        p.drawImage(Mittig(rect(), fCopy.size()).topLeft(), fCopy);
}

TStatusPanel::TStatusPanel(QWidget *aEltern)
    : QWidget(aEltern)
{
    setFixedWidth(200);
    setMinimumHeight(18);
}

void TStatusPanel::Setze(const QIcon &aSymbol, const QString &aName)
{
    fSymbol = aSymbol;
    fName = aName;
    update();
}

void TStatusPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    // The icon is centred vertically: a panel 22 high puts it 3 pixels below the top.
    fSymbol.paint(&p, QRect(r.left() + 1, r.top() + (r.height() - 16) / 2, 16, 16));
    p.drawText(QRect(r.left() + 20, r.top(), r.width() - 20, r.height()), Qt::AlignLeft | Qt::AlignVCenter, fName);
}
