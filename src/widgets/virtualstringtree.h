#pragma once
// The tree and grid control of the program's windows: a QTreeView over a model that
// answers from the live objects, refined with alternate row colours, sorting by a
// click on a column header, and a column layout kept in an INI file.
#include "colors.h"

#include <QStyledItemDelegate>
#include <QTreeView>
#include <bitset>
#include <functional>
#include <optional>

class TVirtualStringTree;

// Paints the alternate row colour under each cell before the cell itself.
class TAltZeilenDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TAltZeilenDelegate(TVirtualStringTree *aBaum);
    void paint(QPainter *aPainter, const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const override;
    void initStyleOption(QStyleOptionViewItem *aOption, const QModelIndex &aIndex) const override;

private:
    TVirtualStringTree *fBaum;
};

class TVirtualStringTree : public QTreeView {
    Q_OBJECT
public:
    using TSortProc = std::function<void()>;

    explicit TVirtualStringTree(QWidget *aEltern = nullptr);

    TColor AltColor() const { return fAltClr; }
    void setAltColor(TColor a);
    bool UseAltClr() const { return fUseAltClr; }
    void setUseAltClr(bool a);
    // The alternate colour of rows below the top level (a tree of branches and their
    // targets tells the two levels apart); clNone: those rows take AltColor too.
    TColor AltColor2() const { return fAltClr2; }
    void setAltColor2(TColor a);
    bool UseDefaultSort() const { return fUseDefSort; }
    void setUseDefaultSort(bool a) { fUseDefSort = a; }
    TSortProc SortProc() const { return fSortProc; }
    void setSortProc(TSortProc a) { fSortProc = std::move(a); }

    // Columns 0..255 that never get the alternate colour.
    void setIgnoreCol(int aSpalte, bool aIgnorieren = true);
    bool IgnoreCol(int aSpalte) const;

    // Alignment of a column's cells (0 left, 1 right, 2 centred in the layout file).
    Qt::Alignment SpaltenAusrichtung(int aSpalte) const;
    void setSpaltenAusrichtung(int aSpalte, Qt::Alignment aAusrichtung);

    // The colour a cell is filled with before it is painted; none when the tree's
    // own background stays.
    std::optional<QColor> Zellhintergrund(const QModelIndex &aIndex) const;

    void SelectNode(const QModelIndex &aNode);
    void UnSelectFocusedNode();
    // Sorts by the header's sort column and direction.
    void Sortiere();
    int SortColumn() const { return fSortSpalte; }
    Qt::SortOrder SortDirection() const { return fSortRichtung; }

    // Column layout at the INI file aIni, section aSection.
    void LoadFromIni(const QString &aIni, const QString &aSection, bool aWithText);
    void SaveToIni(const QString &aIni, const QString &aSection, bool aWithText) const;

private:
    void KopfGeklickt(int aSpalte);

    TColor fAltClr = clWindow;
    TColor fAltClr2 = clNone;
    bool fUseAltClr = false;
    std::bitset<256> fIgnoreCols;
    bool fUseDefSort = true;
    TSortProc fSortProc;
    int fSortSpalte = -1;
    Qt::SortOrder fSortRichtung = Qt::AscendingOrder;
    QHash<int, Qt::Alignment> fAusrichtung;
};
