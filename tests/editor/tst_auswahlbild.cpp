// The picture picker: single choice from the library sections, marking the images of
// a branch or an archive with the limit, the footer and OK rules, the grid's columns.
#include "ablagen.h"
#include "auswahlbild.h"
#include "dialogtesthome.h"
#include "filialen.h"
#include "thumbnailmodell.h"
#include "tools.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Drives the real dialog with clicks and actions on pictures made in a temporary program folder.
// Each test that opens the dialog creates TDialogTestHome first, because the library path, the
// archive limit and the remembered window size come from the settings it sets up. A branch or an
// archive is handed over before setModus, which fills the sections and the grid. The functions
// that run the dialog modally block until it closes, so BeantworteModal has to be called before
// them.
class TstAuswahlBild : public QObject {
    Q_OBJECT

    // Marks the first aAnzahl pictures with the mouse (multiple choice toggles on click).
    static void Markiere(TAuswahlBild &aDlg, int aAnzahl)
    {
        // A click toggles, so the pictures should be unmarked before. Calling this again with 1
        // takes the mark off the first picture.
        for (int i = 0; i < aAnzahl; ++i) {
            const QModelIndex idx = aDlg.Modell()->index(i);
            // The click position is relative to the viewport, so the picture has to be scrolled
            // into it first or the click would miss.
            aDlg.ivBilder->scrollTo(idx);
            QTest::mouseClick(aDlg.ivBilder->viewport(), Qt::LeftButton, {}, aDlg.ivBilder->visualRect(idx).center());
        }
    }

    // Answers the next modal dialog with aAntwort once it is up.
    static void BeantworteModal(std::function<void(QDialog *)> aAntwort)
    {
        // The timer fires only once an event loop runs, which is that of the modal dialog opened
        // afterwards. The answer is captured by value because this function has returned by then.
        // If no modal dialog is up at that moment, nothing is answered.
        QTimer::singleShot(0, [aAntwort] {
            auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dlg)
                aAntwort(dlg);
        });
    }

private slots:
    // The window titles expected below begin with this name.
    void initTestCase() { QApplication::setApplicationDisplayName(QStringLiteral("Lumadeck")); }

    void einzelwahlZeigtJpegUndPng()
    {
        TDialogTestHome home;
        const QString formen = Einstell->BibliotheksPfad() + QStringLiteral("Test/Formen/");
        // The extensions differ in case on purpose: all five files have to appear.
        for (const char *n : {"Stern10.jpg", "stern2.JPG", "Kreis.jpg", "Pfeil.png", "Herz.PNG"})
            QVERIFY(TDialogTestHome::Bild(formen + QLatin1String(n)));
        // A file that is no picture must not reach the grid.
        home.Schreibe(QStringLiteral("Bibliothek/Test/Formen/liesmich.txt"), "x");

        TAuswahlBild dlg;
        dlg.setModus(awmBild);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Lumadeck: Bibliotheksbild wählen"));
        // Both sections come from the Bib_Bilder.dat written by the test home; the second one
        // points to a folder that does not exist.
        QCOMPARE(dlg.lbAbschnitte->count(), 2);
        QCOMPARE(dlg.lbAbschnitte->item(0)->text(), QStringLiteral("Formen"));
        QCOMPARE(dlg.lblKopf->text(), QStringLiteral("Formen"));
        // The dialog is not shown yet, so isVisible would be false for every widget. isVisibleTo
        // tells whether the box would appear with it.
        QVERIFY(!dlg.cbAlleMarkieren->isVisibleTo(&dlg));
        // Name order without case, numbers by value.
        QStringList namen;
        for (const QString &d : dlg.Modell()->Thumbnails())
            namen << QFileInfo(d).fileName();
        // Plain character order would put Stern10 before stern2, as capitals come first and 1
        // comes before 2.
        QCOMPARE(namen, QStringList({"Herz.PNG", "Kreis.jpg", "Pfeil.png", "stern2.JPG", "Stern10.jpg"}));
        // The first picture is chosen at once.
        QCOMPARE(dlg.Datei(), formen + QStringLiteral("Herz.PNG"));
        QCOMPARE(dlg.lblFuss->text(), QStringLiteral("  Bild: Herz"));
        QVERIFY(dlg.btnOK->isEnabled());

        // Another picture by the mouse.
        dlg.show();
        // The grid needs its final layout before the click position can be taken from it.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QModelIndex kreis = dlg.Modell()->index(1);
        QTest::mouseClick(dlg.ivBilder->viewport(), Qt::LeftButton, {}, dlg.ivBilder->visualRect(kreis).center());
        QCOMPARE(dlg.Datei(), formen + QStringLiteral("Kreis.jpg"));
        QCOMPARE(dlg.lblFuss->text(), QStringLiteral("  Bild: Kreis"));

        // A section whose folder is missing: empty grid, nothing to confirm.
        dlg.lbAbschnitte->setCurrentRow(1);
        QCOMPARE(dlg.lblKopf->text(), QStringLiteral("Leer"));
        QCOMPARE(dlg.Modell()->rowCount(), 0);
        QCOMPARE(dlg.lblFuss->text(), QStringLiteral("  kein Bild gewählt..."));
        QVERIFY(!dlg.btnOK->isEnabled());
        // The picture chosen in the previous section must not survive the change of section.
        QVERIFY(dlg.Datei().isEmpty());
    }

    void modusTitel_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("abschnitt");
        QTest::newRow("hintergrund") << int(awmHintergrund) << "Lumadeck: Hintergrundbild wählen" << "Farben";
        QTest::newRow("bild") << int(awmBild) << "Lumadeck: Bibliotheksbild wählen" << "Formen";
        QTest::newRow("logo") << int(awmLogo) << "Lumadeck: Logo wählen" << "Logo";
    }
    void modusTitel()
    {
        QFETCH(int, modus);
        QFETCH(QString, titel);
        QFETCH(QString, abschnitt);
        TDialogTestHome home;
        TAuswahlBild dlg;
        // The mode travels through the table as a number and is turned back here.
        dlg.setModus(TAuswahlModus(modus));
        QCOMPARE(dlg.windowTitle(), titel);
        QCOMPARE(dlg.lbAbschnitte->item(0)->text(), abschnitt);
        QCOMPARE(dlg.gbBibliothek->title(), QStringLiteral(" Bibliothek: "));
    }

    void fehlendeAbschnittsdatei()
    {
        TDialogTestHome home;
        // The file goes after the settings were read and before setModus needs it. Unlike a
        // missing picture folder, which only gives an empty grid, a missing section file is an
        // error.
        QVERIFY(QFile::remove(home.Home() + QStringLiteral("Daten/Bib_Bilder.dat")));
        TAuswahlBild dlg;
        QVERIFY_THROWS_EXCEPTION(TDateiFehler, dlg.setModus(awmBild));
    }

    void abschnittBleibtInDerBibliothek()
    {
        TDialogTestHome home;
        // One line each for a path that climbs out of the library, a path with backslashes, an
        // empty line and a name without a folder.
        home.Schreibe(QStringLiteral("Daten/x.dat"), "Böse=../../etc\r\nWin=Hintergrund\\Muster\r\n\r\nOhne\r\n");
        const auto a = TAuswahlBild::LeseAbschnitte(home.Home() + QStringLiteral("Daten/x.dat"));
        // Only the empty line is dropped; the name without a folder still counts as a section.
        QCOMPARE(int(a.size()), 3);
        QCOMPARE(a[0].Name, QStringLiteral("Böse"));
        QVERIFY(!a[0].Ordner.contains(QLatin1String("..")));
        QCOMPARE(a[1].Ordner, QStringLiteral("Hintergrund/Muster"));
        QCOMPARE(a[2].Name, QStringLiteral("Ohne"));
    }

    void filialeMitGrenze()
    {
        TDialogTestHome home;
        TFiliale filiale;
        filiale.setBezeichnung(QStringLiteral("Markt Nord"));
        filiale.setMaxBilder(10);
        const QString ordner = home.Home() + QStringLiteral("Filialen/Nord/");
        filiale.setBilderpfad(ordner);
        for (int i = 1; i <= 12; ++i)
            QVERIFY(TDialogTestHome::Bild(ordner + QStringLiteral("Bild%1.jpg").arg(i)));
        // A PNG in the branch folder, which the count of 12 below must leave out.
        QVERIFY(TDialogTestHome::Bild(ordner + QStringLiteral("Logo.png")));

        TAuswahlBild dlg;
        QString meldung;
        // Takes the message in place of a window, so its text can be compared and the test does
        // not wait for an answer.
        dlg.setMeldung([&](QWidget *, const QString &aText) { meldung = aText; });
        dlg.setFiliale(&filiale);
        dlg.setModus(awmFiliale);
        dlg.resize(900, 600);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Lumadeck: zu sendende Bilder wählen"));
        QCOMPARE(dlg.gbBibliothek->title(), QStringLiteral(" Filiale: "));
        QCOMPARE(dlg.lbAbschnitte->item(0)->text(), QStringLiteral("Markt Nord"));
        // JPEG only, nothing marked, nothing to confirm.
        QCOMPARE(dlg.Modell()->rowCount(), 12);
        QCOMPARE(dlg.lblFuss->text(), QStringLiteral("0 von 12 Bildern markiert     /     max. 10 Bilder"));
        QVERIFY(!dlg.btnOK->isEnabled());
        QVERIFY(dlg.cbAlleMarkieren->isVisible());
        // Marking all would give 12 pictures with a limit of 10, so the box is disabled. The
        // archive test has 3 with a limit of 30 and finds it enabled.
        QVERIFY(!dlg.cbAlleMarkieren->isEnabled());

        // Going over the limit is possible while marking, and OK stays enabled. The limit is
        // checked only when OK is pressed.
        Markiere(dlg, 11);
        QCOMPARE(dlg.lblFuss->text(), QStringLiteral("11 von 12 Bildern markiert     /     max. 10 Bilder"));
        QVERIFY(dlg.btnOK->isEnabled());
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        QCOMPARE(meldung, QStringLiteral("Sie haben zu viele Bilder ausgewählt!\r\nFür das gewählte Ziel sind maximal 10 "
                                         "Bilder vorgegeben.\r\n\r\nBitte korrigieren Sie Ihre Auswahl."));
        QVERIFY(dlg.isVisible());
        // 0 is also the result before a dialog is closed, so together with the visible window this
        // shows that OK did not close it.
        QCOMPARE(dlg.result(), 0);

        // Unmark the first and the third: 9 left, OK closes, the list in grid order.
        Markiere(dlg, 1);
        // Index 2 is Bild3, since the numbers sort by value and Bild10 comes after Bild9.
        const QModelIndex drei = dlg.Modell()->index(2);
        QTest::mouseClick(dlg.ivBilder->viewport(), Qt::LeftButton, {}, dlg.ivBilder->visualRect(drei).center());
        QStringList liste;
        QVERIFY(dlg.GetListe(liste));
        QStringList erwartet;
        // Of the 11 marked, 1 and 3 are gone and 12 was never marked, which leaves 9.
        for (int i : {2, 4, 5, 6, 7, 8, 9, 10, 11})
            erwartet << ordner + QStringLiteral("Bild%1.jpg").arg(i);
        QCOMPARE(liste, erwartet);
        meldung.clear();
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        QVERIFY(meldung.isEmpty());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    void ablageAlleMarkieren()
    {
        TDialogTestHome home;
        // The limit for an archive comes from the settings, while a branch brings its own.
        Einstell->setMaxBilderWaage(30);
        TAblage ablage;
        ablage.setName(QStringLiteral("Sommer"));
        const QString ordner = home.Home() + QStringLiteral("Ablagen/Sommer/");
        ablage.setPfad(ordner);
        for (int i = 1; i <= 3; ++i)
            QVERIFY(TDialogTestHome::Bild(ordner + QStringLiteral("A%1.jpg").arg(i)));

        TAuswahlBild dlg;
        dlg.setAblage(&ablage);
        dlg.setModus(awmAblage);
        QCOMPARE(dlg.gbBibliothek->title(), QStringLiteral(" Ablage: "));
        QVERIFY(dlg.cbAlleMarkieren->isEnabled());
        // A real click, so the box acts as it does for the user.
        dlg.cbAlleMarkieren->click();
        QCOMPARE(dlg.lblFuss->text(), QStringLiteral("3 von 3 Bildern markiert     /     max. 30 Bilder"));
        QVERIFY(dlg.btnOK->isEnabled());
        dlg.acKeineMarkieren->trigger();
        QCOMPARE(dlg.lblFuss->text(), QStringLiteral("0 von 3 Bildern markiert     /     max. 30 Bilder"));
        // The box follows the action: unmarking all clears it, and marking all by the action below
        // sets it again.
        QVERIFY(!dlg.cbAlleMarkieren->isChecked());
        dlg.acAlleMarkieren->trigger();
        QVERIFY(dlg.cbAlleMarkieren->isChecked());
        QStringList liste;
        QVERIFY(dlg.GetListe(liste));
        QCOMPARE(liste.size(), 3);
        QCOMPARE(liste.first(), ordner + QStringLiteral("A1.jpg"));
    }

    // The send choice starts from the images it is given (those valid on the send
    // day), in grid order up to the limit; names from elsewhere mark nothing. Given
    // none, nothing is marked, as always.
    void vorauswahl()
    {
        TDialogTestHome home;
        TFiliale filiale;
        filiale.setMaxBilder(2);
        const QString ordner = home.Home() + QStringLiteral("Filialen/Nord/");
        filiale.setBilderpfad(ordner);
        for (int i = 1; i <= 4; ++i)
            QVERIFY(TDialogTestHome::Bild(ordner + QStringLiteral("Bild%1.jpg").arg(i)));
        QString fuss;
        // Copies the footer while the dialog is still up, then confirms. The cast relies on the
        // picker being the modal dialog at that moment.
        const auto nimm = [&](QDialog *d) {
            fuss = static_cast<TAuswahlBild *>(d)->lblFuss->text();
            d->accept();
        };
        // Out of order on purpose and one more than the limit allows. In grid order Bild2 and
        // Bild3 fill the two places and Bild4 is left out. The foreign Bild1 must not mark the one
        // in this folder, so the whole path counts.
        QStringList liste{ordner + QStringLiteral("Bild4.jpg"), ordner + QStringLiteral("Bild3.jpg"),
                          QStringLiteral("/anderswo/Bild1.jpg"), ordner + QStringLiteral("Bild2.jpg")};
        BeantworteModal(nimm);
        // The list is both input and result: it brings the images to mark and returns those marked
        // on OK.
        QVERIFY(BilderAuswaehlenFiliale(nullptr, &filiale, liste));
        QCOMPARE(fuss, QStringLiteral("2 von 4 Bildern markiert     /     max. 2 Bilder"));
        QCOMPARE(liste, (QStringList{ordner + QStringLiteral("Bild2.jpg"), ordner + QStringLiteral("Bild3.jpg")}));

        TAblage ablage;
        ablage.setPfad(ordner);
        // The list still holds two images of this same folder, which would be marked again in the
        // archive.
        liste.clear();
        BeantworteModal(nimm);
        // The dialog is confirmed here, but with nothing marked the answer is still false and the
        // list stays empty.
        QVERIFY(!BilderAuswaehlenAblage(nullptr, &ablage, liste));
        QVERIFY(fuss.startsWith(QStringLiteral("0 von 4 Bildern markiert")));
        QVERIFY(liste.isEmpty());
    }

    void abbrechenGibtLeerenNamen()
    {
        TDialogTestHome home;
        QVERIFY(TDialogTestHome::Bild(Einstell->BibliotheksPfad() + QStringLiteral("Test/Farben/Blau.jpg")));
        // A value from before, to show that Cancel clears the name and does not just leave it
        // alone.
        QString datei = QStringLiteral("vorher");
        BeantworteModal([](QDialog *d) { d->reject(); });
        QVERIFY(!BildAuswaehlen(nullptr, awmHintergrund, datei));
        QVERIFY(datei.isEmpty());

        // Confirming without a click is enough, because a single choice starts with the first
        // picture chosen.
        BeantworteModal([](QDialog *d) { d->accept(); });
        QVERIFY(BildAuswaehlen(nullptr, awmHintergrund, datei));
        QCOMPARE(datei, Einstell->BibliotheksPfad() + QStringLiteral("Test/Farben/Blau.jpg"));

        // The branch mode returns nothing on Cancel either.
        TFiliale filiale;
        filiale.setBilderpfad(home.Home() + QStringLiteral("Filialen/X/"));
        QStringList liste{QStringLiteral("alt")};
        BeantworteModal([](QDialog *d) { d->reject(); });
        QVERIFY(!BilderAuswaehlenFiliale(nullptr, &filiale, liste));
        QVERIFY(liste.isEmpty());
    }

    void spaltenformel_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("bildbreite");
        QTest::addColumn<int>("spalten");
        // The pictures alone would fit four times, 4 x 96 = 384 of 400, but the spacing between
        // them leaves room for three only.
        QTest::newRow("400 einzeln") << 400 << 96 << 3;
        QTest::newRow("500 einzeln") << 500 << 96 << 4;
        // Four pictures take 768 of 800, and here the rest is enough for the spacing.
        QTest::newRow("800 mehrfach") << 800 << 192 << 4;
        // Not even one picture fits into 50, but the grid must never get zero columns.
        QTest::newRow("schmal wenigstens eine") << 50 << 192 << 1;
    }
    void spaltenformel()
    {
        QFETCH(int, breite);
        QFETCH(int, bildbreite);
        QFETCH(int, spalten);
        QCOMPARE(TAuswahlBild::Spalten(breite, bildbreite, TAuswahlBild::Zellabstand), spalten);
    }

    void spaltenFolgenDerBreiteUndLadenNurSichtbares()
    {
        TDialogTestHome home;
        const QString ordner = Einstell->BibliotheksPfad() + QStringLiteral("Test/Farben/");
        // Enough pictures that a window of 600 x 400 cannot show them all, which the check on the
        // number of files read depends on.
        for (int i = 1; i <= 60; ++i)
            QVERIFY(TDialogTestHome::Bild(ordner + QStringLiteral("F%1.jpg").arg(i), QSize(640, 360)));
        TAuswahlBild dlg;
        dlg.setModus(awmHintergrund);
        dlg.resize(600, 400);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // The pictures are read after the window is shown, so the test has to wait for the first
        // one.
        QTRY_VERIFY(dlg.Modell()->GeleseneDateien() > 0);
        const int schmal = dlg.AktuelleSpalten();
        QCOMPARE(schmal, TAuswahlBild::Spalten(dlg.ivBilder->viewport()->width(), 96, TAuswahlBild::Zellabstand));
        // The second row starts after exactly that many pictures.
        QCOMPARE(dlg.ivBilder->visualRect(dlg.Modell()->index(schmal)).left(),
                 dlg.ivBilder->visualRect(dlg.Modell()->index(0)).left());
        QVERIFY(dlg.ivBilder->visualRect(dlg.Modell()->index(schmal)).top()
                > dlg.ivBilder->visualRect(dlg.Modell()->index(0)).top());
        // Only what is on screen was read.
        QVERIFY2(dlg.Modell()->GeleseneDateien() < 60, qPrintable(QString::number(dlg.Modell()->GeleseneDateien())));

        dlg.resize(1000, 400);
        // The new layout may come only after the resize, so both checks are repeated until they
        // hold. The column count is asked anew on each try.
        QTRY_VERIFY(dlg.AktuelleSpalten() > schmal);
        QTRY_COMPARE(dlg.ivBilder->visualRect(dlg.Modell()->index(dlg.AktuelleSpalten())).left(),
                     dlg.ivBilder->visualRect(dlg.Modell()->index(0)).left());
    }

    void fenstergroesseWirdGemerkt()
    {
        TDialogTestHome home;
        {
            TAuswahlBild dlg;
            dlg.setModus(awmHintergrund);
            dlg.setGeometry(50, 60, 700, 500);
            // The window was never shown and is cancelled, and its size has to be kept all the
            // same.
            dlg.reject();
        }
        // Only the size is compared, because a window manager may move a window.
        QCOMPARE(Einstell->BildwahlSize().size(), QSize(700, 500));
    }
};

QTEST_MAIN(TstAuswahlBild)
#include "tst_auswahlbild.moc"
