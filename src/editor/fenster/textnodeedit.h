#pragma once
// The dialog of a text element: text, font, alignment, margin, position and size,
// and the frame. It works on the element itself; the editor restores the element
// from its backup when the dialog is cancelled.
#include "elementdlg.h"
#include "graphtypen.h"

#include <QRect>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QTabWidget;
class TBoundsFeld;
class TBrennwickNode;
class TFarbBox;
class TFrameBounds;
class TSchriftListe;

class TTextnodeEdit : public TElementDlg {
    Q_OBJECT
public:
    explicit TTextnodeEdit(QWidget *aEltern = nullptr);

    // Fills the dialog from the element (which stays the one the dialog works on).
    void setEditText(TBrennwickNode *aNode);
    void Aendern() override;
    // The margin field is for left or top aligned text only.
    void MarginEnabling();

    QTabWidget *pcSeiten;
    QPlainTextEdit *memText;
    TSchriftListe *cbbSchriftart;
    TBoundsFeld *edSchriftGroesse;
    TFarbBox *clrSchrift;
    QCheckBox *cbFett;
    QCheckBox *cbKursiv;
    QCheckBox *cbDurchgestrichen;
    QCheckBox *cbUnterstrichen;
    QComboBox *cbbAlignment;
    QComboBox *cbbLayout;
    TBoundsFeld *edMargin;
    TFrameBounds *FrameBounds;
    QCheckBox *cbViewBorder;
    TFarbBox *clrBorder;

    // List positions of the alignments, in the order the lists show them.
    static int AlignmentIndex(TAlignment a);
    static TAlignment AlignmentAus(int aIndex);

private:
    TBrennwickNode *fEdit = nullptr;
    // What the dialog showed when it was filled: fields left as they were are not
    // written back, so OK without a change leaves the element's bytes alone.
    QString fText;
    int fSchriftGroesse = 0;
    int fSchriftHoehe = 0; // the element's font height when the dialog was filled
    QRect fBounds;
};

// Opens the dialog on aNode; true on OK (the element then holds the values).
bool TextBearbeiten(QWidget *aEltern, TBrennwickNode *aNode);
