/*
 * Sends generated images through the real sender to a local FTP test server or into temporary
 * folders, then compares the resulting file tree, the log, the user message and the counters with
 * exact expectations. A new environment, branch and player file are made for each test, and a slot
 * ending in _data supplies the rows for the test of the same name. Tests of a whole run hand the
 * target to the branch, which owns it from then on, and call SendeZiele. Tests of a single return
 * value, reason or exception call ToNetz or ToFTP on the sender directly.
 */
#include "jobtext.h"
#include "sendetestdaten.h"

#include "ablagen.h"
#include "scripte.h"
#include "sende.h"
#include "sendelauf.h"
#include "sendestatus.h"
#include "signatur.h"
#include "tools.h"

#include <QtTest>

namespace {
// Fills the pattern once per number, both ends included: "Bild%02d.jpg" from 1 to 3 gives
// Bild01.jpg, Bild02.jpg and Bild03.jpg. The pattern needs exactly one int conversion, since
// asprintf cannot check it, and should stay ASCII because it passes through Latin-1 bytes. If aBis
// is below aVon the list is empty.
QStringList Nummeriert(const QString &aMuster, int aVon, int aBis)
{
    QStringList r;
    for (int i = aVon; i <= aBis; ++i)
        r << QString::asprintf(aMuster.toLatin1().constData(), i);
    return r;
}

// Takes the list by value because sort works in place. Expected lists are put together by topic,
// such as kept files first and then jobs, and need this before they can be compared with the
// ordered result of Baum.
QStringList Sortiert(QStringList a)
{
    a.sort();
    return a;
}
} // namespace

class TstSende : public QObject {
    Q_OBJECT
    QTemporaryDir fKonfig;

private slots:
    // Qt Test calls this once, ahead of the first init. The variable then holds for the whole
    // process, so the sender and the signature check in ftpLayout look for the key in the same
    // place.
    void initTestCase()
    {
        // The signing key of the player goes to a config folder of the test's own.
        qputenv("XDG_CONFIG_HOME", fKonfig.path().toUtf8());
    }
    void init()
    {
        fUmgebung = std::make_unique<TTestUmgebung>();
        fFiliale = TestFiliale(*fUmgebung, QStringLiteral("Markt Süd"));
        fSpieler = SetzeSpieler(*fUmgebung, QStringLiteral("Lumadeck_Diashow"), "ELF-Spieler-1");
        Einstell->setAbsender(QStringLiteral("markt@example.com"));
        // This differs on purpose from the target's own limit of 5 in ftpLayout: a job or upload
        // that used the global limit would show six bitmaps instead of five.
        Einstell->setMaxBilderWaage(6);
    }
    void cleanup()
    {
        // The branch was built on the environment, so it goes first, in the reverse order of init.
        fFiliale.reset();
        fUmgebung.reset();
    }

    // The remote layout of every device type, on a login folder that already holds
    // old files, a subfolder in "Brennwick" and a folder "ziel".
    void ftpLayout_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("zielFTP");
        QTest::addColumn<bool>("passiv");
        QTest::addColumn<QStringList>("erwartet");
        // Files the sender did not write stay wherever they are.
        const QStringList bleibt{"Brennwick/alt.jpg", "Brennwick/bleibt/x.jpg", "ziel/alt.jpg", "alt_login.jpg"};
        const QStringList jobs{"in/Brennwick_Slidedata.j01", "in/Brennwick_Slideanzahl.j01"};
        // The row "UC3M" sets ZielFTP to "ziel" and still expects this list, so a scale's images
        // go to "Brennwick" whatever ZielFTP says. The folder "ziel" keeps nothing but its old
        // file.
        const QStringList uc3m = bleibt + jobs + QStringList{"Brennwick/AnzBilder.js"} + Nummeriert("Brennwick/Slide%d.jpg", 1, 3);
        QTest::newRow("UC3M") << int(wtUC3M) << "ziel" << true << uc3m;
        QTest::newRow("UC3M aktiv") << int(wtUC3M) << "" << false << uc3m;
        // Three images are chosen but five bitmaps expected: over FTP a UC3S is filled up to the
        // target's MaxBilder. It gets both job files but no AnzBilder.js.
        QTest::newRow("UC3S") << int(wtUC3S) << "" << true << bleibt + jobs + Nummeriert("Brennwick/Slide%d.bmp", 1, 5);
        QTest::newRow("Freshway") << int(wtFreshway) << "" << true << uc3m;
        // A stick gets no job files. It has the two marker files, the player and the player's
        // signature in the login folder instead, and its image numbers are padded to two digits.
        QTest::newRow("Stick") << int(wtStick) << "" << true
                               << bleibt + QStringList{"update.txt", "update_ok.txt", "Lumadeck_Diashow.exe", "Lumadeck_Diashow.exe.sig"} + Nummeriert("Brennwick/Bild%02d.jpg", 1, 3);
        QTest::newRow("Stick aktiv") << int(wtStick) << "" << false
                                     << bleibt + QStringList{"update.txt", "update_ok.txt", "Lumadeck_Diashow.exe", "Lumadeck_Diashow.exe.sig"} + Nummeriert("Brennwick/Bild%02d.jpg", 1, 3);
        QTest::newRow("Freshbase in ZielFTP") << int(wtFreshbase) << "ziel" << true
                                              << bleibt + Nummeriert("ziel/Slide%d.jpg", 1, 3);
        // Without a ZielFTP the images land directly in the login folder, next to the old file
        // there.
        QTest::newRow("Netz ohne ZielFTP") << int(wtNetz) << "" << true
                                           << bleibt + Nummeriert("Bild%d.jpg", 1, 3);
    }
    void ftpLayout()
    {
        QFETCH(int, typ);
        QFETCH(QString, zielFTP);
        QFETCH(bool, passiv);
        QFETCH(QStringList, erwartet);
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        const QString root = server.Root();
        for (const char *o : {"in", "Brennwick/bleibt", "ziel"})
            QDir().mkpath(root + QLatin1String(o));
        SchreibeDatei(root + QStringLiteral("Brennwick/alt.jpg"), "alt");
        SchreibeDatei(root + QStringLiteral("Brennwick/bleibt/x.jpg"), "x");
        SchreibeDatei(root + QStringLiteral("ziel/alt.jpg"), "alt");
        SchreibeDatei(root + QStringLiteral("alt_login.jpg"), "alt");

        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setBezeichnung(QStringLiteral("Waage 1"));
        ziel->setWaageTyp(TWaagentypen(typ));
        ziel->setZielFTP(zielFTP);
        ziel->setMaxBilder(5);
        SetzeKonto(*ziel, server, passiv);
        // The branch takes ownership here, so the raw pointer is valid just as long as fFiliale
        // lives. The target must be fully set up before the move empties the local pointer.
        TFilialZiel *z = fFiliale->AddZiel(std::move(ziel));

        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 3));
        const QDate tagVorher = QDate::currentDate();
        lauf.SendeZiele(TZielAuswahl{fFiliale.get(), {z}}, fFiliale->UC3SPfad());
        const QDate tagNachher = QDate::currentDate(); // the send may cross midnight

        // The whole tree is compared, so a file too many fails the test just as a missing one
        // does. That is how the old files are shown to survive.
        QCOMPARE(Baum(root), Sortiert(erwartet));
        QCOMPARE(lauf.Gesendet(), 1);
        QVERIFY(fUmgebung->Melder.Meldungen.isEmpty());
        QVERIFY(!ftp.Connected());
        const int bilder = typ == wtUC3S ? 5 : 3;
        // The check reads back the images and a scale's AnzBilder.js before the job files go up.
        const int geprueft = bilder + (typ == wtUC3M || typ == wtFreshway ? 1 : 0);
        // Just the last progress text remains because that line is rewritten. One foreign file is
        // counted for each type: alt.jpg in "Brennwick" or "ziel", or alt_login.jpg in the login
        // folder. Files in subfolders, such as bleibt/x.jpg, do not count.
        QCOMPARE(VorDerZusammenfassung(log.Zeilen()),
                 (QStringList{"  Bilder für Ziel \"Waage 1\" werden gesendet", QString::asprintf("    - Kopiere %d von %d", bilder, bilder),
                              "    - Fertig mit kopieren.", "    - 1 fremde Datei(en) im Zielordner nicht angerührt.",
                              QString::asprintf("    - Geprüft: %d von %d Dateien angekommen.", geprueft, geprueft)}));

        // Contents: the images in choice order, the UC3S bitmaps repeating from the first.
        const QString bildOrdner = typ == wtFreshbase ? root + QStringLiteral("ziel/")
                                 : typ == wtNetz      ? root
                                                      : root + QStringLiteral("Brennwick/");
        for (int n = 1; n <= bilder; ++n) {
            const QString name = Waagetyp(TWaagentypen(typ)).ZielDateiname(n);
            // For a UC3S the index wraps round the three sources: slide 4 gives (4 - 1) % 3 + 1 =
            // 1 and slide 5 gives 2, so the bitmaps run 1, 2, 3, 1, 2.
            QCOMPARE(LeseDatei(bildOrdner + name), typ == wtUC3S ? BmpInhalt((n - 1) % 3 + 1) : JpegInhalt(n));
        }
        if (typ == wtUC3M || typ == wtUC3S || typ == wtFreshway) {
            // The start time in the jobs comes from the current date, which can change during the
            // send. The dates taken before and after it are both accepted; on a normal day they
            // are the same.
            const QStringList tage{Startzeit(tagVorher), Startzeit(tagNachher)};
            const QString anzahlJob = JobText(LeseDatei(root + QStringLiteral("in/Brennwick_Slideanzahl.j01")));
            QVERIFY2(anzahlJob == AnzBilderJob(QStringLiteral("127.0.0.1"), QStringLiteral("markt@example.com"), tage[0])
                         || anzahlJob == AnzBilderJob(QStringLiteral("127.0.0.1"), QStringLiteral("markt@example.com"), tage[1]),
                     qPrintable(anzahlJob));

            // The slide job names exactly the slides uploaded (a UC3S: its MaxBilder
            // bitmaps, not MaxBilderWaage), block by block.
            const QString job = JobText(LeseDatei(root + QStringLiteral("in/Brennwick_Slidedata.j01")));
            const QStringList namen = typ == wtUC3S ? Nummeriert("Slide%d.bmp", 1, 5) : Nummeriert("Slide%d.jpg", 1, 3);
            QStringList quellen;
            for (const QString &n : namen)
                quellen << QStringLiteral("ftp://127.0.0.1/Brennwick/") + n;
            QVERIFY2(job.startsWith(Crlf("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<dat>\n  <_/>\n  <adm>\n")), qPrintable(job));
            QVERIFY2(job.endsWith(Crlf("  </adm>\n  <_/>\n</dat>\n")), qPrintable(job));
            // The line breaks and indentation are part of the pattern, so this also pins the
            // layout of each block's head. The separator that ends the document has no block
            // behind it and is not counted.
            QCOMPARE(job.count(QStringLiteral("\r\n  <_/>\r\n  <adm>\r\n    <dvn>u</dvn>\r\n    <trn>\r\n")), namen.size());
            QCOMPARE(Alle(job, QStringLiteral("\r\n      <nam>(.*)</nam>\r\n")), namen);
            QCOMPARE(Alle(job, QStringLiteral("\r\n        <dst>(.*)</dst>\r\n")), namen);
            QCOMPARE(Alle(job, QStringLiteral("\r\n        <src>(.*)</src>\r\n")), quellen);
            QCOMPARE(Alle(job, QStringLiteral("\r\n      <ori>(.*)</ori>\r\n")), QStringList(namen.size(), QStringLiteral("markt@example.com")));
            const QStringList starts = Alle(job, QStringLiteral("\r\n      <lch>(.*)</lch>\r\n"));
            QCOMPARE(starts.size(), namen.size());
            // If both dates are equal, each start time is counted twice, so three slides give 6.
            // If midnight fell in between, each matches one date and the sum is 3. A start time
            // with some other date lowers the sum, which is why the number of distinct values was
            // checked first by size.
            QVERIFY2(starts.count(tage[0]) + starts.count(tage[1]) >= namen.size(), qPrintable(starts.join(u' ')));
        }
        if (typ == wtUC3M || typ == wtFreshway)
            QCOMPARE(LeseDatei(root + QStringLiteral("Brennwick/AnzBilder.js")).replace("\r\n", "\n"), QByteArray("var AnzahlBilder=3\n"));
        if (typ == wtStick) {
            QCOMPARE(LeseDatei(root + QStringLiteral("Lumadeck_Diashow.exe")), QByteArray("ELF-Spieler-1"));
            // The stick takes the player only with a signature of this installation.
            QVERIFY(TSignatur::Pruefe(TSignatur().OeffentlicherSchluessel(), "ELF-Spieler-1",
                                      LeseDatei(root + QStringLiteral("Lumadeck_Diashow.exe.sig"))));
            QCOMPARE(LeseDatei(root + QStringLiteral("update.txt")).replace("\r\n", "\n"), QByteArray("Dummy\n"));
            QCOMPARE(LeseDatei(root + QStringLiteral("update_ok.txt")).replace("\r\n", "\n"), QByteArray("Dummy\n"));
        }
        // Nothing of the job is left in the temporary folder.
        QCOMPARE(Baum(Einstell->TempPfad()), QStringList());
    }

    // A scale target that fails after its job upload switched to ASCII (no folder
    // "in") leaves nothing the next target inherits: the next one's JPEG, whose
    // bytes hold CR LF, arrives byte for byte.
    void fehlgeschlagenesZielVererbtNichts()
    {
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        // The folder "in" is left out so that the scale's job upload fails. The folder "netz" has
        // to exist, since the sender does not create a missing ZielFTP.
        QDir().mkpath(server.Root() + QStringLiteral("netz"));
        // The CR LF pairs would be changed by a transfer still in ASCII mode on a server that
        // converts line ends. The length is passed because the data holds zero bytes.
        const QByteArray jpeg("\xFF\xD8\xFF\xE0\r\n\x00\x10JFIF\r\n\r\n\x00\xFF\xD9\r\n", 22);
        const QString bild = fFiliale->Bilderpfad() + QStringLiteral("Set01.jpg");
        SchreibeDatei(bild, jpeg);

        auto waage = std::make_unique<TFilialZiel>(fFiliale.get());
        waage->setWaageTyp(wtUC3M);
        SetzeKonto(*waage, server);
        auto netz = std::make_unique<TFilialZiel>(fFiliale.get());
        netz->setWaageTyp(wtNetz);
        netz->setZielFTP(QStringLiteral("netz"));
        SetzeKonto(*netz, server);
        // Elements in braces are evaluated from left to right, so the scale that is going to fail
        // is added first and stands ahead of the plain target in the selection.
        TZielAuswahl auswahl{fFiliale.get(), {fFiliale->AddZiel(std::move(waage)), fFiliale->AddZiel(std::move(netz))}};

        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder({bild});
        lauf.SendeZiele(auswahl, fFiliale->UC3SPfad());

        QCOMPARE(lauf.Fehlgeschlagen(), 1);
        QCOMPARE(lauf.Gesendet(), 1);
        // The failed scale already has its image, and has it unchanged: images go up before the
        // job files, so the failure at "in" comes after them.
        QCOMPARE(LeseDatei(server.Root() + QStringLiteral("Brennwick/Slide1.jpg")), jpeg);
        QCOMPARE(LeseDatei(server.Root() + QStringLiteral("netz/Bild1.jpg")), jpeg);
    }

    // A folder of the program's own data is refused before anything is deleted or
    // copied, however it is named.
    void geschuetzterZielordner_data()
    {
        QTest::addColumn<QString>("ordner"); // below the test's outside folder, or a name from the settings
        QTest::addColumn<QString>("was");    // what the message names; empty: the folder may be used
        const QString filiale = QStringLiteral("den Bilderordner der Filiale \"Markt Süd\"");
        QTest::newRow("eigener Bilderordner") << "Filialen/Markt/" << filiale;
        QTest::newRow("UC3S-Ordner") << "Filialen/Markt/UC3S/" << filiale;
        QTest::newRow("Ordner darüber") << "Filialen/" << filiale;
        // The path leads back to the branch's image folder once the dots are resolved, so
        // comparing the text as typed would miss it. The row with the link needs the same care for
        // symbolic links.
        QTest::newRow("mit ..") << "Filialen/Markt/UC3S/../" << filiale;
        QTest::newRow("über einen Link") << "Link/" << filiale;
        QTest::newRow("Ablage") << "Ablagen/Herbst/" << "den Bilderordner der Ablage \"Herbst\"";
        // The names in angle brackets stand for folders that are known only at run time; the test
        // replaces them with the paths from the settings.
        QTest::newRow("Programmordner") << "<Programm>" << "den Programmordner";
        QTest::newRow("Datenordner") << "<Daten>" << "den Datenordner des Programms";
        // "Filialen/Mark" is the beginning of "Filialen/Markt" as text but a different folder. A
        // prefix comparison that ignored the separator would refuse it wrongly.
        QTest::newRow("Nachbar mit gleichem Anfang") << "Filialen/Mark/" << "";
        // Lying below the image folder is no reason to refuse. The subfolder UC3S is refused
        // because it is one of the branch's own folders, which Export is not.
        QTest::newRow("eigener Ordner unter der Filiale") << "Filialen/Markt/Export/" << "";
    }
    void geschuetzterZielordner()
    {
        QFETCH(QString, ordner);
        QFETCH(QString, was);
        QTemporaryDir aussen;
        const QString basis = MitTrenner(aussen.path());
        // All paths of the branch move below one base folder, so that a single listing of the base
        // shows any change to its data.
        fFiliale->setBilderpfad(basis + QStringLiteral("Filialen/Markt/"));
        fFiliale->setThumbnailpfad(basis + QStringLiteral("Filialen/Markt/Thumbnail/"));
        fFiliale->setUC3SPfad(basis + QStringLiteral("Filialen/Markt/UC3S/"));
        const QStringList bilder = MacheBilder(fFiliale->Bilderpfad(), 2);
        SchreibeDatei(fFiliale->Bilderpfad() + QStringLiteral("Set01.ftv"), "Dokument");
        for (const char *o : {"Filialen/Mark", "Filialen/Markt/Export", "Ablagen/Herbst"})
            QDir().mkpath(basis + QLatin1String(o));
        SchreibeDatei(basis + QStringLiteral("Ablagen/Herbst/A.jpg"), "Herbst");
        QVERIFY(QFile::link(basis + QStringLiteral("Filialen/Markt"), basis + QStringLiteral("Link")));
        auto ablage = std::make_unique<TAblage>();
        ablage->setName(QStringLiteral("Herbst"));
        ablage->setPfad(basis + QStringLiteral("Ablagen/Herbst/"));
        Einstell->Ablagen()->Ablagen().push_back(std::move(ablage));
        const QString pfad = ordner == QLatin1String("<Programm>") ? Einstell->ProgrammPfad()
                           : ordner == QLatin1String("<Daten>")    ? Einstell->DatenPfad()
                                                                   : basis + ordner;
        // The snapshot has to come after the last file is prepared and before the send; otherwise
        // the comparison at the end would report the test's own files.
        const QStringList vorher = Baum(basis) + Baum(Einstell->ProgrammPfad());

        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setWaageTyp(wtNetz);
        ziel->setZielpfad(pfad);
        TFilialZiel *z = fFiliale->AddZiel(std::move(ziel));
        TFtpClient ftp;
        TSendeLog log;
        TSende sende(ftp, log);
        sende.setSendeBilder(TSendeBilderRec{bilder, {}});
        const bool ok = sende.ToNetz(*z);

        // An empty text marks the rows whose folder may be used. There the copy must succeed, and
        // the checks for a refusal are skipped.
        if (was.isEmpty()) {
            QVERIFY(ok);
            QCOMPARE(Baum(pfad), (QStringList{"Bild1.jpg", "Bild2.jpg"}));
            QVERIFY(fUmgebung->Melder.Meldungen.isEmpty());
            return;
        }
        QVERIFY(!ok);
        // The reason quotes the folder as it was entered, so the rows with the link and with the
        // dots expect the unresolved path. Both values go into one arg call, which keeps a percent
        // sequence in the path from being taken for the second placeholder.
        QCOMPARE(sende.Grund(), QStringLiteral("Der Ordner \"%1\" kann nicht Ziel einer Dateikopie sein: Er ist oder enthält %2. "
                                               "Bitte für das Ziel einen eigenen Ordner wählen.").arg(pfad, was));
        // The empty log shows that the refusal comes before the progress line is started.
        QCOMPARE(log.Anzahl(), 0);
        QCOMPARE(Baum(basis) + Baum(Einstell->ProgrammPfad()), vorher);
    }

    // The stick's marker protocol: "update.txt" before anything is deleted, the player
    // program once, "update_ok.txt" last; a second send leaves the player alone.
    void stickProtokoll()
    {
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        QDir().mkpath(server.Root() + QStringLiteral("Brennwick"));
        // Bild07.jpg fits the sender's own naming for a stick, so it counts as a leftover of an
        // earlier send and is deleted, although only two images are sent now. A name such as
        // alt.jpg would stay, as ftpLayout shows.
        SchreibeDatei(server.Root() + QStringLiteral("Brennwick/Bild07.jpg"), "alt");
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setWaageTyp(wtStick);
        SetzeKonto(*ziel, server);
        TFilialZiel *z = fFiliale->AddZiel(std::move(ziel));
        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 2));
        lauf.SendeZiele(TZielAuswahl{fFiliale.get(), {z}}, fFiliale->UC3SPfad());

        QStringList aenderungen;
        // Only commands that change something on the server are kept; logins, listings and folder
        // changes may vary without breaking the test. "Brennwick" exists already, so no MKD is
        // expected.
        for (const QString &c : server.Journal())
            if (c.startsWith(QLatin1String("STOR ")) || c.startsWith(QLatin1String("DELE ")) || c.startsWith(QLatin1String("MKD ")))
                aenderungen << c;
        // The order is the point here. If the send breaks off in between, the stick holds
        // update.txt without update_ok.txt, which is the state that the row "Liste 550 nach den
        // Bildern" of ftpFehler expects.
        QCOMPARE(aenderungen, (QStringList{"STOR update.txt", "DELE Bild07.jpg", "STOR Bild01.jpg", "STOR Bild02.jpg",
                                           "STOR Lumadeck_Diashow.exe", "STOR Lumadeck_Diashow.exe.sig",
                                           "STOR update_ok.txt"}));

        // A newer local player does not replace the one on the stick.
        SchreibeDatei(fSpieler, "ELF-Spieler-2-neuer");
        // The journal and the counters go on from the first send: one STOR of the player after two
        // runs means the second left it out, and Gesendet reaches 2.
        lauf.SendeZiele(TZielAuswahl{fFiliale.get(), {z}}, fFiliale->UC3SPfad());
        QCOMPARE(server.Journal().count(QStringLiteral("STOR Lumadeck_Diashow.exe")), 1);
        QCOMPARE(LeseDatei(server.Root() + QStringLiteral("Lumadeck_Diashow.exe")), QByteArray("ELF-Spieler-1"));
        QCOMPARE(lauf.Gesendet(), 2);
    }

    // Faults after the login: the reason in the log under the target and in the one
    // message of the run, result False, connection closed, no password anywhere, no
    // completion marker or job file.
    void ftpFehler_data()
    {
        QTest::addColumn<QStringList>("fehler");
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("vorbereitung");
        // The trees list files, not empty folders. This is why "in" is missing from the lists
        // although most rows create it.
        QTest::addColumn<QStringList>("erwartet");
        // The failure comes late: images and AnzBilder.js are already up when the first job file
        // finds no folder "in". What has arrived stays there.
        QTest::newRow("Ordner in fehlt") << QStringList{} << int(wtUC3M) << "ohne-in"
                                         << QStringList{"Brennwick/AnzBilder.js", "Brennwick/Slide1.jpg", "Brennwick/Slide2.jpg"};
        QTest::newRow("MKD abgelehnt") << QStringList{"mkd-refuse"} << int(wtUC3M) << "" << QStringList{};
        // On a file system that tells upper from lower case, "brennwick" is not the folder the
        // sender needs. It cannot create its own either, so the target fails and the file in the
        // other folder stays untouched.
        QTest::newRow("Brennwick anders geschrieben") << QStringList{"mkd-refuse"} << int(wtUC3S) << "brennwick"
                                                      << QStringList{"brennwick/x.bmp"};
        // The missing player, signature and update_ok.txt show that a stick whose check fails
        // after the images is not marked as complete.
        QTest::newRow("Liste 550 nach den Bildern") << QStringList{"list-550=3"} << int(wtStick) << ""
                                                     << QStringList{"update.txt", "Brennwick/Bild01.jpg", "Brennwick/Bild02.jpg"};
        QTest::newRow("Verbindung bei STOR getrennt") << QStringList{"stor-drop"} << int(wtNetz) << "gross" << QStringList{"Bild1.jpg"};
        QTest::newRow("Server verstummt bei STOR") << QStringList{"silent-at=STOR"} << int(wtFreshbase) << "" << QStringList{};
        QTest::newRow("lokales Bild verschwunden") << QStringList{} << int(wtNetz) << "fehlt" << QStringList{"Bild1.jpg"};
        // A missing ZielFTP is an error and not a reason to create the folder, so nothing is
        // uploaded, not even to the login folder.
        QTest::newRow("ZielFTP fehlt") << QStringList{} << int(wtFreshbase) << "zielftp" << QStringList{};
    }
    void ftpFehler()
    {
        QFETCH(QStringList, fehler);
        QFETCH(int, typ);
        QFETCH(QString, vorbereitung);
        QFETCH(QStringList, erwartet);
        TFtpTestServer server(fehler);
        QVERIFY(server.Laeuft());
        // All other rows get the folder "in", so that their failure comes from the fault they are
        // named after.
        if (vorbereitung != QLatin1String("ohne-in"))
            QDir().mkpath(server.Root() + QStringLiteral("in"));
        if (vorbereitung == QLatin1String("brennwick")) {
            QDir().mkpath(server.Root() + QStringLiteral("brennwick"));
            SchreibeDatei(server.Root() + QStringLiteral("brennwick/x.bmp"), "x");
        }
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setBezeichnung(QStringLiteral("Ziel"));
        ziel->setWaageTyp(TWaagentypen(typ));
        ziel->setMaxBilder(2);
        if (vorbereitung == QLatin1String("zielftp"))
            ziel->setZielFTP(QStringLiteral("gibtsnicht"));
        SetzeKonto(*ziel, server);
        TFilialZiel *z = fFiliale->AddZiel(std::move(ziel));
        // The images must exist before one of them is removed or overwritten below. In both cases
        // it is the second, so the first still arrives and shows where the send stopped.
        QStringList bilder = MacheBilder(fFiliale->Bilderpfad(), 2);
        if (vorbereitung == QLatin1String("fehlt"))
            QFile::remove(bilder[1]);
        if (vorbereitung == QLatin1String("gross"))
            SchreibeDatei(bilder[1], QByteArray(8 * 1024 * 1024, 'g'));

        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(bilder);
        lauf.SendeZiele(TZielAuswahl{fFiliale.get(), {z}}, fFiliale->UC3SPfad());

        QCOMPARE(lauf.Fehlgeschlagen(), 1);
        QVERIFY(!ftp.Connected());
        // The type is written out because QCOMPARE needs the same type on both sides. The check
        // also guards the access to element 0, since a failed QCOMPARE leaves the function.
        QCOMPARE(lauf.Fehler().size(), size_t(1));
        // The wording differs from fault to fault, so the reason is taken from the run and the
        // test checks that message and log carry exactly the same text.
        const QString text = lauf.Fehler()[0].Grund;
        QVERIFY(!text.isEmpty());
        QCOMPARE(fUmgebung->Melder.Meldungen,
                 QStringList{QStringLiteral("1 von 1 Zielen haben ihre Bilder nicht bekommen:\n\nZiel \"Ziel\": ") + text});
        QCOMPARE(VorDerZusammenfassung(log.Zeilen()).last(), QStringLiteral("    - ") + text);
        for (const QString &zeile : log.Zeilen() + fUmgebung->Melder.Meldungen)
            QVERIFY2(!zeile.contains(TFtpTestServer::Passwort), qPrintable(zeile));
        QStringList baum = Baum(server.Root());
        if (vorbereitung == QLatin1String("gross")) // the torn upload may or may not have left its beginning
            baum.removeAll(QStringLiteral("Bild2.jpg"));
        QCOMPARE(baum, Sortiert(erwartet));
        // The job file of the failed target does not stay in the temporary folder.
        QVERIFY(!QFile::exists(Einstell->TempPfad() + TScripte::SlidedataDatei));
    }

    // A refused or unreachable connection raises from the sender; the send run
    // reports and logs it for that target and goes on with the next one.
    void verbindungsfehlerBetreffenNurIhrZiel_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::newRow("falsches Passwort") << "passwort";
        QTest::newRow("stummer Server") << "stumm";
        // Port + 65536 would reach the server if only its low 16 bits were used.
        QTest::newRow("Port über 65535") << "port";
    }
    void verbindungsfehlerBetreffenNurIhrZiel()
    {
        QFETCH(QString, fall);
        // The "login-echo" server is also used for the port row, where the login is right: if the
        // port were cut down to 16 bits, the send would succeed and the test would fail.
        TFtpTestServer server(fall == QLatin1String("stumm") ? QStringList{"silent"} : QStringList{"login-echo"});
        QVERIFY(server.Laeuft());
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setWaageTyp(wtUC3M);
        SetzeKonto(*ziel, server);
        if (fall == QLatin1String("port"))
            ziel->FTP().setPort(server.Port() + 65536); // right login: only the port is wrong
        else
            ziel->FTP().setPasswort(QStringLiteral("Falsch-9911"));
        TFilialZiel *z1 = fFiliale->AddZiel(std::move(ziel));
        auto zweites = std::make_unique<TFilialZiel>(fFiliale.get());
        // The second target is a file copy and needs no server, so it can succeed whatever happens
        // to the connection of the first.
        zweites->setZielTyp(ztDatei);
        zweites->setWaageTyp(wtNetz);
        const QString ordner = fUmgebung->Ordner(QStringLiteral("zweites"));
        zweites->setZielpfad(ordner);
        TFilialZiel *z2 = fFiliale->AddZiel(std::move(zweites));

        TFtpClient ftp;
        KurzeZeiten(ftp);
        // This has to follow KurzeZeiten, since the later value counts. The silent server accepts
        // the connection but never answers, so only a timeout can end that row.
        ftp.setReadTimeout(500);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setParallel(1); // the lines below are read in target order
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 2));
        QVERIFY_THROWS_EXCEPTION(TFtpFehler, TSende(ftp, log).ToFTP(*z1)); // the sender itself leaves it uncaught
        // The sender threw without writing a line, so the log lines checked below come from the
        // run alone.
        QVERIFY(log.Zeilen().isEmpty());
        lauf.SendeZiele(TZielAuswahl{fFiliale.get(), {z1, z2}}, fFiliale->UC3SPfad());
        // The target was given no Bezeichnung, which is why its name is empty in the log and in
        // the message.
        QCOMPARE(log.Zeilen().mid(0, 1), QStringList{"  Bilder für Ziel \"\" werden gesendet"});
        QCOMPARE(fUmgebung->Melder.Meldungen.size(), 1);
        QCOMPARE(lauf.Fehler().size(), size_t(1));
        const QString text = lauf.Fehler()[0].Grund;
        QVERIFY(!text.isEmpty());
        QVERIFY(fUmgebung->Melder.Meldungen.first().endsWith(QStringLiteral("Ziel \"\": ") + text));
        if (fall == QLatin1String("port"))
            QCOMPARE(text, QStringLiteral("Der Port %1 des FTP-Servers \"127.0.0.1\" ist ungültig (erlaubt sind 1 bis 65535).")
                               .arg(server.Port() + 65536));
        QCOMPARE(log.Zeile(1), QStringLiteral("    - ") + text);
        QVERIFY(!log.Zeilen().join(QLatin1Char('\n')).contains(QStringLiteral("Falsch-9911")));
        QVERIFY(!ftp.Connected());
        QCOMPARE(Baum(ordner), (QStringList{"Bild1.jpg", "Bild2.jpg"})); // the second target got its images
        QCOMPARE(lauf.Fehlgeschlagen(), 1);
        QCOMPARE(lauf.Gesendet(), 1);
    }

    void netzLayout_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QStringList>("erwartet");
        // Only the sender's own names go; the user's files stay.
        const QStringList bleibt{"unter/alt.jpg", "alt.jpg", ".versteckt", "ohneEndung"};
        QTest::newRow("UC3M") << int(wtUC3M) << bleibt + Nummeriert("Slide%d.jpg", 1, 3);
        // A file copy does not fill up a UC3S: three chosen images give three bitmaps although
        // MaxBilder is 10 in the test. Over FTP the same type repeats its images up to the limit.
        QTest::newRow("UC3S nur die gewählten") << int(wtUC3S) << bleibt + Nummeriert("Slide%d.bmp", 1, 3);
        QTest::newRow("Freshbase") << int(wtFreshbase) << bleibt + Nummeriert("Slide%d.jpg", 1, 3);
        QTest::newRow("Freshway") << int(wtFreshway) << bleibt + Nummeriert("Slide%d.jpg", 1, 3);
        QTest::newRow("Stick") << int(wtStick) << bleibt + Nummeriert("Bild%02d.jpg", 1, 3);
        QTest::newRow("Netz") << int(wtNetz) << bleibt + Nummeriert("Bild%d.jpg", 1, 3);
    }
    // File copy: names of the device type, only top-level files deleted, no job
    // files, markers or player program.
    void netzLayout()
    {
        QFETCH(int, typ);
        QFETCH(QStringList, erwartet);
        const QString freigabe = fUmgebung->Ordner(QStringLiteral("freigabe"));
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setWaageTyp(TWaagentypen(typ));
        ziel->setZielTyp(ztDatei);
        ziel->setMaxBilder(10);
        ziel->setFreigabeIP(freigabe);
        // The UC3S row names the target folder by its full path, the others by the relative
        // "ziel". The test then asks ZielPfadFull for the folder, so preparation and checks use
        // the one the sender writes to.
        ziel->setZielpfad(typ == wtUC3S ? freigabe : QStringLiteral("ziel"));
        TFilialZiel *z = fFiliale->AddZiel(std::move(ziel));
        const QString ordner = z->ZielPfadFull();
        // This also creates the target folder itself, without which the sender would refuse the
        // copy, as netzOrdnerFehlt shows.
        QDir().mkpath(ordner + QStringLiteral("unter"));
        SchreibeDatei(ordner + QStringLiteral("unter/alt.jpg"), "alt");
        SchreibeDatei(ordner + QStringLiteral("alt.jpg"), "alt");
        SchreibeDatei(ordner + QStringLiteral(".versteckt"), "alt");
        SchreibeDatei(ordner + QStringLiteral("ohneEndung"), "alt");

        TFtpClient ftp;
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 3));
        lauf.SendeZiele(TZielAuswahl{fFiliale.get(), {z}}, fFiliale->UC3SPfad());
        QCOMPARE(Baum(ordner), Sortiert(erwartet));
        QCOMPARE(lauf.Gesendet(), 1);
        const QString erstes = Waagetyp(TWaagentypen(typ)).ZielDateiname(1);
        QCOMPARE(LeseDatei(ordner + erstes), typ == wtUC3S ? BmpInhalt(1) : JpegInhalt(1));
        QCOMPARE(Baum(Einstell->TempPfad()), QStringList());
    }

    // A missing folder is found before the copy begins, so ToNetz answers false and leaves the
    // reason in Grund. Errors during the copy raise TDateiFehler instead, and a caller has to
    // handle both ways.
    void netzOrdnerFehlt()
    {
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setWaageTyp(wtNetz);
        const QString weg = fUmgebung->Home() + QStringLiteral("gibtsnicht/");
        ziel->setZielpfad(weg);
        TFtpClient ftp;
        TSendeLog log;
        TSende sende(ftp, log);
        sende.setSendeBilder(TSendeBilderRec{MacheBilder(fFiliale->Bilderpfad(), 1), {}});
        QVERIFY(!sende.ToNetz(*ziel));
        QCOMPARE(sende.Grund(), QStringLiteral("Verzeichnis \"%1\" existiert nicht oder ist zur Zeit nicht erreichbar.").arg(weg));
        QCOMPARE(log.Anzahl(), 0);
    }

    // A copy that fails (the name is taken by a folder, the source vanished) raises.
    void netzKopierfehlerWirft_data()
    {
        QTest::addColumn<bool>("quelleFehlt");
        QTest::newRow("Ziel belegt") << false;
        QTest::newRow("Quelle verschwunden") << true;
    }
    void netzKopierfehlerWirft()
    {
        QFETCH(bool, quelleFehlt);
        const QString ordner = fUmgebung->Ordner(QStringLiteral("ziel"));
        // A folder named like the first image takes its place, so that file cannot be written. The
        // row with the missing source uses the empty folder "leer" instead, so that the lost image
        // is its only fault.
        QDir().mkpath(ordner + QStringLiteral("Bild1.jpg"));
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setWaageTyp(wtNetz);
        ziel->setZielpfad(quelleFehlt ? fUmgebung->Ordner(QStringLiteral("leer")) : ordner);
        QStringList bilder = MacheBilder(fFiliale->Bilderpfad(), 1);
        if (quelleFehlt)
            QFile::remove(bilder[0]);
        TFtpClient ftp;
        TSendeLog log;
        TSende sende(ftp, log);
        sende.setSendeBilder(TSendeBilderRec{bilder, {}});
        QVERIFY_THROWS_EXCEPTION(TDateiFehler, sende.ToNetz(*ziel));
    }

    // Two digits are a minimum width and not a limit: 1 gives Bild01, 99 gives Bild99 and 100
    // gives Bild100. The count of 101 files shows that no name was used twice and that a file copy
    // adds no markers or player.
    void stickAbBild100Dreistellig()
    {
        const QString ordner = fUmgebung->Ordner(QStringLiteral("stick"));
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setWaageTyp(wtStick);
        ziel->setZielpfad(ordner);
        TFtpClient ftp;
        TSendeLog log;
        TSende sende(ftp, log);
        sende.setSendeBilder(TSendeBilderRec{MacheBilder(fFiliale->Bilderpfad(), 101), {}});
        QVERIFY(sende.ToNetz(*ziel));
        const QStringList baum = Baum(ordner);
        QCOMPARE(baum.size(), 101);
        QVERIFY(baum.contains(QStringLiteral("Bild01.jpg")));
        QVERIFY(baum.contains(QStringLiteral("Bild99.jpg")));
        QVERIFY(baum.contains(QStringLiteral("Bild100.jpg")));
        QCOMPARE(LeseDatei(ordner + QStringLiteral("Bild101.jpg")), JpegInhalt(101));
    }

    // One progress line, rewritten for every file.
    void fortschrittszeile()
    {
        const QString ordner = fUmgebung->Ordner(QStringLiteral("ziel"));
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setWaageTyp(wtNetz);
        ziel->setZielpfad(ordner);
        TFtpClient ftp;
        TSendeLog log;
        // This line takes index 0, so the progress line must be rewritten at index 1. A sender
        // that always wrote to the first line would be caught.
        log.Add(QStringLiteral("davor"));
        QStringList stufen;
        QList<int> zeilen;
        // Connected after the first Add and before the send, so that exactly the changes made by
        // the sender are recorded. The text is read at once because the next file overwrites it.
        connect(&log, &TSendeLog::ZeileGeaendert, this, [&](int i) {
            zeilen << i;
            stufen << log.Zeile(i);
        });
        TSende sende(ftp, log);
        sende.setSendeBilder(TSendeBilderRec{MacheBilder(fFiliale->Bilderpfad(), 7), {}});
        QVERIFY(sende.ToNetz(*ziel));
        QCOMPARE(stufen, Nummeriert("    - Kopiere %d von 7", 1, 7));
        // Seven changes, all at one index. The set removes the repeats, so any second index would
        // show up.
        QCOMPARE(QSet<int>(zeilen.begin(), zeilen.end()), QSet<int>{1});
        QCOMPARE(log.Zeilen(), (QStringList{"davor", "    - Kopiere 7 von 7", "    - Fertig mit kopieren.",
                                            "    - Geprüft: 7 von 7 Dateien angekommen."}));
    }


    // The password never goes into a text: a failed login's lines are built from the
    // parts that are not secret, so a password that is a word of the log (or the
    // server quoting it) changes no line of the log, the message or the status.
    void passwortNieImText_data()
    {
        QTest::addColumn<QString>("passwort");
        QTest::addColumn<QStringList>("fehler");
        // Each of these passwords also occurs in the target name "Bild-Ziel 1.jpg". Masking the
        // password by search and replace would damage that name: with "Bild" as password, the
        // first word would be gone. Each one runs with a plain server and with one that quotes the
        // login.
        for (const char *p : {"Bild", "Ziel", "jpg", "1"}) {
            QTest::addRow("%s", p) << QString::fromLatin1(p) << QStringList{};
            QTest::addRow("%s, vom Server zitiert", p) << QString::fromLatin1(p) << QStringList{"login-echo"};
        }
    }
    void passwortNieImText()
    {
        QFETCH(QString, passwort);
        QFETCH(QStringList, fehler);
        TFtpTestServer server(fehler);
        QVERIFY(server.Laeuft());
        auto ziel = std::make_unique<TFilialZiel>(fFiliale.get());
        ziel->setBezeichnung(QStringLiteral("Bild-Ziel 1.jpg"));
        ziel->setWaageTyp(wtStick);
        SetzeKonto(*ziel, server);
        // SetzeKonto fills in the account, so the password under test has to be set after it.
        ziel->FTP().setPasswort(passwort);
        TFilialZiel *z = fFiliale->AddZiel(std::move(ziel));
        TFtpClient ftp;
        KurzeZeiten(ftp);
        TSendeLog log;
        TSendeLauf lauf(ftp, log);
        lauf.setBilder(MacheBilder(fFiliale->Bilderpfad(), 1));
        lauf.SendeZiele(TZielAuswahl{fFiliale.get(), {z}}, fFiliale->UC3SPfad());
        // The reason is made of host, port, user name and reply code. The server's own text is
        // left out, so the expected line is the same whether or not the server quotes the
        // password.
        const QString grund = QStringLiteral("Der FTP-Server \"127.0.0.1:%1\" lehnt die Anmeldung als \"waage\" ab (Antwort 530).")
                                  .arg(server.Port());
        QCOMPARE(log.Zeilen(), (QStringList{"  Bilder für Ziel \"Bild-Ziel 1.jpg\" werden gesendet", "    - " + grund,
                                            "0 von 1 Zielen gesendet und geprüft.",
                                            "  Fehlgeschlagen: Ziel \"Bild-Ziel 1.jpg\": " + grund}));
        QCOMPARE(fUmgebung->Melder.Meldungen,
                 QStringList{"1 von 1 Zielen haben ihre Bilder nicht bekommen:\n\nZiel \"Bild-Ziel 1.jpg\": " + grund});
        TSendeStatus status;
        // The status is read back with a new object, so the reason checked here is the stored one.
        // The pointer for the target is tested before it is used.
        QVERIFY(status.Lies());
        QVERIFY(status.Status(*z));
        QCOMPARE(status.Status(*z)->Grund, grund);
    }

private:
    // Built in init and released in cleanup, so no test sees files or settings that another has
    // left behind.
    std::unique_ptr<TTestUmgebung> fUmgebung;
    std::unique_ptr<TFiliale> fFiliale;
    // Path of the local player file. stickProtokoll writes other content there to imitate a newer
    // player between two sends.
    QString fSpieler;
};

QTEST_GUILESS_MAIN(TstSende)
#include "tst_sende.moc"
