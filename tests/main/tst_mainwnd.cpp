// The main window: enabling rules on both pages, the thumbnail layout, an empty
// branch, deleting, the start and end order, lazy thumbnails and broken files.
#include "common/testmelder.h"
#include "einstell.h"
#include "inifile.h"
#include "main/testhome.h"
#include "mainwnd.h"
#include "ablagelauf.h"
#include "ablagen.h"
#include "lauftextanzeige.h"
#include "mainwndteile.h"
#include "zeitplan.h"

#include <QAction>
#include <QEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>
#include <stdexcept>

namespace {
// Every window of later parts present, doing nothing: the rules alone decide.
TMainWndDienste AlleDienste()
{
    // The answers mean "nothing changed" or "cancelled". Bildformat and Kopierdialog are not set
    // here; neuesBild and kopieInAlleFilialen supply their own. Tests take this struct, replace
    // single functions and hand it to the window.
    TMainWndDienste d;
    d.Editor = [](QWidget *, const QString &, TFilialeAblage &, QString &) { return false; };
    d.ImportVorversion = [](QWidget *, const QString &, TFilialeAblage &, QString &) { return false; };
    d.UC3SAnsicht = [](QWidget *, const QString &, QPoint) {};
    d.Ablegen = [](QWidget *, TFilialeAblage &) { return false; };
    d.Exportieren = [](QWidget *, TFilialeAblage &) {};
    d.SendenFilialen = [](QWidget *) {};
    d.SendenAblage = [](QWidget *, TFilialeAblage &) {};
    d.Konfigurieren = [](QWidget *) { return false; };
    d.Einstellungen = [](QWidget *) { return false; };
    d.Zeitraum = [](QWidget *, const QString &, const TZeitraum &) { return std::optional<TZeitraum>(); };
    return d;
}

// Answers the next message box with aKnopf.
void BeantworteBox(QMessageBox::StandardButton aKnopf)
{
    // Must be called before the step that opens the box: that step blocks in the box's own event
    // loop, and the queued timer fires inside it.
    QTimer::singleShot(0, [aKnopf] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Bild löschen"));
        QCOMPARE(box->text(), QStringLiteral("Wollen Sie das gewählte Bild wirklich löschen?"));
        box->button(aKnopf)->click();
    });
}
} // namespace

// Runs the real window on a data folder built afresh. testhome::Baue writes branches, archives and
// settings, so it has to come before the TMainWnd that reads them. The tests then act through
// actions, lists and the global Einstell, which is gone again once the window is destroyed, and
// check widgets and files. Where a test reads what the program stores at its end, an inner block
// destroys the window first.
class TstMainWnd : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> fHome;

    // Ends with a slash, because the tests append relative paths directly.
    QString Home() const { return fHome->path() + QLatin1Char('/'); }

private slots:
    // Qt Test calls this before every test function and every data row, so files deleted or
    // damaged by one don't reach the next.
    void init() { fHome = std::make_unique<QTemporaryDir>(); }
    void cleanup()
    {
        // The setting is reset before the directory goes, so it can't carry over into the next
        // test.
        SetzeProgrammOrdner(QString());
        fHome.reset();
    }

    // The result 0 stands for two cases: an area too narrow for one column (250 with normal
    // thumbnails) and multi-column display switched off (600, last row). Code that divides by the
    // column count has to treat 0 separately.
    void spaltenTabelle_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<bool>("klein");
        QTest::addColumn<bool>("mehrspaltig");
        QTest::addColumn<int>("spalten");
        QTest::newRow("600 normal") << 600 << false << true << 2;
        QTest::newRow("600 klein") << 600 << true << true << 4;
        QTest::newRow("313 normal") << 313 << false << true << 1;
        QTest::newRow("313 klein") << 313 << true << true << 2;
        QTest::newRow("250 normal") << 250 << false << true << 0;
        QTest::newRow("250 klein") << 250 << true << true << 1;
        QTest::newRow("600 einspaltig") << 600 << false << false << 0;
    }
    void spaltenTabelle()
    {
        QFETCH(int, breite);
        QFETCH(bool, klein);
        QFETCH(bool, mehrspaltig);
        QFETCH(int, spalten);
        QCOMPARE(TThumbnailLayout::Spalten(breite, klein, mehrspaltig), spalten);
        // The row height depends on the thumbnail size alone, not on the width or the number of
        // columns.
        QCOMPARE(TThumbnailLayout::Zeilenhoehe(klein), klein ? 89 : 170);
    }

    void spaltenImFenster()
    {
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 3}}, {},
                       {{QStringLiteral("KleineTumbnails"), QStringLiteral("1")}});
        TMainWnd w(AlleDienste());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The first thumbnail at the top left, whatever the list's first width was.
        QTRY_COMPARE(w.Thumbnails()->visualRect(w.ThumbnailModell()->index(0)).topLeft(), QPoint(0, 0));
        // A fixed width takes the splitter out of play. The columns are recalculated while the
        // resize is processed, so the check below waits for it.
        w.Thumbnails()->setFixedWidth(600);
        QTRY_COMPARE(w.ThumbnailSpalten(), 4);
        // One pixel is held back and the division rounds down, so four cells surely fit side by
        // side. A viewport 600 wide would give 599 / 4 = 149, and 4 * 149 = 596.
        const int zelle = (w.Thumbnails()->viewport()->width() - 1) / 4;
        QCOMPARE(w.Thumbnails()->gridSize(), QSize(zelle, 89));
        // The cells lie side by side in the first row.
        QCOMPARE(w.Thumbnails()->visualRect(w.ThumbnailModell()->index(1)).topLeft(), QPoint(zelle, 0));
        w.Thumbnails()->setFixedWidth(313);
        QTRY_COMPARE(w.ThumbnailSpalten(), 2);
    }

    // The count that belongs to the other page is often set to a misleading value: "keine Filiale"
    // has 3 archive images and still can't send, "leere Ablage" has 4 branches and can't either.
    // Sending follows the branches on page 0 and the archive's images on page 1.
    void regeln_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<bool>("gewaehlt");
        QTest::addColumn<int>("filialen");
        QTest::addColumn<int>("ablageBilder");
        QTest::addColumn<bool>("useImport");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("loeschen");
        QTest::addColumn<bool>("import");
        QTest::addColumn<bool>("senden");
        QTest::newRow("Filiale mit Bild") << 0 << true << 2 << 0 << true << true << true << true << true;
        QTest::newRow("Filiale ohne Bild") << 0 << false << 1 << 5 << true << false << false << true << true;
        QTest::newRow("Filiale ohne Import") << 0 << true << 1 << 0 << false << true << true << false << true;
        // Importing stays visible without any branch, since it follows the page and the setting;
        // only sending is lost.
        QTest::newRow("keine Filiale") << 0 << false << 0 << 3 << true << false << false << true << false;
        QTest::newRow("Ablage mit Bildern") << 1 << true << 1 << 3 << true << true << false << false << true;
        QTest::newRow("leere Ablage") << 1 << false << 4 << 0 << true << false << false << false << false;
    }
    void regeln()
    {
        QFETCH(int, typ);
        QFETCH(bool, gewaehlt);
        QFETCH(int, filialen);
        QFETCH(int, ablageBilder);
        QFETCH(bool, useImport);
        TAktionsLage lage;
        lage.Typ = typ;
        lage.BildGewaehlt = gewaehlt;
        lage.AnzahlFilialen = filialen;
        lage.BilderDerAblage = ablageBilder;
        lage.UseImport = useImport;
        // The rules are a plain function from situation to state, so they are checked here without
        // a window or files.
        const TAktionsZustand z = TAktionsZustand::Aus(lage);
        QTEST(z.Edit, "edit");
        QTEST(z.LoeschenSichtbar, "loeschen");
        QTEST(z.ImportSichtbar, "import");
        QTEST(z.SendTo, "senden");
    }

    void regelnAufBeidenSeiten()
    {
        // The archives are one empty and one filled, so a single page switch and one selection
        // pass through both states of the archive page.
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 2}, {QStringLiteral("Sued"), 1}},
                       {{QStringLiteral("Leer"), 0}, {QStringLiteral("Sommer"), 2}});
        TMainWnd w(AlleDienste());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Branch page, first image selected, at the top of the list.
        QCOMPARE(w.ThumbnailModell()->rowCount(), 2);
        QTRY_COMPARE(w.Thumbnails()->visualRect(w.ThumbnailModell()->index(0)).topLeft(), QPoint(0, 0));
        for (QAction *a : {w.acEdit, w.acBildKopieren, w.acVorschauUC3S, w.acLoeschen, w.acImport, w.acSendTo})
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
        QVERIFY(w.acLoeschen->isVisible());
        QVERIFY(w.acImport->isVisible());
        QCOMPARE(w.StatusPanel()->Name(), QStringLiteral("Nord"));

        // Archive page: the archives are sorted by name, "Leer" first and empty.
        w.Seiten()->setCurrentIndex(1);
        // The page switch alone has to move the held object from branch to archive, refill the
        // thumbnails and apply the rules again.
        QCOMPARE(w.FilialeAblage().Typ, 1);
        QCOMPARE(w.StatusPanel()->Name(), QStringLiteral("Leer"));
        QCOMPARE(w.ThumbnailModell()->rowCount(), 0);
        QVERIFY(!w.acEdit->isEnabled());
        // Deleting and importing are hidden on the archive page, while editing and sending are
        // merely disabled when there is nothing to work on.
        QVERIFY(!w.acLoeschen->isVisible());
        QVERIFY(!w.acImport->isVisible());
        QVERIFY(!w.acSendTo->isEnabled());
        QVERIFY(w.Vorschau()->Datei().endsWith(QStringLiteral("KeinBild.jpg")));
        // The archive with images.
        w.AblageListe()->setCurrentIndex(w.AblageListe()->model()->index(1, 0));
        QCOMPARE(w.StatusPanel()->Name(), QStringLiteral("Sommer"));
        QCOMPARE(w.ThumbnailModell()->rowCount(), 2);
        QVERIFY(w.acEdit->isEnabled());
        QVERIFY(w.acSendTo->isEnabled());
        QVERIFY(!w.acLoeschen->isVisible());
        // Nobody picked an image: selecting the archive makes its first one current, and the
        // preview follows.
        QVERIFY(w.Vorschau()->Datei().endsWith(QStringLiteral("Ablagen/Sommer/Archiv1.jpg")));

        // Back on the branch page "Senden..." is still there.
        w.Seiten()->setCurrentIndex(0);
        QVERIFY(w.acSendTo->isEnabled());
        // Clicking the second branch shows its image.
        w.FilialListe()->setCurrentIndex(w.FilialListe()->model()->index(1, 0));
        QCOMPARE(w.FilialeAblage().FilialId, 1);
        QCOMPARE(w.ThumbnailModell()->rowCount(), 1);
        QVERIFY(w.Vorschau()->Datei().endsWith(QStringLiteral("Filialen/Sued/Bild0001.jpg")));
        QVERIFY(!w.Vorschau()->Bild().isNull());
        // The preview is fitted into the area, never enlarged.
        QVERIFY(w.Vorschau()->Angezeigt().width() <= w.Vorschau()->width());
        // The second bound keeps a small picture at its own size in a large area.
        QVERIFY(w.Vorschau()->Angezeigt().width() <= w.Vorschau()->Bild().width());
    }

    // The window gets no functions at all. An action whose function is absent must be disabled and
    // say so in its status tip; deleting, the slide show and the help need no such function and
    // stay usable.
    void ohneSpaetereFenster()
    {
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 1}});
        TMainWnd w; // no windows of later parts
        for (QAction *a : {w.acNeu, w.acEdit, w.acBildKopieren, w.acImport, w.acVorschauUC3S, w.acAblage, w.acExport,
                           w.acSendTo, w.acKonfig, w.acEinstell, w.acZeitraum}) {
            QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
            QVERIFY(a->statusTip().endsWith(QStringLiteral("(diese Funktion folgt in einer späteren Version)")));
        }
        QVERIFY(w.acLoeschen->isEnabled());
        QVERIFY(w.acDiaShow->isEnabled());
        QVERIFY(w.acHilfe->isEnabled());
        QCOMPARE(w.acHilfe->shortcut(), QKeySequence(Qt::Key_F1));
        // The property keeps the hint without the addition the status tip received. The double
        // space is part of the compared text.
        QCOMPARE(w.acKonfig->property("Hinweis").toString(), QStringLiteral("Programmkonfiguration  bearbeiten"));
    }

    void hinweiseAuchInDerStatuszeile()
    {
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 1}});
        TMainWnd w(AlleDienste());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Every hint of the window is a status tip as well as a tooltip.
        for (QWidget *k : w.findChildren<QWidget *>()) {
            // Compared over all child widgets, so a new control with a tooltip but no status tip
            // fails here without being listed.
            if (!k->toolTip().isEmpty())
                QVERIFY2(k->statusTip() == k->toolTip(), qPrintable(k->toolTip()));
        }
        // The top band and the thumbnail tool bar show theirs when the mouse enters.
        for (const QString &hinweis : {QStringLiteral("BRENNWICK Factory - Lumadeck"), QStringLiteral("Aktion wählen")}) {
            QWidget *ziel = nullptr;
            // The loop doesn't stop at a match, so with several widgets of the same tooltip the
            // last one found is used.
            for (QWidget *k : w.findChildren<QWidget *>())
                if (k->toolTip() == hinweis)
                    ziel = k;
            QVERIFY2(ziel, qPrintable(hinweis));
            // An older message could otherwise satisfy the check without the enter event having
            // had an effect.
            w.statusBar()->clearMessage();
            // The event is sent directly to the widget, so the test doesn't depend on where the
            // real mouse pointer is.
            QEnterEvent hinein(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QCoreApplication::sendEvent(ziel, &hinein);
            QCOMPARE(w.statusBar()->currentMessage(), hinweis);
        }
    }

    void klartextKennwortNachDemErstenLaufGeschuetzt()
    {
        // A list of the Windows version with a password in the clear: after one start
        // and a normal end nothing of it is readable in the file.
        QTemporaryDir konfig;
        // The configuration directory is redirected before the window starts, so the run leaves
        // the user's own one alone. The old value is kept for the end of the test.
        const QByteArray vorher = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", konfig.path().toUtf8());
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 1}});
        {
            TIniFile ini(Home() + QStringLiteral("Filialen/Filialen.dat"));
            // The keys count from 1: "Pwd1_2" is the second target of the first branch, which the
            // object model below reaches as Filialen()[0] and Ziele()[1]. "Ziele1" has to be 2,
            // matching the two passwords written.
            ini.WriteInteger(QStringLiteral("Filialen"), QStringLiteral("Ziele1"), 2);
            ini.WriteString(QStringLiteral("Filialen"), QStringLiteral("Pwd1_1"), QStringLiteral("Klartext1"));
            ini.WriteString(QStringLiteral("Filialen"), QStringLiteral("Pwd1_2"), QStringLiteral("Klartext2"));
            QVERIFY(ini.UpdateFile());
        }
        {
            // The window is destroyed at the end of this block; only after that does the file hold
            // what the normal end of the program stores.
            TMainWnd w(AlleDienste());
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
        }
        QFile datei(Home() + QStringLiteral("Filialen/Filialen.dat"));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray inhalt = datei.readAll();
        // The common part "Klartext" finds either of the two passwords with one search.
        QVERIFY2(!inhalt.contains("Klartext"), inhalt.constData());
        const TIniFile ini(datei.fileName());
        // Only the prefix of the stored form is compared; whether it can be turned back is shown
        // by the reading below.
        QVERIFY(ini.ReadString(QStringLiteral("Filialen"), QStringLiteral("Pwd1_1"), QString()).startsWith("enc1:"));
        // And the password itself is unchanged for the FTP client.
        TFilialen liste;
        // A second, independent list reads the file as the next start would. It must find no
        // password in the clear any more, which KlartextGelesen reports.
        liste.setBilderpfad(Home() + QStringLiteral("Filialen/"));
        liste.setDatenpfad(Home() + QStringLiteral("Filialen/"));
        liste.LeseFilialen();
        QCOMPARE(liste.Filialen()[0]->Ziele()[1]->FTP().Passwort(), QStringLiteral("Klartext2"));
        QVERIFY(!liste.KlartextGelesen());
        // Restored only now, so that storing and reading back happen under the same configuration
        // directory. A variable that was not set comes back empty, which the XDG rules treat
        // alike.
        qputenv("XDG_CONFIG_HOME", vorher);
    }

    void leereFilialeUndLeereListe()
    {
        TTestMelder melder;
        // The last number is the count stored in the list, the one before it the number of images
        // really in the folder: 0 images, but 4 recorded.
        testhome::Baue(Home(), {{QStringLiteral("Leer"), 0, 4}});
        {
            // This window must be gone before the data folder is built a second time, because
            // windows share the global Einstell.
            TMainWnd w(AlleDienste());
            QCOMPARE(w.ThumbnailModell()->rowCount(), 0);
            // The placeholder is a real picture from the data folder, so the preview has something
            // to draw even when nothing is selected.
            QCOMPARE(w.Vorschau()->Datei(), Einstell->DatenPfad() + QStringLiteral("KeinBild.jpg"));
            QVERIFY(!w.Vorschau()->Bild().isNull());
            for (QAction *a : {w.acEdit, w.acBildKopieren, w.acVorschauUC3S, w.acLoeschen})
                QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
            // A count that does not match the folder is corrected at the start.
            QCOMPARE(w.FilialListe()->model()->index(0, 0).data(TListenModell::AnzahlRolle).toInt(), 0);
        }
        // No branch at all: an empty page, nothing to work on.
        testhome::Baue(Home(), {});
        TMainWnd w(AlleDienste());
        QCOMPARE(w.FilialListe()->model()->rowCount(), 0);
        // With an empty list the held branch is a null pointer. Whatever uses it has to test it
        // first, and the disabled actions below keep the user away from it.
        QVERIFY(!w.FilialeAblage().Filiale);
        QCOMPARE(w.ThumbnailModell()->rowCount(), 0);
        for (QAction *a : {w.acNeu, w.acEdit, w.acLoeschen, w.acSendTo, w.acAblage, w.acExport, w.acDiaShow})
            QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
        QVERIFY(w.acKonfig->isEnabled());
        // Covers both windows: neither an empty branch nor an empty list counts as an error.
        QVERIFY(melder.Meldungen.isEmpty());
    }

    // After a run was killed: the start completes what it can without asking, removes
    // temporaries and shows the counts the folders hold; an archive stored with 0 is
    // offered with its sets.
    void startNachAbbruch()
    {
        TTestMelder melder;
        // Both stored counts are wrong in opposite directions: 2 images recorded as 5, and 3
        // recorded as 0.
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 2, 5}}, {{QStringLiteral("Sommer"), 3, 0}});
        const QString nord = Home() + QStringLiteral("Filialen/Nord/");
        // Stands for a thumbnail whose writing was interrupted: the name of the finished file with
        // ".teil" appended.
        QFile teil(nord + QStringLiteral("Thumbnail/tmb_Bild0001.bmp.teil"));
        QVERIFY(teil.open(QIODevice::WriteOnly));
        teil.close();
        {
            TMainWnd w(AlleDienste());
            QCOMPARE(w.FilialListe()->model()->index(0, 0).data(TListenModell::AnzahlRolle).toInt(), 2);
            QCOMPARE(Einstell->Ablagen()->Ablagen()[0]->Bilder(), 3);
            QStringList mitBildern;
            std::vector<TAblage *> objekte;
            // Fills both lists in parallel. With the stored 0 the archive would count as empty, so
            // the correction has to happen before this selection is made.
            Einstell->Ablagen()->Ablagen2ListeMitBildern(mitBildern, objekte);
            QCOMPARE(mitBildern, QStringList{QStringLiteral("Sommer")});
            QVERIFY(!QFile::exists(teil.fileName()));
            QVERIFY(melder.Meldungen.isEmpty());
        }
        // The corrected counts are stored when the program ends.
        const TIniFile ablage(Home() + QStringLiteral("Ablagen/Ablage.dat"));
        // The default -1 tells a missing entry from a stored 0.
        QCOMPARE(ablage.ReadInteger(QStringLiteral("Ablage"), QStringLiteral("Bilder1"), -1), 3);
        const TIniFile filialen(Home() + QStringLiteral("Filialen/Filialen.dat"));
        QCOMPARE(filialen.ReadInteger(QStringLiteral("Filialen"), QStringLiteral("BilderAnz1"), -1), 2);
    }

    void loeschen()
    {
        TTestMelder melder;
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 3}});
        TMainWnd w(AlleDienste());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString ordner = Home() + QStringLiteral("Filialen/Nord/");
        // The middle one of three is chosen, so there is a neighbour on either side when the
        // selection has to move.
        w.Thumbnails()->setCurrentIndex(w.ThumbnailModell()->index(1));

        // Answering No comes first, to show that the files, the list and the count stay untouched
        // until the question is confirmed.
        BeantworteBox(QMessageBox::No);
        w.BildLoeschen();
        QCOMPARE(w.ThumbnailModell()->rowCount(), 3);
        QVERIFY(QFile::exists(ordner + QStringLiteral("Bild0002.ftv")));
        QCOMPARE(Einstell->Filialen()->Filialen()[0]->Bilder(), 3);

        BeantworteBox(QMessageBox::Yes);
        w.BildLoeschen();
        // One picture is a set of four files in three folders. Each has to go, or a leftover could
        // be taken for a picture or a thumbnail later.
        for (const QString &f : {QStringLiteral("Bild0002.ftv"), QStringLiteral("Bild0002.jpg"),
                                 QStringLiteral("Thumbnail/tmb_Bild0002.bmp"), QStringLiteral("UC3S/Bild0002.bmp")})
            QVERIFY2(!QFile::exists(ordner + f), qPrintable(f));
        QCOMPARE(w.ThumbnailModell()->rowCount(), 2);
        // After row 1 is deleted the row before it becomes current, so the actions keep a picture
        // to work on.
        QCOMPARE(w.Thumbnails()->currentIndex().row(), 0);
        QCOMPARE(Einstell->Filialen()->Filialen()[0]->Bilder(), 2);
        // The changed mark belongs to the new count: it shows that the list differs from what is
        // stored in its file.
        QVERIFY(Einstell->Filialen()->Geaendert());
        QCOMPARE(w.FilialListe()->model()->index(0, 0).data(TListenModell::AnzahlRolle).toInt(), 2);
        QVERIFY(melder.Meldungen.isEmpty());
    }

    // What a user does first: pick pictures, a branch and an archive with the mouse.
    // A press makes the row current before it selects it; the preview, the actions
    // and the editor must follow the picture clicked, not the one before.
    void mitDerMausWaehlen()
    {
        TTestMelder melder;
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 3}, {QStringLiteral("Sued"), 1}},
                       {{QStringLiteral("Herbst"), 2}, {QStringLiteral("Winter"), 1}});
        QStringList bearbeitet;
        TMainWndDienste d = AlleDienste();
        // Notes which slide the editor was asked to edit; other modes are ignored. The list is
        // captured by reference and declared before the window, so it outlives it.
        d.Editor = [&bearbeitet](QWidget *, const QString &aDatei, TFilialeAblage &aFA, QString &) {
            if (aFA.EditTyp == eetEdit)
                bearbeitet << QFileInfo(aDatei).fileName();
            return false;
        };
        TMainWnd w(d);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The position is worked out anew for every click, because a changed layout moves the
        // cells.
        auto mitte = [&w](int aZeile) { return w.Thumbnails()->visualRect(w.ThumbnailModell()->index(aZeile)).center(); };

        // Row 0 is current at the start, so beginning with row 1 makes every click a real change,
        // and the last one leads back.
        for (int zeile : {1, 2, 0}) {
            QTest::mouseClick(w.Thumbnails()->viewport(), Qt::LeftButton, {}, mitte(zeile));
            // Rows count from 0, files from 1, with four digits: row 1 gives "Bild0002.jpg".
            const QString bild = QStringLiteral("Bild%1.jpg").arg(zeile + 1, 4, 10, QLatin1Char('0'));
            QVERIFY2(w.Vorschau()->Datei().endsWith(bild), qPrintable(w.Vorschau()->Datei()));
            for (QAction *a : {w.acEdit, w.acBildKopieren, w.acVorschauUC3S, w.acLoeschen})
                QVERIFY2(a->isEnabled() && a->isVisible(), qPrintable(a->text()));
        }
        // A double click on a picture that is not the current one edits that picture.
        // As the window system delivers it: press, release, press, double click, release.
        QTest::mouseClick(w.Thumbnails()->viewport(), Qt::LeftButton, {}, mitte(2));
        QTest::mousePress(w.Thumbnails()->viewport(), Qt::LeftButton, {}, mitte(2));
        QTest::mouseDClick(w.Thumbnails()->viewport(), Qt::LeftButton, {}, mitte(2));
        QTest::mouseRelease(w.Thumbnails()->viewport(), Qt::LeftButton, {}, mitte(2));
        // One entry means the whole sequence of presses opened the editor once. The editor
        // receives the ".ftv" file of the set, although the preview shows its ".jpg".
        QCOMPARE(bearbeitet, QStringList{QStringLiteral("Bild0003.ftv")});

        auto zeileDer = [](QListView *aListe, int aZeile) { return aListe->visualRect(aListe->model()->index(aZeile, 0)).center(); };
        QTest::mouseClick(w.FilialListe()->viewport(), Qt::LeftButton, {}, zeileDer(w.FilialListe(), 1));
        QCOMPARE(w.StatusPanel()->Name(), QStringLiteral("Sued"));
        QCOMPARE(w.FilialeAblage().FilialId, 1);
        QCOMPARE(w.ThumbnailModell()->rowCount(), 1);
        QVERIFY(w.acEdit->isEnabled());

        w.Seiten()->setCurrentIndex(1);
        QTest::mouseClick(w.AblageListe()->viewport(), Qt::LeftButton, {}, zeileDer(w.AblageListe(), 1));
        QCOMPARE(w.StatusPanel()->Name(), QStringLiteral("Winter"));
        // The object itself is compared, not just its name: later actions work through this
        // pointer.
        QCOMPARE(w.FilialeAblage().Ablage, Einstell->Ablagen()->Ablagen()[1].get());
        QCOMPARE(w.ThumbnailModell()->rowCount(), 1);
        QVERIFY(w.acEdit->isEnabled());
        QVERIFY(melder.Meldungen.isEmpty());
    }

    // After the archive window the page shows, and works on, the archive that is
    // selected in the list: a new one sorted before the shown one, or the shown one renamed.
    void nachDemAblegenDieGewaehlteAblage_data()
    {
        QTest::addColumn<bool>("umbenennen");
        QTest::newRow("neue Ablage davor") << false;
        QTest::newRow("gezeigte umbenannt") << true;
    }
    void nachDemAblegenDieGewaehlteAblage()
    {
        QFETCH(bool, umbenennen);
        TTestMelder melder;
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 1}}, {{QStringLiteral("Herbst"), 2}});
        TMainWndDienste d = AlleDienste();
        // Takes the place of the archive window: it changes the global archive list through
        // TAblageLauf and returns true, upon which the page has to read the list again. "Alt"
        // sorts before "Herbst", so in both rows it ends up at index 0.
        d.Ablegen = [umbenennen](QWidget *, TFilialeAblage &) {
            TAblagen &ablagen = *Einstell->Ablagen();
            QString fehler;
            if (umbenennen) {
                TAblage kopie;
                // The rename is prepared on a copy, and Uebernimm receives the original and the
                // copy together. That way it still knows the old name when it takes over the new
                // one.
                kopie.Assign(*ablagen.Ablagen()[0]);
                kopie.setName(QStringLiteral("Alt"));
                const bool ok = TAblageLauf::Uebernimm(ablagen, *ablagen.Ablagen()[0], kopie, Einstell->AblagePfad(), fehler);
                // QVERIFY2 returns without a value, which a function with a bool result doesn't
                // allow, so it sits in a small function of its own that is called at once.
                [&] { QVERIFY2(ok, qPrintable(fehler)); }();
            } else {
                auto neu = std::make_unique<TAblage>();
                neu->setName(QStringLiteral("Alt"));
                neu->setAktiv(true);
                const bool ok = TAblageLauf::NimmAuf(ablagen, std::move(neu), Einstell->AblagePfad(), fehler);
                [&] { QVERIFY2(ok, qPrintable(fehler)); }();
            }
            return true;
        };
        TMainWnd w(d);
        w.Seiten()->setCurrentIndex(1);
        QCOMPARE(w.StatusPanel()->Name(), QStringLiteral("Herbst"));
        QCOMPARE(w.ThumbnailModell()->rowCount(), 2);
        w.acAblage->trigger();
        // Fetched only after the action, since index 0 may now hold a different object than
        // before.
        TAblage *alt = Einstell->Ablagen()->Ablagen()[0].get();
        QCOMPARE(alt->Name(), QStringLiteral("Alt"));
        QCOMPARE(w.AblageListe()->currentIndex().row(), 0);
        QCOMPARE(w.FilialeAblage().Ablage, alt);
        QCOMPARE(w.FilialeAblage().AblageId, 0);
        QCOMPARE(w.StatusPanel()->Name(), QStringLiteral("Alt"));
        QCOMPARE(w.Pfade().Thumbnail, alt->Pfad() + QStringLiteral("Thumbnail/"));
        // The renamed archive keeps its two images under the new path, while the new one starts
        // empty. Showing the old archive's thumbnails would give 2 in both rows.
        QCOMPARE(w.ThumbnailModell()->rowCount(), umbenennen ? 2 : 0);
        QCOMPARE(w.acEdit->isEnabled(), umbenennen);
        QVERIFY(melder.Meldungen.isEmpty());
    }

    // The UC3S view opens where the last press in the list was; before any press
    // (menu or keyboard right after the start) it is centred, not put at the screen's corner.
    void uc3sAnsichtAmLetztenKlick()
    {
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 2}});
        // Collects file and position of every call, so the view without a press and the one after
        // a press can be compared.
        std::vector<std::pair<QString, QPoint>> gezeigt;
        TMainWndDienste d = AlleDienste();
        d.UC3SAnsicht = [&gezeigt](QWidget *, const QString &aBmp, QPoint aPos) { gezeigt.emplace_back(aBmp, aPos); };
        TMainWnd w(d);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Selects without the mouse, so there is no press whose position could be used.
        w.Thumbnails()->setCurrentIndex(w.ThumbnailModell()->index(1));
        w.VorschauUC3S();
        QCOMPARE(gezeigt.size(), size_t(1));
        QCOMPARE(gezeigt[0].first, Home() + QStringLiteral("Filialen/Nord/UC3S/Bild0002.bmp"));
        // A negative x is the sign for "no position known". Only x is checked, so it alone has to
        // carry that meaning.
        QCOMPARE(gezeigt[0].second.x(), -1);
        const QPoint klick = w.Thumbnails()->visualRect(w.ThumbnailModell()->index(0)).center();
        QTest::mouseClick(w.Thumbnails()->viewport(), Qt::LeftButton, {}, klick);
        w.VorschauUC3S();
        QCOMPARE(gezeigt.size(), size_t(2));
        // The press arrives in viewport coordinates, but the view is a window of its own and needs
        // screen coordinates.
        QCOMPARE(gezeigt[1].second, w.Thumbnails()->viewport()->mapToGlobal(klick));
    }

    void startUndEnde()
    {
        // "FilialeWahl" counts from 0, so 1 means "Sued". The window has to apply all these values
        // at its start, before the user changes anything.
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 1}, {QStringLiteral("Sued"), 1}}, {},
                       {{QStringLiteral("FilialeWahl"), QStringLiteral("1")},
                        {QStringLiteral("BildSplitter"), QStringLiteral("180")},
                        {QStringLiteral("Splitter2"), QStringLiteral("400")},
                        {QStringLiteral("Links"), QStringLiteral("20")},
                        {QStringLiteral("Oben"), QStringLiteral("30")},
                        {QStringLiteral("Breit"), QStringLiteral("1000")},
                        {QStringLiteral("Hoch"), QStringLiteral("700")}});
        {
            TMainWnd w(AlleDienste());
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(Einstell->FilialeWahl(), 1);
            QCOMPARE(w.FilialeAblage().FilialId, 1);
            QCOMPARE(w.geometry(), QRect(20, 30, 1000, 700));
            QCOMPARE(w.FilialPanel()->height(), 180);
            QCOMPARE(w.ListenPanel()->width(), 400);
            // The user changes the layout.
            w.FilialListe()->setCurrentIndex(w.FilialListe()->model()->index(0, 0));
            w.setGeometry(40, 50, 1100, 760);
            auto *links = qobject_cast<QSplitter *>(w.ListenPanel()->parentWidget());
            // The two sizes add up to the new window width of 1100, so the left part can really
            // become 350 wide.
            links->setSizes({350, 750});
            QTRY_COMPARE(w.ListenPanel()->width(), 350);
        }
        // The window's end also removes the settings object, so the following checks can only rely
        // on the file.
        QVERIFY(!Einstell);
        const TIniFile ini(Home() + QStringLiteral("Lumadeck.ini"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("FilialeWahl"), -1), 0);
        QCOMPARE(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("Splitter2"), -1), 350);
        // The user left this divider alone, so its start value must come back unchanged, although
        // the window has become 60 pixels higher.
        QCOMPARE(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("BildSplitter"), -1), 180);
        QCOMPARE(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("Links"), -1), 40);
        QCOMPARE(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("Oben"), -1), 50);
        QCOMPARE(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("Breit"), -1), 1100);
        QCOMPARE(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("Hoch"), -1), 760);
        QCOMPARE(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("FirstStart"), -1), 0);
    }

    // Sixty thumbnails are far more than fit into the window, which shows whether files are read
    // for the visible cells or for the whole list.
    void nurSichtbareThumbnails()
    {
        testhome::Baue(Home(), {{QStringLiteral("Gross"), 60}});
        TMainWnd w(AlleDienste());
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Lets pending paint events run, as the reading is tied to painting.
        QCoreApplication::processEvents();
        const int gelesen = w.ThumbnailModell()->GeleseneDateien();
        // The lower bound matters too: without it a window that painted nothing would pass.
        QVERIFY(gelesen > 0);
        QVERIFY2(gelesen < 20, qPrintable(QString::number(gelesen)));
    }

    void kaputteDateien()
    {
        TTestMelder melder;
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 3}});
        const QString ordner = Home() + QStringLiteral("Filialen/Nord/");
        // Two thumbnails are damaged but just one preview picture, so "one message per file" and
        // "one message per kind" give different totals: 3 and 2.
        for (const QString &f : {QStringLiteral("Thumbnail/tmb_Bild0001.bmp"), QStringLiteral("Thumbnail/tmb_Bild0002.bmp"),
                                 QStringLiteral("Bild0001.jpg")}) {
            QFile kaputt(ordner + f);
            QVERIFY(kaputt.open(QIODevice::WriteOnly | QIODevice::Truncate));
            kaputt.write("kein Bild");
        }
        TMainWnd w(AlleDienste());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Painting again and again must not repeat the message or add one for the second damaged
        // thumbnail.
        for (int i = 0; i < 3; ++i) {
            w.Thumbnails()->viewport()->repaint();
            QCoreApplication::processEvents();
        }
        // One message for the thumbnails, one for the preview of the first image.
        QTRY_COMPARE(melder.Meldungen.size(), 2);
        QVERIFY(melder.Meldungen[0].second.contains(QStringLiteral("Bild0001")));
        QVERIFY(melder.Meldungen[1].second.contains(QStringLiteral("Bild0001")));
        // A damaged file gives a null image in its own row; the sound one in the third row is
        // still delivered.
        QVERIFY(w.ThumbnailModell()->Thumbnail(0).isNull());
        QVERIFY(!w.ThumbnailModell()->Thumbnail(2).isNull());
    }

    void verschwundenerOrdner()
    {
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 2}, {QStringLiteral("Sued"), 2}});
        TMainWnd w(AlleDienste());
        // Deleted after the window has read the branch list, so "Sued" is still listed and can be
        // chosen while its folder no longer exists. The page must then look like that of an empty
        // branch.
        QVERIFY(QDir(Home() + QStringLiteral("Filialen/Sued")).removeRecursively());
        w.FilialListe()->setCurrentIndex(w.FilialListe()->model()->index(1, 0));
        QCOMPARE(w.ThumbnailModell()->rowCount(), 0);
        QVERIFY(!w.acEdit->isEnabled());
    }

    void neuesBild()
    {
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 2}}, {},
                       {{QStringLiteral("BildFormat"), QStringLiteral("0")}});
        TMainWndDienste d = AlleDienste();
        int editorAufrufe = 0;
        std::optional<TBildFormat> antwort; // the orientation dialog is cancelled first
        // Captured by reference, so the same window first meets a cancelled dialog and later an
        // answered one, without being built again.
        d.Bildformat = [&](QWidget *) { return antwort; };
        d.Editor = [&](QWidget *, const QString &aDatei, TFilialeAblage &aFA, QString &aNeu) {
            ++editorAufrufe;
            [&] {
                // A new picture has no source file, so the path is empty, and the chosen
                // orientation travels in the TFilialeAblage.
                QVERIFY(aDatei.isEmpty());
                QCOMPARE(aFA.EditTyp, eetNeu);
                QCOMPARE(aFA.Bildformat, bfHoch);
            }();
            // Writes the files the editor would have saved. The window learns the name from aNeu
            // and the success from the return value; both are needed for it to find the new
            // picture.
            testhome::BildSatz(aFA.Filiale->Bilderpfad(), QStringLiteral("Bild0000"), Qt::yellow);
            aNeu = aFA.Filiale->Bilderpfad() + QStringLiteral("Bild0000.ftv");
            return true;
        };
        TMainWnd w(d);
        // Starts away from the new picture, so the selection has to move to it after the editor
        // returns.
        w.Thumbnails()->setCurrentIndex(w.ThumbnailModell()->index(1));
        w.acNeu->trigger();
        // A cancelled orientation dialog ends the action before the editor is opened.
        QCOMPARE(editorAufrufe, 0);
        antwort = bfHoch;
        w.acNeu->trigger();
        QCOMPARE(editorAufrufe, 1);
        QCOMPARE(w.ThumbnailModell()->rowCount(), 3);
        QVERIFY(w.Thumbnails()->currentIndex().data().toString().endsWith(QStringLiteral("tmb_Bild0000.bmp")));
        QVERIFY(w.Vorschau()->Datei().endsWith(QStringLiteral("Bild0000.jpg")));
        QCOMPARE(Einstell->Filialen()->Filialen()[0]->Bilder(), 3);
        QCOMPARE(w.FilialListe()->model()->index(0, 0).data(TListenModell::AnzahlRolle).toInt(), 3);
    }

    // An editor that fails to open (a damaged slide raises) is reported where the
    // action came in; the window stays usable and the same action opens it again.
    void fehlerEinerAktionWirdGemeldet()
    {
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 2}});
        TTestMelder melder;
        TMainWndDienste d = AlleDienste();
        int editorAufrufe = 0;
        d.Editor = [&](QWidget *, const QString &, TFilialeAblage &, QString &) -> bool {
            // The first call raises, the second returns normally: this tells a window that
            // recovers from one that stays blocked after the error.
            if (++editorAufrufe == 1)
                throw std::runtime_error("Die Datei \"Bild0001.ftv\" ist kein gültiges Bild.");
            return false;
        };
        TMainWnd w(d);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Thumbnails()->selectionModel()->setCurrentIndex(w.ThumbnailModell()->index(0),
                                                           QItemSelectionModel::ClearAndSelect);
        QVERIFY(w.acEdit->isEnabled());
        // The exception must be caught inside the action. If it came out of trigger, it would end
        // this test instead of becoming a message.
        w.acEdit->trigger();
        QCOMPARE(editorAufrufe, 1);
        QCOMPARE(melder.Meldungen.size(), 1);
        QVERIFY(melder.Meldungen.front().first == TMeldungsArt::Fehler);
        QCOMPARE(melder.Meldungen.front().second, QStringLiteral("Die Datei \"Bild0001.ftv\" ist kein gültiges Bild."));
        QVERIFY(w.isVisible());
        QVERIFY(w.acEdit->isEnabled());
        w.acEdit->trigger();
        QCOMPARE(editorAufrufe, 2);
        // Still the one message from the first call; the second, which ended without a change,
        // adds none.
        QCOMPARE(melder.Meldungen.size(), 1);
        QCOMPARE(w.ThumbnailModell()->rowCount(), 2);
    }

    // After a change in the configuration the branch held is renewed on both pages:
    // the one chosen before may be gone.
    void konfigurierenErneuertFiliale()
    {
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 1}, {QStringLiteral("Sued"), 2}}, {{QStringLiteral("Sommer"), 1}});
        TMainWndDienste d = AlleDienste();
        d.Konfigurieren = [](QWidget *) {
            // Destroys "Sued", the very branch the window holds by plain pointer at that moment.
            // Until the window renews the pointer it leads to a deleted object.
            Einstell->Filialen()->Filialen().pop_back();
            Einstell->Filialen()->setGeaendert(true);
            return true;
        };
        TMainWnd w(d);
        w.FilialListe()->setCurrentIndex(w.FilialListe()->model()->index(1, 0));
        QCOMPARE(w.FilialeAblage().Filiale->Bezeichnung(), QStringLiteral("Sued"));
        w.Seiten()->setCurrentIndex(1);
        // Triggered on the archive page, where the branch isn't visible. The renewal must still
        // take place: the page stays, and the branch falls back to index 0.
        w.acKonfig->trigger();
        QCOMPARE(w.FilialeAblage().Typ, 1);
        QCOMPARE(w.FilialeAblage().FilialId, 0);
        QCOMPARE(w.FilialeAblage().Filiale, Einstell->Filialen()->Filialen()[0].get());
        QCOMPARE(w.FilialListe()->model()->rowCount(), 1);
        QCOMPARE(w.StatusPanel()->Name(), QStringLiteral("Sommer"));
        // Going back must show the remaining branch and its single picture, not what the branch
        // page displayed before.
        w.Seiten()->setCurrentIndex(0);
        QCOMPARE(w.StatusPanel()->Name(), QStringLiteral("Nord"));
        QCOMPARE(w.ThumbnailModell()->rowCount(), 1);
    }

    void kopieInAlleFilialen_data()
    {
        QTest::addColumn<bool>("ohneAktuelle");
        QTest::newRow("alle") << false;
        QTest::newRow("alle ohne die aktuelle") << true;
    }
    void kopieInAlleFilialen()
    {
        QFETCH(bool, ohneAktuelle);
        // The empty third branch shows that a copy also arrives where no pictures were.
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 1}, {QStringLiteral("Sued"), 1}, {QStringLiteral("West"), 0}});
        TMainWndDienste d = AlleDienste();
        d.Kopierdialog = [ohneAktuelle](QWidget *, int aAktuell) {
            [&] { QCOMPARE(aAktuell, 0); }();
            return std::optional<TKopierwahl>(
                TKopierwahl{ohneAktuelle ? TKopierziel::AlleOhneAktuell : TKopierziel::Alle, -1});
        };
        // Writes the copy into whichever branch it is handed; the checks below look only at where
        // copies exist in the end.
        d.Editor = [](QWidget *, const QString &aDatei, TFilialeAblage &aFA, QString &aNeu) {
            [&] {
                QCOMPARE(aFA.EditTyp, eetCopy);
                QVERIFY(aDatei.endsWith(QStringLiteral("Nord/Bild0001.ftv")));
            }();
            testhome::BildSatz(aFA.Filiale->Bilderpfad(), QStringLiteral("Kopie"), Qt::cyan);
            aNeu = aFA.Filiale->Bilderpfad() + QStringLiteral("Kopie.ftv");
            return true;
        };
        TMainWnd w(d);
        w.acBildKopieren->trigger();
        for (int i = 0; i < 3; ++i) {
            const TFiliale &f = *Einstell->Filialen()->Filialen()[size_t(i)];
            // False for a single case: the first branch when the current one is left out. The
            // counts then are 1, 2 and 1; otherwise they are 2, 2 and 1.
            const bool hatKopie = !(ohneAktuelle && i == 0);
            QCOMPARE(QFile::exists(f.Thumbnailpfad() + QStringLiteral("tmb_Kopie.bmp")), hatKopie);
            // Counts as before plus one where the copy is.
            const int vorher = i == 2 ? 0 : 1;
            QCOMPARE(f.Bilder(), vorher + (hatKopie ? 1 : 0));
        }
        // The page still shows the first branch, so the extra thumbnail appears there only if that
        // branch was included.
        QCOMPARE(w.ThumbnailModell()->rowCount(), ohneAktuelle ? 1 : 2);
        if (!ohneAktuelle)
            QVERIFY(w.Thumbnails()->currentIndex().data().toString().endsWith(QStringLiteral("tmb_Kopie.bmp")));
    }

    void lauftext()
    {
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 1}});
        TMainWndDienste d = AlleDienste();
        // The settings dialog switches the running text off.
        d.Einstellungen = [](QWidget *) {
            Einstell->setZeigeLauftext(false);
            // Changed along with the running text, to show that one accepted dialog also renews
            // the thumbnail layout: the row height becomes 89.
            Einstell->setKleineTumbnails(true);
            return true;
        };
        TMainWnd w(d);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList items = w.Lauftext()->Eintraege();
        QCOMPARE(items.size(), 3);
        // The display must hold exactly the items the window puts together, in the same order.
        QCOMPARE(items, w.LauftextEintraege());
        // From the running-text file that accompanies the program.
        QVERIFY(items[0].contains(QStringLiteral("Willkommen")));
        QVERIFY(items[2].startsWith(QStringLiteral("<font size=\"+6\">Heute ist <b>")));
        QVERIFY(w.Lauftext()->Active());
        QVERIFY(w.Lauftext()->isVisible());
        w.acEinstell->trigger();
        QVERIFY(!w.Lauftext()->Active());
        // Switching off both stops the text and hides its area, so the two states are checked
        // separately.
        QVERIFY(!w.Lauftext()->isVisible());
        QCOMPARE(w.Thumbnails()->gridSize().height(), 89);
    }

    void lauftextAus()
    {
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 1}}, {}, {{QStringLiteral("Lauftext"), QStringLiteral("0")}});
        TMainWnd w(AlleDienste());
        // The items are filled in even while the text is switched off; the setting decides about
        // running, not about content.
        QCOMPARE(w.Lauftext()->Eintraege().size(), 3);
        QVERIFY(!w.Lauftext()->Active());
    }

    // "Zeitraum...": the answer of the dialog lands in the folder's plan; the thumbnail
    // of a slide not valid today gets its label, the status bar names the range.
    void zeitraum()
    {
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 3}});
        const QString ordner = Home() + QStringLiteral("Filialen/Nord/");
        // The window judges validity by today's date, so the ranges are set relative to it: ten
        // days ahead is not yet valid, yesterday has ended.
        const QDate heute = QDate::currentDate();
        // The first date is the start, the second the end, and an invalid date leaves that side
        // open.
        std::optional<TZeitraum> antwort = TZeitraum{heute.addDays(10), QDate()};
        QString gefragt;
        TZeitraum bisher;
        TMainWndDienste d = AlleDienste();
        // Records what the dialog is given and returns whatever "antwort" holds at that moment, so
        // the test steers the later calls by changing it.
        d.Zeitraum = [&](QWidget *, const QString &aSatz, const TZeitraum &aAlt) {
            gefragt = aSatz;
            bisher = aAlt;
            return antwort;
        };
        TMainWnd w(d);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.acZeitraum->isEnabled());
        QCOMPARE(w.ZeitraumAnzeige()->text(), QStringLiteral("gültig: immer"));
        const QStringList thumbs = w.ThumbnailModell()->Thumbnails();
        // The second slide: starts in ten days.
        w.Thumbnails()->selectionModel()->setCurrentIndex(w.ThumbnailModell()->index(1), QItemSelectionModel::ClearAndSelect);
        w.ZeitraumFestlegen();
        QCOMPARE(gefragt, QStringLiteral("Bild0002"));
        QVERIFY(bisher.Immer());
        QCOMPARE(TZeitplan(ordner).Zeitraum(QStringLiteral("Bild0002")), *antwort);
        // The label on the thumbnail has room for day and month; the status bar gives the year as
        // well and adds the state.
        QCOMPARE(w.ThumbnailDelegate()->Marke(thumbs[1]), QStringLiteral("ab ") + heute.addDays(10).toString(QStringLiteral("dd.MM.")));
        QVERIFY(w.ThumbnailDelegate()->Marke(thumbs[0]).isEmpty());
        QCOMPARE(w.ZeitraumAnzeige()->text(),
                 QStringLiteral("gültig: ab %1 (noch nicht gültig)").arg(heute.addDays(10).toString(QStringLiteral("dd.MM.yyyy"))));
        // The third: ended yesterday. The dialog is shown what is stored.
        w.Thumbnails()->selectionModel()->setCurrentIndex(w.ThumbnailModell()->index(2), QItemSelectionModel::ClearAndSelect);
        antwort = TZeitraum{QDate(), heute.addDays(-1)};
        w.ZeitraumFestlegen();
        QCOMPARE(w.ThumbnailDelegate()->Marke(thumbs[2]), QStringLiteral("bis ") + heute.addDays(-1).toString(QStringLiteral("dd.MM.")));
        QVERIFY(w.ZeitraumAnzeige()->text().endsWith(QStringLiteral("(abgelaufen)")));
        // Asked a second time with the same answer, to see that the dialog now receives the stored
        // range and not "always valid".
        w.ZeitraumFestlegen();
        QCOMPARE(bisher, *antwort);
        // The dimmed cell differs from the same thumbnail painted valid.
        const QImage gedimmt = w.Thumbnails()->viewport()->grab(w.Thumbnails()->visualRect(w.ThumbnailModell()->index(1))).toImage();
        // Cancelling changes nothing; "immer" takes the entry out.
        antwort.reset();
        // An empty optional means cancelled and keeps the entry, whereas an empty TZeitraum, used
        // next, is a real answer and removes it. The two must not be mixed up.
        w.ZeitraumFestlegen();
        QVERIFY(!TZeitplan(ordner).Zeitraum(QStringLiteral("Bild0003")).Immer());
        antwort = TZeitraum();
        w.ZeitraumFestlegen();
        QVERIFY(TZeitplan(ordner).Zeitraum(QStringLiteral("Bild0003")).Immer());
        // The second slide still has its range; removing this last entry leaves the plan empty.
        w.Thumbnails()->selectionModel()->setCurrentIndex(w.ThumbnailModell()->index(1), QItemSelectionModel::ClearAndSelect);
        w.ZeitraumFestlegen();
        QVERIFY(w.ThumbnailDelegate()->Marke(thumbs[1]).isEmpty());
        // Painted unselected, as the dimmed one was.
        w.Thumbnails()->selectionModel()->setCurrentIndex(w.ThumbnailModell()->index(2), QItemSelectionModel::ClearAndSelect);
        const QImage gueltig = w.Thumbnails()->viewport()->grab(w.Thumbnails()->visualRect(w.ThumbnailModell()->index(1))).toImage();
        QCOMPARE(gedimmt.size(), gueltig.size());
        // The two pictures of the same cell differ only if validity changes the painting, as size
        // and selection state are alike.
        QVERIFY(gedimmt != gueltig);
        // An empty plan leaves no file behind.
        QVERIFY(!QFile::exists(ordner + QStringLiteral("Zeitplan.ini")));
        // The sets' own files and the branch list are never touched for it.
        QVERIFY(!QFile::exists(ordner + QStringLiteral("Zeitplan.txt")));
    }

    // "Kopie erstellen": the copy the editor makes keeps the original's range.
    void kopieBehaeltZeitraum()
    {
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 1}});
        const QString ordner = Home() + QStringLiteral("Filialen/Nord/");
        const TZeitraum z{QDate(2027, 3, 1), QDate(2027, 3, 31)};
        TZeitplan plan(ordner);
        plan.Setze(QStringLiteral("Bild0001"), z);
        // Stored before the window starts, so the range is on disk for whoever opens the folder's
        // plan.
        plan.Speichere();
        TMainWndDienste d = AlleDienste();
        // This editor creates the files and knows nothing of ranges, so the transfer to "Kopie"
        // has to come from the window. No Kopierdialog is set, and the copy is still made in the
        // only branch.
        d.Editor = [](QWidget *, const QString &, TFilialeAblage &aFA, QString &aNeu) {
            testhome::BildSatz(aFA.Filiale->Bilderpfad(), QStringLiteral("Kopie"), Qt::cyan);
            aNeu = aFA.Filiale->Bilderpfad() + QStringLiteral("Kopie.ftv");
            return true;
        };
        TMainWnd w(d);
        w.acBildKopieren->trigger();
        // Reads the plan from the folder anew, which proves the range was stored and not just held
        // in memory.
        QCOMPARE(TZeitplan(ordner).Zeitraum(QStringLiteral("Kopie")), z);
        QCOMPARE(TZeitplan(ordner).Zeitraum(QStringLiteral("Bild0001")), z);
    }

    // The preview gets the ranges in a file of its own when the branch has any.
    void diashowMitZeitplan()
    {
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 2}});
        const QString ordner = Home() + QStringLiteral("Filialen/Nord/");
        TZeitplan plan(ordner);
        plan.Setze(QStringLiteral("Bild0001"), TZeitraum{QDate(2027, 3, 1), QDate(2027, 3, 31)});
        plan.Speichere();
        TMainWnd w(AlleDienste());
        const QStringList argumente = w.DiashowArgumente();
        // The third argument appears because the branch has a range; diashow below expects two
        // without one.
        QCOMPARE(argumente.size(), 3);
        QCOMPARE(argumente[2], QStringLiteral("/Zeitplan=") + w.DiashowZeitplan());
        // DiashowArgumente is used here for the name alone; the test writes the text to that place
        // itself and reads it back.
        TZeitplan(ordner).SchreibeText(w.DiashowZeitplan());
        QFile text(w.DiashowZeitplan());
        QVERIFY(text.open(QIODevice::ReadOnly));
        const QHash<QString, TZeitraum> gelesen = TZeitplanText::Lies(text.readAll());
        // "Bild0002" has no range and gets no entry. The text is keyed by picture file,
        // "Bild0001.jpg", whereas the plan uses the bare name of the set.
        QCOMPARE(gelesen.size(), 1);
        // The outer parentheses are needed because the macro would otherwise split its arguments
        // at the commas inside the braces.
        QCOMPARE(gelesen.value(QStringLiteral("Bild0001.jpg")), (TZeitraum{QDate(2027, 3, 1), QDate(2027, 3, 31)}));
    }

    void diashow()
    {
        testhome::Baue(Home(), {{QStringLiteral("Nord"), 1}}, {{QStringLiteral("Archiv"), 1}},
                       {{QStringLiteral("DiashowZeit"), QStringLiteral("7")}});
        TMainWnd w(AlleDienste());
        // The path ends with a slash, and the seconds come unchanged from the setting
        // "DiashowZeit".
        const QStringList erwartet = {QStringLiteral("/Pfad=") + Home() + QStringLiteral("Filialen/Nord/"),
                                      QStringLiteral("/Zeit=7")};
        QCOMPARE(w.DiashowArgumente(), erwartet);
        // Also on the archive page the branch last shown is played.
        w.Seiten()->setCurrentIndex(1);
        QCOMPARE(w.DiashowArgumente(), erwartet);
    }
};

QTEST_MAIN(TstMainWnd)
#include "tst_mainwnd.moc"
