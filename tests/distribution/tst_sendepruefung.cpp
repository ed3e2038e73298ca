/*
 * Sends images to sales devices through the real sending classes and checks that what arrived is
 * compared with what was sent. One group of tests calls the comparison and the file name rule
 * directly. The others build a branch with one target, start an FTP fixture or use a plain folder,
 * let the run send, and then judge it by the log lines, the counters, the error messages, the
 * server's command journal and the files left in the target. Environment and branch are built anew
 * for every data row, so rows don't see each other's files.
 */
#include "sendetestdaten.h"

#include "sende.h"
#include "sendelauf.h"
#include "zeitplan.h"

#include <QRegularExpression>
#include <QtTest>

using TDa = std::vector<std::pair<QString, qint64>>;
using TErwartet = std::vector<TSende::TErwartet>;
// Both types are columns of a data table, and QTest stores columns as QVariant, which needs them
// declared as metatypes. The aliases matter: the macro takes one argument, and the comma in the
// pair type would split it in two.
Q_DECLARE_METATYPE(TDa)
Q_DECLARE_METATYPE(TErwartet)

class TstSendePruefung : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again for every data row, so no images or
    // targets carry over. The environment comes first because the branch is built from it.
    void init()
    {
        fUmgebung = std::make_unique<TTestUmgebung>();
        fFiliale = TestFiliale(*fUmgebung, QStringLiteral("Markt"));
        SetzeSpieler(*fUmgebung, QStringLiteral("spieler"), "ELF");
    }
    // Releases the branch before the environment it was built from. Without this, the next init()
    // would replace the environment while the old branch still existed.
    void cleanup()
    {
        fFiliale.reset();
        fUmgebung.reset();
    }

    // What was sent against what the folder holds: the first missing or short file
    // is named; text files count by name; a listing without sizes counts by name.
    void vergleiche_data()
    {
        // QFETCH finds a column by its name and checks its type, so the names and types here must
        // match those in vergleiche(). The values of a row are matched to the columns by their
        // order.
        QTest::addColumn<TErwartet>("erwartet");
        QTest::addColumn<TDa>("da");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("zeile");
        // A size of -1 means that no size is expected: the job file passes with the 7 bytes listed
        // in the first row. That row also shows that an extra file such as "fremd" changes neither
        // the result nor the count of 3.
        const TErwartet drei{{"Slide1.jpg", 100}, {"Slide2.jpg", 200}, {"in/job.j01", -1}};
        QTest::newRow("alles da") << drei << TDa{{"Slide1.jpg", 100}, {"Slide2.jpg", 200}, {"in/job.j01", 7}, {"fremd", 1}} << true
                                  << "    - Geprüft: 3 von 3 Dateien angekommen.";
        // Slide1 and the job file are found and Slide2 is not, which gives 2 of 3. The count goes
        // on past the missing file, since the job file after it is included.
        QTest::newRow("eine fehlt") << drei << TDa{{"Slide1.jpg", 100}, {"in/job.j01", 7}} << false
                                    << "    - Prüfung fehlgeschlagen: \"Slide2.jpg\" fehlt auf dem Ziel (2 von 3 Dateien angekommen).";
        // A file that is too short doesn't count as arrived: Slide1 has 50 of its 100 bytes, so 2
        // of 3 remain although all three names are listed.
        QTest::newRow("eine zu kurz") << drei << TDa{{"Slide1.jpg", 50}, {"Slide2.jpg", 200}, {"in/job.j01", 7}} << false
                                      << "    - Prüfung fehlgeschlagen: \"Slide1.jpg\" ist unvollständig (50 statt 100 Bytes) (2 von 3 Dateien angekommen).";
        // Names are compared with their folder, so "job.j01" in the main folder doesn't stand for
        // "in/job.j01".
        QTest::newRow("Job im falschen Ordner") << drei << TDa{{"Slide1.jpg", 100}, {"Slide2.jpg", 200}, {"job.j01", 7}} << false
                                                << "    - Prüfung fehlgeschlagen: \"in/job.j01\" fehlt auf dem Ziel (2 von 3 Dateien angekommen).";
        // Here -1 is on the side of the listing and means that the size is unknown. Slide1 then
        // passes by name although 100 bytes are expected.
        QTest::newRow("Liste ohne Größen") << drei << TDa{{"Slide1.jpg", -1}, {"Slide2.jpg", -1}, {"in/job.j01", -1}} << true
                                           << "    - Geprüft: 3 von 3 Dateien angekommen.";
        QTest::newRow("Groß- und Kleinschreibung zählt") << TErwartet{{"Bild1.jpg", 1}} << TDa{{"bild1.jpg", 1}} << false
                                                         << "    - Prüfung fehlgeschlagen: \"Bild1.jpg\" fehlt auf dem Ziel (0 von 1 Dateien angekommen).";
    }
    void vergleiche()
    {
        QFETCH(TErwartet, erwartet);
        QFETCH(TDa, da);
        QFETCH(bool, ok);
        QFETCH(QString, zeile);
        // The client is needed to construct TSende but stays unconnected, as the comparison works
        // on the two lists alone.
        TFtpClient ftp;
        TSendeLog log;
        TSende sende(ftp, log);
        QCOMPARE(sende.Vergleiche(erwartet, da), ok);
        // Compares the whole log, so the comparison must write exactly one line, whether it
        // succeeds or fails.
        QCOMPARE(log.Zeilen(), QStringList{zeile});
    }

    // Against the FTP fixture, per device type: every target is read back; one whose
    // upload the server cut short fails and the log names the file; the check can be
    // switched off.
    void ftp_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("kurz"); // the file the server cuts short
        QTest::addColumn<bool>("pruefen");
        QTest::addColumn<QString>("zeile");
        // Images and "AnzBilder.js"; the job files come after the check.
        QTest::newRow("UC3M") << int(wtUC3M) << "" << true << "    - Geprüft: 4 von 4 Dateien angekommen.";
        QTest::newRow("UC3S") << int(wtUC3S) << "" << true << "    - Geprüft: 5 von 5 Dateien angekommen.";
        QTest::newRow("Stick") << int(wtStick) << "" << true << "    - Geprüft: 3 von 3 Dateien angekommen.";
        QTest::newRow("Netz") << int(wtNetz) << "" << true << "    - Geprüft: 3 von 3 Dateien angekommen.";
        // The fixture keeps half of the file, rounded down: 1008 bytes become 504 here, and the
        // 1009 bytes of the stick row below also become 504. The cut file isn't counted, which
        // leaves 3 of 4.
        QTest::newRow("UC3M gekürzt") << int(wtUC3M) << "Slide2.jpg" << true
                                      << "    - Prüfung fehlgeschlagen: \"Slide2.jpg\" ist unvollständig (504 statt 1008 Bytes) "
                                         "(3 von 4 Dateien angekommen).";
        QTest::newRow("Stick gekürzt") << int(wtStick) << "Bild03.jpg" << true
                                       << "    - Prüfung fehlgeschlagen: \"Bild03.jpg\" ist unvollständig (504 statt 1009 Bytes) "
                                          "(2 von 3 Dateien angekommen).";
        // With the check switched off the cut goes unnoticed: the copy line stays the last one
        // before the summary, and the target counts as sent.
        QTest::newRow("gekürzt, Prüfung aus") << int(wtUC3M) << "Slide2.jpg" << false << "    - Fertig mit kopieren.";
    }
    void ftp()
    {
        QFETCH(int, typ);
        QFETCH(QString, kurz);
        QFETCH(bool, pruefen);
        QFETCH(QString, zeile);
        // An empty name starts the server without a fault. Otherwise the option reads, for
        // example, "stor-short=Slide2.jpg" and cuts that file on every upload.
        TFtpTestServer server(kurz.isEmpty() ? QStringList{} : QStringList{QStringLiteral("stor-short=") + kurz});
        QVERIFY(server.Laeuft());
        // The folder for job files has to exist on the server before the run. It is made for every
        // device type, which does no harm to those that don't write there.
        QDir().mkpath(server.Root() + QStringLiteral("in"));
        Einstell->setPruefeNachSenden(pruefen);
        Einstell->setMaxBilderWaage(3);
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setBezeichnung(QStringLiteral("Waage"));
        ziel->setWaageTyp(TWaagentypen(typ));
        ziel->setMaxBilder(5);
        SetzeKonto(*ziel, server);
        // The target moves into the branch, so "ziel" is empty from here on. The returned pointer
        // is what the selection below uses to name the target.
        TFilialZiel *z = fFiliale->AddZiel(std::move(ziel));

        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 3));
        lauf.SendeZiele(TZielAuswahl{fFiliale.get(), {z}}, fFiliale->UC3SPfad());

        QCOMPARE(VorDerZusammenfassung(log.Zeilen()).last(), zeile);
        // The target fails just when a file is cut and the check is on. The counters and the
        // number of messages below all follow from this one value.
        const bool ok = kurz.isEmpty() || !pruefen;
        QCOMPARE(lauf.Gesendet(), ok ? 1 : 0);
        QCOMPARE(lauf.Fehlgeschlagen(), ok ? 0 : 1);
        QCOMPARE(fUmgebung->Melder.Meldungen.size(), ok ? 0 : 1);
        QVERIFY(!ftp.Connected());
        // Only reading commands after the last upload.
        const QStringList journal = server.Journal();
        // Stays -1 if nothing was uploaded; mid(0) then covers the whole journal instead of
        // skipping a part of it.
        int letzterStor = -1;
        for (int i = 0; i < journal.size(); ++i)
            if (journal[i].startsWith(QStringLiteral("STOR")))
                letzterStor = i;
        // section() takes the first word, so "CWD in" is looked up as "CWD". A further DELE, MKD
        // or STOR after the last upload would fail here with the command as the message.
        for (const QString &c : journal.mid(letzterStor + 1))
            QVERIFY2(QStringList({"TYPE", "MLSD", "LIST", "CWD", "CDUP", "PASV", "EPSV", "QUIT", "PWD"}).contains(c.section(' ', 0, 0)),
                     qPrintable(c));
        // The loop above would also pass if nothing followed the last upload, so a listing command
        // is required as well.
        QCOMPARE(journal.filter(QRegularExpression(QStringLiteral("^(MLSD|LIST)"))).isEmpty(), false);
    }

    // A file-system target is read back the same way.
    void dateisystem()
    {
        const QString ordner = fUmgebung->Ordner(QStringLiteral("waage"));
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setWaageTyp(wtNetz);
        ziel->setZielTyp(ztDatei);
        ziel->setZielpfad(ordner);
        TFilialZiel *z = fFiliale->AddZiel(std::move(ziel));
        TFtpClient ftp;
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 4));
        lauf.SendeZiele(TZielAuswahl{fFiliale.get(), {z}}, fFiliale->UC3SPfad());
        // For a log of N lines with a one-line summary, the helper returns N-1 lines, and mid(N-3)
        // leaves the last two of them: the end of the copying and the check after it.
        QCOMPARE(VorDerZusammenfassung(log.Zeilen()).mid(log.Anzahl() - 3),
                 (QStringList{"    - Fertig mit kopieren.", "    - Geprüft: 4 von 4 Dateien angekommen."}));
        QCOMPARE(lauf.Gesendet(), 1);
    }

    // The user ends the run after the first file: by file copy and by FTP the job
    // stops there, without an error box, and the connection is closed.
    void abbruchNachDerErstenDatei_data()
    {
        QTest::addColumn<bool>("perFtp");
        QTest::newRow("Datei") << false;
        QTest::newRow("FTP") << true;
    }
    void abbruchNachDerErstenDatei()
    {
        QFETCH(bool, perFtp);
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        const QString ordner = fUmgebung->Ordner(QStringLiteral("waage"));
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setBezeichnung(QStringLiteral("W"));
        ziel->setWaageTyp(wtNetz);
        ziel->setZielTyp(ztDatei);
        ziel->setZielpfad(ordner);
        // The account is set after the folder, so in the FTP row it decides where the files go;
        // the tree is then read from the server's root.
        if (perFtp)
            SetzeKonto(*ziel, server);
        TFilialZiel *z = fFiliale->AddZiel(std::move(ziel));
        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        // Counts how often the run asks whether to stop. Calls 1 to 3 answer no; call 4 comes
        // after the first file and answers yes. An additional question anywhere before that would
        // move the stop to an earlier point and change the expected log.
        int dateien = 0;
        // Asked before the branch, before the target, when its job starts, then after every file.
        lauf.setAbbruch([&] { return ++dateien > 3; });
        const QStringList bilder = MacheBilder(fFiliale->Bilderpfad(), 3);
        // This entry point gets the images from a callback for the branch instead of from
        // setBilder(). Returning true lets the branch be sent.
        lauf.SendeFilialen({TZielAuswahl{fFiliale.get(), {z}}}, [&](TFiliale &, QStringList &aBilder) {
            aBilder = bilder;
            return true;
        });
        QCOMPARE(log.Zeilen().mid(log.Anzahl() - 4),
                 (QStringList{"    - Kopiere 1 von 3", "    - Senden wurde vom Benutzer abgebrochen!",
                              "0 von 1 Zielen gesendet und geprüft.", "  Nicht gesendet (abgebrochen): Ziel \"W\""}));
        // The file finished before the stop remains in the target, and nothing of the second or
        // third is there.
        QCOMPARE(Baum(perFtp ? server.Root() : ordner), QStringList{"Bild1.jpg"});
        QVERIFY(fUmgebung->Melder.Meldungen.isEmpty());
        QVERIFY(!ftp.Connected());
    }


    // The check runs before the step that tells the device to take the images. A file
    // the server cut once is uploaded again and the target succeeds; one it cuts every
    // time fails the target, and neither the marker nor a job file is written.
    void pruefungVorDemFertigsignal_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<bool>("ok");
        // "stor-short-once" cuts the first upload of the file and lets the repeat through, while
        // "stor-short" cuts the repeat too. That is the whole difference between a row that
        // succeeds and one that fails.
        QTest::newRow("Stick, einmal gekürzt") << int(wtStick) << "stor-short-once=Bild02.jpg" << true;
        QTest::newRow("Stick, immer gekürzt") << int(wtStick) << "stor-short=Bild02.jpg" << false;
        QTest::newRow("UC3M, einmal gekürzt") << int(wtUC3M) << "stor-short-once=Slide2.jpg" << true;
        QTest::newRow("UC3M, immer gekürzt") << int(wtUC3M) << "stor-short=Slide2.jpg" << false;
        // Two faults in one string, separated by a comma. The listing gives no sizes, yet the file
        // must still be reported as incomplete, so its size has to come from another question to
        // the server.
        QTest::newRow("UC3M, Liste ohne Größen, immer gekürzt") << int(wtUC3M) << "stor-short=Slide2.jpg,mlsd-nosize" << false;
        // The ranges beside a stick's images are held to their size like the images.
        QTest::newRow("Stick, Zeitplan einmal gekürzt") << int(wtStick) << "stor-short-once=Zeitplan.txt" << true;
        QTest::newRow("Stick, Zeitplan immer gekürzt") << int(wtStick) << "stor-short=Zeitplan.txt" << false;
    }
    void pruefungVorDemFertigsignal()
    {
        QFETCH(int, typ);
        QFETCH(QString, fehler);
        QFETCH(bool, ok);
        TFtpTestServer server(fehler.split(u','));
        QVERIFY(server.Laeuft());
        QDir().mkpath(server.Root() + QStringLiteral("in"));
        Einstell->setMaxBilderWaage(3);
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setBezeichnung(QStringLiteral("W"));
        ziel->setWaageTyp(TWaagentypen(typ));
        SetzeKonto(*ziel, server);
        TFilialZiel *z = fFiliale->AddZiel(std::move(ziel));
        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 3));
        // Takes the file name out of the fault: "stor-short=Slide2.jpg,mlsd-nosize" gives
        // "Slide2.jpg,mlsd-nosize" after the equals sign and "Slide2.jpg" before the comma.
        const QString name = fehler.section(u'=', 1).section(u',', 0, 0);
        // A range must be saved before the send, or there would be no Zeitplan.txt for the server
        // to cut. The empty second date leaves the range open at its end.
        if (name == TZeitplanText::Dateiname) {
            TZeitplan plan(fFiliale->Bilderpfad());
            plan.Setze(QStringLiteral("Set02"), TZeitraum{QDate(2027, 3, 1), QDate()});
            plan.Speichere();
        }
        lauf.SendeZiele(TZielAuswahl{fFiliale.get(), {z}}, fFiliale->UC3SPfad());

        const QStringList journal = server.Journal();
        // Counts equal journal entries: the first upload and a single repeat. This holds for the
        // failing rows too, so a file that is cut every time doesn't keep the run in a loop.
        QCOMPARE(int(journal.count(QStringLiteral("STOR ") + name)), 2); // once more, not again and again
        QVERIFY(log.Zeilen().contains(QStringLiteral("    - Erneut gesendet: ") + name));
        const QStringList baum = Baum(server.Root());
        // The file that completes a delivery: the marker for a stick, the job file for a UC3M. It
        // must be there exactly when the target succeeded.
        const QString signal = typ == wtStick ? QStringLiteral("update_ok.txt") : QStringLiteral("in/Brennwick_Slidedata.j01");
        QCOMPARE(lauf.Gesendet(), ok ? 1 : 0);
        QCOMPARE(baum.contains(signal), ok);
        if (ok) {
            // The first, failed comparison must not leave a success line; just the one after the
            // repeat does.
            QCOMPARE(log.Zeilen().filter(QStringLiteral("    - Geprüft:")).size(), 1);
            // The completion step comes after the last upload of an image.
            const qsizetype letzteDatei = journal.lastIndexOf(QStringLiteral("STOR ") + name);
            // The journal holds the bare file name, hence fileName() without "in/". If the
            // completing upload were missing, indexOf() would give -1 and the comparison would
            // fail as well.
            QVERIFY(journal.indexOf(QStringLiteral("STOR ") + QFileInfo(signal).fileName()) > letzteDatei);
            return;
        }
        // Looks for files of any name under "in/", so other job files would be noticed too.
        QVERIFY2(baum.filter(QStringLiteral("in/")).isEmpty(), qPrintable(baum.join(u' ')));
        // The journal is asked rather than the tree, because a marker that was uploaded and
        // deleted again would leave no trace in the tree.
        QVERIFY(!journal.contains(QStringLiteral("STOR update_ok.txt")));
        QCOMPARE(lauf.Fehler().size(), size_t(1));
        // The recorded reason is the text of the log line without its leading "    - ". Only the
        // start is compared, as the byte counts and the file count follow it.
        QVERIFY2(lauf.Fehler()[0].Grund.startsWith(QStringLiteral("Prüfung fehlgeschlagen: \"") + name + QStringLiteral("\" ist unvollständig")),
                 qPrintable(lauf.Fehler()[0].Grund));
        // A failed check is a failure like any other: one message, the summary names it.
        QCOMPARE(fUmgebung->Melder.Meldungen.size(), 1);
        QVERIFY(log.Zeilen().contains(QStringLiteral("  Fehlgeschlagen: Ziel \"W\": ") + lauf.Fehler()[0].Grund));
    }

    // A listing without sizes: each file's size is asked with SIZE; where the server
    // doesn't tell it either, the log says that only the names were checked.
    void ohneGroessen_data()
    {
        QTest::addColumn<QStringList>("fehler");
        QTest::addColumn<bool>("nurNamen");
        QTest::newRow("SIZE beantwortet") << QStringList{"mlsd-nosize"} << false;
        QTest::newRow("SIZE abgelehnt") << QStringList{"mlsd-nosize", "size-refuse"} << true;
    }
    void ohneGroessen()
    {
        QFETCH(QStringList, fehler);
        QFETCH(bool, nurNamen);
        TFtpTestServer server(fehler);
        QVERIFY(server.Laeuft());
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setWaageTyp(wtNetz);
        SetzeKonto(*ziel, server);
        TFilialZiel *z = fFiliale->AddZiel(std::move(ziel));
        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 2));
        lauf.SendeZiele(TZielAuswahl{fFiliale.get(), {z}}, fFiliale->UC3SPfad());
        QCOMPARE(lauf.Gesendet(), 1);
        // Two images give two SIZE commands in both rows: a refusal for the first file doesn't
        // keep the run from asking for the second.
        QCOMPARE(int(server.Journal().filter(QStringLiteral("SIZE")).size()), 2);
        QCOMPARE(log.Zeilen().contains(QStringLiteral("    - Der FTP-Server nennt keine Dateigrößen: nur die Namen wurden geprüft.")),
                 nurNamen);
    }

    // Emptying a target deletes only what the sender writes for its device type; a
    // target set to the wrong folder keeps the user's files, and the log counts them.
    void fremdeDateienBleiben_data()
    {
        QTest::addColumn<bool>("perFtp");
        QTest::newRow("Datei") << false;
        QTest::newRow("FTP") << true;
    }
    void fremdeDateienBleiben()
    {
        QFETCH(bool, perFtp);
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        // In the FTP row the server's root plays the wrongly chosen folder, so the same foreign
        // files can be laid out for both ways of sending.
        const QString ordner = perFtp ? server.Root() : fUmgebung->Ordner(QStringLiteral("Schreibtisch"));
        SchreibeDatei(ordner + QStringLiteral("Brief.doc"), "Lieber Kunde");
        SchreibeDatei(ordner + QStringLiteral("Bild01.jpg"), "Urlaub");  // a stick's name, not a folder target's
        SchreibeDatei(ordner + QStringLiteral("Bild7.jpg"), "alt");      // an old image of a folder target
        SchreibeDatei(ordner + QStringLiteral("Bild2.jpg.bak"), "Kopie");
        QDir().mkpath(ordner + QStringLiteral("Unterordner"));
        SchreibeDatei(ordner + QStringLiteral("Unterordner/Bild3.jpg"), "tief");
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setWaageTyp(wtNetz);
        ziel->setZielpfad(ordner);
        if (perFtp)
            SetzeKonto(*ziel, server);
        TFilialZiel *z = fFiliale->AddZiel(std::move(ziel));
        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 2));
        lauf.SendeZiele(TZielAuswahl{fFiliale.get(), {z}}, fFiliale->UC3SPfad());
        QCOMPARE(lauf.Gesendet(), 1);
        // Of the files laid out before, just Bild7.jpg is gone, as it fits the naming of a folder
        // target. Bild1.jpg and Bild2.jpg are the two new images.
        QCOMPARE(Baum(ordner), (QStringList{"Bild01.jpg", "Bild1.jpg", "Bild2.jpg", "Bild2.jpg.bak", "Brief.doc", "Unterordner/Bild3.jpg"}));
        QCOMPARE(LeseDatei(ordner + QStringLiteral("Brief.doc")), QByteArray("Lieber Kunde"));
        // The three are Brief.doc, Bild01.jpg and Bild2.jpg.bak. The image in the subfolder is
        // kept but not counted.
        QVERIFY(log.Zeilen().contains(QStringLiteral("    - 3 fremde Datei(en) im Zielordner nicht angerührt.")));
    }

    // A stick gets the ranges of its images in "Zeitplan.txt" beside them, under the
    // names the images have there, before "update_ok.txt", and the check counts it.
    // Without ranges a later send removes the old file, whose lines would otherwise
    // apply to the new images in those places. Other device types get none.
    void zeitplanZumStick_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<bool>("perFtp");
        QTest::newRow("Stick per FTP") << int(wtStick) << true;
        QTest::newRow("Stick per Dateikopie") << int(wtStick) << false;
        QTest::newRow("Netz per FTP") << int(wtNetz) << true;
    }
    void zeitplanZumStick()
    {
        QFETCH(int, typ);
        QFETCH(bool, perFtp);
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        const QString ordner = perFtp ? server.Root() : fUmgebung->Ordner(QStringLiteral("Stick"));
        // By FTP a stick's images lie in a subfolder, by file copy directly in the target folder.
        // The marker is not affected: it lies in the main folder.
        const QString bilderOrdner = perFtp && typ == wtStick ? ordner + QStringLiteral("Brennwick/") : ordner;
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setBezeichnung(QStringLiteral("S"));
        ziel->setWaageTyp(TWaagentypen(typ));
        ziel->setZielpfad(ordner);
        if (perFtp)
            SetzeKonto(*ziel, server);
        TFilialZiel *z = fFiliale->AddZiel(std::move(ziel));
        const QStringList bilder = MacheBilder(fFiliale->Bilderpfad(), 3);
        TZeitplan plan(fFiliale->Bilderpfad());
        plan.Setze(QStringLiteral("Set02"), TZeitraum{QDate(2027, 3, 1), QDate()});
        plan.Setze(QStringLiteral("Set03"), TZeitraum{QDate(), QDate(2027, 2, 28)});
        plan.Speichere();
        // Every call uses a new client, log and run, so the returned lines belong to that one
        // send. The target and its folder stay the same, which lets the second call meet the files
        // of the first.
        const auto sende = [&](const QStringList &aBilder) {
            TFtpClient ftp;
            KurzeZeiten(ftp);
            TSendeLog log;
            TSendeLauf lauf(ftp, log);
            lauf.setBilder(aBilder);
            lauf.SendeZiele(TZielAuswahl{fFiliale.get(), {z}}, fFiliale->UC3SPfad());
            return log.Zeilen();
        };

        // Sent as Set03, Set02, Set01: the ranges follow the images to their places.
        QStringList log = sende({bilder[2], bilder[1], bilder[0]});
        if (typ != wtStick) {
            QVERIFY(!Baum(ordner).contains(QStringLiteral("Zeitplan.txt")));
            return;
        }
        const QByteArray text = LeseDatei(bilderOrdner + QStringLiteral("Zeitplan.txt"));
        // Set03 goes out first and becomes Bild01 with its end date; Set02 becomes Bild02 with its
        // start date. An open side of a range is an empty field. Set01 has no range, so Bild03
        // gets no line.
        QVERIFY2(text.contains("\nBild01.jpg;;2027-02-28\nBild02.jpg;2027-03-01;\n"), text.constData());
        QVERIFY(!text.contains("Bild03"));
        // Three images and Zeitplan.txt make 4; the second send below, without ranges, comes to 3.
        QVERIFY2(log.contains(QStringLiteral("    - Geprüft: 4 von 4 Dateien angekommen.")), qPrintable(log.join(u'\n')));
        if (perFtp) {
            const QStringList journal = server.Journal();
            // Needed before the comparison of positions: a missing entry gives -1, which would
            // count as lying before the marker.
            QVERIFY(journal.indexOf(QStringLiteral("STOR Zeitplan.txt")) >= 0);
            QVERIFY(journal.indexOf(QStringLiteral("STOR Zeitplan.txt")) < journal.indexOf(QStringLiteral("STOR update_ok.txt")));
        }

        // The ranges go away: so does the file on the stick.
        QVERIFY(QFile::remove(fFiliale->Bilderpfad() + TZeitplan::Dateiname));
        log = sende(bilder);
        QVERIFY2(log.contains(QStringLiteral("    - Geprüft: 3 von 3 Dateien angekommen.")), qPrintable(log.join(u'\n')));
        QVERIFY2(!QFile::exists(bilderOrdner + QStringLiteral("Zeitplan.txt")), qPrintable(Baum(ordner).join(u' ')));
        // Bild01 now holds the first image again instead of Set03, so the second send did replace
        // the files.
        QCOMPARE(LeseDatei(bilderOrdner + QStringLiteral("Bild01.jpg")), JpegInhalt(1));
    }

    // Which names the sender calls its own, per device type.
    void eigeneDatei_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("eigen");
        // A stick's numbers have at least two digits: 1 is written "01", 100 stays as it is, and
        // "1" and "00" are not the sender's names. For wtNetz it is the other way round:
        // "Bild1.jpg" belongs to it and "Bild01.jpg" does not.
        QTest::newRow("Stick Bild01") << int(wtStick) << "Bild01.jpg" << true;
        QTest::newRow("Stick Bild100") << int(wtStick) << "Bild100.jpg" << true;
        QTest::newRow("Stick Bild1") << int(wtStick) << "Bild1.jpg" << false;
        QTest::newRow("Stick Bild00") << int(wtStick) << "Bild00.jpg" << false;
        QTest::newRow("Netz Bild1") << int(wtNetz) << "Bild1.jpg" << true;
        QTest::newRow("Netz Bild01") << int(wtNetz) << "Bild01.jpg" << false;
        QTest::newRow("Netz klein") << int(wtNetz) << "bild1.jpg" << false;
        QTest::newRow("UC3M Slide3") << int(wtUC3M) << "Slide3.jpg" << true;
        QTest::newRow("UC3M Slide3.bmp") << int(wtUC3M) << "Slide3.bmp" << false;
        QTest::newRow("UC3S Slide3.bmp") << int(wtUC3S) << "Slide3.bmp" << true;
        // Number parsers commonly accept a sign, so "-3" and "+3" are tried to make sure that
        // digits alone count.
        QTest::newRow("UC3M Slide-3") << int(wtUC3M) << "Slide-3.jpg" << false;
        QTest::newRow("UC3M Slide+3") << int(wtUC3M) << "Slide+3.jpg" << false;
        QTest::newRow("UC3M ohne Zahl") << int(wtUC3M) << "Slide.jpg" << false;
        // The number is far beyond the range of a 32-bit int and must be refused rather than wrap
        // round to a valid one.
        QTest::newRow("UC3M Riesenzahl") << int(wtUC3M) << "Slide99999999999999.jpg" << false;
        QTest::newRow("Netz Brief") << int(wtNetz) << "Brief.doc" << false;
        QTest::newRow("Stick Zeitplan") << int(wtStick) << "Zeitplan.txt" << true;
        QTest::newRow("Netz Zeitplan") << int(wtNetz) << "Zeitplan.txt" << false;
        QTest::newRow("UC3M Zeitplan") << int(wtUC3M) << "Zeitplan.txt" << false;
    }
    void eigeneDatei()
    {
        QFETCH(int, typ);
        QFETCH(QString, name);
        QFETCH(bool, eigen);
        QCOMPARE(TSende::EigeneDatei(TWaagentypen(typ), name), eigen);
    }

private:
    // Declared before the branch, so that the branch is destroyed first even without cleanup(),
    // since members go in reverse order.
    std::unique_ptr<TTestUmgebung> fUmgebung;
    std::unique_ptr<TFiliale> fFiliale;
};

// Supplies main(). The .moc file has to be included below because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(TstSendePruefung)
#include "tst_sendepruefung.moc"
