// lumadeck-netscan: its command line, the addresses it probes, and real runs against
// pyftpdlib servers on loopback addresses (never any other address).
#include "distribution/ftptestserver.h"
#include "netscanner.h"
#include "xmllumadeck.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Tests the scanner on two levels: some cases call TNetScanner's static functions directly for
// argument parsing, address expansion and probing, the others start the built program as a child
// process. For a program run, TScanOrdner supplies the folder, and Ini must be called before
// Starte because the constructor writes only the request. The result comes back as exit code,
// answer file and status file; the answer is then read through TXMLLumadeck::Netmap, so its format
// is checked along with its content.
const QString kProgramm = QStringLiteral(LUMADECK_BIN_DIR "/lumadeck-netscan");

struct TLauf {
    // Stays -1 when the program did not finish, so a comparison with 0 or 1 fails.
    int Code = -1;
    QString Antwort;
    QString Status;
};

// Writes UCTrans.ini and the request into a folder with a blank in its name and
// runs the program with UCTrans's command line.
class TScanOrdner {
public:
    TScanOrdner()
    {
        fPfad = fDir.path() + QStringLiteral("/Scripte mit Leer/");
        QDir().mkpath(fPfad);
        QFile anfrage(fPfad + QStringLiteral("networkmap.xml"));
        if (anfrage.open(QIODevice::WriteOnly))
            anfrage.write("<scaledata/>");
    }
    // Opening with WriteOnly truncates, so a second call replaces the earlier ini.
    void Ini(const QByteArray &aInhalt)
    {
        QFile f(fPfad + QStringLiteral("UCTrans.ini"));
        if (f.open(QIODevice::WriteOnly))
            f.write(aInhalt);
    }
    // aGetrennt passes "-i" and its path as two arguments; otherwise they are joined into one. The
    // arguments go over as a list without a shell, so the blank in the path needs no quoting.
    TLauf Starte(bool aGetrennt = false)
    {
        QStringList args;
        const QStringList werte{fPfad + QStringLiteral("networkmap.xml"), Antwortdatei(), fPfad + QStringLiteral("UCTrans.ini")};
        const QStringList schalter{QStringLiteral("-i"), QStringLiteral("-o"), QStringLiteral("-n")};
        for (int i = 0; i < 3; ++i) {
            if (aGetrennt)
                args << schalter[i] << werte[i];
            else
                args << schalter[i] + werte[i];
        }
        QProcess p;
        p.start(kProgramm, args);
        TLauf lauf;
        // Also false when the program could not be started. The files are read only after the
        // process has ended, so they are never seen half written.
        if (!p.waitForFinished(60000))
            return lauf;
        lauf.Code = p.exitCode();
        lauf.Antwort = Lies(Antwortdatei());
        lauf.Status = Lies(Statusdatei());
        return lauf;
    }
    QString Antwortdatei() const { return fPfad + QStringLiteral("antwort_networkmap.xml"); }
    // Only the answer path is passed on the command line; the program must derive this name from
    // it.
    QString Statusdatei() const { return fPfad + QStringLiteral("antwort_networkmap_Status.xml"); }

private:
    static QString Lies(const QString &aDatei)
    {
        QFile f(aDatei);
        // A missing file reads as an empty string, which makes the checks for expected content
        // fail.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Deletes the folder on destruction, so the answer must be read while the TScanOrdner still
    // exists.
    QTemporaryDir fDir;
    QString fPfad;
};

// aExtra follows Port and so belongs to [Netscan]. aPort is an int so that 70000 reaches the ini
// as written; as a quint16 it would wrap to 4464.
QByteArray IniFuer(const QString &aAdresse, int aPort, const QString &aExtra = QString())
{
    return QStringLiteral("[Host]\r\nsNetmapHostAddress=%1\r\n[Devices]\r\nNumber of Devices=1\r\n"
                          "[Netscan]\r\nPort=%2\r\n%3")
        .arg(aAdresse)
        .arg(aPort)
        .arg(aExtra)
        .toUtf8();
}

// A port on 127.0.0.1 that was free a moment ago and is closed now.
quint16 GeschlossenerPort()
{
    // Port 0 lets the system choose. The number is read before s is destroyed, which closes the
    // port. 0 as a result means that listening failed.
    QTcpServer s;
    if (!s.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0))
        return 0;
    return s.serverPort();
}

// Gives "number:address" in list order, so one comparison covers count, numbering, addresses and
// order.
QStringList Adressen(const QString &aAntwortdatei)
{
    TNetzmapListe liste;
    TXMLLumadeck::Netmap(aAntwortdatei, liste);
    QStringList a;
    for (const auto &e : liste)
        a << QStringLiteral("%1:%2").arg(e->GeraeteNr()).arg(e->IP());
    return a;
}
} // namespace

class TstNetScanner : public QObject {
    Q_OBJECT
private slots:
    void kommandozeile_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("erwartet"); // "i|o|n", or null for an error
        QTest::newRow("angehängt") << QStringList{"-i/a b/x.xml", "-o/a b/y.xml", "-n/a b/U.ini"}
                                   << "/a b/x.xml|/a b/y.xml|/a b/U.ini";
        QTest::newRow("getrennt") << QStringList{"-i", "/a b/x.xml", "-o", "y.xml", "-n", "U.ini"}
                                  << "/a b/x.xml|y.xml|U.ini";
        QTest::newRow("-n fehlt") << QStringList{"-ix", "-oy"} << QString();
        QTest::newRow("Wert fehlt") << QStringList{"-ix", "-oy", "-n"} << QString();
        // All three required switches are present here, so only the unknown one can cause the
        // refusal.
        QTest::newRow("unbekannt") << QStringList{"-ix", "-oy", "-nz", "--alles"} << QString();
    }
    void kommandozeile()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QString, erwartet);
        QString fehler;
        const auto auftrag = TNetScanner::LeseKommandozeile(argumente, fehler);
        if (erwartet.isNull()) {
            QVERIFY(!auftrag);
            QVERIFY(!fehler.isEmpty());
            return;
        }
        QVERIFY2(auftrag, qPrintable(fehler));
        QCOMPARE(QStringList({auftrag->Anfrage, auftrag->Antwort, auftrag->Ini}).join(QLatin1Char('|')), erwartet);
    }

    void adressen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anzahl"); // -1: refused
        QTest::addColumn<QString>("erste");
        QTest::addColumn<QString>("letzte");
        QTest::newRow("eine") << " 127.0.0.5 " << 1 << "127.0.0.5" << "127.0.0.5";
        // A last octet of 0 means the whole net: 256 addresses less .0 and .255 leave 254.
        QTest::newRow("a.b.c.0") << "127.0.0.0" << 254 << "127.0.0.1" << "127.0.0.254";
        // The host part 77 is dropped; the range still starts at .1.
        QTest::newRow("/24") << "127.0.0.77/24" << 254 << "127.0.0.1" << "127.0.0.254";
        QTest::newRow("/16 zu weit") << "127.0.0.0/16" << -1 << "" << "";
        QTest::newRow("Oktett zu groß") << "127.0.0.256" << -1 << "" << "";
        QTest::newRow("drei Teile") << "127.0.1" << -1 << "" << "";
        QTest::newRow("Name") << "waage1" << -1 << "" << "";
        QTest::newRow("Vorzeichen") << "127.0.+0.1" << -1 << "" << "";
        QTest::newRow("leer") << "" << -1 << "" << "";
    }
    void adressen()
    {
        QFETCH(QString, text);
        QFETCH(int, anzahl);
        QFETCH(QString, erste);
        QFETCH(QString, letzte);
        QString fehler;
        const auto liste = TNetScanner::Adressen(text, fehler);
        if (anzahl < 0) {
            QVERIFY(!liste);
            QVERIFY(fehler.contains(text.trimmed()));
            return;
        }
        QVERIFY(liste);
        QCOMPARE(int(liste->size()), anzahl);
        QCOMPARE(liste->first().toString(), erste);
        QCOMPARE(liste->last().toString(), letzte);
    }

    // A closed port, a listener that never speaks and one that greets like
    // something else are not listed, and the probe ends within its time-out.
    void keineFtpGeraete()
    {
        const quint16 zu = GeschlossenerPort();
        QVERIFY(zu != 0);
        // The system completes the connection for a listening socket without any accept here, so
        // the probe connects and then gets no greeting.
        QTcpServer stumm;
        QVERIFY(stumm.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        QTcpServer anders;
        QVERIFY(anders.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        // The server lives in this thread, so its greeting goes out only while events are
        // processed. One signal may cover several connections, hence the loop.
        connect(&anders, &QTcpServer::newConnection, this, [&anders] {
            while (QTcpSocket *s = anders.nextPendingConnection())
                s->write("SSH-2.0-OpenSSH\r\n");
        });
        const QList<QHostAddress> hier{QHostAddress(QStringLiteral("127.0.0.1"))};
        QElapsedTimer uhr;
        uhr.start();
        QVERIFY(TNetScanner::Pruefe(hier, zu, 800).isEmpty());
        QVERIFY(TNetScanner::Pruefe(hier, stumm.serverPort(), 800).isEmpty());
        QVERIFY(TNetScanner::Pruefe(hier, anders.serverPort(), 800).isEmpty());
        // Three probes of 800 add up to 2400, so the limit leaves room for a slow machine.
        QVERIFY2(uhr.elapsed() < 10000, qPrintable(QString::number(uhr.elapsed())));
    }

    void findetServer()
    {
        TFtpTestServer server;
        QVERIFY2(server.Laeuft(), qPrintable(server.Fehlerausgabe()));
        TScanOrdner ordner;
        ordner.Ini(IniFuer(QStringLiteral("127.0.0.1"), server.Port(), QStringLiteral("StoreNr=7\r\n")));
        const TLauf lauf = ordner.Starte(true);
        QCOMPARE(lauf.Code, 0);
        QVERIFY(lauf.Status.contains(QStringLiteral("<status/>")));
        QCOMPARE(Adressen(ordner.Antwortdatei()), QStringList{QStringLiteral("1:127.0.0.1")});
        TNetzmapListe liste;
        TXMLLumadeck::Netmap(ordner.Antwortdatei(), liste);
        QCOMPARE(liste.front()->StoreNr(), 7);
        // The name is built from the StoreNr given in the ini.
        QCOMPARE(liste.front()->Bezeichnung(), QStringLiteral("Netscan 7"));
        QVERIFY(lauf.Antwort.contains(QStringLiteral("<serial_no></serial_no>")));
    }

    // Finding no device still gives exit code 0, a good status and a readable answer with no
    // entries.
    void nichtsGefundenIstErfolg()
    {
        const quint16 zu = GeschlossenerPort();
        QVERIFY(zu != 0);
        TScanOrdner ordner;
        ordner.Ini(IniFuer(QStringLiteral("127.0.0.1"), zu));
        const TLauf lauf = ordner.Starte();
        QCOMPARE(lauf.Code, 0);
        QVERIFY(lauf.Status.contains(QStringLiteral("<status/>")));
        QVERIFY(Adressen(ordner.Antwortdatei()).isEmpty());
    }

    // 127.0.0.0/24 with servers on .2 and .3 (same port): both, numbered from 1.
    void durchsuchtNetz24()
    {
        TFtpTestServer erster({}, QStringLiteral("127.0.0.2"));
        QVERIFY2(erster.Laeuft(), qPrintable(erster.Fehlerausgabe()));
        // The ini holds one port for the whole net, so the second server must reuse the first
        // one's; the differing addresses make that possible.
        TFtpTestServer zweiter({}, QStringLiteral("127.0.0.3"), erster.Port());
        QVERIFY2(zweiter.Laeuft(), qPrintable(zweiter.Fehlerausgabe()));
        TScanOrdner ordner;
        ordner.Ini(IniFuer(QStringLiteral("127.0.0.0"), erster.Port()));
        const TLauf lauf = ordner.Starte();
        QCOMPARE(lauf.Code, 0);
        QVERIFY(lauf.Status.contains(QStringLiteral("<status/>")));
        // The order follows the addresses; listing servers as they happen to reply would make this
        // fail.
        QCOMPARE(Adressen(ordner.Antwortdatei()), QStringList({QStringLiteral("1:127.0.0.2"), QStringLiteral("2:127.0.0.3")}));
    }

    void fehlerImStatus_data()
    {
        QTest::addColumn<QByteArray>("ini");
        // There is no [Devices] section either, from which an address could be taken instead.
        QTest::newRow("keine Adresse") << QByteArray("[Host]\r\nsNetmapHostAddress=\r\n");
        QTest::newRow("zu weites Netz") << IniFuer(QStringLiteral("127.0.0.0/8"), 21);
        QTest::newRow("Port ungültig") << IniFuer(QStringLiteral("127.0.0.1"), 70000);
    }
    void fehlerImStatus()
    {
        QFETCH(QByteArray, ini);
        TScanOrdner ordner;
        ordner.Ini(ini);
        const TLauf lauf = ordner.Starte();
        // The program must end by itself with 1 and still write a status file, which carries the
        // error.
        QCOMPARE(lauf.Code, 1);
        QVERIFY(lauf.Status.contains(QStringLiteral("<error>")));
        QVERIFY(!TXMLLumadeck::StatusOk(ordner.Statusdatei()));
    }

    void adresseAusDevices()
    {
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        TScanOrdner ordner;
        // Without a [Host] section the address comes from [Devices]. The ini key counts from 00,
        // the device number in the answer from 1.
        ordner.Ini(QStringLiteral("[Devices]\r\nIP Address00=127.0.0.1\r\n[Netscan]\r\nPort=%1\r\n").arg(server.Port()).toUtf8());
        QCOMPARE(ordner.Starte().Code, 0);
        QCOMPARE(Adressen(ordner.Antwortdatei()), QStringList{QStringLiteral("1:127.0.0.1")});
    }
};

// Provides the application object and event loop that processes and sockets use, without needing a
// display.
QTEST_GUILESS_MAIN(TstNetScanner)
#include "tst_netscanner.moc"
