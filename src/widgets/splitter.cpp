/*
 * Draws the bars of a splitter: a fill in the splitter's colour with a row of grip dots on top.
 * TSplitter creates its bars through createHandle, and a bar asks its splitter for the colour
 * while painting, so a colour change needs no more than a repaint. The mouse flag kept by the bar
 * goes into Punkte, which computes the dots from the bar's size alone.
 */
#include "splitter.h"

#include <QPainter>

std::vector<QRect> TSplitterGriff::Punkte(const QRect &aBalken, Qt::Orientation aAusrichtung, bool aMausDrin)
{
    // A horizontal splitter places its widgets side by side: its bars are vertical.
    const bool senkrecht = aAusrichtung == Qt::Horizontal;
    const int dicke = senkrecht ? aBalken.width() : aBalken.height();
    const int laenge = senkrecht ? aBalken.height() : aBalken.width();
    const int seite = dicke - 2;
    if (seite <= 0)
        return {};
    const int schritt = dicke - 1;
    const int quer = dicke / 2 - 1;
    const int anzahl = aMausDrin ? 10 : 5;
    // A bar 5 thick and 100 long gives squares of side 3 at a step of 4. At rest they start at 50
    // - 8 = 42 and run to 58; hovered they start at 50 - 16 = 34 and run to 70. Both starts differ
    // by whole steps, so the resting dots keep their places when the others appear.
    const int start = laenge / 2 - (aMausDrin ? 4 : 2) * schritt;
    std::vector<QRect> punkte;
    punkte.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i) {
        const int laengs = start + i * schritt;
        const QRect r = senkrecht ? QRect(aBalken.left() + quer, aBalken.top() + laengs, seite, seite)
                                  : QRect(aBalken.left() + laengs, aBalken.top() + quer, seite, seite);
        punkte.push_back(r);
    }
    return punkte;
}

TSplitterHandle::TSplitterHandle(Qt::Orientation aAusrichtung, QSplitter *aEltern)
    : QSplitterHandle(aAusrichtung, aEltern)
{
    setAttribute(Qt::WA_Hover);
}

void TSplitterHandle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The cast gives null under a plain QSplitter; the bar then falls back to the button colour.
    const auto *s = qobject_cast<const TSplitter *>(splitter());
    p.fillRect(rect(), ColorToQColor(s ? s->Farbe() : clBtnFace));
    const QColor hell = ColorToQColor(clBtnHighlight);
    const QColor ecke = ColorToQColor(fMouseIn ? clBtnText : clBtnShadow);
    for (const QRect &r : TSplitterGriff::Punkte(rect(), orientation(), fMouseIn)) {
        p.fillRect(r, hell);
        p.fillRect(QRect(r.topLeft(), QSize(1, 1)), ecke);
    }
}

void TSplitterHandle::enterEvent(QEnterEvent *aEvent)
{
    fMouseIn = true;
    update();
    QSplitterHandle::enterEvent(aEvent);
}

void TSplitterHandle::leaveEvent(QEvent *aEvent)
{
    fMouseIn = false;
    update();
    QSplitterHandle::leaveEvent(aEvent);
}

TSplitter::TSplitter(Qt::Orientation aAusrichtung, QWidget *aEltern)
    : QSplitter(aAusrichtung, aEltern)
{
    setHandleWidth(5);
    setChildrenCollapsible(false);
}

void TSplitter::setFarbe(TColor aFarbe)
{
    fFarbe = aFarbe;
    for (int i = 0; i < count(); ++i)
        if (QSplitterHandle *h = handle(i))
            h->update();
}

QSplitterHandle *TSplitter::createHandle()
{
    return new TSplitterHandle(orientation(), this);
}
