// Operations on image sets killed at random moments: the helper "bildsatzabbruch" runs
// one operation over a few hundred sets and kills itself before the K-th change on
// disk, K drawn from the row's seed (so a failing row is reproducible). Then the
// program's start-up runs on that folder, and every set must be whole and in one
// place, the stored counts must match the folders, and no temporary may be left.
#include "bildsaetze.h"
#include "einstell.h"
#include "graphobjekte.h"
#include "inifile.h"
#include "main/testhome.h"
#include "simplegraph.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray Inhalt(const QString &aName)
{
    QFile f(aName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Satzname(int aNr)
{
    return QStringLiteral("Bild%1").arg(aNr, 4, 10, QLatin1Char('0'));
}

// The old content of file aDatei of a set, as the fixture writes it.
QByteArray AltInhalt(const QString &aDatei)
{
    return "alt " + aDatei.toUtf8();
}

int Thumbnails(const QString &aOrdner)
{
    return int(QDir(aOrdner + QStringLiteral("Thumbnail/")).entryList({QStringLiteral("*.bmp")}, QDir::Files).size());
}
} // namespace

class TstBildsatzAbbruch : public QObject {
    Q_OBJECT

    QTemporaryDir fDir;
    QString fHelfer;
    QHash<QString, long> fSchritte;    // changes on disk of an unkilled run, by operation
    QList<QByteArray> fNeu;            // the files a save writes, in the order of a set

    static int Saetze(const QString &aArt)
    {
        // Saves render and sync every file; fewer of them keep the run short.
        return aArt == QLatin1String("speichern") ? 40 : 200;
    }

    // A program folder: branches Markt and Mitte, archive Sommer; the sets in Markt,
    // or in Sommer for a restore.
    QString Baue(const QString &aArt)
    {
        const QString home = fDir.filePath(QStringLiteral("home"));
        QDir(home).removeRecursively();
        testhome::Baue(home, {{QStringLiteral("Markt"), 0}, {QStringLiteral("Mitte"), 0}}, {{QStringLiteral("Sommer"), 0}});
        const QString ordner = aArt == QLatin1String("zurueckholen") ? home + QStringLiteral("/Ablagen/Sommer/")
                                                                      : home + QStringLiteral("/Filialen/Markt/");
        QDir().mkpath(ordner + QStringLiteral("UC3S"));
        for (int i = 1; i <= Saetze(aArt); ++i)
            for (const QString &d : TBildsaetze::Dateien(Satzname(i))) {
                QFile f(ordner + d);
                if (f.open(QIODevice::WriteOnly))
                    f.write(AltInhalt(d));
            }
        // The counts as the lists stored them before the run.
        TIniFile fl(home + QStringLiteral("/Filialen/Filialen.dat"));
        fl.WriteInteger(QStringLiteral("Filialen"), QStringLiteral("BilderAnz1"), Thumbnails(home + QStringLiteral("/Filialen/Markt/")));
        fl.UpdateFile();
        TIniFile al(home + QStringLiteral("/Ablagen/Ablage.dat"));
        al.WriteInteger(QStringLiteral("Ablage"), QStringLiteral("Bilder1"), Thumbnails(home + QStringLiteral("/Ablagen/Sommer/")));
        al.UpdateFile();
        QFile::copy(fDir.filePath(QStringLiteral("Vorlage.ftv")), home + QStringLiteral("/Vorlage.ftv"));
        QDir().mkpath(home + QStringLiteral("/Export"));
        return home;
    }

    struct TLauf {
        bool Getoetet = false;
        int Code = -1;
        QString Aus;
    };
    TLauf Starte(const QString &aHome, const QString &aArt, long aHalt = -1)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(fHelfer, {aHome, aArt, QString::number(aHalt)});
        TLauf l;
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return l;
        }
        l.Getoetet = p.exitStatus() == QProcess::CrashExit;
        l.Code = p.exitCode();
        l.Aus = QString::fromLocal8Bit(p.readAllStandardOutput());
        return l;
    }

    // Which of the four files of set aName are in aOrdner, as a mask; -1 when one holds
    // neither aErwartet's content.
    static int Vorhanden(const QString &aOrdner, const QString &aName, const QList<QByteArray> &aErwartet = {})
    {
        const QStringList d = TBildsaetze::Dateien(aName);
        int m = 0;
        for (int i = 0; i < d.size(); ++i) {
            if (!QFile::exists(aOrdner + d[i]))
                continue;
            m |= 1 << i;
            if (Inhalt(aOrdner + d[i]) != (aErwartet.isEmpty() ? AltInhalt(d[i]) : aErwartet[i]))
                return -1;
        }
        return m;
    }

    // What every operation must leave: no journal, no temporary, counts as the folders hold.
    static void PruefeOrdnung(const QString &aHome, const QString &aFall)
    {
        QDirIterator it(aHome, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString datei = it.next();
            const bool export_ = datei.startsWith(aHome + QStringLiteral("/Export/"));
            QVERIFY2(!datei.contains(QStringLiteral(".journal")), qPrintable(aFall + datei));
            QVERIFY2(export_ || !datei.contains(QStringLiteral(".teil")), qPrintable(aFall + datei));
        }
        const TIniFile fl(aHome + QStringLiteral("/Filialen/Filialen.dat"));
        const TIniFile al(aHome + QStringLiteral("/Ablagen/Ablage.dat"));
        QCOMPARE(fl.ReadInteger(QStringLiteral("Filialen"), QStringLiteral("BilderAnz1"), -1),
                 Thumbnails(aHome + QStringLiteral("/Filialen/Markt/")));
        QCOMPARE(fl.ReadInteger(QStringLiteral("Filialen"), QStringLiteral("BilderAnz2"), -1),
                 Thumbnails(aHome + QStringLiteral("/Filialen/Mitte/")));
        QCOMPARE(al.ReadInteger(QStringLiteral("Ablage"), QStringLiteral("Bilder1"), -1),
                 Thumbnails(aHome + QStringLiteral("/Ablagen/Sommer/")));
    }

private slots:
    void initTestCase()
    {
        fHelfer = QCoreApplication::applicationDirPath() + QStringLiteral("/bildsatzabbruch");
        QVERIFY2(QFileInfo(fHelfer).isExecutable(), qPrintable(fHelfer));
        RegistriereBrennwickKlassen();
        // A small slide, so that saving a set costs little.
        QImage hg(64, 36, QImage::Format_RGB32);
        hg.fill(qRgb(30, 90, 160));
        QVERIFY(hg.save(fDir.filePath(QStringLiteral("hg.jpg")), "jpeg", 90));
        TSimpleGraph g;
        auto *h = g.InsertNode<THintergrundBild>(QRect(0, 0, 64, 36));
        h->AddBild(fDir.filePath(QStringLiteral("hg.jpg")));
        g.InsertNode<TTextNode>(QRect(4, 4, 50, 20))->setText(QStringLiteral("1,99 €"));
        g.SaveToFile(fDir.filePath(QStringLiteral("Vorlage.ftv")));
    }

    void abbruch_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<quint32>("saat");
        const quint32 saaten[] = {7, 23, 2026, 31337};
        for (const char *art : {"ablegen", "zurueckholen", "kopieren", "loeschen", "speichern", "exportieren"})
            for (quint32 s : saaten)
                QTest::addRow("%s/%u", art, s) << QString::fromLatin1(art) << s;
    }

    void abbruch()
    {
        QFETCH(QString, art);
        QFETCH(quint32, saat);
        const int saetze = Saetze(art);
        if (!fSchritte.contains(art)) {
            // A whole run first: how many changes it makes, and what a save writes.
            const QString home = Baue(art);
            const TLauf l = Starte(home, art);
            QVERIFY2(!l.Getoetet && l.Code == 0, qPrintable(l.Aus));
            QVERIFY2(l.Aus.startsWith(QStringLiteral("Schritte: ")), qPrintable(l.Aus));
            fSchritte[art] = l.Aus.mid(10).trimmed().toLong();
            QVERIFY(fSchritte[art] >= saetze);
            if (art == QLatin1String("speichern")) {
                fNeu.clear();
                for (const QString &d : TBildsaetze::Dateien(Satzname(1)))
                    fNeu << Inhalt(home + QStringLiteral("/Filialen/Markt/") + d);
                QVERIFY(!fNeu.contains(QByteArray()));
            }
        }
        const long halt = long(QRandomGenerator(saat).bounded(quint32(fSchritte[art])));
        const QString fall = QStringLiteral("%1, Saat %2, Halt bei Schritt %3: ").arg(art).arg(saat).arg(halt);
        const QString home = Baue(art);
        const TLauf getoetet = Starte(home, art, halt);
        QVERIFY2(getoetet.Getoetet, qPrintable(fall + getoetet.Aus));
        if (art == QLatin1String("exportieren")) {
            // No exported file is torn; the next export into the folder clears what
            // the killed one left and writes every file.
            for (int i = 1; i <= saetze; ++i) {
                const QString datei = home + QStringLiteral("/Export/Lumadeck_Filiale_Markt_BildNr_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
                if (QFile::exists(datei))
                    QVERIFY2(Inhalt(datei) == AltInhalt(Satzname(i) + QStringLiteral(".jpg")), qPrintable(fall + datei));
            }
            const TLauf weiter = Starte(home, art);
            QVERIFY2(!weiter.Getoetet && weiter.Code == 0, qPrintable(fall + weiter.Aus));
            const QStringList export_ = QDir(home + QStringLiteral("/Export")).entryList(QDir::Files | QDir::Hidden);
            QCOMPARE(export_.size(), saetze);
            for (const QString &d : export_)
                QVERIFY2(d.endsWith(QStringLiteral(".jpg")), qPrintable(fall + d));
        }
        // The program's start on that folder, as the main window makes it.
        SetzeProgrammOrdner(home);
        Einstell = new TEinstell();
        TBildsaetze::Startpruefung(*Einstell->Filialen(), *Einstell->Ablagen());
        delete Einstell;
        Einstell = nullptr;
        PruefeOrdnung(home, fall);
        if (QTest::currentTestFailed())
            return;

        const QString markt = home + QStringLiteral("/Filialen/Markt/");
        const QString mitte = home + QStringLiteral("/Filialen/Mitte/");
        const QString sommer = home + QStringLiteral("/Ablagen/Sommer/");
        int bewegt = 0;
        for (int i = 1; i <= saetze; ++i) {
            const QString n = Satzname(i);
            const QString satz = fall + n;
            if (art == QLatin1String("ablegen") || art == QLatin1String("zurueckholen")) {
                // Whole in exactly one of the two folders.
                const int f = Vorhanden(markt, n), a = Vorhanden(sommer, n);
                QVERIFY2((f == 0b1111 && a == 0) || (f == 0 && a == 0b1111), qPrintable(satz + QStringLiteral(" %1 %2").arg(f).arg(a)));
                bewegt += (art == QLatin1String("ablegen") ? a : f) != 0;
            } else if (art == QLatin1String("kopieren")) {
                QCOMPARE(Vorhanden(markt, n), 0b1111);
                const int k = Vorhanden(mitte, n);
                QVERIFY2(k == 0 || k == 0b1111, qPrintable(satz + QStringLiteral(" %1").arg(k)));
                bewegt += k != 0;
            } else if (art == QLatin1String("loeschen")) {
                const int f = Vorhanden(markt, n);
                QVERIFY2(f == 0 || f == 0b1111, qPrintable(satz + QStringLiteral(" %1").arg(f)));
                bewegt += f == 0;
            } else if (art == QLatin1String("speichern")) {
                // All four old, or all four new: never a new picture with an old thumbnail.
                const int alt = Vorhanden(markt, n), neu = Vorhanden(markt, n, fNeu);
                QVERIFY2(alt == 0b1111 || neu == 0b1111, qPrintable(satz + QStringLiteral(" %1 %2").arg(alt).arg(neu)));
                bewegt += neu == 0b1111;
            }
        }
        // The kill fell inside the run: it did not finish.
        if (art != QLatin1String("exportieren"))
            QVERIFY2(bewegt < saetze, qPrintable(fall + QString::number(bewegt)));
    }
};

QTEST_MAIN(TstBildsatzAbbruch)
#include "tst_bildsatzabbruch.moc"
