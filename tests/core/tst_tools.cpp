/*
 * Checks the file, picture and calculation helpers, using real files in a temporary folder where
 * files are needed. A picture set N here means four files: N.ftv, N.jpg, UC3S/N.bmp and
 * Thumbnail/tmb_N.bmp. The set tests build such files, let TBildsaetze copy, move or delete them,
 * then look at the folders, the branch counters and the messages caught by a TTestMelder. Table
 * tests cover the pure calculations: folder names, fitted sizes, MulDiv and window positions.
 * Failure cases check that no half set, cut file or wrong counter remains.
 */
#include "bildsaetze.h"
#include "common/testmelder.h"
#include "filialen.h"
#include "muldiv.h"
#include "picture.h"
#include "programmpfad.h"
#include "tools.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

class TstTools : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> fDir;
    // Returns a path below the temporary folder and creates it on the way, so a bare call such as
    // Pfad("Z/UC3S/") is enough to make a folder. File names are appended directly, so aUnter has
    // to end in a slash. A test that needs a folder to be missing must not pass it through here:
    // it builds the path from MitTrenner(fDir->path()), or appends the missing part to Pfad().
    QString Pfad(const QString &aUnter = QString()) const
    {
        const QString p = MitTrenner(fDir->path()) + aUnter;
        QDir().mkpath(p);
        return p;
    }
    // Creates missing parent folders and replaces an existing file, because WriteOnly truncates. A
    // failing QVERIFY marks the test as failed but returns just from this helper, so the calling
    // test runs on.
    static void Datei(const QString &aName, const QByteArray &aInhalt = "x")
    {
        QDir().mkpath(QFileInfo(aName).absolutePath());
        QFile f(aName);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(aInhalt);
    }
    // Makes the four files of set N in folder D.
    static void Satz(const QString &aOrdner, const QString &aName)
    {
        Datei(aOrdner + aName + ".ftv", "ftv " + aName.toUtf8());
        Datei(aOrdner + aName + ".jpg", "jpg");
        Datei(aOrdner + "UC3S/" + aName + ".bmp", "bmp");
        Datei(aOrdner + "Thumbnail/tmb_" + aName + ".bmp", "tmb");
    }
    // True when the four files are all there. The negation therefore says that at least one is
    // missing, not that the set is gone; tests that need the stronger statement look at the files
    // one by one.
    static bool SatzDa(const QString &aOrdner, const QString &aName)
    {
        return QFile::exists(aOrdner + aName + ".ftv") && QFile::exists(aOrdner + aName + ".jpg")
               && QFile::exists(aOrdner + "UC3S/" + aName + ".bmp")
               && QFile::exists(aOrdner + "Thumbnail/tmb_" + aName + ".bmp");
    }
    // Builds a branch whose three paths match the layout Satz writes, and makes its folders.
    // aOrdner must end in a slash. The picture counter is not set here; the tests below rely on it
    // starting at 0.
    static std::unique_ptr<TFiliale> Filiale(int aNr, const QString &aOrdner)
    {
        auto f = std::make_unique<TFiliale>();
        f->setNr(aNr);
        f->setBilderpfad(aOrdner);
        f->setThumbnailpfad(aOrdner + "Thumbnail/");
        f->setUC3SPfad(aOrdner + "UC3S/");
        QDir().mkpath(aOrdner + "Thumbnail");
        QDir().mkpath(aOrdner + "UC3S");
        return f;
    }

private slots:
    // QTest calls this before each test function and again for each data row, so no row sees files
    // of another. The new folder exists before the old one is deleted by the assignment. The
    // journal folder is a static setting and must be set again here, or it would still point into
    // the deleted folder.
    void init()
    {
        fDir = std::make_unique<QTemporaryDir>();
        TBildsaetze::setJournalOrdner(Pfad("Daten/"));
    }

    void checkVerzeichniss_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("alsName");
        QTest::addColumn<QString>("ergebnis");
        // The space becomes an underscore, the comma is dropped and ü is written as ue. With
        // alsName false the result is a folder and gets a closing slash, with true it stays a
        // plain name.
        QTest::newRow("beispiel") << "Filiale Süd, Würzburg" << false << "Filiale_Sued_Wuerzburg/";
        QTest::newRow("als name") << "Filiale Süd, Würzburg" << true << "Filiale_Sued_Wuerzburg";
        QTest::newRow("alle umlaute") << "ÄÖÜäöüß" << true << "AeOeUeaeoeuess";
        QTest::newRow("semikolon") << "a;b" << true << "ab";
        QTest::newRow("andere zeichen bleiben") << "a*b?c:" << true << "a*b?c:";
        // Leading dots and separators each turn into one underscore, so "../x" gives two for the
        // dots and one for the slash: "___x". The result can then no longer climb out of its
        // parent folder. Dots further inside stay, as the rows "rueckstrich" and "punkt in der
        // mitte" show.
        QTest::newRow("hoch") << "../x" << false << "___x/";
        QTest::newRow("nur hoch") << ".." << true << "__";
        QTest::newRow("absolut") << "/etc" << false << "_etc/";
        QTest::newRow("versteckt") << ".hidden" << true << "_hidden";
        QTest::newRow("unterordner") << "a/b" << true << "a_b";
        QTest::newRow("rueckstrich") << "a\\..\\b" << true << "a_.._b";
        QTest::newRow("punkt in der mitte") << "v1.2" << true << "v1.2";
        // An empty name still yields a real folder name. A bare "/" would mean the root once it
        // stood alone.
        QTest::newRow("leer") << "" << false << "_/";
    }
    void checkVerzeichniss()
    {
        QFETCH(QString, name);
        QFETCH(bool, alsName);
        QFETCH(QString, ergebnis);
        QCOMPARE(TTools::CheckVerzeichniss(name, alsName), ergebnis);
    }

    void namen()
    {
        // Only the last ending is cut off, so a dot within the name survives in the derived names.
        // OrgName keeps the path as given, while the other names come without a folder.
        const TBildernamenRec r = TTools::Bildernamen("/x/Sommer.Angebot.ftv");
        QCOMPARE(r.OrgName, QString("/x/Sommer.Angebot.ftv"));
        QCOMPARE(r.FTV, QString("Sommer.Angebot.ftv"));
        QCOMPARE(r.Bild, QString("Sommer.Angebot.jpg"));
        QCOMPARE(r.Bmp, QString("Sommer.Angebot.bmp"));
        QCOMPARE(r.Thumb, QString("tmb_Sommer.Angebot.bmp"));
        QCOMPARE(TTools::Bildernamen("ohne").FTV, QString("ohne.ftv"));
        QCOMPARE(TTools::ThumbnailName("/d/Thumbnail/", "/x/B.jpg"), QString("/d/Thumbnail/tmb_B.bmp"));
        // The way back cuts four characters off the front without comparing them to "tmb_".
        // "tmb_B" gives "B", and "Abcdef" gives "ef" in the next line, which pins down that
        // behaviour.
        QCOMPARE(TTools::BildnameAusThumbnailname("/d/Thumbnail/tmb_B.bmp", "/d/"), QString("/d/B.jpg"));
        QCOMPARE(TTools::BildnameAusThumbnailname("/d/Thumbnail/Abcdef.bmp", "/d/"), QString("/d/ef.jpg"));
    }

    void copyrightMitDemJahr()
    {
        // The year comes from the date passed in, not from the clock, so the expected text holds
        // in any year.
        QCOMPARE(TTools::GetCopyRightStr(QDate(2031, 5, 1)), QStringLiteral("Copyright © 2031 Lumadeck"));
        QCOMPARE(TTools::GetCopyRightStr(QDate(2026, 12, 31)), QStringLiteral("Copyright © 2026 Lumadeck"));
    }

    void einpassen_data()
    {
        QTest::addColumn<QSize>("quelle");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("ergebnis");
        QTest::newRow("quer thumbnail") << QSize(1920, 1080) << QSize(288, 162) << QSize(288, 162);
        QTest::newRow("quer uc3s") << QSize(1920, 1080) << QSize(384, 216) << QSize(384, 216);
        // The smaller of the two scale factors decides, and fractions are cut off, not rounded.
        // Here 162/1920 gives a width of 1080 * 162 / 1920 = 91.125, so 91. The next row gives
        // 121.5 and expects 121, which is where rounding would show.
        QTest::newRow("hoch thumbnail") << QSize(1080, 1920) << QSize(288, 162) << QSize(91, 162);
        QTest::newRow("hoch uc3s") << QSize(1080, 1920) << QSize(384, 216) << QSize(121, 216);
        QTest::newRow("quadrat") << QSize(500, 500) << QSize(288, 162) << QSize(162, 162);
        QTest::newRow("breit") << QSize(4000, 100) << QSize(288, 162) << QSize(288, 7);
        // No side below one pixel: a file of 0 pixels cannot be written.
        QTest::newRow("schmal") << QSize(10, 4000) << QSize(384, 216) << QSize(1, 216);
        // The height would be 4 * 288 / 1920 = 0.6 and is cut to 0, then lifted to 1. The width
        // still fills the box.
        QTest::newRow("balken thumbnail") << QSize(1920, 4) << QSize(288, 162) << QSize(288, 1);
        QTest::newRow("balken uc3s") << QSize(1920, 4) << QSize(384, 216) << QSize(384, 1);
        // A portrait picture limited by the width of its box: the height of 400 would fit
        // unscaled, but 300 has to shrink to 100, so the height becomes 400 * 100 / 300 = 133.
        // Choosing the side by picture orientation alone would get this wrong.
        QTest::newRow("hoch zu breit") << QSize(300, 400) << QSize(100, 400) << QSize(100, 133);
        QTest::newRow("4:3") << QSize(1024, 768) << QSize(384, 216) << QSize(288, 216);
    }
    void einpassen()
    {
        QFETCH(QSize, quelle);
        QFETCH(QSize, box);
        QFETCH(QSize, ergebnis);
        QCOMPARE(FitSize(quelle, box), ergebnis);
    }

    void mulDiv_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("ergebnis");
        // The product is formed first and the quotient rounded to the nearest whole number: 20 *
        // 96 / 72 = 26.67 gives 27. Exact halves go away from zero, whichever operand brings the
        // sign: 7.5 gives 8, -7.5 gives -8 and 10 / -4 = -2.5 gives -3.
        QTest::newRow("punkte zu pixeln") << 20 << 96 << 72 << 27;
        QTest::newRow("halbe auf") << 15 << 1 << 2 << 8;
        QTest::newRow("halbe negativ weg von null") << -15 << 1 << 2 << -8;
        QTest::newRow("prozent") << 558 << 33 << 100 << 184;
        QTest::newRow("hoehe negativ") << -27 << 72 << 96 << -20;
        QTest::newRow("teiler negativ") << 10 << 1 << -4 << -3;
        // The product 6000000000 does not fit into 32 bits, though the result does, so the
        // intermediate value needs a wider type.
        QTest::newRow("kein ueberlauf") << 2000000000 << 3 << 4 << 1500000000;
        // A zero divisor returns -1 instead of dividing. Since -1 is also an ordinary result, a
        // caller cannot tell the two apart by the value.
        QTest::newRow("null als teiler") << 5 << 5 << 0 << -1;
    }
    void mulDiv()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, ergebnis);
        QCOMPARE(MulDiv(a, b, c), ergebnis);
    }

    void kleineBilderWerdenNichtVergroessert()
    {
        QImage klein(100, 50, QImage::Format_RGB32);
        klein.fill(Qt::red);
        QImage ziel;
        // Fitted to the box, 100x50 would grow to 384x192. The size must stay as it is, because
        // this function scales down but not up; the 1920x1080 picture after it does shrink to the
        // box.
        TTools::ResizePicture(ziel, klein, QSize(384, 216));
        QCOMPARE(ziel.size(), QSize(100, 50));
        QImage gross(1920, 1080, QImage::Format_RGB32);
        gross.fill(Qt::blue);
        TTools::ResizePicture(ziel, gross, QSize(384, 216));
        QCOMPARE(ziel.size(), QSize(384, 216));
        QCOMPARE(ziel.pixelColor(200, 100), QColor(Qt::blue));

        QImage leinwand(400, 400, QImage::Format_RGB32);
        leinwand.fill(Qt::white);
        QPainter p(&leinwand);
        // The painter version puts the picture at the top left corner of the rectangle and neither
        // centres nor stretches it. At (10, 20) a 100x50 picture covers x 10 to 109 and y 20 to
        // 69, so (109, 69) is its last red pixel and (110, 70) is still canvas. The painter is
        // ended before the pixels are read.
        TTools::ResizePicture(p, klein, QRect(10, 20, 300, 300), QSize(288, 162));
        p.end();
        QCOMPARE(leinwand.pixelColor(10, 20), QColor(Qt::red));
        QCOMPARE(leinwand.pixelColor(109, 69), QColor(Qt::red));
        QCOMPARE(leinwand.pixelColor(110, 70), QColor(Qt::white));
    }

    void thumbnailUndJpeg()
    {
        QImage bild(1080, 1920, QImage::Format_RGB32);
        bild.fill(QColor(10, 200, 30));
        const QString tmb = Pfad("Thumbnail/") + "tmb_X.bmp";
        // The target exists already with other content, so the test also proves that a thumbnail
        // replaces an older file.
        Datei(tmb, "alt");
        TTools::MakeThumbnail(bild, tmb, true, ThumbnailBox);
        QImageReader r(tmb);
        QCOMPARE(QByteArray(r.format()), QByteArray("bmp"));
        QCOMPARE(r.size(), QSize(91, 162));
        // Takes a name ending in .bmp and writes the JPEG beside it under the same base name, in
        // the picture's full size.
        TTools::Bmp2JPEG(Pfad() + "X.bmp", bild, 100);
        QImageReader j(Pfad() + "X.jpg");
        QCOMPARE(QByteArray(j.format()), QByteArray("jpeg"));
        QCOMPARE(j.size(), QSize(1080, 1920));
        QCOMPARE(TTools::Bildformat(Pfad() + "X.jpg"), bfHoch);
        // A square counts as landscape; bfHoch needs a height greater than the width.
        QCOMPARE(TTools::Bildformat(QImage(500, 500, QImage::Format_RGB32)), bfQuer);
        QVERIFY_THROWS_EXCEPTION(TDateiFehler, TTools::Bildformat(Pfad() + "fehlt.jpg"));
        // The missing folder is appended to Pfad() as text. Pfad("fehlt/ordner/") would create it,
        // and the write would then succeed.
        QVERIFY_THROWS_EXCEPTION(TDateiFehler, TTools::Bmp2JPEG(Pfad() + "fehlt/ordner/Y.bmp", bild, 100));
    }

    // A text file is replaced whole; one that cannot be written raises and leaves
    // nothing of the new content behind.
    void schreibeDatei()
    {
        const QString datei = Pfad() + "A.txt";
        Datei(datei, "alt");
        // The file is read back in binary mode below, so a line end altered while writing would
        // show up.
        TTools::SchreibeDatei(datei, "neu\n");
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("neu\n"));
        QVERIFY_THROWS_EXCEPTION(TDateiFehler, TTools::SchreibeDatei(Pfad() + "fehlt/ordner/B.txt", "x"));
        QVERIFY(!QFileInfo::exists(Pfad() + "fehlt"));
    }

    void misslungenesSchreibenLaesstDieAlteDatei()
    {
        // The picture cannot be written (it is empty): the old thumbnail, UC3S copy and
        // JPEG stay as they were, none deleted or cut short.
        const QString tmb = Pfad("Thumbnail/") + "tmb_X.bmp";
        const QString jpg = Pfad() + "X.jpg";
        Datei(tmb, "alt");
        Datei(jpg, "alt");
        QVERIFY_THROWS_EXCEPTION(TDateiFehler, TTools::MakeThumbnail(QImage(), tmb, true, ThumbnailBox));
        QVERIFY_THROWS_EXCEPTION(TDateiFehler, TTools::Bmp2JPEG(Pfad() + "X.bmp", QImage(), 100));
        for (const QString &d : {tmb, jpg}) {
            QFile f(d);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("alt"));
        }
        // Nothing else is left beside them.
        QCOMPARE(QDir(Pfad("Thumbnail/")).entryList(QDir::Files | QDir::Hidden), QStringList{"tmb_X.bmp"});
    }

    void kopieren()
    {
        TTestMelder melder;
        const QString q = Pfad("Q/"), z = Pfad("Z/");
        Pfad("Z/UC3S/");
        Pfad("Z/Thumbnail/");
        Satz(q, "B1");
        // The return value counts complete sets, not files: four files copied give 1. The
        // destination's subfolders were made by the two Pfad calls above, whose results are not
        // needed.
        QCOMPARE(TBildsaetze::Kopiere(q, z, {"B1"}), 1);
        QVERIFY(SatzDa(z, "B1"));
        QVERIFY(SatzDa(q, "B1"));
        QVERIFY(melder.Meldungen.isEmpty());
        // Copying onto an existing set fails at the document and copies nothing.
        QFile::remove(z + "B1.jpg");
        // B1.jpg was removed from the destination to act as a probe: if the copy went on after
        // failing at the ftv, the file would be back. The message names the source file, not the
        // occupied destination.
        QCOMPARE(TBildsaetze::Kopiere(q, z, {"B1"}), 0);
        QVERIFY(!QFile::exists(z + "B1.jpg"));
        QCOMPARE(melder.Meldungen.size(), 1);
        QCOMPARE(melder.Meldungen[0].first, TMeldungsArt::Fehler);
        QVERIFY(melder.Meldungen[0].second.endsWith("\r\nDatei: " + q + "B1.ftv"));
        // A missing source: the files copied before it are taken back, the source stays,
        // and once the file is back the same copy succeeds.
        Satz(q, "B2");
        QFile::rename(q + "UC3S/B2.bmp", q + "B2.weg");
        QCOMPARE(TBildsaetze::Kopiere(q, z, {"B2"}), 0);
        QVERIFY(!QFile::exists(z + "B2.ftv"));
        QVERIFY(!QFile::exists(z + "B2.jpg"));
        QVERIFY(!QFile::exists(z + "Thumbnail/tmb_B2.bmp"));
        QVERIFY(QFile::exists(q + "B2.ftv") && QFile::exists(q + "B2.jpg"));
        QVERIFY(melder.Meldungen.last().second.contains("Datei: " + q + "UC3S/B2.bmp"));
        QFile::rename(q + "B2.weg", q + "UC3S/B2.bmp");
        QCOMPARE(TBildsaetze::Kopiere(q, z, {"B2"}), 1);
        QVERIFY(SatzDa(z, "B2"));
    }

    void ersterSatzLegtDenOrdnerAn_data()
    {
        QTest::addColumn<bool>("verschieben");
        QTest::newRow("kopieren") << false;
        QTest::newRow("verschieben") << true;
    }
    void ersterSatzLegtDenOrdnerAn()
    {
        // Reading a branch list makes no folder, so the first set written into a
        // branch makes its folder with both subfolders.
        QFETCH(bool, verschieben);
        TTestMelder melder;
        // Built without Pfad, which would create the folder and leave nothing to test.
        const QString q = Pfad("Q/"), z = MitTrenner(fDir->path()) + "Neu/Filiale/";
        Satz(q, "B1");
        // Both functions must keep the same signature for this to compile. Default arguments do
        // not apply through a function pointer, hence the explicit {} as fourth argument in the
        // calls below.
        const auto lauf = verschieben ? &TBildsaetze::Verschiebe : &TBildsaetze::Kopiere;
        QCOMPARE(lauf(q, z, {"B1"}, {}), 1);
        QVERIFY(SatzDa(z, "B1"));
        QVERIFY(melder.Meldungen.isEmpty());
        // A file where the folder would go: said once, nothing copied or moved.
        Satz(q, "B2");
        Datei(MitTrenner(fDir->path()) + "Blockiert", "x");
        // Blockiert is a plain file, so no folder can be made beneath it. One message is expected
        // for the whole call, not one for each of the four files.
        const QString blockiert = MitTrenner(fDir->path()) + "Blockiert/Filiale/";
        QCOMPARE(lauf(q, blockiert, {"B2"}, {}), 0);
        QVERIFY(SatzDa(q, "B2"));
        QCOMPARE(melder.Meldungen.size(), 1);
        QVERIFY(melder.Meldungen[0].second.contains("kann nicht angelegt werden"));
    }

    void verschieben()
    {
        TTestMelder melder;
        const QString q = Pfad("Q/"), z = Pfad("Z/");
        Pfad("Z/UC3S/");
        Pfad("Z/Thumbnail/");
        Satz(q, "B1");
        QCOMPARE(TBildsaetze::Verschiebe(q, z, {"B1"}), 1);
        QVERIFY(SatzDa(z, "B1"));
        QVERIFY(!QFile::exists(q + "B1.ftv"));
        QVERIFY(!QFile::exists(q + "Thumbnail/tmb_B1.bmp"));
        Satz(q, "B1");
        QCOMPARE(TBildsaetze::Verschiebe(q, z, {"B1"}), 0);
        QVERIFY(QFile::exists(q + "B1.ftv")); // nothing was moved over an existing set
        QCOMPARE(melder.Meldungen.size(), 1);
        // A set whose thumbnail is already in the destination: the three files moved
        // before it go back, neither folder keeps half a set.
        Satz(q, "B2");
        // Just the thumbnail is occupied, so the ftv, the JPEG and the UC3S copy can be moved
        // before the conflict appears. That makes the way back necessary: the source must be whole
        // again and the destination free of all three. The message count of 2 includes the one
        // from B1.
        QFile::copy(q + "Thumbnail/tmb_B2.bmp", z + "Thumbnail/tmb_B2.bmp");
        QCOMPARE(TBildsaetze::Verschiebe(q, z, {"B2"}), 0);
        QVERIFY(SatzDa(q, "B2"));
        QVERIFY(!QFile::exists(z + "B2.ftv"));
        QVERIFY(!QFile::exists(z + "B2.jpg"));
        QVERIFY(!QFile::exists(z + "UC3S/B2.bmp"));
        QCOMPARE(melder.Meldungen.size(), 2);
    }

    void loeschen()
    {
        TTestMelder melder;
        auto f = Filiale(1, Pfad("F/"));
        Satz(f->Bilderpfad(), "B1");
        // The set is named by its thumbnail, and the other three file names follow from it and the
        // branch's paths. The result is false as soon as one file could not be deleted, even
        // though the rest of the set is gone.
        QVERIFY(TBildsaetze::LoescheBildDateien(f->Thumbnailpfad() + "tmb_B1.bmp", *f));
        QVERIFY(QDir(f->Bilderpfad()).entryList(QDir::Files).isEmpty());
        QVERIFY(QDir(f->Thumbnailpfad()).entryList(QDir::Files).isEmpty());
        QVERIFY(QDir(f->UC3SPfad()).entryList(QDir::Files).isEmpty());
        QVERIFY(melder.Meldungen.isEmpty());
        // A missing picture is reported, and the rest of the set goes all the same:
        // no document or UC3S copy is left behind without its thumbnail.
        Satz(f->Bilderpfad(), "B2");
        QFile::remove(f->Bilderpfad() + "B2.jpg");
        QVERIFY(!TBildsaetze::LoescheBildDateien(f->Thumbnailpfad() + "tmb_B2.bmp", *f));
        QVERIFY(!QFile::exists(f->Thumbnailpfad() + "tmb_B2.bmp"));
        QVERIFY(!QFile::exists(f->Bilderpfad() + "B2.ftv"));
        QVERIFY(!QFile::exists(f->UC3SPfad() + "B2.bmp"));
        QCOMPARE(melder.Meldungen.size(), 1);
        QVERIFY(melder.Meldungen[0].second.contains("B2.jpg"));
        // No journal is left once the deletion is over.
        QVERIFY(QDir(Pfad("Daten/")).entryList(QDir::Files).isEmpty());
    }

    void inAlleFilialen()
    {
        TTestMelder melder;
        TFilialen l;
        for (int nr : {1, 2, 3})
            l.AddFiliale(Filiale(nr, Pfad(QString("F%1/").arg(nr))));
        // Resets the mark after the list has been filled, so that Geaendert() further down proves
        // that the copying itself set it.
        l.setGeaendert(false);
        auto &fs = l.Filialen();
        Satz(fs[0]->Bilderpfad(), "B");
        // Move out of branch 1 into all others, except that branch 3 only counts it.
        QVERIFY(TBildsaetze::KopiereBildInAlleFilialen(l, fs[0]->Bilderpfad() + "B.jpg", 1, 3));
        QVERIFY(!SatzDa(fs[0]->Bilderpfad(), "B"));
        QVERIFY(SatzDa(fs[1]->Bilderpfad(), "B"));
        QVERIFY(!SatzDa(fs[2]->Bilderpfad(), "B"));
        // The counters are adjusted, not counted anew from the folders: branch 1 started at 0 and
        // gave one set away, so it stands at -1. Branch 3 stands at 1 although it holds no file of
        // the set.
        QCOMPARE(fs[0]->Bilder(), -1);
        QCOMPARE(fs[1]->Bilder(), 1);
        QCOMPARE(fs[2]->Bilder(), 1);
        QVERIFY(l.Geaendert());
        // -1 copies into every branch; a failed copy is reported, the loop goes on,
        // and only the branches the set reached count it.
        QVERIFY(!TBildsaetze::KopiereBildInAlleFilialen(l, fs[1]->Bilderpfad() + "B.jpg", -1, -1));
        QVERIFY(SatzDa(fs[0]->Bilderpfad(), "B"));
        QVERIFY(SatzDa(fs[2]->Bilderpfad(), "B"));
        QVERIFY(!melder.Meldungen.isEmpty()); // branch 2 already holds it
        // Continues from the values above: branch 1 goes from -1 to 0 and branch 3 from 1 to 2.
        // Branch 2 is the source and a target at once, so its copy fails and it stays at 1.
        QCOMPARE(fs[0]->Bilder(), 0);
        QCOMPARE(fs[1]->Bilder(), 1);
        QCOMPARE(fs[2]->Bilder(), 2);
    }

    // A copy that fails in one branch: that branch is not counted, the user is told
    // which branch it was, and a set moved out of its branch stays there as well.
    void inAlleFilialenMitFehler_data()
    {
        QTest::addColumn<int>("herkunft"); // branch the set is moved out of, -1: copied only
        QTest::newRow("alle Filialen") << -1;
        QTest::newRow("alle ohne die aktuelle") << 1;
    }
    void inAlleFilialenMitFehler()
    {
        QFETCH(int, herkunft);
        TTestMelder melder;
        TFilialen l;
        for (int nr : {1, 2, 3}) {
            auto f = Filiale(nr, Pfad(QString("F%1/").arg(nr)));
            f->setBezeichnung(QString("Filiale%1").arg(nr));
            f->setBilder(1);
            l.AddFiliale(std::move(f));
        }
        auto &fs = l.Filialen();
        Satz(fs[0]->Bilderpfad(), "Neu");
        // Branch 3 has a picture of that name already: the copy there fails.
        Datei(fs[2]->Bilderpfad() + "Neu.jpg", "fremd");
        // When the set is merely copied, branch 1 is passed as the branch that is only counted,
        // since it holds the files already; its counter goes from 1 to 2. When the set is to leave
        // branch 1, no branch is merely counted, and the failure in branch 3 keeps both files and
        // counter there, so it stays at 1.
        QVERIFY(!TBildsaetze::KopiereBildInAlleFilialen(l, fs[0]->Bilderpfad() + "Neu.jpg", herkunft, herkunft == -1 ? 1 : -1));
        QVERIFY(SatzDa(fs[0]->Bilderpfad(), "Neu")); // never the only copy lost
        QVERIFY(SatzDa(fs[1]->Bilderpfad(), "Neu"));
        QVERIFY(!QFile::exists(fs[2]->Bilderpfad() + "Neu.ftv"));
        QCOMPARE(fs[0]->Bilder(), herkunft == -1 ? 2 : 1);
        QCOMPARE(fs[1]->Bilder(), 2);
        QCOMPARE(fs[2]->Bilder(), 1);
        QVERIFY(!melder.Meldungen.isEmpty());
        // The last message is the summary after the loop; messages about single files may come
        // before it. It must name the failed branch in quotes and not the one that worked, and it
        // says "bleibt" just when a set was meant to be moved.
        const QString zusammenfassung = melder.Meldungen.last().second;
        QVERIFY2(zusammenfassung.contains("\"Filiale3\"") && !zusammenfassung.contains("Filiale2"), qPrintable(zusammenfassung));
        QCOMPARE(zusammenfassung.contains("bleibt"), herkunft != -1);
    }

    void fensterplatz_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("pruefen");
        QTest::addColumn<QRect>("ergebnis");
        const QRect a(0, 0, 1920, 1040);
        // A position of (-1, -1) asks for centring: (1920 - 800) / 2 = 560 and (1040 - 600) / 2 =
        // 220.
        QTest::newRow("zentriert") << QRect(-1, -1, 800, 600) << true << QRect(560, 220, 800, 600);
        QTest::newRow("ohne pruefung") << QRect(-50, 3000, 800, 600) << false << QRect(-50, 3000, 800, 600);
        QTest::newRow("links oben") << QRect(-50, -20, 800, 600) << true << QRect(0, 0, 800, 600);
        // A window reaching past the right or lower edge is pushed back to 5 pixels before it:
        // 1920 - 800 - 5 = 1115 and 1040 - 600 - 5 = 435. In the next row the size is first cut to
        // 1920x1040, and the same sum then gives -5 for both coordinates; they are not raised to 0
        // afterwards.
        QTest::newRow("rechts unten") << QRect(1500, 900, 800, 600) << true << QRect(1115, 435, 800, 600);
        QTest::newRow("zu gross") << QRect(10, 10, 3000, 2000) << true << QRect(-5, -5, 1920, 1040);
    }
    void fensterplatz()
    {
        QFETCH(QRect, rect);
        QFETCH(bool, pruefen);
        QFETCH(QRect, ergebnis);
        // The expected numbers in the table belong to this screen area of 1920x1040; changing it
        // means working them out again.
        QCOMPARE(TTools::Fensterrechteck(QRect(0, 0, 1920, 1040), rect, pruefen), ergebnis);
    }
};

// Pictures and a painter are used here, so the test runs with a GUI application object. The moc
// file is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstTools)
#include "tst_tools.moc"
