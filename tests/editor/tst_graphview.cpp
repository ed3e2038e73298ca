// The canvas view and the editor's bounds rule, driven with QTest mouse and key events.
#include "canvasgrenzen.h"
#include "graphview.h"
#include "simplegraph.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {
// A view on a landscape slide, shown at 100 % without grid snapping unless asked.
struct TFixture {
    TSimpleGraph graph;
    TCanvasGrenzen grenzen;
    // Holds references to graph and grenzen, so it has to stay declared after both: members are
    // built in declaration order and destroyed in reverse, which keeps the two alive for as long
    // as the view exists.
    TGraphView view{graph, grenzen};
    // Wires the bounds rule to the graph before a test inserts anything, so every element a test
    // adds already falls under it. The grid size is fixed at 10 even with snapping off, because
    // the arrow keys with Ctrl use it in that state too.
    explicit TFixture(TBildFormat aFormat = bfQuer, bool aRaster = false, int aZoom = 100)
    {
        grenzen.setBildformat(aFormat);
        grenzen.Verbinde(graph);
        graph.setSnapToGrid(aRaster);
        graph.setGridSize(10);
        graph.setZoom(aZoom);
        view.resize(900, 700);
        view.show();
    }
    QWidget *vp() { return view.viewport(); }
    // Tests think in canvas coordinates and convert here at the moment of the event. At 50 %
    // canvas x 250 lies 125 pixels right of the margin, so a point converted before a zoom change
    // no longer fits afterwards.
    QPoint at(int x, int y) { return view.ZuViewport(QPoint(x, y)); }
    TTextNode *Text(const QRect &r)
    {
        auto *t = graph.InsertNode<TTextNode>(r);
        t->setText(QStringLiteral("T"));
        return t;
    }
    // Takes viewport points, so callers pass the results of at(). The move goes through the
    // halfway point, giving the view an intermediate position before the final one.
    // QTest::mouseMove takes no modifiers, so m reaches only the press and the release.
    void Ziehe(QPoint von, QPoint nach, Qt::KeyboardModifiers m = {})
    {
        QTest::mousePress(vp(), Qt::LeftButton, m, von);
        QTest::mouseMove(vp(), von + (nach - von) / 2);
        QTest::mouseMove(vp(), nach);
        QTest::mouseRelease(vp(), Qt::LeftButton, m, nach);
    }
};
} // namespace

// The tests climb in three layers: Grenzregel calls the bounds rule alone, RegelAmDokument applies
// it through a graph without a view, and the remaining ones drive a complete TFixture. Mouse
// events go to the viewport, key events to the view itself. Each test builds its own objects, so
// no selection, zoom or element carries over to the next.
class TstGraphView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegistriereBrennwickKlassen(); }
    void Grenzregel_data();
    void Grenzregel();
    void RegelAmDokument();
    void Auswahl();
    void Gummiband();
    void ZiehenMitRaster();
    void KlickVerschiebtNicht_data();
    void KlickVerschiebtNicht();
    void ZiehenAnDieGrenze();
    void GroesseAmGriff();
    void HintergrundOhneGriffe();
    void Pfeil();
    void EscBrichtAb();
    void Tasten_data();
    void Tasten();
    void TabReihenfolge();
    void ZoomUndZeichnen();
};

// The expected values follow from 1920 x 1080 for landscape, the same turned round for portrait,
// 65535 where the format sets no slide size, and a minimum of 40 x 40. Whether the wish counts as
// a move or a resize shows in its size: equal to the old one it is a move and gets pushed back,
// otherwise it is capped.
void TstGraphView::Grenzregel_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QRect>("alt");
    QTest::addColumn<QRect>("gewuenscht");
    QTest::addColumn<bool>("fixiert");
    QTest::addColumn<QRect>("erwartet");
    const QRect a(100, 100, 200, 100);
    QTest::newRow("Minimum beim Vergrößern") << int(bfQuer) << a << QRect(100, 100, 10, 5) << false << QRect(100, 100, 40, 40);
    // A move: 1800 + 200 = 2000 passes 1920, so the left edge goes back to 1920 - 200 = 1720 and
    // the width survives.
    QTest::newRow("verschieben rechts zurück") << int(bfQuer) << a << QRect(1800, 100, 200, 100) << false << QRect(1720, 100, 200, 100);
    QTest::newRow("verschieben unten zurück") << int(bfQuer) << a << QRect(100, 1050, 200, 100) << false << QRect(100, 980, 200, 100);
    // A resize: the left edge stays at 100 and the width is cut to 1920 - 100 = 1820.
    QTest::newRow("Größe rechts gekappt") << int(bfQuer) << a << QRect(100, 100, 2000, 100) << false << QRect(100, 100, 1820, 100);
    QTest::newRow("verschieben links auf 0") << int(bfQuer) << a << QRect(-50, -20, 200, 100) << false << QRect(0, 0, 200, 100);
    QTest::newRow("hoch rechts bei 1080") << int(bfHoch) << a << QRect(1000, 1800, 200, 100) << false << QRect(880, 1800, 200, 100);
    QTest::newRow("hoch Größe gekappt") << int(bfHoch) << a << QRect(100, 100, 200, 3000) << false << QRect(100, 100, 200, 1820);
    QTest::newRow("ohne Grenze weit draußen") << int(bfAuto) << a << QRect(5000, 9000, 200, 100) << false << QRect(5000, 9000, 200, 100);
    // Without a slide size the far limit still holds: 65535 - 200 = 65335.
    QTest::newRow("ohne Grenze bei 65535") << int(bfFragen) << a << QRect(65500, 0, 200, 100) << false << QRect(65335, 0, 200, 100);
    // The wish is also a valid smaller box inside the slide, so only the fixed flag can explain
    // that the old bounds come back.
    QTest::newRow("fixiert bleibt") << int(bfQuer) << a << QRect(0, 0, 50, 50) << true << a;
}

// The format travels through the table as an int and is cast back here. Pruefe gets the old bounds
// as well as the wished ones, since it needs them to tell a move from a resize and to answer for a
// fixed element.
void TstGraphView::Grenzregel()
{
    QFETCH(int, format);
    QFETCH(QRect, alt);
    QFETCH(QRect, gewuenscht);
    QFETCH(bool, fixiert);
    QFETCH(QRect, erwartet);
    TCanvasGrenzen g;
    g.setBildformat(TBildFormat(format));
    QCOMPARE(g.Pruefe(alt, gewuenscht, fixiert), erwartet);
}

void TstGraphView::RegelAmDokument()
{
    TSimpleGraph graph;
    TCanvasGrenzen grenzen;
    grenzen.setBildformat(bfQuer);
    grenzen.Verbinde(graph);
    auto *t = graph.InsertNode<TTextNode>(QRect(10, 10, 100, 60));
    t->SetBounds(10, 10, 20, 20);
    QCOMPARE(t->BoundsRect().size(), QSize(40, 40));
    // From here on SetBounds has no effect: the element keeps the 40 x 40 box that the minimum
    // gave it two lines earlier.
    t->setFixiert(true);
    t->SetBounds(500, 500, 300, 300);
    QCOMPARE(t->BoundsRect(), QRect(10, 10, 40, 40));
    // Reading a document sets the stored bounds as they are.
    TSimpleGraph quelle;
    // This graph is not connected to any bounds rule, so it can hold a box of 10 x 10, below the
    // minimum that SetBounds enforced above.
    quelle.InsertNode<TTextNode>(QRect(1900, 5, 10, 10));
    // Loading replaces the content, as object 0 is now the node from the stream. The pointer t
    // belongs to the earlier content and must not be used after this line.
    graph.LoadFromStream(quelle.SaveToStream());
    QCOMPARE(static_cast<TGraphNode *>(graph.Object(0))->BoundsRect(), QRect(1900, 5, 10, 10));
}

// Walks through the click rules in one sequence, each step relying on the selection the last one
// left: a plain click replaces it, Shift adds to it, Ctrl takes a selected element out, and a
// click on empty canvas clears it.
void TstGraphView::Auswahl()
{
    TFixture f;
    auto *a = f.Text(QRect(100, 100, 100, 60));
    auto *b = f.Text(QRect(300, 100, 100, 60));
    QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.at(150, 130));
    QCOMPARE(f.graph.SelectedObjects(), QList<TGraphObject *>{a});
    QTest::mouseClick(f.vp(), Qt::LeftButton, Qt::ShiftModifier, f.at(350, 130));
    QCOMPARE(f.graph.SelectedObjects(), (QList<TGraphObject *>{a, b}));
    QTest::mouseClick(f.vp(), Qt::LeftButton, Qt::ControlModifier, f.at(150, 130));
    QCOMPARE(f.graph.SelectedObjects(), QList<TGraphObject *>{b});
    QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.at(700, 500));
    QVERIFY(f.graph.SelectedObjects().isEmpty());
    QCOMPARE(f.graph.CursorPos(), QPoint(700, 500)); // where a paste lands
}

// The drag has to start on empty canvas, otherwise it would move an element instead of opening the
// band. The band spans 50 to 300 both ways: innen ends at x 200 and the link at 180, while halb
// runs from 250 to 350 and crosses the edge.
void TstGraphView::Gummiband()
{
    TFixture f;
    auto *innen = f.Text(QRect(100, 100, 100, 60));
    auto *halb = f.Text(QRect(250, 100, 100, 60));
    auto *l = f.graph.InsertLink<TBrennwickLink>(QPoint(120, 200), QPoint(180, 200));
    f.Ziehe(f.at(50, 50), f.at(300, 300));
    const QList<TGraphObject *> s = f.graph.SelectedObjects();
    QVERIFY(s.contains(innen));
    QVERIFY(s.contains(l));
    QVERIFY(!s.contains(halb)); // only what lies fully inside
    QCOMPARE(innen->BoundsRect(), QRect(100, 100, 100, 60)); // nothing moved
}

void TstGraphView::ZiehenMitRaster()
{
    TFixture f(bfQuer, true);
    auto *t = f.Text(QRect(100, 100, 100, 60));
    auto *u = f.Text(QRect(300, 100, 100, 60));
    QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.at(150, 130));
    QTest::mouseClick(f.vp(), Qt::LeftButton, Qt::ShiftModifier, f.at(350, 130));
    // Pressed without Shift on an element that is already selected, which must keep the pair
    // selected. The raw shift of 33, 17 would put the first at 133, 117; it snaps to 130, 120, and
    // the resulting shift of 30, 20 is applied to the second.
    f.Ziehe(f.at(150, 130), f.at(183, 147));
    // The first element snaps to the grid; the others keep their distance to it.
    QCOMPARE(t->BoundsRect(), QRect(130, 120, 100, 60));
    QCOMPARE(u->BoundsRect(), QRect(330, 120, 100, 60));
}

void TstGraphView::ZiehenAnDieGrenze()
{
    // At 50 % the press at canvas x 1600 lands about 800 pixels into the 900 pixel wide view; at
    // 100 % it would lie outside it.
    TFixture f(bfQuer, false, 50);
    auto *t = f.Text(QRect(1500, 100, 200, 60));
    // The shift of 300 asks for a left edge at 1800 and a right edge at 2000; 1920 - 200 leaves
    // 1720.
    f.Ziehe(f.at(1600, 130), f.at(1900, 130));
    QCOMPARE(t->BoundsRect(), QRect(1720, 100, 200, 60)); // pushed back, width kept
}

void TstGraphView::GroesseAmGriff()
{
    TFixture f(bfQuer, false, 50);
    auto *t = f.Text(QRect(1500, 100, 200, 60));
    // Selecting comes first, because the handles belong to a selected element. The same drag on an
    // unselected one would not resize it.
    QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.at(1600, 130));
    // The right-middle handle: dragged past the limit, the right edge stops at it.
    f.Ziehe(f.at(1700, 130), f.at(2100, 130));
    // 400 more would make the box 600 wide; 1920 - 1500 leaves 420. That also moves the bottom
    // handle to x 1500 + 210 = 1710, where the next drag picks it up.
    QCOMPARE(t->BoundsRect(), QRect(1500, 100, 420, 60));
    // The bottom handle dragged above the top edge leaves the minimum height.
    f.Ziehe(f.at(1710, 160), f.at(1710, 20));
    // Height and top edge are checked together: the box must neither flip over nor slide upwards
    // when the pointer passes its top at 100.
    QCOMPARE(t->BoundsRect().height(), 40);
    QCOMPARE(t->Top(), 100);
}

void TstGraphView::HintergrundOhneGriffe()
{
    // The background offers no handles, but like every element that is not fixed it
    // moves with the mouse as it does with the arrow keys.
    TFixture f(bfAuto);
    auto *h = f.graph.InsertNode<THintergrundBild>(QRect(0, 0, 600, 400));
    h->setNodeOptions({gnoShowBackground});
    QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.at(300, 200));
    QCOMPARE(f.graph.SelectedObjects(), QList<TGraphObject *>{h});
    f.Ziehe(f.at(600, 200), f.at(700, 300)); // right-middle handle place: no resize
    // Only the size is compared, as a drag from this place may still move the element. The bounds
    // are then set back so that the numbers of the next drag start from 0, 0.
    QCOMPARE(h->BoundsRect().size(), QSize(600, 400));
    h->setBoundsRect(QRect(0, 0, 600, 400));
    f.Ziehe(f.at(300, 200), f.at(350, 250)); // body
    QCOMPARE(h->BoundsRect(), QRect(50, 50, 600, 400));
    QTest::keyClick(&f.view, Qt::Key_Right);
    // Snapping is off in this fixture, so the key moves by one unit.
    QCOMPARE(h->BoundsRect(), QRect(51, 50, 600, 400));
    // A fixed element stays, by mouse and by key.
    auto *t = f.Text(QRect(800, 100, 100, 60));
    t->setFixiert(true);
    QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.at(850, 130));
    f.Ziehe(f.at(850, 130), f.at(950, 230));
    QTest::keyClick(&f.view, Qt::Key_Right);
    QCOMPARE(t->BoundsRect(), QRect(800, 100, 100, 60));
}

// The column was names the place that is pressed; the test turns it into coordinates and makes the
// selecting clicks which that place needs first.
void TstGraphView::KlickVerschiebtNicht_data()
{
    QTest::addColumn<QString>("was");
    QTest::addColumn<QPoint>("zitter"); // screen pixels the mouse moves while it is down
    QTest::newRow("Textfeld") << "text" << QPoint(0, 0);
    QTest::newRow("Textfeld, Hand zittert") << "text" << QPoint(2, 1);
    QTest::newRow("Griff") << "griff" << QPoint(0, 0);
    QTest::newRow("Pfeil") << "pfeil" << QPoint(0, 0);
    QTest::newRow("Pfeilende") << "pfeilende" << QPoint(1, 0);
    QTest::newRow("zwei Elemente") << "zwei" << QPoint(0, 0);
}

void TstGraphView::KlickVerschiebtNicht()
{
    // With snapping on, elements off the grid stay where they are when they are only
    // clicked: only a drag snaps them.
    QFETCH(QString, was);
    QFETCH(QPoint, zitter);
    TFixture f(bfQuer, true);
    // The positions are deliberately off the grid of 10 (25, 762, 508, 103, 401), so a snap caused
    // by a mere click would show up as a changed coordinate.
    auto *t = f.Text(QRect(25, 25, 250, 100));
    auto *u = f.Text(QRect(762, 508, 100, 60));
    auto *l = f.graph.InsertLink<TBrennwickLink>(QPoint(103, 401), QPoint(397, 401));
    const QByteArray vorher = f.graph.SaveToStream();
    QPoint klick = f.at(150, 75);
    if (was == "griff") {
        QTest::mouseClick(f.vp(), Qt::LeftButton, {}, klick);
        klick = f.at(275, 75); // right-middle handle
    } else if (was == "pfeil") {
        klick = f.at(250, 401);
    } else if (was == "pfeilende") {
        // The end point can be grabbed once the link is selected, so a click on the middle of the
        // line goes first.
        QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.at(250, 401));
        klick = f.at(397, 401);
    } else if (was == "zwei") {
        QTest::mouseClick(f.vp(), Qt::LeftButton, {}, klick);
        QTest::mouseClick(f.vp(), Qt::LeftButton, Qt::ShiftModifier, f.at(800, 530));
    }
    // Flag and spy are set up after the selecting clicks, so that they record just the press and
    // release under test.
    f.graph.setModified(false);
    QSignalSpy bearbeitet(&f.view, &TGraphView::Bearbeitet);
    // The events are sent singly instead of through Ziehe, which would put moves between press and
    // release. The rows without jitter need a click with no move at all.
    QTest::mousePress(f.vp(), Qt::LeftButton, {}, klick);
    if (!zitter.isNull())
        QTest::mouseMove(f.vp(), klick + zitter);
    QTest::mouseRelease(f.vp(), Qt::LeftButton, {}, klick + zitter);
    QCOMPARE(t->BoundsRect(), QRect(25, 25, 250, 100));
    QCOMPARE(u->BoundsRect(), QRect(762, 508, 100, 60));
    QCOMPARE(l->Points(), (QVector<QPoint>{QPoint(103, 401), QPoint(397, 401)}));
    // Comparing the stream catches changes to any stored value, beyond the bounds and points
    // checked above.
    QCOMPARE(f.graph.SaveToStream(), vorher);
    QVERIFY(!f.graph.Modified());
    QCOMPARE(bearbeitet.count(), 0);
    // A real drag still snaps.
    f.Ziehe(f.at(150, 75), f.at(183, 97));
    // The drag of 33, 22 takes the corner from 25, 25 to 58, 47, which snaps to 60, 50.
    QCOMPARE(t->BoundsRect().topLeft(), QPoint(60, 50));
}

void TstGraphView::Pfeil()
{
    TFixture f;
    auto *l = f.graph.InsertLink<TBrennwickLink>(QPoint(100, 400), QPoint(400, 400));
    // Aimed one unit below the line at y 400: a thin link must be hit without exact aim.
    QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.at(250, 401));
    QCOMPARE(f.graph.SelectedObjects(), QList<TGraphObject *>{l});
    f.Ziehe(f.at(400, 400), f.at(450, 300)); // end point
    QCOMPARE(l->Points(), (QVector<QPoint>{QPoint(100, 400), QPoint(450, 300)}));
    // After the end point moved, the middle of the line is at (100 + 450) / 2 = 275 and (400 +
    // 300) / 2 = 350. Pressing there, away from both ends, shifts the two points by the same -50.
    f.Ziehe(f.at(275, 350), f.at(225, 350)); // on the line: the whole link
    QCOMPARE(l->Points(), (QVector<QPoint>{QPoint(50, 400), QPoint(400, 300)}));
    // The pointer asks for -525, which would put the first point at -475. The shift is cut to -50
    // for both points, so the first stops at 0 and the slope stays.
    f.Ziehe(f.at(225, 350), f.at(-300, 350)); // stopped at the left edge, shape kept
    QCOMPARE(l->Points(), (QVector<QPoint>{QPoint(0, 400), QPoint(350, 300)}));
    QVERIFY(!l->Source() && !l->Target()); // never attached
}

void TstGraphView::EscBrichtAb()
{
    TFixture f;
    auto *t = f.Text(QRect(100, 100, 100, 60));
    // Press and move without a release leave the drag open, the state in which Escape has to
    // restore the old bounds.
    QTest::mousePress(f.vp(), Qt::LeftButton, {}, f.at(150, 130));
    QTest::mouseMove(f.vp(), f.at(400, 300));
    QVERIFY(f.view.Zieht());
    QTest::keyClick(&f.view, Qt::Key_Escape);
    QVERIFY(!f.view.Zieht());
    QCOMPARE(t->BoundsRect(), QRect(100, 100, 100, 60));
    // The button comes up after the drag was cancelled, as it does for a user. This late release
    // must not apply the position at 400, 300.
    QTest::mouseRelease(f.vp(), Qt::LeftButton, {}, f.at(400, 300));
    QCOMPARE(t->BoundsRect(), QRect(100, 100, 100, 60));
}

// An arrow key steps by 1, or by the grid of 10 when snapping is on, and Ctrl swaps the two. Shift
// changes the size instead of the position: right widens, up lowers the height. With Alt the key
// has no effect on the element.
void TstGraphView::Tasten_data()
{
    QTest::addColumn<bool>("raster");
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("modifier");
    QTest::addColumn<QRect>("erwartet");
    QTest::newRow("rechts 1") << false << int(Qt::Key_Right) << 0 << QRect(101, 100, 100, 60);
    QTest::newRow("rechts Raster") << true << int(Qt::Key_Right) << 0 << QRect(110, 100, 100, 60);
    QTest::newRow("Strg tauscht zu Raster") << false << int(Qt::Key_Down) << int(Qt::ControlModifier) << QRect(100, 110, 100, 60);
    QTest::newRow("Strg tauscht zu 1") << true << int(Qt::Key_Up) << int(Qt::ControlModifier) << QRect(100, 99, 100, 60);
    QTest::newRow("Umschalt Breite") << false << int(Qt::Key_Right) << int(Qt::ShiftModifier) << QRect(100, 100, 101, 60);
    QTest::newRow("Umschalt Höhe") << false << int(Qt::Key_Up) << int(Qt::ShiftModifier) << QRect(100, 100, 100, 59);
    QTest::newRow("Alt nichts") << false << int(Qt::Key_Right) << int(Qt::AltModifier) << QRect(100, 100, 100, 60);
}

void TstGraphView::Tasten()
{
    QFETCH(bool, raster);
    QFETCH(int, taste);
    QFETCH(int, modifier);
    QFETCH(QRect, erwartet);
    TFixture f(bfQuer, raster);
    auto *t = f.Text(QRect(100, 100, 100, 60));
    // Selected directly instead of by a click, so the mouse code has no part in the result.
    t->setSelected(true);
    QTest::keyClick(&f.view, Qt::Key(taste), Qt::KeyboardModifiers(modifier));
    QCOMPARE(t->BoundsRect(), erwartet);
    // Keys never take an element out of the canvas or below the minimum.
    t->SetBounds(0, 0, 40, 40);
    // Left would lead to a negative x and Shift+Up to a height below 40. In the rows with snapping
    // the step is 10, so the limits are tried with both step sizes.
    QTest::keyClick(&f.view, Qt::Key_Left);
    QTest::keyClick(&f.view, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(t->BoundsRect(), QRect(0, 0, 40, 40));
}

void TstGraphView::TabReihenfolge()
{
    TFixture f;
    auto *a = f.Text(QRect(10, 10, 50, 50));
    auto *b = f.Text(QRect(100, 10, 50, 50));
    auto *c = f.Text(QRect(200, 10, 50, 50));
    // Hidden but still in the graph, b sits between a and c. Going forwards the order is a, c and
    // then a again; going back from a wraps round to c.
    b->setVisible(false);
    f.view.setFocus();
    QTest::keyClick(&f.view, Qt::Key_Tab);
    QCOMPARE(f.graph.SelectedObjects(), QList<TGraphObject *>{a});
    QTest::keyClick(&f.view, Qt::Key_Tab); // the hidden one is passed over
    QCOMPARE(f.graph.SelectedObjects(), QList<TGraphObject *>{c});
    QTest::keyClick(&f.view, Qt::Key_Tab);
    QCOMPARE(f.graph.SelectedObjects(), QList<TGraphObject *>{a});
    QTest::keyClick(&f.view, Qt::Key_Backtab);
    QCOMPARE(f.graph.SelectedObjects(), QList<TGraphObject *>{c});
}

void TstGraphView::ZoomUndZeichnen()
{
    TFixture f(bfQuer, false, 50);
    // Grid drawing is switched off so that its marks cannot fall on the sampled pixels.
    f.graph.setShowGrid(false);
    auto *b = f.graph.InsertNode<TBildNode>(QRect(200, 200, 100, 100));
    b->AddBild(QStringLiteral("clRed"));
    b->setPenColor(clRed);
    QImage bild = f.vp()->grab().toImage();
    // At 50 % the box from 200 to 300 covers pixels 100 to 150 past the margin: 125 is its middle,
    // 90 is empty slide. The samples address image pixels directly, which match widget coordinates
    // at a device pixel ratio of 1.
    QCOMPARE(bild.pixelColor(TGraphView::Rand + 125, TGraphView::Rand + 125), QColor(Qt::red));
    QCOMPARE(bild.pixelColor(TGraphView::Rand + 90, TGraphView::Rand + 90), QColor(Qt::white));
    // Selected: the handles are drawn, the element itself stays where it was.
    b->setSelected(true);
    bild = f.vp()->grab().toImage();
    QVERIFY(bild.pixelColor(TGraphView::Rand + 100, TGraphView::Rand + 100) != QColor(Qt::white));
    f.graph.setZoom(200);
    f.view.AktualisiereBereich();
    // Converting to the viewport and back must give the starting point at the new zoom as well.
    QCOMPARE(f.view.ZuCanvas(f.view.ZuViewport(QPoint(300, 300))), QPoint(300, 300));
}

QTEST_MAIN(TstGraphView)
#include "tst_graphview.moc"
