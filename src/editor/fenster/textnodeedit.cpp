/*
 * Edits the text, font, alignment, position and border of a node in a dialog with two pages.
 * setEditText loads the node into the controls and remembers the shown text, font size and bounds.
 * Changes by the user lead to Vorschau, and Aendern carries the controls over to the node. Most
 * values are compared with the node itself, while text, size and bounds are compared with the
 * remembered ones, because the controls may show these in another form than the node stores them.
 */
#include "textnodeedit.h"

#include "boundsfeld.h"
#include "canvasgrenzen.h"
#include "einstell.h"
#include "farbbox.h"
#include "framebounds.h"
#include "graphobjekte.h"
#include "schriftliste.h"
#include "simplegraph.h"
#include "symbolbilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Makes a check box whose caption is drawn in the style it stands for. aSetzer is the QFont method
// that switches this style on, such as setBold.
QCheckBox *Stilbox(const QString &aText, QWidget *aEltern, void (QFont::*aSetzer)(bool))
{
    auto *box = new QCheckBox(aText, aEltern);
    QFont f = box->font();
    (f.*aSetzer)(true);
    box->setFont(f);
    return box;
}
} // namespace

// Translates explicitly between the enum and the rows Links, Zentriert, Rechts, so the list does
// not depend on the numeric values of TAlignment. A value outside the three cases counts as
// centred.
int TTextnodeEdit::AlignmentIndex(TAlignment a)
{
    switch (a) {
    case taLeftJustify: return 0;
    case taCenter: return 1;
    case taRightJustify: return 2;
    }
    return 1;
}

// Reverse of AlignmentIndex. Row 1 and also -1, an empty selection, give taCenter.
TAlignment TTextnodeEdit::AlignmentAus(int aIndex)
{
    switch (aIndex) {
    case 0: return taLeftJustify;
    case 2: return taRightJustify;
    default: return taCenter;
    }
}

// Builds the controls without a node and connects them at the end; setEditText brings in the
// values.
TTextnodeEdit::TTextnodeEdit(QWidget *aEltern)
    : TElementDlg(aEltern, QStringLiteral("Text bearbeiten"), 312,
                  Einstell && Einstell->Editor() ? Einstell->Editor()->DlgText() : QPoint(-1, -1),
                  [](QPoint p) {
                      if (Einstell && Einstell->Editor())
                          Einstell->Editor()->setDlgText(p);
                  })
{
    pcSeiten = new QTabWidget(this);
    Inhalt()->addWidget(pcSeiten);

    // Page "Text".
    auto *seiteText = new QWidget(pcSeiten);
    auto *textLayout = new QVBoxLayout(seiteText);
    memText = new QPlainTextEdit(seiteText);
    memText->setLineWrapMode(QPlainTextEdit::NoWrap);
    memText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memText->setMinimumHeight(120);
    // Tab moves on to the next control, as in every other field; the text itself
    // never needs a tab character on a slide.
    memText->setTabChangesFocus(true);
    textLayout->addWidget(memText, 1);

    auto *gbFormat = new QGroupBox(QStringLiteral(" Textformat: "), seiteText);
    auto *format = new QGridLayout(gbFormat);
    cbbSchriftart = new TSchriftListe(gbFormat);
    cbbSchriftart->setMinimumHeight(TSchriftListe::Zeilenhoehe + 4);
    // The same limits, 6 and 256, are used in setEditText to clamp the size, and both places have
    // to stay equal.
    edSchriftGroesse = Zahlfeld(gbFormat, 6, 256);
    clrSchrift = new TFarbBox(gbFormat);
    format->addWidget(new QLabel(QStringLiteral("Schriftart:"), gbFormat), 0, 0);
    format->addWidget(cbbSchriftart, 0, 1, 1, 3);
    format->addWidget(new QLabel(QStringLiteral("Größe:"), gbFormat), 1, 0);
    format->addWidget(edSchriftGroesse, 1, 1);
    format->addWidget(new QLabel(QStringLiteral("Farbe:"), gbFormat), 1, 2);
    format->addWidget(clrSchrift, 1, 3);
    cbFett = Stilbox(QStringLiteral("Fett"), gbFormat, &QFont::setBold);
    cbKursiv = Stilbox(QStringLiteral("Kursiv"), gbFormat, &QFont::setItalic);
    cbDurchgestrichen = Stilbox(QStringLiteral("Durchgestrichen"), gbFormat, &QFont::setStrikeOut);
    cbUnterstrichen = Stilbox(QStringLiteral("Unterstrichen"), gbFormat, &QFont::setUnderline);
    auto *stile = new QHBoxLayout;
    for (QCheckBox *b : {cbFett, cbKursiv, cbDurchgestrichen, cbUnterstrichen})
        stile->addWidget(b);
    format->addWidget(new QLabel(QStringLiteral("Stil:"), gbFormat), 2, 0);
    format->addLayout(stile, 2, 1, 1, 3);
    textLayout->addWidget(gbFormat);

    auto *gbAusrichtung = new QGroupBox(QStringLiteral(" Ausrichtung: "), seiteText);
    auto *ausrichtung = new QGridLayout(gbAusrichtung);
    cbbAlignment = new QComboBox(gbAusrichtung);
    cbbLayout = new QComboBox(gbAusrichtung);
    const QStringList horizontal{QStringLiteral("Links"), QStringLiteral("Zentriert"), QStringLiteral("Rechts")};
    const QStringList vertikal{QStringLiteral("Oben"), QStringLiteral("Mitte"), QStringLiteral("Unten")};
    // The vertical rows are cast directly to and from TTextLayout, so their order has to be that
    // of the enum. The horizontal rows go through AlignmentIndex and AlignmentAus instead.
    for (int i = 0; i < 3; ++i) {
        cbbAlignment->addItem(TSymbolbilder::Ausrichtung(true, i), horizontal[i]);
        cbbLayout->addItem(TSymbolbilder::Ausrichtung(false, i), vertikal[i]);
    }
    edMargin = Zahlfeld(gbAusrichtung, 0, 25);
    ausrichtung->addWidget(new QLabel(QStringLiteral("Horizontal:"), gbAusrichtung), 0, 0);
    ausrichtung->addWidget(cbbAlignment, 0, 1);
    ausrichtung->addWidget(new QLabel(QStringLiteral("Vertikal:"), gbAusrichtung), 0, 2);
    ausrichtung->addWidget(cbbLayout, 0, 3);
    ausrichtung->addWidget(new QLabel(QStringLiteral("Abstand zum Rand:"), gbAusrichtung), 1, 0);
    ausrichtung->addWidget(edMargin, 1, 1);
    textLayout->addWidget(gbAusrichtung);
    pcSeiten->addTab(seiteText, QStringLiteral("Text"));

    // Page "Mehr".
    auto *seiteMehr = new QWidget(pcSeiten);
    auto *mehrLayout = new QVBoxLayout(seiteMehr);
    auto *gbBounds = new QGroupBox(QStringLiteral(" Position + Größe: "), seiteMehr);
    auto *boundsLayout = new QVBoxLayout(gbBounds);
    FrameBounds = new TFrameBounds(gbBounds);
    boundsLayout->addWidget(FrameBounds);
    mehrLayout->addWidget(gbBounds);
    auto *gbRahmen = RahmenGruppe(seiteMehr, cbViewBorder, clrBorder, TFarbBox::cbStandardColors | TFarbBox::cbSystemColors | TFarbBox::cbPrettyNames);
    mehrLayout->addWidget(gbRahmen);
    mehrLayout->addStretch(1);
    pcSeiten->addTab(seiteMehr, QStringLiteral("Mehr"));
    pcSeiten->setCurrentIndex(0);

    // Every change runs the preview step.
    connect(memText, &QPlainTextEdit::textChanged, this, &TTextnodeEdit::Vorschau);
    connect(cbbSchriftart, qOverload<int>(&QComboBox::activated), this, &TTextnodeEdit::Vorschau);
    connect(clrSchrift, &TFarbBox::FarbeGewaehlt, this, &TTextnodeEdit::Vorschau);
    connect(clrBorder, &TFarbBox::FarbeGewaehlt, this, &TTextnodeEdit::Vorschau);
    for (QCheckBox *b : {cbFett, cbKursiv, cbDurchgestrichen, cbUnterstrichen, cbViewBorder})
        connect(b, &QCheckBox::clicked, this, &TTextnodeEdit::Vorschau);
    // Both alignments decide whether the margin can be edited, so the field is updated before the
    // preview.
    for (QComboBox *c : {cbbAlignment, cbbLayout})
        connect(c, qOverload<int>(&QComboBox::activated), this, [this] {
            MarginEnabling();
            Vorschau();
        });
    connect(edSchriftGroesse, &TBoundsFeld::Gemeldet, this, &TTextnodeEdit::Vorschau);
    connect(edMargin, &TBoundsFeld::Gemeldet, this, &TTextnodeEdit::Vorschau);
    connect(FrameBounds, &TFrameBounds::OnBoundsChange, this, &TTextnodeEdit::Vorschau);
    // The dialog opens for typing: the cursor stands in the text.
    memText->setFocus();
    Platziere();
}

// The margin can be edited with Links or with Oben, and one of them is enough: Zentriert with Oben
// frees the field, Zentriert with Mitte locks it.
void TTextnodeEdit::MarginEnabling()
{
    edMargin->setEnabled(cbbAlignment->currentIndex() == 0 || cbbLayout->currentIndex() == 0);
}

// Loads the node into the controls and remembers the values Aendern needs for its comparisons.
// With null the controls stay unfilled and Aendern does nothing. The node is not owned.
void TTextnodeEdit::setEditText(TBrennwickNode *aNode)
{
    fEdit = aNode;
    if (!aNode)
        return;
    // setPlainText below sends textChanged and so reaches Vorschau while most controls are still
    // unfilled; the flag marks this phase.
    fSetData = true;
    const TGraphFont font = aNode->Font();
    fText = FuerMemo(aNode->Text());
    memText->setPlainText(fText);
    cbbSchriftart->setSchriftname(font.Name);
    // The clamped size is remembered, not the real one. A font of size 4 is shown as 6, and since
    // 6 is also the value compared in Aendern, the node keeps its own height until the user picks
    // another size.
    fSchriftGroesse = qBound(6, font.Size(), 256);
    fSchriftHoehe = font.Height;
    edSchriftGroesse->setValue(fSchriftGroesse);
    clrSchrift->setSelected(font.Color);
    cbFett->setChecked(font.Style.Enthaelt(fsBold));
    cbKursiv->setChecked(font.Style.Enthaelt(fsItalic));
    cbDurchgestrichen->setChecked(font.Style.Enthaelt(fsStrikeOut));
    cbUnterstrichen->setChecked(font.Style.Enthaelt(fsUnderline));
    cbbAlignment->setCurrentIndex(AlignmentIndex(aNode->Alignment()));
    cbbLayout->setCurrentIndex(int(aNode->Layout()));
    edMargin->setValue(aNode->Margin());
    // The fields reach as far as the canvas does, so no value is cut when it is shown.
    const QSize grenzen = TCanvasGrenzen::Von(aNode->Owner());
    // A node at left 700 with width 200 on a canvas 800 wide raises the limit to 900. The limits
    // have to be set before the bounds are shown.
    FrameBounds->setGrenzen(qMax(grenzen.width(), aNode->Left() + aNode->Width()),
                            qMax(grenzen.height(), aNode->Top() + aNode->Height()));
    FrameBounds->setGroesse(aNode->BoundsRect());
    // Read back from the fields, so that a value they show differently does not look like a change
    // by the user.
    fBounds = FrameBounds->Groesse();
    cbViewBorder->setChecked(aNode->ShowBorder());
    clrBorder->setSelected(aNode->Pen().Color);
    MarginEnabling();
    fSetData = false;
}

// Carries the controls over to the node and can run repeatedly. Setters are called just for real
// differences, so a run without changes leaves the node alone.
void TTextnodeEdit::Aendern()
{
    if (!fEdit)
        return;
    InUpdate(fEdit->Owner(), [this] {
        if (fEdit->Alignment() != AlignmentAus(cbbAlignment->currentIndex()))
            fEdit->setAlignment(AlignmentAus(cbbAlignment->currentIndex()));
        if (fEdit->Layout() != TTextLayout(cbbLayout->currentIndex()))
            fEdit->setLayout(TTextLayout(cbbLayout->currentIndex()));

        // The font is changed as a copy and set once at the end, so the node does not pass through
        // half-changed fonts.
        TGraphFont font = fEdit->Font();
        font.Name = cbbSchriftart->Schriftname(font.Name);
        // The stored height is kept unless the size was changed: points and pixels
        // do not map one to one. A size set back to the first one gives back the
        // first height, also after a preview wrote another size into the element.
        if (edSchriftGroesse->value() != fSchriftGroesse)
            font.setSize(edSchriftGroesse->value());
        else
            font.Height = fSchriftHoehe;
        font.Color = clrSchrift->Selected();
        // The style starts empty and is rebuilt from the four boxes, so a cleared box also removes
        // its style.
        font.Style = TFontStyles();
        font.Style.Setze(fsBold, cbFett->isChecked());
        font.Style.Setze(fsItalic, cbKursiv->isChecked());
        font.Style.Setze(fsStrikeOut, cbDurchgestrichen->isChecked());
        font.Style.Setze(fsUnderline, cbUnterstrichen->isChecked());
        if (!(font == fEdit->Font()))
            fEdit->setFont(font);

        // Only the fields the user changed are written: the others keep the element's
        // values even where the fields could not show them.
        const QRect felder = FrameBounds->Groesse();
        // Takes the node's bounds now, the fields at the last run and the fields now. If just the
        // left field went from 100 to 120, the other three values come from the node.
        const QRect neu = Geaendert(fEdit->BoundsRect(), fBounds, felder);
        if (neu != fEdit->BoundsRect())
            fEdit->setBoundsRect(neu);
        // From here on the current fields are the base, so the next run finds just the changes
        // made after this one.
        fBounds = felder;

        if (fEdit->ShowBorder() != cbViewBorder->isChecked())
            fEdit->setShowBorder(cbViewBorder->isChecked());
        if (fEdit->Pen().Color != clrBorder->Selected())
            fEdit->setPenColor(clrBorder->Selected());
        if (fEdit->Margin() != edMargin->value())
            fEdit->setMargin(edMargin->value());
        // Compared in memo form with the last text written or loaded. The conversion by AusMemo
        // runs just after a real edit, so the stored text is not rewritten when merely the font or
        // the position changes.
        const QString text = memText->toPlainText();
        if (text != fText) {
            fEdit->setText(AusMemo(text));
            fText = text;
        }
    });
}

// Runs the dialog on the caller's node, which is changed in place, and returns the result of
// Ausfuehren.
bool TextBearbeiten(QWidget *aEltern, TBrennwickNode *aNode)
{
    TTextnodeEdit dlg(aEltern);
    dlg.setEditText(aNode);
    return dlg.Ausfuehren();
}
