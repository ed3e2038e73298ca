// The slide document file, byte for byte. The expected bytes are put together here
// from the format tables (signature, count, UTF-16 class names, "TPF0" records with
// typed values), not by the document writer.
#include "simplegraph.h"
#include "tools.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <functional>

namespace {
// Builds expected bytes value by value.
struct B {
    // Bytes collected so far. Each builder method appends here and returns the object, so a record
    // can be written as one chain and taken out through this member at the end.
    QByteArray d;
    // Keeps just the low eight bits of the argument, so a value above 255 would wrap without
    // notice.
    B &u8(int v) { d.append(char(quint8(v))); return *this; }
    B &i32(qint32 v) { char b[4]; qToLittleEndian(v, b); d.append(b, 4); return *this; }
    B &raw(const QByteArray &a) { d.append(a); return *this; }
    // Text behind a single length byte. The length goes through u8, so a text may have at most 255
    // bytes; longer ones need the 32-bit length that the long text row writes by hand.
    B &ss(const QByteArray &s) { u8(int(s.size())); d.append(s); return *this; }
    B &p(const char *name) { return ss(name); }
    // Tag 0x02 and one byte in two's complement: -27 becomes 0xE5.
    B &int8(int v) { return u8(0x02).u8(v & 0xFF); }
    // Tag 0x03 and two bytes, low byte first: 400 is written as 03 90 01. The caller picks int8,
    // int16 or int32, so the expected rows also state which width the writer must choose.
    B &int16(int v) { u8(0x03); char b[2]; qToLittleEndian(qint16(v), b); d.append(b, 2); return *this; }
    B &int32(qint32 v) { return u8(0x04).i32(v); }
    B &str(const QByteArray &ascii) { return u8(0x06).ss(ascii); }
    B &ident(const QByteArray &n) { return u8(0x07).ss(n); }
    B &f() { return u8(0x08); }
    B &t() { return u8(0x09); }
    // The names stand one after another and an empty name (a zero byte) closes the set. An empty
    // set is therefore 0B 00.
    B &set(const QList<QByteArray> &namen) { u8(0x0B); for (auto &n : namen) ss(n); return u8(0); }
    // Unlike a short string, a binary value carries a 32-bit byte count, so whole pictures fit.
    B &bin(const QByteArray &a) { return u8(0x0A).i32(qint32(a.size())).raw(a); }
    // Entry head: class name in UTF-16LE, then the component record's header.
    B &klasse(const char *name)
    {
        const QByteArray n(name);
        // Counts UTF-16 units, not bytes: "TTextNode" gives 9, followed by 18 bytes.
        i32(qint32(n.size()));
        // Widening each char with a zero byte is valid UTF-16LE for ASCII names only.
        for (char c : n)
            u8(c).u8(0);
        // The record repeats a class name of its own, the same one for each entry; the element's
        // real class is found only in the UTF-16 head. The empty string after it is the component
        // name.
        return raw("TPF0").ss("TGraphStreamableObject").ss("");
    }
    // The first zero ends the property list, the second the list of child components. The "Kinder"
    // row puts a 1 in the second place and expects an error.
    B &ende() { return u8(0).u8(0); }
};

// Four signature bytes and a 32-bit entry count, 8 bytes in all. The damaged streams below rely on
// this when they cut with mid(4) and mid(8).
QByteArray Kopf(int anzahl) { return B().raw("0.GS").i32(anzahl).d; }

// Point count, then x and y of each point as plain 32-bit numbers without type tags. Two points
// take 4 + 2 * 8 = 20 bytes.
QByteArray Punkte(std::initializer_list<QPoint> punkte)
{
    B b;
    b.i32(qint32(punkte.size()));
    for (const QPoint &p : punkte)
        b.i32(p.x()).i32(p.y());
    return b.d;
}

// Encodes a small picture in the given format. Width and height differ (6 by 4), so swapped
// dimensions would show up in the expected G.Width and G.Height.
QByteArray BildBytes(const char *format)
{
    QImage bild(6, 4, QImage::Format_RGB32);
    bild.fill(QColor(10, 120, 200));
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter w(&puffer, format);
    // The helper returns a value, so the QVERIFY macros, which return nothing, cannot be used
    // here; a missing encoder ends the run instead.
    if (!w.write(bild))
        qFatal("cannot write test picture");
    return daten;
}

// A 1x1 GIF with a graphic control extension before the image, so the walk meets
// both kinds of block.
QByteArray GifBytes()
{
    return QByteArray::fromHex("474946383961010001008000000000" "00ffffff"
                               "21f90401000000" "00"
                               "2c000000000100010000" "02024401" "00" "3b");
}

// Content of G.Background.Data: the picture's class name as a short string, then its stream. The
// class name tells the reader how to treat the bytes that follow.
QByteArray Binaer(const QByteArray &klasse, const QByteArray &strom)
{
    return B().ss(klasse).raw(strom).d;
}

// Puts a 32-bit byte count before the picture file, the form expected for TBitmap and TJPEGImage.
QByteArray MitLaenge(const QByteArray &datei) { return B().i32(qint32(datei.size())).raw(datei).d; }
} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name. The tests share only the temporary directory; each builds its own graphs.
class TstFtvFormat : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Runs once before the first test, so the element classes are registered before any stream
        // is read.
        RegistriereBrennwickKlassen();
        QVERIFY(fDir.isValid());
    }
    void Golden_data();
    void Golden();
    void StandardwerteFehlen();
    void GespeicherteWerteUeberKonstruktorwerte();
    void DoppelteIDsWerdenAbgeglichen();
    void Lesefehler_data();
    void Lesefehler();
    void DateiRundreise();
    void KonstruktorwerteKommenNichtZurueck();

private:
    // Writes a file into the temporary directory and returns its path. The QFile is closed when
    // the function returns, so the content is complete on disk before a caller opens it.
    QString Datei(const QString &name, const QByteArray &inhalt)
    {
        const QString pfad = fDir.filePath(name);
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
            qFatal("cannot write %s", qPrintable(pfad));
        return pfad;
    }
    // Deletes the directory and its files when the test object goes away, so it must outlive each
    // test that loads a picture by path.
    QTemporaryDir fDir;
};

using TAufbau = std::function<void(TSimpleGraph &, const QString &)>;
// Lets a std::function travel through a test data column and come back out with QFETCH.
Q_DECLARE_METATYPE(TAufbau)

void TstFtvFormat::Golden_data()
{
    // A row pairs a function that fills an empty graph with the bytes that graph must produce. The
    // function runs later, in Golden(), not while the table is built.
    QTest::addColumn<TAufbau>("aufbau");
    QTest::addColumn<QByteArray>("erwartet");

    QTest::newRow("leer") << TAufbau([](TSimpleGraph &, const QString &) {}) << Kopf(0);

    // G.Margin appears although nobody set it: a text element starts with 5, while the declared
    // default that may be left out is 8. G.Left to G.Height fit a signed byte, hence int8.
    QTest::newRow("Text") << TAufbau([](TSimpleGraph &g, const QString &) {
        g.InsertNode<TTextNode>(QRect(10, 20, 100, 50))->setText("Hallo");
    }) << Kopf(1) + B().klasse("TTextNode")
                        .p("ID").int8(1).p("G.Text").str("Hallo").p("G.Brush.Style").ident("bsClear")
                        .p("G.Name").str("Text").p("G.ShowBorder").f()
                        .p("G.Left").int8(10).p("G.Top").int8(20).p("G.Width").int8(100).p("G.Height").int8(50)
                        .p("G.Margin").int8(5).ende().d;

    // 20 points at 96 dpi are 20 * 96 / 72 = 26.67 pixels, stored as the negative height -27. The
    // colour has no name and is written as a number. Changing the font brings out all of its
    // properties together with G.ParentFont false. 400 and 300 exceed 127 and need int16.
    QTest::newRow("Schrift und unbenannte Farbe") << TAufbau([](TSimpleGraph &g, const QString &) {
        auto *t = g.InsertNode<TTextNode>(QRect(0, 0, 400, 300));
        t->setText("Preis");
        TGraphFont f = t->Font();
        f.Name = "Arial";
        f.setSize(20);
        f.Color = 0x00123456;
        f.Style = {fsBold, fsUnderline};
        t->setFont(f);
        t->setAlignment(taLeftJustify);
        t->setLayout(tlTop);
    }) << Kopf(1) + B().klasse("TTextNode")
                        .p("ID").int8(1).p("G.Text").str("Preis").p("G.Brush.Style").ident("bsClear")
                        .p("G.Font.Charset").ident("DEFAULT_CHARSET").p("G.Font.Color").int32(0x00123456)
                        .p("G.Font.Height").int8(-27).p("G.Font.Name").str("Arial")
                        .p("G.Font.Style").set({"fsBold", "fsUnderline"}).p("G.ParentFont").f()
                        .p("G.Name").str("Text").p("G.ShowBorder").f()
                        .p("G.Left").int8(0).p("G.Top").int8(0).p("G.Width").int16(400).p("G.Height").int16(300)
                        .p("G.Alignment").ident("taLeftJustify").p("G.Layout").ident("tlTop")
                        .p("G.Margin").int8(5).ende().d;

    // A colour name given to AddBild fills brush and pen with that colour and is written back as
    // an identifier. G.Brush.Style is absent because the brush is now solid, which is the default;
    // elements with a clear brush do store it.
    QTest::newRow("benannte Farbe") << TAufbau([](TSimpleGraph &g, const QString &) {
        g.InsertNode<TBildNode>(QRect(0, 0, 300, 200))->AddBild("clNavy");
    }) << Kopf(1) + B().klasse("TBildNode")
                        .p("ID").int8(1).p("G.Brush.Color").ident("clNavy").p("G.Pen.Color").ident("clNavy")
                        .p("G.Name").str("Bild einfarbig clNavy").p("G.ShowBorder").t()
                        .p("G.Left").int8(0).p("G.Top").int8(0).p("G.Width").int16(300).p("G.Height").int16(200)
                        .ende().d;

    // Here the colour is given as hexadecimal text and has no name, so both colour properties hold
    // a 32-bit integer. G.Visible is written only because it is false.
    QTest::newRow("einfarbiger Hintergrund, versteckt") << TAufbau([](TSimpleGraph &g, const QString &) {
        auto *h = g.InsertNode<THintergrundBild>(QRect(0, 0, 1920, 1080));
        h->AddBild("$00204080");
        h->setVisible(false);
    }) << Kopf(1) + B().klasse("THintergrundBild")
                        .p("ID").int8(1).p("G.Brush.Color").int32(0x00204080).p("G.Pen.Color").int32(0x00204080)
                        .p("G.Visible").f().p("G.Name").str("einfarbiger Hintergrund").p("G.ShowBorder").t()
                        .p("G.Left").int8(0).p("G.Top").int8(0).p("G.Width").int16(1920).p("G.Height").int16(1080)
                        .p("G.NodeOptions").set({"gnoResizable", "gnoShowBackground"}).ende().d;

    // Text outside ASCII gets tag 0x14 and a 32-bit count of bytes, not characters: five letters,
    // but 6 bytes, since the umlaut takes two.
    QTest::newRow("Umlaute als UTF-8") << TAufbau([](TSimpleGraph &g, const QString &) {
        g.InsertNode<TTextNode>(QRect(0, 0, 100, 50))->setText(QString::fromUtf8("Äpfel"));
    }) << Kopf(1) + B().klasse("TTextNode")
                        .p("ID").int8(1).p("G.Text").u8(0x14).i32(6).raw("\xC3\x84pfel")
                        .p("G.Brush.Style").ident("bsClear").p("G.Name").str("Text").p("G.ShowBorder").f()
                        .p("G.Left").int8(0).p("G.Top").int8(0).p("G.Width").int8(100).p("G.Height").int8(50)
                        .p("G.Margin").int8(5).ende().d;

    // Tag 0x12 counts UTF-16 units: two characters, 4 bytes, low byte first (U+4FA1 as A1 4F). In
    // UTF-8 the same text would take 6 bytes.
    QTest::newRow("Schriftzeichen als UTF-16") << TAufbau([](TSimpleGraph &g, const QString &) {
        g.InsertNode<TTextNode>(QRect(0, 0, 100, 50))->setText(QString::fromUtf8("価格"));
    }) << Kopf(1) + B().klasse("TTextNode")
                        .p("ID").int8(1).p("G.Text").u8(0x12).i32(2).u8(0xA1).u8(0x4F).u8(0x3C).u8(0x68)
                        .p("G.Brush.Style").ident("bsClear").p("G.Name").str("Text").p("G.ShowBorder").f()
                        .p("G.Left").int8(0).p("G.Top").int8(0).p("G.Width").int8(100).p("G.Height").int8(50)
                        .p("G.Margin").int8(5).ende().d;

    // 300 characters do not fit the one-byte length of a short string, so tag 0x0C with a 32-bit
    // length is expected even for plain ASCII.
    QTest::newRow("langer Text") << TAufbau([](TSimpleGraph &g, const QString &) {
        g.InsertNode<TTextNode>(QRect(0, 0, 100, 50))->setText(QString(300, u'x'));
    }) << Kopf(1) + B().klasse("TTextNode")
                        .p("ID").int8(1).p("G.Text").u8(0x0C).i32(300).raw(QByteArray(300, 'x'))
                        .p("G.Brush.Style").ident("bsClear").p("G.Name").str("Text").p("G.ShowBorder").f()
                        .p("G.Left").int8(0).p("G.Top").int8(0).p("G.Width").int8(100).p("G.Height").int8(50)
                        .p("G.Margin").int8(5).ende().d;

    // A link stores no G.Left, G.Top, G.Width or G.Height; its position lies entirely in
    // G.BreakPoints, here 20 bytes for two points. Its constructor values for pen width, font,
    // options and sizes differ from the declared defaults and so are all written.
    QTest::newRow("Pfeil") << TAufbau([](TSimpleGraph &g, const QString &) {
        g.InsertLink<TBrennwickLink>(QPoint(10, 10), QPoint(200, 100));
    }) << Kopf(1) + B().klasse("TBrennwickLink")
                        .p("ID").int8(1).p("G.Pen.Width").int8(5)
                        .p("G.Font.Charset").ident("DEFAULT_CHARSET").p("G.Font.Color").ident("clWindowText")
                        .p("G.Font.Height").int8(-13).p("G.Font.Name").str("Arial").p("G.Font.Style").set({})
                        .p("G.ParentFont").f().p("G.Options").set({"goSelectable"})
                        .p("G.Name").str("Pfeil").p("G.ShowBorder").f()
                        .p("G.BeginSize").int8(1).p("G.EndSize").int8(15)
                        .p("G.BreakPoints").bin(Punkte({QPoint(10, 10), QPoint(200, 100)})).ende().d;

    // The last column tells whether the picture stream starts with its own byte count. TBitmap and
    // TJPEGImage have one, while TPngImage and TGIFImage follow the class name directly.
    const struct {
        const char *zeile, *datei, *klasse;
        QByteArray inhalt;
        bool laenge;
    } bilder[] = {
        {"TBitmap", "b.bmp", "TBitmap", BildBytes("bmp"), true},
        {"TJPEGImage", "b.jpg", "TJPEGImage", BildBytes("jpeg"), true},
        {"TPngImage", "b.png", "TPngImage", BildBytes("png"), false},
        {"TGIFImage", "b.gif", "TGIFImage", GifBytes(), false},
    };
    for (const auto &b : bilder) {
        // The file has to exist before Golden() runs the row. The lambda captures the path by
        // value because this variable is gone by then.
        const QString datei = Datei(b.datei, b.inhalt);
        // The expected size is the picture's, not the 100 by 100 of the inserted rectangle:
        // AddBild fits the element to the picture, 6 by 4 for the first three rows.
        const int w = QImage::fromData(b.inhalt).width(), h = QImage::fromData(b.inhalt).height();
        const QByteArray strom = b.laenge ? MitLaenge(b.inhalt) : b.inhalt;
        QTest::newRow(b.zeile) << TAufbau([datei](TSimpleGraph &g, const QString &) {
            g.InsertNode<TBildNode>(QRect(0, 0, 100, 100))->AddBild(datei);
        }) << Kopf(1) + B().klasse("TBildNode")
                            .p("ID").int8(1).p("G.Brush.Style").ident("bsClear").p("G.Name").str("Bild: b")
                            .p("G.ShowBorder").f()
                            .p("G.Left").int8(0).p("G.Top").int8(0).p("G.Width").int8(w).p("G.Height").int8(h)
                            .p("G.Background.Data").bin(Binaer(b.klasse, strom)).ende().d;
    }

    // The background is inserted second but moved to the bottom, so it is written first and keeps
    // ID 2: entries follow the Z-order, not the IDs. A bitmap without content is still stored, as
    // the class name and a length of 0, and must not be confused with having no picture.
    QTest::newRow("leeres Bitmap eines Textes und Z-Ordnung") << TAufbau([](TSimpleGraph &g, const QString &) {
        auto *t = g.InsertNode<TTextNode>(QRect(5, 6, 100, 50));
        t->setBackground(TGraphPicture::LeeresBitmap());
        auto *h = g.InsertNode<THintergrundBild>(QRect(0, 0, 100, 100));
        h->setZOrder(0);
    }) << Kopf(2) + B().klasse("THintergrundBild")
                        .p("ID").int8(2).p("G.Brush.Style").ident("bsClear").p("G.Name").str("Bild")
                        .p("G.ShowBorder").f()
                        .p("G.Left").int8(0).p("G.Top").int8(0).p("G.Width").int8(100).p("G.Height").int8(100)
                        .p("G.NodeOptions").set({"gnoResizable", "gnoShowBackground"}).ende()
                        .klasse("TTextNode")
                        .p("ID").int8(1).p("G.Brush.Style").ident("bsClear").p("G.Name").str("Text")
                        .p("G.ShowBorder").f()
                        .p("G.Left").int8(5).p("G.Top").int8(6).p("G.Width").int8(100).p("G.Height").int8(50)
                        .p("G.Margin").int8(5).p("G.Background.Data").bin(B().ss("TBitmap").i32(0).d).ende().d;
}

// Checks both directions for one row: the graph must write the expected bytes, and a second graph
// must read them and write them again unchanged.
void TstFtvFormat::Golden()
{
    QFETCH(TAufbau, aufbau);
    QFETCH(QByteArray, erwartet);
    TSimpleGraph g;
    aufbau(g, fDir.path());
    const QByteArray geschrieben = g.SaveToStream();
    // QCOMPARE shortens long byte arrays in its message, so both sides are printed in full to make
    // the differing byte findable.
    if (geschrieben != erwartet)
        qWarning() << "geschrieben" << geschrieben.toHex(' ') << "\nerwartet   " << erwartet.toHex(' ');
    QCOMPARE(geschrieben, erwartet);
    // Read, then written again: the same bytes.
    TSimpleGraph gelesen;
    // Reads the hand-built bytes rather than the writer's output, so that reader and writer cannot
    // agree on a shared mistake.
    gelesen.LoadFromStream(erwartet);
    // Must come before the loop, which uses the same index in both graphs.
    QCOMPARE(gelesen.ObjectCount(), g.ObjectCount());
    QCOMPARE(gelesen.SaveToStream(), erwartet);
    for (int i = 0; i < g.ObjectCount(); ++i) {
        QCOMPARE(gelesen.Object(i)->ClassName(), g.Object(i)->ClassName());
        QCOMPARE(gelesen.Object(i)->VisualRect(), g.Object(i)->VisualRect());
        QCOMPARE(gelesen.Object(i)->Visible(), g.Object(i)->Visible());
        // Links are not nodes and have no background to compare; the cast skips them. The second
        // cast needs no check of its own because the class names were compared just above.
        if (auto *n = dynamic_cast<TGraphNode *>(g.Object(i))) {
            auto *m = dynamic_cast<TGraphNode *>(gelesen.Object(i));
            QCOMPARE(m->Background().Klasse(), n->Background().Klasse());
            QCOMPARE(m->Background().Bild().size(), n->Background().Bild().size());
            QCOMPARE(m->Brush(), n->Brush());
        }
    }
}

void TstFtvFormat::StandardwerteFehlen()
{
    TSimpleGraph g;
    auto *b = g.InsertNode<TBildNode>(QRect(0, 0, 100, 100));
    // Taken from a fresh picture element, whose constructor values match the declared defaults for
    // the properties set below. A text element would not do, as its margin starts at 5.
    const QByteArray vorher = g.SaveToStream();
    // Setting values to their defaults writes nothing more.
    b->setAlignment(taCenter);
    b->setLayout(tlCenter);
    b->setMargin(8);
    b->setPenWidth(1);
    b->setOptions({goLinkable, goSelectable, goShowCaption});
    QCOMPARE(g.SaveToStream(), vorher);
    // The names ending in a dot stand for a whole group: no G.Pen. or G.Font. property at all may
    // occur in the bytes.
    for (const char *name : {"G.Alignment", "G.Layout", "G.Margin", "G.Pen.", "G.Options", "G.Visible", "G.Tag",
                             "G.Hint", "G.Text", "G.Font.", "G.ParentFont", "G.NodeOptions", "G.BackgroundMargins",
                             "G.Background.Data", "G.HasCustomData"})
        QVERIFY2(!vorher.contains(name), name);
    // Four plain integers follow the one property name, with no list marks around them. endsWith
    // also fixes the place: this property is the last before the two closing zeros.
    b->setBackgroundMargins({1, 2, 3, 4});
    QVERIFY(g.SaveToStream().endsWith(B().p("G.BackgroundMargins").int8(1).int8(2).int8(3).int8(4).ende().d));
}

void TstFtvFormat::GespeicherteWerteUeberKonstruktorwerte()
{
    // A text entry without Margin and Brush keeps its constructor values; stored ones win.
    const QByteArray daten = Kopf(1) + B().klasse("TTextNode")
                                           .p("ID").int8(9).p("G.Hint").str("K\xE4se \x80").p("G.Visible").f().p("G.Name").str("Preis")
                                           .p("G.ShowBorder").t().p("G.Left").int16(-300).p("G.Top").int32(70000)
                                           .p("G.Width").int8(20).p("G.Height").int8(30).ende().d;
    // The stream mixes all three integer widths: 20 fits int8, -300 needs int16, and 70000 is
    // above 32767 and needs int32. The rectangle compared below shows that sign and width survive.
    TSimpleGraph g;
    g.LoadFromStream(daten);
    auto *t = dynamic_cast<TTextNode *>(g.Object(0));
    QVERIFY(t);
    QCOMPARE(t->ID(), 9u);
    // Neither value is in the stream; both come from the constructor, which the reader must leave
    // alone when a property is missing.
    QCOMPARE(t->Margin(), 5);
    QCOMPARE(t->Brush().Style(), bsClear);
    QCOMPARE(t->Visible(), false);
    QCOMPARE(t->ShowBorder(), true);
    QCOMPARE(t->Name(), QStringLiteral("Preis"));
    QCOMPARE(t->Hint(), QString::fromUtf8("Käse €")); // short strings of Windows writers are Windows-1252
    QCOMPARE(t->BoundsRect(), QRect(-300, 70000, 20, 30));
    QCOMPARE(t->Typ(), bntText);
    // Font height at 96 dpi: -27 is 20 points.
    TGraphFont f;
    // 27 * 72 / 96 = 20.25, rounded to 20. Together with the font row above, this shows that 20
    // points survive the way to pixels and back.
    f.Height = -27;
    QCOMPARE(f.Size(), 20);
}

void TstFtvFormat::DoppelteIDsWerdenAbgeglichen()
{
    // Builds a minimal picture entry in which only the ID varies.
    const auto eintrag = [](int id) {
        return B().klasse("TBildNode").p("ID").int8(id).p("G.ShowBorder").f().p("G.Left").int8(0).p("G.Top").int8(0)
            .p("G.Width").int8(10).p("G.Height").int8(10).ende().d;
    };
    TSimpleGraph g;
    // The first 7 keeps its number and the second gets a new one. The 3 comes later in the stream
    // but must keep its number too, so a replacement may not collide with an ID that is still to
    // follow.
    g.LoadFromStream(Kopf(3) + eintrag(7) + eintrag(7) + eintrag(3));
    QCOMPARE(g.Object(0)->ID(), 7u);
    QCOMPARE(g.Object(1)->ID(), 4u); // 3 elements + 1, raised past the taken 3
    QCOMPARE(g.Object(2)->ID(), 3u);
}

void TstFtvFormat::Lesefehler_data()
{
    QTest::addColumn<QByteArray>("daten");
    QTest::addColumn<QString>("meldung");
    // A valid stream with one entry, from which several rows below are cut or altered, so that
    // each has just the one defect under test.
    const QByteArray gut = Kopf(1) + B().klasse("TTextNode").p("ID").int8(1).p("G.ShowBorder").f()
                                         .p("G.Left").int8(0).p("G.Top").int8(0).p("G.Width").int8(10)
                                         .p("G.Height").int8(10).ende().d;
    // Only the signature is exchanged; mid(4) keeps the count and the entry.
    QTest::newRow("Signatur") << QByteArray("0.GX") + gut.mid(4) << "Invalid stream content";
    QTest::newRow("zu kurz fuer Signatur") << QByteArray("0.") << "Invalid stream content";
    // Removes the two closing zeros and the value of G.Height, so the data ends right after an
    // integer tag.
    QTest::newRow("abgeschnitten") << gut.left(gut.size() - 3) << "Stream-Lesefehler";
    // The header announces far more entries than the single one that follows.
    QTest::newRow("Anzahl zu gross") << Kopf(100000000) + gut.mid(8) << "Stream-Lesefehler";
    QTest::newRow("Anzahl negativ") << Kopf(-1) << "Stream-Lesefehler";
    // Bytes left over after the announced number of entries are an error too, with a message
    // different from that for missing bytes.
    QTest::newRow("Anzahl zu klein") << Kopf(0) + gut.mid(8) << "Ungültiges Stream-Format";
    QTest::newRow("unbekannte Klasse") << Kopf(1) + B().klasse("TButton").ende().d << "Klasse TButton nicht gefunden";
    // The name length is the largest signed 32-bit number, and doubling it to get bytes would
    // overflow 32 bits. It has to be checked against the 40 bytes actually there.
    QTest::newRow("Klassenname riesig") << Kopf(1) + B().i32(0x7FFFFFFF).d + QByteArray(40, 'A')
                                        << "Stream-Lesefehler";
    QTest::newRow("unbekannte Eigenschaft") << Kopf(1) + B().klasse("TTextNode").p("G.Unsinn").int8(1).ende().d
                                            << "Eigenschaft G.Unsinn existiert nicht";
    // The property exists, but a string cannot be turned into the integer it needs.
    QTest::newRow("falscher Werttyp") << Kopf(1) + B().klasse("TTextNode").p("G.Left").str("x").ende().d
                                      << "Ungültiger Eigenschaftswert";
    QTest::newRow("unbekannter Bezeichner") << Kopf(1) + B().klasse("TTextNode").p("G.Alignment").ident("taBlock").ende().d
                                            << "Ungültiger Eigenschaftswert";
    QTest::newRow("String-Laenge riesig") << Kopf(1) + B().klasse("TTextNode").p("G.Text").u8(0x0C).i32(0x7FFFFFF0).raw("abc").ende().d
                                          << "Stream-Lesefehler";
    // The length before the data is right, so the read gets as far as the decoder, which has to
    // reject the content.
    QTest::newRow("Bild dekodiert nicht") << Kopf(1) + B().klasse("TBildNode").p("G.Background.Data")
                                                 .bin(Binaer("TJPEGImage", MitLaenge("kein jpeg"))).ende().d
                                          << "Das Bild vom Typ \"TJPEGImage\" ist ungültig.";
    // The last 12 bytes of a PNG are its closing IEND chunk. Without it the end of the picture
    // cannot be found, though the image data before it is whole.
    QTest::newRow("PNG ohne Ende") << Kopf(1) + B().klasse("TBildNode").p("G.Background.Data")
                                          .bin(Binaer("TPngImage", BildBytes("png").chopped(12))).ende().d
                                   << "Das Bild vom Typ \"TPngImage\" ist ungültig.";
    // The count claims 5000 bytes, more than the small bitmap has, so this fails as a read error
    // and not as an invalid picture.
    QTest::newRow("Bildlaenge passt nicht") << Kopf(1) + B().klasse("TBildNode").p("G.Background.Data")
                                                   .bin(Binaer("TBitmap", B().i32(5000).raw(BildBytes("bmp")).d)).ende().d
                                            << "Stream-Lesefehler";
    QTest::newRow("unbekannter Bildtyp") << Kopf(1) + B().klasse("TBildNode").p("G.Background.Data")
                                                .bin(Binaer("TMetafile", "xyz")).ende().d
                                         << "Unbekannter Bildtyp \"TMetafile\"";
    // Three points need 4 + 3 * 8 = 28 bytes, but the value has only 12: the count and one pair.
    QTest::newRow("Punktzahl passt nicht") << Kopf(1) + B().klasse("TBrennwickLink").p("G.BreakPoints")
                                                  .bin(B().i32(3).i32(1).i32(2).d).ende().d
                                           << "Ungültiger Eigenschaftswert";
    // The smallest integer has no positive counterpart: a range check by absolute value lets it pass.
    QTest::newRow("Knickpunkt kleinste Zahl") << Kopf(1) + B().klasse("TBrennwickLink").p("G.BreakPoints")
                                                     .bin(B().i32(2).i32(qint32(0x80000000)).i32(0).i32(10).i32(10).d)
                                                     .ende().d
                                              << "Ungültiger Eigenschaftswert";
    QTest::newRow("Kinder") << Kopf(1) + B().klasse("TTextNode").u8(0).u8(1).d << "Ungültiges Stream-Format";
}

// A failed load must leave the graph as it was. Each row therefore starts from a graph with
// content and checks that content after the exception.
void TstFtvFormat::Lesefehler()
{
    QFETCH(QByteArray, daten);
    QFETCH(QString, meldung);
    TSimpleGraph g;
    auto *t = g.InsertNode<TTextNode>(QRect(0, 0, 50, 50));
    t->setText("bleibt");
    // Inserting and setting the text marked the graph as changed; cleared here so that the last
    // check can tell whether the failed load touched the flag.
    g.setModified(false);
    try {
        g.LoadFromStream(daten);
        QFAIL("the damaged stream was read");
    } catch (const TStreamFehler &e) {
        QCOMPARE(QString::fromUtf8(e.what()), meldung);
    }
    QCOMPARE(g.ObjectCount(), 1);
    // Compares the pointer, not the content: the very same element must still be there, not a
    // rebuilt copy.
    QCOMPARE(g.Object(0), t);
    QCOMPARE(t->Text(), QStringLiteral("bleibt"));
    QVERIFY(!g.Modified());
}

void TstFtvFormat::DateiRundreise()
{
    TSimpleGraph g;
    g.InsertNode<THintergrundBild>(QRect(0, 0, 1920, 1080))->AddBild("clYellow");
    g.InsertNode<TTextNode>(QRect(100, 100, 300, 80))->setText("Sonderangebot");
    g.InsertLink<TBrennwickLink>(QPoint(50, 50), QPoint(400, 300));
    // Inserting sets the flag, and a successful save clears it. Without this check the one after
    // saving could pass on a flag that was never set.
    QVERIFY(g.Modified());
    const QString datei = fDir.filePath("rund.ftv");
    g.SaveToFile(datei);
    QVERIFY(!g.Modified());
    TSimpleGraph h;
    h.LoadFromFile(datei);
    QCOMPARE(h.SaveToStream(), g.SaveToStream());
    // A file that cannot be opened raises TDateiFehler, a different type from the TStreamFehler
    // expected for damaged content.
    QVERIFY_THROWS_EXCEPTION(TDateiFehler, h.LoadFromFile(fDir.filePath("fehlt.ftv")));
    // Saving does not create missing folders.
    QVERIFY_THROWS_EXCEPTION(TDateiFehler, g.SaveToFile(fDir.filePath("kein/ordner/x.ftv")));
}

void TstFtvFormat::KonstruktorwerteKommenNichtZurueck()
{
    // White is the brush colour's default and is not stored; the solid style must be,
    // or the element would read back clear (its constructor's style).
    TSimpleGraph g;
    auto *b = g.InsertNode<TBildNode>(QRect(0, 0, 100, 100));
    b->AddBild("clWhite");
    QCOMPARE(b->Brush().Style(), bsSolid);
    TSimpleGraph h;
    h.LoadFromStream(g.SaveToStream());
    QCOMPARE(h.Object(0)->Brush().Style(), bsSolid);
    QCOMPARE(h.Object(0)->Brush().Color(), clWhite);
    QCOMPARE(h.SaveToStream(), g.SaveToStream());
    // The same for a name emptied by the user: it must not come back as "Bild".
    b->setName(QString());
    TSimpleGraph k;
    k.LoadFromStream(g.SaveToStream());
    QCOMPARE(k.Object(0)->Name(), QString());
    // Values equal to the declared default but not to the constructor's.
    TSimpleGraph m;
    auto *t = m.InsertNode<TTextNode>(QRect(0, 0, 50, 50));
    // 8 is the declared default, but the text constructor sets 5. Leaving the value out for being
    // the default would bring back 5.
    t->setMargin(8);
    auto *l = m.InsertLink<TBrennwickLink>(QPoint(0, 0), QPoint(50, 50));
    // The link starts with pen width 5, only goSelectable and end size 15, as the "Pfeil" row
    // shows. The values set here all differ from those and must survive the round trip.
    l->setPenWidth(1);
    l->setOptions({goLinkable, goSelectable, goShowCaption});
    l->setEndSize(6);
    TSimpleGraph n;
    n.LoadFromStream(m.SaveToStream());
    // The casts rely on the insertion order being kept: text first, link second.
    QCOMPARE(static_cast<TTextNode *>(n.Object(0))->Margin(), 8);
    auto *l2 = static_cast<TBrennwickLink *>(n.Object(1));
    QCOMPARE(l2->Pen().Width, 1);
    QCOMPARE(l2->Options(), (TGraphObjectOptions{goLinkable, goSelectable, goShowCaption}));
    QCOMPARE(l2->EndSize(), 6);
    QCOMPARE(n.SaveToStream(), m.SaveToStream());
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// below, after the definition.
QTEST_MAIN(TstFtvFormat)
#include "tst_ftvformat.moc"
