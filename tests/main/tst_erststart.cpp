// The first start: the dialog's enabling and the three files it writes, the sample
// image sets, and the settings read afterwards.
#include "common/testmelder.h"
#include "einstell.h"
#include "erststart.h"
#include "inifile.h"
#include "main/testhome.h"
#include "programmpfad.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The first three tests check the dialog and TErstStartDaten::Schreibe on their own, without
// Einstell. The others run the whole step: they set the program folder, create the global
// Einstell, and give FuehreErstenStartAus a function that writes the data in place of the dialog.
// Each test works in a temporary folder of its own.
class TstErstStart : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row, also after a failed one, so
    // no test inherits the program folder of the one before.
    void cleanup() { SetzeProgrammOrdner(QString()); }

    // The button depends on three inputs: company, library name and picture format. Each is
    // emptied while the other two are filled, so a disabled button can be traced to that one
    // input.
    void schliessenNurVollstaendig()
    {
        TErstStartDlg dlg;
        QCOMPARE(dlg.edBibliothek->text(), QStringLiteral("Standard"));
        QCOMPARE(dlg.cbbBildFormat->currentText(), QStringLiteral("Querformat"));
        QCOMPARE(dlg.edBibliothek->maxLength(), 40);
        // Library and format start with usable defaults; only the empty company name keeps the
        // dialog from closing.
        QVERIFY(!dlg.btnClose->isEnabled());
        QTest::keyClicks(dlg.edFirma, QStringLiteral("Muster GmbH"));
        QVERIFY(dlg.btnClose->isEnabled());
        dlg.edBibliothek->clear();
        QVERIFY(!dlg.btnClose->isEnabled());
        dlg.edBibliothek->setText(QStringLiteral("Filiale Nord"));
        QVERIFY(dlg.btnClose->isEnabled());
        // Index -1 leaves the combo box without a selection, the one way the format can be
        // missing.
        dlg.cbbBildFormat->setCurrentIndex(-1);
        QVERIFY(!dlg.btnClose->isEnabled());
        // The enum value serves as the index, and Daten() must return the same number below. The
        // order of the entries in the combo box therefore has to follow the enum.
        dlg.cbbBildFormat->setCurrentIndex(bfHoch);
        QVERIFY(dlg.btnClose->isEnabled());
        const TErstStartDaten d = dlg.Daten();
        QCOMPARE(d.Firma, QStringLiteral("Muster GmbH"));
        QCOMPARE(d.BildFormat, int(bfHoch));
        // No input above touches this value; it is the default that the dialog hands on.
        QCOMPARE(d.MaxBilderWaage, 30);
    }

    void dreiDateien()
    {
        QTemporaryDir home;
        const QString h = home.path() + QLatin1Char('/');
        // QFile creates no folders, so Daten/ must exist before the library list can be written
        // into it.
        QDir().mkpath(h + QStringLiteral("Daten"));
        {
            QFile bib(h + QStringLiteral("Daten/Bib_Hintergrund.dat"));
            QVERIFY(bib.open(QIODevice::WriteOnly));
            // One ordinary line and one with the placeholder on both sides of the "=". The
            // ordinary one must survive unchanged, including its CR LF.
            bib.write("Muster=Hintergrund/Muster\r\n%Firma%=%Firma%\r\n");
        }
        {
            // Keys the dialog does not write stay as they are.
            TIniFile ini(h + QStringLiteral("Lumadeck.ini"));
            ini.WriteInteger(QStringLiteral("Main"), QStringLiteral("DiashowZeit"), 9);
            ini.WriteBool(QStringLiteral("Main"), QStringLiteral("FirstStart"), true);
            QVERIFY(ini.UpdateFile());
        }
        // Two complete sample sets and one without its thumbnail.
        const QString beispiele = h + QStringLiteral("Beispiele/");
        testhome::BildSatz(beispiele, QStringLiteral("1"), Qt::red);
        testhome::BildSatz(beispiele, QStringLiteral("2"), Qt::green);
        testhome::BildSatz(beispiele, QStringLiteral("3"), Qt::blue);
        // Makes set 3 incomplete while its other files stay, so it must be left out as a whole.
        QVERIFY(QFile::remove(beispiele + QStringLiteral("Thumbnail/tmb_3.bmp")));

        TErstStartDaten d;
        d.Firma = QStringLiteral("Muster GmbH");
        d.Bibliothek = QStringLiteral("Filiale Nord");
        d.BildFormat = bfHoch;
        // Differs from the 30 the dialog hands on, so reading 12 back shows that the given value
        // was written and not a default.
        d.MaxBilderWaage = 12;
        d.LumadeckAlt = true;
        // Everything Schreibe needs comes in through the data and the two folders; neither the
        // program folder nor Einstell has been set up here.
        d.Schreibe(h, beispiele);

        const TIniFile ini(h + QStringLiteral("Lumadeck.ini"));
        QCOMPARE(ini.ReadString(QStringLiteral("Firma"), QStringLiteral("Firmenname"), QString()), d.Firma);
        QCOMPARE(ini.ReadString(QStringLiteral("Main"), QStringLiteral("BibliothekFirma"), QString()), d.Bibliothek);
        QCOMPARE(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("BildFormat"), -1), int(bfHoch));
        QCOMPARE(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("MaxBilderWaage"), -1), 12);
        // Read as text, so the stored form "0" or "1" is checked exactly; a missing key would give
        // an empty string and fail, where a default could hide it.
        QCOMPARE(ini.ReadString(QStringLiteral("Main"), QStringLiteral("UseBrennwickDB"), QString()), QStringLiteral("0"));
        QCOMPARE(ini.ReadString(QStringLiteral("Main"), QStringLiteral("UseImport"), QString()), QStringLiteral("1"));
        QCOMPARE(ini.ReadString(QStringLiteral("Main"), QStringLiteral("FirstStart"), QString()), QStringLiteral("0"));
        // Only the presence of the key matters here, not its value.
        QVERIFY(ini.ValueExists(QStringLiteral("Main"), QStringLiteral("TransUC3")));
        QCOMPARE(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("DiashowZeit"), -1), 9);

        const TIniFile filialen(h + QStringLiteral("Filialen/Filialen.dat"));
        // The folder of the first branch is called "Standard" although the library is "Filiale
        // Nord": the two names are independent. The stored path is absolute and ends with a slash.
        QCOMPARE(filialen.ReadString(QStringLiteral("Filialen"), QStringLiteral("BilderDir1"), QString()),
                 h + QStringLiteral("Filialen/Standard/"));
        // Three sets were offered and set 3 lacks its thumbnail, so 2 is stored; the stored number
        // must agree with what was really copied.
        QCOMPARE(filialen.ReadInteger(QStringLiteral("Filialen"), QStringLiteral("BilderAnz1"), -1), 2);
        QVERIFY(QFile::exists(h + QStringLiteral("Filialen/Standard/Thumbnail/tmb_2.bmp")));
        QVERIFY(QFile::exists(h + QStringLiteral("Filialen/Standard/UC3S/1.bmp")));
        QVERIFY(!QFile::exists(h + QStringLiteral("Filialen/Standard/3.ftv")));

        QFile bib(h + QStringLiteral("Daten/Bib_Hintergrund.dat"));
        QVERIFY(bib.open(QIODevice::ReadOnly));
        // The placeholder takes the library name, not the company: "%Firma%=%Firma%" becomes
        // "Filiale Nord=Filiale Nord", although Firma is "Muster GmbH".
        QCOMPARE(QString::fromUtf8(bib.readAll()),
                 QStringLiteral("Muster=Hintergrund/Muster\r\nFiliale Nord=Filiale Nord\r\n"));
    }

    // Starts from an empty folder: no Daten/, no library list, no samples. Schreibe has to create
    // the folders itself and treat absent samples as none.
    void ohneBibliothekslisteUndBeispiele()
    {
        QTemporaryDir home;
        const QString h = home.path() + QLatin1Char('/');
        TErstStartDaten d;
        d.Firma = QStringLiteral("X");
        d.Schreibe(h, h + QStringLiteral("gibt-es-nicht/"));
        QFile bib(h + QStringLiteral("Daten/Bib_Hintergrund.dat"));
        QVERIFY(bib.open(QIODevice::ReadOnly));
        // Bibliothek was not set above, so its default "Standard" goes into the list, which
        // consists of this one line.
        QCOMPARE(QString::fromUtf8(bib.readAll()), QStringLiteral("Standard=Standard\r\n"));
        const TIniFile filialen(h + QStringLiteral("Filialen/Filialen.dat"));
        // The default -1 tells a missing key from a stored 0: the count must be written even when
        // nothing was copied.
        QCOMPARE(filialen.ReadInteger(QStringLiteral("Filialen"), QStringLiteral("BilderAnz1"), -1), 0);
    }

    // Follows one start from beginning to end: an empty folder asks for the first start, the step
    // writes the files, and the global settings must then show the new content without a restart.
    void ersterStartSchritt()
    {
        QTemporaryDir home;
        const QString h = home.path() + QLatin1Char('/');
        SetzeProgrammOrdner(h);
        // Created before the settings, so that messages raised while they are read are collected
        // too.
        TTestMelder melder;
        Einstell = new TEinstell();
        QVERIFY(Einstell->FirstStart());
        const QString beispiele = h + QStringLiteral("Beispiele/");
        testhome::BildSatz(beispiele, QStringLiteral("1"), Qt::red);
        FuehreErstenStartAus([&] {
            TErstStartDaten d;
            d.Firma = QStringLiteral("Muster GmbH");
            d.Bibliothek = QStringLiteral("Filiale Nord");
            d.Schreibe(h, beispiele);
        });
        // Everything from here on goes through the global Einstell afresh; no pointer into the
        // settings was kept from before the step.
        QVERIFY(!Einstell->FirstStart());
        QCOMPARE(Einstell->Firma()->Name(), QStringLiteral("Muster GmbH"));
        QCOMPARE(Einstell->Filialen()->Anzahl(), 1);
        // Borrowed from the list, which owns the branch; valid only until Einstell is deleted
        // below.
        TFiliale *f = Einstell->Filialen()->Filialen()[0].get();
        QCOMPARE(f->Bilderpfad(), h + QStringLiteral("Filialen/Standard/"));
        QCOMPARE(f->Bilder(), 1);
        // The first branch has a name the user sees, and the nameless list read before
        // the first start left no folder "_" behind.
        QCOMPARE(f->Bezeichnung(), QStringLiteral("Muster GmbH"));
        QVERIFY(!QFileInfo::exists(h + QStringLiteral("Filialen/_")));
        // Its one target, a UC3M scale reached by file copy, is named and stays off
        // until it has the scale's share: the first send fails at no folder of the
        // scale's own path.
        QCOMPARE(f->Ziele().size(), size_t(1));
        // The size was compared just before, and a failed comparison leaves the function, so
        // front() is not called on an empty list.
        const TFilialZiel &ziel = *f->Ziele().front();
        QCOMPARE(ziel.Bezeichnung(), QStringLiteral("Waage 1"));
        QCOMPARE(ziel.WaageTyp(), wtUC3M);
        QCOMPARE(ziel.ZielTyp(), ztDatei);
        QVERIFY(!ziel.Aktiv());
        QVERIFY(ziel.FreigabeIP().isEmpty());
        QVERIFY(QDir(h + QStringLiteral("Bibliothek/Filiale Nord")).exists());
        // The library list came from the accompanying data and got the company line.
        QFile bib(h + QStringLiteral("Daten/Bib_Hintergrund.dat"));
        QVERIFY(bib.open(QIODevice::ReadOnly));
        // The lines before come from the accompanying data and are not fixed here, so only the end
        // is compared; trimmed() takes off the final line break.
        QVERIFY(QString::fromUtf8(bib.readAll()).trimmed().endsWith(QStringLiteral("Filiale Nord=Filiale Nord")));
        delete Einstell;
        Einstell = nullptr;
        // Checked after the settings are deleted, so a message raised while they are torn down
        // would count as well.
        QVERIFY(melder.Meldungen.isEmpty());
    }

    // A settings file that cannot say whether the first start is done (a NUL after the
    // value, as a damaged or zero-filled file gives) is reported and kept as a copy;
    // over a data folder with branches the first start does not run, and a first
    // start asked for explicitly still leaves the branch list as it was.
    void beschaedigteEinstellungen_data()
    {
        QTest::addColumn<QByteArray>("firstStart");
        QTest::addColumn<bool>("mitFilialen");
        QTest::addColumn<bool>("erwartetErsterStart");
        QTest::addColumn<bool>("erwartetMeldung");
        // The length 4 is needed: without it the array would end at the first NUL and hold a plain
        // "0", the same as the row "erledigt".
        QTest::newRow("NUL, Filialen da") << QByteArray("0\0\0\0", 4) << true << false << true;
        // The same damaged value as above, but with no branches to lose: now the first start is
        // due, and the damage is still reported.
        QTest::newRow("NUL, leerer Ordner") << QByteArray("0\0\0\0", 4) << false << true << true;
        // A readable "1" is no damage, so there is no message; the step runs and must still leave
        // the existing branches alone.
        QTest::newRow("ausdruecklich, Filialen da") << QByteArray("1") << true << true << false;
        QTest::newRow("erledigt") << QByteArray("0") << true << false << false;
    }
    void beschaedigteEinstellungen()
    {
        QFETCH(QByteArray, firstStart);
        QFETCH(bool, mitFilialen);
        QFETCH(bool, erwartetErsterStart);
        QFETCH(bool, erwartetMeldung);
        QTemporaryDir home;
        const QString h = home.path() + QLatin1Char('/');
        if (mitFilialen)
            testhome::Baue(h, {{QStringLiteral("Nord"), 2}});
        SetzeProgrammOrdner(h);
        // The NULs survive because firstStart is a QByteArray with its own length. DiashowZeit
        // follows them, so the damage sits in the middle of the file and not at its end.
        const QByteArray inhalt = "[Firma]\r\nFirmenname=Alt GmbH\r\n[Main]\r\nFirstStart=" + firstStart + "\r\nDiashowZeit=7\r\n";
        {
            // Written after testhome::Baue, so this content is in place whatever the folder set-up
            // put there.
            QFile ini(h + QStringLiteral("Lumadeck.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write(inhalt);
        }
        // The list is kept byte by byte before TEinstell is created, so a rewrite while the
        // settings are read would show as much as one by the first start.
        QByteArray liste;
        if (mitFilialen) {
            QFile f(h + QStringLiteral("Filialen/Filialen.dat"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            liste = f.readAll();
        }
        TTestMelder melder;
        Einstell = new TEinstell();
        QCOMPARE(Einstell->FirstStart(), erwartetErsterStart);
        // Also guards the access to Meldungen[0] below: a wrong count ends the test here.
        QCOMPARE(melder.Meldungen.size(), erwartetMeldung ? 1 : 0);
        if (erwartetMeldung) {
            QCOMPARE(melder.Meldungen[0].first, TMeldungsArt::Warnung);
            QVERIFY(melder.Meldungen[0].second.contains(QStringLiteral("Lumadeck.ini.defekt")));
            QFile kopie(h + QStringLiteral("Lumadeck.ini.defekt"));
            QVERIFY(kopie.open(QIODevice::ReadOnly));
            // The copy must equal the damaged file exactly, NULs included, so that the user's old
            // settings can still be recovered from it.
            QCOMPARE(kopie.readAll(), inhalt);
        }
        if (erwartetErsterStart)
            FuehreErstenStartAus([&] {
                TErstStartDaten d;
                d.Firma = QStringLiteral("Neu GmbH");
                d.Schreibe(h, QString());
            });
        if (mitFilialen) {
            QFile f(h + QStringLiteral("Filialen/Filialen.dat"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Comparing bytes also catches a list that was written again with the same entries in
            // another form.
            QCOMPARE(f.readAll(), liste);
            QCOMPARE(Einstell->Filialen()->Anzahl(), 1);
            // Had the first start created its own branch, the name here would be "Neu GmbH", as it
            // is for the empty folder below.
            QCOMPARE(Einstell->Filialen()->Filialen()[0]->Bezeichnung(), QStringLiteral("Nord"));
            QCOMPARE(Einstell->Filialen()->Filialen()[0]->Bilder(), 2);
        } else {
            QCOMPARE(Einstell->Filialen()->Filialen()[0]->Bezeichnung(), QStringLiteral("Neu GmbH"));
        }
        delete Einstell;
        Einstell = nullptr;
    }

    void bibliotheksnameBleibtImBibliotheksordner_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ordner");
        // Each offending character is replaced by itself: the two dots and the slash of "../x"
        // give three underscores, then the "x" follows.
        QTest::newRow("hoch") << QStringLiteral("../x") << QStringLiteral("___x");
        QTest::newRow("unterordner") << QStringLiteral("a/b") << QStringLiteral("a_b");
        // A leading dot would make the folder a hidden one.
        QTest::newRow("versteckt") << QStringLiteral(".lib") << QStringLiteral("_lib");
        // CR and LF become one space each, hence two spaces. Left in, they would end the line in
        // the ini file and "[Main]" would open a section there.
        QTest::newRow("zeilenumbruch") << QStringLiteral("a\r\n[Main]") << QStringLiteral("a  [Main]");
    }
    void bibliotheksnameBleibtImBibliotheksordner()
    {
        QFETCH(QString, name);
        QFETCH(QString, ordner);
        QTemporaryDir home;
        const QString h = home.path() + QLatin1Char('/');
        SetzeProgrammOrdner(h);
        Einstell = new TEinstell();
        FuehreErstenStartAus([&] {
            TErstStartDaten d;
            d.Firma = QStringLiteral("Muster GmbH");
            d.Bibliothek = name;
            d.Schreibe(h, QString());
        });
        // The path is built from the cleaned name, not from the one that was entered.
        QCOMPARE(Einstell->FirmaBibliotheksPfadFull(), h + QStringLiteral("Bibliothek/") + ordner + QLatin1Char('/'));
        delete Einstell;
        Einstell = nullptr;
        // The folder lies right below "Bibliothek/"; nothing was made above or deeper.
        QVERIFY(QDir(h + QStringLiteral("Bibliothek/") + ordner).exists());
        // "Bibliothek/../x" would have ended here, directly in the program folder.
        QVERIFY(!QFileInfo::exists(h + QStringLiteral("x")));
        // The parent folder that an unchanged "a/b" would have needed.
        QVERIFY(!QFileInfo::exists(h + QStringLiteral("Bibliothek/a")));
        const TIniFile ini(h + QStringLiteral("Lumadeck.ini"));
        // The cleaned name is what gets stored, so a later start arrives at the same folder. For
        // the row with the line break, reading the whole name back also shows that it stayed on
        // one line.
        QCOMPARE(ini.ReadString(QStringLiteral("Main"), QStringLiteral("BibliothekFirma"), QString()), ordner);
    }
};

QTEST_MAIN(TstErstStart)
#include "tst_erststart.moc"
