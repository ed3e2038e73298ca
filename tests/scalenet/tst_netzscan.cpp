// A scan run against stand-ins for UCTrans: small shell scripts that write what a
// scanner would, or nothing, or hang.
#include "info.h"
#include "netzscan.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
const QByteArray kAntwort =
    "<scaledata><network_maps><network_map><device_map><device_no>1</device_no><address>127.0.0.1</address>"
    "</device_map></network_map></network_maps></scaledata>";
// The map of the scan before, told apart by its address.
const QByteArray kAlteAntwort =
    "<scaledata><network_maps><network_map><device_map><device_no>2</device_no><address>127.0.0.2</address>"
    "</device_map></network_map></network_maps></scaledata>";
const QByteArray kOhneGeraete = "<scaledata><network_maps><network_map/></network_maps></scaledata>";

QByteArray Lies(const QString &aDatei)
{
    QFile f(aDatei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The script records its arguments one per line, then runs aRumpf with $ANTWORT and
// $STATUS set from its -o argument.
QString Skript(const QString &aOrdner, const QByteArray &aRumpf)
{
    const QString datei = aOrdner + QStringLiteral("uctrans stand-in.sh");
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write("#!/bin/sh\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/argumente.txt\"\n"
            "ANTWORT=\"${2#-o}\"\n"
            "STATUS=\"${ANTWORT%.xml}_Status.xml\"\n");
    f.write(aRumpf);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return datei;
}

void Schreibe(const QString &aDatei, const QByteArray &aInhalt)
{
    QFile f(aDatei);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(aInhalt);
}
} // namespace

class TstNetzScan : public QObject {
    Q_OBJECT
private slots:
    // "antwort": the answer file after the scan; empty: there is none. A map of an
    // earlier scan stays until a new one with devices has arrived complete.
    void scanne_data()
    {
        using E = TNetzScan::TErgebnis;
        QTest::addColumn<QByteArray>("rumpf");
        QTest::addColumn<bool>("alteDateien");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QByteArray>("antwort");
        const QByteArray schreibt = "printf '%s' '" + kAntwort + "' > \"$ANTWORT\"\n";
        const QByteArray status = "printf '<status/>' > \"$STATUS\"\n";
        QTest::newRow("Erfolg") << QByteArray(schreibt + status) << true << int(E::Geraete) << kAntwort;
        QTest::newRow("Erfolg, Exit-Code egal") << QByteArray(schreibt + status + "exit 3\n") << false
                                                << int(E::Geraete) << kAntwort;
        QTest::newRow("Fehlerstatus") << QByteArray("printf '<error>kaputt</error>' > \"$STATUS\"\nexit 1\n") << false
                                      << int(E::Fehler) << QByteArray();
        QTest::newRow("Fehlerstatus, alte Karte bleibt")
            << QByteArray(schreibt + "printf '<error>kaputt</error>' > \"$STATUS\"\nexit 1\n") << true << int(E::Fehler)
            << kAlteAntwort;
        // An earlier scan's files must not pass for this one's answer, and come back.
        QTest::newRow("schreibt nichts, alte Dateien") << QByteArray("exit 0\n") << true << int(E::Fehler) << kAlteAntwort;
        QTest::newRow("halbe Karte, alte bleibt")
            << QByteArray("printf '%s' '" + kAntwort.left(60) + "' > \"$ANTWORT\"\n" + status) << true << int(E::Fehler)
            << kAlteAntwort;
        QTest::newRow("halbe Karte ohne alte")
            << QByteArray("printf '%s' '" + kAntwort.left(60) + "' > \"$ANTWORT\"\n" + status) << false << int(E::Fehler)
            << QByteArray();
        QTest::newRow("kein Gerät, alte bleibt") << QByteArray("printf '%s' '" + kOhneGeraete + "' > \"$ANTWORT\"\n" + status)
                                                 << true << int(E::KeinGeraet) << kAlteAntwort;
        QTest::newRow("kein Gerät ohne alte") << QByteArray("printf '%s' '" + kOhneGeraete + "' > \"$ANTWORT\"\n" + status)
                                              << false << int(E::KeinGeraet) << QByteArray();
    }
    void scanne()
    {
        QFETCH(QByteArray, rumpf);
        QFETCH(bool, alteDateien);
        QFETCH(int, ergebnis);
        QFETCH(QByteArray, antwort);
        QTemporaryDir dir;
        // Blanks in the scripts path and the program path stay inside their arguments.
        const QString skripte = dir.path() + QStringLiteral("/Daten mit Leer/Scripte/");
        QVERIFY(QDir().mkpath(skripte));
        const QString programm = Skript(dir.path() + QStringLiteral("/"), rumpf);
        TNetzScan scan(programm, skripte);
        scan.setPausen(0, 0);
        if (alteDateien) {
            Schreibe(scan.AntwortDatei(), kAlteAntwort);
            Schreibe(scan.StatusDatei(), "<status/>");
        }
        QCOMPARE(int(scan.Scanne(QStringLiteral("127.0.0.1"))), ergebnis);
        QCOMPARE(QFile::exists(scan.AntwortDatei()), !antwort.isEmpty());
        QCOMPARE(Lies(scan.AntwortDatei()), antwort);
        // The status file goes with its answer.
        if (antwort == kAlteAntwort)
            QCOMPARE(Lies(scan.StatusDatei()), QByteArray("<status/>"));
        QCOMPARE(QDir(skripte).entryList({QStringLiteral("*.vorher")}, QDir::Files), QStringList());
        QVERIFY(!TInfo::Fenster());
        QVERIFY(!TNetzScan::Laeuft());

        QFile argumente(dir.path() + QStringLiteral("/argumente.txt"));
        QVERIFY(argumente.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(argumente.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 QStringList({QStringLiteral("-i") + skripte + QStringLiteral("networkmap.xml"),
                              QStringLiteral("-o") + skripte + QStringLiteral("antwort_networkmap.xml"),
                              QStringLiteral("-n") + skripte + QStringLiteral("UCTrans.ini")}));
    }

    // The earlier files come back unchanged when the program cannot even start.
    void programmFehlt()
    {
        QTemporaryDir dir;
        TNetzScan scan(dir.path() + QStringLiteral("/gibt es nicht"), dir.path() + QStringLiteral("/"));
        scan.setPausen(0, 0);
        Schreibe(scan.StatusDatei(), "<status/>");
        Schreibe(scan.AntwortDatei(), kAlteAntwort);
        QCOMPARE(int(scan.Scanne(QStringLiteral("127.0.0.1"))), int(TNetzScan::TErgebnis::Fehler));
        QCOMPARE(Lies(scan.StatusDatei()), QByteArray("<status/>"));
        QCOMPARE(Lies(scan.AntwortDatei()), kAlteAntwort);
    }

    // A scan cut off before it could put the earlier map back (the program ended)
    // finds it set aside and takes it up again.
    void abgebrochenerScanGibtKarteZurueck()
    {
        QTemporaryDir dir;
        const QString programm = Skript(dir.path() + QStringLiteral("/"), "exit 1\n");
        TNetzScan scan(programm, dir.path() + QStringLiteral("/"));
        scan.setPausen(0, 0);
        Schreibe(scan.AntwortDatei() + QStringLiteral(".vorher"), kAlteAntwort);
        QCOMPARE(int(scan.Scanne(QStringLiteral("127.0.0.1"))), int(TNetzScan::TErgebnis::Fehler));
        QCOMPARE(Lies(scan.AntwortDatei()), kAlteAntwort);
        QVERIFY(!QFile::exists(scan.AntwortDatei() + QStringLiteral(".vorher")));
    }

    // A hanging scanner is ended after the time-out; while it runs the info window
    // shows the address and a second scan is refused.
    void haengtBisZeitende()
    {
        QTemporaryDir dir;
        const QString programm = Skript(dir.path() + QStringLiteral("/"), "exec sleep 60\n");
        TNetzScan scan(programm, dir.path() + QStringLiteral("/"));
        scan.setPausen(0, 0);
        scan.setTimeout(1500);
        QString titel, text;
        bool laeuft = false;
        bool zweiter = true;
        QTimer::singleShot(300, this, [&] {
            if (TInfo::Fenster()) {
                titel = TInfo::Fenster()->Titel();
                text = TInfo::Fenster()->Text();
            }
            laeuft = TNetzScan::Laeuft();
            zweiter = scan.Scanne(QStringLiteral("127.0.0.2")) != TNetzScan::TErgebnis::Fehler;
        });
        QElapsedTimer uhr;
        uhr.start();
        QCOMPARE(int(scan.Scanne(QStringLiteral("127.0.0.1"))), int(TNetzScan::TErgebnis::Fehler));
        QVERIFY(uhr.elapsed() < 20000);
        QCOMPARE(titel, QStringLiteral("Netzwerkscan für Mettler-Waagen"));
        QVERIFY(text.contains(QStringLiteral("Adresse \"127.0.0.1\" wird untersucht")));
        QVERIFY(laeuft);
        QVERIFY(!zweiter);
        QVERIFY(!TNetzScan::Laeuft());
    }
};

QTEST_MAIN(TstNetzScan)
#include "tst_netzscan.moc"
