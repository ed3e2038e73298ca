/*
 * Mouse drags change the graph while they run. The tools that move or resize keep the geometry
 * from the press and compute each step from it, never from the previous step, so snapping does not
 * add up over a drag. Their Loslassen repeats Ziehen for the last position and reports fBewegt,
 * and Abbrechen writes the kept geometry back. The rubber band only tracks its corner during the
 * drag and changes the selection on release.
 */
#include "graphwerkzeuge.h"

#include "canvasgrenzen.h"
#include "simplegraph.h"

#include <QPainter>

// Rounds to the nearest multiple of the grid size, halves away from zero: with a grid of 8, 11
// becomes 8, 12 becomes 16 and -12 becomes -16. A grid size below 1 counts as 1, which avoids a
// division by zero.
int AmRaster(const TSimpleGraph &aGraph, int aWert)
{
    if (!aGraph.SnapToGrid())
        return aWert;
    const int g = qMax(1, aGraph.GridSize());
    return int(std::lround(double(aWert) / g)) * g;
}

// ---------------------------------------------------------------------------

TAuswahlrahmen::TAuswahlrahmen(TSimpleGraph &aGraph, const QPoint &aStart, bool aErgaenzen)
    : fGraph(aGraph), fStart(aStart), fEnde(aStart), fErgaenzen(aErgaenzen)
{
}

void TAuswahlrahmen::Ziehen(const QPoint &aPunkt)
{
    fEnde = aPunkt;
    emit fGraph.Neuzeichnen();
}

bool TAuswahlrahmen::Loslassen(const QPoint &aPunkt)
{
    fEnde = aPunkt;
    const QRect r = Rahmen();
    fGraph.BeginUpdate();
    if (!fErgaenzen)
        fGraph.ClearSelection();
    for (const auto &o : fGraph.Objects()) {
        if (!o->Visible() || !o->Options().Enthaelt(goSelectable))
            continue;
        // Nodes count by their bounds, other elements by VisualRect. QRect::contains lets the
        // edges touch, so an element that exactly fills the band is selected.
        const QRect flaeche = o->IsNode() ? static_cast<TGraphNode *>(o.get())->BoundsRect() : o->VisualRect();
        if (r.contains(flaeche))
            o->setSelected(true);
    }
    fGraph.EndUpdate();
    emit fGraph.Neuzeichnen();
    return false;
}

void TAuswahlrahmen::Zeichne(QPainter &aCanvas) const
{
    aCanvas.save();
    aCanvas.setPen(QPen(Qt::black, 0, Qt::DotLine));
    aCanvas.setBrush(Qt::NoBrush);
    aCanvas.drawRect(Rahmen());
    aCanvas.restore();
}

// ---------------------------------------------------------------------------

TVerschieben::TVerschieben(TSimpleGraph &aGraph, const TCanvasGrenzen &aGrenzen, const QPoint &aStart)
    : fGraph(aGraph), fGrenzen(aGrenzen), fStart(aStart)
{
    // Every selected element goes along, the background too: the canvas's bounds check
    // keeps fixed ones in place, as it does for the arrow keys.
    for (TGraphObject *o : aGraph.SelectedObjects()) {
        if (auto *n = dynamic_cast<TGraphNode *>(o)) {
            fObjekte.append({o, n->BoundsRect(), {}});
        } else if (auto *l = dynamic_cast<TGraphLink *>(o)) {
            fObjekte.append({o, QRect(), l->Points()});
        }
    }
    // The first selected element alone decides the snapping. A link without points gives (0,0) as
    // anchor.
    if (!fObjekte.isEmpty())
        fAnker = fObjekte.first().Objekt->IsNode() ? fObjekte.first().Bounds.topLeft()
                                                   : fObjekte.first().Punkte.value(0);
}

// Places everything relative to the press, so a further call replaces the previous offset and a
// zero offset leads back to the start.
void TVerschieben::Setze(const QPoint &aVersatz)
{
    fGraph.BeginUpdate();
    for (const TStart &s : fObjekte) {
        if (auto *n = dynamic_cast<TGraphNode *>(s.Objekt))
            n->setBoundsRect(s.Bounds.translated(aVersatz));
        else if (auto *l = dynamic_cast<TGraphLink *>(s.Objekt))
            l->setPoints(VerschiebePunkte(s.Punkte, aVersatz, fGrenzen));
    }
    fGraph.EndUpdate();
}

void TVerschieben::Ziehen(const QPoint &aPunkt)
{
    if (fObjekte.isEmpty())
        return;
    // Back at the press point nothing is moved, so a click leaves the element where
    // it was instead of pulling it onto the grid.
    if (aPunkt == fStart) {
        if (fBewegt)
            Setze(QPoint());
        fBewegt = false;
        return;
    }
    // Only the anchor is snapped, and every element is handed the resulting offset instead of
    // being snapped by itself. With a grid of 10, an anchor at x 13 and a mouse way of 9, the
    // target 22 snaps to 20 and the offset is 7.
    const QPoint ziel = fAnker + (aPunkt - fStart);
    const QPoint versatz(AmRaster(fGraph, ziel.x()) - fAnker.x(), AmRaster(fGraph, ziel.y()) - fAnker.y());
    fBewegt = fBewegt || !versatz.isNull();
    Setze(versatz);
}

bool TVerschieben::Loslassen(const QPoint &aPunkt)
{
    Ziehen(aPunkt);
    return fBewegt;
}

void TVerschieben::Abbrechen()
{
    if (fBewegt)
        Setze(QPoint());
    fBewegt = false;
}

// ---------------------------------------------------------------------------

TGroesseAendern::TGroesseAendern(TSimpleGraph &aGraph, TGraphNode *aNode, int aGriff, const QPoint &aStart)
    : fGraph(aGraph), fNode(aNode), fGriff(aGriff), fStart(aStart), fAlt(aNode->BoundsRect())
{
}

void TGroesseAendern::Ziehen(const QPoint &aPunkt)
{
    // A handle only clicked does not snap the edge onto the grid.
    if (aPunkt == fStart) {
        Abbrechen();
        return;
    }
    const int x = AmRaster(fGraph, aPunkt.x()), y = AmRaster(fGraph, aPunkt.y());
    // r and b lie one past the last pixel, unlike QRect::right() and bottom(), so r - l is the
    // width: left 10 and width 50 give r = 60, not 59.
    int l = fAlt.left(), t = fAlt.top(), r = fAlt.left() + fAlt.width(), b = fAlt.top() + fAlt.height();
    switch (fGriff) {
    case 0: l = x; t = y; break;
    case 1: t = y; break;
    case 2: r = x; t = y; break;
    case 3: r = x; break;
    case 4: r = x; b = y; break;
    case 5: b = y; break;
    case 6: l = x; b = y; break;
    default: l = x; break;
    }
    // A handle dragged over the opposite edge stops there at the minimum size.
    const int minimum = fGraph.MinNodeSize();
    // Only the dragged edge gives way, the opposite one stays: with r = 60 and a minimum of 10,
    // dragging l to 70 leaves it at 50.
    if (fGriff == 0 || fGriff == 6 || fGriff == 7)
        l = qMin(l, r - minimum);
    if (fGriff >= 2 && fGriff <= 4)
        r = qMax(r, l + minimum);
    if (fGriff <= 2)
        t = qMin(t, b - minimum);
    if (fGriff >= 4 && fGriff <= 6)
        b = qMax(b, t + minimum);
    const QRect neu(l, t, r - l, b - t);
    fBewegt = fBewegt || neu != fAlt;
    fNode->setBoundsRect(neu);
}

bool TGroesseAendern::Loslassen(const QPoint &aPunkt)
{
    Ziehen(aPunkt);
    return fBewegt;
}

void TGroesseAendern::Abbrechen()
{
    if (fBewegt)
        fNode->setBoundsRect(fAlt);
    fBewegt = false;
}

// ---------------------------------------------------------------------------

TLinkZiehen::TLinkZiehen(TSimpleGraph &aGraph, const TCanvasGrenzen &aGrenzen, TGraphLink *aLink, int aPunkt,
                         const QPoint &aStart)
    : fGraph(aGraph), fGrenzen(aGrenzen), fLink(aLink), fPunkt(aPunkt), fStart(aStart), fAlt(aLink->Points())
{
}

void TLinkZiehen::Ziehen(const QPoint &aPunkt)
{
    // A link or end point only clicked stays off the grid where it was.
    if (aPunkt == fStart) {
        Abbrechen();
        return;
    }
    QVector<QPoint> neu = fAlt;
    if (fPunkt >= 0 && fPunkt < neu.size()) {
        neu[fPunkt] = fGrenzen.PruefePunkt(QPoint(AmRaster(fGraph, aPunkt.x()), AmRaster(fGraph, aPunkt.y())));
    } else {
        // The whole link follows its first point onto the grid, as TVerschieben does with its
        // anchor.
        const QPoint anker = fAlt.value(0);
        const QPoint ziel = anker + (aPunkt - fStart);
        neu = VerschiebePunkte(fAlt, QPoint(AmRaster(fGraph, ziel.x()), AmRaster(fGraph, ziel.y())) - anker, fGrenzen);
    }
    // Compared after snapping and the bounds check, so a drag that they cancel out does not count
    // as a change.
    fBewegt = fBewegt || neu != fAlt;
    fLink->setPoints(neu);
}

bool TLinkZiehen::Loslassen(const QPoint &aPunkt)
{
    Ziehen(aPunkt);
    return fBewegt;
}

void TLinkZiehen::Abbrechen()
{
    if (fBewegt)
        fLink->setPoints(fAlt);
    fBewegt = false;
}
