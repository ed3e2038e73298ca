/*
 * Keeps node rectangles and link points inside a canvas described by two maxima. Verbinde hooks
 * Pruefe into a graph's CanMoveResizeNode signal, so a requested rectangle is replaced there by
 * the permitted one. The current maxima are also stored as a property on the graph, from which Von
 * reads them without access to the rule object. setBildformat and Verbinde both end up in Melde,
 * so they may be called in either order.
 */
#include "canvasgrenzen.h"

#include "simplegraph.h"

#include <QVariant>

namespace {
const char *const kGrenzen = "CanvasGrenzen";

// One axis: start and length of the wanted span against 0 and aMax.
void PruefeAchse(int &aStart, int &aLaenge, int aMax, bool aVerschieben)
{
    if (aVerschieben) {
        // A move keeps its length: start 1900 and length 100 against 1920 give start 1820. A span
        // longer than the canvas ends up at start 0.
        if (aStart + aLaenge > aMax)
            aStart = aMax - aLaenge;
        aStart = qMax(0, aStart);
        return;
    }
    // Start -30 with length 200 becomes start 0 with length 170.
    if (aStart < 0) {
        aLaenge += aStart; // the far edge stays where it was asked for
        aStart = 0;
    }
    if (aStart + aLaenge > aMax)
        aLaenge = aMax - aStart;
    aLaenge = qMax(aLaenge, TCanvasGrenzen::MinGroesse);
    // Raising the length to the minimum can cross the limit again. Start 1900 against 1920 leaves
    // 20, which becomes 40, so the start goes back to 1880.
    if (aStart + aLaenge > aMax)
        aStart = qMax(0, aMax - aLaenge);
}
} // namespace

void TCanvasGrenzen::setBildformat(TBildFormat aFormat)
{
    switch (aFormat) {
    case bfQuer: fMaxRechts = 1920; fMaxUnten = 1080; break;
    case bfHoch: fMaxRechts = 1080; fMaxUnten = 1920; break;
    default: fMaxRechts = OhneGrenze; fMaxUnten = OhneGrenze; break;
    }
    Melde();
}

void TCanvasGrenzen::Melde() const
{
    if (fGraph)
        fGraph->setProperty(kGrenzen, QSize(fMaxRechts, fMaxUnten));
}

QSize TCanvasGrenzen::Von(const TSimpleGraph *aGraph)
{
    if (!aGraph)
        return QSize(OhneGrenze, OhneGrenze);
    const QVariant gemeldet = aGraph->property(kGrenzen);
    if (gemeldet.isValid())
        return gemeldet.toSize();
    return QSize(aGraph->MaxRight() > 0 ? aGraph->MaxRight() : OhneGrenze,
                 aGraph->MaxBottom() > 0 ? aGraph->MaxBottom() : OhneGrenze);
}

QRect TCanvasGrenzen::Pruefe(const QRect &aAlt, const QRect &aGewuenscht, bool aFixiert) const
{
    if (aFixiert)
        return aAlt;
    QRect b = aGewuenscht.normalized();
    int l = b.x(), t = b.y(), w = qMax(b.width(), MinGroesse), h = qMax(b.height(), MinGroesse);
    // The size is compared as requested, before the minimum is applied. If only the width differs,
    // both axes are treated as a resize.
    const bool verschieben = b.size() == aAlt.size();
    PruefeAchse(l, w, fMaxRechts, verschieben);
    PruefeAchse(t, h, fMaxUnten, verschieben);
    return QRect(l, t, w, h);
}

QPoint TCanvasGrenzen::PruefePunkt(const QPoint &aPunkt) const
{
    return QPoint(qBound(0, aPunkt.x(), fMaxRechts), qBound(0, aPunkt.y(), fMaxUnten));
}

void TCanvasGrenzen::Verbinde(TSimpleGraph &aGraph)
{
    fGraph = &aGraph;
    Melde();
    aGraph.setMinNodeSize(MinGroesse);
    // The model's own limits stay off: this rule tells a move from a resize.
    aGraph.setMaxRight(0);
    aGraph.setMaxBottom(0);
    // The lambda holds this object, which must therefore live as long as aGraph can emit the
    // signal.
    QObject::connect(&aGraph, &TSimpleGraph::CanMoveResizeNode, &aGraph,
                     [this](TGraphNode *aNode, QRect *aBounds, bool *, bool *) {
                         const auto *b = dynamic_cast<const TBrennwickNode *>(aNode);
                         *aBounds = Pruefe(aNode->BoundsRect(), *aBounds, b && b->Fixiert());
                     });
}

QVector<QPoint> VerschiebePunkte(const QVector<QPoint> &aPunkte, QPoint aVersatz, const TCanvasGrenzen &aGrenzen)
{
    if (aPunkte.isEmpty())
        return aPunkte;
    // With one-pixel rectangles, right() and bottom() of the hull are exactly the largest x and y
    // of the points.
    QRect huelle(aPunkte.first(), QSize(1, 1));
    for (const QPoint &p : aPunkte)
        huelle = huelle.united(QRect(p, QSize(1, 1)));
    // The way is shortened so that no point leaves the canvas.
    aVersatz.setX(qBound(-huelle.left(), aVersatz.x(), aGrenzen.MaxRechts() - huelle.right()));
    aVersatz.setY(qBound(-huelle.top(), aVersatz.y(), aGrenzen.MaxUnten() - huelle.bottom()));
    QVector<QPoint> neu = aPunkte;
    for (QPoint &p : neu)
        p = aGrenzen.PruefePunkt(p + aVersatz);
    return neu;
}
