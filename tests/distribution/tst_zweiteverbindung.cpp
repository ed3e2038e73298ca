// A job with many images sends them over two connections that take turns from one
// list: the target ends as with one connection, a device that serves one client
// only gets everything over the first, an image the second could not send is left
// to the first, and a cancel ends both.
#include "sendetestdaten.h"

#include "sendelauf.h"
#include "zweiteverbindung.h"

#include <QRegularExpression>
#include <QtTest>
#include <atomic>

class TstZweiteVerbindung : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        fUmgebung = std::make_unique<TTestUmgebung>();
        fFiliale = TestFiliale(*fUmgebung, QStringLiteral("Markt"));
        SetzeSpieler(*fUmgebung, QStringLiteral("spieler"), "ELF-Spieler");
    }
    void cleanup()
    {
        fFiliale.reset();
        fUmgebung.reset();
    }

    void wieMitEinerVerbindung_data()
    {
        QTest::addColumn<QStringList>("fehler");
        QTest::addColumn<int>("anmeldungen");
        QTest::newRow("zwei Verbindungen") << QStringList() << 2;
        QTest::newRow("Gerät mit nur einer Verbindung") << QStringList{QStringLiteral("max-cons=1")} << 1;
    }
    void wieMitEinerVerbindung()
    {
        QFETCH(QStringList, fehler);
        QFETCH(int, anmeldungen);
        constexpr int kBilder = TZweiteVerbindung::AbBildern + 2;
        TFtpTestServer server(fehler);
        QVERIFY(server.Laeuft());
        TZielAuswahl auswahl = StickAuf(server);
        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), kBilder));
        lauf.SendeZiele(auswahl, fFiliale->UC3SPfad());

        QCOMPARE(lauf.Gesendet(), 1);
        const QStringList journal = server.Journal();
        QCOMPARE(int(journal.count(QStringLiteral("FEAT"))), anmeldungen);
        for (int i = 1; i <= kBilder; ++i)
            QCOMPARE(LeseDatei(server.Root() + QString::asprintf("Brennwick/Bild%02d.jpg", i)), JpegInhalt(i));
        // The stick is told to take the images only after the last of them arrived.
        const QRegularExpression bild(QStringLiteral("STOR Bild.*"));
        QCOMPARE(int(journal.filter(bild).size()), kBilder);
        QVERIFY(journal.indexOf(QStringLiteral("STOR update_ok.txt")) > journal.lastIndexOf(bild));
        QVERIFY(journal.indexOf(QStringLiteral("STOR update.txt")) < journal.indexOf(bild));
        const QStringList zeilen = VorDerZusammenfassung(log.Zeilen());
        QVERIFY2(zeilen.contains(QString::asprintf("    - Kopiere %d von %d", kBilder, kBilder)), qPrintable(zeilen.join(u'\n')));
        QVERIFY(zeilen.contains(QString::asprintf("    - Geprüft: %d von %d Dateien angekommen.", kBilder, kBilder)));
    }

    // An image the second connection took but could not send stays with the job's
    // connection, and so does every image after it.
    void misslungenesBildBleibtUebrig()
    {
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        TFtpClient vorlage;
        KurzeZeiten(vorlage);
        vorlage.setHost(QStringLiteral("127.0.0.1"));
        vorlage.setPort(server.Port());
        vorlage.setBenutzer(TFtpTestServer::Benutzer);
        vorlage.setPasswort(TFtpTestServer::Passwort);
        QStringList quellen = MacheBilder(fFiliale->Bilderpfad(), 3);
        quellen[1] += QStringLiteral(".fehlt");
        TBildFolge folge(3);
        {
            TZweiteVerbindung zweite(vorlage, {});
            zweite.Los(QString(), quellen, {QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")}, folge);
            QCOMPARE(zweite.Ende(), 1);
            QCOMPARE(folge.Naechstes(), 2);
            QCOMPARE(folge.Naechstes(), -1);
        }
        QCOMPARE(Baum(server.Root()), QStringList{QStringLiteral("a.jpg")});
        QCOMPARE(LeseDatei(server.Root() + QStringLiteral("a.jpg")), JpegInhalt(1));
    }

    // A cancel during the images stops both connections after their current file:
    // no completion marker, and the images not yet begun stay unsent.
    void abbruchEndetBeide()
    {
        constexpr int kBilder = 12;
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        TZielAuswahl auswahl = StickAuf(server);
        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        std::atomic<int> gefragt{0};
        lauf.setAbbruch([&] { return ++gefragt >= 6; });
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), kBilder));
        lauf.SendeZiele(auswahl, fFiliale->UC3SPfad());

        QCOMPARE(lauf.Gesendet(), 0);
        QCOMPARE(lauf.NichtGesendet(), 1);
        const QStringList baum = Baum(server.Root());
        QVERIFY2(!baum.contains(QStringLiteral("update_ok.txt")), qPrintable(baum.join(u' ')));
        QVERIFY2(baum.filter(QStringLiteral("Brennwick/")).size() < kBilder, qPrintable(baum.join(u' ')));
    }

private:
    TZielAuswahl StickAuf(const TFtpTestServer &aServer)
    {
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setBezeichnung(QStringLiteral("Stick"));
        ziel->setWaageTyp(wtStick);
        SetzeKonto(*ziel, aServer);
        return TZielAuswahl{fFiliale.get(), {fFiliale->AddZiel(std::move(ziel))}};
    }

    std::unique_ptr<TTestUmgebung> fUmgebung;
    std::unique_ptr<TFiliale> fFiliale;
};

QTEST_GUILESS_MAIN(TstZweiteVerbindung)
#include "tst_zweiteverbindung.moc"
