/*
 * Tests TIniFile against real files in a temporary folder. A test typically writes raw bytes with
 * Schreibe, opens a TIniFile on them, and then checks either the values it reads or the bytes that
 * Lies finds after a save. Changes stay in the TIniFile until UpdateFile or the destructor writes
 * them, so several tests use an inner block to end the object's life before looking at the disk.
 * The folder lives as long as the test object and is shared, so the tests keep to different file
 * names, while the rows of one data-driven test reuse the same name.
 */
#include "common/testmelder.h"
#include "inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstIniFile : public QObject {
    Q_OBJECT

    QTemporaryDir fDir;
    QString Datei(const QString &aName) const { return fDir.filePath(aName); }
    // Opening with WriteOnly truncates, so a row does not see the bytes of the row before it. The
    // local QFile closes on return, which puts the content on disk before the caller opens a
    // TIniFile. The bytes are written unchanged, so line ends and encoding are exactly those the
    // test gives.
    static void Schreibe(const QString &aDatei, const QByteArray &aInhalt)
    {
        QFile f(aDatei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(aInhalt);
    }
    // A file that cannot be opened gives the same empty array as an empty file, so a comparison
    // with non-empty content fails in both cases.
    static QByteArray Lies(const QString &aDatei)
    {
        QFile f(aDatei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void lesenOhneGrossKleinUndGetrimmt()
    {
        const QString d = Datei("a.ini");
        // The spaces around key and value, the comment line and the second [main] are all
        // deliberate: a lookup that took the later section would give 1 instead of 1280.
        Schreibe(d, "; Kommentar\r\n[Main]\r\n  Breit =  1280  \r\nName=Muster GmbH\r\n\r\n[main]\r\nBreit=1\r\n");
        TIniFile ini(d);
        QCOMPARE(ini.ReadInteger("MAIN", "breit", 0), 1280); // the first section and key win
        QCOMPARE(ini.ReadString("main", "NAME", ""), QString("Muster GmbH"));
        QCOMPARE(ini.ReadString("Main", "fehlt", "x"), QString("x"));
        QCOMPARE(ini.ReadString("Fehlt", "Name", "y"), QString("y"));
        QVERIFY(ini.SectionExists("mAiN"));
        QVERIFY(ini.ValueExists("Main", "Breit"));
        // The names come back trimmed, in file order and in the spelling of the file. The Breit of
        // the second [main] does not add another entry.
        QCOMPARE(ini.ReadSection("Main"), QStringList({"Breit", "Name"}));
    }

    void ganzzahlen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("erwartet");
        QTest::newRow("dezimal") << "42" << 42;
        QTest::newRow("negativ") << "-1" << -1;
        QTest::newRow("plus") << "+7" << 7;
        QTest::newRow("dollar-hex") << "$1F" << 31;
        QTest::newRow("0x-hex") << "0x1f" << 31;
        QTest::newRow("0X-hex") << "0X10" << 16;
        // The value is above the largest int but fits in 32 bits, so it is taken as a bit pattern:
        // 0xFF000000 becomes -16777216.
        QTest::newRow("hex 32 bit") << "$FF000000" << int(0xFF000000u);
        QTest::newRow("leer") << "" << 99;
        QTest::newRow("text") << "abc" << 99;
        // The whole text has to be a number. A leading 12 is not enough, so the default comes
        // back.
        QTest::newRow("zahl mit rest") << "12ab" << 99;
        // A decimal number outside the int range gives the default; it is neither wrapped nor
        // clamped.
        QTest::newRow("zu gross") << "99999999999" << 99;
        // Written as a subtraction because 2147483648 does not fit in an int before the minus sign
        // is applied.
        QTest::newRow("kleinste") << "-2147483648" << int(-2147483647 - 1);
        QTest::newRow("hex ohne ziffern") << "$" << 99;
    }
    void ganzzahlen()
    {
        QFETCH(QString, text);
        QFETCH(int, erwartet);
        const QString d = Datei("zahl.ini");
        Schreibe(d, "[S]\nK=" + text.toUtf8() + "\n");
        TIniFile ini(d);
        // 99 is not the number in any row, so a result of 99 can only be the default.
        QCOMPARE(ini.ReadInteger("S", "K", 99), erwartet);
    }

    void boolean()
    {
        const QString d = Datei("bool.ini");
        Schreibe(d, "[S]\nA=0\nB=1\nC=5\nD=-1\nE=ja\n");
        TIniFile ini(d);
        // For A to D the default is the opposite of the expected result, so a pass shows that the
        // value was really read. Any number other than 0 counts as true, including 5 and -1.
        QCOMPARE(ini.ReadBool("S", "A", true), false);
        QCOMPARE(ini.ReadBool("S", "B", false), true);
        QCOMPARE(ini.ReadBool("S", "C", false), true);
        QCOMPARE(ini.ReadBool("S", "D", false), true);
        QCOMPARE(ini.ReadBool("S", "E", true), true); // not a number: the default
        ini.WriteBool("S", "A", true);
        ini.WriteBool("S", "B", false);
        QVERIFY(ini.UpdateFile());
        QVERIFY(Lies(d).contains("A=1\nB=0\n"));
    }

    void schreibenLaesstAllesAndereAnSeinemPlatz()
    {
        const QString d = Datei("platz.ini");
        Schreibe(d, "; oben\r\n[Eins]\r\na=1\r\n; mitte\r\nb=2\r\n\r\n[Zwei]\r\nc=3\r\n");
        TIniFile ini(d);
        // Section and key are found without regard to case and the line is replaced where it
        // stands, below its comment. The key takes the spelling of the call, so b=2 becomes B=neu.
        ini.WriteString("eins", "B", "neu");
        // A new key goes behind the last key of its section and before the blank line, not at the
        // end of the file.
        ini.WriteString("Eins", "d", "4");
        // An unknown section is appended at the end of the file, with no blank line before it and
        // with the CR LF line ends of the rest.
        ini.WriteString("Drei", "e", "5");
        QVERIFY(ini.UpdateFile());
        QCOMPARE(Lies(d), QByteArray("; oben\r\n[Eins]\r\na=1\r\n; mitte\r\nB=neu\r\nd=4\r\n\r\n[Zwei]\r\nc=3\r\n[Drei]\r\ne=5\r\n"));
    }

    void sektionLoeschenUndSchluesselLoeschen()
    {
        const QString d = Datei("erase.ini");
        Schreibe(d, "[A]\nx=1\n[B]\ny=2\nz=3\n[a]\nw=4\n");
        TIniFile ini(d);
        // Erasing covers all sections of that name in any case: both [A] and the later [a] with
        // w=4 must be gone. If the second one stayed, the old values would come to light once the
        // first was removed.
        ini.EraseSection("a");
        ini.DeleteKey("B", "Y");
        QVERIFY(!ini.SectionExists("A"));
        QCOMPARE(ini.ReadString("B", "z", ""), QString("3"));
        QVERIFY(ini.UpdateFile());
        QCOMPARE(Lies(d), QByteArray("[B]\nz=3\n"));
        // A new file is made together with its folder.
        TIniFile neu(Datei("unter/ordner/neu.ini"));
        neu.WriteInteger("S", "K", 5);
        QVERIFY(neu.UpdateFile());
        QCOMPARE(TIniFile(Datei("unter/ordner/neu.ini")).ReadInteger("S", "K", 0), 5);
    }

    void kodierungen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral("[F]\r\nBez=Filiale Süd • Würzburg\r\n");
        QTest::newRow("utf8") << text.toUtf8();
        QTest::newRow("utf8-bom") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        QByteArray le("\xFF\xFE");
        // Built by hand, low byte first, so the bytes do not depend on the machine: the bullet
        // U+2022 becomes 22 20 here and 20 22 in the big-endian row below.
        for (QChar c : text) {
            le.append(char(c.unicode() & 0xFF));
            le.append(char(c.unicode() >> 8));
        }
        QTest::newRow("utf16le-bom") << le;
        QByteArray be("\xFE\xFF");
        for (QChar c : text) {
            be.append(char(c.unicode() >> 8));
            be.append(char(c.unicode() & 0xFF));
        }
        QTest::newRow("utf16be-bom") << be;
        // Windows-1252: ü = FC, • = 95.
        QTest::newRow("cp1252") << QByteArray("[F]\r\nBez=Filiale S\xFC" "d \x95 W\xFC" "rzburg\r\n");
    }
    void kodierungen()
    {
        QFETCH(QByteArray, bytes);
        const QString d = Datei("kod.ini");
        Schreibe(d, bytes);
        TIniFile ini(d);
        QCOMPARE(ini.ReadString("F", "Bez", ""), QStringLiteral("Filiale Süd • Würzburg"));
        // The extra key makes the object modified. Without a change nothing would be saved, and
        // the file would keep its first encoding.
        ini.WriteString("F", "Neu", "ä");
        QVERIFY(ini.UpdateFile());
        // Written back as UTF-8, nothing lost.
        QCOMPARE(TIniFile(d).ReadString("F", "Bez", ""), QStringLiteral("Filiale Süd • Würzburg"));
        // Looks at the bytes on disk, since reading back through TIniFile alone would also succeed
        // if the old encoding had been kept.
        QVERIFY(Lies(d).contains(QStringLiteral("Bez=Filiale Süd • Würzburg").toUtf8()));
    }

    void unbrauchbareDateienGebenDieVorgaben()
    {
        QByteArray muell;
        // 7919 is odd, so the product modulo 256 runs through all 256 byte values before it
        // repeats, 16 times in 4096 bytes. The garbage therefore holds NUL, line breaks, brackets
        // and bytes that are not UTF-8.
        for (int i = 0; i < 4096; ++i)
            muell.append(char((i * 7919) % 256));
        const QString d = Datei("muell.ini");
        Schreibe(d, muell);
        TIniFile ini(d);
        QCOMPARE(ini.ReadInteger("Main", "Breit", 1280), 1280);
        // A missing file is no error for the constructor; it behaves like an empty one.
        TIniFile fehlt(Datei("gibtsnicht.ini"));
        QCOMPARE(fehlt.ReadString("Main", "x", "vorgabe"), QString("vorgabe"));
        QVERIFY(fehlt.ReadSections().isEmpty());
    }

    void ohneAenderungBleibtDieDateiUnberuehrt()
    {
        const QString d = Datei("unveraendert.ini");
        // The uneven spacing is there for the byte comparison at the end: a line written out again
        // as k=v would show.
        const QByteArray inhalt("[S]\n  k = v \n");
        Schreibe(d, inhalt);
        {
            TIniFile ini(d);
            // The comparison is with the trimmed value, so "v" equals what stands in the file as "
            // v ".
            ini.WriteString("S", "k", "v"); // the same value: no change
            QVERIFY(!ini.Modified());
        }
        QCOMPARE(Lies(d), inhalt);
    }

    void fehlgeschlagenesSchreibenLaesstDieAlteDatei()
    {
        // The target is a folder: it cannot be replaced, and nothing is torn.
        const QString d = Datei("ordner.ini");
        QVERIFY(QDir().mkpath(d));
        TIniFile ini(d);
        ini.WriteString("S", "k", "v");
        QVERIFY(!ini.UpdateFile());
        QVERIFY(!ini.ErrorString().isEmpty());
        QVERIFY(QFileInfo(d).isDir());
        // A failed save keeps the change pending, so the caller can still see that something is
        // unsaved.
        QVERIFY(ini.Modified());
    }

    void zeilenumbruchBleibtImWert_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("gelesen");
        // CR and LF are replaced by one space apiece, so CR LF leaves two. If the break reached
        // the file, [Weg] would start a section of its own.
        QTest::newRow("CR LF und Sektion") << QStringLiteral("Nord\r\n[Weg]") << QStringLiteral("Nord  [Weg]");
        QTest::newRow("LF und Schlüssel") << QStringLiteral("a\nNr2=9") << QStringLiteral("a Nr2=9");
        QTest::newRow("CR allein") << QStringLiteral("a\rb") << QStringLiteral("a b");
        // The breaks at the end become spaces as well, and these are lost to trimming when the
        // value is read.
        QTest::newRow("am Ende") << QStringLiteral("Sued\r\n") << QStringLiteral("Sued");
    }
    void zeilenumbruchBleibtImWert()
    {
        QFETCH(QString, wert);
        QFETCH(QString, gelesen);
        const QString d = Datei("umbruch.ini");
        // The rows share this file name. A file left by the row before would bring its old keys
        // along and blur what this row wrote.
        QFile::remove(d);
        {
            TIniFile ini(d);
            ini.WriteString("Filialen", "Bez1", wert);
            ini.WriteString("Filialen", "Nr1", "7");
            // Section and key names get the same treatment as values: the names read back below
            // are "Filialen X" and "k  [Y]".
            ini.WriteString("Filialen\nX", "k\r\n[Y]", "v");
            QVERIFY(ini.UpdateFile());
        }
        const TIniFile ini(d);
        QCOMPARE(ini.ReadString("Filialen", "Bez1", "fehlt"), gelesen);
        QCOMPARE(ini.ReadInteger("Filialen", "Nr1", 0), 7);
        // In the row with "a\nNr2=9" the second half must stay part of Bez1 and not turn into a
        // key.
        QCOMPARE(ini.ReadString("Filialen", "Nr2", "fehlt"), QString("fehlt"));
        QCOMPARE(ini.ReadSections(), QStringList({"Filialen", "Filialen X"}));
        QCOMPARE(ini.ReadString("Filialen X", "k  [Y]", ""), QString("v"));
        // Two section lines and three key lines, whatever the row: no line break from a value or
        // name got through.
        QCOMPARE(Lies(d).count('\n'), 5);
    }

    void abgebrochenesSchreibenLaesstDieAlteDatei()
    {
        // A save that raises part-way: the object goes while the exception is in
        // flight and must not write what it has so far.
        const QString d = Datei("abbruch.ini");
        const QByteArray alt("[Filialen]\r\nAnzahl=3\r\nBez1=A\r\nBez2=B\r\nBez3=C\r\n");
        Schreibe(d, alt);
        try {
            TIniFile ini(d);
            ini.EraseSection("Filialen");
            ini.WriteInteger("Filialen", "Anzahl", 3);
            ini.WriteString("Filialen", "Bez1", "A");
            // At this point the object holds Anzahl=3 but only Bez1. Written out, that would lose
            // Bez2 and Bez3 while the count still promised three entries.
            throw std::runtime_error("Schlüssel fehlt");
        } catch (const std::runtime_error &) {
        }
        QCOMPARE(Lies(d), alt);
        // Without an exception the destructor still writes what was changed.
        {
            TIniFile ini(d);
            ini.WriteString("Filialen", "Bez2", "Z");
        }
        QCOMPARE(TIniFile(d).ReadString("Filialen", "Bez2", ""), QString("Z"));
    }

    void anzahlHoechstensSoVielWieSchluessel_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("anzahl");
        QTest::newRow("passend") << QByteArray("[L]\nAnzahl=2\nA1=x\nA2=y\n") << 2;
        QTest::newRow("kleiner") << QByteArray("[L]\nAnzahl=1\nA1=x\nA2=y\n") << 1;
        // The count is capped at the number of keys in the section, and the count key itself is
        // one of them: Anzahl and A1 make 2. A caller that loops up to the result is thus bounded
        // by the size of the file.
        QTest::newRow("feindlich") << QByteArray("[L]\nAnzahl=2000000000\nA1=x\n") << 2;
        QTest::newRow("nur die Anzahl") << QByteArray("[L]\nAnzahl=3000000\n") << 1;
        // The cap works upwards only. A negative count comes back as it is, so callers have to
        // cope with it.
        QTest::newRow("negativ") << QByteArray("[L]\nAnzahl=-5\n") << -5;
        // The default is returned without the cap: 9, although the section has one key.
        QTest::newRow("fehlt: Vorgabe") << QByteArray("[L]\nA1=x\n") << 9;
        QTest::newRow("andere Sektion zählt nicht") << QByteArray("[L]\nAnzahl=50\n[M]\na=1\nb=2\n") << 1;
    }
    void anzahlHoechstensSoVielWieSchluessel()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, anzahl);
        const QString d = Datei("anzahl.ini");
        Schreibe(d, inhalt);
        QCOMPARE(TIniFile(d).ReadCount("L", "Anzahl", 9), anzahl);
    }
    void begrenztesLesen_data()
    {
        // The file "[S]\r\nA=" + text, read with a limit that ends where the table says.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("grenze");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("gekuerzt");
        const QByteArray kopf = "[S]\r\nA=";
        // The head is 7 bytes long, so the limit is 10 and equals the file size. A file that just
        // fits does not count as shortened.
        QTest::newRow("passt") << QByteArray("abc") << int(kopf.size()) + 3 << "abc" << false;
        QTest::newRow("ascii") << QByteArray("abcdef") << int(kopf.size()) + 3 << "abc" << true;
        // "ä" is two bytes: a cut between them keeps the text UTF-8, not Windows-1252.
        QTest::newRow("utf8 mitten") << QByteArray("ab\xC3\xA4x") << int(kopf.size()) + 3 << "ab" << true;
        QTest::newRow("utf8 danach") << QByteArray("ab\xC3\xA4x") << int(kopf.size()) + 4 << "ab\u00e4" << true;
        // The limit leaves E2 82 of a three-byte character; both bytes are dropped and "a"
        // remains.
        QTest::newRow("drei bytes") << QByteArray("a\xE2\x82\xAC") << int(kopf.size()) + 3 << "a" << true;
        // FC followed by DF cannot be UTF-8, so the text is read as Windows-1252. The limit falls
        // after the space, which trimming then removes.
        QTest::newRow("windows-1252") << QByteArray("Gr\xFC\xDF e") << int(kopf.size()) + 5 << "Gr\u00fc\u00df" << true;
    }
    void begrenztesLesen()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, grenze);
        QFETCH(QString, wert);
        QFETCH(bool, gekuerzt);
        const QString d = Datei("grenze.ini");
        Schreibe(d, "[S]\r\nA=" + text);
        // Declared outside the block so that it is still there when the destructor of ini reports
        // the unwritten change.
        TTestMelder melder;
        {
            TIniFile ini(d, grenze);
            QCOMPARE(ini.ReadString("S", "A", "-"), wert);
            QCOMPARE(ini.Gekuerzt(), gekuerzt);
            // Half a file is never written back over the whole one.
            ini.WriteString("S", "B", "neu");
            QCOMPARE(ini.UpdateFile(), !gekuerzt);
            QCOMPARE(ini.ErrorString().contains(d), gekuerzt);
        }
        // In the row that fits, the save went through and the file now holds B as well, so only
        // shortened files are compared with their first content.
        if (gekuerzt)
            QCOMPARE(Lies(d), "[S]\r\nA=" + text);
        // The change left unwritten is said when the file object goes.
        QCOMPARE(melder.Meldungen.size(), gekuerzt ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TstIniFile)
#include "tst_inifile.moc"
