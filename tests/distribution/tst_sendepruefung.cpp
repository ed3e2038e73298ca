#include "sendetestdaten.h"

#include "sende.h"
#include "sendelauf.h"

#include <QRegularExpression>
#include <QtTest>

using TDa = std::vector<std::pair<QString, qint64>>;
using TErwartet = std::vector<TSende::TErwartet>;
Q_DECLARE_METATYPE(TDa)
Q_DECLARE_METATYPE(TErwartet)

class TstSendePruefung : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        fUmgebung = std::make_unique<TTestUmgebung>();
        fFiliale = TestFiliale(*fUmgebung, QStringLiteral("Markt"));
        SetzeSpieler(*fUmgebung, QStringLiteral("spieler"), "ELF");
    }
    void cleanup()
    {
        fFiliale.reset();
        fUmgebung.reset();
    }

    // What was sent against what the folder holds: the first missing or short file
    // is named; text files count by name; a listing without sizes counts by name.
    void vergleiche_data()
    {
        QTest::addColumn<TErwartet>("erwartet");
        QTest::addColumn<TDa>("da");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("zeile");
        const TErwartet drei{{"Slide1.jpg", 100}, {"Slide2.jpg", 200}, {"in/job.j01", -1}};
        QTest::newRow("alles da") << drei << TDa{{"Slide1.jpg", 100}, {"Slide2.jpg", 200}, {"in/job.j01", 7}, {"fremd", 1}} << true
                                  << "    - Geprüft: 3 von 3 Dateien angekommen.";
        QTest::newRow("eine fehlt") << drei << TDa{{"Slide1.jpg", 100}, {"in/job.j01", 7}} << false
                                    << "    - Prüfung fehlgeschlagen: \"Slide2.jpg\" fehlt auf dem Ziel (2 von 3 Dateien angekommen).";
        QTest::newRow("eine zu kurz") << drei << TDa{{"Slide1.jpg", 50}, {"Slide2.jpg", 200}, {"in/job.j01", 7}} << false
                                      << "    - Prüfung fehlgeschlagen: \"Slide1.jpg\" ist unvollständig (50 statt 100 Bytes) (2 von 3 Dateien angekommen).";
        QTest::newRow("Job im falschen Ordner") << drei << TDa{{"Slide1.jpg", 100}, {"Slide2.jpg", 200}, {"job.j01", 7}} << false
                                                << "    - Prüfung fehlgeschlagen: \"in/job.j01\" fehlt auf dem Ziel (2 von 3 Dateien angekommen).";
        QTest::newRow("Liste ohne Größen") << drei << TDa{{"Slide1.jpg", -1}, {"Slide2.jpg", -1}, {"in/job.j01", -1}} << true
                                           << "    - Geprüft: 3 von 3 Dateien angekommen.";
        QTest::newRow("Groß- und Kleinschreibung zählt") << TErwartet{{"Bild1.jpg", 1}} << TDa{{"bild1.jpg", 1}} << false
                                                         << "    - Prüfung fehlgeschlagen: \"Bild1.jpg\" fehlt auf dem Ziel (0 von 1 Dateien angekommen).";
    }
    void vergleiche()
    {
        QFETCH(TErwartet, erwartet);
        QFETCH(TDa, da);
        QFETCH(bool, ok);
        QFETCH(QString, zeile);
        TFtpClient ftp;
        TSendeLog log;
        TSende sende(ftp, log);
        QCOMPARE(sende.Vergleiche(erwartet, da), ok);
        QCOMPARE(log.Zeilen(), QStringList{zeile});
    }

    // Against the FTP fixture, per device type: every target is read back; one whose
    // upload the server cut short fails and the log names the file; the check can be
    // switched off.
    void ftp_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("kurz"); // the file the server cuts short
        QTest::addColumn<bool>("pruefen");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("UC3M") << int(wtUC3M) << "" << true << "    - Geprüft: 6 von 6 Dateien angekommen.";
        QTest::newRow("UC3S") << int(wtUC3S) << "" << true << "    - Geprüft: 7 von 7 Dateien angekommen.";
        QTest::newRow("Stick") << int(wtStick) << "" << true << "    - Geprüft: 3 von 3 Dateien angekommen.";
        QTest::newRow("Netz") << int(wtNetz) << "" << true << "    - Geprüft: 3 von 3 Dateien angekommen.";
        QTest::newRow("UC3M gekürzt") << int(wtUC3M) << "Slide2.jpg" << true
                                      << "    - Prüfung fehlgeschlagen: \"Slide2.jpg\" ist unvollständig (504 statt 1008 Bytes) "
                                         "(5 von 6 Dateien angekommen).";
        QTest::newRow("Stick gekürzt") << int(wtStick) << "Bild03.jpg" << true
                                       << "    - Prüfung fehlgeschlagen: \"Bild03.jpg\" ist unvollständig (504 statt 1009 Bytes) "
                                          "(2 von 3 Dateien angekommen).";
        QTest::newRow("gekürzt, Prüfung aus") << int(wtUC3M) << "Slide2.jpg" << false << "    - Fertig mit kopieren.";
    }
    void ftp()
    {
        QFETCH(int, typ);
        QFETCH(QString, kurz);
        QFETCH(bool, pruefen);
        QFETCH(QString, zeile);
        TFtpTestServer server(kurz.isEmpty() ? QStringList{} : QStringList{QStringLiteral("stor-short=") + kurz});
        QVERIFY(server.Laeuft());
        QDir().mkpath(server.Root() + QStringLiteral("in"));
        Einstell->setPruefeNachSenden(pruefen);
        Einstell->setMaxBilderWaage(3);
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setBezeichnung(QStringLiteral("Waage"));
        ziel->setWaageTyp(TWaagentypen(typ));
        ziel->setMaxBilder(5);
        SetzeKonto(*ziel, server);
        TFilialZiel *z = fFiliale->AddZiel(std::move(ziel));

        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 3));
        lauf.SendeZiele(TZielAuswahl{fFiliale.get(), {z}}, fFiliale->UC3SPfad());

        QCOMPARE(log.Zeilen().last(), zeile);
        const bool ok = kurz.isEmpty() || !pruefen;
        QCOMPARE(lauf.Gesendet(), ok ? 1 : 0);
        QCOMPARE(lauf.Fehlgeschlagen(), ok ? 0 : 1);
        QVERIFY(fUmgebung->Melder.Meldungen.isEmpty());
        QVERIFY(!ftp.Connected());
        // Only reading commands after the last upload.
        const QStringList journal = server.Journal();
        int letzterStor = -1;
        for (int i = 0; i < journal.size(); ++i)
            if (journal[i].startsWith(QStringLiteral("STOR")))
                letzterStor = i;
        for (const QString &c : journal.mid(letzterStor + 1))
            QVERIFY2(QStringList({"TYPE", "MLSD", "LIST", "CWD", "CDUP", "PASV", "EPSV", "QUIT", "PWD"}).contains(c.section(' ', 0, 0)),
                     qPrintable(c));
        QCOMPARE(journal.filter(QRegularExpression(QStringLiteral("^(MLSD|LIST)"))).isEmpty(), false);
    }

    // A file-system target is read back the same way.
    void dateisystem()
    {
        const QString ordner = fUmgebung->Ordner(QStringLiteral("waage"));
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setWaageTyp(wtNetz);
        ziel->setZielTyp(ztDatei);
        ziel->setZielpfad(ordner);
        TFilialZiel *z = fFiliale->AddZiel(std::move(ziel));
        TFtpClient ftp;
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 4));
        lauf.SendeZiele(TZielAuswahl{fFiliale.get(), {z}}, fFiliale->UC3SPfad());
        QCOMPARE(log.Zeilen().mid(log.Anzahl() - 2),
                 (QStringList{"    - Fertig mit kopieren.", "    - Geprüft: 4 von 4 Dateien angekommen."}));
        QCOMPARE(lauf.Gesendet(), 1);
    }

    // The user ends the run after the first file: by file copy and by FTP the job
    // stops there, without an error box, and the connection is closed.
    void abbruchNachDerErstenDatei_data()
    {
        QTest::addColumn<bool>("perFtp");
        QTest::newRow("Datei") << false;
        QTest::newRow("FTP") << true;
    }
    void abbruchNachDerErstenDatei()
    {
        QFETCH(bool, perFtp);
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        const QString ordner = fUmgebung->Ordner(QStringLiteral("waage"));
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setBezeichnung(QStringLiteral("W"));
        ziel->setWaageTyp(wtNetz);
        ziel->setZielTyp(ztDatei);
        ziel->setZielpfad(ordner);
        if (perFtp)
            SetzeKonto(*ziel, server);
        TFilialZiel *z = fFiliale->AddZiel(std::move(ziel));
        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        int dateien = 0;
        // Asked once before the target, then after every file.
        lauf.setAbbruch([&] { return ++dateien > 2; });
        const QStringList bilder = MacheBilder(fFiliale->Bilderpfad(), 3);
        lauf.SendeFilialen({TZielAuswahl{fFiliale.get(), {z}}}, [&](TFiliale &, QStringList &aBilder) {
            aBilder = bilder;
            return true;
        });
        QCOMPARE(log.Zeilen().mid(log.Anzahl() - 2), (QStringList{"    - Kopiere 1 von 3", "  Senden wurde vom Benutzer abgebrochen!"}));
        QCOMPARE(Baum(perFtp ? server.Root() : ordner), QStringList{"Bild1.jpg"});
        QVERIFY(fUmgebung->Melder.Meldungen.isEmpty());
        QVERIFY(!ftp.Connected());
    }

private:
    std::unique_ptr<TTestUmgebung> fUmgebung;
    std::unique_ptr<TFiliale> fFiliale;
};

QTEST_MAIN(TstSendePruefung)
#include "tst_sendepruefung.moc"
