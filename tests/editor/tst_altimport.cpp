// Import of previous-version slides: reading the old folder into the list and
// building a document from it.
#include "altimport.h"
#include "graphzeichnen.h"
#include "simplegraph.h"
#include "tools.h"

#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {
// Builds one record of the old format as raw bytes, so that records joined with + make a whole
// file. The box is always 80 wide and 50 high, and it is stored as edges: left 100 and top 40 give
// a right edge of 180 and a bottom edge of 90. Bytes no argument covers stay zero.
QByteArray Satz(int art, int left, int top, int style = 0, TColor farbe = 0, int groesse = 0,
                const QByteArray &schrift = QByteArray())
{
    QByteArray d(ObjektSaveRecGroesse, '\0');
    // Writes the low byte first whatever the byte order of the machine, so the test data is the
    // same everywhere.
    auto i32 = [&](int pos, qint32 v) { qToLittleEndian(v, d.data() + pos); };
    d[0] = char(art);
    i32(4, top);
    i32(8, left);
    i32(12, top + 50);  // Height: bottom edge
    i32(16, left + 80); // width: right edge
    d[20] = char(style);
    i32(24, qint32(farbe));
    i32(28, groesse);
    // The font name is a length byte followed by its characters. The replacement is as long as
    // what it replaces, so the record keeps its size. The name must end before offset 288, or the
    // colour written next would overwrite it.
    d[32] = char(schrift.size());
    d.replace(33, schrift.size(), schrift);
    i32(288, 0x00FFFFFF);
    return d;
}

// Writes the bytes unchanged: without text mode, line ends and byte order marks arrive as given. A
// failed or short write ends the whole run, because a check macro in a helper would only leave the
// helper and let the test go on.
void Schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        qFatal("cannot write %s", qPrintable(pfad));
}

// Paints the middle half of each side in a second colour. With 60 x 40 that is x 15 to 44 and y 10
// to 29, so the pixel at (1, 1) belongs to the border.
void Bmp(const QString &pfad, QSize groesse, QRgb rand, QRgb mitte)
{
    QImage b(groesse, QImage::Format_RGB32);
    b.fill(rand);
    for (int y = groesse.height() / 4; y < groesse.height() * 3 / 4; ++y)
        for (int x = groesse.width() / 4; x < groesse.width() * 3 / 4; ++x)
            b.setPixel(x, y, mitte);
    if (!b.save(pfad, "bmp"))
        qFatal("cannot write %s", qPrintable(pfad));
}
} // namespace

// The tests write an old folder, read it with LeseImportDatei and turn the list into elements with
// ImportListe. Entry 0 of the list stands for the background and the records follow from entry 1.
// That number also names the files beside the record file: Memo_1.txt belongs to the first record
// if it is a text, 2.bmp to the second if it is a picture.
class TstAltImport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegistriereBrennwickKlassen(); }
    void LeereDatei_data();
    void LeereDatei();
    void TexteUndBild();
    void FehlendesMemoGibtLeerenText();
    void Textkodierung_data();
    void Textkodierung();
    void Fehler_data();
    void Fehler();
};

void TstAltImport::LeereDatei_data()
{
    QTest::addColumn<bool>("mitHintergrund");
    QTest::newRow("mit Hintergrund") << true;
    QTest::newRow("ohne Hintergrund") << false;
}

void TstAltImport::LeereDatei()
{
    QFETCH(bool, mitHintergrund);
    QTemporaryDir dir;
    Schreibe(dir.filePath("alt.dat"), QByteArray());
    if (mitHintergrund)
        Bmp(dir.filePath("Hintergrund.bmp"), QSize(640, 480), qRgb(0, 0, 128), qRgb(0, 0, 128));
    TImportListe liste;
    LeseImportDatei(dir.filePath("alt.dat"), liste);
    // Even a file without records gives one entry, the one for the background.
    QCOMPARE(liste.size(), size_t(1));
    QCOMPARE(liste[0]->Objekt.Art, quint8(oaNone));
    QCOMPARE(liste[0]->Img, mitHintergrund ? dir.filePath("Hintergrund.bmp") : QString());
    TSimpleGraph g;
    const TImportErgebnis e = ImportListe(g, liste, dir.path() + "/Filiale/");
    // The document name is made up by the import, so only its folder and its extension are fixed.
    QVERIFY(e.Dokumentname.startsWith(dir.path() + "/Filiale/"));
    QVERIFY(e.Dokumentname.endsWith(".ftv"));
    QCOMPARE(e.HatBild, mitHintergrund);
    QCOMPARE(e.HatHintergrund, mitHintergrund);
    QCOMPARE(g.ObjectCount(), mitHintergrund ? 1 : 0);
    if (mitHintergrund) {
        auto *h = dynamic_cast<THintergrundBild *>(g.Object(0));
        QVERIFY(h);
        QCOMPARE(h->BoundsRect(), QRect(0, 0, 640, 480));
        QCOMPARE(h->NodeOptions(), TGraphNodeOptions{gnoShowBackground});
        QCOMPARE(h->Name(), QStringLiteral("Hintergrundbild"));
        QVERIFY(g.Modified());
    }
}

void TstAltImport::TexteUndBild()
{
    QTemporaryDir dir;
    // Three records become entries 1 to 3, hence Memo_1, 2.bmp and Memo_3 below.
    Schreibe(dir.filePath("Angebot.dat"),
             Satz(oaText, 100, 40, 5, 0x000000FF, 20, "Liberation Sans") + Satz(oaArtikelbild, 300, 200)
                 + Satz(oaText, 10, 500, 2, clNavy, 12, "Liberation Serif"));
    Bmp(dir.filePath("Hintergrund.bmp"), QSize(800, 600), qRgb(0, 200, 0), qRgb(0, 200, 0));
    Schreibe(dir.filePath("Memo_1.txt"), "\xEF\xBB\xBF\xC3\x84pfel\r\nBirnen aus dem Alten Land\r\n");
    // No byte order mark here: E4 and 80 have to be read as Windows-1252, giving ä and €.
    Schreibe(dir.filePath("Memo_3.txt"), "K\xE4se 0,99 \x80");
    Bmp(dir.filePath("2.bmp"), QSize(60, 40), qRgb(255, 0, 255), qRgb(0, 0, 255));
    // A text file with the number of a picture entry must be ignored.
    Schreibe(dir.filePath("2.txt"), "not read");

    TImportListe liste;
    LeseImportDatei(dir.filePath("Angebot.dat"), liste);
    QCOMPARE(liste.size(), size_t(4));
    QCOMPARE(liste[1]->Txt, QString::fromUtf8("Äpfel\r\nBirnen aus dem Alten Land\r\n"));
    QCOMPARE(liste[1]->Img, QString());
    QCOMPARE(liste[2]->Img, dir.filePath("2.bmp"));
    QCOMPARE(liste[2]->Txt, QString());
    // The file has no line end, yet the text gets one. Memo_1 already ends with one and gets no
    // second.
    QCOMPARE(liste[3]->Txt, QString::fromUtf8("Käse 0,99 €\r\n"));
    QCOMPARE(liste[1]->Objekt.f_Name, QStringLiteral("Liberation Sans"));
    QCOMPARE(liste[1]->Objekt.Left, 100);
    QCOMPARE(liste[1]->Objekt.Top, 40);
    QCOMPARE(liste[1]->Objekt.hg_Color, TColor(0x00FFFFFF));

    TSimpleGraph g;
    const TImportErgebnis e = ImportListe(g, liste, dir.path() + "/");
    QVERIFY(e.HatBild);
    QCOMPARE(g.ObjectCount(), 4);
    QVERIFY(dynamic_cast<THintergrundBild *>(g.Object(0)));
    auto *t1 = dynamic_cast<TTextNode *>(g.Object(1));
    auto *b = dynamic_cast<TBildNode *>(g.Object(2));
    auto *t3 = dynamic_cast<TTextNode *>(g.Object(3));
    // Stops here if a cast gave null, before the pointers are used.
    QVERIFY(t1 && b && t3);
    // Style 5 = bold and underlined.
    QCOMPARE(t1->Font().Style, (TFontStyles{fsBold, fsUnderline}));
    QCOMPARE(t1->Font().Size(), 20);
    QCOMPARE(t1->Font().Color, TColor(0x000000FF));
    QCOMPARE(t1->Font().Name, QStringLiteral("Liberation Sans"));
    QCOMPARE(t1->Name(), QStringLiteral("Text"));
    QCOMPARE(t1->Alignment(), taLeftJustify);
    QCOMPARE(t1->Layout(), tlTop);
    QCOMPARE(t1->BoundsRect().topLeft(), QPoint(100, 40));
    const QFontMetrics fm(SchriftAus(t1->Font()));
    // The text has two lines, and its final line end adds no third. Measuring with the element's
    // own font keeps the expected height right on machines with other fonts.
    QCOMPARE(t1->Height(), 2 * fm.height() + 2 * t1->Margin());
    QCOMPARE(t3->Font().Style, TFontStyles{fsItalic});
    QCOMPARE(t3->BoundsRect().topLeft(), QPoint(10, 500));
    // Only the position comes from the record. The size is that of the picture file, 60 x 40, not
    // the 80 x 50 box.
    QCOMPARE(b->BoundsRect(), QRect(300, 200, 60, 40));
    QCOMPARE(b->Name(), QStringLiteral("Bild: Import 2"));
    // Magenta (the colour at (1, 1)) is transparent: the green background shows.
    const QImage bild = g.Render();
    // The picture starts at (300, 200), so this is its pixel (5, 3), in the magenta border. The
    // next one is its pixel (30, 20), in the blue middle.
    QCOMPARE(bild.pixel(305, 203), qRgb(0, 200, 0));
    QCOMPARE(bild.pixel(330, 220), qRgb(0, 0, 255));
    // ... and stays so when the document is stored and read again.
    TSimpleGraph neu;
    neu.LoadFromStream(g.SaveToStream());
    QCOMPARE(neu.Render().pixel(305, 203), qRgb(0, 200, 0));
}

void TstAltImport::FehlendesMemoGibtLeerenText()
{
    QTemporaryDir dir;
    Schreibe(dir.filePath("t.dat"), Satz(oaText, 5, 6, 0, 0, 10, "Arial"));
    TImportListe liste;
    LeseImportDatei(dir.filePath("t.dat"), liste);
    QCOMPARE(liste[1]->Txt, QString());
    TSimpleGraph g;
    ImportListe(g, liste, dir.path() + "/");
    // Without a background picture entry 0 adds no element, so the text is object 0 although it is
    // entry 1 of the list.
    QCOMPARE(g.ObjectCount(), 1);
    QCOMPARE(g.Object(0)->Text(), QString());
}

void TstAltImport::Textkodierung_data()
{
    QTest::addColumn<QByteArray>("daten");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTF-8 BOM") << QByteArray("\xEF\xBB\xBF\xE2\x82\xAC") << QStringLiteral("€");
    // The length is given because the data holds a zero byte, at which a plain C string would end.
    QTest::newRow("UTF-16LE BOM") << QByteArray("\xFF\xFE\xAC\x20\x41\x00", 6) << QStringLiteral("€A");
    QTest::newRow("UTF-16BE BOM") << QByteArray("\xFE\xFF\x20\xAC\x00\x41", 6) << QStringLiteral("€A");
    QTest::newRow("Windows-1252") << QByteArray("\x80\xE4\xDF\x93x\x94") << QString::fromUtf8("€äß“x”");
}

void TstAltImport::Textkodierung()
{
    QFETCH(QByteArray, daten);
    QTEST(DekodiereAltText(daten), "text");
}

void TstAltImport::Fehler_data()
{
    QTest::addColumn<QByteArray>("dat");
    QTest::addColumn<bool>("mitBild");
    QTest::addColumn<bool>("beimLesen");
    QTest::addColumn<QString>("meldung"); // part of the error text
    // 200 bytes are less than one record, so reading itself has to fail.
    QTest::newRow("halber Datensatz") << Satz(oaText, 0, 0).left(200) << false << true
                                      << "ist keine Bilddatei der Vorversion";
    // Reading accepts a missing picture; the error comes only when the document is built.
    QTest::newRow("Bild fehlt") << Satz(oaLogo, 0, 0) << false << false << "1.bmp\" fehlt.";
    // A record of kind 0 is a background: its picture must not be taken for a colour name.
    QTest::newRow("Hintergrundbild fehlt") << Satz(oaNone, 0, 0) << false << false << "1.bmp\" fehlt.";
    // The file exists and starts like a bitmap but holds no image, which gives a different message
    // from a missing one.
    QTest::newRow("Bild kaputt") << Satz(oaImportBild, 0, 0) << true << false << "1.bmp\" kann nicht geladen werden";
}

void TstAltImport::Fehler()
{
    QFETCH(QByteArray, dat);
    QFETCH(bool, mitBild);
    QFETCH(bool, beimLesen);
    QFETCH(QString, meldung);
    QTemporaryDir dir;
    Schreibe(dir.filePath("x.dat"), dat);
    if (mitBild)
        Schreibe(dir.filePath("1.bmp"), "BM kaputt");
    TImportListe liste;
    // Any other exception than the file error fails the test on its own.
    const auto fehlertext = [](const auto &aSchritt) {
        // Returns an empty text if nothing was thrown. No expected message is empty, so the
        // comparison then fails.
        try {
            aSchritt();
        } catch (const TDateiFehler &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    if (beimLesen) {
        const QString text = fehlertext([&] { LeseImportDatei(dir.filePath("x.dat"), liste); });
        QVERIFY2(text.contains(meldung), qPrintable(text));
        return;
    }
    LeseImportDatei(dir.filePath("x.dat"), liste);
    TSimpleGraph g;
    const QString text = fehlertext([&] { ImportListe(g, liste, dir.path() + "/"); });
    QVERIFY2(text.contains(meldung), qPrintable(text));
    // The rows that get this far also check that a missing record file is an error when reading.
    QVERIFY_THROWS_EXCEPTION(TDateiFehler, LeseImportDatei(dir.filePath("gibtsnicht.dat"), liste));
}

QTEST_MAIN(TstAltImport)
#include "tst_altimport.moc"
