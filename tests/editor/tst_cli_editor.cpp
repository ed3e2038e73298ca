// lumadeck-cli render, dump and import, run as a user runs them.
#include "pruefpfade.h"
#include "altimport.h"
#include "bildsaetze.h"
#include "graphobjekte.h"
#include "simplegraph.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QImageReader>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {
// Outcome of one finished run. Starte() fills it by position, so the order of the members matters.
struct TLauf {
    int Code = -1;
    QString Aus, Fehler;
};

// Blocks until the program has ended. QVERIFY cannot be used in a function that returns a value,
// so a run that does not start or takes over 60 seconds stops the whole test program through
// qFatal.
TLauf Starte(const QStringList &aArgumente)
{
    QProcess p;
    p.start(QStringLiteral(LUMADECK_BIN_DIR "/lumadeck-cli"), aArgumente);
    if (!p.waitForFinished(60000))
        qFatal("lumadeck-cli did not finish");
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}
} // namespace

// Runs the real program as a child process and judges it by exit code, output and the files it
// leaves. initTestCase() builds one slide with a hidden background, a text and an arrow, which the
// render and dump tests share. All files go into one temporary folder, so the tests keep apart by
// using different names in it.
class TstCliEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        RegistriereBrennwickKlassen();
        QVERIFY(fDir.isValid());
        QImage hg(1920, 1080, QImage::Format_RGB32);
        hg.fill(qRgb(30, 90, 160));
        QVERIFY(hg.save(fDir.filePath("hg.jpg"), "jpeg", 90));
        TSimpleGraph g;
        // The small rectangle does not last: AddBild() gives the background the picture's size,
        // which Dump() later finds as 1920 x 1080.
        auto *h = g.InsertNode<THintergrundBild>(QRect(0, 0, 10, 10));
        h->AddBild(fDir.filePath("hg.jpg"));
        h->setVisible(false);
        auto *t = g.InsertNode<TTextNode>(QRect(100, 120, 400, 80));
        t->setText(QStringLiteral("Käse\r\n1,99 €"));
        // Inserted third. Dump() expects the elements in this order with the IDs 1 to 3, so
        // another element added before it would shift those lines.
        g.InsertLink<TBrennwickLink>(QPoint(500, 520), QPoint(800, 700));
        fDokument = fDir.filePath("Angebot.ftv");
        g.SaveToFile(fDokument);
    }
    void Render();
    void Dump();
    void Import();
    void FalscheEingaben_data();
    void FalscheEingaben();
    void AbgebrochenesRendern();

private:
    QTemporaryDir fDir;
    QString fDokument;
};

void TstCliEditor::Render()
{
    const QString ziel = fDir.filePath("satz");
    const TLauf l = Starte({"render", fDokument, ziel});
    QVERIFY2(l.Code == 0, qPrintable(l.Fehler));
    // The large picture is one pixel wider and higher than the 1920 x 1080 background, the two
    // small ones are exactly 16:9.
    QCOMPARE(QImageReader(ziel + "/Angebot.jpg").size(), QSize(1921, 1081));
    QCOMPARE(QImageReader(ziel + "/Thumbnail/tmb_Angebot.bmp").size(), QSize(288, 162));
    QCOMPARE(QImageReader(ziel + "/UC3S/Angebot.bmp").size(), QSize(384, 216));
    // The hidden background is rendered, as a save does.
    const QImage jpeg(ziel + "/Angebot.jpg");
    // The point lies clear of the text and the arrow, so only the background can colour it. Its
    // blue is 160; the margin of 8 allows for JPEG loss, while a white area would be off by 95.
    QVERIFY(qAbs(qBlue(jpeg.pixel(1500, 900)) - 160) < 8);
    QVERIFY(l.Aus.contains("Angebot.jpg"));
}

void TstCliEditor::Dump()
{
    const TLauf l = Starte({"dump", fDokument});
    QVERIFY2(l.Code == 0, qPrintable(l.Fehler));
    const QStringList zeilen = l.Aus.split(u'\n');
    // value() returns an empty string for a missing line, so short output fails the check instead
    // of stopping the program.
    QVERIFY(zeilen.value(0).endsWith(": 3 Elemente"));
    QVERIFY(zeilen.value(1).startsWith("0 THintergrundBild ID=1 Name=\"Hintergrundbild\" Sichtbar=nein"));
    QVERIFY(l.Aus.contains("Rechteck: 0,0 1920 x 1080"));
    QVERIFY(l.Aus.contains("Bild: TJPEGImage 1920 x 1080"));
    QVERIFY(l.Aus.contains("1 TTextNode ID=2 Name=\"Text\" Sichtbar=ja"));
    // The line break is printed as a backslash and an n, which keeps each text on one line of the
    // dump.
    QVERIFY(l.Aus.contains(QString::fromUtf8("Text: \"Käse\\n1,99 €\"")));
    QVERIFY(l.Aus.contains("2 TBrennwickLink ID=3 Name=\"Pfeil\""));
    QVERIFY(l.Aus.contains("Punkte: 500,520 -> 800,700  Anfang: lsNone 1  Ende: lsArrow 15"));
    QVERIFY(l.Aus.contains("Schrift: Arial 10pt (Height -13) []"));
}

void TstCliEditor::Import()
{
    QDir(fDir.path()).mkdir("alt");
    // One record of the old format, zero-filled and then set byte by byte. The numbers are
    // little-endian whatever the machine, and the font name is a length byte of 5 at 32 followed
    // by its characters from 33.
    QByteArray satz(ObjektSaveRecGroesse, '\0');
    satz[0] = char(oaText);
    qToLittleEndian<qint32>(50, satz.data() + 4);
    qToLittleEndian<qint32>(60, satz.data() + 8);
    qToLittleEndian<qint32>(18, satz.data() + 28);
    satz[32] = 5;
    satz.replace(33, 5, "Arial");
    QFile dat(fDir.filePath("alt/folie.dat"));
    QVERIFY(dat.open(QIODevice::WriteOnly));
    dat.write(satz);
    dat.close();
    // The text is not in the record but in a file beside it. The import has to find it there and
    // adds a line end.
    QFile memo(fDir.filePath("alt/Memo_1.txt"));
    QVERIFY(memo.open(QIODevice::WriteOnly));
    memo.write("Wochenmarkt");
    memo.close();
    const QString neu = fDir.filePath("neu.ftv");
    TLauf l = Starte({"import", fDir.filePath("alt/folie.dat"), neu});
    QVERIFY2(l.Code == 0, qPrintable(l.Fehler));
    QVERIFY(l.Aus.contains("ohne Hintergrundbild"));
    TSimpleGraph g;
    g.LoadFromFile(neu);
    QCOMPARE(g.ObjectCount(), 1);
    QCOMPARE(g.Object(0)->Text(), QStringLiteral("Wochenmarkt\r\n"));
    // An existing document is never overwritten.
    const QByteArray vorher = g.SaveToStream();
    l = Starte({"import", fDir.filePath("alt/folie.dat"), neu});
    QCOMPARE(l.Code, 1);
    QVERIFY(l.Fehler.contains("nicht überschrieben"));
    TSimpleGraph danach;
    danach.LoadFromFile(neu);
    // Both sides are loaded and stored again by the same code, so equal bytes mean that the
    // refused import left the document as it was.
    QCOMPARE(danach.SaveToStream(), vorher);
}

void TstCliEditor::FalscheEingaben_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("meldung");
    // Code 2 goes with a wrong call and prints the usage, code 1 with a file that cannot be
    // processed. The words in capitals are placeholders, because the test function replaces them
    // with paths in the temporary folder.
    QTest::newRow("render ohne Ordner") << QStringList{"render", "x.ftv"} << 2 << "Aufruf: lumadeck-cli render";
    QTest::newRow("dump fehlt") << QStringList{"dump", "/gibt/es/nicht.ftv"} << 1 << "gibt es nicht";
    QTest::newRow("dump kaputt") << QStringList{"dump", "KAPUTT"} << 1 << "Invalid stream content";
    QTest::newRow("render kaputt") << QStringList{"render", "KAPUTT", "/tmp"} << 1 << "kann nicht gelesen werden";
    QTest::newRow("import halber Satz") << QStringList{"import", "HALB", "NEU"} << 1 << "kann nicht importiert werden";
    QTest::newRow("import ohne Ziel") << QStringList{"import", "HALB"} << 2 << "Aufruf: lumadeck-cli import";
}

void TstCliEditor::FalscheEingaben()
{
    QFETCH(QStringList, argumente);
    QFile kaputt(fDir.filePath("kaputt.ftv"));
    QVERIFY(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("0.GX\x01\x00\x00\x00");
    kaputt.close();
    QFile halb(fDir.filePath("halb.dat"));
    QVERIFY(halb.open(QIODevice::WriteOnly));
    halb.write(QByteArray(100, '\x01'));
    halb.close();
    argumente.replaceInStrings("KAPUTT", fDir.filePath("kaputt.ftv"));
    argumente.replaceInStrings("HALB", fDir.filePath("halb.dat"));
    argumente.replaceInStrings("NEU", fDir.filePath("neu2.ftv"));
    const TLauf l = Starte(argumente);
    QTEST(l.Code, "code");
    QFETCH(QString, meldung);
    QVERIFY2(l.Fehler.contains(meldung), qPrintable(l.Fehler));
    // Holds for every row: no failed call may leave a target file behind.
    QVERIFY(!QFileInfo::exists(fDir.filePath("neu2.ftv")));
}

// Renders killed at random moments over an existing image set, alternating between two
// slides: after the start-up repair the set is wholly one slide or wholly the other,
// every picture decodes, and no temporary or journal is left.
void TstCliEditor::AbgebrochenesRendern()
{
    const QString home = fDir.filePath("abbruchhome");
    const QString ziel = fDir.filePath("abbruch");
    // The second slide: the same name, another background.
    QImage rot(1920, 1080, QImage::Format_RGB32);
    rot.fill(qRgb(200, 40, 40));
    QVERIFY(rot.save(fDir.filePath("rot.jpg"), "jpeg", 90));
    QDir().mkpath(fDir.filePath("rot"));
    const QString zweites = fDir.filePath("rot/Angebot.ftv");
    {
        TSimpleGraph g;
        g.InsertNode<THintergrundBild>(QRect(0, 0, 10, 10))->AddBild(fDir.filePath("rot.jpg"));
        g.SaveToFile(zweites);
    }
    const QStringList bilder{"Angebot.jpg", "Thumbnail/tmb_Angebot.bmp", "UC3S/Angebot.bmp"};
    // The complete picture sets of both slides, taken from undisturbed runs. Every interrupted run
    // is measured against these bytes.
    QList<QByteArray> stand[2];
    const QString dokumente[2] = {fDokument, zweites};
    QElapsedTimer uhr;
    // Covers both reference runs. Dividing by 2000 turns nanoseconds into microseconds and halves
    // them: 1.2 s in total gives 600000 µs for one run, with 20000 as the least.
    uhr.start();
    for (int i : {0, 1}) {
        const TLauf l = Starte({"--home", home, "render", dokumente[i], ziel});
        QVERIFY2(l.Code == 0, qPrintable(l.Fehler));
        for (const QString &b : bilder) {
            QFile f(ziel + "/" + b);
            QVERIFY(f.open(QIODevice::ReadOnly));
            stand[i] << f.readAll();
        }
    }
    // If both slides gave the same bytes, a mixed set could not be recognised.
    QVERIFY(stand[0] != stand[1]);
    // The kill times spread over the length of a whole run on this machine.
    const qint64 dauerUs = std::max<qint64>(uhr.nsecsElapsed() / 2000, 20000);
    // The child was given this home, so its journal lies here. Repariere() runs in the test
    // process and has to look in the same folder.
    TBildsaetze::setJournalOrdner(home + "/Daten/");
    // The fixed seed repeats the sequence of random numbers; where a kill lands still depends on
    // the machine.
    QRandomGenerator zufall(20261216);
    int getroffen = 0;
    for (int lauf = 0; lauf < 36; ++lauf) {
        QProcess p;
        p.start(QStringLiteral(LUMADECK_BIN_DIR "/lumadeck-cli"), {"--home", home, "render", dokumente[lauf % 2], ziel});
        QVERIFY(p.waitForStarted(10000));
        QThread::usleep(zufall.bounded(quint64(dauerUs)));
        if (p.state() == QProcess::Running) {
            p.kill();
            ++getroffen;
        }
        // The child must be gone before the repair starts, or both could work on the same files.
        QVERIFY(p.waitForFinished(60000));
        TBildsaetze::Repariere({ziel});
        QList<QByteArray> jetzt;
        for (const QString &b : bilder) {
            QFile f(ziel + "/" + b);
            QVERIFY(f.open(QIODevice::ReadOnly));
            jetzt << f.readAll();
            QImageReader r(ziel + "/" + b);
            QVERIFY2(!r.read().isNull(), qPrintable(QStringLiteral("Lauf %1: %2: %3").arg(lauf).arg(b, r.errorString())));
        }
        QVERIFY2(jetzt == stand[0] || jetzt == stand[1], qPrintable(QStringLiteral("Lauf %1: gemischter Bildsatz").arg(lauf)));
        // Hidden files are included so that a leftover temporary shows up under any name. The
        // iterator promises no order, hence the sorting on both sides.
        QDirIterator it(ziel, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList gefunden;
        while (it.hasNext())
            gefunden << QDir(ziel).relativeFilePath(it.next());
        gefunden.sort();
        QStringList erwartet = bilder;
        erwartet.sort();
        QCOMPARE(gefunden, erwartet);
        QCOMPARE(QDir(home + "/Daten").entryList({"*.journal*"}, QDir::Files), QStringList());
    }
    // Most runs must really have been cut short, or the test shows nothing.
    QVERIFY2(getroffen >= 12, qPrintable(QString::number(getroffen)));
}

QTEST_MAIN(TstCliEditor)
#include "tst_cli_editor.moc"
