// Export, copy, picture view and orientation dialogs; program settings and address line.
#include "adresszeiledlg.h"
#include "autosendenseite.h"
#include "bildformatdlg.h"
#include "bildkopierendlg.h"
#include "bildview.h"
#include "common/testmelder.h"
#include "einstell.h"
#include "einstelldlg.h"
#include "exportdlg.h"
#include "farbbox.h"
#include "frameeditoreinstell.h"
#include "main/dialogtest.h"
#include "main/testhome.h"
#include "programmpfad.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

using namespace dialogtest;

namespace {
// Builds paths from names alone and does not check that the files exist. The number is padded to
// four digits, so aAnzahl 2 gives "Bild0001.jpg" and "Bild0002.jpg"; picture n sits at index n -
// 1. The folder and the name are joined without a separator, so Bilderpfad() has to end with one.
QStringList Bilder(const TFiliale *aFiliale, int aAnzahl)
{
    QStringList l;
    for (int i = 1; i <= aAnzahl; ++i)
        l << aFiliale->Bilderpfad() + QStringLiteral("Bild%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
    return l;
}

// Sorted by name, so that the result can be compared with a fixed list. A folder that is empty or
// missing gives an empty list.
QStringList Dateien(const QString &aOrdner)
{
    return QDir(aOrdner).entryList(QDir::Files, QDir::Name);
}

} // namespace

// Qt Test runs the private slots as test functions, and a slot ending in "_data" supplies the rows
// for the one it is named after. The tests that use Einstell build a TTestHome first; being
// declared ahead of the dialogs, it is destroyed after them. Dialogs are driven through their
// public widgets, and the results are then read from the dialog, from Einstell or from the disk.
class TstBilddialoge : public QObject {
    Q_OBJECT


private slots:
    void bibliotheksbilderOhneSchwarzeEcken()
    {
        // The element pictures that come with the program: a JPEG has no transparency,
        // so what is not drawn must be white (a sign used on a slide shows no black
        // corners).
        const QString ordner = ShareOrdner() + QStringLiteral("Bibliothek/Bilder");
        // Checked first because an iterator over a missing folder simply finds nothing; the
        // failure then names the path.
        QVERIFY2(QFileInfo(ordner).isDir(), qPrintable(ordner));
        QDirIterator it(ordner, {QStringLiteral("*.jpg")}, QDir::Files, QDirIterator::Subdirectories);
        // Counts the pictures looked at. Without it the loop would pass just as well when no
        // picture is found.
        int geprueft = 0;
        while (it.hasNext()) {
            const QString datei = it.next();
            const QImage bild(datei);
            QVERIFY2(!bild.isNull(), qPrintable(datei));
            for (const QPoint &ecke : {QPoint(0, 0), QPoint(bild.width() - 1, 0), QPoint(0, bild.height() - 1),
                                       QPoint(bild.width() - 1, bild.height() - 1)}) {
                const QRgb p = bild.pixel(ecke);
                // JPEG compression is lossy, so a white corner need not come back as exactly 255.
                // Each channel has to be above 240: 241 passes, 240 fails.
                QVERIFY2(qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240,
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(datei).arg(ecke.x()).arg(ecke.y())));
            }
            ++geprueft;
        }
        QVERIFY(QFileInfo::exists(ordner + QStringLiteral("/Schilder/Prozent.jpg")));
        QVERIFY(geprueft >= 1);
    }

    // The column names and types have to match the QFETCH lines of exportnamen(). The rows fix
    // these rules: 2 is padded to "0002", while 10000 keeps its five digits; "ü" becomes "ue"; a
    // run such as ", " shrinks to one underscore; the extension comes from the source; slashes
    // turn into underscores while dots stay.
    void exportnamen_data()
    {
        QTest::addColumn<QString>("filiale");
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("name");
        QTest::newRow("zweites Bild") << "Markt" << 2 << "/a/B.jpg" << "/z/Lumadeck_Filiale_Markt_BildNr_0002.jpg";
        QTest::newRow("fünf Stellen") << "Markt" << 10000 << "/a/B.jpg" << "/z/Lumadeck_Filiale_Markt_BildNr_10000.jpg";
        QTest::newRow("Blanks, Umlaute, Kommas") << "Süd Markt, Ost; 2" << 1 << "/a/B.png"
                                                << "/z/Lumadeck_Filiale_Sued_Markt_Ost_2_BildNr_0001.png";
        QTest::newRow("Schrägstrich und Punkte") << "../a/b" << 3 << "/a/B.jpg" << "/z/Lumadeck_Filiale_.._a_b_BildNr_0003.jpg";
    }
    void exportnamen()
    {
        QFETCH(QString, filiale);
        QFETCH(int, nr);
        QFETCH(QString, quelle);
        QFETCH(QString, name);
        TFiliale f;
        f.setBezeichnung(filiale);
        const QString praefix = TExportDlg::Praefix(QStringLiteral("/z"), &f, nullptr);
        QCOMPARE(TExportDlg::Exportname(praefix, nr, quelle), name);
        // A slash left over from the branch name would show up here as a further folder. For
        // "../a/b" the name has to stay directly in "/z".
        QCOMPARE(QFileInfo(name).path(), QStringLiteral("/z"));
        TAblage a;
        a.setName(QStringLiteral("Alt Ware"));
        // With an archive in place of the branch the prefix says "Ablage", and a slash at the end
        // of the target folder is not doubled.
        QCOMPARE(TExportDlg::Praefix(QStringLiteral("/z/"), nullptr, &a), QStringLiteral("/z/Lumadeck_Ablage_Alt_Ware"));
    }

    // One dialog goes through all the runs, and each step builds on the state the one before left
    // behind: the files in the target folder, the chosen pictures and the check box. Moving a step
    // changes what the later ones test.
    void exportLauf()
    {
        // Collects the messages as pairs of kind and text, which is why the text is read from
        // "second" below.
        TTestMelder melder;
        TTestHome home({{QStringLiteral("Markt"), 3}, {QStringLiteral("Nord"), 1}});
        QTemporaryDir ziel;
        TFiliale *markt = Filiale(QStringLiteral("Markt"));
        TExportDlg dlg;
        dlg.setFiliale(markt);
        QCOMPARE(dlg.Filiale(), markt);
        QVERIFY(!dlg.rbAblage->isEnabled()); // no archive holds images
        QVERIFY(!dlg.btnExport->isEnabled());
        dlg.setBilder(Bilder(markt, 3));
        QCOMPARE(dlg.lblAnzGewaehlt->text(), QStringLiteral("3 Bilder zum Exportieren gewählt."));
        // Export needs both pictures and a target folder. With three pictures but no folder the
        // button is still disabled.
        QVERIFY(!dlg.btnExport->isEnabled());
        dlg.setZiel(ziel.path());
        QVERIFY(dlg.btnExport->isEnabled());
        QVERIFY(dlg.cbDateienUeberschreiben->isEnabled());

        // Overwriting: both runs succeed.
        QVERIFY(dlg.Exportiere());
        QCOMPARE(dlg.lblExportInfo->text(), QStringLiteral("Exportieren beendet, 3 Bilder exportiert."));
        // The files of the first run are in the way now. The overwrite box has not been touched so
        // far, so this also shows that it is ticked from the start.
        QVERIFY(dlg.Exportiere());
        const QStringList erwartet{QStringLiteral("Lumadeck_Filiale_Markt_BildNr_0001.jpg"),
                                   QStringLiteral("Lumadeck_Filiale_Markt_BildNr_0002.jpg"),
                                   QStringLiteral("Lumadeck_Filiale_Markt_BildNr_0003.jpg")};
        QCOMPARE(Dateien(ziel.path()), erwartet);
        // Index 1 is picture 2 in both lists. The bytes are compared and not just the names, so an
        // export that encoded the picture anew would fail here.
        QFile quelle(Bilder(markt, 2)[1]), kopie(ziel.filePath(erwartet[1]));
        QVERIFY(quelle.open(QIODevice::ReadOnly) && kopie.open(QIODevice::ReadOnly));
        QCOMPARE(kopie.readAll(), quelle.readAll());
        QVERIFY(melder.Meldungen.isEmpty());
        // The choice and the folder stay for another run.
        QCOMPARE(dlg.Bilder().size(), 3);

        // Without overwriting: stops at the first image with the message that names it.
        dlg.cbDateienUeberschreiben->setChecked(false);
        // The target folder still holds all three files from before, so the first picture is
        // already refused and a single message appears.
        QVERIFY(!dlg.Exportiere());
        QCOMPARE(dlg.lblExportInfo->text(), QStringLiteral("Exportieren abgebrochen!"));
        QCOMPARE(melder.Meldungen.size(), 1);
        QCOMPARE(melder.Meldungen[0].second,
                 QStringLiteral("Die Datei \"Lumadeck_Filiale_Markt_BildNr_0001.jpg\" ist bereits im Zielverzeichnis "
                                "vorhanden und kann deshalb nicht exportiert werden.\r\n\r\nExportieren wird abgebrochen!"));
        QVERIFY(dlg.btnClose->isEnabled());

        // A vanished source says so.
        QFile::remove(Bilder(markt, 1)[0]);
        // The target file of picture 1 still exists. Overwriting has to be on again, or the run
        // could stop at that file and not at the missing source.
        dlg.cbDateienUeberschreiben->setChecked(true);
        QVERIFY(!dlg.Exportiere());
        QVERIFY(melder.Meldungen.last().second.contains(QStringLiteral("nicht gelesen werden")));
        // A folder that cannot be written says so, and writes nothing.
        QTemporaryDir gesperrt;
        QFile::setPermissions(gesperrt.path(), QFile::ReadOwner | QFile::ExeOwner);
        // File permissions do not stop every user; for root the folder stays writable. The step is
        // then skipped, as the export would succeed.
        if (!QFileInfo(gesperrt.path()).isWritable()) {
            // Picture 1 was deleted above. mid(1) leaves pictures 2 and 3, so that the locked
            // folder is the reason for the failure and not a missing source.
            dlg.setBilder(Bilder(markt, 3).mid(1));
            dlg.setZiel(gesperrt.path());
            QVERIFY(!dlg.Exportiere());
            QVERIFY(melder.Meldungen.last().second.contains(QStringLiteral("kann nicht in das Zielverzeichnis geschrieben werden")));
            QVERIFY(Dateien(gesperrt.path()).isEmpty());
        }
        // Deleting entries in a folder needs write permission, so it is given back before
        // QTemporaryDir clears up at the end of the test.
        QFile::setPermissions(gesperrt.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // Another branch drops the choice.
        dlg.cbbFilialen->setCurrentIndex(dlg.cbbFilialen->findText(QStringLiteral("Nord")));
        // QComboBox emits activated() when the user picks an entry, but not for setCurrentIndex().
        // The signal is sent by hand to stand in for the user's choice.
        emit dlg.cbbFilialen->activated(dlg.cbbFilialen->currentIndex());
        QVERIFY(dlg.Bilder().isEmpty());
        QCOMPARE(dlg.lblAnzGewaehlt->text(), QStringLiteral("keine Bilder gewählt..."));
        QCOMPARE(dlg.Filiale(), Filiale(QStringLiteral("Nord")));
        QVERIFY(!dlg.btnExport->isEnabled());
    }

    void exportAblage()
    {
        TTestHome home({{QStringLiteral("Markt"), 1}}, {{QStringLiteral("Leer"), 0}, {QStringLiteral("Sommer"), 2}});
        TExportDlg dlg;
        dlg.setFiliale(Filiale(QStringLiteral("Markt")));
        QVERIFY(dlg.rbAblage->isEnabled());
        // Of the two archives "Leer" has no pictures and is left out, so "Sommer" is the single
        // entry and becomes the current one without being picked.
        QCOMPARE(dlg.cbbAblagen->count(), 1); // only archives with images
        dlg.setBilder(Bilder(Filiale(QStringLiteral("Markt")), 1));
        // click() acts like the user's mouse and emits the button's signals. Changing from branch
        // to archive drops the chosen pictures and leaves Filiale() null, so a caller has to
        // expect either source to be missing.
        dlg.rbAblage->click();
        QVERIFY(dlg.Bilder().isEmpty());
        QCOMPARE(dlg.Filiale(), nullptr);
        QCOMPARE(dlg.Ablage()->Name(), QStringLiteral("Sommer"));
        QVERIFY(dlg.cbbAblagen->isEnabled());
        QVERIFY(!dlg.cbbFilialen->isEnabled());
        QTemporaryDir ziel;
        const QString ordner = dlg.Ablage()->Pfade().Bilder;
        dlg.setBilder({ordner + QStringLiteral("Archiv1.jpg"), ordner + QStringLiteral("Archiv2.jpg")});
        dlg.setZiel(ziel.path());
        QVERIFY(dlg.Exportiere());
        // The exported names carry the archive's name and a padded number; nothing of "Archiv1"
        // remains but the extension.
        QCOMPARE(Dateien(ziel.path()), (QStringList{QStringLiteral("Lumadeck_Ablage_Sommer_BildNr_0001.jpg"),
                                                   QStringLiteral("Lumadeck_Ablage_Sommer_BildNr_0002.jpg")}));
    }

    void kopierdialog()
    {
        // The positions matter below: 0 is the branch without a name, 1 is "Mitte", 2 is "Nord".
        TTestHome home({{QStringLiteral(""), 0}, {QStringLiteral("Mitte"), 0}, {QStringLiteral("Nord"), 0}});
        TBildkopierenDlg dlg;
        TFiliale *mitte = Filiale(QStringLiteral("Mitte"));
        dlg.setFiliale(mitte);
        QCOMPARE(dlg.rbAlleOhne->text(), QStringLiteral("alle Filialen ohne \"Mitte\""));
        QCOMPARE(dlg.cbbFilialen->currentIndex(), 1);
        QCOMPARE(dlg.Status(), fwsEinzeln);
        QCOMPARE(dlg.Filiale(), mitte);
        // The first branch has no name: chosen by position all the same.
        dlg.cbbFilialen->setCurrentIndex(0);
        // Compares the pointers, as an empty name could not tell which branch was meant.
        QCOMPARE(dlg.Filiale(), Einstell->Filialen()->Filialen()[0].get());
        dlg.rbAlle->click();
        QCOMPARE(dlg.Status(), fwsAlle);
        // With "alle" there is no single branch, so Filiale() gives null and the status has to be
        // asked as well.
        QCOMPARE(dlg.Filiale(), nullptr);
        QVERIFY(!dlg.cbbFilialen->isEnabled());
        dlg.rbAlleOhne->click();
        QCOMPARE(dlg.Status(), fwsAlleOhneAktuell);
        dlg.rbEinzeln->click();
        QVERIFY(dlg.cbbFilialen->isEnabled());

        // Through the main window's entry.
        BeimNaechstenDialog<TBildkopierenDlg>([](TBildkopierenDlg *d) {
            d->rbAlle->click();
            d->btnOk->click();
        });
        // The answer was arranged beforehand because Kopierwahl() does not return until its dialog
        // has been closed.
        auto wahl = TBildkopierenDlg::Kopierwahl(nullptr, 1);
        QVERIFY(wahl && wahl->Ziel == TKopierziel::Alle);
        BeimNaechstenDialog<TBildkopierenDlg>([](TBildkopierenDlg *d) {
            d->cbbFilialen->setCurrentIndex(2);
            d->btnOk->click();
        });
        wahl = TBildkopierenDlg::Kopierwahl(nullptr, 1);
        // FilialId is the position in the list: index 2 was picked in the dialog, and 2 comes
        // back.
        QVERIFY(wahl && wahl->Ziel == TKopierziel::Einzeln && wahl->FilialId == 2);
        BeimNaechstenDialog<TBildkopierenDlg>([](TBildkopierenDlg *d) { d->btnCancel->click(); });
        // Cancel gives an empty result, which differs from any choice of target.
        QVERIFY(!TBildkopierenDlg::Kopierwahl(nullptr, 1));
    }

    // In both rows the window is 80 higher than the picture. For the width, 800 leads to 810, but
    // 200 leads to 270 and not 210: a narrow picture still gets a window of a certain width.
    void bildview_data()
    {
        QTest::addColumn<QSize>("bild");
        QTest::addColumn<QSize>("fenster");
        QTest::newRow("schmal") << QSize(200, 100) << QSize(270, 180);
        QTest::newRow("UC3S") << QSize(800, 480) << QSize(810, 560);
    }
    void bildview()
    {
        QFETCH(QSize, bild);
        QFETCH(QSize, fenster);
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("b.bmp"));
        QImage i(bild, QImage::Format_RGB32);
        i.fill(Qt::red);
        QVERIFY(i.save(datei));
        TBildView v;
        v.SetDaten(datei, bvtUC3S);
        QCOMPARE(v.size(), fenster);
        QCOMPARE(v.lblTitel->text(), QStringLiteral("UC3S - Vorschau"));
        QCOMPARE(v.lblGroesse->text(), QStringLiteral("Bildgröße: %1 x %2 Pixel").arg(bild.width()).arg(bild.height()));
        v.show();
        QCOMPARE(v.pbBild->size(), bild);
        // The picture is centred: (270 - 200) / 2 puts it at 35, (810 - 800) / 2 at 5. Size and
        // position are read after show(), when the layout has been applied.
        QCOMPARE(v.pbBild->x(), (fenster.width() - bild.width()) / 2);
        v.SetDaten(datei, bvtDefault);
        QCOMPARE(v.lblTitel->text(), QStringLiteral("Bildvorschau"));
        // A file that is no picture raises before any window shows.
        QVERIFY_THROWS_EXCEPTION(TDateiFehler, TBildView::Zeige(nullptr, dir.filePath(QStringLiteral("fehlt.bmp")), bvtUC3S, QPoint(-1, -1)));
    }

    void bildformat()
    {
        TBildformatDlg dlg;
        QVERIFY(!dlg.btnOk->isEnabled());
        // Neither format is preselected. Until one is clicked Format() is an empty optional, and
        // "Ok" stays disabled along with it.
        QVERIFY(!dlg.Format());
        dlg.rbHoch->click();
        QVERIFY(dlg.btnOk->isEnabled());
        QCOMPARE(dlg.Format(), std::optional<TBildFormat>(bfHoch));
        dlg.rbQuer->click();
        QCOMPARE(dlg.Format(), std::optional<TBildFormat>(bfQuer));
        BeimNaechstenDialog<TBildformatDlg>([](TBildformatDlg *d) {
            d->rbQuer->click();
            d->btnCancel->click();
        });
        // Cancel counts for more than the radio button: landscape was clicked in the dialog, yet
        // no format comes back.
        QVERIFY(!TBildformatDlg::Ausfuehren(nullptr));
    }

    void adresszeile()
    {
        TTestHome home({{QStringLiteral("Markt"), 0}});
        TFirma &f = *Einstell->Firma();
        f.setName(QStringLiteral("Fleischerei Huber"));
        f.setOrt(QStringLiteral("Köln"));
        f.Adresse().setFormat(QStringLiteral("0"));
        TAdresszeileDlg dlg(f);
        // The codes run from 0 to 10, which makes eleven fields. Code 0 is already in the line, so
        // ten are left to choose from.
        QCOMPARE(dlg.lbFelder->count(), 10);
        // Selects a field by its exact name and adds it, as a user would with the list and the
        // button. value(0) gives a null item if the name is not in the list.
        auto waehleFeld = [&](const QString &aName) {
            dlg.lbFelder->setCurrentItem(dlg.lbFelder->findItems(aName, Qt::MatchExactly).value(0));
            dlg.Hinzufuegen();
        };
        waehleFeld(QStringLiteral("Trennzeichen"));
        waehleFeld(QStringLiteral("Ort"));
        dlg.edTrenner->clear();
        QTest::keyClicks(dlg.edTrenner, QStringLiteral(" - "));
        // The dialog works on the TFirma it was given, so the change can be read there at once,
        // without "Ok". The format lists the codes in order: 0 is the name, 9 the separator, 4 the
        // town.
        QCOMPARE(f.Adresse().Format(), QStringLiteral("0,9,4"));
        // The separator is kept in square brackets together with its blanks; the finished text
        // shows it without them.
        QCOMPARE(f.Adresse().Trenner(), QStringLiteral("[ - ]"));
        QCOMPARE(f.Adresse().FullText(), QStringLiteral("Fleischerei Huber - Köln"));
        QCOMPARE(dlg.lblVorschau->text(), f.Adresse().FullText());
        // "Trennzeichen" can be used again, "Ort" cannot.
        QCOMPARE(dlg.lbFelder->findItems(QStringLiteral("Trennzeichen"), Qt::MatchExactly).size(), 1);
        QVERIFY(dlg.lbFelder->findItems(QStringLiteral("Ort"), Qt::MatchExactly).isEmpty());
        // Removing the separator does not add a second one to the field list.
        dlg.lbAdresse->setCurrentRow(1);
        // Row 1 is the middle one of name, separator and town, so it can move both ways. After the
        // removal row 1 is the last one and cannot move down.
        QVERIFY(dlg.btnAuf->isEnabled() && dlg.btnAb->isEnabled());
        dlg.Entfernen();
        QCOMPARE(dlg.lbFelder->findItems(QStringLiteral("Trennzeichen"), Qt::MatchExactly).size(), 1);
        QCOMPARE(f.Adresse().Format(), QStringLiteral("0,4"));
        dlg.lbAdresse->setCurrentRow(1);
        QVERIFY(!dlg.btnAb->isEnabled());
        dlg.Verschiebe(-1);
        QCOMPARE(f.Adresse().Format(), QStringLiteral("4,0"));
        // The selection moves along with the entry: after "0,4" has become "4,0" the town is still
        // the current row, so it is the town that is removed and returns to the field list.
        dlg.Entfernen();
        QCOMPARE(dlg.lbFelder->findItems(QStringLiteral("Ort"), Qt::MatchExactly).size(), 1);
    }

    // Valid codes are 0 to 10. Codes outside that range, such as 11 and -1, and parts that are no
    // number are dropped without an error, while the others keep their order. Blanks around a
    // number do no harm: " 5 " counts as 5.
    void adresscodes_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("normal") << "0,9,1,10,2" << QList<int>{0, 9, 1, 10, 2};
        QTest::newRow("zu groß und negativ") << "0,11,-1,4" << QList<int>{0, 4};
        QTest::newRow("keine Zahlen") << "a,3, 5 ,x1" << QList<int>{3, 5};
        QTest::newRow("leer") << "" << QList<int>{};
    }
    void adresscodes()
    {
        QFETCH(QString, format);
        QFETCH(QList<int>, codes);
        QCOMPARE(TAdresszeileDlg::Codes(format), codes);
    }

    void einstellungen()
    {
        // The third list puts settings in place before the dialog opens. 250 is larger than the
        // field for it can show, and the final check makes sure that "Ok" does not cut it down.
        TTestHome home({{QStringLiteral("Markt"), 0}}, {}, {{QStringLiteral("MaxBilderWaage"), QStringLiteral("250")},
                                                 {QStringLiteral("TransUC3"), QStringLiteral("/bin/sh")}});
        QCOMPARE(Einstell->MaxBilderWaage(), 250);
        {
            // The block destroys the dialog before the checks below, so they see what "Ok" handed
            // over to Einstell and not the state of the widgets.
            TEinstellDlg dlg;
            QVERIFY(dlg.edBibliothek->isEnabled()); // no library yet
            QVERIFY(!dlg.edMaxBilderWaage->isEnabled());
            QCOMPARE(dlg.TransUC3()->Datei(), QStringLiteral("/bin/sh"));
            QVERIFY(dlg.btnTransUC3->text().isEmpty()); // shows the program's icon
            dlg.edFirma->setText(QStringLiteral("Markt GmbH"));
            dlg.edBibliothek->setText(QStringLiteral("../Eigene"));
            dlg.edDiashowIntervall->setValue(12);
            dlg.cbbBildFormat->setCurrentIndex(bfHoch);
            dlg.cbLauftext->setChecked(false);
            QVERIFY(dlg.cbPruefeNachSenden->isChecked()); // on by default
            dlg.cbPruefeNachSenden->setChecked(false);
            dlg.clrSplitter->setSelected(clRed);
            dlg.frmEditor->edTextgroesse->setValue(33);
            // Typing into the program field does not change it; emptying it does.
            dlg.edBildbearbeitung->setFocus();
            QTest::keyClicks(dlg.edBildbearbeitung, QStringLiteral("/usr/bin/gimp"));
            QCOMPARE(dlg.Bildbearbeitung()->Datei(), QString());
            // Selecting everything and pressing Delete empties the field as a user would. The
            // program is then gone, and the button shows "..." in place of the icon.
            dlg.edTransUC3->selectAll();
            QTest::keyClick(dlg.edTransUC3, Qt::Key_Delete);
            QCOMPARE(dlg.btnTransUC3->text(), QStringLiteral("..."));
            dlg.btnOk->click();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        QCOMPARE(Einstell->Firma()->Name(), QStringLiteral("Markt GmbH"));
        QCOMPARE(Einstell->DiashowZeit(), 12);
        QCOMPARE(Einstell->BildFormat(), bfHoch);
        QVERIFY(!Einstell->ZeigeLauftext());
        QVERIFY(!Einstell->PruefeNachSenden());
        QCOMPARE(Einstell->ClrSplitter(), clRed);
        QCOMPARE(Einstell->Editor()->Textgroesse(), 33);
        QCOMPARE(Einstell->TransUC3(), QString());
        QCOMPARE(Einstell->Bildbearbeitung(), QString());
        QCOMPARE(Einstell->MaxBilderWaage(), 250); // stored as it was, beyond the field's range
        // The library stays one folder inside the library folder, and it exists.
        QCOMPARE(Einstell->BibliothekFirma(), QStringLiteral("___Eigene"));
        // "../Eigene" became "___Eigene", two dots and a slash each replaced by an underscore, so
        // the name cannot lead out of the library folder. canonicalPath() resolves links and "..",
        // but gives an empty string for a missing folder, hence the check for existence first.
        QVERIFY(QDir(Einstell->FirmaBibliotheksPfadFull()).exists());
        QVERIFY(QDir(Einstell->FirmaBibliotheksPfadFull()).canonicalPath().startsWith(
            QDir(Einstell->BibliotheksPfad()).canonicalPath()));
        {
            TEinstellDlg dlg;
            QVERIFY(!dlg.edBibliothek->isEnabled()); // set once, then fixed
            QVERIFY(!dlg.lblBibliothek->isEnabled());
        }
    }

    // Names are shortened to the width the fields have in the shown window, not to the
    // width they had before it was laid out: what fits is shown whole.
    void namenPassenInDieBreiteDesFensters()
    {
        TTestHome home({{QStringLiteral("Markt"), 0}}, {},
                       {{QStringLiteral("Bildbearbeitung"), QStringLiteral("/opt/bildbearbeitung/bin/gimp")}});
        Einstell->Firma()->setName(QStringLiteral("Metzgerei Kettner"));
        Einstell->Firma()->setOrt(QStringLiteral("Bad Homburg"));
        Einstell->Firma()->Adresse().setFormat(QStringLiteral("0,10,4"));
        // Builds the text anew after the setters, before FullText() is read. In "0,10,4" code 10
        // stands for the blank between name and town.
        Einstell->Firma()->Adresse().FormatText();
        const QString zeile = Einstell->Firma()->Adresse().FullText();
        QCOMPARE(zeile, QStringLiteral("Metzgerei Kettner Bad Homburg"));
        {
            TEinstellDlg dlg;
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            // The text may be fitted only after the window has been exposed, so the check is
            // repeated until it holds or the time runs out.
            QTRY_COMPARE(dlg.lblAdresszeile->text(), zeile);
            QCOMPARE(dlg.lblAdresszeile->toolTip(), zeile);
            dlg.pcSeiten->setCurrentIndex(1); // the page "Programm" gets its width when shown
            QTRY_COMPARE(dlg.edBildbearbeitung->text(), QStringLiteral("/opt/bildbearbeitung/bin/gimp"));
        }
        // A line longer than the room is cut at its end, to the label's width.
        Einstell->Firma()->setName(QString(60, QLatin1Char('M')));
        // Sixty wide letters do not fit the label. The text has to be built again, or the dialog
        // would still get the old line.
        Einstell->Firma()->Adresse().FormatText();
        TEinstellDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // More than 20 characters show that the line was cut to the width of the laid-out label
        // and not to a much smaller one from before.
        QTRY_VERIFY(dlg.lblAdresszeile->text().size() > 20);
        QVERIFY(dlg.lblAdresszeile->text().endsWith(QChar(0x2026)));
        // Measured with the label's own font, against the area inside its margins; the ellipsis
        // checked above counts towards the width.
        QVERIFY(dlg.lblAdresszeile->fontMetrics().horizontalAdvance(dlg.lblAdresszeile->text())
                <= dlg.lblAdresszeile->contentsRect().width());
    }

    // Page "Senden": "Automatisch senden" writes the timer's units into the user's
    // folder and enables them (systemctl answered by the test), keeps the plan in
    // "Lumadeck.ini" and asks systemd nothing when the plan is unchanged; off removes
    // the units. Without a systemd session the page shows the crontab line and "Ok"
    // tells it once more. On with no week day is refused.
    void automatischSenden()
    {
        TTestHome home({{QStringLiteral("Markt"), 0}});
        QTemporaryDir config;
        // Sends the unit files to a temporary folder instead of the user's own. It has to be set
        // before the first dialog can write them.
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        const QString units = config.path() + QStringLiteral("/systemd/user/");
        QStringList aufrufe;
        bool systemdDa = true;
        // Takes the place of systemctl: it notes the arguments as one line and returns an exit
        // code, 0 for success. Just "show-environment" gives 1 while systemdDa is false. The
        // variables are captured by reference, so changing systemdDa later changes the answer of
        // this same function.
        const TAutoSenden::TAufruf systemctl = [&](const QString &, const QStringList &aArgumente, QString &) {
            aufrufe << aArgumente.join(QLatin1Char(' '));
            return aArgumente.contains(QStringLiteral("show-environment")) && !systemdDa ? 1 : 0;
        };
        TTestMelder melder;
        {
            TEinstellDlg dlg;
            TAutoSendenSeite &seite = *dlg.frmSenden;
            // Has to come before the page is shown, since showing it already asks systemd.
            seite.setAufruf(systemctl);
            QCOMPARE(dlg.pcSeiten->tabText(dlg.pcSeiten->indexOf(&seite)), QStringLiteral("Senden"));
            QVERIFY(!seite.cbAutoSenden->isChecked());
            QVERIFY(!seite.teUhrzeit->isEnabled());
            QVERIFY(aufrufe.isEmpty()); // systemd is asked only when the page is looked at
            dlg.show();
            dlg.pcSeiten->setCurrentWidget(&seite);
            QTRY_VERIFY(aufrufe.contains(QStringLiteral("--user show-environment")));
            // isVisibleTo() tells whether the field itself is hidden, whatever the state of the
            // dialog's own window.
            QVERIFY(!seite.edCrontab->isVisibleTo(&dlg));
            QVERIFY2(seite.lblHinweis->text().contains(QStringLiteral("lumadeck-senden.timer")), qPrintable(seite.lblHinweis->text()));
            seite.cbAutoSenden->setChecked(true);
            QVERIFY(seite.teUhrzeit->isEnabled());
            seite.teUhrzeit->setTime(QTime(7, 15));
            for (QCheckBox *cb : std::as_const(seite.cbTage))
                cb->setChecked(false);
            dlg.btnOk->click();
            QVERIFY(dlg.isVisible()); // no day: refused, nothing written
            QCOMPARE(melder.Meldungen.size(), 1);
            QCOMPARE(melder.Meldungen.first().first, TMeldungsArt::Warnung);
            QVERIFY(!QFile::exists(units + QStringLiteral("lumadeck-senden.timer")));
            // Removes the expected warning, so that the check after the block covers just the
            // second "Ok".
            melder.Meldungen.clear();
            for (int t : {0, 1, 2, 3, 4}) // Monday to Friday
                seite.cbTage[t]->setChecked(true);
            // In a crontab line the minute comes before the hour, so 07:15 is "15 7". The boxes
            // count from 0 and the days from 1: boxes 0 to 4 become days 1 to 5, Monday to Friday.
            QVERIFY(seite.edCrontab->text().startsWith(QStringLiteral("15 7 * * 1,2,3,4,5 '")));
            QVERIFY(seite.edCrontab->text().endsWith(QStringLiteral("'send' '--alle' '--nur-geaendert'")));
            dlg.btnOk->click();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        QVERIFY(melder.Meldungen.isEmpty());
        QVERIFY(aufrufe.contains(QStringLiteral("--user enable lumadeck-senden.timer")));
        QFile timer(units + QStringLiteral("lumadeck-senden.timer"));
        QVERIFY(timer.open(QIODevice::ReadOnly));
        QVERIFY(timer.readAll().contains("OnCalendar=Mon,Tue,Wed,Thu,Fri *-*-* 07:15:00"));
        QFile service(units + QStringLiteral("lumadeck-senden.service"));
        QVERIFY(service.open(QIODevice::ReadOnly));
        QVERIFY(service.readAll().contains(QStringLiteral("\"--home\" \"%1\"").arg(Einstell->ProgrammPfad()).toUtf8()));
        TAutoSendenPlan plan;
        // Read through a new TIniFile, so the plan is checked as it was stored.
        plan.LoadFromIni(TIniFile(Einstell->IniDatei()));
        QCOMPARE(plan, (TAutoSendenPlan{true, QTime(7, 15), {1, 2, 3, 4, 5}}));

        // Unchanged: systemd is not asked to change anything.
        aufrufe.clear();
        {
            TEinstellDlg dlg;
            dlg.frmSenden->setAufruf(systemctl);
            QVERIFY(dlg.frmSenden->cbAutoSenden->isChecked());
            QCOMPARE(dlg.frmSenden->teUhrzeit->time(), QTime(7, 15));
            QVERIFY(dlg.frmSenden->cbTage[4]->isChecked());
            QVERIFY(!dlg.frmSenden->cbTage[6]->isChecked());
            dlg.btnOk->click();
        }
        // Not even "show-environment" was asked, because this dialog is never shown.
        QVERIFY(aufrufe.isEmpty());
        {
            TEinstellDlg dlg;
            dlg.frmSenden->setAufruf(systemctl);
            dlg.frmSenden->cbAutoSenden->setChecked(false);
            dlg.btnOk->click();
        }
        // With "--now" systemd also stops the running timer; a plain "disable" would leave it
        // active in the current session.
        QVERIFY(aufrufe.contains(QStringLiteral("--user disable --now lumadeck-senden.timer")));
        QVERIFY(!QFile::exists(units + QStringLiteral("lumadeck-senden.timer")));
        QVERIFY(!QFile::exists(units + QStringLiteral("lumadeck-senden.service")));
        plan.LoadFromIni(TIniFile(Einstell->IniDatei()));
        QVERIFY(!plan.Aktiv);

        // Without a systemd session: the crontab line on the page and in the message, no unit.
        systemdDa = false;
        {
            TEinstellDlg dlg;
            TAutoSendenSeite &seite = *dlg.frmSenden;
            seite.setAufruf(systemctl);
            // Called directly so that the missing session is known before the box is ticked; the
            // page has not been shown yet.
            seite.PruefeSystemd();
            seite.cbAutoSenden->setChecked(true);
            dlg.show();
            dlg.pcSeiten->setCurrentWidget(&seite);
            QTRY_VERIFY(seite.edCrontab->isVisible());
            QVERIFY(seite.lblHinweis->text().contains(QStringLiteral("crontab -e")));
            QVERIFY(seite.edCrontab->text().endsWith(QStringLiteral("'send' '--alle' '--nur-geaendert'")));
            dlg.btnOk->click();
        }
        // The list was empty after the first save. A count of one therefore also shows that saving
        // the unchanged plan and switching it off gave no message.
        QCOMPARE(melder.Meldungen.size(), 1);
        QCOMPARE(melder.Meldungen.first().first, TMeldungsArt::Information);
        QVERIFY(melder.Meldungen.first().second.contains(QStringLiteral("crontab -e")));
        QVERIFY(melder.Meldungen.first().second.contains(QStringLiteral("'--nur-geaendert'")));
        QVERIFY(!QFile::exists(units + QStringLiteral("lumadeck-senden.timer")));
        // The variable applies to the whole process, so it is removed before the next test runs.
        qunsetenv("XDG_CONFIG_HOME");
    }

    // Cancel is no full undo here. Name, town and library folder are typed in, the address line
    // dialog is opened and cancelled, then the settings dialog is cancelled too, and Einstell
    // still has the new values.
    void firmaBleibtNachAbbrechen()
    {
        TTestHome home({{QStringLiteral("Markt"), 0}});
        Einstell->Firma()->Adresse().setFormat(QStringLiteral("0,10,4"));
        TEinstellDlg dlg;
        dlg.edFirma->setText(QStringLiteral("Bäckerei Korn"));
        dlg.edOrt->setText(QStringLiteral("Bonn"));
        dlg.edBibliothek->setText(QStringLiteral("Korn"));
        // Has to be set up before AdresszeileBearbeiten(), which opens the dialog that this
        // function closes.
        BeimNaechstenDialog<TAdresszeileDlg>([](TAdresszeileDlg *d) { d->btnCancel->click(); });
        dlg.AdresszeileBearbeiten();
        dlg.btnCancel->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(Einstell->Firma()->Name(), QStringLiteral("Bäckerei Korn"));
        // The line shows the new fields, and the named library folder exists.
        QCOMPARE(Einstell->Firma()->Adresse().FullText(), QStringLiteral("Bäckerei Korn Bonn"));
        QCOMPARE(Einstell->BibliothekFirma(), QStringLiteral("Korn"));
        QVERIFY(QDir(Einstell->FirmaBibliotheksPfadFull()).exists());
    }
};

// Supplies main() with the application object that the widgets need. The class is declared in a
// .cpp file with Q_OBJECT, so moc's output has to be included at the end, after the class.
QTEST_MAIN(TstBilddialoge)
#include "tst_bilddialoge.moc"
