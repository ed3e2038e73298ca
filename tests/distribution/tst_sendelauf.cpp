/*
 * Runs TSendeLauf without a window, against an FTP server started in the test and against folders
 * of a test environment, and checks the files that arrive, the log and the counters. A
 * TZielAuswahl pairs a branch with pointers to its targets and tells the run where to send. The
 * images come in by setBilder() before SendeZiele(), or through a callback that SendeFilialen()
 * and SendeAblage() call and that can cancel by returning false. Settings such as date, parallel
 * count or changed-only mode are made on the run before it starts. Afterwards Gesendet(),
 * Fehlgeschlagen() and Ausgelassen() tell how the targets came out.
 */
#include "sendetestdaten.h"

#include "ablagen.h"
#include "sendelauf.h"
#include "tools.h"
#include "zeitplan.h"

#include <QtTest>

// Qt Test calls each private slot as a test of its own. A slot ending in _data fills the rows for
// the slot of the same name, and init() and cleanup() run around each row, so no row sees files or
// targets of the one before.
class TstSendeLauf : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The environment comes first because TestFiliale() builds the branch from it.
        fUmgebung = std::make_unique<TTestUmgebung>();
        fFiliale = TestFiliale(*fUmgebung, QStringLiteral("Markt Nord"));
    }
    void cleanup()
    {
        // Reverse order of init(): the branch goes while the environment it was built from still
        // exists.
        fFiliale.reset();
        fUmgebung.reset();
    }

    void bereiteUC3SVor_data()
    {
        QTest::addColumn<int>("gewaehlt");
        QTest::addColumn<int>("maxBilder");
        QTest::addColumn<QList<int>>("quellen"); // set number behind Slide1.bmp, Slide2.bmp, ...
        // Slide n comes from chosen image ((n - 1) mod gewaehlt) + 1, so with 7 images slide 8
        // starts again at set 1 and slide 10 shows set 3.
        QTest::newRow("7 von 10 wiederholt") << 7 << 10 << QList<int>{1, 2, 3, 4, 5, 6, 7, 1, 2, 3};
        QTest::newRow("2 von 7 im Wechsel") << 2 << 7 << QList<int>{1, 2, 1, 2, 1, 2, 1};
        QTest::newRow("gleich viele") << 3 << 3 << QList<int>{1, 2, 3};
        // The limit wins over the choice: of 5 images the first 3 are used, and nothing is left to
        // repeat.
        QTest::newRow("mehr als MaxBilder") << 5 << 3 << QList<int>{1, 2, 3};
    }
    void bereiteUC3SVor()
    {
        QFETCH(int, gewaehlt);
        QFETCH(int, maxBilder);
        QFETCH(QList<int>, quellen);
        const QString temp = Einstell->TempPfad();
        // A slide left over from an earlier preparation. Its number lies above the largest
        // maxBilder of the rows (10), so no new slide can overwrite it; it can vanish only if the
        // preparation deletes it.
        SchreibeDatei(temp + QStringLiteral("Slide99.bmp"), "alt");
        TFtpClient ftp;
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        // The chosen list names the images in the branch's picture folder; the bitmaps belonging
        // to them are looked up in the folder given to BereiteUC3SVor().
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), gewaehlt));
        lauf.BereiteUC3SVor(fFiliale->UC3SPfad(), maxBilder);
        const QStringList uc3s = lauf.SendeBilder().UC3S;
        // Comparing the sizes first ends the test on a mismatch, before the loop indexes past a
        // list that is too short.
        QCOMPARE(uc3s.size(), quellen.size());
        for (int i = 0; i < quellen.size(); ++i) {
            QCOMPARE(uc3s[i], temp + QStringLiteral("Slide%1.bmp").arg(i + 1));
            // The file name gives just the slide's position. The content tells which set it was
            // copied from, and so proves the repetition.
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
        // A UC3S send by FTP also stores files below "in/", so the folder is laid out on the
        // server before the run.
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
        // AddZiel() takes the target over and gives back a plain pointer, so all settings are made
        // before the move. A braced list is evaluated from left to right: Ziele[0] is the FTP
        // target, Ziele[1] the file copy.
        TZielAuswahl auswahl{fFiliale.get(), {fFiliale->AddZiel(std::move(perFtp)), fFiliale->AddZiel(std::move(perDatei))}};
        // The folder is asked from the target, not taken from ordner, so that the test looks where
        // the run really copies to.
        QDir().mkpath(auswahl.Ziele[1]->ZielPfadFull());

        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 7));
        lauf.SendeZiele(auswahl, fFiliale->UC3SPfad());
        QCOMPARE(lauf.Gesendet(), 2);
        QCOMPARE(Baum(server.Root() + QStringLiteral("Brennwick")).size(), 10);
        // Slide 10 of 7 images: (10 - 1) mod 7 + 1 = 3, so the third image must have come round
        // again.
        QCOMPARE(LeseDatei(server.Root() + QStringLiteral("Brennwick/Slide10.bmp")), BmpInhalt(3));
        const QString uc3sOrdner = auswahl.Ziele[1]->ZielPfadFull();
        // A file copy doesn't fill up to MaxBilder: the same 7 images stay 7 files although the
        // limit is 10.
        QCOMPARE(Baum(uc3sOrdner).size(), 7);
        QCOMPARE(LeseDatei(uc3sOrdner + QStringLiteral("Slide7.bmp")), BmpInhalt(7));
        // The bitmaps prepared for the FTP target lie in the temp folder during the run and must
        // be gone after it.
        QCOMPARE(Baum(Einstell->TempPfad()), QStringList());
    }

    // Pins the whole log of a run over several branches, line by line. One branch gets its images,
    // one is cancelled at the choice, and a third entry has no targets and so must be passed over
    // without a question or a log line.
    void filialLaufProtokoll()
    {
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setBezeichnung(QStringLiteral("Theke"));
        ziel->setWaageTyp(wtNetz);
        SetzeKonto(*ziel, server);
        TZielAuswahl auswahl{fFiliale.get(), {fFiliale->AddZiel(std::move(ziel))}};
        // Declared before the run and living to the end of the test, because abgebrochen holds
        // pointers to this branch and to the target it owns.
        TFiliale ohneBilder;
        ohneBilder.setBezeichnung(QStringLiteral("Leer"));
        auto ziel2 = std::make_unique<TFilialZiel>(&ohneBilder);
        TZielAuswahl abgebrochen{&ohneBilder, {ohneBilder.AddZiel(std::move(ziel2))}};
        const QStringList bilder = MacheBilder(fFiliale->Bilderpfad(), 5);

        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        // The send window opens its log with this line. With it in place the test also covers the
        // empty line the run puts between existing text and its first heading.
        log.Add(QStringLiteral("Ziel(e) wählen + Senden klicken"));
        TSendeLauf lauf(ftp, log);
        QStringList gefragt;
        // The callback fills aBilder and returns true to send, or returns false to cancel that one
        // branch. A cancelled branch doesn't stop the others.
        lauf.SendeFilialen({auswahl, abgebrochen, TZielAuswahl{fFiliale.get(), {}}}, [&](TFiliale &aFiliale, QStringList &aBilder) {
            gefragt << aFiliale.Bezeichnung();
            if (&aFiliale != fFiliale.get())
                return false;
            aBilder = bilder;
            return true;
        });
        // Two questions for three entries: the second entry for "Markt Nord" has an empty target
        // list, so nobody is asked to choose images for it.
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
        // One file for each of the 5 images and nothing else, so the cancelled branch left no
        // trace on the server.
        QCOMPARE(Baum(server.Root()).size(), 5);
    }

    // A file-copy target whose folder can't take the pictures (here a folder stands
    // where the first picture must go) is logged with its reason under the target and
    // reported in the one message at the end; the run goes on with the next target.
    void dateizielFehlerBetrifftNurSeinZiel()
    {
        const QString belegt = fUmgebung->Ordner(QStringLiteral("belegt"));
        // A file can't be created under a name that a folder already has, so the copy fails at the
        // first image on every platform, without any change of access rights.
        QDir().mkpath(belegt + QStringLiteral("Bild1.jpg"));
        const QString frei = fUmgebung->Ordner(QStringLiteral("frei"));
        TZielAuswahl auswahl{fFiliale.get(), {}};
        // The blocked folder comes first, so the good target shows that the run really goes on
        // after a failure.
        for (const QString &ordner : {belegt, frei}) {
            auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
            // The folder path ends in a slash, and QFileInfo would give an empty file name for it.
            // Without the last character the name is "belegt" or "frei".
            ziel->setBezeichnung(QFileInfo(ordner.chopped(1)).fileName());
            ziel->setWaageTyp(wtNetz);
            ziel->setZielpfad(ordner);
            auswahl.Ziele.push_back(fFiliale->AddZiel(std::move(ziel)));
        }
        TFtpClient ftp;
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        // One target at a time, in list order. With several at once the first log lines could
        // belong to either target.
        lauf.setParallel(1);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 2));
        lauf.SendeZiele(auswahl, fFiliale->UC3SPfad());
        QCOMPARE(lauf.Fehler().size(), size_t(1));
        // The reason depends on the platform's own error text, so it is read from the result once
        // and then expected word for word in the message and in the log.
        const QString grund = lauf.Fehler()[0].Grund;
        QVERIFY2(grund.contains(belegt + QStringLiteral("Bild1.jpg")), qPrintable(grund));
        QCOMPARE(fUmgebung->Melder.Meldungen,
                 QStringList{QStringLiteral("1 von 2 Zielen haben ihre Bilder nicht bekommen:\n\nZiel \"belegt\": ") + grund});
        // The log begins with the target, without a branch heading, because SendeZiele() is called
        // directly. The count stops at "1 von 2": after the first failed image the second is not
        // tried.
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
        // The images lie in the archive's folder, not in that of a branch, so whatever reaches the
        // targets can only have come from the archive.
        const QStringList bilder = MacheBilder(ablage.Pfad(), 2);
        const QString ordnerA = fUmgebung->Ordner(QStringLiteral("a"));
        const QString ordnerB = fUmgebung->Ordner(QStringLiteral("b"));
        auto za = std::make_unique<TFilialZiel>(fFiliale.get());
        za->setBezeichnung(QStringLiteral("A"));
        za->setWaageTyp(wtUC3S);
        za->setZielpfad(ordnerA);
        // Room for 4 slides but just 2 images chosen: a file copy must give 2, not repeat them up
        // to 4.
        za->setMaxBilder(4);
        TFiliale zweite;
        zweite.setBezeichnung(QStringLiteral("Zweite"));
        auto zb = std::make_unique<TFilialZiel>(&zweite);
        zb->setBezeichnung(QStringLiteral("B"));
        zb->setWaageTyp(wtNetz);
        zb->setZielpfad(ordnerB);
        // One selection per branch, both served from the same choice. Since targets of different
        // branches stand in one run, the log has to name the branch with each target.
        const std::vector<TZielAuswahl> auswahl{{fFiliale.get(), {fFiliale->AddZiel(std::move(za))}},
                                                {&zweite, {zweite.AddZiel(std::move(zb))}}};
        const QString uc3sOrdner = auswahl[0].Ziele[0]->ZielPfadFull();
        QDir().mkpath(uc3sOrdner);
        TFtpClient ftp;
        TSendeLog log;
        log.Add(QStringLiteral("Ziel(e) wählen + Senden klicken"));
        TSendeLauf lauf(ftp, log);
        // Serial sending fixes the order of the blocks for A and B, which the test compares as one
        // list.
        lauf.setParallel(1);
        lauf.SendeAblage(ablage, auswahl, [&](TAblage &, QStringList &aBilder) {
            if (gewaehlt)
                aBilder = bilder;
            return gewaehlt;
        });
        if (!gewaehlt) {
            // A cancelled archive run adds two lines straight after the existing text, with no
            // heading and no empty line before them.
            const QStringList abbruch{"  Zu sendende Bilder wählen: keine Bilder gewählt...",
                                      "  Senden für Ablage \"Ostern\" wurde abgebrochen!"};
            QCOMPARE(log.Zeilen(), QStringList{"Ziel(e) wählen + Senden klicken"} + abbruch);
            // A second cancelled run leaves the lines of the first as they were.
            lauf.SendeAblage(ablage, auswahl, [](TAblage &, QStringList &) { return false; });
            QCOMPARE(log.Zeilen(), QStringList{"Ziel(e) wählen + Senden klicken"} + abbruch + abbruch);
            return;
        }
        // The heading carries the archive's name in the place of a branch name, and the empty line
        // stands after the choice, not before the heading as in a run over branches.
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
        // Removed after MacheBilder() has laid out the set. The JPEG of the second image is still
        // there, so the choice is valid and the gap shows up when the slides are gathered.
        QFile::remove(fFiliale->UC3SPfad() + QStringLiteral("Set02.bmp"));
        TFtpClient ftp;
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(bilder);
        // Unlike a target folder that can't be written, which is noted as an error of its target,
        // a gap in the image set leaves SendeZiele() as an exception.
        QVERIFY_THROWS_EXCEPTION(TDateiFehler, lauf.SendeZiele(auswahl, fFiliale->UC3SPfad()));
        // The second target needs no bitmaps and could have been served; its empty folder proves
        // that the run ended for it too.
        QCOMPARE(Baum(ordner), QStringList());
        // Slides already gathered before the gap was met must be cleared away even when the
        // exception leaves the run.
        QCOMPARE(Baum(Einstell->TempPfad()), QStringList());
    }

    // The send date picks the slides: the choice starts from those valid on it
    // (first and last day inclusive, open ends), the log names the day; a branch with
    // slides but none valid sends nothing, and its target keeps what it has.
    void auswahlAmTag_data()
    {
        QTest::addColumn<QStringList>("bereiche"); // "set;first;last", empty = open
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QStringList>("gueltig");  // the sets the choice starts from
        // Set01 has no entry and so is valid on any day. Set02 starts on 1 March, Set03 ends on 28
        // February, Set04 covers February alone.
        const QStringList plan{"Set02;2027-03-01;", "Set03;;2027-02-28", "Set04;2027-02-01;2027-02-28"};
        // On 31 January Set02 and Set04 haven't begun; Set01 has no range and Set03 no first day,
        // so these two remain.
        QTest::newRow("vor dem Februar") << plan << QDate(2027, 1, 31) << QStringList{"Set01", "Set03"};
        QTest::newRow("erster Tag") << plan << QDate(2027, 2, 1) << QStringList{"Set01", "Set03", "Set04"};
        QTest::newRow("letzter Tag") << plan << QDate(2027, 2, 28) << QStringList{"Set01", "Set03", "Set04"};
        // One day after the end of February Set03 and Set04 drop out and Set02 begins, so the list
        // changes on both sides at once.
        QTest::newRow("Tag danach") << plan << QDate(2027, 3, 1) << QStringList{"Set01", "Set02"};
        // 29 February 2028 exists, and Set01 is valid on that one day. Set02 ended the day before
        // and Set03 starts the day after, so an error of one day in either direction changes the
        // result.
        QTest::newRow("Schalttag") << QStringList{"Set01;2028-02-29;2028-02-29", "Set02;;2028-02-28", "Set03;2028-03-01;", "Set04;;2000-01-01"}
                                   << QDate(2028, 2, 29) << QStringList{"Set01"};
        QTest::newRow("keins gültig") << QStringList{"Set01;;2026-12-31", "Set02;2027-06-01;", "Set03;;2026-12-31", "Set04;2027-02-01;2027-02-28"}
                                      << QDate(2027, 3, 1) << QStringList{};
        // An empty expected list here means something else than in the row above: without a
        // schedule nothing is preselected and the user still gets asked.
        QTest::newRow("ohne Zeitplan") << QStringList{} << QDate(2027, 3, 1) << QStringList{};
    }
    void auswahlAmTag()
    {
        QFETCH(QStringList, bereiche);
        QFETCH(QDate, tag);
        QFETCH(QStringList, gueltig);
        const QStringList bilder = MacheBilder(fFiliale->Bilderpfad(), 4);
        TZeitplan plan(fFiliale->Bilderpfad());
        // Splits "set;first;last" at the semicolons. "Set02;2027-03-01;" gives the set, 1 March as
        // first day and an empty third part, which stands for an open end.
        for (const QString &b : bereiche)
            plan.Setze(b.section(u';', 0, 0), TZeitraum{TZeitraum::LeseDatum(b.section(u';', 1, 1)), TZeitraum::LeseDatum(b.section(u';', 2, 2))});
        // The run is not handed the plan object, so the ranges have to be stored in the picture
        // folder before it starts.
        plan.Speichere();
        const QString ordner = fUmgebung->Ordner(QStringLiteral("ziel"));
        // Old content under a name the send would use: it tells a target left alone from one that
        // was written to.
        SchreibeDatei(ordner + QStringLiteral("Bild1.jpg"), "alt");
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setBezeichnung(QStringLiteral("Regal"));
        ziel->setWaageTyp(wtNetz);
        ziel->setZielpfad(ordner);
        TZielAuswahl auswahl{fFiliale.get(), {fFiliale->AddZiel(std::move(ziel))}};

        TFtpClient ftp;
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setDatum(tag);
        // Kept apart from vorgewaehlt, because an empty preselection and a question that was never
        // put would look the same there.
        bool gefragt = false;
        QStringList vorgewaehlt;
        lauf.SendeFilialen({auswahl}, [&](TFiliale &, QStringList &aBilder) {
            gefragt = true;
            vorgewaehlt = aBilder;
            if (aBilder.isEmpty()) // nothing to start from: the user takes all
                aBilder = bilder;
            return true;
        });
        QStringList erwartet;
        for (const QString &satz : gueltig)
            erwartet << fFiliale->Bilderpfad() + satz + QStringLiteral(".jpg");
        const QString datum = tag.toString(QStringLiteral("dd.MM.yyyy"));
        const QString tagZeile = QStringLiteral("  Gültig am %1: %2 von 4 Bildern").arg(datum).arg(gueltig.size());
        // With a schedule the log must have the line with day and count, for example "2 von 4" on
        // 1 March 2027; without one the line must be missing.
        QCOMPARE(log.Zeilen().contains(tagZeile), !bereiche.isEmpty());
        QVERIFY(fUmgebung->Melder.Meldungen.isEmpty());
        // A schedule exists but leaves no image: the user isn't asked, and the target counts as
        // left out, neither as sent nor as failed.
        if (!bereiche.isEmpty() && gueltig.isEmpty()) {
            QVERIFY(!gefragt);
            QVERIFY2(log.Zeilen().contains(QStringLiteral("  Am %1 ist kein Bild der Filiale \"Markt Nord\" gültig: an die Ziele "
                                                          "wird nichts gesendet, sie behalten ihre Bilder.").arg(datum)),
                     qPrintable(log.Zeilen().join(u'\n')));
            QCOMPARE(Baum(ordner), QStringList{"Bild1.jpg"});
            QCOMPARE(LeseDatei(ordner + QStringLiteral("Bild1.jpg")), QByteArray("alt"));
            QCOMPARE(lauf.Ausgelassen(), 1);
            QCOMPARE(lauf.Gesendet() + lauf.Fehlgeschlagen(), 0);
            return;
        }
        QVERIFY(gefragt);
        QCOMPARE(vorgewaehlt, erwartet);
        QCOMPARE(lauf.Gesendet(), 1);
        QCOMPARE(lauf.Ausgelassen(), 0);
        const QStringList gesendet = erwartet.isEmpty() ? bilder : erwartet;
        // Exactly as many files as images were sent, although the folder already held a Bild1.jpg:
        // the old file is replaced, not kept beside the new ones.
        QCOMPARE(Baum(ordner).size(), gesendet.size());
        QCOMPARE(LeseDatei(ordner + QStringLiteral("Bild1.jpg")), LeseDatei(gesendet.first()));
    }

    // Only changed targets: the first run sends to each (no record yet), the second to
    // none. A range that changes only what a stick's "Zeitplan.txt" says sends to the
    // stick alone; a target whose last send failed gets its images again.
    void nurGeaendert()
    {
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        SetzeSpieler(*fUmgebung, QStringLiteral("spieler"), "ELF");
        auto stick = std::make_unique<TFilialZiel>(fFiliale.get());
        stick->setBezeichnung(QStringLiteral("Stick"));
        stick->setWaageTyp(wtStick);
        SetzeKonto(*stick, server);
        const QString ordner = fUmgebung->Ordner(QStringLiteral("regal"));
        auto regal = std::make_unique<TFilialZiel>(fFiliale.get());
        regal->setBezeichnung(QStringLiteral("Regal"));
        regal->setWaageTyp(wtNetz);
        regal->setZielpfad(ordner);
        // The same target objects serve all the runs below, so what one run records about a target
        // is there for the next.
        const TZielAuswahl auswahl{fFiliale.get(), {fFiliale->AddZiel(std::move(stick)), fFiliale->AddZiel(std::move(regal))}};
        const QStringList bilder = MacheBilder(fFiliale->Bilderpfad(), 2);
        TZeitplan plan(fFiliale->Bilderpfad());
        plan.Setze(QStringLiteral("Set02"), TZeitraum{QDate(2027, 1, 1), QDate(2027, 12, 31)});
        plan.Speichere();

        // Each run in a send object of its own, as each automatic send is a process.
        // Gives "sent/left alone" and the log.
        QString text;
        // Returns the counters as "sent/left out", so "1/1" is one target served and one skipped.
        // The log text goes into the outer variable and is overwritten by each call; checks on it
        // must follow directly.
        const auto sende = [&](bool aNurGeaendert) {
            TFtpClient ftp;
            KurzeZeiten(ftp);
            TSendeLog log;
            TSendeLauf lauf(ftp, log);
            lauf.setNurGeaendert(aNurGeaendert);
            lauf.setBilder(bilder);
            lauf.SendeZiele(auswahl, fFiliale->UC3SPfad());
            text = log.Zeilen().join(u'\n');
            return QStringLiteral("%1/%2").arg(lauf.Gesendet()).arg(lauf.Ausgelassen());
        };
        // Counts the upload commands the server has seen. The shelf target copies files and
        // doesn't appear here, so an unchanged number means that not even the stick's schedule
        // file was sent again.
        const auto stors = [&] { return int(server.Journal().filter(QRegularExpression(QStringLiteral("^STOR "))).size()); };

        QCOMPARE(sende(true), QStringLiteral("2/0"));
        QVERIFY(Baum(server.Root()).contains(QStringLiteral("Brennwick/Zeitplan.txt")));
        const int nachErstem = stors();
        QCOMPARE(sende(true), QStringLiteral("0/2"));
        QCOMPARE(stors(), nachErstem);
        QVERIFY2(text.contains(QStringLiteral("  Ziel \"Stick\" hat die gültigen Bilder schon: nichts gesendet.")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("  Ziel \"Regal\" hat die gültigen Bilder schon: nichts gesendet.")));
        // When every target is left out, this line ends the log.
        QVERIFY(text.endsWith(QStringLiteral("Kein Ziel hat sich geändert: nichts gesendet.")));

        // The range ends earlier: the set stays valid today, but the stick must learn it.
        plan.Setze(QStringLiteral("Set02"), TZeitraum{QDate(2027, 1, 1), QDate(2027, 6, 30)});
        plan.Speichere();
        // The image list is the same as before, so the shelf target is left out. The stick also
        // gets the ranges as a file, and that file has changed.
        QCOMPARE(sende(true), QStringLiteral("1/1"));
        QVERIFY2(text.contains(QStringLiteral("  Bilder für Ziel \"Stick\" werden gesendet")), qPrintable(text));
        // The line breaks on both sides make sure that this is a whole line of the file, with the
        // new last day and not the old one.
        QVERIFY(LeseDatei(server.Root() + QStringLiteral("Brennwick/Zeitplan.txt")).contains("\nBild02.jpg;2027-01-01;2027-06-30\n"));

        // A failed send leaves no record of success: the next changed-only run sends again.
        QDir(ordner).removeRecursively();
        // Not in changed-only mode, so both targets are tried: the stick is sent to, the shelf
        // target fails for want of its folder, and none is left out.
        QCOMPARE(sende(false), QStringLiteral("1/0"));
        QDir().mkpath(ordner);
        // The stick's record from the run before still holds. The failure has cost the shelf
        // target its record, so it gets the same images although none of them changed.
        QCOMPARE(sende(true), QStringLiteral("1/1"));
        QVERIFY2(text.contains(QStringLiteral("  Bilder für Ziel \"Regal\" werden gesendet")), qPrintable(text));
        QCOMPARE(Baum(ordner), (QStringList{"Bild1.jpg", "Bild2.jpg"}));
        QCOMPARE(sende(true), QStringLiteral("0/2"));
    }

private:
    // Declared before the branch, because members are destroyed in reverse order: should cleanup()
    // not have run, the branch still goes first.
    std::unique_ptr<TTestUmgebung> fUmgebung;
    std::unique_ptr<TFiliale> fFiliale;
};

// Runs with a core application, without a display. Messages of the run are collected by the test
// environment's Melder, where the tests read them.
QTEST_GUILESS_MAIN(TstSendeLauf)
#include "tst_sendelauf.moc"
