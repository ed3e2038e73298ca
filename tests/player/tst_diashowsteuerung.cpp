/*
 * Drives the slide-show control directly, one Tick() for each second, without waiting for real
 * time or opening the player's window. A test builds a temporary stick folder, sets the period
 * (and, for schedules, the clock), calls LeseVerzeichnis() and then ticks, reading the returned
 * flags Gewechselt, Zeigen and NeuGelesen beside the control's index and texts. Marker files in
 * the stick's working folder are the channel between sender and show, so the tests create them
 * between ticks and check when they vanish. Command-line parsing and the name order are checked on
 * their own as plain functions. The settings come before LeseVerzeichnis(), because the first
 * picture and the countdown are checked right after it.
 */
#include "diashowsteuerung.h"
#include "player/testbilder.h"

#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(TDiashowStart)

// A working folder for the markers with the picture folder "Brennwick" inside, as on a stick.
class TStick {
public:
    // The picture folder exists from the start, so a test for a missing folder has to name another
    // one. The markers belong one level above it, in Login().
    TStick() { QDir(fLogin.path()).mkdir(QStringLiteral("Brennwick")); }
    QString Login() const { return fLogin.path() + QLatin1Char('/'); }
    QString Bilder() const { return Login() + QStringLiteral("Brennwick/"); }
    // Replaces the whole content of the picture folder with aAnzahl red pictures named Bild01.jpg,
    // Bild02.jpg and so on. A "Zeitplan.txt" or a marker beside the pictures is deleted as well,
    // so write those after this call. Markers in Login() stay, which lets a test refill the folder
    // in the middle of an update. A failed QVERIFY in here fails the test but leaves just this
    // helper.
    void FuelleBilder(int aAnzahl) const
    {
        QDir ordner(Bilder());
        for (const QString &alt : ordner.entryList(QDir::Files))
            ordner.remove(alt);
        for (int n = 1; n <= aAnzahl; ++n)
            QVERIFY(SchreibeJpeg(Bilder() + QStringLiteral("Bild%1.jpg").arg(n, 2, 10, QLatin1Char('0')), QSize(8, 8), Qt::red));
    }
    void Marker(const QString &aName) const { QVERIFY(SchreibeMarker(Login() + aName)); }
    bool Da(const QString &aName) const { return QFileInfo::exists(Login() + aName); }

private:
    // The folder is deleted with the object, so declare the stick before the control that works on
    // it; the control is then destroyed first.
    QTemporaryDir fLogin;
};

// The slots share no members: whichever needs files builds its own TStick and control, so their
// order does not matter. Qt Test calls a slot once for each row of the slot with the same name
// plus "_data".
class TstDiashowSteuerung : public QObject {
    Q_OBJECT

private slots:
    void arguments_data()
    {
        QTest::addColumn<QStringList>("argumente");
        // An empty value means that no folder was given. The program's own folder is filled in
        // just for an empty argument list, so "/Zeit=0" alone leaves Verzeichnis empty.
        QTest::addColumn<QString>("verzeichnis");
        QTest::addColumn<int>("zeit");
        QTest::addColumn<bool>("panels");
        QTest::addColumn<int>("fehler");
        const QString prog = QStringLiteral("/opt/lumadeck");
        QTest::newRow("none: own folder") << QStringList() << prog + "/" << 10 << true << 0;
        QTest::newRow("folder and time") << QStringList{"/Pfad=/srv/ftp/Brennwick", "/Zeit=5"} << "/srv/ftp/Brennwick/" << 5 << true << 0;
        QTest::newRow("folder with delimiter kept") << QStringList{"/Pfad=/a b/"} << "/a b/" << 10 << true << 0;
        QTest::newRow("time 0") << QStringList{"/Zeit=0"} << QString() << 0 << true << 0;
        QTest::newRow("negative time") << QStringList{"/Zeit=-4"} << QString() << -4 << true << 0;
        QTest::newRow("panels 0") << QStringList{"/Panels=0"} << QString() << 10 << false << 0;
        QTest::newRow("panels other digit") << QStringList{"/Panels=0", "/Panels=7"} << QString() << 10 << true << 0;
        // "/Panels=" has eight characters and the ninth alone decides: "01" is read as 0 and hides
        // the panels, and the 1 behind it is ignored without an error.
        QTest::newRow("panels only ninth char") << QStringList{"/Panels=01"} << QString() << 10 << false << 0;
        QTest::newRow("later wins") << QStringList{"/Zeit=5", "/Pfad=/x", "/Zeit=7", "/Pfad=/y"} << "/y/" << 7 << true << 0;
        // A key in the wrong case is skipped silently: the defaults stay and no error is counted.
        QTest::newRow("keys case-sensitive") << QStringList{"/zeit=5", "/PFAD=/x", "/panels=0"} << QString() << 10 << true << 0;
        // A bad value falls back to the default, not to an earlier good one: after "/Zeit=5" the
        // unreadable "/Zeit=fünf" gives 10, not 5. The panels row below follows the same rule, and
        // its later "/Zeit=3" is still read.
        QTest::newRow("bad time: default") << QStringList{"/Zeit=5", "/Zeit=fünf"} << QString() << 10 << true << 1;
        QTest::newRow("bad panels: shown") << QStringList{"/Panels=0", "/Panels=x", "/Zeit=3"} << QString() << 3 << true << 1;
        QTest::newRow("empty values") << QStringList{"/Panels=", "/Zeit="} << QString() << 10 << true << 2;
    }

    void arguments()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QString, verzeichnis);
        QFETCH(int, zeit);
        QFETCH(bool, panels);
        QFETCH(int, fehler);
        const TDiashowStart start = LeseArgumente(argumente, QStringLiteral("/opt/lumadeck"));
        QCOMPARE(start.Verzeichnis, verzeichnis);
        QCOMPARE(start.ShowZeit, zeit);
        QCOMPARE(start.ShowPanels, panels);
        QCOMPARE(start.Fehler.size(), fehler);
        // An error text must quote the rejected argument in full. Section 1 between the quote
        // marks is that argument, for example /Zeit=fünf, and it has to be found unchanged in the
        // list passed in.
        for (const QString &text : start.Fehler)
            QVERIFY(argumente.contains(text.section(QLatin1Char('"'), 1, 1)));
    }

    void nameOrder_data()
    {
        QTest::addColumn<QString>("links");
        QTest::addColumn<QString>("rechts");
        QTest::newRow("padded") << "Bild01.jpg" << "Bild02.jpg";
        // Digits compare as numbers: 2 comes before 10, although as plain text "10" would come
        // before "2".
        QTest::newRow("by value") << "Bild2.jpg" << "Bild10.jpg";
        QTest::newRow("past 99") << "Bild99.jpg" << "Bild100.jpg";
        QTest::newRow("ignoring case") << "apfel.jpg" << "Birne.jpg";
        QTest::newRow("prefix first") << "Bild.jpg" << "Bild1.jpg";
        // Both names have the value 1, so the number of leading zeros breaks the tie. Without this
        // rule neither name would come first and their order would depend on the listing.
        QTest::newRow("fewer zeros first") << "Bild1.jpg" << "Bild01.jpg";
    }

    void nameOrder()
    {
        QFETCH(QString, links);
        QFETCH(QString, rechts);
        // A sort needs a strict order: exactly one direction is true for two different names, and
        // a name never comes before itself.
        QVERIFY(NameVor(links, rechts));
        QVERIFY(!NameVor(rechts, links));
        QVERIFY(!NameVor(links, links));
    }

    // Only JPEG files lying directly in the folder, in send order whatever the file system lists.
    void folderListing()
    {
        TStick stick;
        // Written out of order on purpose. "bild03.JPG" must be accepted despite its case, while
        // "Bild01.png" must be left out although its content is JPEG: the ending decides.
        for (const char *name : {"Bild100.jpg", "Bild10.jpg", "Bild11.jpg", "Bild02.jpg", "bild03.JPG", "Bild9.jpg", "Bild01.png"})
            QVERIFY(SchreibeJpeg(stick.Bilder() + QLatin1String(name), QSize(4, 4), Qt::blue));
        // A folder whose name ends in .jpg must not pass for a picture.
        QDir(stick.Bilder()).mkdir(QStringLiteral("Alt.jpg"));
        QDir(stick.Bilder()).mkdir(QStringLiteral("Unter"));
        QVERIFY(SchreibeJpeg(stick.Bilder() + QStringLiteral("Unter/Bild04.jpg"), QSize(4, 4), Qt::blue));

        TDiashowSteuerung steuerung(stick.Login());
        steuerung.LeseVerzeichnis(stick.Bilder());
        QStringList namen;
        for (const QString &pfad : steuerung.Bilder())
            namen << QFileInfo(pfad).fileName();
        QCOMPARE(namen, (QStringList{"Bild02.jpg", "bild03.JPG", "Bild9.jpg", "Bild10.jpg", "Bild11.jpg", "Bild100.jpg"}));
        QCOMPARE(steuerung.Bilder().first(), stick.Bilder() + QStringLiteral("Bild02.jpg"));
        // AnzBilder() is the last index, not the count: six pictures give 5, and an empty list
        // gives -1.
        QCOMPARE(steuerung.AnzBilder(), 5);
        QVERIFY(!steuerung.VerzeichnisFehlt());
    }

    // A missing folder is an empty show that keeps ticking and testing markers.
    void missingFolderStaysIdle()
    {
        TStick stick;
        TDiashowSteuerung steuerung(stick.Login());
        // With a period of 1 the counter returns to 0 at every tick, so each tick looks for
        // "update_ok.txt" and the marker set below is found by the very next one.
        steuerung.setShowZeit(1);
        steuerung.LeseVerzeichnis(stick.Login() + QStringLiteral("Fehlt/"));
        QVERIFY(steuerung.VerzeichnisFehlt());
        QCOMPARE(steuerung.AnzBilder(), -1);
        for (int i = 0; i < 3; ++i) {
            const auto takt = steuerung.Tick();
            QVERIFY(!takt.NeuGelesen);
            // The index has to stay at 0 although periods end here; with no pictures there is
            // nothing to move on to.
            QCOMPARE(steuerung.Zaehler(), 0);
            QVERIFY(steuerung.AktuellesBild().isEmpty());
        }
        QVERIFY(QDir(stick.Login()).mkdir(QStringLiteral("Fehlt")));
        QVERIFY(SchreibeJpeg(stick.Login() + QStringLiteral("Fehlt/Bild01.jpg"), QSize(4, 4), Qt::red));
        // The marker comes last, once folder and picture are in place, because the next tick reads
        // the folder again and removes the marker.
        stick.Marker(QStringLiteral("update_ok.txt"));
        QVERIFY(steuerung.Tick().NeuGelesen);
        QCOMPARE(steuerung.AnzBilder(), 0);
        QVERIFY(!steuerung.VerzeichnisFehlt());
        QVERIFY(!stick.Da(QStringLiteral("update_ok.txt")));
    }

    // Countdown texts and switch ticks for a few periods.
    void countdownAndSwitch_data()
    {
        QTest::addColumn<int>("zeit");
        QTest::addColumn<QStringList>("texte");   // after each tick: rest seconds
        QTest::addColumn<QList<int>>("zaehler");  // after each tick
        // The tick that switches already shows the full new period: the fifth text is "5", not
        // "0", and the index becomes 1 on that same tick. After picture index 2 it wraps to 0 at
        // tick 15.
        QTest::newRow("5 s, 3 pictures") << 5 << QStringList{"4", "3", "2", "1", "5", "4", "3", "2", "1", "5", "4", "3", "2", "1", "5", "4"}
                                         << QList<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0, 0};
        QTest::newRow("1 s, 3 pictures") << 1 << QStringList{"1", "1", "1", "1"} << QList<int>{1, 2, 0, 1};
        // With a time of 0 or below the text just repeats the time and the index stays put,
        // however many ticks come.
        QTest::newRow("0 s: never switches") << 0 << QStringList{"0", "0", "0", "0"} << QList<int>{0, 0, 0, 0};
        QTest::newRow("-2 s: never switches") << -2 << QStringList{"-2", "-2", "-2"} << QList<int>{0, 0, 0};
    }

    void countdownAndSwitch()
    {
        QFETCH(int, zeit);
        QFETCH(QStringList, texte);
        QFETCH(QList<int>, zaehler);
        TStick stick;
        stick.FuelleBilder(3);
        TDiashowSteuerung steuerung(stick.Login());
        steuerung.setShowZeit(zeit);
        steuerung.LeseVerzeichnis(stick.Bilder());
        // Before the first tick the text names the whole period. Exactly 1 takes the singular; 0
        // and negative values take the plural.
        QCOMPARE(steuerung.NaechstesBildText(), zeit == 1 ? QStringLiteral(" nächstes Bild in 1 Sekunde")
                                                          : QStringLiteral(" nächstes Bild in %1 Sekunden").arg(zeit));
        for (int i = 0; i < texte.size(); ++i) {
            const int vorher = steuerung.Zaehler();
            const auto takt = steuerung.Tick();
            const QString soll = texte.at(i) == QLatin1String("1") ? QStringLiteral(" nächstes Bild in 1 Sekunde")
                                                                   : QStringLiteral(" nächstes Bild in %1 Sekunden").arg(texte.at(i));
            QCOMPARE(steuerung.NaechstesBildText(), soll);
            QCOMPARE(steuerung.Zaehler(), zaehler.at(i));
            // A switch falls on each tick whose number is a multiple of the period: for 5 s that
            // is i = 4, 9 and 14. Testing zeit > 0 first also keeps the division away from 0.
            QCOMPARE(takt.Gewechselt, zeit > 0 && (i + 1) % zeit == 0);
            // No "update.txt" lies on this stick, so each switch is also drawn; updateProtocol()
            // covers the case where the two flags differ.
            QCOMPARE(takt.Zeigen, takt.Gewechselt);
            if (takt.Gewechselt)
                QVERIFY(steuerung.Zaehler() != vorher);
        }
        // The index counts from 0 and the text from 1: the 5 s row ends at index 0, which reads
        // "Bild 1 von 3".
        QCOMPARE(steuerung.BilderText(), QStringLiteral("Bild %1 von 3  ").arg(zaehler.last() + 1));
    }

    // "update_ok.txt" is looked for only when the counter returns to 0: once per period,
    // every second when the time is 0 or below.
    void okMarkerTestedOncePerPeriod_data()
    {
        QTest::addColumn<int>("zeit");
        QTest::addColumn<int>("ticksBisNeu");
        // Ticks needed after the marker appears, with one tick already spent. At 3 s the second
        // tick overall finds nothing and the third ends the period and reloads, hence 2; at 0 s
        // the next tick reloads, hence 1.
        QTest::newRow("3 s, after one tick") << 3 << 2;
        QTest::newRow("0 s") << 0 << 1;
    }

    void okMarkerTestedOncePerPeriod()
    {
        QFETCH(int, zeit);
        QFETCH(int, ticksBisNeu);
        TStick stick;
        stick.FuelleBilder(2);
        TDiashowSteuerung steuerung(stick.Login());
        steuerung.setShowZeit(zeit);
        steuerung.LeseVerzeichnis(stick.Bilder());
        steuerung.Tick();
        stick.Marker(QStringLiteral("update_ok.txt"));
        for (int i = 1; i < ticksBisNeu; ++i) {
            QVERIFY(!steuerung.Tick().NeuGelesen);
            // A tick in mid-period must leave the marker in place, or the reload would be lost.
            QVERIFY(stick.Da(QStringLiteral("update_ok.txt")));
        }
        QVERIFY(steuerung.Tick().NeuGelesen);
        QVERIFY(!stick.Da(QStringLiteral("update_ok.txt")));
    }

    // While "update.txt" exists the index moves on but nothing is drawn; "update_ok.txt"
    // reloads, removes both markers, and the next switch shows the second new picture.
    void updateProtocol()
    {
        TStick stick;
        stick.FuelleBilder(3);
        TDiashowSteuerung steuerung(stick.Login());
        steuerung.setShowZeit(2);
        steuerung.LeseVerzeichnis(stick.Bilder());

        stick.Marker(QStringLiteral("update.txt"));
        QVERIFY(steuerung.UpdateLaeuft());
        QList<int> gesehen;
        // The period is 2, so the first tick of each round counts and the second switches. Three
        // rounds take the index once round the three pictures.
        for (int periode = 0; periode < 3; ++periode) {
            QVERIFY(!steuerung.Tick().Gewechselt);
            const auto takt = steuerung.Tick();
            QVERIFY(takt.Gewechselt);
            QVERIFY(!takt.Zeigen);
            QVERIFY(!takt.NeuGelesen);
            gesehen << steuerung.Zaehler();
        }
        QCOMPARE(gesehen, (QList<int>{1, 2, 0}));
        // "update.txt" alone is not removed by the player, however many periods pass; it takes
        // "update_ok.txt" to end the update.
        QVERIFY(stick.Da(QStringLiteral("update.txt")));

        // Same order as a real send: "update.txt" is still there while the pictures are exchanged,
        // and "update_ok.txt" follows when the set is complete.
        stick.FuelleBilder(5);
        stick.Marker(QStringLiteral("update_ok.txt"));
        QVERIFY(!steuerung.Tick().NeuGelesen); // mid-period: not looked at yet
        const auto neu = steuerung.Tick();
        QVERIFY(neu.Gewechselt);
        // The tick that reloads still reports a switch but no drawing. Index and seconds start
        // again at 0, so the next full period leads to index 1, "Bild02.jpg".
        QVERIFY(!neu.Zeigen);
        QVERIFY(neu.NeuGelesen);
        QCOMPARE(steuerung.AnzBilder(), 4);
        QCOMPARE(steuerung.Zaehler(), 0);
        QCOMPARE(steuerung.Sekunden(), 0);
        QVERIFY(!stick.Da(QStringLiteral("update.txt")));
        QVERIFY(!stick.Da(QStringLiteral("update_ok.txt")));
        QVERIFY(!steuerung.UpdateLaeuft());

        steuerung.Tick();
        const auto naechster = steuerung.Tick();
        QVERIFY(naechster.Zeigen);
        QCOMPARE(steuerung.AktuellesBild(), stick.Bilder() + QStringLiteral("Bild02.jpg"));
        QCOMPARE(steuerung.BilderText(), QStringLiteral("Bild 2 von 5  "));
    }

    // A stick with "Zeitplan.txt": expired pictures are passed over at every switch, one
    // that starts tomorrow joins at the first switch after midnight, by the injected clock.
    void zeitplanAmStick()
    {
        TStick stick;
        stick.FuelleBilder(4);
        QFile plan(stick.Bilder() + QStringLiteral("Zeitplan.txt"));
        QVERIFY(plan.open(QIODevice::WriteOnly));
        // A line holds name;first day;last day. Both days count as valid, and an empty one leaves
        // that side open.
        plan.write("Bild01.jpg;;2027-03-14\n"           // ended yesterday
                   "Bild03.jpg;2027-03-16;\n"           // starts tomorrow
                   "Bild04.jpg;2027-03-15;2027-03-15\n" // only today
                   "Bild02.jpg;kaputt;\n");             // unreadable: always shown
        plan.close();
        QDate heute(2027, 3, 15);
        TDiashowSteuerung steuerung(stick.Login());
        // The clock holds a reference to heute, so changing the variable later moves the control's
        // date. heute is declared before the control and therefore outlives it.
        steuerung.setUhr([&heute] { return heute; });
        steuerung.setShowZeit(1);
        steuerung.LeseVerzeichnis(stick.Bilder());
        // The last index over all four files, valid or not; "Zeitplan.txt" itself is not counted.
        // BilderText() below counts just the two valid today, Bild02 and Bild04.
        QCOMPARE(steuerung.AnzBilder(), 3);
        // The show starts at the first picture valid today.
        QCOMPARE(QFileInfo(steuerung.AktuellesBild()).fileName(), QStringLiteral("Bild02.jpg"));
        QCOMPARE(steuerung.BilderText(), QStringLiteral("Bild 1 von 2  "));
        QStringList gezeigt;
        for (int i = 0; i < 4; ++i) {
            QVERIFY(steuerung.Tick().Zeigen);
            gezeigt << QFileInfo(steuerung.AktuellesBild()).fileName();
        }
        QCOMPARE(gezeigt, (QStringList{"Bild04.jpg", "Bild02.jpg", "Bild04.jpg", "Bild02.jpg"}));

        // The day changes while Bild02 is showing. Bild04 has now expired and Bild03 has begun, so
        // the next switch goes from index 1 to 2 and then, past 3 and 0, back to 1.
        heute = heute.addDays(1); // midnight: no new send, no reload
        gezeigt.clear();
        for (int i = 0; i < 4; ++i) {
            QVERIFY(steuerung.Tick().Zeigen);
            gezeigt << QFileInfo(steuerung.AktuellesBild()).fileName();
        }
        QCOMPARE(gezeigt, (QStringList{"Bild03.jpg", "Bild02.jpg", "Bild03.jpg", "Bild02.jpg"}));
        QCOMPARE(steuerung.BilderText(), QStringLiteral("Bild 1 von 2  "));
    }

    // Midnight while the pictures are counted: the count judges every picture by one
    // day, not the first ones by the old day and the rest by the new one.
    void zeitplanEinTagJeBlick()
    {
        TStick stick;
        stick.FuelleBilder(2);
        QFile plan(stick.Bilder() + QStringLiteral("Zeitplan.txt"));
        QVERIFY(plan.open(QIODevice::WriteOnly));
        // Each picture is valid on one day only, and the two days follow each other. Judged by a
        // single day the count is 1; with Bild01 judged on the 15th and Bild02 on the 16th it
        // would be 0.
        plan.write("Bild01.jpg;2027-03-16;2027-03-16\nBild02.jpg;2027-03-15;2027-03-15\n");
        plan.close();
        const QDate heute(2027, 3, 15);
        int gefragt = 0;
        bool mitternacht = false;
        TDiashowSteuerung steuerung(stick.Login());
        // Once armed, the first read still gives today and every later one tomorrow.
        steuerung.setUhr([&] { return mitternacht && gefragt++ > 0 ? heute.addDays(1) : heute; });
        steuerung.setShowZeit(1);
        steuerung.LeseVerzeichnis(stick.Bilder());
        QCOMPARE(QFileInfo(steuerung.AktuellesBild()).fileName(), QStringLiteral("Bild02.jpg"));
        // Armed after loading, so that the dates read until now do not use up the one answer that
        // still gives today: gefragt stays 0 while mitternacht is false.
        mitternacht = true;
        QCOMPARE(steuerung.BilderText(), QStringLiteral("Bild 1 von 1  "));
    }

    // None valid: as an empty folder, until a picture's first day comes.
    void zeitplanKeinesGueltig()
    {
        TStick stick;
        stick.FuelleBilder(2);
        QFile plan(stick.Bilder() + QStringLiteral("Zeitplan.txt"));
        QVERIFY(plan.open(QIODevice::WriteOnly));
        plan.write("Bild01.jpg;2027-04-01;\nBild02.jpg;;2027-01-31\n");
        plan.close();
        QDate heute(2027, 3, 31);
        TDiashowSteuerung steuerung(stick.Login());
        steuerung.setUhr([&heute] { return heute; });
        steuerung.setShowZeit(1);
        steuerung.LeseVerzeichnis(stick.Bilder());
        QVERIFY(steuerung.AktuellesBild().isEmpty());
        // A switch is reported for drawing even with no valid picture; otherwise an expired one
        // could stay on the screen.
        QVERIFY(steuerung.Tick().Zeigen); // the window then shows its empty screen
        QVERIFY(steuerung.AktuellesBild().isEmpty());
        // The first of April is Bild01's first day. Bild02 ended in January and stays out, so the
        // show comes back without a reload.
        heute = heute.addDays(1);
        QVERIFY(steuerung.Tick().Zeigen);
        QCOMPARE(steuerung.AktuellesBild(), stick.Bilder() + QStringLiteral("Bild01.jpg"));
    }

    // Without the file, or with one passed on the command line for the preview.
    void zeitplanDatei()
    {
        TStick stick;
        stick.FuelleBilder(3);
        TDiashowSteuerung ohne(stick.Login());
        ohne.setUhr([] { return QDate(2027, 3, 15); });
        ohne.setShowZeit(1);
        ohne.LeseVerzeichnis(stick.Bilder());
        QList<int> folge;
        for (int i = 0; i < 3; ++i) {
            ohne.Tick();
            folge << ohne.Zaehler();
        }
        // Without a schedule every picture takes its turn, the reference for the sequence with a
        // schedule below.
        QCOMPARE(folge, (QList<int>{1, 2, 0}));

        // Lies outside the picture folder, so it takes effect only if the path from the command
        // line reaches the control.
        const QString anderswo = stick.Login() + QStringLiteral("vorschau.txt");
        QFile plan(anderswo);
        QVERIFY(plan.open(QIODevice::WriteOnly));
        plan.write("Bild02.jpg;2030-01-01;\n");
        plan.close();
        const TDiashowStart start = LeseArgumente({"/Pfad=" + stick.Bilder(), "/Zeitplan=" + anderswo, "/Zeit=1"}, QString());
        QCOMPARE(start.Zeitplan, anderswo);
        QCOMPARE(start.ShowZeit, 1);
        QVERIFY(start.Fehler.isEmpty());
        TDiashowSteuerung mit(stick.Login());
        mit.setUhr([] { return QDate(2027, 3, 15); });
        // Set before LeseVerzeichnis(), so that the folder is read with this schedule in place.
        mit.setZeitplanDatei(start.Zeitplan);
        mit.setShowZeit(1);
        mit.LeseVerzeichnis(stick.Bilder());
        folge.clear();
        for (int i = 0; i < 3; ++i) {
            mit.Tick();
            folge << mit.Zaehler();
        }
        // Bild02 starts in 2030 and is index 1, so the switches jump from 0 to 2 and back.
        QCOMPARE(folge, (QList<int>{2, 0, 2}));
    }

    // Only the markers in the working folder count, not those beside the pictures.
    void markersOnlyInWorkingFolder()
    {
        TStick stick;
        stick.FuelleBilder(2);
        QVERIFY(SchreibeMarker(stick.Bilder() + QStringLiteral("update_ok.txt")));
        QVERIFY(SchreibeMarker(stick.Bilder() + QStringLiteral("update.txt")));
        TDiashowSteuerung steuerung(stick.Login());
        // One tick is a whole period here, so it would already act on a marker if it took one from
        // the wrong folder: "update.txt" would stop the drawing and "update_ok.txt" would cause a
        // reload and be deleted.
        steuerung.setShowZeit(1);
        steuerung.LeseVerzeichnis(stick.Bilder());
        const auto takt = steuerung.Tick();
        QVERIFY(takt.Zeigen);
        QVERIFY(!takt.NeuGelesen);
        QVERIFY(QFileInfo::exists(stick.Bilder() + QStringLiteral("update_ok.txt")));
    }
};

// The test class is declared in this .cpp, so the moc code for its Q_OBJECT has to be included
// below it; without that the program does not link.
QTEST_MAIN(TstDiashowSteuerung)
#include "tst_diashowsteuerung.moc"
