/*
 * Extends a tree view with row colours, column alignment, header sorting and a stored column
 * layout. Painting runs through the delegate, which asks the tree for a cell's background and
 * alignment. A header click sets the sort column and direction, then either sorts the model or
 * calls the sort procedure that was set. Saving and loading the layout address columns by their
 * logical index, so a model with its columns must be in place first; without a model both return
 * at once.
 */
#include "virtualstringtree.h"

#include "inifile.h"

#include <QHeaderView>
#include <QPainter>

namespace {
QString Schluessel(const char *aMuster, int aSpalte)
{
    // Builds the key of one column, counted from 0: "ColBreit%1" with column 3 becomes
    // "ColBreit3".
    return QString::fromLatin1(aMuster).arg(aSpalte);
}

// The number keeps just the horizontal part; anything neither right nor centred becomes 0.
// ZahlZuAusrichtung adds the vertical centring again, so another vertical alignment does not
// survive saving and loading.
int AusrichtungZuZahl(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return 1;
    if (a & Qt::AlignHCenter)
        return 2;
    return 0;
}

Qt::Alignment ZahlZuAusrichtung(int a)
{
    switch (a) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    // Takes 0 and also unknown numbers from an edited file.
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
} // namespace

TAltZeilenDelegate::TAltZeilenDelegate(TVirtualStringTree *aBaum)
    : QStyledItemDelegate(aBaum)
    , fBaum(aBaum)
{
}

void TAltZeilenDelegate::initStyleOption(QStyleOptionViewItem *aOption, const QModelIndex &aIndex) const
{
    QStyledItemDelegate::initStyleOption(aOption, aIndex);
    // An alignment supplied by the model wins; the column's own setting fills in where the model
    // gives none.
    if (!aIndex.data(Qt::TextAlignmentRole).isValid())
        aOption->displayAlignment = fBaum->SpaltenAusrichtung(aIndex.column());
}

void TAltZeilenDelegate::paint(QPainter *aPainter, const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const
{
    // The fill has to come first: the base class draws selection and text over it, and the other
    // order would cover them.
    if (const auto farbe = fBaum->Zellhintergrund(aIndex))
        aPainter->fillRect(aOption.rect, *farbe);
    QStyledItemDelegate::paint(aPainter, aOption, aIndex);
}

TVirtualStringTree::TVirtualStringTree(QWidget *aEltern)
    : QTreeView(aEltern)
{
    // A view does not take ownership of its delegate; the tree as QObject parent deletes it.
    setItemDelegate(new TAltZeilenDelegate(this));
    // Lets the view take one row's height for all, which holds only while the rows really are
    // equally high.
    setUniformRowHeights(true);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    // Column -1 shows no arrow until a header is clicked, matching the initial fSortSpalte.
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Our own rule of the direction: connected after the header's own handling.
    connect(header(), &QHeaderView::sectionClicked, this, &TVirtualStringTree::KopfGeklickt);
}

void TVirtualStringTree::setAltColor(TColor a)
{
    if (fAltClr == a)
        return;
    fAltClr = a;
    // The cells are drawn on the viewport, so the repaint is requested there and not on the tree
    // itself.
    viewport()->update();
}

void TVirtualStringTree::setAltColor2(TColor a)
{
    if (fAltClr2 == a)
        return;
    fAltClr2 = a;
    viewport()->update();
}

void TVirtualStringTree::setUseAltClr(bool a)
{
    if (fUseAltClr == a)
        return;
    fUseAltClr = a;
    viewport()->update();
}

void TVirtualStringTree::setIgnoreCol(int aSpalte, bool aIgnorieren)
{
    // The bitset holds 256 columns and throws beyond that, so other numbers are dropped here and
    // answered with false in IgnoreCol.
    if (aSpalte >= 0 && aSpalte < 256)
        fIgnoreCols.set(size_t(aSpalte), aIgnorieren);
}

bool TVirtualStringTree::IgnoreCol(int aSpalte) const
{
    return aSpalte >= 0 && aSpalte < 256 && fIgnoreCols.test(size_t(aSpalte));
}

Qt::Alignment TVirtualStringTree::SpaltenAusrichtung(int aSpalte) const
{
    return fAusrichtung.value(aSpalte, Qt::AlignLeft | Qt::AlignVCenter);
}

void TVirtualStringTree::setSpaltenAusrichtung(int aSpalte, Qt::Alignment aAusrichtung)
{
    fAusrichtung[aSpalte] = aAusrichtung;
    viewport()->update();
}

std::optional<QColor> TVirtualStringTree::Zellhintergrund(const QModelIndex &aIndex) const
{
    if (!fUseAltClr || IgnoreCol(aIndex.column()))
        return std::nullopt;
    // The index among the siblings: the second, fourth ... row of each level.
    if (aIndex.row() % 2 == 0)
        return ColorToQColor(clWindow);
    // With row numbers from 0, row 1 at the top level takes fAltClr. Row 1 below a branch takes
    // fAltClr2, or fAltClr again while fAltClr2 is clNone. Counting restarts under each parent, so
    // a first child has the window colour whatever its parent's row has.
    return ColorToQColor(aIndex.parent().isValid() && fAltClr2 != clNone ? fAltClr2 : fAltClr);
}

void TVirtualStringTree::SelectNode(const QModelIndex &aNode)
{
    if (!aNode.isValid() || !selectionModel())
        return;
    // Without a Clear flag the row is added to the selection; rows selected before stay selected.
    selectionModel()->setCurrentIndex(aNode, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TVirtualStringTree::UnSelectFocusedNode()
{
    if (!selectionModel())
        return;
    const QModelIndex fokus = selectionModel()->currentIndex();
    if (!fokus.isValid())
        return;
    selectionModel()->select(fokus, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    // The current index is cleared after the row was deselected, because the row is found through
    // it. NoUpdate leaves the selection of other rows alone.
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void TVirtualStringTree::Sortiere()
{
    // Before the first header click fSortSpalte is -1 and the model keeps its own order.
    if (model() && fSortSpalte >= 0)
        model()->sort(fSortSpalte, fSortRichtung);
}

void TVirtualStringTree::KopfGeklickt(int aSpalte)
{
    if (aSpalte < 0)
        return;
    fSortSpalte = aSpalte;
    // The direction flips with each click, even when the column changes. Starting from ascending,
    // the first click sorts descending and the second ascending, whichever columns are hit.
    fSortRichtung = fSortRichtung == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    // Replaces the arrow the header has set by its own rule, so that it shows the direction really
    // used.
    header()->setSortIndicator(fSortSpalte, fSortRichtung);
    if (fUseDefSort)
        Sortiere();
    else if (fSortProc)
        fSortProc();
}

void TVirtualStringTree::SaveToIni(const QString &aIni, const QString &aSection, bool aWithText) const
{
    if (!model())
        return;
    TIniFile ini(aIni);
    const QHeaderView *kopf = header();
    for (int i = 0; i < model()->columnCount(); ++i) {
        if (aWithText)
            ini.WriteString(aSection, Schluessel("ColText%1", i),
                            model()->headerData(i, Qt::Horizontal).toString());
        ini.WriteInteger(aSection, Schluessel("ColBreit%1", i), kopf->sectionSize(i));
        ini.WriteInteger(aSection, Schluessel("ColAlignment%1", i), AusrichtungZuZahl(SpaltenAusrichtung(i)));
        ini.WriteBool(aSection, Schluessel("ColView%1", i), !kopf->isSectionHidden(i));
        ini.WriteInteger(aSection, Schluessel("ColPosition%1", i), kopf->visualIndex(i));
    }
    // A failed write reaches the caller as std::runtime_error with the reason in its text, so
    // callers must be ready to catch it.
    if (!ini.UpdateFile())
        throw std::runtime_error(QStringLiteral("Die Spalteneinstellungen konnten nicht gespeichert werden: %1")
                                     .arg(ini.ErrorString()).toStdString());
}

// The current state of a column is passed as the default of each read, so a key absent from the
// file leaves that property as it is.
void TVirtualStringTree::LoadFromIni(const QString &aIni, const QString &aSection, bool aWithText)
{
    if (!model())
        return;
    const TIniFile ini(aIni);
    QHeaderView *kopf = header();
    const int spalten = model()->columnCount();
    // Holds back repainting while the columns change one after another; setSpaltenAusrichtung
    // alone would request one per column.
    setUpdatesEnabled(false);
    for (int i = 0; i < spalten; ++i) {
        if (aWithText) {
            const QString alt = model()->headerData(i, Qt::Horizontal).toString();
            const QString neu = ini.ReadString(aSection, Schluessel("ColText%1", i), alt);
            if (neu != alt)
                model()->setHeaderData(i, Qt::Horizontal, neu);
        }
        kopf->resizeSection(i, ini.ReadInteger(aSection, Schluessel("ColBreit%1", i), kopf->sectionSize(i)));
        setSpaltenAusrichtung(i, ZahlZuAusrichtung(ini.ReadInteger(aSection, Schluessel("ColAlignment%1", i),
                                                                   AusrichtungZuZahl(SpaltenAusrichtung(i)))));
        kopf->setSectionHidden(i, !ini.ReadBool(aSection, Schluessel("ColView%1", i), !kopf->isSectionHidden(i)));
    }
    setUpdatesEnabled(true);
    // Positions after the other values: moving a section renumbers the visual order.
    for (int i = 0; i < spalten; ++i) {
        const int ziel = ini.ReadInteger(aSection, Schluessel("ColPosition%1", i), kopf->visualIndex(i));
        // The visual index is asked anew on each pass, since a move shifts the sections in
        // between: taking column 0 of three to place 2 turns 0, 1, 2 into 1, 2, 0. Places outside
        // the column range are ignored.
        if (ziel >= 0 && ziel < spalten && ziel != kopf->visualIndex(i))
            kopf->moveSection(kopf->visualIndex(i), ziel);
    }
}
