/*
 * Runs lumadeck-cli as a process of its own against a program folder that is built fresh for each
 * test, and judges it by exit code, printed text and the files that arrive. The setup saves a
 * branch "Markt" with an FTP target, a folder target and an inactive target, then drops the
 * settings object, so that the child process learns everything from disk. Each start replaces the
 * captured output of the one before, so checks on a run's text stand before the next start. What
 * was sent is read from the FTP server's root and journal and from the target folders.
 */
#include "pruefpfade.h"
#include "sendetestdaten.h"
#include "zeitplan.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

// lumadeck-cli send, run as a process on a program folder of its own.
class TstCliSend : public QObject {
    Q_OBJECT
private slots:
    // Set before the first child starts: a QProcess without an environment of its own hands down
    // the test's. The folder is a member, so the settings saved in init() and the processes
    // started later use the same one.
    void initTestCase()
    {
        // The password store keeps its key in the config folder; the test uses its own.
        qputenv("XDG_CONFIG_HOME", fKonfig.path().toUtf8());
    }

    // Qt Test runs this before each test function and each data row, so a test may delete folders,
    // stop the server or change the branch list without an effect on the next.
    void init()
    {
        // The server comes first because its port, chosen when it starts, is saved with the target
        // "Theke" below.
        fServer = std::make_unique<TFtpTestServer>();
        QVERIFY(fServer->Laeuft());
        fHome = std::make_unique<QTemporaryDir>();
        // The folder is set before the settings object is made, the same order as in
        // TTestUmgebung. Here the object goes away again at the end of init(), while the folder
        // stays for the child process.
        SetzeProgrammOrdner(fHome->path());
        Einstell = new TEinstell();
        TFilialen &filialen = *Einstell->Filialen();
        // From here the list holds just what the test adds, whatever a new settings object starts
        // with.
        filialen.Filialen().clear();
        auto filiale = std::make_unique<TFiliale>();
        filiale->setBezeichnung(QStringLiteral("Markt"));
        // The tests pick this branch by its number, "--filiale 7", or by its name.
        filiale->setNr(7);
        filiale->setAktiv(true);
        filiale->setMaxBilder(30);
        filialen.ErstelleFilialVerzeichnis(filiale.get());
        // Read only after the call above, since the test sets no image path itself.
        fBilderpfad = filiale->Bilderpfad();
        // Set01 to Set03 differ in content and length: JpegInhalt(3) is "JPEG-3" followed by 1003
        // times "d". That is how a renamed copy can be traced back to its source.
        MacheBilder(fBilderpfad, 3);

        // The target keeps to the branch by a plain pointer. Moving the unique_ptr into the list
        // later passes on ownership only; the branch object stays at its address.
        auto ftpZiel = std::make_unique<TFilialZiel>(filiale.get());
        ftpZiel->setBezeichnung(QStringLiteral("Theke"));
        ftpZiel->setAktiv(true);
        ftpZiel->setWaageTyp(wtNetz);
        SetzeKonto(*ftpZiel, *fServer);
        filiale->AddZiel(std::move(ftpZiel));

        fOrdner = MitTrenner(fHome->path()) + QStringLiteral("Ordner/");
        // The folder has to exist beforehand: a missing target folder is an error, as the row
        // "Zielordner fehlt" expects.
        QDir().mkpath(fOrdner);
        auto ordnerZiel = std::make_unique<TFilialZiel>(filiale.get());
        ordnerZiel->setBezeichnung(QStringLiteral("Ordner"));
        ordnerZiel->setAktiv(true);
        ordnerZiel->setWaageTyp(wtNetz);
        ordnerZiel->setZielpfad(fOrdner);
        filiale->AddZiel(std::move(ordnerZiel));

        // An inactive target whose folder is not created. If a run tried to send to it, the run
        // could not report full success, so exit code 0 also shows that it was left out.
        auto alt = std::make_unique<TFilialZiel>(filiale.get());
        alt->setBezeichnung(QStringLiteral("Alt"));
        alt->setAktiv(false);
        alt->setWaageTyp(wtNetz);
        alt->setZielpfad(MitTrenner(fHome->path()) + QStringLiteral("gibtsnicht/"));
        filiale->AddZiel(std::move(alt));

        filialen.AddFiliale(std::move(filiale));
        // Saving is the hand-over to the child process; the objects in this process are deleted
        // right after it.
        QVERIFY(filialen.SpeichereFilialen());
        delete Einstell;
        Einstell = nullptr;
        SetzeProgrammOrdner(QString());
    }
    void cleanup()
    {
        // Ends the server process and removes its folders; if a test has already stopped the
        // server, this does nothing.
        fServer.reset();
        fHome.reset();
    }

    void sendeAlleBilderAnAlleAktivenZiele()
    {
        // One target after the other, so the log reads in list order.
        QCOMPARE(Starte({"send", "--filiale", "7", "--parallel", "1"}), 0);
        // One literal for the whole block, so the order and indentation of the lines count too. "2
        // von 2" shows that the inactive third target is not counted.
        QVERIFY2(fAus.contains(QStringLiteral("Verarbeite Filiale \"Markt\":\n  Zu sendende Bilder wählen: 3 Bilder gewählt\n"
                                              "  Bilder für Ziel \"Theke\" werden gesendet\n    - Kopiere 3 von 3\n    - Fertig mit kopieren.\n"
                                              "    - Geprüft: 3 von 3 Dateien angekommen.\n"
                                              "  Bilder für Ziel \"Ordner\" werden gesendet\n    - Kopiere 3 von 3\n    - Fertig mit kopieren.\n"
                                              "    - Geprüft: 3 von 3 Dateien angekommen.\n"
                                              "2 von 2 Zielen gesendet und geprüft.\n")),
                 qPrintable(fAus + fFehler));
        // Set01.jpg to Set03.jpg arrive as Bild1.jpg to Bild3.jpg. Baum() also finds hidden files
        // and files in subfolders, so anything left over besides the images would fail here.
        QCOMPARE(Baum(fServer->Root()), (QStringList{"Bild1.jpg", "Bild2.jpg", "Bild3.jpg"}));
        QCOMPARE(Baum(fOrdner), (QStringList{"Bild1.jpg", "Bild2.jpg", "Bild3.jpg"}));
        QCOMPARE(LeseDatei(fOrdner + QStringLiteral("Bild3.jpg")), JpegInhalt(3));
    }

    void einZielUndGenannteBilder()
    {
        // The branch name is matched in another case, and an image may be named by its file name
        // or by its full path. The order on the command line sets the numbers: Set03 becomes
        // Bild1, Set01 becomes Bild2.
        QCOMPARE(Starte({"send", "--filiale", "markt", "--ziel", "Ordner", "--bilder", "Set03.jpg", fBilderpfad + "Set01.jpg"}), 0);
        QCOMPARE(Baum(fOrdner), (QStringList{"Bild1.jpg", "Bild2.jpg"}));
        QCOMPARE(LeseDatei(fOrdner + QStringLiteral("Bild1.jpg")), JpegInhalt(3));
        // "Theke" was not named, so nothing may have reached the FTP server.
        QCOMPARE(Baum(fServer->Root()), QStringList());
    }

    // Every active branch sends its own images to its own active targets; a branch
    // without images leaves its targets unserved, which makes the exit code 1.
    void alleFilialen_data()
    {
        // The number of images in the extra branch "Lager"; "Markt" has its three in both rows.
        QTest::addColumn<int>("bilder");
        QTest::addColumn<int>("exitcode");
        QTest::newRow("alle mit Bildern") << 2 << 0;
        QTest::newRow("eine ohne Bilder") << 0 << 1;
    }
    void alleFilialen()
    {
        QFETCH(int, bilder);
        QFETCH(int, exitcode);
        const QString regal = MitTrenner(fHome->path()) + QStringLiteral("Regal/");
        QDir().mkpath(regal);
        SetzeProgrammOrdner(fHome->path());
        // A new settings object on the folder that init() saved: the two branches are added to
        // "Markt", not put in its place.
        Einstell = new TEinstell();
        TFilialen &filialen = *Einstell->Filialen();
        // "Geschlossen" gets an image and an active target whose folder is missing, so only the
        // branch's own inactive state keeps it out of the run.
        for (const bool aktiv : {true, false}) {
            auto filiale = std::make_unique<TFiliale>();
            filiale->setBezeichnung(aktiv ? QStringLiteral("Lager") : QStringLiteral("Geschlossen"));
            filiale->setAktiv(aktiv);
            filiale->setMaxBilder(30);
            filialen.ErstelleFilialVerzeichnis(filiale.get());
            // With 0 images only the folders are made, which leaves "Lager" with nothing to send.
            MacheBilder(filiale->Bilderpfad(), aktiv ? bilder : 1);
            auto ziel = std::make_unique<TFilialZiel>(filiale.get());
            ziel->setBezeichnung(QStringLiteral("Regal"));
            ziel->setAktiv(true);
            ziel->setWaageTyp(wtNetz);
            ziel->setZielpfad(aktiv ? regal : MitTrenner(fHome->path()) + QStringLiteral("gibtsnicht/"));
            filiale->AddZiel(std::move(ziel));
            filialen.AddFiliale(std::move(filiale));
        }
        QVERIFY(filialen.SpeichereFilialen());
        delete Einstell;
        Einstell = nullptr;
        SetzeProgrammOrdner(QString());

        QCOMPARE(Starte({"send", "--alle"}), exitcode);
        QVERIFY2(fAus.contains(QStringLiteral("Verarbeite Filiale \"Markt\":")), qPrintable(fAus));
        QVERIFY2(fAus.contains(QStringLiteral("Verarbeite Filiale \"Lager\":")), qPrintable(fAus));
        QVERIFY(!fAus.contains(QStringLiteral("Geschlossen")));
        // Holds in both rows: a branch that is broken off must not keep "Markt" from being sent.
        QCOMPARE(Baum(fOrdner), (QStringList{"Bild1.jpg", "Bild2.jpg", "Bild3.jpg"}));
        QCOMPARE(Baum(fServer->Root()), (QStringList{"Bild1.jpg", "Bild2.jpg", "Bild3.jpg"}));
        if (bilder > 0) {
            QCOMPARE(Baum(regal), (QStringList{"Bild1.jpg", "Bild2.jpg"}));
            // One line for each of the three targets served: "Theke", "Ordner" and "Regal".
            QCOMPARE(fAus.count(QStringLiteral("Dateien angekommen.")), 3);
        } else {
            QVERIFY2(fAus.contains(QStringLiteral("  Senden für Filiale \"Lager\" wurde abgebrochen!")), qPrintable(fAus));
            QVERIFY(Baum(regal).isEmpty());
        }
    }

    void fehlerfaelle_data()
    {
        // In these rows exit code 2 means the call was refused, and 1 that sending to a target
        // failed.
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<int>("exitcode");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("unbekannte Filiale") << QStringList{"send", "--filiale", "Nirgends"} << 2 << "Die Filiale \"Nirgends\" gibt es nicht.";
        QTest::newRow("inaktives Ziel") << QStringList{"send", "--filiale", "7", "--ziel", "Alt"} << 2 << "Das Ziel \"Alt\" ist nicht aktiv.";
        QTest::newRow("fehlendes Bild") << QStringList{"send", "--filiale", "7", "--bilder", "weg.jpg"} << 2 << "existiert nicht";
        QTest::newRow("ohne Filiale") << QStringList{"send"} << 2 << "--filiale";
        // The misspelt option is the point of this row; corrected, it would be a valid call.
        QTest::newRow("unbekannte Option") << QStringList{"send", "--filale", "7"} << 2 << "Unbekannte Option \"--filale\".";
        QTest::newRow("unbekannte Option mit Wert") << QStringList{"send", "--alle", "--tag=1"} << 2 << "Unbekannte Option \"--tag=1\".";
        QTest::newRow("parallel 0") << QStringList{"send", "--filiale", "7", "--parallel", "0"} << 2 << "--parallel erwartet eine Zahl";
        // The right form but a day that does not exist, so checking the pattern alone would not be
        // enough.
        QTest::newRow("kein Tag") << QStringList{"send", "--alle", "--datum=2027-02-30"} << 2 << "--datum erwartet einen Tag in der Form JJJJ-MM-TT.";
        QTest::newRow("Tag deutsch") << QStringList{"send", "--alle", "--datum", "01.03.2027"} << 2 << "--datum erwartet einen Tag";
        QTest::newRow("alle und eine Filiale") << QStringList{"send", "--alle", "--filiale", "7"} << 2 << "nicht zusammen mit --alle";
        QTest::newRow("Zielordner fehlt") << QStringList{"send", "--filiale", "7", "--ziel", "Ordner"} << 1 << "existiert nicht oder ist zur Zeit nicht erreichbar";
        QTest::newRow("FTP-Server weg") << QStringList{"send", "--filiale", "7"} << 1 << "Keine Verbindung zum FTP-Server";
        // "<Bilder>" is filled in by the test: the image folder is a new temporary one for each
        // row and not yet known when the rows are made.
        QTest::newRow("Zielordner ist der Bilderordner")
            << QStringList{"send", "--filiale", "7"} << 2
            << "Ziel \"Ordner\": Der Ordner \"<Bilder>\" kann nicht Ziel einer Dateikopie sein: Er ist oder enthält den "
               "Bilderordner der Filiale \"Markt\". Bitte für das Ziel einen eigenen Ordner wählen.";
    }
    void fehlerfaelle()
    {
        QFETCH(QStringList, argumente);
        QFETCH(int, exitcode);
        QFETCH(QString, meldung);
        // Three rows need more than their arguments and are recognised by their row name. A row
        // that is renamed here must be renamed in these comparisons as well, or its preparation is
        // skipped.
        const bool bilderordner = QString(QTest::currentDataTag()) == QLatin1String("Zielordner ist der Bilderordner");
        if (bilderordner) {
            SetzeZielpfad(QStringLiteral("Ordner"), fBilderpfad);
            meldung.replace(QStringLiteral("<Bilder>"), fBilderpfad);
        }
        const QStringList bilderVorher = Baum(fBilderpfad);
        if (QString(QTest::currentDataTag()) == QLatin1String("Zielordner fehlt"))
            QDir(fOrdner).removeRecursively();
        // The port is already saved with the target, so the client now calls one where the server
        // has gone.
        if (QString(QTest::currentDataTag()) == QLatin1String("FTP-Server weg"))
            fServer.reset();
        QCOMPARE(Starte(argumente), exitcode);
        QVERIFY2(fFehler.contains(meldung), qPrintable(fFehler));
        // Checked for every row and on both streams: no error text may carry the FTP password.
        QVERIFY(!(fAus + fFehler).contains(TFtpTestServer::Passwort));
        if (QString(QTest::currentDataTag()) == QLatin1String("FTP-Server weg")) // the log up to the error is printed
            QVERIFY2(fAus.contains(QStringLiteral("  Bilder für Ziel \"Theke\" werden gesendet")), qPrintable(fAus));
        if (bilderordner) { // refused before anything was sent or deleted, to any target
            QCOMPARE(Baum(fBilderpfad), bilderVorher);
            // "Theke" stands before "Ordner" in the branch. A check made only when each target's
            // turn comes would already have left images here.
            QCOMPARE(Baum(fServer->Root()), QStringList());
            QCOMPARE(fAus, QString());
        }
    }

    // "status" prints each target's last send; exit code 0 only when every active
    // target's last send succeeded (the inactive one does not count).
    void status()
    {
        QCOMPARE(Starte({"status"}), 1);
        QVERIFY2(fAus.contains(QStringLiteral("  Theke: noch nicht gesendet\n")), qPrintable(fAus));
        QVERIFY2(fAus.contains(QStringLiteral("  Alt (inaktiv): noch nicht gesendet\n")), qPrintable(fAus));
        QCOMPARE(Starte({"send", "--filiale", "7", "--ziel", "Theke"}), 0);
        QCOMPARE(Starte({"status"}), 1); // "Ordner" has not been sent to yet
        // A pattern instead of fixed text because the line holds the time of sending, as in
        // "Theke: 09.03. 14:05 — 3 von 3 geprüft".
        QVERIFY2(fAus.contains(QRegularExpression(QStringLiteral("\n  Theke: \\d\\d\\.\\d\\d\\. \\d\\d:\\d\\d — 3 von 3 geprüft\n"))), qPrintable(fAus));
        QCOMPARE(Starte({"send", "--filiale", "7", "--parallel", "2"}), 0);
        QCOMPARE(Starte({"status"}), 0);
        QVERIFY2(fAus.startsWith(QStringLiteral("Filiale \"Markt\":\n")), qPrintable(fAus));
        // "Ordner" succeeded a moment ago. The failure that follows must replace that result, so
        // status returns to 1 and shows the reason.
        QDir(fOrdner).removeRecursively();
        QCOMPARE(Starte({"send", "--filiale", "7"}), 1);
        QCOMPARE(Starte({"status"}), 1);
        QVERIFY2(fAus.contains(QStringLiteral(" — Verzeichnis \"%1\" existiert nicht oder ist zur Zeit nicht erreichbar.\n").arg(fOrdner)),
                 qPrintable(fAus));
        QVERIFY(!fAus.contains(TFtpTestServer::Passwort));
    }

    // --nur-geaendert sends once, then not again until a range starts or ends; the
    // day comes from --datum, and each run's log names it.
    void nurGeaendertBisEinZeitraumBeginntOderEndet()
    {
        // An invalid QDate leaves that side of a range open, and Set01 has no range. So Set01 and
        // Set02 count up to 10 March, Set01 alone on the 11th, and Set01 with Set03 from the 12th.
        TZeitplan plan(fBilderpfad);
        plan.Setze(QStringLiteral("Set02"), TZeitraum{QDate(), QDate(2027, 3, 10)});
        plan.Setze(QStringLiteral("Set03"), TZeitraum{QDate(2027, 3, 12), QDate()});
        // Written to disk because the child process reads the plan for itself.
        plan.Speichere();
        // Counts the uploads since the server started, not those of one run; the tests therefore
        // compare with an earlier count.
        const auto stors = [&] { return int(fServer->Journal().filter(QRegularExpression(QStringLiteral("^STOR "))).size()); };
        const auto sende = [&](const char *aTag) {
            return Starte({"send", "--alle", "--nur-geaendert", "--datum", aTag});
        };

        QCOMPARE(sende("2027-03-09"), 0);
        QVERIFY2(fAus.contains(QStringLiteral("  Gültig am 09.03.2027: 2 von 3 Bildern\n")), qPrintable(fAus));
        QVERIFY2(fAus.contains(QStringLiteral("2 von 2 Zielen gesendet und geprüft.")), qPrintable(fAus));
        QCOMPARE(Baum(fServer->Root()), (QStringList{"Bild1.jpg", "Bild2.jpg"}));
        QCOMPARE(LeseDatei(fOrdner + QStringLiteral("Bild2.jpg")), JpegInhalt(2));
        int gesendet = stors();

        // Nothing changed, also on the range's last day: nothing goes out, and that is a success.
        for (const char *tag : {"2027-03-09", "2027-03-10"}) {
            QCOMPARE(sende(tag), 0);
            QCOMPARE(stors(), gesendet);
            QVERIFY2(fAus.contains(QStringLiteral("  Ziel \"Theke\" hat die gültigen Bilder schon: nichts gesendet.\n")), qPrintable(fAus));
            QVERIFY(fAus.contains(QStringLiteral("  Ziel \"Ordner\" hat die gültigen Bilder schon: nichts gesendet.\n")));
            QVERIFY(fAus.contains(QStringLiteral("Kein Ziel hat sich geändert: nichts gesendet.\n")));
        }

        // Set02's range has ended.
        QCOMPARE(sende("2027-03-11"), 0);
        QVERIFY2(fAus.contains(QStringLiteral("  Gültig am 11.03.2027: 1 von 3 Bildern\n")), qPrintable(fAus));
        // That something was sent is enough here; the two lists below tell what is left. Bild2.jpg
        // must be gone, so a smaller set also clears the target.
        QVERIFY(stors() > gesendet);
        QCOMPARE(Baum(fServer->Root()), QStringList{"Bild1.jpg"});
        QCOMPARE(Baum(fOrdner), QStringList{"Bild1.jpg"});
        gesendet = stors();
        // The reduced set is remembered as well, so the same day again sends nothing.
        QCOMPARE(sende("2027-03-11"), 0);
        QCOMPARE(stors(), gesendet);

        // Set03's range begins.
        QCOMPARE(sende("2027-03-12"), 0);
        QCOMPARE(Baum(fServer->Root()), (QStringList{"Bild1.jpg", "Bild2.jpg"}));
        // The file name is the same as on 9 March, when it held Set02; only the content shows that
        // Set03 took its place.
        QCOMPARE(LeseDatei(fServer->Root() + QStringLiteral("Bild2.jpg")), JpegInhalt(3));
        QCOMPARE(LeseDatei(fOrdner + QStringLiteral("Bild2.jpg")), JpegInhalt(3));
    }

    // Every command answers --help with its usage on stdout and exit code 0, wherever
    // the option stands.
    void hilfeJedesKommandos()
    {
        QCOMPARE(Starte({"--help"}), 0);
        QStringList kommandos;
        // The commands come from the usage text itself, so a new command is tested without a
        // change here. In "  lumadeck-cli send ..." the two leading blanks give empty fields 0 and
        // 1, the program is field 2 and the command field 3.
        for (const QString &zeile : fAus.split(QLatin1Char('\n')))
            if (zeile.startsWith(QLatin1String("  lumadeck-cli ")))
                kommandos << zeile.section(QLatin1Char(' '), 3, 3);
        // Without this an empty list would let the loop below pass without testing anything.
        QVERIFY2(kommandos.contains(QStringLiteral("send")), qPrintable(fAus));
        for (const QString &k : kommandos) {
            // The second form puts a meaningless argument before -h: help must win over the
            // complaint about it.
            for (const QStringList &argumente : {QStringList{k, "--help"}, QStringList{k, "x", "-h"}}) {
                QCOMPARE(Starte(argumente), 0);
                QVERIFY2(fAus.startsWith(QStringLiteral("Aufruf: lumadeck-cli %1 ").arg(k)), qPrintable(argumente.join(u' ') + ": " + fAus + fFehler));
                QVERIFY2(!fFehler.contains(QStringLiteral("Unbekannt")), qPrintable(fFehler));
            }
        }
    }

private:
    // Changes the folder of target aZiel in the program folder's branch list.
    void SetzeZielpfad(const QString &aZiel, const QString &aPfad)
    {
        // Loads what init() saved, in the same order of steps, and saves it again for the child
        // process.
        SetzeProgrammOrdner(fHome->path());
        Einstell = new TEinstell();
        for (const auto &f : Einstell->Filialen()->Filialen())
            for (const auto &z : f->Ziele())
                if (z->Bezeichnung() == aZiel)
                    z->setZielpfad(aPfad);
        // The path was set on the target itself, so the list is marked as changed by hand before
        // it is saved.
        Einstell->Filialen()->setGeaendert(true);
        QVERIFY(Einstell->Filialen()->SpeichereFilialen());
        delete Einstell;
        Einstell = nullptr;
        SetzeProgrammOrdner(QString());
    }

    // Runs the program to its end and returns its exit code, or -1 if it did not start, crashed or
    // took longer than 60 seconds. Blocking here does not hold up a transfer, since the FTP server
    // is a process of its own. "--home" goes last and points the program to this test's folder.
    int Starte(const QStringList &aArgumente)
    {
        QProcess p;
        p.start(QStringLiteral(LUMADECK_BIN_DIR "/lumadeck-cli"), aArgumente + QStringList{"--home", fHome->path()});
        if (!p.waitForFinished(60000))
            return -1;
        fAus = QString::fromUtf8(p.readAllStandardOutput());
        fFehler = QString::fromUtf8(p.readAllStandardError());
        // After a crash exitCode() has no meaning, so it is not passed on.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    QTemporaryDir fKonfig;
    // Held by pointer so that init() can replace it and a test can end the server early.
    std::unique_ptr<TFtpTestServer> fServer;
    std::unique_ptr<QTemporaryDir> fHome;
    QString fBilderpfad;
    QString fOrdner;
    // Standard output of the latest run; fFehler holds its error output.
    QString fAus;
    QString fFehler;
};

// Makes a QCoreApplication only, so the test runs without a display.
QTEST_GUILESS_MAIN(TstCliSend)
#include "tst_cli_send.moc"
