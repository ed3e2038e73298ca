/*
 * Runs the settings object TEinstell against a throwaway program folder and checks what it reads,
 * creates, writes and reports. A test usually writes Lumadeck.ini first, then constructs a
 * TEinstell, which reads the file in its constructor, and compares the getters or the files on
 * disk afterwards. init() sets the program folder before the object is built; cleanup() undoes the
 * state shared by the whole process, namely the global Einstell, the program folder and
 * LUMADECK_SHARE. The last tests leave the files aside and check small helpers, above all the
 * address line that TAdresse builds from a list of field codes.
 */
#include "common/testmelder.h"
#include "einstell.h"
#include "inifile.h"
#include "programmpfad.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstEinstell : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> fHome;
    // Ends in a separator, so the tests can append file and folder names directly; ProgrammPfad()
    // is expected in the same form.
    QString Home() const { return MitTrenner(fHome->path()); }
    void SchreibeIni(const QByteArray &aInhalt)
    {
        // WriteOnly truncates, so each call replaces the whole file. The bytes go out unchanged,
        // which leaves line ends and encoding to the test, and f closes at the end of the
        // function, before a TEinstell reads. A failed QVERIFY in here leaves just this helper;
        // the calling test runs on.
        QFile f(Home() + "Lumadeck.ini");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(aInhalt);
    }
    // The data that accompany the program: a share folder of the test's own.
    static void MitgebrachteDaten(const QTemporaryDir &aShare)
    {
        QVERIFY(QDir().mkpath(aShare.path() + "/Daten"));
        QFile laufschrift(aShare.path() + "/Daten/Laufschrift.dat");
        QVERIFY(laufschrift.open(QIODevice::WriteOnly));
        // The variable belongs to the process and not to the test. cleanup() removes it, otherwise
        // the next test would be pointed at a share folder that has gone with its QTemporaryDir.
        qputenv("LUMADECK_SHARE", aShare.path().toUtf8());
    }
    // Splits at CR LF, so a file written with bare line feeds comes back as one long entry and
    // fails the comparison. Blank lines are dropped, and a file that can't be opened gives an
    // empty list.
    static QStringList Zeilen(const QString &aDatei)
    {
        QFile f(aDatei);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }

private slots:
    // Runs once, before the first init(). It moves the configuration folder, where the key for the
    // passwords is kept, out of the user's own one.
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QDir::tempPath().toUtf8() + "/lumadeck-tst-einstell-config"); }
    void init()
    {
        // The new folder exists before the old one is deleted by the assignment, so two tests in a
        // row can't get the same path. Every data row gets its own folder too.
        fHome = std::make_unique<QTemporaryDir>();
        SetzeProgrammOrdner(fHome->path());
    }
    void cleanup()
    {
        // Tests that leave the global pointer null pass through here without effect. Deletion
        // comes before the program folder is reset, because the destructor still saves changed
        // lists.
        delete Einstell;
        Einstell = nullptr;
        SetzeProgrammOrdner(QString());
        qunsetenv("LUMADECK_SHARE");
    }

    void vorgabenOhneDatei()
    {
        // The fresh folder holds no Lumadeck.ini, so what follows are the built-in defaults. A
        // default changed in TEinstell has to be changed here and in the expected file of the next
        // test.
        TEinstell e;
        QCOMPARE(e.ProgrammPfad(), Home());
        QCOMPARE(e.IniDatei(), Home() + "Lumadeck.ini");
        QVERIFY(e.FirstStart());
        // QRect takes x, y, width and height. The pair of -1 is therefore the stored position,
        // written to the file as Links=-1 and Oben=-1.
        QCOMPARE(e.MainSize(), QRect(-1, -1, 1280, 1024));
        QCOMPARE(e.DiashowZeit(), 5);
        QVERIFY(e.UseImport());
        QCOMPARE(e.FilialeWahl(), 0);
        QCOMPARE(e.BibliothekFirma(), QString());
        QVERIFY(e.UseBrennwickDB());
        QVERIFY(!e.KleineTumbnails());
        QVERIFY(e.Mehrspaltig());
        QCOMPARE(e.Bildbearbeitung(), QString());
        // Just the end is compared, as the folder in front depends on where the test executable
        // lies. Einstell_Diashow() gives the full path for the comparison of the saved file.
        QVERIFY(e.Diashow().endsWith("/Lumadeck_Diashow"));
        QCOMPARE(e.MaxBilderWaage(), 30);
        QCOMPARE(e.TransUC3(), QString());
        // Colours are given in decimal because the ini file stores them that way, for example
        // AltClrListen=14482135.
        QCOMPARE(e.AltClrListen(), TColor(14482135));
        QCOMPARE(e.AltClrListen2(), TColor(16772846));
        QCOMPARE(e.ClrSplitter(), TColor(10789024));
        QCOMPARE(e.BildFormat(), bfQuer);
        QCOMPARE(e.BildSplitter(), 150);
        QCOMPARE(e.Splitter2(), 315);
        QVERIFY(e.ZeigeLauftext());
        QCOMPARE(e.BildwahlSize(), QRect(-1, -1, 800, 600));
        QCOMPARE(e.BildwahlSize2(), QRect(-1, -1, 890, 470));
        const TEditorEinstell &ed = *e.Editor();
        QCOMPARE(ed.Size(), QRect(-1, -1, 1280, 1024));
        QCOMPARE(ed.Splitter(), 240);
        QCOMPARE(ed.Zoom(), 50);
        QVERIFY(ed.Raster());
        QCOMPARE(ed.RasterSize(), 10);
        QVERIFY(ed.RasterAnzeigen());
        QCOMPARE(ed.Textfarbe(), TColor(8388608));
        QCOMPARE(ed.Textgroesse(), 20);
        QCOMPARE(ed.Fontname(), QString("Arial"));
        QVERIFY(ed.AskDelete());
        QVERIFY(!ed.AutoVorschau());
        QCOMPARE(ed.DlgHintergrund(), QPoint(-1, -1));
        QCOMPARE(ed.DlgText(), QPoint(-1, -1));
        QCOMPARE(ed.DlgBild(), QPoint(-1, -1));
        QCOMPARE(ed.DlgLinie(), QPoint(-1, -1));
        QCOMPARE(e.Firma()->Name(), QString("Brennwick Factory GmbH"));
        QCOMPARE(e.Firma()->Adresse().Trenner(), QString("•"));
        QCOMPARE(e.Firma()->Adresse().Format(), QString("0"));
        QCOMPARE(e.Firma()->Adresse().FullText(), QString()); // an unchanged format builds nothing
        // The seven data folders exist.
        for (const QString &p : {e.ProgrammPfad(), e.DatenPfad(), e.ScriptPfad(), e.BibliotheksPfad(), e.TempPfad(),
                                 e.FilialenPfad(), e.AblagePfad()})
            QVERIFY2(QDir(p).exists(), qPrintable(p));
        QCOMPARE(e.DatenPfad(), Home() + "Daten/");
        QCOMPARE(e.ScriptPfad(), Home() + "Daten/Scripte/");
        QCOMPARE(e.FilialenPfad(), Home() + "Filialen/");
        QCOMPARE(e.AblagePfad(), Home() + "Ablagen/");
        // A missing branch list yields one branch with one target.
        QCOMPARE(e.Filialen()->Anzahl(), 1);
        QCOMPARE(e.Filialen()->Filialen()[0]->AnzahlZiele(), 1);
        QCOMPARE(e.Ablagen()->Anzahl(), 0);
    }

    void speichernInDerFestenReihenfolge()
    {
        {
            // The inner block destroys this object before the file is examined. The file comes
            // from Save2Ini(); the destructor doesn't write the settings.
            TEinstell e;
            e.setFirstStart(false);
            e.setMainSize(QRect(10, 20, 1000, 700));
            e.Firma()->setName("Muster GmbH");
            // The brackets enclose the separator and are stored with it, which keeps the blanks at
            // both ends. TrennerInUse() later returns what stands between them: "[ - ]" becomes "
            // - ".
            e.Firma()->Adresse().setTrenner("[ - ]");
            e.Save2Ini();
        }
        const QStringList z = Zeilen(Home() + "Lumadeck.ini");
        // The whole file is compared, so a key that is added, renamed or moved fails here. Keys
        // that were never set appear with their defaults, and empty texts are written as a bare
        // "Logo=". The default bfQuer shows up as BildFormat=1.
        const QStringList erwartet{
            "[Main]", "Links=10", "Oben=20", "Breit=1000", "Hoch=700", "DiashowZeit=5", "UseImport=1", "FilialeWahl=0",
            "BibliothekFirma=", "UseBrennwickDB=1", "KleineTumbnails=0", "Mehrspaltig=1", "Bildbearbeitung=",
            "Diashow=" + Einstell_Diashow(), "MaxBilderWaage=30", "TransUC3=", "AltClrListen=14482135",
            "AltClrListen2=16772846", "ClrSplitter=10789024", "BildFormat=1", "BildSplitter=150", "Splitter2=315",
            "Lauftext=1", "FirstStart=0", "[Bildwahl]", "Links=-1", "Oben=-1", "Breit=800", "Hoch=600", "[Bildwahl2]",
            "Links=-1", "Oben=-1", "Breit=890", "Hoch=470", "[Pfade]", "Daten=" + Home() + "Daten/", "[Editor]",
            "Links=-1", "Oben=-1", "Breit=1280", "Hoch=1024", "Splitter=240", "Zoom=50", "Raster=1", "RasterSize=10",
            "RasterAnzeigen=1", "Textfarbe=8388608", "Textgroesse=20", "Fontname=Arial", "AskDelete=1",
            "AutoVorschau=0", "HintergrundX=-1", "HintergrundY=-1", "BildX=-1", "BildY=-1", "TextX=-1", "TextY=-1",
            "LinieX=-1", "LinieY=-1", "[Firma]", "Firmenname=Muster GmbH", "Logo=", "PLZ=", "Ort=", "Strasse=",
            "HausNr=", "Telefon=", "Mobil=", "Internet=", "Mail=", "AdressTrenner=[ - ]", "Adresszeile=0", "[Extras]",
            "Absender=", "WebLink=", "NachSendenPruefen=1", "NetzscanZeit=120"};
        QCOMPARE(z, erwartet);
        // Read back: FirstStart stays 0 from now on, the separator keeps its blanks.
        TEinstell e2;
        QVERIFY(!e2.FirstStart());
        QCOMPARE(e2.MainSize(), QRect(10, 20, 1000, 700));
        QCOMPARE(e2.Firma()->Adresse().TrennerInUse(), QString(" - "));
        QVERIFY(e2.PruefeNachSenden());
        // Replaces the file while e2 is still alive, which is harmless as e2 has already read it.
        // The temporary TEinstell in the next line reads the new content, where 0 must switch off
        // what was on by default.
        SchreibeIni("[Extras]\r\nNachSendenPruefen=0\r\n");
        QVERIFY(!TEinstell().PruefeNachSenden());
    }

    void unbekannteSchluesselUndSektionen()
    {
        SchreibeIni("[Main]\r\nAlt=1\r\nDiashowZeit=9\r\n[Fremd]\r\nbleibt=ja\r\n");
        {
            TEinstell e;
            // Proves that the file was read at all. Without it, the missing key below could just
            // as well come from a file that was ignored.
            QCOMPARE(e.DiashowZeit(), 9);
            e.Save2Ini();
        }
        TIniFile ini(Home() + "Lumadeck.ini");
        QVERIFY(!ini.ValueExists("Main", "Alt"));           // lost from [Main]
        QCOMPARE(ini.ReadString("Fremd", "bleibt", ""), QString("ja")); // other sections stay
    }

    void datenOrdnerVerschoben_data()
    {
        // Qt Test calls the function of the same name without "_data" once per row, with init()
        // and cleanup() around each call.
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("fehlt") << false;
        QTest::newRow("vorhanden") << true;
    }
    void datenOrdnerVerschoben()
    {
        // A data folder moved out of the program folder is used as written, but
        // reading the settings neither makes it nor copies the program's data into it.
        QFETCH(bool, vorhanden);
        // Both folders lie outside the program folder. They are declared before e and so are
        // removed after it, when nothing uses them any more.
        QTemporaryDir anderswo, share;
        MitgebrachteDaten(share);
        const QString daten = anderswo.path() + "/D/";
        if (vorhanden)
            QVERIFY(QDir().mkpath(daten));
        SchreibeIni("[Pfade]\r\nDaten=" + daten.toUtf8() + "\r\n");
        // Must exist before e, since the message about a missing data folder is raised while the
        // constructor reads the settings.
        TTestMelder melder;
        TEinstell e;
        QCOMPARE(e.DatenPfad(), daten);
        QCOMPARE(e.ScriptPfad(), daten + "Scripte/");
        // Hidden entries are listed too. With a missing folder the list must stay empty, which
        // also rules out that D was made on the way to D/Scripte.
        QCOMPARE(QDir(anderswo.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 vorhanden ? QStringList{"D"} : QStringList());
        if (vorhanden)
            QVERIFY(QDir(daten).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        // A missing one is said once; an existing one is simply used.
        QCOMPARE(melder.Meldungen.size(), vorhanden ? 0 : 1);
        if (!vorhanden)
            QVERIFY(melder.Meldungen[0].second.contains(QDir::toNativeSeparators(daten)));
        // Moving the data folder takes Scripte along, but library and temporary folder stay below
        // the program folder.
        QCOMPARE(e.BibliotheksPfad(), Home() + "Bibliothek/");
        QCOMPARE(e.TempPfad(), Home() + "Temp/");
    }

    void relativerDatenOrdner_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("ordner"); // below the program folder
        QTest::addColumn<bool>("angelegt");
        QTest::newRow("unterordner") << "Eigene/Daten/" << "Eigene/Daten/" << true;
        QTest::newRow("ohne trenner") << "Eigene" << "Eigene/" << true;
        // The entry is joined to the program folder and then shortened: "./Eigene/../Daten2/"
        // loses "." and the pair "Eigene/..", which leaves "Daten2/". Eigene needn't exist for
        // that.
        QTest::newRow("punkt") << "./Eigene/../Daten2/" << "Daten2/" << true;
        // Upwards out of the program folder: somewhere else, so nothing is made there
        // ("@" is the program folder's name, so the place is this test's own).
        QTest::newRow("hinauf") << "../@-Draussen/" << "../@-Draussen/" << false;
    }
    void relativerDatenOrdner()
    {
        // Relative to the program folder, never to the folder the program was started in.
        QFETCH(QString, eintrag);
        QFETCH(QString, ordner);
        QFETCH(bool, angelegt);
        // Taken from the path without a closing separator, as fileName() would be empty for
        // Home(). With a program folder /tmp/abc, "../@-Draussen/" becomes "../abc-Draussen/" and
        // finally /tmp/abc-Draussen.
        const QString name = QFileInfo(fHome->path()).fileName();
        eintrag.replace("@", name);
        ordner.replace("@", name);
        // Whatever a faulty reading made outside the program folder goes again.
        struct TWeg {
            QString Ordner;
            // Done in a destructor because a failed QVERIFY or QCOMPARE returns from the test at
            // once and would skip a removal at its end.
            ~TWeg() { QDir(Ordner).removeRecursively(); }
        } weg{QDir::cleanPath(Home() + ordner)};
        // The place must be free beforehand. Otherwise the later check that nothing was made there
        // would say nothing about the reading.
        if (!angelegt)
            QVERIFY(!QFileInfo::exists(weg.Ordner));
        QTemporaryDir share, arbeit;
        MitgebrachteDaten(share);
        const QString vorher = QDir::currentPath();
        struct TZurueck {
            QString Ordner;
            // zurueck is declared after arbeit and therefore destroyed first, so the process has
            // left that folder before it is removed, even when a check fails halfway.
            ~TZurueck() { QDir::setCurrent(Ordner); }
        } zurueck{vorher};
        QVERIFY(QDir::setCurrent(arbeit.path()));
        SchreibeIni("[Pfade]\r\nDaten=" + eintrag.toUtf8() + "\r\n");
        TTestMelder melder;
        {
            TEinstell e;
            // cleanPath() strips the closing separator and MitTrenner() puts it back, so an entry
            // without one, such as "Eigene", is expected as "Eigene/".
            QCOMPARE(e.DatenPfad(), MitTrenner(QDir::cleanPath(Home() + ordner)));
            QCOMPARE(QDir(e.DatenPfad()).exists(), angelegt);
            QCOMPARE(QDir(e.ScriptPfad()).exists(), angelegt);
            QCOMPARE(QFile::exists(e.DatenPfad() + "Laufschrift.dat"), angelegt); // copied only into its own
        }
        QVERIFY(QDir::setCurrent(vorher));
        // The working folder was set to an empty one for this: an entry resolved against it would
        // have left a folder here.
        QVERIFY(QDir(arbeit.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        // The three rows inside the program folder get their folder made silently. The one outside
        // is missing and is reported once.
        QCOMPARE(melder.Meldungen.size(), angelegt ? 0 : 1);
    }

    void programmeUndUngueltigeWerte()
    {
        // An empty file is enough, since the test asks just whether the path is kept once a file
        // exists there.
        QFile prog(Home() + "uctrans");
        QVERIFY(prog.open(QIODevice::WriteOnly));
        prog.close();
        // Three unusable values at once: a program that doesn't exist, an empty player path and a
        // number outside the picture formats. The first is read as empty, the other two fall back
        // to their defaults.
        SchreibeIni("[Main]\r\nTransUC3=" + Home().toUtf8() + "fehlt.exe\r\nDiashow=\r\nBildFormat=17\r\n");
        {
            TEinstell e;
            QCOMPARE(e.TransUC3(), QString()); // a missing file is read as empty
            QVERIFY(!e.Diashow().isEmpty());
            QCOMPARE(e.BildFormat(), bfQuer);
        }
        SchreibeIni("[Main]\r\nTransUC3=" + Home().toUtf8() + "uctrans\r\n");
        TEinstell e;
        QCOMPARE(e.TransUC3(), Home() + "uctrans");
    }

    void kaputteDateienStartenMitVorgaben()
    {
        QByteArray muell(2000, '\0');
        // Gives the same bytes in every run. As 131 is odd, each stretch of 256 steps yields all
        // 256 byte values, so zero bytes, line ends and brackets are among them.
        for (int i = 0; i < muell.size(); ++i)
            muell[i] = char((i * 131) ^ 0x5A);
        SchreibeIni(muell);
        QDir().mkpath(Home() + "Filialen");
        QFile f(Home() + "Filialen/Filialen.dat");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(muell.left(777));
        // f stays in scope to the end of the test, so it has to be closed by hand; otherwise the
        // bytes could still sit in its buffer when TEinstell reads.
        f.close();
        TEinstell e;
        QCOMPARE(e.DiashowZeit(), 5);
        QCOMPARE(e.Filialen()->Anzahl(), 1);
    }

    void zerstoerenSpeichertGeaenderteListen()
    {
        // On the heap, because the delete below is the step under test.
        auto *e = new TEinstell;
        // Index 0 exists because a missing list yields one branch. In the file the count starts at
        // 1, so this name is found under Bez1. The list is marked as changed explicitly, as the
        // destructor saves changed lists.
        e->Filialen()->Filialen()[0]->setBezeichnung("Nord");
        e->Filialen()->setGeaendert(true);
        auto a = std::make_unique<TAblage>();
        a->setName("Winter");
        e->Ablagen()->Ablagen().push_back(std::move(a));
        e->Ablagen()->setGeaendert(true);
        delete e;
        QCOMPARE(TIniFile(Home() + "Filialen/Filialen.dat").ReadString("Filialen", "Bez1", ""), QString("Nord"));
        QCOMPARE(TIniFile(Home() + "Ablagen/Ablage.dat").ReadString("Ablage", "Name1", ""), QString("Winter"));
        QVERIFY(!QFile::exists(Home() + "Lumadeck.ini")); // the settings file is the main window's business
    }

    void zerstoerenMitUnbrauchbaremTresor()
    {
        // The key folder lies below a regular file: no password can be protected. The
        // end of the run reports it and leaves the list as it was, instead of ending
        // in terminate() with a half-written file.
        QDir().mkpath(Home() + "Filialen");
        const QByteArray alt("[Filialen]\r\nAnzahl=3\r\nBez1=Nord\r\nPwd1_1=a\r\nBez2=Mitte\r\nPwd2_1=b\r\n"
                             "Bez3=Sued\r\nPwd3_1=c\r\n");
        {
            QFile f(Home() + "Filialen/Filialen.dat");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(alt);
        }
        // A regular file takes the name Lumadeck, under which the key folder would have to be
        // made, so no key can be stored or read.
        QTemporaryDir konfig;
        {
            QFile blockiert(konfig.filePath("Lumadeck"));
            QVERIFY(blockiert.open(QIODevice::WriteOnly));
        }
        // The variable is put back right after the delete and before the checks, so a failing
        // check can't leave the blocked folder to later tests.
        const QByteArray vorher = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", konfig.path().toUtf8());
        TTestMelder melder;
        auto *e = new TEinstell;
        e->Filialen()->Filialen()[1]->setBezeichnung("Neu");
        e->Filialen()->setGeaendert(true);
        delete e;
        qputenv("XDG_CONFIG_HOME", vorher);
        QFile f(Home() + "Filialen/Filialen.dat");
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Byte for byte the old content: neither the new name "Neu" nor a part of the new file may
        // have reached the disk.
        QCOMPARE(f.readAll(), alt);
        QCOMPARE(melder.Meldungen.size(), 1);
        QVERIFY(melder.Meldungen[0].second.contains("nicht gespeichert"));
    }

    void bibliotheksnameBleibtImBibliotheksordner_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ordner");
        // Characters that could leave the folder are replaced one for one: the two dots and the
        // slash of "../x" give "___x". Blanks inside a name stay, and an empty name means the
        // library folder itself.
        QTest::newRow("hoch") << "../x" << "Bibliothek/___x/";
        QTest::newRow("unterordner") << "a/b" << "Bibliothek/a_b/";
        QTest::newRow("mit blank") << "Filiale Nord" << "Bibliothek/Filiale Nord/";
        QTest::newRow("leer") << "" << "Bibliothek/";
    }
    void bibliotheksnameBleibtImBibliotheksordner()
    {
        QFETCH(QString, name);
        QFETCH(QString, ordner);
        SchreibeIni("[Main]\nBibliothekFirma=" + name.toUtf8() + "\n");
        TEinstell e;
        QCOMPARE(e.FirmaBibliotheksPfadFull(), Home() + ordner);
    }

    void ersterStart()
    {
        // Uses the global pointer, because FuehreErstenStartAus() replaces the object behind it.
        // cleanup() deletes the new one.
        Einstell = new TEinstell;
        QVERIFY(Einstell->FirstStart());
        bool dialogLief = false;
        FuehreErstenStartAus([&] {
            // The old object must be gone while the dialog writes, so that it can't save its old
            // state over the new files. A QVERIFY failing in here leaves just the lambda;
            // dialogLief then stays false and the check after the call catches it.
            QVERIFY(Einstell == nullptr);
            dialogLief = true;
            TIniFile ini(Home() + "Lumadeck.ini");
            ini.WriteBool("Main", "FirstStart", false);
            ini.WriteString("Main", "BibliothekFirma", "Filiale Nord");
            TIniFile filialen(Home() + "Filialen/Filialen.dat");
            filialen.WriteString("Filialen", "BilderDir1", Home() + "Filialen/Standard/");
            filialen.WriteInteger("Filialen", "BilderAnz1", 3);
        });
        QVERIFY(dialogLief);
        QVERIFY(Einstell);
        QVERIFY(!Einstell->FirstStart());
        QVERIFY(QDir(Home() + "Bibliothek/Filiale Nord").exists());
        // The dialog wrote neither Anzahl nor Bez1. The count then defaults to one, so branch 1 is
        // read with its folder and its three pictures, but without a name.
        TFiliale &f = *Einstell->Filialen()->Filialen()[0];
        QCOMPARE(f.Bezeichnung(), QString());
        QCOMPARE(f.Bilderpfad(), Home() + "Filialen/Standard/");
        QCOMPARE(f.Bilder(), 3);
        // The first-start dialog makes the folder; reading the list only names it.
        QCOMPARE(f.Thumbnailpfad(), Home() + "Filialen/Standard/Thumbnail/");
    }

    void leerenBehaeltFormatUndEditTyp()
    {
        TFiliale f;
        TFilialeAblage fa;
        // f lives on the stack, so Leeren() may drop this pointer but must not delete what it
        // points to.
        fa.Filiale = &f;
        fa.FilialId = 3;
        fa.Typ = 1;
        fa.Bildformat = bfHoch;
        fa.EditTyp = eetCopy;
        fa.Leeren();
        QCOMPARE(fa.Filiale, nullptr);
        QCOMPARE(fa.FilialId, -1);
        QCOMPARE(fa.AblageId, -1);
        QCOMPARE(fa.Typ, 0);
        QCOMPARE(fa.Bildformat, bfHoch);
        QCOMPARE(fa.EditTyp, eetCopy);
    }

    void waagentypenListe()
    {
        QStringList namen;
        std::vector<int> typen;
        // An old entry, to show that the lists are filled anew and not appended to. Both run in
        // parallel: typen[i] belongs to namen[i].
        namen << "alt";
        TEinstell::WaagentypenText2Liste(namen, typen);
        QCOMPARE(namen, QStringList({"UC3M", "UC3S", "Freshbase", "Freshway", "PC-Stick", "Dateisystem"}));
        QCOMPARE(typen, std::vector<int>({0, 1, 2, 3, 4, 5}));
    }

    void adresszeileAusFeindlicherDatei()
    {
        // 100 000 times a field of 10 000 characters would be two gigabytes of text.
        TFirma f;
        // The name has to be set before the format, because setFormat() is what builds the line.
        f.setName(QString(10000, 'N'));
        QString format = QStringLiteral("0");
        for (int i = 1; i < 100000; ++i)
            format += QStringLiteral(",0");
        f.Adresse().setFormat(format);
        // The line is cut short and not thrown away: it stays below five million characters, yet
        // begins with at least two complete names of 10 000 characters.
        QVERIFY(f.Adresse().FullText().size() < 5000000);
        QVERIFY(f.Adresse().FullText().startsWith(QString(20000, 'N')));
    }

    void adresszeile_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("trenner");
        QTest::addColumn<QString>("zeile");
        // Read code by code: 0 is the name, 9 the separator without its brackets, 1 the street, 10
        // a blank and 2 the house number.
        QTest::newRow("beispiel") << "0,9,1,10,2" << "[ • ]" << "Muster GmbH • Hauptstr. 5";
        QTest::newRow("zwei trenner") << "9,9" << "[-]" << "--";
        QTest::newRow("leerzeichen") << "10" << "x" << " ";
        QTest::newRow("leere klammern") << "9" << "[]" << "";
        QTest::newRow("eine klammer") << "9" << "[" << "";
        QTest::newRow("ohne klammern") << "9" << "/" << "/";
        // 11 stands for no field and is skipped, as is the "x" two rows further down; the codes
        // around them still count.
        QTest::newRow("code ueber 10") << "0,11,4" << "" << "Muster GmbHKassel";
        QTest::newRow("blanks und anfuehrungszeichen") << "0 \"10\" 3" << "" << "Muster GmbH 34117";
        QTest::newRow("kein zahlwert") << "0,x,4" << "" << "Muster GmbHKassel";
        QTest::newRow("alle felder") << "0,1,2,3,4,5,6,7,8" << "" << "Muster GmbHHauptstr.534117Kassel0561 12web.demail0170";
    }
    void adresszeile()
    {
        QFETCH(QString, format);
        QFETCH(QString, trenner);
        QFETCH(QString, zeile);
        TFirma f;
        f.setName("Muster GmbH");
        f.setStrasse("Hauptstr.");
        f.setHausNr("5");
        f.setPLZ("34117");
        f.setOrt("Kassel");
        f.setTelefon("0561 12");
        f.setInternet("web.de");
        f.setMail("mail");
        f.setMobil("0170");
        f.Adresse().setTrenner(trenner);
        // Set last, as the line is built here from the values the company holds at this moment.
        f.Adresse().setFormat(format);
        QCOMPARE(f.Adresse().FullText(), zeile);
        // Writing the same format again does not rebuild the line.
        f.setName("Anders");
        f.Adresse().setFormat(format);
        QCOMPARE(f.Adresse().FullText(), zeile);
        // By now the company is called "Anders", so an equal text shows that Assign() takes over
        // the finished line and doesn't build it again. The pointer to the company is taken over
        // as well.
        TAdresse kopie(nullptr);
        kopie.Assign(f.Adresse());
        QCOMPARE(kopie.FullText(), zeile);
        QCOMPARE(kopie.Firma(), &f);
        QCOMPARE(AdressFelderNamen()[afTrenner], QString("Trennzeichen"));
    }

private:
    static QString Einstell_Diashow()
    {
        // The player is looked for in the program folder, else beside the executable.
        return QCoreApplication::applicationDirPath() + "/Lumadeck_Diashow";
    }
};

// Creates the application object that applicationDirPath() relies on. The moc file has to be
// included below, because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TstEinstell)
#include "tst_einstell.moc"
