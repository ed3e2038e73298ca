/*
 * Paints a panel in fixed layers: background, outer bevel, border, inner bevel, optional gradient
 * and last the caption. The setters store a value and call update(), so the drawing happens in
 * paintEvent, which narrows one rectangle from layer to layer. Background and caption colour live
 * in the widget's palette, the gradient colours in fields that the constructor fills according to
 * a process-wide style flag. Enabling or disabling the panel is passed on to its direct children.
 */
#include "gradientpanel.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>

namespace {
// Read when a panel is constructed; panels that already exist keep their colours when it changes.
bool gVisualStyles = true;

// The hot-track colour of the classic desktop scheme; the core's colour table
// answers clHotLight with the same value.
const QColor kHotLight(0x00, 0x66, 0xCC);
// 0x5B7F00 in blue-green-red order.
const QColor kStyledEnd(0x00, 0x7F, 0x5B);
const QColor kPlainStart(0xFF, 0xFF, 0xFF);
const QColor kPlainEnd(0xD6, 0xD6, 0xD6);

// Draws one bevel of aBreite pixels inside aRect and returns the rectangle inside it.
QRect ZeichneBevel(QPainter &aPainter, QRect aRect, TPanelBevel aBevel, int aBreite, const QPalette &aPalette)
{
    if (aBevel == bvNone || aBreite <= 0)
        return aRect;
    const QColor hell = aPalette.color(QPalette::Light);
    const QColor dunkel = aPalette.color(QPalette::Dark);
    const QColor obenLinks = aBevel == bvRaised ? hell : dunkel;
    const QColor untenRechts = aBevel == bvRaised ? dunkel : hell;
    // Each pass draws a ring one pixel thick and moves inward, so a width of 2 in a 20 x 10
    // rectangle leaves 16 x 6. A side of one pixel ends the loop early; a side of two shrinks to
    // nothing, and the result is then an invalid rectangle.
    for (int i = 0; i < aBreite && aRect.width() > 1 && aRect.height() > 1; ++i) {
        aPainter.setPen(obenLinks);
        aPainter.drawLine(aRect.topLeft(), aRect.topRight());
        aPainter.drawLine(aRect.topLeft(), aRect.bottomLeft());
        // Drawn second, so the top-right and bottom-left corner pixels take this colour.
        aPainter.setPen(untenRechts);
        aPainter.drawLine(aRect.bottomLeft(), aRect.bottomRight());
        aPainter.drawLine(aRect.topRight(), aRect.bottomRight());
        aRect.adjust(1, 1, -1, -1);
    }
    return aRect;
}
} // namespace

TPanel::TPanel(QWidget *aParent)
    : QWidget(aParent)
{
    if (gVisualStyles) {
        fStartClr = kHotLight;
        fEndClr = kStyledEnd;
        fGradientDirection = gdHorizontal;
    } else {
        fStartClr = kPlainStart;
        fEndClr = kPlainEnd;
        fGradientDirection = gdVertical;
    }
}

bool TPanel::VisualStyles() { return gVisualStyles; }
void TPanel::SetzeVisualStyles(bool aAn) { gVisualStyles = aAn; }

void TPanel::setStartColor(const QColor &aFarbe)
{
    fStartClr = aFarbe;
    update();
}

void TPanel::setEndColor(const QColor &aFarbe)
{
    fEndClr = aFarbe;
    update();
}

void TPanel::setUseGradient(bool aAn)
{
    fUseGradient = aAn;
    update();
}

void TPanel::setGradientDirection(TGradientDirection aRichtung)
{
    fGradientDirection = aRichtung;
    update();
}

void TPanel::GradientVertical()
{
    fStartClr = kPlainStart;
    fEndClr = kPlainEnd;
    fGradientDirection = gdVertical;
    fUseGradient = true;
    update();
}

QColor TPanel::Color() const { return palette().color(QPalette::Window); }

// The colour goes into the palette, where paintEvent reads it back; child widgets without a Window
// colour of their own inherit it.
void TPanel::setColor(const QColor &aFarbe)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, aFarbe);
    setPalette(p);
    update();
}

void TPanel::setCaption(const QString &aText)
{
    fCaption = aText;
    update();
}

void TPanel::setShowCaption(bool aAn)
{
    fShowCaption = aAn;
    update();
}

void TPanel::setAlignment(Qt::Alignment aAusrichtung)
{
    fAlignment = aAusrichtung;
    update();
}

QColor TPanel::FontColor() const { return palette().color(QPalette::WindowText); }

void TPanel::setFontColor(const QColor &aFarbe)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, aFarbe);
    setPalette(p);
    update();
}

void TPanel::setBevelOuter(TPanelBevel aBevel)
{
    fBevelOuter = aBevel;
    update();
}

void TPanel::setBevelInner(TPanelBevel aBevel)
{
    fBevelInner = aBevel;
    update();
}

// Negative widths become 0, since they would let Innenflaeche reach outside the panel.
void TPanel::setBevelWidth(int aBreite)
{
    fBevelWidth = qMax(0, aBreite);
    update();
}

void TPanel::setBorderWidth(int aBreite)
{
    fBorderWidth = qMax(0, aBreite);
    update();
}

// A bevel counts only when it is drawn: border 2 with a raised outer bevel of width 1 gives 3, and
// 4 once the inner bevel is on too.
int TPanel::Randbreite() const
{
    int rand = fBorderWidth;
    if (fBevelOuter != bvNone)
        rand += fBevelWidth;
    if (fBevelInner != bvNone)
        rand += fBevelWidth;
    return rand;
}

// Takes off at once the margins that paintEvent takes off step by step, so a new layer there has
// to be counted here too.
QRect TPanel::Innenflaeche() const
{
    const int rand = Randbreite();
    return rect().adjusted(rand, rand, -rand, -rand);
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));

    QRect r = ZeichneBevel(painter, rect(), fBevelOuter, fBevelWidth, palette());
    r.adjust(fBorderWidth, fBorderWidth, -fBorderWidth, -fBorderWidth);
    r = ZeichneBevel(painter, r, fBevelInner, fBevelWidth, palette());

    // On a panel too small for its margins nothing is left to fill.
    if (fUseGradient && r.isValid()) {
        // Stops at the first and last pixel, so both ends show their exact colour.
        QLinearGradient verlauf;
        if (fGradientDirection == gdHorizontal)
            verlauf = QLinearGradient(r.left(), 0, r.right(), 0);
        else
            verlauf = QLinearGradient(0, r.top(), 0, r.bottom());
        verlauf.setColorAt(0, fStartClr);
        verlauf.setColorAt(1, fEndClr);
        painter.fillRect(r, verlauf);
    }

    if (fShowCaption && !fCaption.isEmpty()) {
        // The colour group is named explicitly, so a panel in an inactive window keeps the Active
        // text colour.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.setFont(font());
        painter.drawText(r, int(fAlignment) | Qt::TextSingleLine, fCaption);
    }
}

void TPanel::changeEvent(QEvent *aEvent)
{
    // Children follow the panel both ways, also those that were disabled on their own.
    if (aEvent->type() == QEvent::EnabledChange) {
        const bool an = isEnabled();
        // Qt hands the state down to deeper levels itself, so the direct children are enough.
        for (QWidget *kind : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            kind->setEnabled(an);
    }
    QWidget::changeEvent(aEvent);
}
