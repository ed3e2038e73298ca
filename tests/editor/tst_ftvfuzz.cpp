// Damaged documents: valid slide files and old ".dat" files are mutated thousands of
// times with a fixed seed (bit flips, truncation, length fields, inserted and removed
// bytes). Every read must end in success or a clean error, never a crash or a hang.
#include "altimport.h"
#include "editortools.h"
#include "ftvstream.h"
#include "graphzeichnen.h"
#include "simplegraph.h"
#include "tools.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <random>

namespace {
QByteArray Bilddaten(const char *format, QSize groesse)
{
    QImage bild(groesse, QImage::Format_ARGB32);
    bild.fill(QColor(200, 80, 20, 255));
    QByteArray d;
    QBuffer b(&d);
    b.open(QIODevice::WriteOnly);
    bild.save(&b, format);
    return d;
}

QByteArray Gif()
{
    return QByteArray::fromHex("474946383961010001008000000000" "00ffffff" "21f90401000000" "00"
                               "2c000000000100010000" "02024401" "00" "3b");
}

// Small documents with every kind of element and value.
QList<QByteArray> Vorlagen(const QString &ordner)
{
    QList<QByteArray> l;
    auto datei = [&](const QString &name, const QByteArray &inhalt) {
        QFile f(ordner + name);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        return ordner + name;
    };
    {
        TSimpleGraph g;
        g.InsertNode<THintergrundBild>(QRect(0, 0, 120, 80))->AddBild("clSkyBlue");
        auto *t = g.InsertNode<TTextNode>(QRect(5, 5, 100, 40));
        t->setText(QString::fromUtf8("Äpfel 1,99 € – frisch"));
        TGraphFont f = t->Font();
        f.Name = "Liberation Sans";
        f.setSize(14);
        f.Style = {fsBold};
        f.Color = 0x00336699;
        t->setFont(f);
        auto *l2 = g.InsertLink<TBrennwickLink>(QPoint(10, 10), QPoint(90, 60));
        l2->setText("Pfeil");
        l2->setOptions({goSelectable, goShowCaption});
        l.append(g.SaveToStream());
    }
    {
        TSimpleGraph g;
        g.InsertNode<TBildNode>(QRect(0, 0, 10, 10))->AddBild(datei("a.bmp", Bilddaten("bmp", QSize(8, 6))));
        g.InsertNode<TBildNode>(QRect(20, 0, 10, 10))->AddBild(datei("a.png", Bilddaten("png", QSize(7, 5))));
        l.append(g.SaveToStream());
    }
    {
        TSimpleGraph g;
        g.InsertNode<TBildNode>(QRect(0, 0, 10, 10))->AddBild(datei("a.jpg", Bilddaten("jpeg", QSize(16, 8))));
        g.InsertNode<TBildNode>(QRect(0, 0, 10, 10))->AddBild(datei("a.gif", Gif()));
        auto *t = g.InsertNode<TTextNode>(QRect(0, 0, 30, 30));
        t->setText(QString(300, u'x'));
        t->setBackgroundMargins({1, 2, 3, 4});
        l.append(g.SaveToStream());
    }
    return l;
}

// A document of aAnzahl entries of one class, each with the properties aEigenschaften
// writes; written entry by entry, as a hostile file would be, not through a canvas.
QByteArray Dokument(int aAnzahl, const QString &aKlasse,
                    const std::function<void(TStreamSchreiber &, int)> &aEigenschaften)
{
    QByteArray d;
    TStreamSchreiber s(d);
    s.Int32(qint32(TSimpleGraph::StreamSignature));
    s.Int32(aAnzahl);
    for (int i = 0; i < aAnzahl; ++i) {
        s.UTF16(aKlasse);
        s.Roh("TPF0");
        s.ShortString("TGraphStreamableObject");
        s.ShortString(QByteArray());
        aEigenschaften(s, i);
        s.Byte(0);
        s.Byte(0);
    }
    return d;
}

QString Woerter(int aAnzahl)
{
    QStringList w;
    for (int i = 0; i < aAnzahl; ++i)
        w << QStringLiteral("Wort%1").arg(i % 97);
    return w.join(u' ');
}

QByteArray Mutiere(QByteArray d, std::mt19937 &zufall)
{
    auto zahl = [&](int bis) { return int(zufall() % quint32(qMax(1, bis))); };
    const int art = zahl(7);
    if (d.isEmpty())
        return d;
    switch (art) {
    case 0: // bit flips
        for (int i = 0, n = 1 + zahl(8); i < n; ++i)
            d[zahl(int(d.size()))] ^= char(1 << zahl(8));
        break;
    case 1: // truncation
        d.truncate(zahl(int(d.size())));
        break;
    case 2: { // a length or count field
        static const qint32 werte[] = {0, -1, 1, 255, 256, 0x7FFFFFFF, qint32(0x80000000), 1000000, 70000};
        const int pos = zahl(int(d.size()) - 3);
        qint32 w = werte[zahl(9)];
        if (zahl(3) == 0)
            w = qint32(zufall());
        if (pos >= 0 && pos + 4 <= d.size())
            qToLittleEndian(w, d.data() + pos);
        break;
    }
    case 3: // a value type byte
        d[zahl(int(d.size()))] = char(zahl(0x16));
        break;
    case 4: // inserted bytes
        d.insert(zahl(int(d.size())), QByteArray(1 + zahl(16), char(zahl(256))));
        break;
    case 5: // removed bytes
        d.remove(zahl(int(d.size())), 1 + zahl(16));
        break;
    default: { // a copied stretch
        const int von = zahl(int(d.size()));
        const QByteArray stueck = d.mid(von, 1 + zahl(64));
        d.insert(zahl(int(d.size())), stueck);
        break;
    }
    }
    return d;
}
} // namespace

class TstFtvFuzz : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        RegistriereBrennwickKlassen();
        // Damaged pictures are expected here; their decoder warnings are noise.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    }
    void Dokumente();
    void AlteDateien();
    void FeindseligeDokumente_data();
    void FeindseligeDokumente();
};

void TstFtvFuzz::Dokumente()
{
    QTemporaryDir dir;
    const QList<QByteArray> vorlagen = Vorlagen(dir.path() + "/");
    std::mt19937 zufall(20240203);
    int gelesen = 0, abgelehnt = 0;
    TSimpleGraph g;
    g.InsertNode<TTextNode>(QRect(0, 0, 10, 10))->setText("vorher");
    for (int i = 0; i < 6000; ++i) {
        const QByteArray daten = Mutiere(vorlagen[i % vorlagen.size()], zufall);
        try {
            TSimpleGraph neu;
            neu.LoadFromStream(daten);
            neu.SaveToStream();
            if (neu.GraphBounds().width() < 400 && neu.GraphBounds().height() < 400)
                neu.Render();
            ++gelesen;
        } catch (const TStreamFehler &) {
            ++abgelehnt;
        }
        // Clipboard data is the same stream without the signature.
        try {
            g.PasteFromStream(daten.mid(4));
            while (g.ObjectCount() > 1)
                g.Delete(g.Object(g.ObjectCount() - 1));
        } catch (const TStreamFehler &) {
        }
    }
    QCOMPARE(g.ObjectCount(), 1);
    QCOMPARE(g.Object(0)->Text(), QStringLiteral("vorher"));
    qInfo("%d read, %d refused", gelesen, abgelehnt);
    QVERIFY(abgelehnt > 1000);
    QVERIFY(gelesen > 100);
}

void TstFtvFuzz::AlteDateien()
{
    QTemporaryDir dir;
    const QString o = dir.path() + "/";
    QByteArray dat;
    for (int art : {1, 2, 1}) {
        QByteArray s(ObjektSaveRecGroesse, '\0');
        s[0] = char(art);
        qToLittleEndian<qint32>(30, s.data() + 4);
        qToLittleEndian<qint32>(40, s.data() + 8);
        qToLittleEndian<qint32>(12, s.data() + 28);
        s[32] = 5;
        s.replace(33, 5, "Arial");
        dat += s;
    }
    QImage b(6, 6, QImage::Format_RGB32);
    b.fill(Qt::magenta);
    b.save(o + "2.bmp", "bmp");
    b.save(o + "Hintergrund.bmp", "bmp");
    QFile(o + "Memo_1.txt").open(QIODevice::WriteOnly);
    std::mt19937 zufall(4711);
    int gelesen = 0, abgelehnt = 0;
    for (int i = 0; i < 1500; ++i) {
        QByteArray daten = Mutiere(dat, zufall);
        {
            QFile f(o + "alt.dat");
            f.open(QIODevice::WriteOnly);
            f.write(daten);
        }
        try {
            TImportListe liste;
            LeseImportDatei(o + "alt.dat", liste);
            TSimpleGraph g;
            ImportListe(g, liste, o);
            g.SaveToStream();
            ++gelesen;
        } catch (const TDateiFehler &) {
            ++abgelehnt;
        }
    }
    qInfo("%d read, %d refused", gelesen, abgelehnt);
    QVERIFY(gelesen > 100);
    QVERIFY(abgelehnt > 100);
}

void TstFtvFuzz::FeindseligeDokumente_data()
{
    QTest::addColumn<QByteArray>("daten");
    QTest::addColumn<QString>("fehler"); // part of the refusal; empty when the document must be read

    const auto text = [](TStreamSchreiber &s, int i) {
        s.Name("G.Text");
        s.String(QStringLiteral("x"));
        s.Name("G.Left");
        s.Integer(i % 500);
    };
    QTest::newRow("8000 Elemente ohne ID") << Dokument(8000, "TTextNode", text) << QString();
    QTest::newRow("8000 Elemente mit einer ID") << Dokument(8000, "TTextNode", [&](TStreamSchreiber &s, int i) {
        s.Name("ID");
        s.Integer(7);
        text(s, i);
    }) << QString();
    // A negative margin makes the text area far wider than the slide: one line of all words.
    QTest::newRow("40000 Wörter, negativer Rand") << Dokument(1, "TTextNode", [](TStreamSchreiber &s, int) {
        s.Name("G.Text");
        s.String(Woerter(40000));
        s.Name("G.Width");
        s.Integer(101);
        s.Name("G.Height");
        s.Integer(101);
        s.Name("G.Margin");
        s.Integer(-1000000);
    }) << QString();
    {
        // An old slide's one-line memo of 30 KB: the element is exactly as wide as its line.
        TSimpleGraph g;
        auto *t = g.InsertNode<TTextNode>(QRect(0, 0, 10, 10));
        const QString zeile = Woerter(5000);
        t->setText(zeile);
        TEditorTools::BerechneTextGroesse(t, {zeile});
        QTest::newRow("Memozeile von 30 KB") << g.SaveToStream() << QString();
    }
    {
        // Each picture is allowed on its own; together they are more than a document may decode.
        QImage bild(4200, 4200, QImage::Format_Grayscale8);
        bild.fill(90);
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        bild.save(&b, "png");
        QByteArray daten;
        daten.append(char(9)).append("TPngImage").append(png);
        QTest::newRow("vier große Bilder") << Dokument(4, "TBildNode", [&](TStreamSchreiber &s, int) {
            s.Name("G.Background.Data");
            s.Binary(daten);
        }) << QStringLiteral("zusammen zu groß (mehr als 64 Megapixel)");
    }
}

void TstFtvFuzz::FeindseligeDokumente()
{
    QFETCH(QByteArray, daten);
    QFETCH(QString, fehler);
    QElapsedTimer uhr;
    uhr.start();
    TSimpleGraph g;
    try {
        g.LoadFromStream(daten);
        QVERIFY2(fehler.isEmpty(), "read, but must be refused");
        QSet<quint32> ids;
        for (const auto &o : g.Objects())
            ids.insert(o->ID());
        QCOMPARE(ids.size(), g.ObjectCount());
        QVERIFY(!ids.contains(0));
        TSimpleGraph wieder;
        wieder.LoadFromStream(g.SaveToStream());
        QCOMPARE(wieder.ObjectCount(), g.ObjectCount());
        // Drawn as the editor's view draws it, whatever its size; rendering may refuse a
        // slide too large for one bitmap, and that refusal is a clean end too.
        QImage bild(256, 256, QImage::Format_RGB32);
        QPainter p(&bild);
        g.Zeichne(p);
        p.end();
        try {
            g.Render();
        } catch (const TStreamFehler &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("zu groß zum Rendern")), e.what());
        }
    } catch (const TStreamFehler &e) {
        QVERIFY2(!fehler.isEmpty() && QString::fromUtf8(e.what()).contains(fehler), e.what());
    }
    // A deadline, not a figure: the work takes a fraction of a second, the faults took
    // from ten seconds to minutes.
    QVERIFY2(uhr.elapsed() < 10000, qPrintable(QStringLiteral("%1 ms").arg(uhr.elapsed())));
}

QTEST_MAIN(TstFtvFuzz)
#include "tst_ftvfuzz.moc"
