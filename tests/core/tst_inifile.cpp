#include "inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstIniFile : public QObject {
    Q_OBJECT

    QTemporaryDir fDir;
    QString Datei(const QString &aName) const { return fDir.filePath(aName); }
    static void Schreibe(const QString &aDatei, const QByteArray &aInhalt)
    {
        QFile f(aDatei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(aInhalt);
    }
    static QByteArray Lies(const QString &aDatei)
    {
        QFile f(aDatei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void lesenOhneGrossKleinUndGetrimmt()
    {
        const QString d = Datei("a.ini");
        Schreibe(d, "; Kommentar\r\n[Main]\r\n  Breit =  1280  \r\nName=Muster GmbH\r\n\r\n[main]\r\nBreit=1\r\n");
        TIniFile ini(d);
        QCOMPARE(ini.ReadInteger("MAIN", "breit", 0), 1280); // the first section and key win
        QCOMPARE(ini.ReadString("main", "NAME", ""), QString("Muster GmbH"));
        QCOMPARE(ini.ReadString("Main", "fehlt", "x"), QString("x"));
        QCOMPARE(ini.ReadString("Fehlt", "Name", "y"), QString("y"));
        QVERIFY(ini.SectionExists("mAiN"));
        QVERIFY(ini.ValueExists("Main", "Breit"));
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
        QTest::newRow("hex 32 bit") << "$FF000000" << int(0xFF000000u);
        QTest::newRow("leer") << "" << 99;
        QTest::newRow("text") << "abc" << 99;
        QTest::newRow("zahl mit rest") << "12ab" << 99;
        QTest::newRow("zu gross") << "99999999999" << 99;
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
        QCOMPARE(ini.ReadInteger("S", "K", 99), erwartet);
    }

    void boolean()
    {
        const QString d = Datei("bool.ini");
        Schreibe(d, "[S]\nA=0\nB=1\nC=5\nD=-1\nE=ja\n");
        TIniFile ini(d);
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
        ini.WriteString("eins", "B", "neu");
        ini.WriteString("Eins", "d", "4");
        ini.WriteString("Drei", "e", "5");
        QVERIFY(ini.UpdateFile());
        QCOMPARE(Lies(d), QByteArray("; oben\r\n[Eins]\r\na=1\r\n; mitte\r\nB=neu\r\nd=4\r\n\r\n[Zwei]\r\nc=3\r\n[Drei]\r\ne=5\r\n"));
    }

    void sektionLoeschenUndSchluesselLoeschen()
    {
        const QString d = Datei("erase.ini");
        Schreibe(d, "[A]\nx=1\n[B]\ny=2\nz=3\n[a]\nw=4\n");
        TIniFile ini(d);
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
        ini.WriteString("F", "Neu", "ä");
        QVERIFY(ini.UpdateFile());
        // Written back as UTF-8, nothing lost.
        QCOMPARE(TIniFile(d).ReadString("F", "Bez", ""), QStringLiteral("Filiale Süd • Würzburg"));
        QVERIFY(Lies(d).contains(QStringLiteral("Bez=Filiale Süd • Würzburg").toUtf8()));
    }

    void unbrauchbareDateienGebenDieVorgaben()
    {
        QByteArray muell;
        for (int i = 0; i < 4096; ++i)
            muell.append(char((i * 7919) % 256));
        const QString d = Datei("muell.ini");
        Schreibe(d, muell);
        TIniFile ini(d);
        QCOMPARE(ini.ReadInteger("Main", "Breit", 1280), 1280);
        TIniFile fehlt(Datei("gibtsnicht.ini"));
        QCOMPARE(fehlt.ReadString("Main", "x", "vorgabe"), QString("vorgabe"));
        QVERIFY(fehlt.ReadSections().isEmpty());
    }

    void ohneAenderungBleibtDieDateiUnberuehrt()
    {
        const QString d = Datei("unveraendert.ini");
        const QByteArray inhalt("[S]\n  k = v \n");
        Schreibe(d, inhalt);
        {
            TIniFile ini(d);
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
        QVERIFY(ini.Modified());
    }
};

QTEST_GUILESS_MAIN(TstIniFile)
#include "tst_inifile.moc"
