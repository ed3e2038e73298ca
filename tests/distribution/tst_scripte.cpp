/*
 * Checks the job files and the small script that TScripte produces, both as exact text and as
 * bytes on disk. Each test runs in a fresh environment with a known originator; the slide tests
 * also give a target its device type and host, because these decide the image names and the source
 * addresses. The date is passed in, so no result depends on the day of the run. SlideData is
 * examined as a string, block by block, while the Save methods are examined through the file they
 * write.
 */
#include "jobtext.h"
#include "testumgebung.h"

#include "filialen.h"
#include "scripte.h"
#include "tools.h"

#include <QRegularExpression>
#include <QtTest>

namespace {
// Day and month have one digit each, so a date written without zero padding would already fail
// here.
const QDate kTag(2026, 1, 5);

// The text starts right behind the opening parenthesis because nothing, not even a line break, may
// stand before an XML declaration. Its lines end with a bare LF, so the comparison has to pass it
// through Crlf first.
const char *const kEinSlideJob = R"(<?xml version="1.0" encoding="UTF-16"?>
<dat>
  <_/>
  <adm>
    <dvn>u</dvn>
    <trn>
      <nam>Slide1.jpg</nam>
      <ori>filiale@example.com</ori>
      <lch>2026-01-05T01:00:00</lch>
      <iad m="w">
        <src>ftp://10.0.0.7/Brennwick/Slide1.jpg</src>
        <dst>Slide1.jpg</dst>
        <ctg>Advertisement</ctg>
      </iad>
    </trn>
  </adm>
  <_/>
</dat>
)";
} // namespace

class TstScripte : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // benutzertexteBleibenText replaces the originator, so the settings are written again for
        // each test, after its new environment exists.
        fUmgebung = std::make_unique<TTestUmgebung>();
        Einstell->setAbsender(QStringLiteral("filiale@example.com"));
        Einstell->setMaxBilderWaage(5);
    }
    void cleanup() { fUmgebung.reset(); }

    void anzBilderJobByteForByte()
    {
        const QString datei = TScripte::SaveAnzBilder(QStringLiteral("10.0.0.7"), kTag);
        QCOMPARE(datei, Einstell->TempPfad() + QStringLiteral("Brennwick_Slideanzahl.j01"));
        const QByteArray bytes = LeseDatei(datei);
        QCOMPARE(bytes, Utf16MitBom(AnzBilderJob(QStringLiteral("10.0.0.7"), QStringLiteral("filiale@example.com"),
                                                 QStringLiteral("2026-01-05T01:00:00"))));
        // These literals check the encoding without relying on the helper: FF FE marks
        // little-endian UTF-16, and the closing tag with CR LF is eight characters, hence 16
        // bytes. The lengths are passed because the data holds zero bytes, at which a plain C
        // string would end.
        QVERIFY(bytes.startsWith(QByteArray("\xFF\xFE", 2)));
        QVERIFY(bytes.endsWith(QByteArray("<\0/\0d\0a\0t\0>\0\r\0\n\0", 16)));
    }

    void einSlideByteForByte()
    {
        TFilialZiel ziel(nullptr);
        ziel.setWaageTyp(wtUC3M);
        ziel.FTP().setHost(QStringLiteral("10.0.0.7"));
        const QString datei = TScripte::SaveSlideData(ziel, 1, kTag);
        QCOMPARE(datei, Einstell->TempPfad() + QStringLiteral("Brennwick_Slidedata.j01"));
        QCOMPARE(LeseDatei(datei), Utf16MitBom(Crlf(kEinSlideJob)));
    }

    void slideBloecke_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("UC3M drei") << int(wtUC3M) << 3 << QStringList{"Slide1.jpg", "Slide2.jpg", "Slide3.jpg"};
        // Only what was uploaded, never MaxBilderWaage (5 here) blocks.
        QTest::newRow("UC3S genau die gesendeten") << int(wtUC3S) << 2 << QStringList{"Slide1.bmp", "Slide2.bmp"};
        QTest::newRow("UC3S mehr als MaxBilderWaage") << int(wtUC3S) << 7
                                                     << QStringList{"Slide1.bmp", "Slide2.bmp", "Slide3.bmp", "Slide4.bmp",
                                                                    "Slide5.bmp", "Slide6.bmp", "Slide7.bmp"};
        QTest::newRow("Freshway eins") << int(wtFreshway) << 1 << QStringList{"Slide1.jpg"};
        QTest::newRow("Stick zweistellig") << int(wtStick) << 2 << QStringList{"Bild01.jpg", "Bild02.jpg"};
        // Zero slides still give a complete document: the prologue, one separator and the closing
        // tag, without a block.
        QTest::newRow("keine") << int(wtUC3M) << 0 << QStringList{};
    }
    void slideBloecke()
    {
        QFETCH(int, typ);
        QFETCH(int, anzahl);
        QFETCH(QStringList, namen);
        TFilialZiel ziel(nullptr);
        ziel.setWaageTyp(TWaagentypen(typ));
        ziel.FTP().setHost(QStringLiteral("waage7"));
        const QString text = TScripte::SlideData(ziel, anzahl, kTag);

        QVERIFY(text.startsWith(Crlf("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<dat>\n")));
        QVERIFY(text.endsWith(Crlf("  <_/>\n</dat>\n")));
        QCOMPARE(text.count(QStringLiteral("<adm>")), namen.size());
        // One separator stands before each block and one more closes the list, so three slides
        // give four and none gives one.
        QCOMPARE(text.count(QStringLiteral("<_/>")), namen.size() + 1);
        QCOMPARE(Alle(text, QStringLiteral("<nam>(.*)</nam>")), namen);
        QCOMPARE(Alle(text, QStringLiteral("<dst>(.*)</dst>")), namen);
        QStringList quellen;
        for (const QString &n : namen)
            quellen << QStringLiteral("ftp://waage7/Brennwick/") + n;
        QCOMPARE(Alle(text, QStringLiteral("<src>(.*)</src>")), quellen);
        QCOMPARE(text.count(QStringLiteral("<lch>2026-01-05T01:00:00</lch>")), namen.size());
        // Host and originator hold no percent sign in this test, so one found here would be a
        // placeholder that was not filled.
        QVERIFY(!text.contains(QLatin1Char('%')));
        // Every line ends with CR LF, none with a bare LF.
        QCOMPARE(text.count(QStringLiteral("\n")), text.count(QStringLiteral("\r\n")));
    }

    void datumZweistellig_data()
    {
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("text");
        QTest::newRow("Januar") << QDate(2026, 1, 5) << "2026-01-05T01:00:00";
        QTest::newRow("Dezember") << QDate(2025, 12, 31) << "2025-12-31T01:00:00";
        // Year 999 must come out as 0999: the year is padded to four digits, just as month and day
        // are to two.
        QTest::newRow("Jahr dreistellig") << QDate(999, 3, 9) << "0999-03-09T01:00:00";
    }
    void datumZweistellig()
    {
        QFETCH(QDate, tag);
        QFETCH(QString, text);
        QCOMPARE(TScripte::JobDatum(tag), text);
    }

    // Host and originator are typed by users; neither a "%" nor XML characters in them
    // may be read as a format or break the document.
    void benutzertexteBleibenText()
    {
        Einstell->setAbsender(QStringLiteral("a&b<c>@example.com %s"));
        TFilialZiel ziel(nullptr);
        ziel.setWaageTyp(wtStick);
        ziel.FTP().setHost(QStringLiteral("host%n%s%d"));
        const QString text = TScripte::SlideData(ziel, 2, kTag);
        // Two slides mean two blocks, each with its own originator. The XML characters are
        // escaped, while the percent sequence passes through unchanged.
        QCOMPARE(text.count(QStringLiteral("<ori>a&amp;b&lt;c&gt;@example.com %s</ori>")), 2);
        QCOMPARE(Alle(text, QStringLiteral("<src>(.*)</src>")),
                 (QStringList{"ftp://host%n%s%d/Brennwick/Bild01.jpg", "ftp://host%n%s%d/Brennwick/Bild02.jpg"}));
    }

    void anzBilderScript()
    {
        QCOMPARE(TScripte::AnzBilderScript(7), QByteArray("var AnzahlBilder=7\r\n"));
        QCOMPARE(TScripte::AnzBilderScript(120), QByteArray("var AnzahlBilder=120\r\n"));
    }

    void alteDateiWirdErsetzt()
    {
        const QString datei = Einstell->TempPfad() + TScripte::SlideanzahlDatei;
        // The old content is long, so bytes left standing behind a shorter job would make the
        // comparison fail.
        SchreibeDatei(datei, QByteArray(5000, 'x'));
        TScripte::SaveAnzBilder(QStringLiteral("h"), kTag);
        QCOMPARE(LeseDatei(datei), Utf16MitBom(AnzBilderJob(QStringLiteral("h"), QStringLiteral("filiale@example.com"),
                                                            QStringLiteral("2026-01-05T01:00:00"))));
    }

    // A temporary folder that is not a folder (a file stands in its place) can't take the job.
    void nichtSchreibbarerOrdnerWirft()
    {
        const QString keinOrdner = fUmgebung->Home() + QStringLiteral("keinOrdner");
        // A file in the place of the parent folder makes the write fail even for root, whom
        // missing write permission would not stop.
        SchreibeDatei(keinOrdner, "x");
        QVERIFY_THROWS_EXCEPTION(TDateiFehler, TScripte::SchreibeJob(keinOrdner + QStringLiteral("/x.j01"), QStringLiteral("a")));
    }

private:
    std::unique_ptr<TTestUmgebung> fUmgebung;
};

QTEST_GUILESS_MAIN(TstScripte)
#include "tst_scripte.moc"
