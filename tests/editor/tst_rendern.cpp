// Drawing and rendering of slide documents: the rendered size, frames, outline rule,
// pictures, transparency, hidden elements, text layout and the end shapes of arrows.
#include "graphzeichnen.h"
#include "simplegraph.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Opaque, like the values pixel() returns for an RGB32 image, so the two can be compared directly
// without masking the alpha.
const QRgb kGruen = qRgb(0, 128, 0);

// Writes a one-colour BMP of the given size into dir and returns its path. The format loses
// nothing, so tests may compare pixels with farbe exactly. An existing file of that name is
// replaced, which the rows of Groessen rely on when they write h.bmp again. A failed write aborts
// the program, so no test goes on with a missing picture.
QString Bilddatei(const QTemporaryDir &dir, const QString &name, QSize groesse, QRgb farbe)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(farbe);
    const QString pfad = dir.filePath(name);
    if (!bild.save(pfad, "bmp"))
        qFatal("cannot write %s", qPrintable(pfad));
    return pfad;
}

// Counts pixels that differ from pure white in any channel, so the faint edges of antialiased
// lines and letters count as well. Tests read 0 as "nothing was drawn" and compare two counts to
// see that something was added.
int FarbigePixel(const QImage &bild)
{
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixel(x, y) != qRgb(255, 255, 255))
                ++n;
    return n;
}
} // namespace

// The tests share no canvas: those that draw build their own TSimpleGraph, so they can run alone
// and in any order. Pixel positions in a rendered image count from the top left of the rendered
// area, not from the canvas origin, so expected positions must be shifted unless an element starts
// at (0, 0).
class TstRendern : public QObject {
    Q_OBJECT
private slots:
    // A failure here makes Qt Test skip the test functions, so none of them reports misleading
    // errors about pictures that could not be written.
    void initTestCase() { QVERIFY(fDir.isValid()); }
    void Groessen_data();
    void Groessen();
    void RahmenDes1921x1081Bildes();
    void UmrissNurMitShowBorderOderAuswahl();
    void VersteckteElementeFehlen();
    void TransparenteFarbeBleibtWeg();
    void BildWirdGestrecktUndBeschnitten();
    void RaenderWeitAusserhalbZeichnenNichts();
    void TextUmbruchUndEllipse();
    void TextWirdImTextbereichGezeichnet();
    void Pfeilenden_data();
    void Pfeilenden();
    void PfeilendenInDerEndfarbe_data();
    void PfeilendenInDerEndfarbe();
    void LangesWortWirdUmbrochen();
    void DruckenSkaliertInsRechteck();

private:
    // Removed with its files when the test object is destroyed. The tests share it, so a new
    // picture needs its own file name unless replacing an old one is harmless.
    QTemporaryDir fDir;
};

// The expected size is the picture plus half the pen width, rounded down, on both sides plus one
// pixel: 1920 + 2 * 2 + 1 = 1925 for width 5 and 100 + 2 * 3 + 1 = 107 for width 6. A pen inside
// the frame adds just the one pixel.
void TstRendern::Groessen_data()
{
    QTest::addColumn<QSize>("hintergrund");
    QTest::addColumn<int>("stift");
    QTest::addColumn<int>("stil");
    QTest::addColumn<QSize>("erwartet");
    // A default QSize is invalid, which tells the test to insert no element. Even an empty canvas
    // gives a 1 x 1 image rather than a null one.
    QTest::newRow("leer") << QSize() << 1 << int(psSolid) << QSize(1, 1);
    QTest::newRow("quer") << QSize(1920, 1080) << 1 << int(psSolid) << QSize(1921, 1081);
    QTest::newRow("hoch") << QSize(1080, 1920) << 1 << int(psSolid) << QSize(1081, 1921);
    QTest::newRow("klein") << QSize(200, 100) << 1 << int(psSolid) << QSize(201, 101);
    QTest::newRow("breiter Stift") << QSize(1920, 1080) << 5 << int(psSolid) << QSize(1925, 1085);
    // Only a pen drawn inside the frame leaves the rendered area at the bounds.
    QTest::newRow("unsichtbarer Stift") << QSize(100, 50) << 6 << int(psClear) << QSize(107, 57);
    QTest::newRow("Stift innen") << QSize(100, 50) << 6 << int(psInsideFrame) << QSize(101, 51);
}

void TstRendern::Groessen()
{
    QFETCH(QSize, hintergrund);
    QFETCH(int, stift);
    QFETCH(int, stil);
    TSimpleGraph g;
    if (hintergrund.isValid()) {
        // The 10 x 10 start size does not matter, since AddBild gives the element the size of the
        // picture.
        auto *h = g.InsertNode<THintergrundBild>(QRect(0, 0, 10, 10));
        h->AddBild(Bilddatei(fDir, "h.bmp", hintergrund, kGruen));
        // The pen is changed as a copy and handed back whole, so width and style take effect
        // together through setPen.
        TGraphPen p = h->Pen();
        p.Width = stift;
        p.Style = TPenStyle(stil);
        h->setPen(p);
    }
    QTEST(g.Render().size(), "erwartet");
}

// Checks where the one-pixel frame lies. With bounds of 1920 x 1080 it runs through columns 0 and
// 1920 and rows 0 and 1080, leaving the picture visible from 1 to 1919 and from 1 to 1079.
void TstRendern::RahmenDes1921x1081Bildes()
{
    TSimpleGraph g;
    auto *h = g.InsertNode<THintergrundBild>(QRect(0, 0, 10, 10));
    h->AddBild(Bilddatei(fDir, "quer.bmp", QSize(1920, 1080), kGruen));
    QCOMPARE(h->BoundsRect(), QRect(0, 0, 1920, 1080));
    const QImage bild = g.Render();
    QCOMPARE(bild.size(), QSize(1921, 1081));
    const QRgb schwarz = qRgb(0, 0, 0);
    // The frame along the picture's left and top edges and in the extra column and row.
    for (const QPoint &p : {QPoint(0, 0), QPoint(0, 540), QPoint(960, 0), QPoint(1920, 0), QPoint(1920, 540),
                            QPoint(1920, 1080), QPoint(960, 1080), QPoint(0, 1080)})
        QVERIFY2(bild.pixel(p) == schwarz, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint &p : {QPoint(1, 1), QPoint(960, 540), QPoint(1919, 1079), QPoint(1919, 1), QPoint(1, 1079)})
        QVERIFY2(bild.pixel(p) == kGruen, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    // The far corner lies outside the 1920 x 1080 picture, so a red pixel there proves that the
    // extra column and row are painted with the pen.
    h->setPenColor(clRed);
    QCOMPARE(g.Render().pixel(1920, 1080), qRgb(255, 0, 0));
}

// Both fill and outline depend on ShowBorder or the selection; setting the colours alone draws
// nothing. The element starts at (10, 10), so image pixel (0, 0) is canvas point (10, 10) and
// (100, 60) is the bottom right corner of the outline.
void TstRendern::UmrissNurMitShowBorderOderAuswahl()
{
    TSimpleGraph g;
    auto *t = g.InsertNode<TTextNode>(QRect(10, 10, 100, 60));
    t->setBrushColor(clRed);
    t->setPenColor(clBlue);
    QCOMPARE(t->ShowBorder(), false);
    QImage bild = g.Render();
    QCOMPARE(bild.size(), QSize(101, 61));
    QCOMPARE(FarbigePixel(bild), 0); // no fill, no frame
    t->setSelected(true);
    bild = g.Render();
    QCOMPARE(bild.pixel(50, 30), qRgb(255, 0, 0));
    QCOMPARE(bild.pixel(0, 0), qRgb(0, 0, 255));
    // Deselected first, so that the next picture can owe its fill and outline to ShowBorder alone.
    t->setSelected(false);
    t->setShowBorder(true);
    bild = g.Render();
    QCOMPARE(bild.pixel(50, 30), qRgb(255, 0, 0));
    QCOMPARE(bild.pixel(100, 60), qRgb(0, 0, 255));
}

// Hidden elements are neither drawn nor counted in the rendered area. It shrinks from 100 + 50 + 1
// = 151 pixels a side to 0 + 50 + 1 = 51 once the far element is hidden, and to the single pixel
// of an empty canvas once both are.
void TstRendern::VersteckteElementeFehlen()
{
    TSimpleGraph g;
    auto *a = g.InsertNode<TBildNode>(QRect(0, 0, 50, 50));
    a->AddBild("clRed");
    auto *b = g.InsertNode<TBildNode>(QRect(100, 100, 50, 50));
    b->AddBild("clBlue");
    QCOMPARE(g.Render().size(), QSize(151, 151));
    b->setVisible(false);
    const QImage bild = g.Render();
    QCOMPARE(bild.size(), QSize(51, 51));
    QCOMPARE(bild.pixel(25, 25), qRgb(255, 0, 0));
    a->setVisible(false);
    QCOMPARE(g.Render().size(), QSize(1, 1));
}

void TstRendern::TransparenteFarbeBleibtWeg()
{
    TSimpleGraph g;
    auto *unten = g.InsertNode<TBildNode>(QRect(0, 0, 40, 40));
    unten->AddBild("clYellow");
    // A magenta picture with a blue square in columns and rows 10 to 29, so (5, 5) tests the part
    // left out and (20, 20) the part kept.
    QImage pic(40, 40, QImage::Format_RGB32);
    pic.fill(qRgb(255, 0, 255));
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x)
            pic.setPixel(x, y, qRgb(0, 0, 255));
    // The lambda runs at once and encodes the picture as BMP in memory. A lossless format matters
    // here: the magenta must come back unchanged to match the transparent colour.
    TGraphPicture p = TGraphPicture::AusDaten(TGraphPicture::KlasseBitmap, [&] {
        QByteArray d;
        QBuffer b(&d);
        b.open(QIODevice::WriteOnly);
        pic.save(&b, "bmp");
        return d;
    }());
    p.setTransparent(true, clFuchsia);
    // Inserted last and therefore on top. setBackground is used instead of AddBild to keep the
    // prepared transparency, and the brush stays clear, so nothing but the picture can cover the
    // yellow.
    auto *oben = g.InsertNode<TBildNode>(QRect(0, 0, 40, 40));
    oben->setBackground(p);
    const QImage bild = g.Render();
    QCOMPARE(bild.pixel(5, 5), qRgb(255, 255, 0)); // magenta left out: yellow below shows
    QCOMPARE(bild.pixel(20, 20), qRgb(0, 0, 255));
}

void TstRendern::BildWirdGestrecktUndBeschnitten()
{
    TSimpleGraph g;
    auto *b = g.InsertNode<TBildNode>(QRect(0, 0, 10, 10));
    b->AddBild(Bilddatei(fDir, "klein.bmp", QSize(10, 10), kGruen));
    // Must follow AddBild, which would otherwise reset the bounds to the picture's 10 x 10.
    b->SetBounds(0, 0, 200, 100); // stretched
    QImage bild = g.Render();
    QCOMPARE(bild.pixel(199, 99), kGruen);
    QCOMPARE(bild.pixel(200, 100), qRgb(255, 255, 255)); // no frame without ShowBorder
    // Margins are percentages of the element's size, left first: 50 % of 200 moves the picture's
    // left edge to x = 100, so x = 20 is empty and x = 150 is covered.
    b->setBackgroundMargins({50, 0, 0, 0});
    bild = g.Render();
    QCOMPARE(bild.pixel(20, 50), qRgb(255, 255, 255));
    QCOMPARE(bild.pixel(150, 50), kGruen);
    TRandProzente weit{-50, 0, 0, 0}; // would reach outside: clipped to the bounds
    b->setBackgroundMargins(weit);
    // Now the left edge of the picture is computed as 100 - 50 % of 200 = 0, which is 100 pixels
    // left of the element.
    b->SetBounds(100, 0, 200, 100);
    // Draws nothing itself, but stretches the rendered area to x = 0. Without it the image would
    // start at the picture's element and the strip that must stay white could not be inspected.
    auto *links = g.InsertNode<TBildNode>(QRect(0, 0, 100, 100));
    links->setVisible(true);
    bild = g.Render();
    QCOMPARE(bild.width(), 301);
    QCOMPARE(bild.pixel(50, 50), qRgb(255, 255, 255));
    QCOMPARE(bild.pixel(150, 50), kGruen);
}

void TstRendern::RaenderWeitAusserhalbZeichnenNichts()
{
    // Width times percentage passes 2^32 here: computed in 32 bits it wraps to a place
    // inside the node, where the picture would then show.
    TSimpleGraph g;
    auto *b = g.InsertNode<TBildNode>(QRect(0, 0, 10, 10));
    b->AddBild(Bilddatei(fDir, "rand.bmp", QSize(10, 10), kGruen));
    b->SetBounds(0, 0, 20000, 2);
    // 20000 * 214749 = 4294980000 exceeds 2^32 by 12704, so a wrapped left margin would be 12704 /
    // 100 = 127 pixels. The right margin is the negative of the left, which moves the picture
    // aside without changing its width.
    b->setBackgroundMargins({214749, 0, -214749, 0});
    QCOMPARE(FarbigePixel(g.Render()), 0);
}

void TstRendern::TextUmbruchUndEllipse()
{
    TGraphFont f;
    f.Name = QStringLiteral("Liberation Sans");
    f.setSize(12);
    const QFontMetrics fm(SchriftAus(f));
    const QString text = QStringLiteral("Frische Erdbeeren aus der Region heute besonders günstig & lecker");
    // Just wide enough for the first two words, so the wrapping points follow from the font
    // actually in use rather than from fixed numbers.
    const int breite = fm.horizontalAdvance(QStringLiteral("Frische Erdbeeren")) + 2;
    // Room for 100 lines, so no line is dropped or shortened and the result is the complete
    // wrapping.
    const QStringList alle = SichtbareZeilen(text, fm, QSize(breite, 100 * fm.height()));
    QVERIFY(alle.size() >= 4);
    // A line may be too wide if it is a single word; a line with a space in it could have been
    // broken there.
    for (const QString &z : alle)
        QVERIFY(fm.horizontalAdvance(z) <= breite || !z.contains(u' '));
    // Wrapping consumes exactly the space at each break: joining the lines with spaces restores
    // the text, with no hyphen added and no word lost.
    QCOMPARE(alle.join(u' '), text);
    // Two and a half lines of height: the half line is not shown, and the second line ends in an
    // ellipsis because text is left over. The ellipsis has to fit into the width too.
    const QStringList zwei = SichtbareZeilen(text, fm, QSize(breite, 2 * fm.height() + fm.height() / 2));
    QCOMPARE(zwei.size(), 2);
    QCOMPARE(zwei[0], alle[0]);
    QVERIFY(zwei[1].endsWith(QChar(0x2026)));
    QVERIFY(fm.horizontalAdvance(zwei[1]) <= breite);
    // Explicit line breaks, a break at the end starts no line.
    QCOMPARE(TextZeilen(QStringLiteral("a\r\nb\nc\r\n")), (QStringList{"a", "b", "c"}));
}

void TstRendern::TextWirdImTextbereichGezeichnet()
{
    TSimpleGraph g;
    // Fixes the rendered area at 301 x 201 with its origin at (0, 0), so canvas coordinates such
    // as TextRect can be used on the image as they are. Its colour is white and does not count as
    // text.
    auto *rahmen = g.InsertNode<TBildNode>(QRect(0, 0, 300, 200));
    rahmen->AddBild("clWhite");
    auto *t = g.InsertNode<TTextNode>(QRect(50, 50, 200, 100));
    // The first word alone is far wider than the field, and the whole text needs more height than
    // it has, so overflow is tried in both directions.
    t->setText(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW WWWWWWWWW WWWWWWW WWWWWWWW WWWWWWW"));
    TGraphFont f = t->Font();
    f.Name = QStringLiteral("Liberation Sans");
    f.setSize(24);
    f.Color = clBlack;
    t->setFont(f);
    const QImage bild = g.Render();
    const QRect bereich = t->TextRect();
    int innen = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            // Counts as text from mid-grey downwards; lighter antialiased edge pixels are ignored.
            if (qGray(bild.pixel(x, y)) > 128)
                continue;
            if (bereich.contains(x, y))
                ++innen;
            else
                QVERIFY2(QRect(0, 0, 301, 201).contains(x, y) && (x == 0 || y == 0 || x == 300 || y == 200),
                         qPrintable(QStringLiteral("text outside at %1,%2").arg(x).arg(y)));
        }
    // Guards against passing because no text was drawn at all.
    QVERIFY(innen > 100);
    // The same options without goShowCaption; the text itself stays set.
    t->setOptions({goLinkable, goSelectable});
    QCOMPARE(FarbigePixel(g.Render().copy(bereich)), 0); // caption off
}

void TstRendern::Pfeilenden_data()
{
    QTest::addColumn<int>("stil");
    QTest::newRow("lsArrow") << int(lsArrow);
    QTest::newRow("lsArrowSimple") << int(lsArrowSimple);
    QTest::newRow("lsCircle") << int(lsCircle);
    QTest::newRow("lsDiamond") << int(lsDiamond);
}

// Draws the link first without end shapes as a baseline, then with the same shape at both ends,
// and demands more coloured pixels. The caption is present in both counts, so the difference comes
// from the shapes.
void TstRendern::Pfeilenden()
{
    QFETCH(int, stil);
    TSimpleGraph g;
    auto *l = g.InsertLink<TBrennwickLink>(QPoint(300, 300), QPoint(500, 420));
    l->setBrushColor(clRed); // the end shapes' fill, so they show on white
    l->setEndStyle(lsNone);
    l->setText(QStringLiteral("Hier!"));
    l->setOptions({goSelectable, goShowCaption});
    const int ohne = FarbigePixel(g.Render());
    l->setEndStyle(TLinkBeginEndStyle(stil));
    l->setBeginStyle(TLinkBeginEndStyle(stil));
    // A new link has a begin size of 1, too small to show a shape clearly.
    l->setBeginSize(12);
    // Nothing may be drawn outside the visual rectangle.
    QImage gross(1000, 1000, QImage::Format_RGB32);
    gross.fill(Qt::white);
    {
        // Drawn straight onto a larger image in canvas coordinates, because Render cuts its image
        // to the visual rectangle and would hide stray pixels. The block ends the painter before
        // the image is read.
        QPainter p(&gross);
        g.Zeichne(p);
    }
    const QRect v = l->VisualRect();
    int mit = 0;
    for (int y = 0; y < gross.height(); ++y)
        for (int x = 0; x < gross.width(); ++x)
            if (gross.pixel(x, y) != qRgb(255, 255, 255)) {
                ++mit;
                // One more column and row are allowed at the right and bottom, the same extra
                // pixel that Render adds to its size.
                QVERIFY2(v.adjusted(0, 0, 1, 1).contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    QVERIFY(mit > ohne);
    QCOMPARE(g.Render().size(), QSize(v.width() + 1, v.height() + 1));
}

// The probes lie 10 above and below the line, so the shape must reach further than that at x. The
// arrow's tip is at x = 100 and its half width grows to 30 over a length of 60: at x = 140 it is
// 30 * 40 / 60 = 20.
void TstRendern::PfeilendenInDerEndfarbe_data()
{
    QTest::addColumn<int>("stil");
    QTest::addColumn<int>("innen"); // x inside the start shape, where it is wider than 20
    QTest::newRow("lsCircle") << int(lsCircle) << 100;
    QTest::newRow("lsArrow") << int(lsArrow) << 140;
    QTest::newRow("lsDiamond") << int(lsDiamond) << 130;
}

void TstRendern::PfeilendenInDerEndfarbe()
{
    // The line dialog's end colour is the link's brush: the end shapes are filled with
    // it, framed in the line colour.
    QFETCH(int, stil);
    QFETCH(int, innen);
    TSimpleGraph g;
    auto *l = g.InsertLink<TBrennwickLink>(QPoint(100, 400), QPoint(400, 400));
    l->setPenWidth(1);
    l->setPenColor(clBlack);
    l->setBrushColor(clYellow);
    l->setBeginStyle(TLinkBeginEndStyle(stil));
    l->setBeginSize(30);
    l->setEndStyle(lsArrow);
    l->setEndSize(15);
    const QImage bild = g.Render();
    // Render puts this canvas point at pixel (0, 0); the lambda subtracts it so that the checks
    // can use canvas coordinates.
    const QPoint ursprung = l->VisualRect().topLeft();
    auto pixel = [&](int x, int y) { return bild.pixel(QPoint(x, y) - ursprung); };
    // Inside the start shape, beside the line (a circle of radius 30 round the start
    // point, a head of length 60 behind it).
    QCOMPARE(pixel(innen, 390), qRgb(255, 255, 0));
    QCOMPARE(pixel(innen, 410), qRgb(255, 255, 0));
    // Inside the arrowhead at the end (length 30, half width 15).
    QCOMPARE(pixel(385, 396), qRgb(255, 255, 0));
    QCOMPARE(pixel(385, 404), qRgb(255, 255, 0));
    // The line itself stays in its colour (grey where it covers half a pixel).
    const QRgb linie = pixel(250, 400);
    // Equal red and blue rule out the yellow fill, and a value below 200 rules out the white
    // ground.
    QVERIFY(qRed(linie) == qBlue(linie) && qRed(linie) < 200);
}

void TstRendern::LangesWortWirdUmbrochen()
{
    // A word wider than the text area is broken between its characters, so none of
    // it is cut off, also when it is centred.
    TGraphFont f;
    f.Name = QStringLiteral("Liberation Sans");
    f.setSize(256);
    const QFontMetrics fm(SchriftAus(f));
    const QString wort = QStringLiteral("Donaudampfschifffahrt");
    const int breite = 1900;
    // Makes sure the word really has to be broken with the font found on this machine; otherwise
    // the checks below would prove nothing.
    QVERIFY(fm.horizontalAdvance(wort) > breite);
    const QStringList zeilen = SichtbareZeilen(QStringLiteral("Heute ") + wort + QStringLiteral(" ab 9 Uhr"), fm,
                                               QSize(breite, 100 * fm.height()));
    // One line before the word, one after it and at least two pieces. The word starts on a line of
    // its own instead of filling up the one with "Heute".
    QVERIFY(zeilen.size() >= 4);
    QCOMPARE(zeilen.first(), QStringLiteral("Heute"));
    QCOMPARE(zeilen.last(), QStringLiteral("ab 9 Uhr"));
    QString zusammen;
    // The lines between the first and last are the pieces of the word. Joined without a separator
    // they must give the word again, so no hyphen may be inserted.
    for (const QString &z : zeilen.mid(1, zeilen.size() - 2)) {
        QVERIFY2(fm.horizontalAdvance(z) <= breite, qPrintable(z));
        zusammen += z;
    }
    QCOMPARE(zusammen, wort);
    // Narrower than one letter: a letter a line, none lost.
    QCOMPARE(UmbrocheneZeilen(QStringLiteral("Abc"), fm, 1), (QStringList{"A", "b", "c"}));
    // Drawn centred in a slide-wide text field, the lines lie inside the text area
    // instead of running over both of its edges, where they would be cut off.
    TSimpleGraph g;
    auto *t = g.InsertNode<TTextNode>(QRect(0, 0, 1920, 1080));
    t->setFont(f);
    t->setText(wort);
    t->setAlignment(taCenter);
    t->setLayout(tlTop);
    const QImage bild = g.Render();
    const int rand = t->Margin();
    // Start values beyond both ends, so the first coloured pixel replaces them; rechts stays at -1
    // if nothing was drawn.
    int links = bild.width(), rechts = -1;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixel(x, y) != qRgb(255, 255, 255)) {
                links = qMin(links, x);
                rechts = qMax(rechts, x);
            }
    QVERIFY(rechts >= 0);
    // With a margin of 5 the letters must lie within columns 6 to 1913, strictly inside the text
    // area on both sides.
    QVERIFY2(links > rand, qPrintable(QString::number(links)));
    QVERIFY2(rechts < 1920 - rand - 1, qPrintable(QString::number(rechts)));
}

// Print keeps the proportions: 401 x 201 fitted into 200 x 200 gives about 200 x 100, ending near
// y = 150. So (150, 160) is inside the target rectangle but still white, and red at (60, 60) shows
// that the picture is placed at the top and not centred.
void TstRendern::DruckenSkaliertInsRechteck()
{
    TSimpleGraph g;
    auto *b = g.InsertNode<TBildNode>(QRect(100, 100, 400, 200));
    b->AddBild("clRed");
    QImage blatt(300, 300, QImage::Format_RGB32);
    blatt.fill(Qt::white);
    {
        QPainter p(&blatt);
        g.Print(p, QRect(50, 50, 200, 200)); // the 401 x 201 area at half size, top left at (50, 50)
    }
    QCOMPARE(blatt.pixel(150, 100), qRgb(255, 0, 0));
    QCOMPARE(blatt.pixel(60, 60), qRgb(255, 0, 0));
    QCOMPARE(blatt.pixel(150, 160), qRgb(255, 255, 255));
    QCOMPARE(blatt.pixel(40, 40), qRgb(255, 255, 255));
}

// Creates the application object that fonts need before the tests run. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstRendern)
#include "tst_rendern.moc"
