#include "sendetestdaten.h"

#include "ablagen.h"
#include "sendelauf.h"
#include "tools.h"

#include <QtTest>

class TstSendeLauf : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        fUmgebung = std::make_unique<TTestUmgebung>();
        fFiliale = TestFiliale(*fUmgebung, QStringLiteral("Markt Nord"));
    }
    void cleanup()
    {
        fFiliale.reset();
        fUmgebung.reset();
    }

    void bereiteUC3SVor_data()
    {
        QTest::addColumn<int>("gewaehlt");
        QTest::addColumn<int>("maxBilder");
        QTest::addColumn<QList<int>>("quellen"); // set number behind Slide1.bmp, Slide2.bmp, ...
        QTest::newRow("7 von 10 wiederholt") << 7 << 10 << QList<int>{1, 2, 3, 4, 5, 6, 7, 1, 2, 3};
        QTest::newRow("2 von 7 im Wechsel") << 2 << 7 << QList<int>{1, 2, 1, 2, 1, 2, 1};
        QTest::newRow("gleich viele") << 3 << 3 << QList<int>{1, 2, 3};
        QTest::newRow("mehr als MaxBilder") << 5 << 3 << QList<int>{1, 2, 3};
    }
    void bereiteUC3SVor()
    {
        QFETCH(int, gewaehlt);
        QFETCH(int, maxBilder);
        QFETCH(QList<int>, quellen);
        const QString temp = Einstell->TempPfad();
        SchreibeDatei(temp + QStringLiteral("Slide99.bmp"), "alt");
        TFtpClient ftp;
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), gewaehlt));
        lauf.BereiteUC3SVor(fFiliale->UC3SPfad(), maxBilder);
        const QStringList uc3s = lauf.SendeBilder().UC3S;
        QCOMPARE(uc3s.size(), quellen.size());
        for (int i = 0; i < quellen.size(); ++i) {
            QCOMPARE(uc3s[i], temp + QStringLiteral("Slide%1.bmp").arg(i + 1));
            QCOMPARE(LeseDatei(uc3s[i]), BmpInhalt(quellen[i]));
        }
        QVERIFY(!QFile::exists(temp + QStringLiteral("Slide99.bmp")));
    }

    // A UC3S target with MaxBilder 10 and 7 chosen images: by FTP it gets ten bitmaps,
    // by file copy seven.
    void uc3sFtpUndDatei()
    {
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        QDir().mkpath(server.Root() + QStringLiteral("in"));
        const QString ordner = fUmgebung->Ordner(QStringLiteral("waage"));
        auto perFtp = std::make_unique<TFilialZiel>(fFiliale.get());
        perFtp->setWaageTyp(wtUC3S);
        perFtp->setMaxBilder(10);
        SetzeKonto(*perFtp, server);
        auto perDatei = std::make_unique<TFilialZiel>(fFiliale.get());
        perDatei->setWaageTyp(wtUC3S);
        perDatei->setMaxBilder(10);
        perDatei->setZielTyp(ztDatei);
        perDatei->setZielpfad(ordner);
        TZielAuswahl auswahl{fFiliale.get(), {fFiliale->AddZiel(std::move(perFtp)), fFiliale->AddZiel(std::move(perDatei))}};
        QDir().mkpath(auswahl.Ziele[1]->ZielPfadFull());

        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 7));
        lauf.SendeZiele(auswahl, fFiliale->UC3SPfad());
        QCOMPARE(lauf.Gesendet(), 2);
        QCOMPARE(Baum(server.Root() + QStringLiteral("Brennwick")).size(), 10);
        QCOMPARE(LeseDatei(server.Root() + QStringLiteral("Brennwick/Slide10.bmp")), BmpInhalt(3));
        const QString uc3sOrdner = auswahl.Ziele[1]->ZielPfadFull();
        QCOMPARE(Baum(uc3sOrdner).size(), 7);
        QCOMPARE(LeseDatei(uc3sOrdner + QStringLiteral("Slide7.bmp")), BmpInhalt(7));
        QCOMPARE(Baum(Einstell->TempPfad()), QStringList());
    }

    void filialLaufProtokoll()
    {
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setBezeichnung(QStringLiteral("Theke"));
        ziel->setWaageTyp(wtNetz);
        SetzeKonto(*ziel, server);
        TZielAuswahl auswahl{fFiliale.get(), {fFiliale->AddZiel(std::move(ziel))}};
        TFiliale ohneBilder;
        ohneBilder.setBezeichnung(QStringLiteral("Leer"));
        auto ziel2 = std::make_unique<TFilialZiel>(&ohneBilder);
        TZielAuswahl abgebrochen{&ohneBilder, {ohneBilder.AddZiel(std::move(ziel2))}};
        const QStringList bilder = MacheBilder(fFiliale->Bilderpfad(), 5);

        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        log.Add(QStringLiteral("Ziel(e) wählen + Senden klicken"));
        TSendeLauf lauf(ftp, log);
        QStringList gefragt;
        lauf.SendeFilialen({auswahl, abgebrochen, TZielAuswahl{fFiliale.get(), {}}}, [&](TFiliale &aFiliale, QStringList &aBilder) {
            gefragt << aFiliale.Bezeichnung();
            if (&aFiliale != fFiliale.get())
                return false;
            aBilder = bilder;
            return true;
        });
        QCOMPARE(gefragt, (QStringList{"Markt Nord", "Leer"}));
        // Every branch's images are chosen first; then the targets are served.
        QCOMPARE(log.Zeilen(), (QStringList{"Ziel(e) wählen + Senden klicken", "",
                                            "Verarbeite Filiale \"Markt Nord\":",
                                            "  Zu sendende Bilder wählen: 5 Bilder gewählt",
                                            "Verarbeite Filiale \"Leer\":",
                                            "  Zu sendende Bilder wählen: keine Bilder gewählt...",
                                            "  Senden für Filiale \"Leer\" wurde abgebrochen!",
                                            "  Bilder für Ziel \"Theke\" werden gesendet",
                                            "    - Kopiere 5 von 5",
                                            "    - Fertig mit kopieren.",
                                            "    - Geprüft: 5 von 5 Dateien angekommen.",
                                            "1 von 1 Zielen gesendet und geprüft."}));
        QCOMPARE(Baum(server.Root()).size(), 5);
    }

    // A file-copy target whose folder can't take the pictures (here a folder stands
    // where the first picture must go) is logged with its reason under the target and
    // reported in the one message at the end; the run goes on with the next target.
    void dateizielFehlerBetrifftNurSeinZiel()
    {
        const QString belegt = fUmgebung->Ordner(QStringLiteral("belegt"));
        QDir().mkpath(belegt + QStringLiteral("Bild1.jpg"));
        const QString frei = fUmgebung->Ordner(QStringLiteral("frei"));
        TZielAuswahl auswahl{fFiliale.get(), {}};
        for (const QString &ordner : {belegt, frei}) {
            auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
            ziel->setBezeichnung(QFileInfo(ordner.chopped(1)).fileName());
            ziel->setWaageTyp(wtNetz);
            ziel->setZielpfad(ordner);
            auswahl.Ziele.push_back(fFiliale->AddZiel(std::move(ziel)));
        }
        TFtpClient ftp;
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setParallel(1);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 2));
        lauf.SendeZiele(auswahl, fFiliale->UC3SPfad());
        QCOMPARE(lauf.Fehler().size(), size_t(1));
        const QString grund = lauf.Fehler()[0].Grund;
        QVERIFY2(grund.contains(belegt + QStringLiteral("Bild1.jpg")), qPrintable(grund));
        QCOMPARE(fUmgebung->Melder.Meldungen,
                 QStringList{QStringLiteral("1 von 2 Zielen haben ihre Bilder nicht bekommen:\n\nZiel \"belegt\": ") + grund});
        QCOMPARE(log.Zeilen().mid(0, 3),
                 (QStringList{"  Bilder für Ziel \"belegt\" werden gesendet", "    - Kopiere 1 von 2", "    - " + grund}));
        QVERIFY(log.Zeilen().contains(QStringLiteral("  Bilder für Ziel \"frei\" werden gesendet")));
        QCOMPARE(Baum(frei), (QStringList{"Bild1.jpg", "Bild2.jpg"}));
        QCOMPARE(lauf.Fehlgeschlagen(), 1);
        QCOMPARE(lauf.Gesendet(), 1);
    }

    void ablageLauf_data()
    {
        QTest::addColumn<bool>("gewaehlt");
        QTest::newRow("Bilder gewählt") << true;
        QTest::newRow("nichts gewählt") << false;
    }
    void ablageLauf()
    {
        QFETCH(bool, gewaehlt);
        TAblage ablage;
        ablage.setName(QStringLiteral("Ostern"));
        ablage.setPfad(fUmgebung->Ordner(QStringLiteral("Ablagen/Ostern")));
        const QStringList bilder = MacheBilder(ablage.Pfad(), 2);
        const QString ordnerA = fUmgebung->Ordner(QStringLiteral("a"));
        const QString ordnerB = fUmgebung->Ordner(QStringLiteral("b"));
        auto za = std::make_unique<TFilialZiel>(fFiliale.get());
        za->setBezeichnung(QStringLiteral("A"));
        za->setWaageTyp(wtUC3S);
        za->setZielpfad(ordnerA);
        za->setMaxBilder(4);
        TFiliale zweite;
        zweite.setBezeichnung(QStringLiteral("Zweite"));
        auto zb = std::make_unique<TFilialZiel>(&zweite);
        zb->setBezeichnung(QStringLiteral("B"));
        zb->setWaageTyp(wtNetz);
        zb->setZielpfad(ordnerB);
        const std::vector<TZielAuswahl> auswahl{{fFiliale.get(), {fFiliale->AddZiel(std::move(za))}},
                                                {&zweite, {zweite.AddZiel(std::move(zb))}}};
        const QString uc3sOrdner = auswahl[0].Ziele[0]->ZielPfadFull();
        QDir().mkpath(uc3sOrdner);
        TFtpClient ftp;
        TSendeLog log;
        log.Add(QStringLiteral("Ziel(e) wählen + Senden klicken"));
        TSendeLauf lauf(ftp, log);
        lauf.setParallel(1);
        lauf.SendeAblage(ablage, auswahl, [&](TAblage &, QStringList &aBilder) {
            if (gewaehlt)
                aBilder = bilder;
            return gewaehlt;
        });
        if (!gewaehlt) {
            const QStringList abbruch{"  Zu sendende Bilder wählen: keine Bilder gewählt...",
                                      "  Senden für Ablage \"Ostern\" wurde abgebrochen!"};
            QCOMPARE(log.Zeilen(), QStringList{"Ziel(e) wählen + Senden klicken"} + abbruch);
            // A second cancelled run leaves the lines of the first as they were.
            lauf.SendeAblage(ablage, auswahl, [](TAblage &, QStringList &) { return false; });
            QCOMPARE(log.Zeilen(), QStringList{"Ziel(e) wählen + Senden klicken"} + abbruch + abbruch);
            return;
        }
        QCOMPARE(log.Zeilen(), (QStringList{"Ziel(e) wählen + Senden klicken",
                                            "Verarbeite Filiale \"Ostern\":",
                                            "  Zu sendende Bilder wählen: 2 Bilder gewählt", "",
                                            "  Bilder für Ziel \"A\" der Filiale \"Markt Nord\" werden gesendet", "    - Kopiere 2 von 2",
                                            "    - Fertig mit kopieren.", "    - Geprüft: 2 von 2 Dateien angekommen.",
                                            "  Bilder für Ziel \"B\" der Filiale \"Zweite\" werden gesendet", "    - Kopiere 2 von 2",
                                            "    - Fertig mit kopieren.", "    - Geprüft: 2 von 2 Dateien angekommen.",
                                            "2 von 2 Zielen gesendet und geprüft."}));
        // The UC3S copies come from the archive's own "UC3S/" folder.
        QCOMPARE(Baum(uc3sOrdner), (QStringList{"Slide1.bmp", "Slide2.bmp"}));
        QCOMPARE(LeseDatei(uc3sOrdner + QStringLiteral("Slide2.bmp")), BmpInhalt(2));
        QCOMPARE(Baum(ordnerB), (QStringList{"Bild1.jpg", "Bild2.jpg"}));
    }

    // A UC3S bitmap missing from the image set ends the whole run.
    void fehlendeUC3SKopieEndetDenLauf()
    {
        const QString ordner = fUmgebung->Ordner(QStringLiteral("b"));
        auto za = std::make_unique<TFilialZiel>(fFiliale.get());
        za->setWaageTyp(wtUC3S);
        za->setZielpfad(fUmgebung->Ordner(QStringLiteral("a")));
        za->setMaxBilder(3);
        auto zb = std::make_unique<TFilialZiel>(fFiliale.get());
        zb->setWaageTyp(wtNetz);
        zb->setZielpfad(ordner);
        TZielAuswahl auswahl{fFiliale.get(), {fFiliale->AddZiel(std::move(za)), fFiliale->AddZiel(std::move(zb))}};
        const QStringList bilder = MacheBilder(fFiliale->Bilderpfad(), 2);
        QFile::remove(fFiliale->UC3SPfad() + QStringLiteral("Set02.bmp"));
        TFtpClient ftp;
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(bilder);
        QVERIFY_THROWS_EXCEPTION(TDateiFehler, lauf.SendeZiele(auswahl, fFiliale->UC3SPfad()));
        QCOMPARE(Baum(ordner), QStringList());
        QCOMPARE(Baum(Einstell->TempPfad()), QStringList());
    }

private:
    std::unique_ptr<TTestUmgebung> fUmgebung;
    std::unique_ptr<TFiliale> fFiliale;
};

QTEST_GUILESS_MAIN(TstSendeLauf)
#include "tst_sendelauf.moc"
