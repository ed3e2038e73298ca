/*
 * Checks the periods in which pictures are shown and the schedules that store them. The first
 * tests ask a TZeitraum about single days and its texts; the next ones read and write the two
 * stored forms, the line-based TZeitplanText and Zeitplan.ini in a picture folder, including
 * damaged content. The last ones let a stored range follow its picture set between folders and
 * filter picture lists by day. Throughout, "immer" is the default: a picture without a usable
 * entry is shown on any day.
 */
#include "common/testmelder.h"
#include "programmpfad.h"
#include "zeitplan.h"
#include "zeitraum.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Lets QTest carry TZeitraum values through data columns and QFETCH.
Q_DECLARE_METATYPE(TZeitraum)

namespace {
// An empty text gives an invalid QDate, and Z uses that as an open end: Z("2027-03-01", "") has no
// last day. A mistyped day turns into an open end just as quietly, which is why giltAm checks its
// day with isValid().
QDate D(const char *aText) { return QDate::fromString(QString::fromLatin1(aText), Qt::ISODate); }
TZeitraum Z(const char *aAb, const char *aBis) { return TZeitraum{D(aAb), D(aBis)}; }

// Writes raw bytes, so tests can plant content that TZeitplan itself would not produce.
void Schreibe(const QString &aDatei, const QByteArray &aInhalt)
{
    QFile f(aDatei);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(aInhalt);
}
} // namespace

class TstZeitplan : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> fDir;
    // Creates the folder and returns it with a closing slash, because the tests append file names
    // directly.
    QString Ordner(const QString &aName) const
    {
        const QString o = MitTrenner(fDir->path()) + aName + QLatin1Char('/');
        QDir().mkpath(o);
        return o;
    }

private slots:
    // A new folder for each test and data row; the assignment deletes the previous one with its
    // schedules.
    void init() { fDir = std::make_unique<QTemporaryDir>(); }

    // Ranges x days: both ends inclusive, open ends, the leap day.
    void giltAm_data()
    {
        QTest::addColumn<TZeitraum>("zeitraum");
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<int>("lage");
        QTest::addColumn<QString>("marke");
        // The states are held as int to match the column type "lage"; giltAm converts the result
        // of Lage the same way before comparing.
        const int gueltig = TZeitraum::zlGueltig, vorher = TZeitraum::zlNochNicht, danach = TZeitraum::zlAbgelaufen;
        const TZeitraum maerz = Z("2027-03-01", "2027-03-31");
        QTest::newRow("immer, any day") << TZeitraum() << D("1999-12-31") << gueltig << "";
        // The mark names the boundary that keeps the picture from being shown, as day and month
        // without the year: the start before the range, the end after it. On a valid day it is
        // empty.
        QTest::newRow("day before start") << maerz << D("2027-02-28") << vorher << "ab 01.03.";
        QTest::newRow("first day") << maerz << D("2027-03-01") << gueltig << "";
        QTest::newRow("last day") << maerz << D("2027-03-31") << gueltig << "";
        QTest::newRow("day after end") << maerz << D("2027-04-01") << danach << "bis 31.03.";
        QTest::newRow("open start, before end") << Z("", "2027-02-28") << D("1970-01-01") << gueltig << "";
        QTest::newRow("open start, after end") << Z("", "2027-02-28") << D("2027-03-01") << danach << "bis 28.02.";
        QTest::newRow("open end, long after") << Z("2027-03-01", "") << D("2099-01-01") << gueltig << "";
        QTest::newRow("open end, day before") << Z("2027-03-01", "") << D("2027-02-28") << vorher << "ab 01.03.";
        QTest::newRow("one day, that day") << Z("2027-06-15", "2027-06-15") << D("2027-06-15") << gueltig << "";
        QTest::newRow("one day, next day") << Z("2027-06-15", "2027-06-15") << D("2027-06-16") << danach << "bis 15.06.";
        QTest::newRow("leap day is the last day") << Z("2028-02-01", "2028-02-29") << D("2028-02-29") << gueltig << "";
        QTest::newRow("day after leap day") << Z("2028-02-01", "2028-02-29") << D("2028-03-01") << danach << "bis 29.02.";
        QTest::newRow("starts on leap day, day before") << Z("2028-02-29", "") << D("2028-02-28") << vorher << "ab 29.02.";
        // Needs a comparison of full dates. By day and month alone, 1 January would lie before 24
        // December and the row would fail.
        QTest::newRow("across the year") << Z("2027-12-24", "2028-01-06") << D("2028-01-01") << gueltig << "";
    }

    void giltAm()
    {
        QFETCH(TZeitraum, zeitraum);
        QFETCH(QDate, tag);
        QFETCH(int, lage);
        QFETCH(QString, marke);
        QVERIFY(tag.isValid());
        QCOMPARE(int(zeitraum.Lage(tag)), lage);
        // GiltAm must agree with Lage for each row, so the two cannot drift apart.
        QCOMPARE(zeitraum.GiltAm(tag), lage == TZeitraum::zlGueltig);
        QCOMPARE(zeitraum.Marke(tag), marke);
    }

    void text()
    {
        QCOMPARE(TZeitraum().Text(), QStringLiteral("immer"));
        QCOMPARE(Z("2027-03-01", "").Text(), QStringLiteral("ab 01.03.2027"));
        QCOMPARE(Z("", "2027-02-28").Text(), QStringLiteral("bis 28.02.2027"));
        QCOMPARE(Z("2027-03-01", "2027-03-31").Text(), QStringLiteral("01.03.2027 bis 31.03.2027"));
        // The status line adds where the day lies, only when the slide is not shown then.
        const TZeitraum maerz = Z("2027-03-01", "2027-03-31");
        QCOMPARE(TZeitraum().Gueltigkeit(D("2027-03-15")), QStringLiteral("gültig: immer"));
        QCOMPARE(maerz.Gueltigkeit(D("2027-03-31")), QStringLiteral("gültig: 01.03.2027 bis 31.03.2027"));
        QCOMPARE(maerz.Gueltigkeit(D("2027-02-28")), QStringLiteral("gültig: 01.03.2027 bis 31.03.2027 (noch nicht gültig)"));
        QCOMPARE(maerz.Gueltigkeit(D("2027-04-01")), QStringLiteral("gültig: 01.03.2027 bis 31.03.2027 (abgelaufen)"));
        // Stimmig rejects an end before the start, but one and the same day for both is a valid
        // range of one day.
        QVERIFY(!Z("2027-03-02", "2027-03-01").Stimmig());
        QVERIFY(Z("2027-03-01", "2027-03-01").Stimmig());
    }

    // Stored days: exactly JJJJ-MM-TT of a real day; a bad field makes the range "immer".
    void lies_data()
    {
        QTest::addColumn<QString>("ab");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<TZeitraum>("erwartet");
        QTest::newRow("both") << "2027-03-01" << "2027-03-31" << Z("2027-03-01", "2027-03-31");
        // Blanks around a day are cut off before its form is checked, and an empty field means an
        // open end, not a bad one.
        QTest::newRow("blanks around") << "  2027-03-01 " << "" << Z("2027-03-01", "");
        QTest::newRow("leap day") << "" << "2028-02-29" << Z("", "2028-02-29");
        QTest::newRow("no leap day in 2027") << "" << "2027-02-29" << TZeitraum();
        QTest::newRow("month 13") << "2027-13-01" << "" << TZeitraum();
        QTest::newRow("german form") << "01.03.2027" << "" << TZeitraum();
        QTest::newRow("with a time") << "2027-03-01T00:00" << "" << TZeitraum();
        // One unreadable field discards the readable one too. Keeping just the start would show
        // the picture from 1 March on, a range nobody entered; "immer" is the common fallback for
        // such rows.
        QTest::newRow("one good, one bad field") << "2027-03-01" << "morgen" << TZeitraum();
        QTest::newRow("end before start") << "2027-03-02" << "2027-03-01" << TZeitraum();
        // "+027-03-01" has the same ten characters as a proper day, and number conversion may
        // accept a sign, so length and conversion alone would not reject it.
        QTest::newRow("signs") << "+027-03-01" << "" << TZeitraum();
    }

    void lies()
    {
        QFETCH(QString, ab);
        QFETCH(QString, bis);
        QFETCH(TZeitraum, erwartet);
        QCOMPARE(TZeitraum::Lies(ab, bis), erwartet);
    }

    void zeitplanText()
    {
        const std::vector<std::pair<QString, TZeitraum>> bilder{
            {"Bild01.jpg", Z("2027-03-01", "2027-03-31")},
            {"Bild02.jpg", TZeitraum()},
            {"Bild;03.jpg", Z("", "2028-02-29")},
            {"Bild04.jpg", Z("2027-01-01", "")},
        };
        // One name contains the semicolon that also separates the fields, and it has to come back
        // whole. Four pictures go in and three entries come out, as the one with "immer" is left
        // out.
        const QByteArray text = TZeitplanText::Schreibe(bilder);
        QVERIFY(!text.contains("Bild02.jpg")); // "immer" needs no line
        const QHash<QString, TZeitraum> gelesen = TZeitplanText::Lies(text);
        QCOMPARE(gelesen.size(), 3);
        QCOMPARE(gelesen.value("Bild01.jpg"), bilder[0].second);
        QCOMPARE(gelesen.value("Bild;03.jpg"), bilder[2].second);
        QCOMPARE(gelesen.value("Bild04.jpg"), bilder[3].second);
    }

    // A hostile file: every line that cannot be read is skipped on its own, none hides a picture.
    void zeitplanTextFeindlich()
    {
        QByteArray text;
        text += "Bild01.jpg;2027-03-01;2027-03-31\r\n"; // CR LF from an editor on another system
        text += "Bild02.jpg;2027-99-01;\n";              // bad day: "immer"
        text += "Bild03.jpg\n";                          // no fields
        text += ";2027-03-01;2027-03-31\n";              // no name
        text += "Bild04.jpg;2027-04-02;2027-04-01\n";     // end before start
        text += "Bild05.jpg;\xff\xfe\x80;2027-05-31\n";   // invalid bytes
        // The nines alone reach MaxZeile, so name and separators push the line over the limit.
        text += "Bild06.jpg;" + QByteArray(TZeitplanText::MaxZeile, '9') + ";\n"; // huge line
        // The length is given because a plain literal would end at its first zero byte.
        text += QByteArray("\0\0\0", 3) + "\n";
        text += "# Bild07.jpg;2027-01-01;2027-01-02\n";
        text += "Bild08.jpg ; 2027-08-01 ; 2027-08-31"; // last line without line end
        const QHash<QString, TZeitraum> r = TZeitplanText::Lies(text);
        QCOMPARE(r.value("Bild01.jpg"), Z("2027-03-01", "2027-03-31"));
        QCOMPARE(r.value("Bild08.jpg"), Z("2027-08-01", "2027-08-31"));
        // Only the first and the last line leave an entry. The size matters here: value() returns
        // "immer" for a missing name as well, so it could not show whether a bad line was stored.
        QCOMPARE(r.size(), 2);
    }

    void zeitplanIni()
    {
        const QString ordner = Ordner("Filiale");
        {
            // The block ends the life of the first object before the file is read again, so the
            // values checked below come from the disk and not from memory.
            TZeitplan plan(ordner);
            QVERIFY(plan.Eintraege().empty());
            plan.Setze("Sommer.Angebot", Z("2027-06-01", "2027-08-31"));
            plan.Setze("Ostern", Z("", "2027-04-05"));
            plan.Setze("Winter", TZeitraum()); // "immer": no entry
            plan.Speichere();
        }
        QVERIFY(QFile::exists(ordner + "Zeitplan.ini"));
        TZeitplan plan(ordner);
        QCOMPARE(plan.Eintraege().size(), size_t(2));
        QCOMPARE(plan.Zeitraum("Sommer.Angebot"), Z("2027-06-01", "2027-08-31"));
        QCOMPARE(plan.Zeitraum("Ostern"), Z("", "2027-04-05"));
        // A name without an entry yields "immer", so this proves that "ostern" does not find
        // "Ostern".
        QVERIFY(plan.Zeitraum("ostern").Immer()); // names keep their case
        QVERIFY(plan.Zeitraum("Winter").Immer());
        // Back to "immer" everywhere: the file goes.
        plan.Setze("Sommer.Angebot", TZeitraum());
        plan.Setze("Ostern", TZeitraum());
        // Saving an empty schedule removes the file instead of writing one without entries.
        plan.Speichere();
        QVERIFY(!QFile::exists(ordner + "Zeitplan.ini"));
    }

    void zeitplanIniFeindlich()
    {
        const QString ordner = Ordner("Ablage");
        // The stated count is far larger than the entries that follow, so loading must not depend
        // on it for its work or memory. The numbering also has a gap: entry 4 has no name, yet
        // entry 5 must still be found. For the name "Gut" the range from entry 1 stays, and the
        // 2030 start from entry 3 is ignored.
        QByteArray ini = "[Zeitplan]\r\nAnzahl=2000000000\r\n"
                         "Name1=Gut\r\nAb1=2027-03-01\r\nBis1=2027-03-31\r\n"
                         "Name2=Kaputt\r\nAb2=2027-03-01\r\nBis2=irgendwann\r\n"
                         "Name3=Gut\r\nAb3=2030-01-01\r\n"      // the first entry of a name counts
                         "Ab4=2027-01-01\r\n"                    // no name
                         "Name5=Offen\r\nBis5=2027-02-28\r\n"
                         "Name6=Lang\r\nAb6=" + QByteArray(100000, '1') + "\r\n"
                         "Name7=\x80\x81\r\nAb7=2027-03-01\r\n";
        Schreibe(ordner + "Zeitplan.ini", ini);
        const TZeitplan plan(ordner);
        QCOMPARE(plan.Zeitraum("Gut"), Z("2027-03-01", "2027-03-31"));
        QVERIFY(plan.Zeitraum("Kaputt").Immer());
        QVERIFY(plan.Zeitraum("Lang").Immer());
        QCOMPARE(plan.Zeitraum("Offen"), Z("", "2027-02-28"));
        // The zero byte is added through the constructor, since a literal starting with it would
        // count as empty. Content without any usable section has to give an empty schedule.
        Schreibe(ordner + "Zeitplan.ini", QByteArray(1, '\0') + "\xff\xfe[[[=\n=\n");
        QVERIFY(TZeitplan(ordner).Eintraege().empty());
    }

    // The range goes with its set: copied, moved (archived, restored), renamed, deleted.
    void mitDemSatz()
    {
        TTestMelder melder;
        const QString filiale = Ordner("Filiale");
        const QString ablage = Ordner("Ablage");
        const QString andere = Ordner("Andere");
        TZeitplan plan(filiale);
        plan.Setze("A", Z("2027-03-01", ""));
        plan.Setze("B", Z("", "2027-02-28"));
        // The static functions below work on the files in the folders, so the ranges must be saved
        // first. The object plan does not follow their changes; each check therefore loads a new
        // TZeitplan.
        plan.Speichere();

        QVERIFY(TZeitplan::Kopiere(filiale, andere, "A"));
        QCOMPARE(TZeitplan(andere).Zeitraum("A"), Z("2027-03-01", ""));
        QCOMPARE(TZeitplan(filiale).Zeitraum("A"), Z("2027-03-01", ""));

        QVERIFY(TZeitplan::Verschiebe(filiale, ablage, "B"));
        QCOMPARE(TZeitplan(ablage).Zeitraum("B"), Z("", "2027-02-28"));
        QVERIFY(TZeitplan(filiale).Zeitraum("B").Immer());

        // A set without a range clears a stale entry of the same name at its destination.
        QVERIFY(TZeitplan::Kopiere(filiale, ablage, "ohne"));
        // Loaded after B was moved here, so saving it keeps B, which the renaming further down
        // still needs. C exists in this folder but not in the source, and copying C must therefore
        // remove it: the new set would otherwise take over the range of an older one.
        TZeitplan veraltet(ablage);
        veraltet.Setze("C", Z("2027-01-01", "2027-01-02"));
        veraltet.Speichere();
        QVERIFY(TZeitplan::Kopiere(filiale, ablage, "C"));
        QVERIFY(TZeitplan(ablage).Zeitraum("C").Immer());

        // A copy under a new name (as the editor's "Kopie erstellen" makes it).
        QVERIFY(TZeitplan::Kopiere(filiale, andere, "A", "A-Kopie"));
        QCOMPARE(TZeitplan(andere).Zeitraum("A-Kopie"), Z("2027-03-01", ""));
        QVERIFY(TZeitplan::Umbenenne(ablage, "B", "B2"));
        QVERIFY(TZeitplan(ablage).Zeitraum("B").Immer());
        QCOMPARE(TZeitplan(ablage).Zeitraum("B2"), Z("", "2027-02-28"));

        // C was cleared above and B is now called B2, so this removes the last entry and the file
        // goes with it. Removing a name that has no entry, as done next for the other folder,
        // counts as success and gives no message.
        QVERIFY(TZeitplan::Entferne(ablage, "B2"));
        QVERIFY(!QFile::exists(ablage + "Zeitplan.ini")); // nothing left
        QVERIFY(TZeitplan::Entferne(andere, "gibt es nicht"));
        QVERIFY(melder.Meldungen.isEmpty());
    }

    void schreibfehlerWirdGemeldet()
    {
        TTestMelder melder;
        const QString quelle = Ordner("Q");
        TZeitplan plan(quelle);
        plan.Setze("A", Z("2027-03-01", ""));
        plan.Speichere();
        // The destination's file name is taken by a folder: the range cannot be written.
        const QString ziel = Ordner("Z");
        // A folder of that name can neither be opened nor replaced as a file, which makes writing
        // fail without changing access rights. The failure must come back as false and as one
        // message naming the set.
        QVERIFY(QDir().mkpath(ziel + "Zeitplan.ini"));
        QVERIFY(!TZeitplan::Kopiere(quelle, ziel, "A"));
        QCOMPARE(melder.Meldungen.size(), 1);
        QVERIFY(melder.Meldungen.first().second.contains("\"A\""));
    }

    void gueltige()
    {
        const QString f = Ordner("F");
        const QString a = Ordner("A");
        TZeitplan pf(f);
        pf.Setze("alt", Z("", "2027-02-28"));
        pf.Setze("neu", Z("2027-03-01", ""));
        pf.Speichere();
        TZeitplan pa(a);
        pa.Setze("x", Z("2027-03-01", "2027-03-01"));
        pa.Speichere();
        // Pictures from two folders in one list: each is looked up in the schedule of its own
        // folder, and the result keeps the order given. "immer.jpg" has no entry and passes on
        // each day. The picture files need not exist, as only their names are used.
        const QStringList bilder{f + "neu.jpg", f + "alt.jpg", f + "immer.jpg", a + "x.jpg"};
        // On 28 February "alt" has its last day while "neu" and "x" have not begun. One day later
        // "alt" is over, "neu" begins and "x" has its single day; on 2 March "x" is gone again.
        QCOMPARE(TZeitplan::Gueltige(bilder, D("2027-02-28")), (QStringList{f + "alt.jpg", f + "immer.jpg"}));
        QCOMPARE(TZeitplan::Gueltige(bilder, D("2027-03-01")), (QStringList{f + "neu.jpg", f + "immer.jpg", a + "x.jpg"}));
        QCOMPARE(TZeitplan::Gueltige(bilder, D("2027-03-02")), (QStringList{f + "neu.jpg", f + "immer.jpg"}));
        // The set name loses its folder and the last ending only, so a JPEG and its UC3S copy lead
        // to the same schedule entry.
        QCOMPARE(TZeitplan::Satzname(f + "Sommer.Angebot.jpg"), QStringLiteral("Sommer.Angebot"));
        QCOMPARE(TZeitplan::Satzname(f + "UC3S/Sommer.Angebot.bmp"), QStringLiteral("Sommer.Angebot"));
    }
};

// No pictures are loaded or drawn here, so the test runs without a GUI application object.
QTEST_GUILESS_MAIN(TstZeitplan)
#include "tst_zeitplan.moc"
