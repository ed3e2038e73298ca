// Several targets at once: the same files as one after another, each target's log
// lines together, a dead server holding up only itself, a busy server tried again,
// cancel at every step of a job, and each target's last result in the status file.
#include "sendetestdaten.h"

#include "sendelauf.h"
#include "sendestatus.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>
#include <atomic>

namespace {
// Every file below aOrdner with its content.
QMap<QString, QByteArray> Inhalt(const QString &aOrdner)
{
    QMap<QString, QByteArray> r;
    for (const QString &f : Baum(aOrdner))
        r.insert(f, LeseDatei(aOrdner + f));
    return r;
}

} // namespace

class TstSendeParallel : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        fUmgebung = std::make_unique<TTestUmgebung>();
        fFiliale = TestFiliale(*fUmgebung, QStringLiteral("Markt"));
        SetzeSpieler(*fUmgebung, QStringLiteral("spieler"), "ELF-Spieler");
        Einstell->setAbsender(QStringLiteral("markt@example.com"));
        Einstell->setMaxBilderWaage(4);
    }
    void cleanup()
    {
        fFiliale.reset();
        fUmgebung.reset();
    }

    // Three device types on three servers, served one after another and all at once:
    // the servers end with byte-identical files, markers and job files.
    void parallelWieNacheinander()
    {
        const QStringList bilder = MacheBilder(fFiliale->Bilderpfad(), 3);
        QMap<QString, QByteArray> ergebnis[2];
        for (const int k : {1, 3}) {
            std::vector<std::unique_ptr<TFtpTestServer>> server;
            TZielAuswahl auswahl{fFiliale.get(), {}};
            for (const TWaagentypen typ : {wtStick, wtUC3M, wtUC3S}) {
                server.push_back(std::make_unique<TFtpTestServer>());
                QVERIFY(server.back()->Laeuft());
                QDir().mkpath(server.back()->Root() + QStringLiteral("in"));
                auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
                ziel->setBezeichnung(Waagetyp(typ).Name);
                ziel->setWaageTyp(typ);
                ziel->setMaxBilder(4);
                SetzeKonto(*ziel, *server.back());
                auswahl.Ziele.push_back(fFiliale->AddZiel(std::move(ziel)));
            }
            TFtpClient ftp;
            KurzeZeiten(ftp);
            TSendeLog log;
            TSendeLauf lauf(ftp, log);
            lauf.setParallel(k);
            lauf.setBilder(bilder);
            lauf.SendeZiele(auswahl, fFiliale->UC3SPfad());
            QCOMPARE(lauf.Gesendet(), 3);
            QCOMPARE(log.Zeilen().last(), QStringLiteral("3 von 3 Zielen gesendet und geprüft."));
            for (size_t i = 0; i < server.size(); ++i)
                for (auto [name, inhalt] : Inhalt(server[i]->Root()).asKeyValueRange())
                    ergebnis[k == 1 ? 0 : 1].insert(QString::number(i) + QLatin1Char('/') + name, inhalt);
            // Each target's lines stay together, whatever order the targets end in.
            for (const TFilialZiel *z : auswahl.Ziele) {
                const QStringList block = Block(log.Zeilen(), z->Bezeichnung());
                QCOMPARE(block.size(), 4);
                QVERIFY2(block.last().startsWith(QStringLiteral("    - Geprüft: ")), qPrintable(block.join(u'\n')));
            }
            QCOMPARE(Baum(Einstell->TempPfad()), QStringList());
            fFiliale->Ziele().clear();
        }
        QVERIFY(ergebnis[0].contains(QStringLiteral("0/update_ok.txt")));
        QVERIFY(ergebnis[0].contains(QStringLiteral("1/in/Brennwick_Slidedata.j01")));
        QVERIFY(ergebnis[0].contains(QStringLiteral("2/Brennwick/Slide4.bmp")));
        QCOMPARE(ergebnis[1].keys(), ergebnis[0].keys());
        QCOMPARE(ergebnis[1], ergebnis[0]);
    }

    // A server that never answers among live ones: the live ones get their images,
    // the dead one fails with its time-out, one message names it.
    void toterServerHaeltNurSich()
    {
        TFtpTestServer tot({QStringLiteral("silent")});
        TFtpTestServer lebendig1, lebendig2;
        QVERIFY(tot.Laeuft() && lebendig1.Laeuft() && lebendig2.Laeuft());
        TZielAuswahl auswahl{fFiliale.get(), {}};
        for (const TFtpTestServer *s : {&tot, &lebendig1, &lebendig2}) {
            auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
            ziel->setBezeichnung(s == &tot ? QStringLiteral("tot") : QStringLiteral("lebt%1").arg(s->Port()));
            ziel->setWaageTyp(wtNetz);
            SetzeKonto(*ziel, *s);
            auswahl.Ziele.push_back(fFiliale->AddZiel(std::move(ziel)));
        }
        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setParallel(3);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 2));
        lauf.SendeZiele(auswahl, fFiliale->UC3SPfad());
        QCOMPARE(lauf.Gesendet(), 2);
        QCOMPARE(lauf.Fehlgeschlagen(), 1);
        QCOMPARE(Baum(lebendig1.Root()), (QStringList{"Bild1.jpg", "Bild2.jpg"}));
        QCOMPARE(Baum(lebendig2.Root()), (QStringList{"Bild1.jpg", "Bild2.jpg"}));
        QCOMPARE(lauf.Fehler().size(), size_t(1));
        QCOMPARE(lauf.Fehler()[0].Ziel, auswahl.Ziele[0]);
        QVERIFY2(lauf.Fehler()[0].Grund.startsWith(QStringLiteral("Zeitüberschreitung")), qPrintable(lauf.Fehler()[0].Grund));
        QVERIFY(log.Zeilen().contains(QStringLiteral("2 von 3 Zielen gesendet und geprüft.")));
        QVERIFY(log.Zeilen().contains(QStringLiteral("  Fehlgeschlagen: Ziel \"tot\": ") + lauf.Fehler()[0].Grund));
        // One message for the whole run, naming the failed target and its reason.
        QCOMPARE(fUmgebung->Melder.Meldungen,
                 QStringList{QStringLiteral("1 von 3 Zielen haben ihre Bilder nicht bekommen:\n\nZiel \"tot\": ") + lauf.Fehler()[0].Grund});
    }

    // A server that answers "421" is tried once more later in the same run.
    void ausgelasteterServerSpaeterNochmal()
    {
        TFtpTestServer server({QStringLiteral("busy-once")});
        QVERIFY(server.Laeuft());
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setBezeichnung(QStringLiteral("voll"));
        ziel->setWaageTyp(wtNetz);
        SetzeKonto(*ziel, server);
        TZielAuswahl auswahl{fFiliale.get(), {fFiliale->AddZiel(std::move(ziel))}};
        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 2));
        lauf.SendeZiele(auswahl, fFiliale->UC3SPfad());
        QCOMPARE(lauf.Gesendet(), 1);
        QCOMPARE(Baum(server.Root()), (QStringList{"Bild1.jpg", "Bild2.jpg"}));
        QCOMPARE(log.Zeilen().last(), QStringLiteral("1 von 1 Zielen gesendet und geprüft."));
    }

    // Failed targets go again with the same images, and only they.
    void fehlgeschlageneErneut()
    {
        TFtpTestServer gut;
        QVERIFY(gut.Laeuft());
        const QString fehlt = fUmgebung->Home() + QStringLiteral("spaeter/");
        TZielAuswahl auswahl{fFiliale.get(), {}};
        auto a = std::make_unique<TFilialZiel>(fFiliale.get());
        a->setBezeichnung(QStringLiteral("gut"));
        a->setWaageTyp(wtNetz);
        SetzeKonto(*a, gut);
        auswahl.Ziele.push_back(fFiliale->AddZiel(std::move(a)));
        auto b = std::make_unique<TFilialZiel>(fFiliale.get());
        b->setBezeichnung(QStringLiteral("ordner"));
        b->setWaageTyp(wtNetz);
        b->setZielpfad(fehlt);
        auswahl.Ziele.push_back(fFiliale->AddZiel(std::move(b)));
        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        const QStringList bilder = MacheBilder(fFiliale->Bilderpfad(), 2);
        lauf.setBilder(bilder);
        lauf.SendeZiele(auswahl, fFiliale->UC3SPfad());
        QCOMPARE(lauf.Fehler().size(), size_t(1));
        QCOMPARE(lauf.Fehler()[0].Grund,
                 QStringLiteral("Verzeichnis \"%1\" existiert nicht oder ist zur Zeit nicht erreichbar.").arg(fehlt));
        const int storVorher = int(gut.Journal().filter(QStringLiteral("STOR")).size());
        lauf.setBilder({}); // the images of the failed run count, not what is set now
        QDir().mkpath(fehlt);
        lauf.SendeFehlgeschlagene();
        QVERIFY(lauf.Fehler().empty());
        QCOMPARE(Baum(fehlt), (QStringList{"Bild1.jpg", "Bild2.jpg"}));
        QCOMPARE(LeseDatei(fehlt + QStringLiteral("Bild2.jpg")), JpegInhalt(2));
        QCOMPARE(int(gut.Journal().filter(QStringLiteral("STOR")).size()), storVorher);
        QCOMPARE(log.Zeilen().last(), QStringLiteral("1 von 1 Zielen gesendet und geprüft."));
    }

    // Cancel at every step of a stick's and a scale's job: nothing after it is
    // sent, no completion marker and no job file is on the server, the log says so
    // under the target, the summary names it, the status file records it.
    void abbruchJeSchritt_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("frage"); // the question that answers "cancel"
        QTest::addColumn<int>("gesendet"); // image uploads that happened
        // Asked: before the target starts, when the job starts, after each of the
        // three images, before the check, before the completion step, and (scale)
        // between the two job files or (stick) before the marker.
        QTest::newRow("Stick vor dem Start") << int(wtStick) << 1 << 0;
        QTest::newRow("Stick nach der ersten Datei") << int(wtStick) << 3 << 1;
        QTest::newRow("Stick vor der Prüfung") << int(wtStick) << 6 << 3;
        QTest::newRow("Stick vor dem Fertig-Signal") << int(wtStick) << 7 << 3;
        QTest::newRow("Stick vor update_ok.txt") << int(wtStick) << 8 << 3;
        QTest::newRow("Waage nach der ersten Datei") << int(wtUC3M) << 3 << 1;
        QTest::newRow("Waage vor der Prüfung") << int(wtUC3M) << 6 << 3;
        QTest::newRow("Waage zwischen den Jobdateien") << int(wtUC3M) << 8 << 3;
    }
    void abbruchJeSchritt()
    {
        QFETCH(int, typ);
        QFETCH(int, frage);
        QFETCH(int, gesendet);
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        QDir().mkpath(server.Root() + QStringLiteral("in"));
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setBezeichnung(QStringLiteral("W"));
        ziel->setWaageTyp(TWaagentypen(typ));
        SetzeKonto(*ziel, server);
        TZielAuswahl auswahl{fFiliale.get(), {fFiliale->AddZiel(std::move(ziel))}};
        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        std::atomic<int> gefragt{0};
        lauf.setAbbruch([&] { return ++gefragt >= frage; });
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 3));
        lauf.SendeZiele(auswahl, fFiliale->UC3SPfad());

        const QStringList baum = Baum(server.Root());
        QCOMPARE(int(server.Journal().filter(QRegularExpression(QStringLiteral("^STOR (Bild|Slide)"))).size()), gesendet);
        QVERIFY2(!baum.contains(QStringLiteral("update_ok.txt")), qPrintable(baum.join(u' ')));
        QVERIFY2(baum.filter(QStringLiteral("in/")).isEmpty(), qPrintable(baum.join(u' ')));
        QCOMPARE(lauf.Gesendet(), 0);
        QCOMPARE(lauf.Fehlgeschlagen(), 0);
        QCOMPARE(lauf.NichtGesendet(), 1);
        QVERIFY(fUmgebung->Melder.Meldungen.isEmpty());
        QCOMPARE(log.Zeilen().last(), QStringLiteral("  Nicht gesendet (abgebrochen): Ziel \"W\""));
        QCOMPARE(log.Zeilen().at(log.Anzahl() - 2), QStringLiteral("0 von 1 Zielen gesendet und geprüft."));
        TSendeStatus status;
        QVERIFY(status.Lies());
        const TZielStatus *s = status.Status(*auswahl.Ziele[0]);
        if (frage == 1) {
            // A target the cancel kept from starting keeps its last result.
            QCOMPARE(s, nullptr);
            return;
        }
        QVERIFY(log.Zeilen().contains(QStringLiteral("    - Senden wurde vom Benutzer abgebrochen!")));
        QVERIFY(s);
        QVERIFY(!s->Erfolg);
        QCOMPARE(s->Grund, QStringLiteral("Senden wurde vom Benutzer abgebrochen!"));
    }

    // After each target its last result: success with the images it got, failure with
    // its reason; a later run keeps what it did not touch. The file holds no password.
    void statusdatei()
    {
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        auto gut = std::make_unique<TFilialZiel>(fFiliale.get());
        gut->setNr(1);
        gut->setBezeichnung(QStringLiteral("Theke"));
        gut->setWaageTyp(wtNetz);
        SetzeKonto(*gut, server);
        auto schlecht = std::make_unique<TFilialZiel>(fFiliale.get());
        schlecht->setNr(2);
        schlecht->setBezeichnung(QStringLiteral("Kasse"));
        schlecht->setWaageTyp(wtNetz);
        SetzeKonto(*schlecht, server);
        schlecht->FTP().setPasswort(QStringLiteral("falsch-Passwort-1"));
        TZielAuswahl auswahl{fFiliale.get(), {fFiliale->AddZiel(std::move(gut)), fFiliale->AddZiel(std::move(schlecht))}};
        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        const QStringList bilder = MacheBilder(fFiliale->Bilderpfad(), 3);
        lauf.setBilder(bilder);
        const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);
        lauf.SendeZiele(auswahl, fFiliale->UC3SPfad());

        TSendeStatus status;
        QVERIFY(status.Lies());
        QCOMPARE(status.Anzahl(), 2);
        const TZielStatus *s = status.Status(QStringLiteral("Markt"), 1, QStringLiteral("Theke"));
        QVERIFY(s);
        QVERIFY(s->Erfolg);
        QCOMPARE(s->Bilder, 3);
        QCOMPARE(s->Geprueft, 3);
        QVERIFY(s->Zeit >= vorher && s->Zeit <= QDateTime::currentDateTime());
        QCOMPARE(s->Quellen, TSendeStatus::Quellen(bilder));
        QVERIFY(s->Quellen.first().endsWith(QStringLiteral("|Set01.jpg")));
        QCOMPARE(s->Kennung, TSendeStatus::Kennung(TSendeStatus::Quellen(bilder)));
        QCOMPARE(s->Anzeige(), s->Zeit.toString(QStringLiteral("dd.MM. HH:mm")) + QStringLiteral(" — 3 von 3 geprüft"));
        const TZielStatus *f = status.Status(*auswahl.Ziele[1]);
        QVERIFY(f);
        QVERIFY(!f->Erfolg);
        QVERIFY2(f->Grund.contains(QStringLiteral("lehnt die Anmeldung")), qPrintable(f->Grund));
        QCOMPARE(f->Anzeige(), f->Zeit.toString(QStringLiteral("dd.MM. HH:mm")) + QStringLiteral(" — ") + f->Grund);
        const QByteArray datei = LeseDatei(status.Datei());
        QVERIFY(!datei.contains("falsch-Passwort-1"));
        QVERIFY(!datei.contains(TFtpTestServer::Passwort.toUtf8()));
        // Other images give another Kennung.
        QVERIFY(TSendeStatus::Kennung(TSendeStatus::Quellen(bilder.mid(1))) != s->Kennung);

        // Only the second target again, now with the right password: the first keeps its entry.
        auswahl.Ziele[1]->FTP().setPasswort(TFtpTestServer::Passwort);
        lauf.SendeZiele(TZielAuswahl{fFiliale.get(), {auswahl.Ziele[1]}}, fFiliale->UC3SPfad());
        TSendeStatus danach;
        QVERIFY(danach.Lies());
        QCOMPARE(danach.Anzahl(), 2);
        QVERIFY(danach.Status(*auswahl.Ziele[1])->Erfolg);
        QCOMPARE(danach.Status(*auswahl.Ziele[0])->Zeit, s->Zeit);
    }

    // A status file that can't be written (here its folder is a file, as good as a
    // full disk for the writer): the log says so once, the targets are still served,
    // and a status file that can't be read is not overwritten.
    void statusNichtSchreibbar()
    {
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setWaageTyp(wtNetz);
        ziel->setZielpfad(fUmgebung->Ordner(QStringLiteral("a")));
        TZielAuswahl auswahl{fFiliale.get(), {fFiliale->AddZiel(std::move(ziel))}};
        const QString kaputt = TSendeStatus::Standarddatei();
        SchreibeDatei(kaputt, "{ kein json");
        TFtpClient ftp;
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 1));
        lauf.SendeZiele(auswahl, fFiliale->UC3SPfad());
        QCOMPARE(lauf.Gesendet(), 1);
        QCOMPARE(LeseDatei(kaputt), QByteArray("{ kein json"));
        QCOMPARE(log.Zeilen().filter(QStringLiteral("Der Sendestatus")).size(), 1);

        TSendeStatus status(fUmgebung->Home() + QStringLiteral("a/Bild1.jpg/Sendestatus.json"));
        status.Setze(*auswahl.Ziele[0], TZielStatus{});
        QString fehler;
        QVERIFY(!status.Speichere(&fehler));
        QVERIFY2(fehler.startsWith(QStringLiteral("Der Sendestatus \"")), qPrintable(fehler));
    }

private:
    std::unique_ptr<TTestUmgebung> fUmgebung;
    std::unique_ptr<TFiliale> fFiliale;
};

QTEST_GUILESS_MAIN(TstSendeParallel)
#include "tst_sendeparallel.moc"
