// The real player as a separate process on a stick's login folder, fed by the test
// with the same steps and markers that a send to a display stick leaves there.
#include "player/laufenderplayer.h"
#include "player/testbilder.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TstDiashowAblauf : public QObject {
    Q_OBJECT

private:
    // Stands in for the sender: the steps of a send to a stick, in their order.
    void Sende(const QString &aLogin, const QList<QColor> &aFarben, QSize aGroesse)
    {
        QVERIFY(SchreibeMarker(aLogin + "update.txt"));
        QDir bilder(aLogin + "Brennwick");
        for (const QString &alt : bilder.entryList(QDir::Files))
            QVERIFY(bilder.remove(alt));
        for (int n = 0; n < aFarben.size(); ++n)
            QVERIFY(SchreibeJpeg(bilder.filePath(QStringLiteral("Bild%1.jpg").arg(n + 1, 2, 10, QLatin1Char('0'))), aGroesse, aFarben.at(n)));
    }

    TLaufenderPlayer fPlayer;

private slots:
    void cleanup() { fPlayer.Beende(); }

    void followsTheMarkersOfASend()
    {
        QTemporaryDir login;
        const QString ordner = login.path() + "/";
        QVERIFY(QDir(ordner).mkdir("Brennwick"));
        for (int n = 1; n <= 3; ++n)
            QVERIFY(SchreibeJpeg(ordner + QStringLiteral("Brennwick/Bild%1.jpg").arg(n, 2, 10, QLatin1Char('0')), QSize(64, 48), Qt::red));

        QVERIFY2(fPlayer.Starte(ordner, {"/Pfad=" + ordner + "Brennwick", "/Zeit=1"}), qPrintable(fPlayer.Fehler()));

        QString alt = fPlayer.WarteAuf(QRegularExpression("Bild 2 von 3: .*Bild02\\.jpg \\(64x48\\)"), 20000);
        QVERIFY2(alt.contains("Bild 2 von 3"), qPrintable(alt));

        Sende(ordner, {Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta}, QSize(80, 60));
        // Decided by what the lines say, not by when they come: lines of the old set
        // may still arrive, but none names the new set before "update_ok.txt" exists.
        const QRegularExpression neuerSatz("von 5|\\(80x60\\)");
        const QString waehrend = fPlayer.WarteAuf(neuerSatz, 2500);
        QVERIFY2(!neuerSatz.match(waehrend).hasMatch(), qPrintable(waehrend));
        QVERIFY(QFileInfo::exists(ordner + "update.txt"));

        QVERIFY(SchreibeMarker(ordner + "update_ok.txt"));
        const QString neu = fPlayer.WarteAuf(QRegularExpression("Bild 2 von 5: .*Bild02\\.jpg \\(80x60\\)"), 20000);
        QVERIFY2(neu.contains(QRegularExpression("Bild 2 von 5: .*Bild02\\.jpg \\(80x60\\)")), qPrintable(neu));
        QVERIFY(!neu.contains("von 3"));
        QVERIFY(!QFileInfo::exists(ordner + "update_ok.txt"));
        QVERIFY(!QFileInfo::exists(ordner + "update.txt"));
        QVERIFY(fPlayer.Laeuft());
    }

    // A missing picture folder at start: the player waits and the first send starts the show.
    void startsWithoutFolder()
    {
        QTemporaryDir login;
        const QString ordner = login.path() + "/";
        QVERIFY2(fPlayer.Starte(ordner, {"/Pfad=" + ordner + "Brennwick/", "/Zeit=1", "/Panels=0"}), qPrintable(fPlayer.Fehler()));
        QTest::qWait(1500);
        QVERIFY(fPlayer.Laeuft());

        QVERIFY(QDir(ordner).mkdir("Brennwick"));
        Sende(ordner, {Qt::green, Qt::blue}, QSize(80, 60));
        QVERIFY(SchreibeMarker(ordner + "update_ok.txt"));
        const QString neu = fPlayer.WarteAuf(QRegularExpression("Bild 1 von 2: .*Bild01\\.jpg"), 20000);
        QVERIFY2(neu.contains("Bild 1 von 2"), qPrintable(neu));
        QVERIFY(!QFileInfo::exists(ordner + "update.txt"));
        QVERIFY(!QFileInfo::exists(ordner + "update_ok.txt"));
    }
};

QTEST_GUILESS_MAIN(TstDiashowAblauf)
#include "tst_diashow_ablauf.moc"
