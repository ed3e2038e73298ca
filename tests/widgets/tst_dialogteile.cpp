// The pieces the dialogs share: colour box, font list, picture preview frame, and the
// thumbnail model of the main window's list and the picture picker.
#include "farbbox.h"
#include "framebild.h"
#include "schriftliste.h"
#include "thumbnailmodell.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QFontInfo>
#include <QSet>
#include <QTest>

// The widgets are driven from code: a choice by the user is imitated by setting the index and
// emitting the signal, and results are read back through getters and QSignalSpy. Picture files are
// made on the spot in temporary folders.
class TstDialogteile : public QObject {
    Q_OBJECT

    static void Bild(const QString &aDatei, QSize aGroesse, const char *aFormat = nullptr)
    {
        QImage b(aGroesse, QImage::Format_RGB32);
        // A new QImage holds undefined pixels until it is filled. With a null aFormat, save picks
        // the format from the file suffix.
        b.fill(Qt::darkCyan);
        QVERIFY(b.save(aDatei, aFormat));
    }

private slots:
    // The expected name depends on the styles as much as on the colour: a readable name, the cl
    // name, the entry for user colours, or the hex value when the box has no entry for it.
    void farbboxBehaeltWert_data()
    {
        QTest::addColumn<int>("stile");
        QTest::addColumn<quint32>("farbe");
        QTest::addColumn<QString>("name");
        const int normal = int(TFarbBox::StandardStile);
        const int ohneBenutzer = int(TFarbBox::cbStandardColors | TFarbBox::cbSystemColors);
        QTest::newRow("fest") << normal << quint32(clRed) << "Red";
        QTest::newRow("erweitert") << normal << quint32(clMoneyGreen) << "Money Green";
        // A system colour must come back as its own value and not as the RGB it currently stands
        // for.
        QTest::newRow("system bleibt system") << normal << quint32(clInfoBk) << "Info Bk";
        QTest::newRow("ohne Namen") << normal << quint32(0x00123456) << TFarbBox::BenutzerText;
        QTest::newRow("keine nur mit cbIncludeNone")
            << int(TFarbBox::StandardStile | TFarbBox::cbIncludeNone) << quint32(clNone) << "None";
        QTest::newRow("ohne Benutzereintrag") << ohneBenutzer << quint32(0x00123456) << "$00123456";
        QTest::newRow("ohne schoene Namen") << int(TFarbBox::cbStandardColors) << quint32(clNavy) << "clNavy";
        // clCream has a name, but the extended colours are not among these styles, so its value is
        // shown in hex.
        QTest::newRow("erweitert nicht angeboten") << ohneBenutzer << quint32(clCream) << "$00F0FBFF";
    }
    void farbboxBehaeltWert()
    {
        QFETCH(int, stile);
        QFETCH(quint32, farbe);
        QFETCH(QString, name);
        TFarbBox box(nullptr, TFarbBox::TFarbStile(stile));
        box.setSelected(farbe);
        QCOMPARE(box.Selected(), TColor(farbe));
        QCOMPARE(box.Farbname(), name);
        // Another colour and back: the value is still exact.
        box.setSelected(clBlack);
        QCOMPARE(box.Selected(), clBlack);
        box.setSelected(farbe);
        QCOMPARE(box.Selected(), TColor(farbe));
    }

    void farbboxBenutzerfarbe()
    {
        TFarbBox box;
        box.setSelected(clLime);
        std::optional<TColor> antwort = TColor(0x004080FF);
        // The callback returns antwort by reference capture, so the test can change the answer
        // later. QCOMPARE contains a bare return, which a lambda with a result can't have; hence
        // the inner lambda without one.
        box.setFarbDialog([&](QWidget *, TColor aStart) {
            // The dialog starts at the colour shown.
            [&] { QCOMPARE(aStart, clLime); }();
            return antwort;
        });
        QSignalSpy gewaehlt(&box, &TFarbBox::FarbeGewaehlt);
        const int benutzer = box.findText(TFarbBox::BenutzerText);
        QCOMPARE(benutzer, 0);
        box.setCurrentIndex(benutzer);
        // setCurrentIndex alone does not emit activated, so the test emits it to stand for the
        // user's click.
        emit box.activated(benutzer);
        QCOMPARE(box.Selected(), TColor(0x004080FF));
        QCOMPARE(gewaehlt.count(), 1);
        QCOMPARE(gewaehlt.at(0).at(0).value<TColor>(), TColor(0x004080FF));

        // Cancelled: back to the colour before, nothing reported.
        box.setSelected(clLime);
        // An empty optional is the cancelled dialog. The count below stays at 1, which also shows
        // that setSelected reports nothing.
        antwort.reset();
        box.setCurrentIndex(benutzer);
        emit box.activated(benutzer);
        QCOMPARE(box.Selected(), clLime);
        QCOMPARE(gewaehlt.count(), 1);

        // A named entry chosen by the user is reported as well.
        const int rot = box.findText(QStringLiteral("Red"));
        box.setCurrentIndex(rot);
        emit box.activated(rot);
        QCOMPARE(gewaehlt.count(), 2);
        QCOMPARE(box.Selected(), clRed);
    }

    // Works with whatever fonts the machine has, so expected names are taken from the list itself;
    // at least one font must be installed.
    void schriftliste()
    {
        TSchriftListe liste;
        QVERIFY(liste.count() > 0);
        QStringList namen;
        for (int i = 0; i < liste.count(); ++i)
            namen << liste.itemText(i);
        QStringList sortiert = namen;
        sortiert.sort(Qt::CaseInsensitive);
        QCOMPARE(namen, sortiert);
        // Each family once, by its plain name: no foundry in brackets.
        QCOMPARE(QSet<QString>(namen.begin(), namen.end()).size(), namen.size());
        for (const QString &n : namen)
            QVERIFY2(!n.contains(u'['), qPrintable(n));
        const QString vorhanden = namen.first();
        liste.setSchriftname(vorhanden);
        QCOMPARE(liste.currentText(), vorhanden);
        // The argument is a fallback for when nothing is selected, so "egal" must not come back
        // here; the last part of the test shows the other case.
        QCOMPARE(liste.Schriftname(QStringLiteral("egal")), vorhanden);
        // A name stored with a foundry selects its family and is given back plain.
        liste.setSchriftname(vorhanden + QStringLiteral(" [UKWN]"));
        QCOMPARE(liste.currentText(), vorhanden);
        QCOMPARE(liste.Schriftname(QStringLiteral("egal")), vorhanden);
        // The foundry form adds no entry of its own.
        QCOMPARE(liste.count(), namen.size());
        // A font that is not installed is a normal entry, marked with the font drawn
        // in its place; its name is kept.
        const QString ersatz = QFontInfo(QFont(QStringLiteral("Gibt Es Nicht Sans"))).family();
        liste.setSchriftname(QStringLiteral("Gibt Es Nicht Sans"));
        QVERIFY(liste.currentIndex() >= 0);
        QCOMPARE(liste.currentText(), QStringLiteral("Gibt Es Nicht Sans (ersetzt durch %1)").arg(ersatz));
        QCOMPARE(liste.Schriftname(QStringLiteral("egal")), QStringLiteral("Gibt Es Nicht Sans"));
        QCOMPARE(liste.count(), namen.size() + 1);
        // Another name takes that entry away again; an empty one selects nothing.
        liste.setSchriftname(vorhanden);
        QCOMPARE(liste.count(), namen.size());
        liste.setSchriftname(QString());
        QCOMPARE(liste.currentIndex(), -1);
        QCOMPARE(liste.Schriftname(QStringLiteral("bisher")), QStringLiteral("bisher"));
        QVERIFY(TSchriftListe::BoxHoehe(vorhanden) >= TSchriftListe::Zeilenhoehe);
    }

    // Sizes are cut to whole pixels. For 800 x 600 in 200 x 100 the height decides: 100 * 800 /
    // 600 gives 133 wide, and (200 - 133) / 2 gives 33 from the left. After the resize, 200 * 800
    // / 600 gives 266.
    void frameBild_data()
    {
        QTest::addColumn<QSize>("bild");
        QTest::addColumn<QRect>("rechteck");
        QTest::addColumn<QSize>("nachResize");
        // Frame 201 x 101: the paint area is 200 x 100; then 401 x 201.
        QTest::newRow("verkleinert") << QSize(800, 600) << QRect(33, 0, 133, 100) << QSize(266, 200);
        QTest::newRow("quer") << QSize(1920, 1080) << QRect(11, 0, 177, 100) << QSize(355, 200);
        // Smaller than the area, so it is centred unscaled: (200 - 50) / 2 = 75 and (100 - 40) / 2
        // = 30. The resize leaves its size alone.
        QTest::newRow("klein nie vergroessert") << QSize(50, 40) << QRect(75, 30, 50, 40) << QSize(50, 40);
    }
    void frameBild()
    {
        QFETCH(QSize, bild);
        QFETCH(QRect, rechteck);
        QFETCH(QSize, nachResize);
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("b.jpg"));
        Bild(datei, bild);
        TFrameBild frame;
        frame.resize(201, 101);
        QVERIFY(frame.setBildname(datei));
        QVERIFY(frame.HatBild());
        // Pic keeps the full size of the file, while Gezeichnet below has the scaled one.
        QCOMPARE(frame.Pic().size(), bild);
        QCOMPARE(frame.Bildrechteck(), rechteck);
        // The frame follows a resize.
        frame.resize(401, 201);
        QCOMPARE(frame.Gezeichnet().size(), nachResize);
    }

    void frameBildOhneBild()
    {
        QTemporaryDir dir;
        const QString kaputt = dir.filePath(QStringLiteral("kaputt.jpg"));
        QFile f(kaputt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kein Bild");
        // Closing writes out the buffer, so the frame finds the text on disk.
        f.close();
        TFrameBild frame;
        frame.resize(100, 100);
        frame.setBild(QImage(10, 10, QImage::Format_RGB32));
        QVERIFY(frame.HatBild());
        // A failed load also drops the picture shown before, so the frame does not go on showing
        // the old one.
        QVERIFY(!frame.setBildname(kaputt));
        QVERIFY(!frame.HatBild());
        QVERIFY(!frame.setBildname(dir.filePath(QStringLiteral("fehlt.jpg"))));
        frame.setBild(QImage());
        QVERIFY(!frame.HatBild());
        QVERIFY(frame.Bildrechteck().isNull());
        frame.show();
        QSignalSpy klick(&frame, &TFrameBild::Klick);
        // A click is reported even when the frame has no picture.
        QTest::mouseClick(&frame, Qt::LeftButton);
        QCOMPARE(klick.count(), 1);
    }

    void namensreihenfolge_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("kleiner");
        QTest::newRow("ziffern nach wert") << "Bild2.jpg" << "Bild10.jpg" << true;
        QTest::newRow("ohne gross/klein") << "apfel.jpg" << "Birne.jpg" << true;
        QTest::newRow("gross/klein gemischt mit zahlen") << "bild2.jpg" << "BILD10.jpg" << true;
        // 007 counts as 7 and so comes before 8.
        QTest::newRow("fuehrende nullen") << "Bild007.jpg" << "Bild8.jpg" << true;
        // The second number is beyond the 64-bit range, so the digits can't simply be turned into
        // an integer for comparing.
        QTest::newRow("lange zahlen") << "x99999999999999999999.jpg" << "x100000000000000000000.jpg" << true;
        QTest::newRow("praefix zuerst") << "Bild.jpg" << "Bild1.jpg" << true;
        QTest::newRow("umgekehrt") << "Bild10.jpg" << "Bild9.jpg" << false;
    }
    // Checks that the order is strict, as sorting requires: swapping the names flips the result,
    // and a name is not less than itself. A row with two equal names would therefore fail.
    void namensreihenfolge()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, kleiner);
        QCOMPARE(TThumbnailModell::Vergleiche(a, b), kleiner);
        QCOMPARE(TThumbnailModell::Vergleiche(b, a), !kleiner);
        QVERIFY(!TThumbnailModell::Vergleiche(a, a));
    }

    void modellLaedtNurWasGefragtIst()
    {
        QTemporaryDir dir;
        const QString o = dir.path() + QLatin1Char('/');
        Bild(o + QStringLiteral("bild10.jpg"), QSize(1920, 1080));
        Bild(o + QStringLiteral("Bild2.JPG"), QSize(1920, 1080));
        Bild(o + QStringLiteral("klein.png"), QSize(40, 30), "PNG");
        // Matches neither pattern and must be missing from the list.
        Bild(o + QStringLiteral("anders.bmp"), QSize(40, 30), "BMP");
        QFile kaputt(o + QStringLiteral("bild3.jpg"));
        QVERIFY(kaputt.open(QIODevice::WriteOnly));
        kaputt.write("kein jpeg");
        kaputt.close();

        TThumbnailModell m;
        QSignalSpy fehler(&m, &TThumbnailModell::LadeFehler);
        m.Lade(o, {QStringLiteral("*.jpg"), QStringLiteral("*.png")}, QSize(96, 54));
        // One order across both patterns: 2, 3, 10 by value, then klein. The upper-case suffix
        // matches *.jpg, and the broken file is listed because its content has not been looked at
        // yet.
        QCOMPARE(m.Thumbnails(), QStringList({o + QStringLiteral("Bild2.JPG"), o + QStringLiteral("bild3.jpg"),
                                              o + QStringLiteral("bild10.jpg"), o + QStringLiteral("klein.png")}));
        // Lade lists names without opening a file; reading starts with the first Thumbnail call
        // for a row.
        QCOMPARE(m.GeleseneDateien(), 0);
        // 1920 x 1080 divided by 20 fits the box exactly. The second call is answered from memory,
        // so the counter stays at 1.
        QCOMPARE(m.Thumbnail(0).size(), QSize(96, 54));
        QCOMPARE(m.Thumbnail(0).size(), QSize(96, 54));
        QCOMPARE(m.GeleseneDateien(), 1);
        // Smaller than the box: as it is.
        QCOMPARE(m.Thumbnail(3).size(), QSize(40, 30));
        // Unreadable: a null picture, reported once, not read again.
        QVERIFY(m.Thumbnail(1).isNull());
        QVERIFY(m.Thumbnail(1).isNull());
        QCOMPARE(fehler.count(), 1);
        // Rows 0, 3 and 1 were read once each; bild10 was not asked for. The failed file counts as
        // read too.
        QCOMPARE(m.GeleseneDateien(), 3);
        QCOMPARE(m.data(m.index(2), Qt::ToolTipRole).toString(), QStringLiteral("bild10"));

        // Without a box the pictures stay at their size; a missing folder is empty.
        m.Lade(o, {QStringLiteral("*.jpg")});
        // The full size shows that the small picture from the first Lade is not reused.
        QCOMPARE(m.Thumbnail(0).size(), QSize(1920, 1080));
        m.Lade(o + QStringLiteral("fehlt/"), {QStringLiteral("*.jpg")});
        QCOMPARE(m.rowCount(), 0);
        // A row outside the list gives a null picture.
        QVERIFY(m.Thumbnail(0).isNull());
    }
};

// Widgets need a QApplication, so unlike a GUI-less test this one needs a platform plugin to run.
QTEST_MAIN(TstDialogteile)
#include "tst_dialogteile.moc"
