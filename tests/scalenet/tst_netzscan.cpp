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
    void scanne_data()
    {
        QTest::addColumn<QByteArray>("rumpf");
        QTest::addColumn<bool>("alteDateien");
        QTest::addColumn<bool>("erfolg");
        QTest::addColumn<bool>("antwortDa");
        QTest::newRow("Erfolg") << QByteArray("printf '%s' '" + kAntwort + "' > \"$ANTWORT\"\n"
                                              "printf '<status/>' > \"$STATUS\"\n")
                                << true << true << true;
        QTest::newRow("Erfolg ohne Geräte, Exit-Code egal")
            << QByteArray("printf '<scaledata/>' > \"$ANTWORT\"\nprintf '<status/>' > \"$STATUS\"\nexit 3\n") << false
            << true << true;
        QTest::newRow("Fehlerstatus") << QByteArray("printf '<error>kaputt</error>' > \"$STATUS\"\nexit 1\n") << false
                                      << false << false;
        // An earlier scan's files must not pass for this one's answer.
        QTest::newRow("schreibt nichts, alte Dateien") << QByteArray("exit 0\n") << true << false << false;
    }
    void scanne()
    {
        QFETCH(QByteArray, rumpf);
        QFETCH(bool, alteDateien);
        QFETCH(bool, erfolg);
        QFETCH(bool, antwortDa);
        QTemporaryDir dir;
        // Blanks in the scripts path and the program path stay inside their arguments.
        const QString skripte = dir.path() + QStringLiteral("/Daten mit Leer/Scripte/");
        QVERIFY(QDir().mkpath(skripte));
        const QString programm = Skript(dir.path() + QStringLiteral("/"), rumpf);
        TNetzScan scan(programm, skripte);
        scan.setPausen(0, 0);
        if (alteDateien) {
            Schreibe(scan.AntwortDatei(), kAntwort);
            Schreibe(scan.StatusDatei(), "<status/>");
        }
        QCOMPARE(scan.Scanne(QStringLiteral("127.0.0.1")), erfolg);
        QCOMPARE(QFile::exists(scan.AntwortDatei()), antwortDa);
        QVERIFY(!TInfo::Fenster());
        QVERIFY(!TNetzScan::Laeuft());

        QFile argumente(dir.path() + QStringLiteral("/argumente.txt"));
        QVERIFY(argumente.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(argumente.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 QStringList({QStringLiteral("-i") + skripte + QStringLiteral("networkmap.xml"),
                              QStringLiteral("-o") + skripte + QStringLiteral("antwort_networkmap.xml"),
                              QStringLiteral("-n") + skripte + QStringLiteral("UCTrans.ini")}));
    }

    void programmFehlt()
    {
        QTemporaryDir dir;
        TNetzScan scan(dir.path() + QStringLiteral("/gibt es nicht"), dir.path() + QStringLiteral("/"));
        scan.setPausen(0, 0);
        Schreibe(scan.StatusDatei(), "<status/>");
        QVERIFY(!scan.Scanne(QStringLiteral("127.0.0.1")));
        QVERIFY(!QFile::exists(scan.StatusDatei()));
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
            zweiter = scan.Scanne(QStringLiteral("127.0.0.2"));
        });
        QElapsedTimer uhr;
        uhr.start();
        QVERIFY(!scan.Scanne(QStringLiteral("127.0.0.1")));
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
