/*
 * Shows the canvas in a scrollable viewport and turns mouse and keys into selection, moves and
 * size changes. A left press usually puts a tool into fWerkzeug; mouse moves feed it once the drag
 * distance is passed, and release or Esc takes it out and finishes it. Painting goes through
 * ZeichneInhalt, but while elements are moved it uses a picture of the rest plus one sprite per
 * moved element. Everything that changes scale, scroll position or viewport size has to discard
 * these pictures.
 */
#include "graphview.h"

#include "canvasgrenzen.h"
#include "graphwerkzeuge.h"
#include "simplegraph.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {
constexpr int kLinkFang = 4; // pixels around a link line that still hit it

double Abstand(const QPointF &aP, const QPointF &aA, const QPointF &aB)
{
    // t is the foot of the perpendicular along the segment, held between its ends. For A (0,0) and
    // B (10,0), the point (5,3) gives t = 0.5 and distance 3, while (14,3) gives 1.4, held at 1,
    // and distance 5 to B. A segment of length zero is measured as a point.
    const QPointF d = aB - aA;
    const double l2 = d.x() * d.x() + d.y() * d.y();
    double t = l2 > 0 ? ((aP - aA).x() * d.x() + (aP - aA).y() * d.y()) / l2 : 0;
    t = qBound(0.0, t, 1.0);
    return QLineF(aP, aA + t * d).length();
}

QVector<QPoint> Griffe(const QRect &b)
{
    // The order runs clockwise from the top left, and GriffCursor and the resize tool receive
    // these indexes, so it must not change. QRect::right would be one less than left plus width: a
    // rectangle of 100 by 50 at the origin has its last corner at (100,50).
    const int l = b.left(), t = b.top(), r = b.left() + b.width(), u = b.top() + b.height();
    const int mx = (l + r) / 2, my = (t + u) / 2;
    return {QPoint(l, t), QPoint(mx, t), QPoint(r, t), QPoint(r, my), QPoint(r, u), QPoint(mx, u), QPoint(l, u), QPoint(l, my)};
}

Qt::CursorShape GriffCursor(int aGriff)
{
    // Opposite handles share a cursor: 0 and 4 are the corners top left and bottom right, 1 and 5
    // the middles of top and bottom.
    switch (aGriff) {
    case 0: case 4: return Qt::SizeFDiagCursor;
    case 2: case 6: return Qt::SizeBDiagCursor;
    case 1: case 5: return Qt::SizeVerCursor;
    default: return Qt::SizeHorCursor;
    }
}
} // namespace

TGraphView::TGraphView(TSimpleGraph &aGraph, const TCanvasGrenzen &aGrenzen, QWidget *aEltern)
    : QAbstractScrollArea(aEltern), fGraph(aGraph), fGrenzen(aGrenzen)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setToolTip(QStringLiteral("Bereit..."));
    setStatusTip(QStringLiteral("Bereit..."));
    connect(&fGraph, &TSimpleGraph::Neuzeichnen, this, &TGraphView::NeuZeichnen);
    connect(&fGraph, &TSimpleGraph::ZoomChange, this, [this] {
        // The pictures have the old scale. AktualisiereBereich would keep them while a tool is at
        // work, so they go first.
        VerwerfeZwischenbild();
        AktualisiereBereich();
    });
    connect(&fGraph, &TSimpleGraph::ObjectInsert, this, &TGraphView::AktualisiereBereich);
    connect(&fGraph, &TSimpleGraph::ObjectRemove, this, [this](TGraphObject *aObjekt) {
        // Forgotten here so that no later ObjectEndDrag names an element that is gone.
        if (aObjekt == fGezogen)
            fGezogen = nullptr;
        // A drag whose element goes away ends without putting anything back.
        if (fWerkzeug)
            fWerkzeug.reset();
        VerwerfeZwischenbild();
    });
    AktualisiereBereich();
}

TGraphView::~TGraphView() = default;

double TGraphView::Faktor() const { return fGraph.Zoom() / 100.0; }

QPoint TGraphView::ZuCanvas(const QPoint &aViewport) const
{
    const QPointF p = QPointF(aViewport + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value())
                              - QPoint(Rand, Rand))
                      / Faktor();
    // floor instead of a plain cast, because the margin yields negative coordinates: int would
    // turn both -0.5 and 0.5 into 0, and the pixels around the origin would fall together.
    return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

QPoint TGraphView::ZuViewport(const QPoint &aCanvas) const
{
    return (QPointF(aCanvas) * Faktor()).toPoint() + QPoint(Rand, Rand)
           - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void TGraphView::AktualisiereBereich()
{
    // During a drag the pictures are still needed for painting, so a call in the middle of it
    // leaves them alone.
    if (fZwischenbild && !fWerkzeug)
        VerwerfeZwischenbild();
    QRect umfang = fGraph.GraphBounds();
    // A limited canvas can be scrolled over its full area, even where no element lies.
    if (fGrenzen.MaxRechts() < TCanvasGrenzen::OhneGrenze)
        umfang = umfang.united(QRect(0, 0, fGrenzen.MaxRechts(), fGrenzen.MaxUnten()));
    // right is the last pixel inside, hence the 1: for 1919 at zoom 50 it is 1920 * 0.5 = 960,
    // plus the margin on both sides.
    const int w = int((qMax(0, umfang.right()) + 1) * Faktor()) + 2 * Rand;
    const int h = int((qMax(0, umfang.bottom()) + 1) * Faktor()) + 2 * Rand;
    const QSize sicht = viewport()->size();
    // Only what does not fit into the viewport can be scrolled; content that fits leaves the range
    // at 0.
    horizontalScrollBar()->setRange(0, qMax(0, w - sicht.width()));
    verticalScrollBar()->setRange(0, qMax(0, h - sicht.height()));
    horizontalScrollBar()->setPageStep(sicht.width());
    verticalScrollBar()->setPageStep(sicht.height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    viewport()->update();
}

void TGraphView::NeuZeichnen() { viewport()->update(); }

void TGraphView::resizeEvent(QResizeEvent *aEvent)
{
    QAbstractScrollArea::resizeEvent(aEvent);
    // fUnten was made for the old viewport size.
    VerwerfeZwischenbild();
    AktualisiereBereich();
}

void TGraphView::scrollContentsBy(int, int)
{
    // fUnten shows the old scroll position. If a drag is running, its remainder is painted from
    // the elements themselves, since only a press builds the pictures.
    VerwerfeZwischenbild();
    viewport()->update();
}

void TGraphView::ZeichneInhalt(QPainter &p, const QRect &aBereich,
                               const std::function<bool(const TGraphObject *)> &aZeigen)
{
    p.fillRect(aBereich, Qt::white);
    p.save();
    // Shifted before scaling, so margin and scroll position count in screen pixels. ZuViewport and
    // paintEvent use the same order and have to agree with it.
    p.translate(QPoint(Rand, Rand) - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
    p.scale(Faktor(), Faktor());
    // Only what the exposed area shows is drawn.
    const QRect sichtbar = p.transform().inverted().mapRect(QRectF(aBereich)).toAlignedRect().adjusted(-2, -2, 2, 2);
    if (fGraph.ShowGrid()) {
        // At least 1, because a step of 0 would never end the loop below.
        const int g = qMax(1, fGraph.GridSize());
        // Lines closer than 4 screen pixels would grey the slide out.
        int schritt = g;
        // Widened by whole grid steps: size 5 at zoom 20 covers 1 pixel, so the step grows to 20,
        // which covers 4.
        while (schritt * Faktor() < 4)
            schritt += g;
        p.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 0));
        // Rounded down to a multiple of the step, so the lines keep their place when only a part
        // is repainted: 37 with step 10 starts at 30.
        const int x0 = (qMax(0, sichtbar.left()) / schritt) * schritt, y0 = (qMax(0, sichtbar.top()) / schritt) * schritt;
        for (int x = x0; x <= sichtbar.right(); x += schritt)
            p.drawLine(x, sichtbar.top(), x, sichtbar.bottom());
        for (int y = y0; y <= sichtbar.bottom(); y += schritt)
            p.drawLine(sichtbar.left(), y, sichtbar.right(), y);
    }
    // Later elements cover earlier ones; ObjektBei searches from the end for the same reason.
    for (const auto &o : fGraph.Objects())
        if (o->Visible() && aZeigen(o.get()) && o->VisualRect().intersects(sichtbar))
            o->Zeichne(p);
    // A second pass, so that no element covers the markers of another.
    for (const auto &o : fGraph.Objects())
        if (o->Visible() && o->Selected() && aZeigen(o.get()))
            o->ZeichneMarkierung(p);
    p.restore();
}

void TGraphView::paintEvent(QPaintEvent *aEvent)
{
    QPainter p(viewport());
    if (!fZwischenbild) {
        ZeichneInhalt(p, aEvent->rect(), [](const TGraphObject *) { return true; });
    } else {
        p.drawPixmap(0, 0, fUnten);
        for (const TSprite &s : fSprites) {
            // The place is asked anew at each paint, so the sprite follows its element while the
            // picture itself stays as it was at the press.
            const QRect v = s.Objekt->VisualRect();
            p.drawPixmap(ZuViewport(v.topLeft() - QPoint(s.Rand, s.Rand)), s.Bild);
        }
    }
    // The tool draws last and in canvas coordinates, on top of everything else.
    if (fWerkzeug) {
        p.translate(QPoint(Rand, Rand) - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
        p.scale(Faktor(), Faktor());
        fWerkzeug->Zeichne(p);
    }
}

void TGraphView::BaueZwischenbild()
{
    VerwerfeZwischenbild();
    QList<TGraphObject *> bewegt;
    for (TGraphObject *o : fGraph.SelectedObjects())
        if (o->Visible())
            bewegt << o;
    if (bewegt.isEmpty())
        return;
    // The pixmaps are made in device pixels, otherwise they would look blurred on a scaled screen.
    const qreal dpr = viewport()->devicePixelRatioF();
    fUnten = QPixmap(viewport()->size() * dpr);
    fUnten.setDevicePixelRatio(dpr);
    {
        QPainter p(&fUnten);
        // The moved elements are left out here; otherwise they would also remain visible at their
        // old place.
        ZeichneInhalt(p, QRect(QPoint(0, 0), viewport()->size()),
                      [&bewegt](const TGraphObject *o) { return !bewegt.contains(o); });
    }
    // Markers keep their size on screen, so their margin grows in canvas units as the zoom falls:
    // 6 pixels at zoom 50 would need 12, plus 1 spare.
    const int rand = int(std::ceil(MarkerSize / Faktor())) + 1;
    for (TGraphObject *o : bewegt) {
        const QRect r = o->VisualRect().adjusted(-rand, -rand, rand, rand);
        const QSize groesse(int(std::ceil(r.width() * Faktor())) + 2, int(std::ceil(r.height() * Faktor())) + 2);
        QPixmap bild(groesse * dpr);
        bild.setDevicePixelRatio(dpr);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        // Here the shift comes after the scale and so counts in canvas units; it puts the corner
        // of r at the origin of the picture.
        p.scale(Faktor(), Faktor());
        p.translate(-r.topLeft());
        o->Zeichne(p);
        if (o->Selected())
            o->ZeichneMarkierung(p);
        // The painter has to let go of the pixmap before it is moved into the list.
        p.end();
        fSprites.push_back({o, std::move(bild), rand});
    }
    fZwischenbild = true;
}

void TGraphView::VerwerfeZwischenbild()
{
    if (!fZwischenbild)
        return;
    fZwischenbild = false;
    // The sprites hold plain pointers to elements, so they must not outlive a removal; the
    // ObjectRemove handler calls this method for that reason.
    fSprites.clear();
    fUnten = QPixmap();
    viewport()->update();
}

TGraphObject *TGraphView::ObjektBei(const QPoint &aCanvas) const
{
    // Divided by the scale, the tolerance stays 4 pixels on screen: 8 canvas units at zoom 50.
    const double fang = kLinkFang / Faktor();
    for (int i = fGraph.ObjectCount() - 1; i >= 0; --i) {
        TGraphObject *o = fGraph.Object(i);
        if (!o->Visible() || !o->Options().Enthaelt(goSelectable))
            continue;
        if (auto *n = dynamic_cast<TGraphNode *>(o)) {
            // One more to the right and below, so that the edge on which Griffe places its handles
            // still belongs to the node.
            if (n->BoundsRect().adjusted(0, 0, 1, 1).contains(aCanvas))
                return o;
        } else if (auto *l = dynamic_cast<TGraphLink *>(o)) {
            // A link with fewer than two points has no segment and cannot be hit.
            for (int k = 0; k + 1 < l->PointCount(); ++k)
                if (Abstand(aCanvas, l->Point(k), l->Point(k + 1)) <= fang)
                    return o;
        }
    }
    return nullptr;
}

std::pair<TGraphObject *, int> TGraphView::GriffBei(const QPoint &aCanvas) const
{
    // Half a marker plus one pixel of tolerance, again converted from screen to canvas units.
    const double fang = (MarkerSize / 2.0 + 1) / Faktor();
    auto trifft = [&](const QPoint &g) {
        return qAbs(aCanvas.x() - g.x()) <= fang && qAbs(aCanvas.y() - g.y()) <= fang;
    };
    for (int i = fGraph.ObjectCount() - 1; i >= 0; --i) {
        TGraphObject *o = fGraph.Object(i);
        // Handles exist for selected elements alone. A node that cannot be resized is passed over
        // below, and a press on it counts as one on the element.
        if (!o->Selected() || !o->Visible())
            continue;
        if (auto *n = dynamic_cast<TGraphNode *>(o)) {
            if (!n->NodeOptions().Enthaelt(gnoResizable))
                continue;
            const QVector<QPoint> g = Griffe(n->BoundsRect());
            for (int k = 0; k < g.size(); ++k)
                if (trifft(g[k]))
                    return {o, k};
        } else if (auto *l = dynamic_cast<TGraphLink *>(o)) {
            for (int k = 0; k < l->PointCount(); ++k)
                if (trifft(l->Point(k)))
                    return {o, k};
        }
    }
    return {nullptr, -1};
}

void TGraphView::mousePressEvent(QMouseEvent *aEvent)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint p = ZuCanvas(aEvent->position().toPoint());
    fGraph.setCursorPos(p);
    // Another button pressed during a drag must not replace the running tool.
    if (fWerkzeug)
        return;
    fDruck = aEvent->position().toPoint();
    fDruckCanvas = p;
    fLosgezogen = false;
    TGraphObject *o = ObjektBei(p);
    if (aEvent->button() == Qt::RightButton) {
        // An element that is already selected keeps the whole selection, so the context menu can
        // apply to several elements.
        if (o && !o->Selected()) {
            fGraph.ClearSelection();
            o->setSelected(true);
        }
        if (!o)
            emit fGraph.CanvasClick();
        emit Kontextmenue(o, aEvent->globalPosition().toPoint());
        return;
    }
    if (aEvent->button() != Qt::LeftButton)
        return;
    const bool umschalten = aEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (!umschalten) {
        // Asked before the element under the mouse, because handles reach beyond their element and
        // may lie over another one.
        if (auto [griffObjekt, griff] = GriffBei(p); griffObjekt) {
            // GriffBei returns nothing but nodes and links, which is what the static_cast in the
            // other branch rests on.
            if (auto *n = dynamic_cast<TGraphNode *>(griffObjekt))
                fWerkzeug = std::make_unique<TGroesseAendern>(fGraph, n, griff, p);
            else
                fWerkzeug = std::make_unique<TLinkZiehen>(fGraph, fGrenzen, static_cast<TGraphLink *>(griffObjekt), griff, p);
            fGezogen = griffObjekt;
            emit fGraph.ObjectBeginDrag(griffObjekt);
            return;
        }
    }
    if (!o) {
        if (!umschalten) {
            fGraph.ClearSelection();
            emit fGraph.CanvasClick();
        }
        fWerkzeug = std::make_unique<TAuswahlrahmen>(fGraph, p, umschalten);
        return;
    }
    if (umschalten) {
        // With Shift or Ctrl the press toggles the element and starts no drag.
        o->setSelected(!o->Selected());
        emit fGraph.ObjectClick(o);
        return;
    }
    // A press on a selected element leaves the selection alone, so that several elements can be
    // dragged together.
    if (!o->Selected()) {
        fGraph.BeginUpdate();
        fGraph.ClearSelection();
        o->setSelected(true);
        fGraph.EndUpdate();
    }
    emit fGraph.ObjectClick(o);
    // -1 stands in place of a point index: the line was gripped, not one of its points.
    if (auto *l = dynamic_cast<TGraphLink *>(o); l && fGraph.SelectedObjects().size() == 1)
        fWerkzeug = std::make_unique<TLinkZiehen>(fGraph, fGrenzen, l, -1, p);
    else {
        fWerkzeug = std::make_unique<TVerschieben>(fGraph, fGrenzen, p);
        // Only this tool gets the pictures, and they have to be built after the selection is
        // final, since they show the selected elements separately.
        BaueZwischenbild();
    }
    fGezogen = o;
    emit fGraph.ObjectBeginDrag(o);
}

void TGraphView::mouseMoveEvent(QMouseEvent *aEvent)
{
    const QPoint p = ZuCanvas(aEvent->position().toPoint());
    fGraph.setCursorPos(p);
    if (fWerkzeug) {
        // The hand trembles during a click: a drag starts only when the mouse has
        // gone the platform's drag distance from the press.
        if (!fLosgezogen) {
            // The distance is measured in screen pixels, so it does not depend on the zoom. Once
            // passed, it is not asked again until the next press.
            if ((aEvent->position().toPoint() - fDruck).manhattanLength() < QApplication::startDragDistance())
                return;
            fLosgezogen = true;
        }
        fWerkzeug->Ziehen(p);
        return;
    }
    const auto [griffObjekt, griff] = GriffBei(p);
    if (griffObjekt && griffObjekt->IsNode())
        viewport()->setCursor(GriffCursor(griff));
    else if (griffObjekt)
        viewport()->setCursor(Qt::CrossCursor);
    else
        viewport()->unsetCursor();
}

void TGraphView::mouseReleaseEvent(QMouseEvent *aEvent)
{
    if (!fWerkzeug || aEvent->button() != Qt::LeftButton)
        return;
    // Without a real drag the press point counts, so a trembling click moves nothing.
    const QPoint p = fLosgezogen ? ZuCanvas(aEvent->position().toPoint()) : fDruckCanvas;
    // Taken out of the member first: should an element be removed during Loslassen, the
    // ObjectRemove handler finds no tool and cannot destroy the one at work.
    std::unique_ptr<TGraphWerkzeug> w = std::move(fWerkzeug);
    const bool geaendert = w->Loslassen(p);
    VerwerfeZwischenbild();
    // Cleared before the signal, so that a slot already finds the drag ended.
    TGraphObject *gezogen = std::exchange(fGezogen, nullptr);
    if (gezogen)
        emit fGraph.ObjectEndDrag(gezogen, false);
    AktualisiereBereich();
    if (geaendert)
        emit Bearbeitet();
}

void TGraphView::AbbrechenZiehen()
{
    if (!fWerkzeug)
        return;
    // The same steps as on release, with Abbrechen in place of Loslassen; ObjectEndDrag reports
    // true for a cancelled drag, and Bearbeitet is not emitted.
    std::unique_ptr<TGraphWerkzeug> w = std::move(fWerkzeug);
    w->Abbrechen();
    VerwerfeZwischenbild();
    if (TGraphObject *gezogen = std::exchange(fGezogen, nullptr))
        emit fGraph.ObjectEndDrag(gezogen, true);
    viewport()->update();
}

void TGraphView::mouseDoubleClickEvent(QMouseEvent *aEvent)
{
    if (aEvent->button() != Qt::LeftButton)
        return;
    // The second press starts no tool, so the release that follows finds none and does nothing.
    if (TGraphObject *o = ObjektBei(ZuCanvas(aEvent->position().toPoint())))
        emit fGraph.ObjectDblClick(o);
}

void TGraphView::TasteVerschieben(int aDx, int aDy, bool aGroesse)
{
    const QList<TGraphObject *> auswahl = fGraph.SelectedObjects();
    if (auswahl.isEmpty())
        return;
    // One update and one Bearbeitet cover the whole selection, however many elements a key press
    // moves.
    fGraph.BeginUpdate();
    for (TGraphObject *o : auswahl) {
        if (auto *n = dynamic_cast<TGraphNode *>(o)) {
            const QRect b = n->BoundsRect();
            // Resizing moves the right and bottom edges and leaves the top left corner in place.
            n->setBoundsRect(aGroesse ? b.adjusted(0, 0, aDx, aDy) : b.translated(aDx, aDy));
        } else if (auto *l = dynamic_cast<TGraphLink *>(o)) {
            QVector<QPoint> punkte = l->Points();
            // A link has no size, so its last point moves instead, held within the canvas limits.
            if (aGroesse && !punkte.isEmpty())
                punkte.last() = fGrenzen.PruefePunkt(punkte.last() + QPoint(aDx, aDy));
            else
                punkte = VerschiebePunkte(punkte, QPoint(aDx, aDy), fGrenzen);
            l->setPoints(punkte);
        }
    }
    fGraph.EndUpdate();
    AktualisiereBereich();
    emit Bearbeitet();
}

void TGraphView::WaehleNaechstes(bool aVor)
{
    const int n = fGraph.ObjectCount();
    if (n == 0)
        return;
    const QList<TGraphObject *> auswahl = fGraph.SelectedObjects();
    // Without a selection the start lies just outside the list: with 3 elements, -1 leads forward
    // to 0, and 3 leads backward to (3 - 1 + 3) % 3 = 2.
    int i = auswahl.isEmpty() ? (aVor ? -1 : n) : fGraph.IndexOf(aVor ? auswahl.last() : auswahl.first());
    // At most one full round, so the search also ends when nothing can be selected; the selection
    // then stays as it is.
    for (int k = 0; k < n; ++k) {
        i = (i + (aVor ? 1 : -1) + n) % n;
        TGraphObject *o = fGraph.Object(i);
        if (o->Visible() && o->Options().Enthaelt(goSelectable)) {
            fGraph.BeginUpdate();
            fGraph.ClearSelection();
            o->setSelected(true);
            fGraph.EndUpdate();
            return;
        }
    }
}

bool TGraphView::focusNextPrevChild(bool aNext)
{
    // Tab walks the elements instead of leaving the canvas.
    WaehleNaechstes(aNext);
    // true tells Qt that the key is used up, even when no element was selected.
    return true;
}

void TGraphView::keyPressEvent(QKeyEvent *aEvent)
{
    // Arrow keys may carry the keypad flag, which would otherwise spoil the comparisons below.
    const Qt::KeyboardModifiers m = aEvent->modifiers() & ~Qt::KeypadModifier;
    switch (aEvent->key()) {
    case Qt::Key_Escape:
        // Esc belongs to the canvas: it ends a drag and never closes the window.
        AbbrechenZiehen();
        aEvent->accept();
        return;
    case Qt::Key_Tab:
        WaehleNaechstes(true);
        return;
    case Qt::Key_Backtab:
        WaehleNaechstes(false);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Arrow keys end here also with modifiers that have no meaning, so they do not scroll the
        // view.
        aEvent->accept();
        if (m != Qt::NoModifier && m != Qt::ControlModifier && m != Qt::ShiftModifier)
            return;
        // Ctrl reverses the grid setting: with a grid of 10 and snapping on, an arrow moves by 10
        // and Ctrl with it by 1; with snapping off it is the other way round.
        const bool raster = fGraph.SnapToGrid() != bool(m & Qt::ControlModifier);
        const int s = raster ? qMax(1, fGraph.GridSize()) : 1;
        const int dx = aEvent->key() == Qt::Key_Left ? -s : aEvent->key() == Qt::Key_Right ? s : 0;
        const int dy = aEvent->key() == Qt::Key_Up ? -s : aEvent->key() == Qt::Key_Down ? s : 0;
        // Shift alone changes the size instead of the position.
        TasteVerschieben(dx, dy, m == Qt::ShiftModifier);
        return;
    }
    default:
        QAbstractScrollArea::keyPressEvent(aEvent);
    }
}
