/*
 * Drives the FTP browser widget against a local test server and checks what a user would see:
 * rows, sizes, current folder, the back button and the error texts. Tests that need a connection
 * start their own server, usually fill its login folder, then hand the account to setFTP, which
 * connects and shows the first listing before it returns. Faults are switched on by strings given
 * to the server's constructor. The server's journal of received commands then shows what was
 * really sent, which the widget alone cannot prove.
 */
#include "sendetestdaten.h"

#include "ftpviewer.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Builds the account for a running server, using the port that this instance reports. Tests that
// need a different password or port change the returned object before passing it on.
TFTP Konto(const TFtpTestServer &aServer, bool aPassiv = true)
{
    TFTP konto;
    konto.SetFTP(QStringLiteral("127.0.0.1"), TFtpTestServer::Benutzer, TFtpTestServer::Passwort, aServer.Port(), aPassiv);
    return konto;
}

// A login folder with two folders and two files, listed by the server in an order
// that mixes them.
void FuelleServer(const TFtpTestServer &aServer)
{
    // Names are appended to Root() directly, so this relies on the root path ending in a slash.
    QDir().mkpath(aServer.Root() + QStringLiteral("zeta"));
    // mkpath creates missing parents too, so this one call makes both "alpha" and "tief". It has
    // to come before drin.jpg is written into "alpha".
    QDir().mkpath(aServer.Root() + QStringLiteral("alpha/tief"));
    SchreibeDatei(aServer.Root() + QStringLiteral("gross.bin"), QByteArray(1234567, 'x'));
    SchreibeDatei(aServer.Root() + QStringLiteral("klein.txt"), "12");
    SchreibeDatei(aServer.Root() + QStringLiteral("alpha/drin.jpg"), QByteArray(2048, 'j'));
}

// Reads one column of the top-level rows from top to bottom, so comparing the result also checks
// the display order. Column 0 is the name, column 1 the size.
QStringList Zeilen(const TFTPViewer &aViewer, int aSpalte)
{
    QStringList r;
    for (int i = 0; i < aViewer.Liste()->topLevelItemCount(); ++i)
        r << aViewer.Liste()->topLevelItem(i)->text(aSpalte);
    return r;
}

// Matches the whole name in column 0 and returns null if no row has it. The pointer belongs to the
// list, so look the row up again after each change of folder instead of keeping it.
QTreeWidgetItem *Zeile(const TFTPViewer &aViewer, const QString &aName)
{
    const auto treffer = aViewer.Liste()->findItems(aName, Qt::MatchExactly, 0);
    return treffer.isEmpty() ? nullptr : treffer.first();
}

// Turns a thrown std::exception into its text, read as UTF-8 so that umlauts survive. No exception
// gives an empty string, so a check for an expected word also fails when the call wrongly
// succeeds. Other exception types pass through.
template<typename F> QString FehlerText(F aAufruf)
{
    try {
        aAufruf();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// Command words that would change something on the server. They are compared with the upper-cased
// first word of each journal entry, so "dele x" would be caught as DELE.
const QStringList kSchreibend{QStringLiteral("STOR"), QStringLiteral("DELE"), QStringLiteral("RMD"),  QStringLiteral("MKD"),
                              QStringLiteral("RNFR"), QStringLiteral("RNTO"), QStringLiteral("APPE"), QStringLiteral("STOU"),
                              QStringLiteral("SITE")};
} // namespace

// Qt Test calls each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. Only the default locale set in initTestCase is shared between tests.
class TstFtpViewer : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. The expected sizes use dots for grouping, so without this the
    // result would depend on the machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void sortierung()
    {
        // The input is in neither alphabetical nor size order. The expected result z, m, b.txt,
        // a.txt shows three rules: folders come first, the server's order is kept within each
        // group, and entries of kind Anderes are left out.
        const std::vector<TFtpEintrag> roh{{QStringLiteral("b.txt"), TFtpEintragArt::Datei, 1},
                                           {QStringLiteral("z"), TFtpEintragArt::Ordner, -1},
                                           {QStringLiteral("link"), TFtpEintragArt::Anderes, -1},
                                           {QStringLiteral("a.txt"), TFtpEintragArt::Datei, 2},
                                           {QStringLiteral("m"), TFtpEintragArt::Ordner, -1}};
        QStringList namen;
        for (const TFtpEintrag &e : TFTPViewer::Sortiert(roh))
            namen << e.Name;
        QCOMPARE(namen, (QStringList{"z", "m", "b.txt", "a.txt"}));
    }

    // Folders above files, German grouping, "Zurück" at the login folder and one
    // level down, over MLSD and over LIST; the server never gets a writing command.
    void durchsuchen_data()
    {
        QTest::addColumn<QStringList>("fehler");
        QTest::newRow("MLSD") << QStringList{};
        QTest::newRow("LIST") << QStringList{QStringLiteral("no-mlst")};
    }
    void durchsuchen()
    {
        QFETCH(QStringList, fehler);
        TFtpTestServer server(fehler);
        QVERIFY(server.Laeuft());
        FuelleServer(server);

        TFTPViewer viewer;
        // The account asks for active mode on purpose; the next check shows that the viewer
        // switches to passive regardless.
        viewer.setFTP(Konto(server, false));
        QVERIFY(viewer.Client().Passiv());
        QCOMPARE(viewer.Adresse()->text(), QStringLiteral("127.0.0.1"));
        // The address is shown, not offered for typing.
        QVERIFY(viewer.Adresse()->isReadOnly());
        QCOMPARE(viewer.Adresse()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(viewer.Adresse()->palette().color(QPalette::Base), viewer.palette().color(QPalette::Window));
        QCOMPARE(viewer.Root(), QStringLiteral("/"));
        QCOMPARE(viewer.Verzeichnis()->text(), QStringLiteral("/"));
        QStringList namen = Zeilen(viewer, 0);
        // The size is checked first because the iterator ranges below step two entries into the
        // list.
        QCOMPARE(namen.size(), 4);
        // Sets are compared because the order inside each group comes from the server and is not
        // fixed here. Only the split, two folders and then two files, is certain.
        QCOMPARE(QSet<QString>(namen.begin(), namen.begin() + 2), (QSet<QString>{"alpha", "zeta"}));
        QCOMPARE(QSet<QString>(namen.begin() + 2, namen.end()), (QSet<QString>{"gross.bin", "klein.txt"}));
        QCOMPARE(Zeile(viewer, "gross.bin")->text(1), QStringLiteral("1.234.567"));
        QCOMPARE(Zeile(viewer, "klein.txt")->text(1), QStringLiteral("2"));
        // A folder shows an empty size cell, not 0 or -1.
        QCOMPARE(Zeile(viewer, "alpha")->text(1), QString());
        QVERIFY(!viewer.ZurueckKnopf()->isEnabled());

        // A double click on a file does nothing; on a folder it goes down.
        viewer.show();
        // The mouse events below need real item rectangles, which depend on the window being laid
        // out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        auto doppelklick = [&viewer](const QString &aName) {
            QTreeWidgetItem *z = Zeile(viewer, aName);
            QVERIFY(z);
            const QRect r = viewer.Liste()->visualItemRect(z);
            // visualItemRect gives viewport coordinates, so the events go to the viewport and not
            // to the list itself.
            QTest::mouseClick(viewer.Liste()->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(viewer.Liste()->viewport(), Qt::LeftButton, {}, r.center());
        };
        doppelklick(QStringLiteral("klein.txt"));
        QCOMPARE(viewer.Verzeichnis()->text(), QStringLiteral("/"));
        doppelklick(QStringLiteral("alpha"));
        QCOMPARE(viewer.Verzeichnis()->text(), QStringLiteral("/alpha"));
        QCOMPARE(Zeilen(viewer, 0), (QStringList{"tief", "drin.jpg"}));
        QCOMPARE(Zeilen(viewer, 1), (QStringList{"", "2.048"}));
        QVERIFY(viewer.ZurueckKnopf()->isEnabled());

        // Opens the row by a direct call, the same entry point the later tests use. "tief" is
        // empty, which also covers a listing without entries.
        viewer.Oeffne(Zeile(viewer, "tief"));
        QCOMPARE(viewer.Verzeichnis()->text(), QStringLiteral("/alpha/tief"));
        QVERIFY(Zeilen(viewer, 0).isEmpty());
        QTest::mouseClick(viewer.ZurueckKnopf(), Qt::LeftButton);
        QCOMPARE(viewer.Verzeichnis()->text(), QStringLiteral("/alpha"));
        QVERIFY(viewer.ZurueckKnopf()->isEnabled());
        QTest::mouseClick(viewer.ZurueckKnopf(), Qt::LeftButton);
        QCOMPARE(viewer.Verzeichnis()->text(), QStringLiteral("/"));
        QVERIFY(!viewer.ZurueckKnopf()->isEnabled());
        QCOMPARE(Zeilen(viewer, 0).size(), 4);

        const QStringList journal = server.Journal();
        QVERIFY(!journal.isEmpty());
        for (const QString &befehl : journal)
            QVERIFY2(!kSchreibend.contains(befehl.section(QLatin1Char(' '), 0, 0).toUpper()), qPrintable(befehl));
        QVERIFY(!journal.contains(QStringLiteral("PORT")));
    }

    // The second listing fails after the change into "alpha": the list keeps the login
    // folder, the server is back there (a relative name works from it), nothing is busy.
    void listingFehlerBehaeltListe()
    {
        // Listing 1 is the one made by setFTP, listing 2 the one for "alpha". Listing 3, for
        // "zeta", works again.
        TFtpTestServer server({QStringLiteral("list-550=2")});
        QVERIFY(server.Laeuft());
        FuelleServer(server);
        TFTPViewer viewer;
        viewer.setFTP(Konto(server));
        const QStringList vorher = Zeilen(viewer, 0);

        const QString text = FehlerText([&] { viewer.Oeffne(Zeile(viewer, "alpha")); });
        QVERIFY2(text.contains(QStringLiteral("550")), qPrintable(text));
        QCOMPARE(Zeilen(viewer, 0), vorher);
        QCOMPARE(viewer.Verzeichnis()->text(), QStringLiteral("/"));
        QVERIFY(!viewer.ZurueckKnopf()->isEnabled());
        QVERIFY(!viewer.Beschaeftigt());

        // "zeta" exists only in the login folder, so this would fail if the server had been left
        // in "alpha".
        viewer.Oeffne(Zeile(viewer, "zeta"));
        QCOMPARE(viewer.Verzeichnis()->text(), QStringLiteral("/zeta"));
        QVERIFY(viewer.ZurueckKnopf()->isEnabled());
    }

    // Faults at the opening: each raises a clear text, within the time-outs, and the
    // password never appears in it.
    void oeffnenFehler_data()
    {
        QTest::addColumn<QStringList>("fehler");
        QTest::addColumn<QString>("passwort");
        QTest::addColumn<int>("port"); // 0: the server's
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("falsches Passwort") << QStringList{QStringLiteral("login-echo")} << QStringLiteral("Falsch-4711") << 0
                                           << QStringLiteral("Anmeldung");
        QTest::newRow("stummer Server") << QStringList{QStringLiteral("silent")} << TFtpTestServer::Passwort << 0
                                        << QStringLiteral("Zeitüberschreitung");
        QTest::newRow("nur aktiv") << QStringList{QStringLiteral("no-pasv")} << TFtpTestServer::Passwort << 0 << QStringLiteral("502");
        QTest::newRow("Port zu groß") << QStringList{} << TFtpTestServer::Passwort << 70000 << QStringLiteral("65535");
    }
    void oeffnenFehler()
    {
        QFETCH(QStringList, fehler);
        QFETCH(QString, passwort);
        QFETCH(int, port);
        QFETCH(QString, erwartet);
        TFtpTestServer server(fehler);
        QVERIFY(server.Laeuft());
        TFTP konto = Konto(server);
        konto.setPasswort(passwort);
        if (port)
            konto.setPort(port);
        TFTPViewer viewer;
        // Must be set before setFTP, which does the whole login before returning; otherwise the
        // silent server would be waited for with the default time-out.
        viewer.Client().setReadTimeout(1500);
        QElapsedTimer uhr;
        uhr.start();
        const QString text = FehlerText([&] { viewer.setFTP(konto); });
        QVERIFY2(text.contains(erwartet), qPrintable(text));
        QVERIFY2(!text.contains(passwort), qPrintable(text));
        QVERIFY(uhr.elapsed() < 1500 + 2000 + 5000); // read and connect time-out, with room for a loaded machine
        QVERIFY(!viewer.Beschaeftigt());
        if (port)
            QVERIFY(server.Journal().isEmpty()); // refused before any connection
    }

    // The login of "Test" shows the busy cursor while it waits (a server that takes
    // its time to answer), and the browser's connect time-out is 2000 ms.
    void anmeldungZeigtBeschaeftigt()
    {
        TFtpTestServer server({}, QStringLiteral("127.0.0.1"), 0, 300);
        QVERIFY(server.Laeuft());
        TFTPViewer viewer;
        QCOMPARE(viewer.Client().ConnectTimeout(), 2000);
        Qt::CursorShape waehrend = Qt::ArrowCursor;
        // The timer can fire only if setFTP keeps handling events while it waits. At 150 ms it
        // falls inside the server's delay of 300. If it never ran, the shape would stay
        // ArrowCursor and the check would fail.
        QTimer::singleShot(150, &viewer, [&] {
            if (const QCursor *c = QApplication::overrideCursor())
                waehrend = c->shape();
        });
        viewer.setFTP(Konto(server));
        QCOMPARE(waehrend, Qt::BusyCursor);
        // The override cursor must be gone again once setFTP returns.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // A double click while a command is still waiting for the server is turned away:
    // no second command goes out.
    void doppelklickWaehrendBefehl()
    {
        TFtpTestServer server({QStringLiteral("silent-at=CWD")});
        QVERIFY(server.Laeuft());
        FuelleServer(server);
        TFTPViewer viewer;
        viewer.setFTP(Konto(server));
        viewer.Client().setReadTimeout(1500);
        bool warBeschaeftigt = false;
        bool knopfAus = false;
        // Fires at 300 ms, well inside the 1500 ms read time-out, while the outer Oeffne is still
        // waiting for the answer to CWD. The state is recorded here and checked later, after the
        // outer call has ended.
        QTimer::singleShot(300, &viewer, [&] {
            warBeschaeftigt = viewer.Beschaeftigt();
            knopfAus = !viewer.ZurueckKnopf()->isEnabled();
            viewer.Oeffne(Zeile(viewer, "zeta"));
        });
        const QString text = FehlerText([&] { viewer.Oeffne(Zeile(viewer, "alpha")); });
        QVERIFY(!text.isEmpty());
        QVERIFY(warBeschaeftigt);
        QVERIFY(knopfAus);
        QCOMPARE(server.Journal().filter(QStringLiteral("CWD zeta")).size(), 0);
        // Exactly one entry also shows that the command was not repeated after the time-out.
        QCOMPARE(server.Journal().filter(QStringLiteral("CWD alpha")).size(), 1);
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstFtpViewer)
#include "tst_ftpviewer.moc"
