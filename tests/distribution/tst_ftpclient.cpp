/*
 * Tests the FTP client in two ways: whole sessions against the pyftpdlib server or a bare TCP
 * peer, and its parsers fed directly with lines and bytes. A session test starts its own server,
 * often with named faults that make it misbehave, connects the client and compares what the client
 * reports with the server's root folder or its command journal. Errors come as TFtpFehler and are
 * turned into text for comparison. After a failure the tests also check whether the client is
 * still connected, because a refused command must leave the session usable while a lost or silent
 * server must end it.
 */
#include "sendetestdaten.h"

#include "ftpclient.h"

#include <QRandomGenerator>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

// Lets the enum travel in a QVariant, as the test data columns need. The macro has to stand
// outside the unnamed namespace and before the first use.
Q_DECLARE_METATYPE(TFtpEintragArt)

namespace {
// Takes the port from the running server, so Laeuft() is checked before this. It also sets the
// password and short time-outs; a test that wants others sets them after this call.
void Konto(TFtpClient &aFtp, const TFtpTestServer &aServer, bool aPassiv = true)
{
    aFtp.setHost(QStringLiteral("127.0.0.1"));
    aFtp.setPort(aServer.Port());
    aFtp.setBenutzer(TFtpTestServer::Benutzer);
    aFtp.setPasswort(TFtpTestServer::Passwort);
    aFtp.setPassiv(aPassiv);
    KurzeZeiten(aFtp);
}

// Any byte value can occur, CR, LF and zero among them, so a transfer that changes line ends or
// stops at a zero would show. The buffer starts uninitialised because the loop writes every byte.
QByteArray Zufall(int aGroesse)
{
    QByteArray b(aGroesse, Qt::Uninitialized);
    for (char &c : b)
        c = char(QRandomGenerator::global()->bounded(256));
    return b;
}

// Returns a pointer into aListe, valid as long as that vector lives unchanged, or nullptr if no
// entry has exactly this name.
const TFtpEintrag *Suche(const std::vector<TFtpEintrag> &aListe, const QString &aName)
{
    for (const TFtpEintrag &e : aListe)
        if (e.Name == aName)
            return &e;
    return nullptr;
}

// Runs aAufruf, which must raise TFtpFehler; returns its text.
template<typename F> QString FehlerVon(F aAufruf)
{
    // Only TFtpFehler is caught; any other exception goes on to Qt Test and fails the test there.
    try {
        aAufruf();
    } catch (const TFtpFehler &e) {
        return e.Text();
    }
    // Nothing was raised. The empty text makes the caller's check for a message fail.
    return QString();
}
} // namespace

// The class keeps no state between tests: each one makes the server, folder and client it needs,
// so a single test can be run alone.
class TstFtpClient : public QObject {
    Q_OBJECT
private slots:
    void arbeitsgang_data()
    {
        // The last column, mlsd, is what the client must report about the server's offer. With
        // "no-mlst" the listing has to go by LIST instead.
        QTest::addColumn<bool>("passiv");
        QTest::addColumn<QStringList>("fehler");
        QTest::addColumn<bool>("mlsd");
        QTest::newRow("passiv MLSD") << true << QStringList{} << true;
        QTest::newRow("aktiv MLSD") << false << QStringList{} << true;
        QTest::newRow("passiv LIST") << true << QStringList{"no-mlst"} << false;
        // Without PASV on the server, a client that quietly used passive mode would fail in this
        // row.
        QTest::newRow("aktiv LIST, Server ohne PASV") << false << QStringList{"no-mlst", "no-pasv"} << false;
    }
    // The whole round of operations the sender uses, against the real server.
    void arbeitsgang()
    {
        QFETCH(bool, passiv);
        QFETCH(QStringList, fehler);
        QFETCH(bool, mlsd);
        TFtpTestServer server(fehler);
        QVERIFY(server.Laeuft());
        TTestUmgebung umgebung;
        // 716813 bytes, an odd number, so the file does not end on the edge of a block of even
        // size and the last, shorter piece is tested too.
        const QByteArray inhalt = Zufall(700 * 1024 + 13);
        const QString lokal = umgebung.Home() + QStringLiteral("quelle.bin");
        SchreibeDatei(lokal, inhalt);

        TFtpClient ftp;
        Konto(ftp, server, passiv);
        ftp.Connect();
        QVERIFY(ftp.Connected());
        QCOMPARE(ftp.MlstAngeboten(), mlsd);
        QCOMPARE(ftp.Pwd(), QStringLiteral("/"));
        ftp.MakeDir(QStringLiteral("Brennwick"));
        ftp.ChangeDir(QStringLiteral("Brennwick"));
        QCOMPARE(ftp.Pwd(), QStringLiteral("/Brennwick"));
        ftp.Put(lokal, QStringLiteral("Slide1.jpg"));
        ftp.Put(lokal); // empty remote name: the local file's name
        // A blank in the name, which both listing forms must keep as part of it.
        ftp.MakeDir(QStringLiteral("unter ordner"));
        QCOMPARE(LeseDatei(server.Root() + QStringLiteral("Brennwick/Slide1.jpg")), inhalt);
        QCOMPARE(LeseDatei(server.Root() + QStringLiteral("Brennwick/quelle.bin")), inhalt);

        const std::vector<TFtpEintrag> liste = ftp.List();
        // The two files and the folder; entries for the directory itself or its parent must not be
        // counted.
        QCOMPARE(int(liste.size()), 3);
        // Points into liste, which therefore stays a named variable to the end of the test.
        const TFtpEintrag *slide = Suche(liste, QStringLiteral("Slide1.jpg"));
        QVERIFY(slide);
        QCOMPARE(slide->Art, TFtpEintragArt::Datei);
        QCOMPARE(slide->Groesse, qint64(inhalt.size()));
        const TFtpEintrag *ordner = Suche(liste, QStringLiteral("unter ordner"));
        QVERIFY(ordner);
        QCOMPARE(ordner->Art, TFtpEintragArt::Ordner);

        ftp.Delete(QStringLiteral("Slide1.jpg"));
        QVERIFY(!QFile::exists(server.Root() + QStringLiteral("Brennwick/Slide1.jpg")));
        ftp.ChangeDirUp();
        QCOMPARE(ftp.Pwd(), QStringLiteral("/"));
        ftp.Disconnect();
        QVERIFY(!ftp.Connected());
    }

    void textTypUndLeereDatei()
    {
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        TTestUmgebung umgebung;
        const QString leer = umgebung.Home() + QStringLiteral("leer.txt");
        // Opening the file for writing creates it, even with nothing to write; the next check
        // makes sure of it.
        SchreibeDatei(leer, QByteArray());
        QVERIFY(QFile::exists(leer));
        const QString text = umgebung.Home() + QStringLiteral("update.txt");
        SchreibeDatei(text, "Dummy\r\n");
        TFtpClient ftp;
        Konto(ftp, server);
        ftp.Connect();
        ftp.setTransferType(ftASCII);
        QCOMPARE(ftp.TransferType(), ftASCII);
        ftp.Put(text, QString(), ftASCII);
        ftp.Put(leer);
        ftp.Disconnect();
        // Needed besides the size check, because LeseDatei() returns empty bytes for a missing
        // file as well.
        QVERIFY(QFile::exists(server.Root() + QStringLiteral("leer.txt")));
        QCOMPARE(LeseDatei(server.Root() + QStringLiteral("leer.txt")).size(), 0);
        // The server keeps ASCII files with its own line ends.
        QCOMPARE(LeseDatei(server.Root() + QStringLiteral("update.txt")).replace("\r\n", "\n"), QByteArray("Dummy\n"));
    }

    void listenzeilen_data()
    {
        // mlsd picks the parser and gilt says whether the line is an entry at all. In rows with
        // gilt false the last three columns are fillers that are not compared.
        QTest::addColumn<bool>("mlsd");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<bool>("gilt");
        QTest::addColumn<QString>("name");
        QTest::addColumn<TFtpEintragArt>("art");
        QTest::addColumn<qint64>("groesse");
        const auto D = TFtpEintragArt::Datei;
        const auto O = TFtpEintragArt::Ordner;
        const auto A = TFtpEintragArt::Anderes;
        QTest::newRow("unix Datei") << false << "-rw-r--r--   1 owner group    1234 Jan  5 10:15 Slide1.jpg" << true << "Slide1.jpg" << D << qint64(1234);
        // A year stands where the row above has a time; the name begins after either.
        QTest::newRow("unix Ordner mit Jahr") << false << "drwxr-xr-x   2 owner group    4096 Dec 31  2025 Brennwick" << true << "Brennwick" << O << qint64(4096);
        // One column fewer than usual, so the size can't be found by counting from the left. The
        // blank in the name must survive.
        QTest::newRow("unix ohne Gruppe") << false << "-rw-r--r-- 1 ftp 77 Mar 10 09:00 a b.jpg" << true << "a b.jpg" << D << qint64(77);
        // The name ends before the arrow, and a link counts neither as file nor as folder.
        QTest::newRow("unix Link") << false << "lrwxrwxrwx 1 o g 9 Jan 1 00:00 neu -> Brennwick" << true << "neu" << A << qint64(9);
        QTest::newRow("unix ACL-Zeichen") << false << "-rw-r--r--+ 1 o g 5 Jan 1 00:00 x.jpg" << true << "x.jpg" << D << qint64(5);
        QTest::newRow("unix total") << false << "total 12" << false << "" << D << qint64(0);
        QTest::newRow("unix Punkt") << false << "drwxr-xr-x 2 o g 4096 Jan 1 00:00 ." << false << "" << D << qint64(0);
        // This form gives no size for a folder, so it is unknown: -1.
        QTest::newRow("dos Ordner") << false << "01-05-26  10:15AM       <DIR>          Brennwick" << true << "Brennwick" << O << qint64(-1);
        // The same form with a four-digit year and a 24-hour clock.
        QTest::newRow("dos Datei") << false << "01-05-2026  22:15          1234567 Lumadeck_Diashow.exe" << true << "Lumadeck_Diashow.exe" << D << qint64(1234567);
        QTest::newRow("mlsd Datei") << true << "type=file;size=42;modify=20260105101500; Slide 2.jpg" << true << "Slide 2.jpg" << D << qint64(42);
        // Fact names and their values are matched without regard to case.
        QTest::newRow("mlsd Ordner gross") << true << "Type=DIR;Modify=20260105101500; in" << true << "in" << O << qint64(-1);
        // The value itself contains a further "=", so the fact is to be split at the first one
        // only.
        QTest::newRow("mlsd Link") << true << "type=OS.unix=slink:/x;size=1; l" << true << "l" << A << qint64(1);
        // Sizes a server gets wrong count as unknown, never as a short file.
        QTest::newRow("mlsd Größe negativ") << true << "type=file;size=-234; a.jpg" << true << "a.jpg" << D << qint64(-1);
        QTest::newRow("mlsd Größe keine Zahl") << true << "type=file;size=12k; a.jpg" << true << "a.jpg" << D << qint64(-1);
        // Twenty digits, more than the largest qint64, 9223372036854775807. The line still counts
        // as an entry; only its size is unknown.
        QTest::newRow("unix Größe übergroß") << false << "-rw-r--r-- 1 o g 99999999999999999999 Jan 1 00:00 a.jpg" << true << "a.jpg" << D << qint64(-1);
        QTest::newRow("dos Größe übergroß") << false << "01-05-26  10:15AM  99999999999999999999 a.jpg" << true << "a.jpg" << D << qint64(-1);
        // The entry for the listed directory itself, dropped like the "." of the LIST form.
        QTest::newRow("mlsd cdir") << true << "type=cdir;modify=20260105101500; ." << false << "" << D << qint64(0);
        // No blank follows the facts, so there is no name to take.
        QTest::newRow("mlsd ohne Name") << true << "type=file;size=1;" << false << "" << D << qint64(0);
    }
    void listenzeilen()
    {
        QFETCH(bool, mlsd);
        QFETCH(QString, zeile);
        QFETCH(bool, gilt);
        TFtpEintrag e;
        // Both parsers work alike: the return value says whether the line is an entry, and the
        // entry is filled through the second argument.
        QCOMPARE(mlsd ? TFtpClient::ParseMlsdZeile(zeile, e) : TFtpClient::ParseListZeile(zeile, e), gilt);
        if (!gilt)
            return;
        QTEST(e.Name, "name");
        QTEST(e.Art, "art");
        QTEST(e.Groesse, "groesse");
    }

    void listingMitCrLf()
    {
        // Of the four lines, "total 2" and the empty one are passed over. Comparing the name
        // "a.jpg" also shows that the CR of the line end does not stick to it.
        const auto liste = TFtpClient::ParseListing("total 2\r\n-rw-r--r-- 1 o g 3 Jan 1 00:00 a.jpg\r\n\r\n"
                                                    "drwxr-xr-x 2 o g 4096 Jan 1 00:00 in\r\n", false);
        QCOMPARE(int(liste.size()), 2);
        QCOMPARE(liste[0].Name, QStringLiteral("a.jpg"));
        QCOMPARE(liste[1].Art, TFtpEintragArt::Ordner);
    }

    void anmeldungAbgelehnt_data()
    {
        QTest::addColumn<QStringList>("fehler");
        QTest::newRow("falsches Passwort") << QStringList{};
        // Here the server repeats the password in its refusal, so passing on the reply as it came
        // would reveal it.
        QTest::newRow("Server zitiert das Passwort") << QStringList{"login-echo"};
    }
    void anmeldungAbgelehnt()
    {
        QFETCH(QStringList, fehler);
        TFtpTestServer server(fehler);
        QVERIFY(server.Laeuft());
        TFtpClient ftp;
        Konto(ftp, server);
        const QString falsch = QStringLiteral("falsch-Passwort-4411");
        // Set after Konto(), which has just put in the right password.
        ftp.setPasswort(falsch);
        const QString text = FehlerVon([&] { ftp.Connect(); });
        QVERIFY(!text.isEmpty());
        // Tells a refused login from a connection that failed, whose message is checked in
        // nichtErreichbar().
        QVERIFY2(text.contains(QStringLiteral("Anmeldung")), qPrintable(text));
        QVERIFY2(!text.contains(falsch), qPrintable(text));
        QVERIFY(!ftp.Connected());
    }

    // A listing that never ends or trickles a line a second: the first is cut at the
    // bound, the second at the deadline of the whole listing; neither holds on.
    void endloseListe_data()
    {
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<QString>("text");
        QTest::newRow("ohne Ende") << "list-flood" << "Das Verzeichnis auf dem FTP-Server ist zu groß (mehr als 16 MB).";
        QTest::newRow("tröpfelnd") << "list-trickle"
                                   << "Zeitüberschreitung beim Lesen des Verzeichnisses: nicht innerhalb von 3000 ms vollständig.";
    }
    void endloseListe()
    {
        QFETCH(QString, fehler);
        QFETCH(QString, text);
        TFtpTestServer server({fehler});
        QVERIFY(server.Laeuft());
        TFtpClient ftp;
        Konto(ftp, server);
        // With a line each second the 1500 ms time-outs from Konto() do not run out, as something
        // keeps arriving. Only this limit on the whole listing can end it, and its 3000 ms appear
        // in the expected text.
        ftp.setFrist(3000);
        ftp.Connect();
        QCOMPARE(FehlerVon([&] { ftp.List(); }), text);
        // A listing that was broken off ends the session as well, unlike a refused one.
        QVERIFY(!ftp.Connected());
    }

    // SIZE gives the stored size in bytes; a refused SIZE is unknown.
    void groesse()
    {
        TFtpTestServer server;
        TFtpTestServer ohne({QStringLiteral("size-refuse")});
        QVERIFY(server.Laeuft() && ohne.Laeuft());
        // The same steps against both servers; only the answer to SIZE for the existing file
        // differs, 1234 or -1.
        for (const TFtpTestServer *s : {&server, &ohne}) {
            SchreibeDatei(s->Root() + QStringLiteral("a.jpg"), QByteArray(1234, 'a'));
            TFtpClient ftp;
            Konto(ftp, *s);
            ftp.Connect();
            QCOMPARE(ftp.Size(QStringLiteral("a.jpg")), s == &server ? 1234 : -1);
            // A missing file also gives -1 and no exception, so the caller can't tell it from a
            // refused SIZE.
            QCOMPARE(ftp.Size(QStringLiteral("fehlt.jpg")), -1);
            ftp.Disconnect();
        }
    }

    void nichtErreichbar()
    {
        // A port that was free a moment ago: nobody listens there.
        int port = 0;
        {
            // Port 0 lets the system choose. The listener closes at the end of the block, and the
            // number is kept for the client.
            QTcpServer frei;
            QVERIFY(frei.listen(QHostAddress::LocalHost, 0));
            port = frei.serverPort();
        }
        TFtpClient ftp;
        // Konto() needs a running server, so the settings are made one by one here.
        KurzeZeiten(ftp);
        ftp.setHost(QStringLiteral("127.0.0.1"));
        ftp.setPort(port);
        ftp.setPasswort(QStringLiteral("pw-0815"));
        const QString text = FehlerVon([&] { ftp.Connect(); });
        // Only the beginning is compared, because the port that follows differs from run to run.
        QVERIFY2(text.startsWith(QStringLiteral("Keine Verbindung zum FTP-Server \"127.0.0.1:")), qPrintable(text));
        QVERIFY(!ftp.Connected());
    }

    // The server takes the connection but never greets: the read time-out ends the
    // wait, and the event loop runs meanwhile (a timer keeps firing).
    void stummerServer()
    {
        TFtpTestServer server({QStringLiteral("silent")});
        QVERIFY(server.Laeuft());
        TFtpClient ftp;
        Konto(ftp, server);
        // Shorter than the value from Konto(). At 50 ms a tick there is room for about twelve in
        // 600 ms; the test asks for just one, so a slow machine does not fail it.
        ftp.setReadTimeout(600);
        int ticks = 0;
        QTimer takt;
        connect(&takt, &QTimer::timeout, this, [&] { ++ticks; });
        takt.start(50);
        const QString text = FehlerVon([&] { ftp.Connect(); });
        QVERIFY2(text.startsWith(QStringLiteral("Zeitüberschreitung")), qPrintable(text));
        QVERIFY(ticks > 0);
        QVERIFY(!ftp.Connected());
    }

    void fehlerNachDerAnmeldung_data()
    {
        // schritt names the operation that the test carries out, and nochVerbunden says whether
        // the session must outlive its failure. It does after a refusal or an error found locally,
        // and does not after a lost or silent connection.
        QTest::addColumn<QStringList>("fehler");
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<bool>("nochVerbunden");
        QTest::newRow("MKD abgelehnt") << QStringList{"mkd-refuse"} << "mkd" << true;
        QTest::newRow("CWD in fehlenden Ordner") << QStringList{} << "cwd" << true;
        QTest::newRow("Liste 550") << QStringList{"list-550=1"} << "list" << true;
        QTest::newRow("STOR Verbindung getrennt") << QStringList{"stor-drop"} << "put" << false;
        QTest::newRow("Server verstummt bei STOR") << QStringList{"silent-at=STOR"} << "put" << false;
        QTest::newRow("Server verstummt bei MLSD") << QStringList{"silent-at=MLSD"} << "list" << false;
        // The client runs in passive mode here, so the listing fails before any data flows and the
        // control connection stays in order.
        QTest::newRow("kein PASV") << QStringList{"no-pasv"} << "list" << true;
        QTest::newRow("lokale Datei fehlt") << QStringList{} << "fehlt" << true;
        QTest::newRow("Zeilenumbruch im Namen") << QStringList{} << "umbruch" << true;
        QTest::newRow("Zeilenumbruch bei STOR") << QStringList{} << "umbruch-stor" << true;
        QTest::newRow("Zeilenumbruch bei MLSD") << QStringList{} << "umbruch-list" << true;
    }
    void fehlerNachDerAnmeldung()
    {
        QFETCH(QStringList, fehler);
        QFETCH(QString, schritt);
        QFETCH(bool, nochVerbunden);
        TFtpTestServer server(fehler);
        QVERIFY(server.Laeuft());
        TTestUmgebung umgebung;
        const QString lokal = umgebung.Home() + QStringLiteral("gross.bin");
        SchreibeDatei(lokal, Zufall(4 * 1024 * 1024));
        TFtpClient ftp;
        Konto(ftp, server);
        ftp.Connect();
        // Taken after the login, so that the rows with a line break can show exactly which
        // commands came later.
        const QStringList journalVorher = server.Journal();
        // Carries out the one operation named by schritt. An unknown word calls nothing, which
        // leaves the text empty and fails the check that follows.
        const QString text = FehlerVon([&] {
            if (schritt == QLatin1String("mkd"))
                ftp.MakeDir(QStringLiteral("Brennwick"));
            else if (schritt == QLatin1String("cwd"))
                ftp.ChangeDir(QStringLiteral("in"));
            else if (schritt == QLatin1String("list"))
                ftp.List();
            else if (schritt == QLatin1String("put"))
                ftp.Put(lokal, QStringLiteral("Slide1.jpg"));
            else if (schritt == QLatin1String("fehlt"))
                ftp.Put(umgebung.Home() + QStringLiteral("weg.jpg"), QStringLiteral("Slide1.jpg"));
            else if (schritt == QLatin1String("umbruch"))
                ftp.ChangeDir(QStringLiteral("a\r\nDELE x"));
            else if (schritt == QLatin1String("umbruch-stor"))
                ftp.Put(lokal, QStringLiteral("a\nDELE x"));
            else if (schritt == QLatin1String("umbruch-list"))
                ftp.List(QStringLiteral("a\rDELE x"));
        });
        QVERIFY2(!text.isEmpty(), "no error raised");
        QVERIFY2(!text.contains(TFtpTestServer::Passwort), qPrintable(text));
        QCOMPARE(ftp.Connected(), nochVerbunden);
        // The missing local file must be noticed before the server has created an empty one under
        // the remote name.
        if (schritt == QLatin1String("fehlt"))
            QVERIFY(!QFile::exists(server.Root() + QStringLiteral("Slide1.jpg")));
        // Also shows that replies and commands are still in step: one left unread by the failed
        // operation would be taken as the answer to PWD.
        if (nochVerbunden) // the session still works after a refused command
            QCOMPARE(ftp.Pwd(), QStringLiteral("/"));
        // A line end finishes an FTP command, so "a\r\nDELE x" sent as it stands would arrive as
        // CWD a and then DELE x. The three rows try CR LF, LF alone and CR alone.
        if (schritt.startsWith(QLatin1String("umbruch"))) {
            // The guard itself refused, and the server got nothing of it (no PASV
            // either): the only command since is the PWD above.
            const QString befehl = schritt == QLatin1String("umbruch")        ? QStringLiteral("CWD")
                                 : schritt == QLatin1String("umbruch-stor")   ? QStringLiteral("STOR")
                                                                              : QStringLiteral("MLSD");
            QCOMPARE(text, QStringLiteral("Ein Name mit Zeilenumbruch kann nicht an den FTP-Server gesendet werden (%1).").arg(befehl));
            // Relies on the Pwd() call above, which runs in these rows because they expect the
            // session to stay open.
            QCOMPARE(server.Journal(), journalVorher + QStringList{QStringLiteral("PWD")});
        }
        // Also reached in rows where the connection is already gone, so Disconnect() must not
        // raise an error then.
        ftp.Disconnect();
        QVERIFY(!ftp.Connected());
    }

    // An upload goes in the type it asks for, whatever type an earlier session or an
    // earlier upload of this one left behind: bytes with CR LF arrive unchanged.
    void typJeUploadUndVerbindung()
    {
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        TTestUmgebung umgebung;
        // The length is given because the bytes include zeros, at which a constructor without it
        // would stop. The CR LF pairs are what a transfer in text type could change.
        const QByteArray jpeg("\xFF\xD8\xFF\xE0\r\n\x00\x10JFIF\r\n\r\n\x00\xFF\xD9\r\n", 22);
        const QString lokal = umgebung.Home() + QStringLiteral("bild.jpg");
        SchreibeDatei(lokal, jpeg);
        const QString text = umgebung.Home() + QStringLiteral("marker.txt");
        SchreibeDatei(text, "Dummy\r\n");
        TFtpClient ftp;
        Konto(ftp, server);

        // A session that ends in ASCII type, as a failed job upload leaves it.
        ftp.Connect();
        ftp.Put(text, QString(), ftASCII);
        ftp.Disconnect();
        // The same client object connects again. If it still took the type of the old session for
        // the current one, the image would go out under a wrong assumption.
        ftp.Connect();
        ftp.Put(lokal, QStringLiteral("neue Sitzung.jpg"));
        // In one session: a text upload, then an image.
        ftp.Put(text, QString(), ftASCII);
        ftp.Put(lokal, QStringLiteral("nach Text.jpg"));
        ftp.Disconnect();

        QCOMPARE(LeseDatei(server.Root() + QStringLiteral("neue Sitzung.jpg")), jpeg);
        QCOMPARE(LeseDatei(server.Root() + QStringLiteral("nach Text.jpg")), jpeg);
        // Keeps only the type changes and uploads, in the order the server got them.
        QStringList typen;
        for (const QString &c : server.Journal())
            if (c.startsWith(QLatin1String("TYPE")) || c.startsWith(QLatin1String("STOR")))
                typen << c;
        // Each session starts with TYPE I, so the first image of the second session needs no TYPE
        // of its own. After that a TYPE goes out only when the next upload needs another one.
        QCOMPARE(typen, (QStringList{"TYPE I", "TYPE A", "STOR marker.txt", "TYPE I", "STOR neue Sitzung.jpg", "TYPE A",
                                     "STOR marker.txt", "TYPE I", "STOR nach Text.jpg"}));
    }

    // In active mode the data connection the server opens is watched as a passive one
    // is: with time-outs of ten minutes, uploads and a listing still end at once
    // rather than at their time-out (the test's own time-out would end it first).
    void aktivEndetOhneFrist()
    {
        TFtpTestServer server({QStringLiteral("no-pasv")});
        QVERIFY(server.Laeuft());
        TTestUmgebung umgebung;
        const QString lokal = umgebung.Home() + QStringLiteral("klein.jpg");
        SchreibeDatei(lokal, "22 Bytes JPEG-Inhalt!!");
        TFtpClient ftp;
        Konto(ftp, server, false);
        // These three replace the short values that Konto() has just set.
        ftp.setTransferTimeout(600000);
        ftp.setReadTimeout(600000);
        ftp.setListenTimeout(600000);
        ftp.Connect();
        // Several uploads in a row, each with a data connection of its own, so an end that is
        // noticed only the first time would not be enough.
        for (int n = 1; n <= 3; ++n)
            ftp.Put(lokal, QStringLiteral("Slide%1.jpg").arg(n));
        QCOMPARE(int(ftp.List().size()), 3);
        ftp.Disconnect();
        QCOMPARE(LeseDatei(server.Root() + QStringLiteral("Slide3.jpg")), QByteArray("22 Bytes JPEG-Inhalt!!"));
    }

    void antwortleser_data()
    {
        // laenge is the number of input bytes the reply takes up, including its line end, so the
        // caller knows where the next one begins.
        QTest::addColumn<QByteArray>("eingang");
        QTest::addColumn<int>("stand");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("laenge");
        // The states go through the table as int, so this enum needs no declaration like the one
        // for TFtpEintragArt.
        const int U = int(TFtpAntwortStand::Unvollstaendig);
        const int V = int(TFtpAntwortStand::Vollstaendig);
        const int X = int(TFtpAntwortStand::Ungueltig);
        QTest::newRow("eine Zeile") << QByteArray("220 bereit\r\n") << V << 220 << "220 bereit" << 12;
        // A bare LF is accepted as line end. Seven bytes are used, and "331 mehr" stays for the
        // next reply.
        QTest::newRow("nur LF, danach die naechste") << QByteArray("200 ok\n331 mehr") << V << 200 << "200 ok" << 7;
        QTest::newRow("Code allein") << QByteArray("226\r\n") << V << 226 << "226" << 5;
        // Neither "211-x" nor the indented " 211 y" closes the reply; that takes the code at the
        // start of a line with a blank after it. The text joins its lines with LF, but the length
        // counts the input: 15 + 14 + 7 + 8 + 9 = 53.
        QTest::newRow("mehrzeilig") << QByteArray("211-Features:\r\n MLST type*;\r\n211-x\r\n 211 y\r\n211 End\r\n")
                                    << V << 211 << "211-Features:\n MLST type*;\n211-x\n 211 y\n211 End" << 53;
        QTest::newRow("mehrzeilig offen") << QByteArray("211-Features:\r\n MLST\r\n211 En") << U << 0 << "" << 0;
        QTest::newRow("Zeile offen") << QByteArray("220 ber") << U << 0 << "" << 0;
        QTest::newRow("leer") << QByteArray() << U << 0 << "" << 0;
        // Only the code that opened the reply can close it, so the parser goes on waiting for 220.
        QTest::newRow("anderer Code schliesst nicht") << QByteArray("220-a\r\n230 b\r\n") << U << 0 << "" << 0;
        QTest::newRow("Blank vor dem Code") << QByteArray(" 12-a\r\n 12 b\r\n") << X << 0 << "" << 0;
        QTest::newRow("leere erste Zeile") << QByteArray("\n12-\n\n12 x\n") << X << 0 << "" << 0;
        QTest::newRow("zwei Ziffern") << QByteArray("22 x\r\n") << X << 0 << "" << 0;
        QTest::newRow("Buchstabe im Code") << QByteArray("2a0 x\r\n") << X << 0 << "" << 0;
        QTest::newRow("falsches Trennzeichen") << QByteArray("220_x\r\n") << X << 0 << "" << 0;
        QTest::newRow("Text statt Antwort") << QByteArray("SSH-2.0-OpenSSH_9.2\r\n") << X << 0 << "" << 0;
        // 71680 bytes without a line end. The result must be invalid, not incomplete, or a caller
        // would go on collecting without limit.
        QTest::newRow("endlose Zeile") << QByteArray(70 * 1024, 'x') << X << 0 << "" << 0;
        QTest::newRow("endlose Fortsetzung") << "220-" + QByteArray(70 * 1024, 'x') << X << 0 << "" << 0;
        QByteArray viele = "220-a\r\n";
        // Here each line is well formed and the closing line is there; the sheer size of the reply
        // is what makes it invalid.
        while (viele.size() < 70 * 1024)
            viele += "220-weiter\r\n";
        QTest::newRow("endlos viele Zeilen") << viele + "220 Ende\r\n" << X << 0 << "" << 0;
        // The first reply is complete, yet 320000 bytes in the buffer are refused. The next row
        // has 24 bytes, and there the first reply is taken with its length of 8.
        QTest::newRow("Flut nach einer Antwort") << QByteArray("200 ok\r\n").repeated(40000) << X << 0 << "" << 0;
        QTest::newRow("kurz nach einer Antwort") << QByteArray("200 ok\r\n").repeated(3) << V << 200 << "200 ok" << 8;
    }
    void antwortleser()
    {
        QFETCH(QByteArray, eingang);
        QFETCH(int, stand);
        TFtpAntwort antwort;
        qsizetype laenge = 0;
        QCOMPARE(int(TFtpClient::ParseAntwort(eingang, antwort, laenge)), stand);
        // Code, text and length have a meaning only for a complete reply; the values in the other
        // rows are fillers.
        if (stand != int(TFtpAntwortStand::Vollstaendig))
            return;
        QTEST(antwort.Code, "code");
        QTEST(antwort.Text, "text");
        QTEST(int(laenge), "laenge");
    }

    // A peer on the loopback that doesn't speak FTP: the client ends with a clear
    // error within its read time-out and keeps nothing open.
    void feindlicherGegenueber_data()
    {
        QTest::addColumn<QByteArray>("gruss");
        QTest::addColumn<bool>("endlos");
        QTest::addColumn<QString>("meldung");
        // The greeting answers no command, so the message names the connection set-up in its
        // place.
        const QString ungueltig = QStringLiteral("Der FTP-Server hat auf \"Verbindungsaufbau\" keine gültige Antwort gegeben.");
        // The 1500 ms are the read time-out from KurzeZeiten(); a change there has to be made here
        // too.
        const QString zeit = QStringLiteral("Zeitüberschreitung: Der FTP-Server hat auf \"Verbindungsaufbau\" nicht innerhalb von 1500 ms geantwortet.");
        QTest::newRow("Blank vor dem Code") << QByteArray(" 12-a\r\n 12 b\r\n") << false << ungueltig;
        QTest::newRow("leere Zeilen") << QByteArray("\n12-\n\n12 x\n") << false << ungueltig;
        // The reply is not closed by any line, but so much arrives that its size gets it refused
        // before the time-out.
        QTest::newRow("Fortsetzung ohne Ende") << QByteArray("220-noch eine Zeile\r\n") << true << ungueltig;
        // Each 120 is a valid reply that asks for patience. The time must run across all of them:
        // if each one started it anew, Connect() would not come to an end.
        QTest::newRow("immer wieder warten") << QByteArray("120 Bitte warten\r\n") << true << zeit;
    }
    void feindlicherGegenueber()
    {
        QFETCH(QByteArray, gruss);
        QFETCH(bool, endlos);
        QFETCH(QString, meldung);
        // This peer lives in the same thread as the client. It can answer only because Connect()
        // lets the event loop run while it waits.
        QTcpServer peer;
        QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
        QTcpSocket *verbindung = nullptr;
        QTimer nachschub; // an endless peer repeats its greeting until the client gives up
        connect(&peer, &QTcpServer::newConnection, this, [&] {
            // The socket belongs to peer, which deletes it, so it is not deleted here.
            verbindung = peer.nextPendingConnection();
            verbindung->write(gruss);
            if (endlos)
                nachschub.start(5);
        });
        connect(&nachschub, &QTimer::timeout, this, [&] {
            // The client may have closed the connection already while the timer still fires.
            if (verbindung && verbindung->state() == QAbstractSocket::ConnectedState)
                verbindung->write(gruss.repeated(200));
        });
        TFtpClient ftp;
        KurzeZeiten(ftp);
        ftp.setHost(QStringLiteral("127.0.0.1"));
        ftp.setPort(peer.serverPort());
        const QString text = FehlerVon([&] { ftp.Connect(); });
        // Stopped before the checks, since a failing one leaves the function at once.
        nachschub.stop();
        QCOMPARE(text, meldung);
        QVERIFY(!ftp.Connected());
    }

    void liste450IstLeer()
    {
        TFtpTestServer server({QStringLiteral("list-450")});
        QVERIFY(server.Laeuft());
        // The folder is not empty, so an empty result can come only from how the client takes the
        // 450 reply: as no entries, not as an error.
        SchreibeDatei(server.Root() + QStringLiteral("a.jpg"), "x");
        TFtpClient ftp;
        Konto(ftp, server);
        ftp.Connect();
        QVERIFY(ftp.List().empty());
        // The session goes on after the 450, with replies and commands still in step.
        QCOMPARE(ftp.Pwd(), QStringLiteral("/"));
        ftp.Disconnect();
    }
};

// A QCoreApplication is enough: the client and the timers need an event loop but no display.
QTEST_GUILESS_MAIN(TstFtpClient)
#include "tst_ftpclient.moc"
