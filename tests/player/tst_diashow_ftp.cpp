// The whole road to a display stick: lumadeck-cli sends a branch's pictures to a
// stick target on the test FTP server, and the real player, running in the login
// folder with "/Pfad=" on "Brennwick", picks up each completed send.
#include "pruefpfade.h"
#include "distribution/sendetestdaten.h"
#include "player/laufenderplayer.h"
#include "player/testbilder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

class TstDiashowFtp : public QObject {
    Q_OBJECT

private:
    int Sende(const QStringList &aBilder)
    {
        QProcess cli;
        cli.start(QStringLiteral(LUMADECK_BIN_DIR "/lumadeck-cli"),
                  QStringList{"send", "--filiale", "Markt", "--ziel", "Stick", "--bilder"} + aBilder + QStringList{"--home", fHome.path()});
        if (!cli.waitForFinished(60000))
            return -1;
        fCliAusgabe = QString::fromUtf8(cli.readAllStandardOutput() + cli.readAllStandardError());
        return cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    }

    QTemporaryDir fKonfig;
    QTemporaryDir fHome;
    QString fBilderpfad;
    QString fCliAusgabe;
    TLaufenderPlayer fPlayer;

private slots:
    void initTestCase()
    {
        // The password store keeps its key in the config folder; the test uses its own.
        qputenv("XDG_CONFIG_HOME", fKonfig.path().toUtf8());
    }

    void cleanup() { fPlayer.Beende(); }

    void playerFollowsTwoSends()
    {
        TFtpTestServer server;
        QVERIFY2(server.Laeuft(), qPrintable(server.Fehlerausgabe()));

        // A branch "Markt" with one stick target reached by FTP, and two sets of pictures.
        SetzeProgrammOrdner(fHome.path());
        Einstell = new TEinstell();
        Einstell->setDiashow(QStringLiteral(LUMADECK_BIN_DIR "/Lumadeck_Diashow"));
        Einstell->Save2Ini();
        TFilialen &filialen = *Einstell->Filialen();
        filialen.Filialen().clear();
        auto filiale = std::make_unique<TFiliale>();
        filiale->setBezeichnung(QStringLiteral("Markt"));
        filiale->setNr(1);
        filiale->setAktiv(true);
        filialen.ErstelleFilialVerzeichnis(filiale.get());
        fBilderpfad = filiale->Bilderpfad();
        auto stick = std::make_unique<TFilialZiel>(filiale.get());
        stick->setBezeichnung(QStringLiteral("Stick"));
        stick->setAktiv(true);
        stick->setWaageTyp(wtStick);
        SetzeKonto(*stick, server);
        filiale->AddZiel(std::move(stick));
        filialen.AddFiliale(std::move(filiale));
        QVERIFY(filialen.SpeichereFilialen());
        delete Einstell;
        Einstell = nullptr;
        SetzeProgrammOrdner(QString());

        QStringList altSet;
        QStringList neuSet;
        for (int n = 1; n <= 3; ++n) {
            altSet << QStringLiteral("Alt%1.jpg").arg(n);
            QVERIFY(SchreibeJpeg(fBilderpfad + altSet.last(), QSize(64, 48), Qt::red));
        }
        for (int n = 1; n <= 5; ++n) {
            neuSet << QStringLiteral("Neu%1.jpg").arg(n);
            QVERIFY(SchreibeJpeg(fBilderpfad + neuSet.last(), QSize(80, 60), Qt::blue));
        }

        // The player starts before anything was sent: no "Brennwick" yet.
        const QString login = server.Root();
        QVERIFY2(fPlayer.Starte(login, {"/Pfad=" + login + "Brennwick", "/Zeit=1"}), qPrintable(fPlayer.Fehler()));

        QCOMPARE(Sende(altSet), 0);
        QVERIFY2(fCliAusgabe.contains("Fertig mit kopieren."), qPrintable(fCliAusgabe));
        QVERIFY(QFileInfo::exists(login + "Lumadeck_Diashow.exe"));
        const QString erst = fPlayer.WarteAuf(QRegularExpression("Bild 2 von 3: .*Bild02\\.jpg \\(64x48\\)"), 20000);
        QVERIFY2(erst.contains(QRegularExpression("Bild 2 von 3: .*Bild02\\.jpg \\(64x48\\)")), qPrintable(erst));
        QVERIFY(!QFileInfo::exists(login + "update.txt"));
        QVERIFY(!QFileInfo::exists(login + "update_ok.txt"));

        QCOMPARE(Sende(neuSet), 0);
        QVERIFY2(fCliAusgabe.contains("Kopiere 5 von 5"), qPrintable(fCliAusgabe));
        const QString dann = fPlayer.WarteAuf(QRegularExpression("Bild 2 von 5: .*Bild02\\.jpg \\(80x60\\)"), 20000);
        QVERIFY2(dann.contains(QRegularExpression("Bild 2 von 5: .*Bild02\\.jpg \\(80x60\\)")), qPrintable(dann));
        // After the reload the old set never comes back.
        QVERIFY2(!dann.section(QStringLiteral("von 5"), 1).contains(QStringLiteral("von 3")), qPrintable(dann));
        QVERIFY(!QFileInfo::exists(login + "update.txt"));
        QVERIFY(!QFileInfo::exists(login + "update_ok.txt"));
        QVERIFY(fPlayer.Laeuft());
    }
};

QTEST_GUILESS_MAIN(TstDiashowFtp)
#include "tst_diashow_ftp.moc"
