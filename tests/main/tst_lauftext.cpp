// The running text's items: the file's texts with their formats and the date line.
#include "common/testmelder.h"
#include "inifile.h"
#include "lauftext.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Pins down the three-item list built from a text file, a date and a locale: index 0 is the single
// formatted text, index 1 the numbered texts joined together, index 2 the date line. The tests
// that need a file write it into a temporary directory of their own, through TIniFile for small
// contents and as raw bytes where size matters, and close it before Eintraege reads it. Eintraege
// gets the fixed day 1 March 2024, so its results don't depend on the day of the run. Datumszeile
// is also checked directly, word for word, over year boundaries.
class TstLauftext : public QObject {
    Q_OBJECT

    const QLocale fDeutsch{QLocale::German, QLocale::Germany};

private slots:
    // The directory stays empty, so this fixes the fallback: the list keeps its three items, and
    // code that indexes 0 to 2 needs no size check.
    void fehlendeDatei()
    {
        QTemporaryDir dir;
        const QStringList e = TLauftext::Eintraege(dir.filePath(QStringLiteral("Laufschrift.dat")),
                                                   QDate(2024, 3, 1), fDeutsch);
        QCOMPARE(e.size(), 3);
        QCOMPARE(e[0], QString());
        QCOMPARE(e[1], QString());
        // Only the part with weekday and date is compared here; the complete wording is checked in
        // datumszeile.
        QVERIFY(e[2].contains(QStringLiteral("<b>Freitag</b>, der <b>1. März 2024</b>")));
    }

    void texteMitFormaten()
    {
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("Laufschrift.dat"));
        {
            // The block ends the writer's life before Eintraege opens the same path. UpdateFile is
            // checked inside it, so a failed write shows here and not later as a wrong text.
            TIniFile ini(datei);
            const QString s = QStringLiteral("Lauftext");
            ini.WriteString(s, QStringLiteral("BrennwickFmt"), QStringLiteral("<b>%s</b>"));
            ini.WriteString(s, QStringLiteral("BrennwickText"), QStringLiteral("Willkommen"));
            ini.WriteInteger(s, QStringLiteral("TextAnzahl"), 4);
            ini.WriteString(s, QStringLiteral("Text1Fmt"), QStringLiteral("[%s]"));
            ini.WriteString(s, QStringLiteral("Text1Text"), QStringLiteral("eins"));
            // There is no "Text2Fmt", and the expected result holds a bare "zwei": a text without
            // a format is taken as it is.
            ini.WriteString(s, QStringLiteral("Text2Text"), QStringLiteral("zwei"));
            ini.WriteString(s, QStringLiteral("Text3Fmt"), QStringLiteral("<i>%s</i>"));
            ini.WriteString(s, QStringLiteral("Text3Text"), QStringLiteral("drei"));
            ini.WriteString(s, QStringLiteral("Text4Fmt"), QStringLiteral("(%s)"));
            ini.WriteString(s, QStringLiteral("Text4Text"), QStringLiteral("vier"));
            // Beyond the count: not shown.
            ini.WriteString(s, QStringLiteral("Text5Text"), QStringLiteral("fünf"));
            QVERIFY(ini.UpdateFile());
        }
        const QStringList e = TLauftext::Eintraege(datei, QDate(2024, 3, 1), fDeutsch);
        QCOMPARE(e[0], QStringLiteral("<b>Willkommen</b>"));
        // Every text up to the count, the third included.
        QCOMPARE(e[1], QStringLiteral("[eins]zwei<i>drei</i>(vier)"));
    }

    void feindlicheAnzahl()
    {
        // A count of millions with two texts in the file reads the two and ends.
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("Laufschrift.dat"));
        {
            TIniFile ini(datei);
            const QString s = QStringLiteral("Lauftext");
            // The value still fits a 32-bit int, so it arrives as a valid number and the reading
            // has to end at the texts present. A loop over the count would show as a very long
            // run, not as a wrong result.
            ini.WriteInteger(s, QStringLiteral("TextAnzahl"), 2000000000);
            ini.WriteString(s, QStringLiteral("Text1Text"), QStringLiteral("eins"));
            ini.WriteString(s, QStringLiteral("Text2Fmt"), QStringLiteral("(%s)"));
            ini.WriteString(s, QStringLiteral("Text2Text"), QStringLiteral("zwei"));
            QVERIFY(ini.UpdateFile());
        }
        const QStringList e = TLauftext::Eintraege(datei, QDate(2024, 3, 1), fDeutsch);
        QCOMPARE(e[1], QStringLiteral("eins(zwei)"));
    }

    void grosseDatei_data()
    {
        // Texts of many megabytes (the file far beyond what is read, or one text far
        // beyond what an item keeps) are cut; what a shop writes stays whole.
        QTest::addColumn<int>("brennwick");  // characters of "BrennwickText"
        QTest::addColumn<int>("texte");      // numbered texts of 1000 characters each
        QTest::addColumn<bool>("gekuerzt");
        QTest::newRow("ladentext") << 300 << 3 << false;
        // The format "<b>%s</b>" adds 7 characters, so this text fills the item exactly to the
        // limit: the longest one that passes without a warning.
        QTest::newRow("genau an der grenze") << TLauftext::ZeichenGrenze - 7 << 0 << false;
        QTest::newRow("ein text zu lang") << 2 * TLauftext::ZeichenGrenze << 0 << true;
        // 500 texts of 1000 characters join to 500000, which has to be over the limit although no
        // single text is. "BrennwickText" comes after them, about 507000 bytes into the file, and
        // is still expected whole with 10 + 7 characters.
        QTest::newRow("viele texte") << 10 << 500 << true;
        // Here the long text is cut, while the three numbered texts in front of it still arrive
        // with all 3000 characters.
        QTest::newRow("megabytes") << 50 * 1000 * 1000 << 3 << true;
    }
    void grosseDatei()
    {
        QFETCH(int, brennwick);
        QFETCH(int, texte);
        QFETCH(bool, gekuerzt);
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("Laufschrift.dat"));
        {
            // The long text is written last, so the count, the format and the numbered texts lie
            // before the place where a reading limit would cut.
            QFile f(datei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Lauftext]\r\nBrennwickFmt=<b>%s</b>\r\nTextAnzahl=" + QByteArray::number(texte) + "\r\n");
            for (int n = 1; n <= texte; ++n)
                f.write("Text" + QByteArray::number(n) + "Text=" + QByteArray(1000, char('a' + n % 26)) + "\r\n");
            f.write("BrennwickText=");
            const QByteArray stueck(1 << 20, 'x');
            // Writes blocks of 1 MiB and shortens the last: 50000000 characters are 47 full blocks
            // and one of 716928. The remainder then turns negative, which ends the loop.
            for (int rest = brennwick; rest > 0; rest -= stueck.size())
                f.write(stueck.left(rest));
            f.write("\r\n");
        }
        // It is handed to nobody, yet its messages are checked below, so it has to exist before
        // Eintraege runs.
        TTestMelder melder;
        const QStringList e = TLauftext::Eintraege(datei, QDate(2024, 3, 1), fDeutsch);
        QCOMPARE(e.size(), 3);
        // 7 is the length of "<b></b>": the limit applies to the formatted item, not to the bare
        // text. The row with 300 characters expects 307.
        const int eins = qMin(brennwick + 7, TLauftext::ZeichenGrenze);
        QCOMPARE(e[0].size(), eins);
        QVERIFY(e[0].startsWith(QStringLiteral("<b>xxx")));
        QCOMPARE(e[1].size(), qMin(1000 * texte, TLauftext::ZeichenGrenze));
        QVERIFY(e[2].contains(QStringLiteral("1. März 2024")));
        // Said once, however much was cut.
        QCOMPARE(melder.Meldungen.size(), gekuerzt ? 1 : 0);
        if (gekuerzt) {
            QCOMPARE(melder.Meldungen[0].first, TMeldungsArt::Warnung);
            QVERIFY(melder.Meldungen[0].second.contains(QString::number(TLauftext::ZeichenGrenze)));
        }
    }

    void dateiOhneEnde()
    {
        // A running text that is a device without end is read no further than the limit.
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("Laufschrift.dat"));
        // The link leads to a device that delivers zero bytes for ever, so a reader waiting for
        // the end of the file would not return. Expected are an empty first item and a single
        // message.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), datei));
        TTestMelder melder;
        const QStringList e = TLauftext::Eintraege(datei, QDate(2024, 3, 1), fDeutsch);
        QCOMPARE(e.size(), 3);
        QCOMPARE(e[0], QString());
        QCOMPARE(melder.Meldungen.size(), 1);
    }

    void leererTextMitFormat()
    {
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("Laufschrift.dat"));
        {
            TIniFile ini(datei);
            ini.WriteString(QStringLiteral("Lauftext"), QStringLiteral("BrennwickFmt"), QStringLiteral("<u>%s</u>"));
            QVERIFY(ini.UpdateFile());
        }
        const QStringList e = TLauftext::Eintraege(datei, QDate(2024, 3, 1), fDeutsch);
        // A format without a text still yields its tags around nothing. That differs from the
        // missing file, where the item is empty.
        QCOMPARE(e[0], QStringLiteral("<u></u>"));
        QCOMPARE(e[1], QString());
    }

    void datumszeile_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("datumText");
        QTest::addColumn<int>("tagImJahr");
        QTest::addColumn<int>("woche");
        QTest::addColumn<int>("rest");
        // 2021 starts on a Friday: 1 January lies in week 53 of 2020.
        QTest::newRow("1.1. Freitag") << QDate(2021, 1, 1) << "Freitag" << "1. Januar 2021" << 1 << 53 << 364;
        // 2022 starts on a Saturday: week 52 of 2021.
        QTest::newRow("1.1. Samstag") << QDate(2022, 1, 1) << "Samstag" << "1. Januar 2022" << 1 << 52 << 364;
        // Leap year 2024 starts on a Monday: week 1, 365 days left.
        QTest::newRow("1.1. Schaltjahr") << QDate(2024, 1, 1) << "Montag" << "1. Januar 2024" << 1 << 1 << 365;
        // A calendar week belongs to the year that holds its Thursday. This Tuesday's Thursday is
        // 2 January 2025, hence week 1 on day 366.
        QTest::newRow("31.12. Schaltjahr") << QDate(2024, 12, 31) << "Dienstag" << "31. Dezember 2024" << 366 << 1 << 0;
        // Leap year 2020 starts on a Wednesday: week 1; its 31 December is in week 53.
        QTest::newRow("1.1. Schaltjahr Mittwoch") << QDate(2020, 1, 1) << "Mittwoch" << "1. Januar 2020" << 1 << 1 << 365;
        QTest::newRow("31.12. Woche 53") << QDate(2020, 12, 31) << "Donnerstag" << "31. Dezember 2020" << 366 << 53 << 0;
        // A Sunday closes its week, whose Thursday is 28 December 2023, so the year ends in week
        // 52.
        QTest::newRow("31.12. Gemeinjahr") << QDate(2023, 12, 31) << "Sonntag" << "31. Dezember 2023" << 365 << 52 << 0;
        QTest::newRow("31.12. Woche 1") << QDate(2025, 12, 31) << "Mittwoch" << "31. Dezember 2025" << 365 << 1 << 0;
    }
    void datumszeile()
    {
        QFETCH(QDate, datum);
        QFETCH(QString, tag);
        QFETCH(QString, datumText);
        QFETCH(int, tagImJahr);
        QFETCH(int, woche);
        QFETCH(int, rest);
        // The first call fills %1 and %2 in one pass; each later one fills the lowest marker left,
        // so day, week and remainder must keep this order. The first row gives "1." Tag, "53."
        // Kalenderwoche and "364" Tage.
        const QString erwartet =
            QStringLiteral("<font size=\"+6\">Heute ist <b>%1</b>, der <b>%2</b>, der <b>%3.</b> Tag im Jahr, die "
                           "<b>%4.</b> Kalenderwoche, noch <b>%5</b> Tage bis Silvester (31.12.).</font>")
                .arg(tag, datumText)
                .arg(tagImJahr)
                .arg(woche)
                .arg(rest);
        QCOMPARE(TLauftext::Datumszeile(datum, fDeutsch), erwartet);
    }
};

QTEST_MAIN(TstLauftext)
#include "tst_lauftext.moc"
