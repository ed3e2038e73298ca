/*
 * Tests the static helpers of TSystemTools: starting programs, mapping a local path to its network
 * name, listing fonts and shortening paths. The process tests run real programs from a Unix
 * system, while the network names are worked out from a mount table passed in as text, so they do
 * not depend on the mounts of the machine.
 */
#include "systemtools.h"

#include <QFontDatabase>
#include <QElapsedTimer>
#include <QSet>
#include <QTest>

class TstSystemTools : public QObject {
    Q_OBJECT

private slots:
    void programmStartenUndWarten()
    {
        int code = -99;
        // The double quotes hold "exit 7" together as one argument; split at the space, sh would
        // run exit without the 7.
        QVERIFY(TSystemTools::ExecAndWait("/bin/sh -c \"exit 7\"", code));
        QCOMPARE(code, 7);
        QVERIFY(TSystemTools::ExecAndWaitHide("true", code));
        QCOMPARE(code, 0);
        // A marker value: when the program cannot be started, the code must be left as it was.
        code = 42;
        QVERIFY(!TSystemTools::ExecAndWait("/gibt/es/nicht -x", code));
        QCOMPARE(code, 42);
        QVERIFY(!TSystemTools::ExecAndWait("", code));
        // Arguments are not interpreted by a shell.
        QVERIFY(TSystemTools::ExecAndWait("/bin/echo '$(false)' ; false", code));
        QCOMPARE(code, 0);
    }

    // The argument list goes to the program as it is; a process past its time-out is ended.
    void argumentlisteUndZeitende()
    {
        int code = -99;
        // With sh -c, the first argument after the script becomes $0. The exit code is 5 only if
        // the text with its leading dash and its spaces arrives in one piece.
        QVERIFY(TSystemTools::ExecAndWait("/bin/sh", {"-c", "[ \"$0\" = \"-ia b/c d\" ] && exit 5", "-ia b/c d"}, code));
        QCOMPARE(code, 5);
        code = 42;
        QVERIFY(!TSystemTools::ExecAndWait("/gibt/es/nicht", {}, code));
        QElapsedTimer uhr;
        uhr.start();
        QVERIFY(!TSystemTools::ExecAndWait("/bin/sleep", {"30"}, code, 700));
        QCOMPARE(code, 42);
        // The bound lies well below the 30 seconds of the sleep but leaves a slow machine plenty
        // of time, so it shows that the process was not waited out.
        QVERIFY(uhr.elapsed() < 20000);
    }

    void netzwerkname_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("unc");
        QTest::newRow("cifs") << "/mnt/waage1/Speicherkarte" << "//waage1/c$/Speicherkarte";
        QTest::newRow("cifs wurzel") << "/mnt/waage1" << "//waage1/c$";
        QTest::newRow("nfs") << "/srv/nfs/bilder/a" << "server:/export/bilder/a";
        QTest::newRow("lokal") << "/home/user/x" << "";
        // The mount point has to match whole path parts: /mnt/waage1 is a prefix of the text
        // /mnt/waage10 but not its parent folder.
        QTest::newRow("aehnlicher name") << "/mnt/waage10/x" << "";
        QTest::newRow("leerzeichen") << "/mnt/mit leer/x" << "//nas/freigabe/x";
    }
    void netzwerkname()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, unc);
        // The text has the format of Linux's /proc/self/mountinfo, where a space in a mount point
        // is written as the octal escape \040. That has to be decoded before /mnt/mit leer can
        // match.
        const QString info =
            "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
            "40 22 0:40 / /mnt/waage1 rw,relatime shared:20 - cifs //waage1/c$ rw,vers=3.0\n"
            "41 22 0:41 / /srv/nfs/bilder rw,relatime shared:21 - nfs4 server:/export/bilder rw\n"
            "42 22 0:42 / /mnt/mit\\040leer rw,relatime shared:22 - cifs //nas/freigabe rw\n";
        QCOMPARE(TSystemTools::GetUNCName(pfad, false, info), unc);
    }

    void schriftenUndKurzeNamen()
    {
        QStringList fonts;
        TSystemTools::GetFontNames(fonts);
        QVERIFY(!fonts.isEmpty());
        for (const QString &f : fonts)
            QVERIFY(!f.contains('@') && !f.contains("Avery"));
        // Each family once by its plain name, which a slide file can carry to another machine.
        for (const QString &f : fonts)
            QVERIFY2(!f.contains('['), qPrintable(f));
        // A set drops duplicates, so equal sizes mean that no family is listed twice.
        QCOMPARE(QSet<QString>(fonts.begin(), fonts.end()).size(), fonts.size());
        QCOMPARE(TSystemTools::Schriftfamilie("URW Gothic [UKWN]"), QString("URW Gothic"));
        QCOMPARE(TSystemTools::Schriftfamilie("C059 [urw]"), QString("C059"));
        QCOMPARE(TSystemTools::Schriftfamilie("Liberation Sans"), QString("Liberation Sans"));
        // Only a bracket at the end is cut off, together with the space before it. A name that
        // starts with one is left whole.
        QCOMPARE(TSystemTools::Schriftfamilie("[Klammer] vorne"), QString("[Klammer] vorne"));

        const QFontMetrics fm(QFont("DejaVu Sans", 10));
        const QString lang = "/home/benutzer/Lumadeck/Filialen/Filiale_Nord/Bild_2026.jpg";
        QCOMPARE(TSystemTools::MinimizeName(lang, fm, 5000), lang);
        // The width is measured from the expected result, plus one pixel, so the test holds with
        // whichever font the machine really uses.
        const int breite = fm.horizontalAdvance("/.../Filiale_Nord/Bild_2026.jpg") + 1;
        const QString kurz = TSystemTools::MinimizeName(lang, fm, breite);
        QCOMPARE(kurz, QString("/.../Filiale_Nord/Bild_2026.jpg"));
        // Even when the width is too small for the file name itself, the name is kept in full and
        // the result is wider than asked for.
        QVERIFY(TSystemTools::MinimizeName(lang, fm, 10).endsWith("Bild_2026.jpg"));
    }
};

// Unlike the guiless tests this one needs a GUI application object, because the font classes
// depend on it.
QTEST_MAIN(TstSystemTools)
#include "tst_systemtools.moc"
