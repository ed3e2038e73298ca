// The slide canvas model: element classes, IDs, z-order, selection, the bounds
// check, the update bracket, the modified flag, AddBild and the editor tools.
#include "editortools.h"
#include "ftvstream.h"
#include "graphzeichnen.h"
#include "simplegraph.h"

#include <QFontMetrics>
#include <QMimeData>
#include <QRegularExpression>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

// Each test works on its own TSimpleGraph, so no state passes between them except the class
// registration made once at the start. Signals are observed with QSignalSpy or answered by lambdas
// that write through the pointers they receive.
class TstSimpleGraph : public QObject {
    Q_OBJECT
private slots:
    // Loading creates elements from class names in the stream, so the classes must be known before
    // any test reads or pastes one.
    void initTestCase() { RegistriereBrennwickKlassen(); }

    void Konstruktorwerte_data();
    void Konstruktorwerte();
    void PfeilKonstruktor();
    void IDsWerdenVergebenUndBeiKollisionErhoeht();
    void ZOrderAusserhalbHeisstOben();
    void LoeschenFragtErst();
    void BoundsPruefung_data();
    void BoundsPruefung();
    void CanMoveResizeVerbietet();
    void UpdateKlammerHaeltNeuzeichnenZurueck();
    void UpdateKlammerSchliesstAuchBeiFehler();
    void GeaendertUndSignal();
    void AssignKopiertFixiertUndTyp();
    void AddBildFarbe_data();
    void AddBildFarbe();
    void AddBildDatei();
    void AddBildUngueltig();
    void BrushRegel();
    void BereinigeNamenNurErstesVorkommen();
    void HatHintergrundUndTextfeldNr();
    void MakeDateiName();
    void BerechneTextGroesseDreiZeilen();
    void BerechneTextGroesseOhneZeilen();
    void ZwischenablageEinfuegenNummeriertUmUndWaehltAus();
    void FixiertNachLadenAus();
    void ParentFontFolgtDerLeinwand();
};

// The values that differ between the classes. A background lacks gnoMovable, so it can be resized
// but not moved. The base class shares the background's type but has a solid brush, no size and no
// name; the option sets are compared as raw bits.
void TstSimpleGraph::Konstruktorwerte_data()
{
    QTest::addColumn<QString>("klasse");
    QTest::addColumn<int>("typ");
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<int>("brushStyle");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("nodeOptions");
    QTest::newRow("Text") << "TTextNode" << int(bntText) << QSize(100, 50) << int(bsClear) << 5 << "Text"
                          << TGraphNodeOptions{gnoMovable, gnoResizable, gnoShowBackground}.Bits();
    QTest::newRow("Bild") << "TBildNode" << int(bntBild) << QSize(100, 100) << int(bsClear) << 8 << "Bild"
                          << TGraphNodeOptions{gnoMovable, gnoResizable, gnoShowBackground}.Bits();
    QTest::newRow("Hintergrund") << "THintergrundBild" << int(bntHintergrund) << QSize(100, 100) << int(bsClear) << 8
                                 << "Bild" << TGraphNodeOptions{gnoResizable, gnoShowBackground}.Bits();
    QTest::newRow("Basis") << "TBrennwickNode" << int(bntHintergrund) << QSize(0, 0) << int(bsSolid) << 8 << ""
                           << TGraphNodeOptions{gnoMovable, gnoResizable, gnoShowBackground}.Bits();
}

void TstSimpleGraph::Konstruktorwerte()
{
    QFETCH(QString, klasse);
    // Created by registered name, as a document reader does: an entry that names the
    // class and stores no property, so every value is the constructor's.
    QByteArray strom;
    // Canvas header first: signature and element count. Then the entry: its class name in UTF-16,
    // the TPF0 marker, the stored class name and an empty component name. The two zero bytes end
    // the empty property list and the empty child list; leaving one out would make the reader run
    // past the entry.
    TStreamSchreiber s(strom);
    s.Int32(qint32(TSimpleGraph::StreamSignature));
    s.Int32(1);
    s.UTF16(klasse);
    s.Roh("TPF0");
    s.ShortString("TGraphStreamableObject");
    s.ShortString(QByteArray());
    s.Byte(0);
    s.Byte(0);
    TSimpleGraph g;
    g.LoadFromStream(strom);
    QCOMPARE(g.ObjectCount(), 1);
    {
        TGraphObject *o = g.Object(0);
        // The stream names the class, so the object must be a node of exactly that class, not
        // merely of the base class.
        auto *n = dynamic_cast<TBrennwickNode *>(o);
        QVERIFY(n);
        QCOMPARE(n->ClassName(), klasse);
        QTEST(int(n->Typ()), "typ");
        QTEST(n->BoundsRect().size(), "groesse");
        QTEST(int(n->Brush().Style()), "brushStyle");
        // White even where the brush is clear, since a clear brush reports white.
        QCOMPARE(n->Brush().Color(), clWhite);
        QTEST(n->Margin(), "margin");
        QTEST(n->Name(), "name");
        QTEST(n->NodeOptions().Bits(), "nodeOptions");
        // From here on the values are the same for all four classes and need no column in the
        // table.
        QCOMPARE(n->ShowBorder(), false);
        QCOMPARE(n->Fixiert(), false);
        QCOMPARE(n->Alignment(), taCenter);
        QCOMPARE(n->Layout(), tlCenter);
        QCOMPARE(n->Visible(), true);
        QCOMPARE(n->ParentFont(), true);
        QCOMPARE(n->Options(), (TGraphObjectOptions{goLinkable, goSelectable, goShowCaption}));
    }
}

// A link starts out differently from a node: it has its own font instead of the canvas font, can
// be selected but not linked to, and does not show its caption until goShowCaption is set.
void TstSimpleGraph::PfeilKonstruktor()
{
    TSimpleGraph g;
    auto *l = g.InsertLink<TBrennwickLink>(QPoint(1, 2), QPoint(30, 40));
    QCOMPARE(l->Name(), QStringLiteral("Pfeil"));
    QCOMPARE(l->Text(), QString());
    QCOMPARE(l->Font().Name, QStringLiteral("Arial"));
    QCOMPARE(l->Font().Size(), 10);
    // 10 points at 96 dpi are 10 * 96 / 72 = 13.3 pixels, rounded to 13. The minus sign marks the
    // height of the characters, not of the whole line.
    QCOMPARE(l->Font().Height, -13);
    QVERIFY(l->Font().Style.Leer());
    QCOMPARE(l->ParentFont(), false);
    QCOMPARE(l->Options(), TGraphObjectOptions{goSelectable});
    QCOMPARE(l->Pen().Width, 5);
    QCOMPARE(l->BeginStyle(), lsNone);
    QCOMPARE(l->BeginSize(), 1);
    QCOMPARE(l->EndStyle(), lsArrow);
    QCOMPARE(l->EndSize(), 15);
    QVERIFY(l->LinkOptions().Leer());
    QCOMPARE(l->PointCount(), 2);
    QCOMPARE(l->Point(1), QPoint(30, 40));
    // Points keep the order given to InsertLink, start first, and can be replaced one by one.
    l->setPoint(0, QPoint(5, 6));
    QCOMPARE(l->Point(0), QPoint(5, 6));
}

// A new ID starts from the number of elements plus one and is raised until it is free. Code must
// therefore not take an ID for a position in the list.
void TstSimpleGraph::IDsWerdenVergebenUndBeiKollisionErhoeht()
{
    TSimpleGraph g;
    auto *a = g.InsertNode<TTextNode>(QRect(0, 0, 50, 50));
    auto *b = g.InsertNode<TTextNode>(QRect(0, 0, 50, 50));
    auto *c = g.InsertNode<TTextNode>(QRect(0, 0, 50, 50));
    QCOMPARE(a->ID(), 1u);
    QCOMPARE(b->ID(), 2u);
    QCOMPARE(c->ID(), 3u);
    QVERIFY(g.Delete(b));
    // Two elements left: 2 + 1 = 3 is taken, so the next free number.
    auto *d = g.InsertNode<TBildNode>(QRect(0, 0, 50, 50));
    QCOMPARE(d->ID(), 4u);
    QCOMPARE(g.FindObjectByID(4), d);
    // The number of the deleted element stays unused here, and looking it up gives a null pointer
    // instead of some other element.
    QCOMPARE(g.FindObjectByID(2), nullptr);
}

// The z-order is the index in the object list, 0 at the bottom. Starting from a, b, h, the moves
// give h, a, b, then h, b, a, then h, a, b: an index beyond the end and a negative one both mean
// the top.
void TstSimpleGraph::ZOrderAusserhalbHeisstOben()
{
    TSimpleGraph g;
    auto *a = g.InsertNode<TTextNode>(QRect(0, 0, 50, 50));
    auto *b = g.InsertNode<TTextNode>(QRect(0, 0, 50, 50));
    auto *h = g.InsertNode<THintergrundBild>(QRect(0, 0, 50, 50));
    // A new background goes on top like any other element; putting it at the bottom is up to the
    // caller.
    QCOMPARE(h->ZOrder(), 2);
    h->setZOrder(0);
    QCOMPARE(g.Object(0), h);
    QCOMPARE(g.Object(1), a);
    a->setZOrder(99);
    QCOMPARE(g.Object(2), a);
    QCOMPARE(b->ZOrder(), 1);
    b->setZOrder(-1);
    QCOMPARE(b->ZOrder(), 2);
}

void TstSimpleGraph::LoeschenFragtErst()
{
    TSimpleGraph g;
    auto *a = g.InsertNode<TTextNode>(QRect(0, 0, 50, 50));
    bool erlauben = false;
    // The answer comes back through the bool pointer, so the slot has to run directly within the
    // emit. The lambda reads erlauben by reference, which lets the test change the answer later.
    connect(&g, &TSimpleGraph::CanRemoveObject, this, [&](TGraphObject *, bool *aErlaubt) { *aErlaubt = erlauben; });
    QSignalSpy entfernt(&g, &TSimpleGraph::ObjectRemove);
    QVERIFY(!g.Delete(a));
    QCOMPARE(g.ObjectCount(), 1);
    // A refused deletion must not announce a removal, or listeners would drop an element that
    // still exists.
    QCOMPARE(entfernt.count(), 0);
    erlauben = true;
    QVERIFY(g.Delete(a));
    QCOMPARE(g.ObjectCount(), 0);
    QCOMPARE(entfernt.count(), 1);
}

// A limit of 0 means none, and then negative positions are allowed as well. With a limit the
// element is first shifted and keeps its size: 1800 + 200 exceeds 1920, so the left edge becomes
// 1920 - 200 = 1720. A width of 2500 cannot fit by shifting and is cut to 1920 at left edge 0.
void TstSimpleGraph::BoundsPruefung_data()
{
    QTest::addColumn<int>("maxRight");
    QTest::addColumn<int>("maxBottom");
    QTest::addColumn<QRect>("gewuenscht");
    QTest::addColumn<QRect>("erwartet");
    QTest::newRow("frei") << 0 << 0 << QRect(-20, -30, 400, 300) << QRect(-20, -30, 400, 300);
    QTest::newRow("Mindestgroesse") << 0 << 0 << QRect(5, 5, 2, 3) << QRect(5, 5, 10, 10);
    QTest::newRow("rechts begrenzt") << 1920 << 1080 << QRect(1800, 10, 200, 100) << QRect(1720, 10, 200, 100);
    QTest::newRow("zu breit") << 1920 << 1080 << QRect(100, 10, 2500, 100) << QRect(0, 10, 1920, 100);
    // Both axes at once: the left edge is raised from -50 to 0, and the top becomes 1920 - 100 =
    // 1820.
    QTest::newRow("unten und links") << 1080 << 1920 << QRect(-50, 1900, 100, 100) << QRect(0, 1820, 100, 100);
}

void TstSimpleGraph::BoundsPruefung()
{
    QFETCH(int, maxRight);
    QFETCH(int, maxBottom);
    QFETCH(QRect, gewuenscht);
    TSimpleGraph g;
    // Minimum and limits are set before inserting, because InsertNode already sends the wanted
    // rectangle through the check.
    g.setMinNodeSize(10);
    g.setMaxRight(maxRight);
    g.setMaxBottom(maxBottom);
    auto *n = g.InsertNode<TBildNode>(gewuenscht);
    QTEST(n->BoundsRect(), "erwartet");
}

void TstSimpleGraph::CanMoveResizeVerbietet()
{
    TSimpleGraph g;
    auto *n = g.InsertNode<TBildNode>(QRect(10, 10, 100, 100));
    bool verschieben = true, groesse = true;
    // Connected after the insertion, so that the node gets its first bounds without being asked
    // about.
    connect(&g, &TSimpleGraph::CanMoveResizeNode, this, [&](TGraphNode *, QRect *, bool *aMove, bool *aResize) {
        *aMove = verschieben;
        *aResize = groesse;
    });
    verschieben = false;
    n->setBoundsRect(QRect(50, 50, 200, 200));
    // Moving and resizing are decided separately: the corner stays at (10, 10) while the new size
    // of 200 x 200 is accepted.
    QCOMPARE(n->BoundsRect(), QRect(10, 10, 200, 200));
    verschieben = true;
    groesse = false;
    n->setBoundsRect(QRect(50, 50, 20, 20));
    // The other way round: the node moves to (50, 50) but keeps 200 x 200 instead of shrinking to
    // 20 x 20.
    QCOMPARE(n->BoundsRect(), QRect(50, 50, 200, 200));
}

// The bracket counts its nesting. Three changes inside it cause one single repaint, sent when the
// outermost EndUpdate is reached; the inner one sends nothing.
void TstSimpleGraph::UpdateKlammerHaeltNeuzeichnenZurueck()
{
    TSimpleGraph g;
    QSignalSpy neu(&g, &TSimpleGraph::Neuzeichnen);
    g.BeginUpdate();
    g.BeginUpdate();
    auto *n = g.InsertNode<TTextNode>(QRect(0, 0, 50, 50));
    n->setText(QStringLiteral("a"));
    g.setZoom(50);
    g.EndUpdate();
    QCOMPARE(neu.count(), 0);
    QVERIFY(g.IsUpdating());
    g.EndUpdate();
    QCOMPARE(neu.count(), 1);
    // Outside the bracket a change asks for its repaint at once.
    n->setVisible(false);
    QCOMPARE(neu.count(), 2);
}

void TstSimpleGraph::UpdateKlammerSchliesstAuchBeiFehler()
{
    // A step that fails inside the guard must not leave the canvas without repaints.
    TSimpleGraph g;
    QSignalSpy neu(&g, &TSimpleGraph::Neuzeichnen);
    // Declared outside the try block, because the node is needed again after the exception.
    TGraphNode *n = nullptr;
    try {
        // Opens the bracket in its constructor and closes it in its destructor, so the exception
        // below closes it while the stack unwinds. With a plain BeginUpdate the EndUpdate would be
        // skipped.
        TUpdateKlammer aussen(g);
        {
            TUpdateKlammer innen(g);
            n = g.InsertNode<TTextNode>(QRect(0, 0, 50, 50));
        }
        QVERIFY(g.IsUpdating());
        QCOMPARE(neu.count(), 0);
        throw std::runtime_error("Schritt fehlgeschlagen");
    } catch (const std::runtime_error &) {
    }
    QVERIFY(!g.IsUpdating());
    QCOMPARE(neu.count(), 1);
    // One more change and one more repaint show that the bracket count is really back at zero.
    n->setVisible(false);
    QCOMPARE(neu.count(), 2);
}

void TstSimpleGraph::GeaendertUndSignal()
{
    TSimpleGraph g;
    QSignalSpy aenderung(&g, &TSimpleGraph::GraphChange);
    QSignalSpy objekt(&g, &TSimpleGraph::ObjectChange);
    QVERIFY(!g.Modified());
    auto *n = g.InsertNode<TTextNode>(QRect(0, 0, 50, 50));
    QVERIFY(g.Modified());
    g.setModified(false);
    const int vorher = aenderung.count();
    // Setters compare before they act, so writing back the same value, as a dialog does on
    // closing, does not mark the document as changed.
    n->setName(n->Name()); // unchanged value: nothing happens
    QVERIFY(!g.Modified());
    n->setText(QStringLiteral("neu"));
    QVERIFY(g.Modified());
    QVERIFY(aenderung.count() > vorher);
    // The signal carries the element itself, so a listener can tell which one to refresh.
    QCOMPARE(objekt.last().at(0).value<TGraphObject *>(), static_cast<TGraphObject *>(n));
    // Selecting does not modify.
    g.setModified(false);
    // The selection is a matter of the view and is not part of what gets saved.
    n->setSelected(true);
    QVERIFY(!g.Modified());
    QCOMPARE(g.SelectedObjects(), QList<TGraphObject *>{n});
}

// The values differ from those of a fresh TBrennwickNode, which has type bntHintergrund, margin 8,
// no name and centred text. Each match therefore shows a real copy and not a default that happens
// to agree.
void TstSimpleGraph::AssignKopiertFixiertUndTyp()
{
    TSimpleGraph g;
    auto *t = g.InsertNode<TTextNode>(QRect(10, 20, 130, 40));
    t->setText(QStringLiteral("Preis"));
    t->setFixiert(true);
    t->setShowBorder(true);
    t->setAlignment(taRightJustify);
    TGraphFont f = t->Font();
    f.Name = QStringLiteral("Liberation Serif");
    t->setFont(f);
    TBrennwickNode kopie(&g); // the editor's scratch copy
    kopie.Assign(*t);
    QCOMPARE(kopie.Typ(), bntText);
    QCOMPARE(kopie.Fixiert(), true);
    QCOMPARE(kopie.Text(), QStringLiteral("Preis"));
    QCOMPARE(kopie.BoundsRect(), QRect(10, 20, 130, 40));
    QCOMPARE(kopie.Alignment(), taRightJustify);
    QCOMPARE(kopie.Font().Name, QStringLiteral("Liberation Serif"));
    // Giving t its own font switched ParentFont off, and the copy must take that over too;
    // otherwise the canvas font could replace the copied one.
    QCOMPARE(kopie.ParentFont(), false);
    QCOMPARE(kopie.Name(), QStringLiteral("Text"));
    QCOMPARE(kopie.ShowBorder(), true);
    QCOMPARE(kopie.Margin(), 5);
}

// A colour can be given by name or as a number with $. The number is in TColor order, blue, green,
// red, so $00FF8000 is blue 255, green 128, red 0. A picture element puts the text into its name
// as written, a background gets a fixed name.
void TstSimpleGraph::AddBildFarbe_data()
{
    QTest::addColumn<QString>("klasse");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TColor>("farbe");
    QTest::addColumn<QString>("name");
    QTest::newRow("Bild Name") << "TBildNode" << "clRed" << clRed << "Bild einfarbig clRed";
    QTest::newRow("Bild Zahl") << "TBildNode" << "$00FF8000" << TColor(0x00FF8000) << "Bild einfarbig $00FF8000";
    QTest::newRow("Hintergrund") << "THintergrundBild" << "clNavy" << clNavy << "einfarbiger Hintergrund";
}

void TstSimpleGraph::AddBildFarbe()
{
    QFETCH(QString, klasse);
    QFETCH(QString, text);
    QFETCH(TColor, farbe);
    TSimpleGraph g;
    // Both branches yield a TBildNode pointer, since THintergrundBild derives from it; AddBild
    // still behaves according to the real class.
    TBildNode *n = klasse == "TBildNode" ? g.InsertNode<TBildNode>(QRect(0, 0, 300, 200))
                                         : g.InsertNode<THintergrundBild>(QRect(0, 0, 300, 200));
    QCOMPARE(n->Brush().Style(), bsClear);
    n->AddBild(text);
    QCOMPARE(n->Brush().Color(), farbe);
    QCOMPARE(n->Brush().Style(), bsSolid); // the colour made the clear brush solid
    QCOMPARE(n->Pen().Color, farbe);
    // Without the border the fill would not be drawn either, so a plain colour has to switch it
    // on.
    QCOMPARE(n->ShowBorder(), true);
    QVERIFY(n->Background().Leer());
    QTEST(n->Name(), "name");
    // A colour has no size of its own, so the bounds stay as they were, unlike with a picture
    // file.
    QCOMPARE(n->BoundsRect(), QRect(0, 0, 300, 200));
}

// A file gives the element its size, 64 x 48, while the position stays at (40, 30). The name is
// built from the file name without its ending, and the picture keeps its PNG class instead of
// being turned into a bitmap.
void TstSimpleGraph::AddBildDatei()
{
    QTemporaryDir dir;
    const QString datei = dir.filePath("Sonne.png");
    QImage bild(64, 48, QImage::Format_ARGB32);
    bild.fill(QColor(250, 200, 0, 128));
    QVERIFY(bild.save(datei));
    TSimpleGraph g;
    auto *b = g.InsertNode<TBildNode>(QRect(40, 30, 200, 100));
    b->AddBild(datei);
    QCOMPARE(b->Name(), QStringLiteral("Bild: Sonne"));
    QCOMPARE(b->BoundsRect(), QRect(40, 30, 64, 48));
    QCOMPARE(b->Background().Klasse(), QStringLiteral("TPngImage"));
    QCOMPARE(b->ShowBorder(), false);
    QCOMPARE(b->Brush().Style(), bsClear);
    auto *h = g.InsertNode<THintergrundBild>(QRect(0, 0, 200, 100));
    h->AddBild(datei);
    QCOMPARE(h->Name(), QStringLiteral("Hintergrundbild"));
    // For a background the border is switched on with a picture as well, while the picture element
    // above stays without one.
    QCOMPARE(h->ShowBorder(), true);
}

// Text that is neither a colour nor an existing file throws. The name is still the constructor's
// afterwards, so callers can catch the error and go on with the element as it was.
void TstSimpleGraph::AddBildUngueltig()
{
    TSimpleGraph g;
    auto *b = g.InsertNode<TBildNode>(QRect(0, 0, 100, 100));
    QVERIFY_THROWS_EXCEPTION(TKonvertierungsFehler, b->AddBild(QString()));
    QVERIFY_THROWS_EXCEPTION(TKonvertierungsFehler, b->AddBild(QStringLiteral("/gibt/es/nicht.png")));
    QCOMPARE(b->Name(), QStringLiteral("Bild"));
}

// Colour and style affect each other: choosing a colour makes a clear brush solid, and making it
// clear resets the colour to white. To get a coloured fill, set the colour last; a colour set
// before bsClear is lost.
void TstSimpleGraph::BrushRegel()
{
    TGraphBrush b;
    b.setStyle(bsClear);
    QCOMPARE(b.Color(), clWhite);
    b.setColor(clLime);
    QCOMPARE(b.Style(), bsSolid);
    b.setStyle(bsClear);
    QCOMPARE(b.Color(), clWhite);
}

// One suffix is taken off per call, so a name that carries it twice keeps one. This applies to
// text fields and backgrounds here, while the link is skipped.
void TstSimpleGraph::BereinigeNamenNurErstesVorkommen()
{
    TSimpleGraph g;
    TEditorTools t(&g);
    auto *a = g.InsertNode<TTextNode>(QRect(0, 0, 50, 50));
    a->setName(QStringLiteral("Text aus Zwischenablage aus Zwischenablage"));
    auto *h = g.InsertNode<THintergrundBild>(QRect(0, 0, 50, 50));
    h->setName(QStringLiteral("Hintergrundbild aus Zwischenablage"));
    auto *l = g.InsertLink<TBrennwickLink>(QPoint(0, 0), QPoint(9, 9));
    l->setName(QStringLiteral("Pfeil aus Zwischenablage"));
    t.BereinigeNamen();
    QCOMPARE(a->Name(), QStringLiteral("Text aus Zwischenablage"));
    QCOMPARE(h->Name(), QStringLiteral("Hintergrundbild"));
    QCOMPARE(l->Name(), QStringLiteral("Pfeil aus Zwischenablage")); // links keep theirs
}

void TstSimpleGraph::HatHintergrundUndTextfeldNr()
{
    TSimpleGraph g;
    TEditorTools t(&g);
    // No background is reported as -1 and not 0, because the result is a position in the object
    // list and 0 is a valid one.
    QCOMPARE(t.HatHintergrund(), -1);
    QCOMPARE(t.TextfeldNr(), 0);
    g.InsertNode<TTextNode>(QRect(0, 0, 50, 50));
    g.InsertNode<TBildNode>(QRect(0, 0, 50, 50));
    g.InsertNode<THintergrundBild>(QRect(0, 0, 50, 50));
    g.InsertNode<TTextNode>(QRect(0, 0, 50, 50));
    QCOMPARE(t.HatHintergrund(), 2);
    // Counts the text fields alone; the picture and the background between them do not matter.
    QCOMPARE(t.TextfeldNr(), 2);
    g.Object(0)->setSelected(true);
    g.Object(3)->setSelected(true);
    t.EntferneMarkierung();
    QVERIFY(g.SelectedObjects().isEmpty());
}

void TstSimpleGraph::MakeDateiName()
{
    const QDateTime zeit(QDate(2024, 2, 3), QTime(9, 5, 7));
    // The time becomes fourteen digits from year to second, padded with zeros: 3 February, 9:05:07
    // gives 0203090507 after the year. The directory is put in front as it stands, so it must end
    // in a slash.
    QCOMPARE(TEditorTools::MakeDateiName(QStringLiteral("/daten/Filiale/"), zeit),
             QStringLiteral("/daten/Filiale/20240203090507.ftv"));
    const QString n = TEditorTools::MakeDateiName(QStringLiteral("/x/"));
    // Without a time argument the name uses the current time, so only its pattern can be checked.
    QVERIFY(QRegularExpression(QStringLiteral("^/x/\\d{14}\\.ftv$")).match(n).hasMatch());
}

void TstSimpleGraph::BerechneTextGroesseDreiZeilen()
{
    TSimpleGraph g;
    auto *t = g.InsertNode<TTextNode>(QRect(30, 40, 10, 10));
    TGraphFont f = t->Font();
    f.Name = QStringLiteral("Liberation Sans");
    f.setSize(20);
    t->setFont(f);
    // The longest line is in the middle, so measuring just the first or the last one would give
    // the wrong width.
    const QStringList zeilen{QStringLiteral("kurz"), QStringLiteral("die längste Zeile"), QStringLiteral("mittel")};
    TEditorTools::BerechneTextGroesse(t, zeilen);
    // A 20-point font is 27 pixels high at 96 dpi; the expected sizes are measured with
    // that font made here, not with the conversion under test.
    QCOMPARE(f.Height, -27);
    QCOMPARE(SchriftAus(f).pixelSize(), 27);
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setPixelSize(27);
    const QFontMetrics fm(schrift);
    // The widest line plus the text margin of 5 on both sides; the height is three line heights
    // plus the same margins.
    QCOMPARE(t->Width(), fm.horizontalAdvance(zeilen[1]) + 2 * 5);
    QCOMPARE(t->Height(), 3 * fm.height() + 2 * 5);
    QCOMPARE(t->BoundsRect().topLeft(), QPoint(30, 40));
    // With lines given, the text is also aligned to the top left, which keeps it in step with a
    // box fitted to it. The corner of the element does not move.
    QCOMPARE(t->Alignment(), taLeftJustify);
    QCOMPARE(t->Layout(), tlTop);
    // The background is an empty bitmap: it names a class but holds no data.
    QCOMPARE(t->Background().Klasse(), QStringLiteral("TBitmap"));
    QVERIFY(t->Background().Daten().isEmpty());
}

void TstSimpleGraph::BerechneTextGroesseOhneZeilen()
{
    TSimpleGraph g;
    auto *t = g.InsertNode<TTextNode>(QRect(0, 0, 10, 10));
    t->setText(QStringLiteral("Angebot der Woche"));
    // With an empty list the element's own text is measured as one line, and the alignment is left
    // alone.
    TEditorTools::BerechneTextGroesse(t, {});
    const QFontMetrics fm(SchriftAus(t->Font()));
    QCOMPARE(t->Width(), fm.horizontalAdvance(t->Text()) + 10);
    QCOMPARE(t->Height(), fm.height() + 10);
    QCOMPARE(t->Alignment(), taCenter); // untouched without lines
}

void TstSimpleGraph::ZwischenablageEinfuegenNummeriertUmUndWaehltAus()
{
    TSimpleGraph g;
    auto *a = g.InsertNode<TTextNode>(QRect(0, 0, 50, 50));
    a->setText(QStringLiteral("eins"));
    auto *b = g.InsertLink<TBrennwickLink>(QPoint(0, 0), QPoint(100, 50));
    g.InsertNode<TTextNode>(QRect(0, 0, 50, 50));
    // Selected in the reverse of their canvas order; the pasted elements still come back in canvas
    // order, the text field first.
    b->setSelected(true);
    a->setSelected(true);
    const QByteArray daten = g.CopyToStream(g.SelectedObjects());
    // The count is a 32-bit number with the low byte first. A canvas stream has its signature in
    // front of it, so the two kinds of data are not interchangeable.
    QCOMPARE(daten.left(4), QByteArray("\x02\x00\x00\x00", 4)); // count, no signature
    const QList<TGraphObject *> neu = g.PasteFromStream(daten);
    QCOMPARE(neu.size(), 2);
    QCOMPARE(g.ObjectCount(), 5);
    QCOMPARE(neu[0]->Text(), QStringLiteral("eins"));
    QVERIFY(dynamic_cast<TBrennwickLink *>(neu[1]));
    // The copies do not keep IDs 1 and 2: with three elements present the first gets 3 + 1 = 4 and
    // the next one 5.
    QCOMPARE(neu[0]->ID(), 4u);
    QCOMPARE(neu[1]->ID(), 5u);
    // The copies replace the originals as the selection, so a following move or delete affects
    // what was just pasted.
    QCOMPARE(g.SelectedObjects(), neu);
    // Not handed to the clipboard here, so the test owns the object and must delete it. It offers
    // the elements in the application's own format and a picture for other programs.
    QScopedPointer<QMimeData> mime(g.KopierDaten());
    QVERIFY(mime->hasFormat(TSimpleGraph::ClipboardFormat));
    QVERIFY(mime->hasImage());
}

// Fixiert does not survive saving and loading, although Assign copies it. Type and content do, and
// a freshly loaded canvas counts as unmodified.
void TstSimpleGraph::FixiertNachLadenAus()
{
    TSimpleGraph g;
    auto *t = g.InsertNode<TTextNode>(QRect(0, 0, 50, 50));
    t->setFixiert(true);
    TSimpleGraph neu;
    neu.LoadFromStream(g.SaveToStream());
    QCOMPARE(neu.ObjectCount(), 1);
    auto *t2 = dynamic_cast<TTextNode *>(neu.Object(0));
    QVERIFY(t2);
    QCOMPARE(t2->Fixiert(), false);
    QCOMPARE(t2->Typ(), bntText);
    QVERIFY(!neu.Modified());
}

// A new node follows the canvas font until it gets one of its own. That switches ParentFont off,
// so later changes to the canvas no longer reach it.
void TstSimpleGraph::ParentFontFolgtDerLeinwand()
{
    TSimpleGraph g;
    auto *t = g.InsertNode<TTextNode>(QRect(0, 0, 50, 50));
    TGraphFont f = g.Font();
    f.Name = QStringLiteral("DejaVu Sans");
    g.setFont(f);
    QCOMPARE(t->Font().Name, QStringLiteral("DejaVu Sans"));
    TGraphFont eigen = t->Font();
    eigen.Color = clRed;
    t->setFont(eigen);
    QVERIFY(!t->ParentFont());
    f.Name = QStringLiteral("Liberation Mono");
    g.setFont(f);
    QCOMPARE(t->Font().Name, QStringLiteral("DejaVu Sans"));
    // Switching it back on adopts the current canvas font at once and drops the node's own,
    // without waiting for the next change.
    t->setParentFont(true);
    QCOMPARE(t->Font().Name, QStringLiteral("Liberation Mono"));
}

// The application object created here is needed for measuring fonts. The moc output is included
// below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TstSimpleGraph)
#include "tst_simplegraph.moc"
