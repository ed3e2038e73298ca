// The splitter grip, the refined tree, the folder browser's path shortening and
// placement, and the info window.
#include "browseforfolder.h"
#include "common/testmelder.h"
#include "info.h"
#include "inifile.h"
#include "splitter.h"
#include "virtualstringtree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

// Tests share only what belongs to the whole process, such as environment variables, the info
// window and the override cursor. A test that changes one of these has to put it back.
class TstRefinements : public QObject {
    Q_OBJECT

private:
    // A three-column, three-row model: names, numbers, and a fixed third column.
    static QStandardItemModel *Modell(QObject *aEltern)
    {
        // A view does not take ownership of its model, so the tree is passed as parent and the
        // model goes with it.
        auto *m = new QStandardItemModel(0, 3, aEltern);
        m->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Nr"), QStringLiteral("Typ")});
        // The rows start out sorted neither by name nor by number, so a sort has to move them.
        const QList<QPair<QString, int>> zeilen = {{QStringLiteral("Berta"), 2}, {QStringLiteral("Anton"), 3},
                                                   {QStringLiteral("Cäsar"), 1}};
        for (const auto &[name, nr] : zeilen) {
            auto *zahl = new QStandardItem;
            // Stored as an int, so the column sorts by value and not by characters.
            zahl->setData(nr, Qt::DisplayRole);
            m->appendRow({new QStandardItem(name), zahl, new QStandardItem(QStringLiteral("x"))});
        }
        return m;
    }
    // Reads the order from the model and not from the screen.
    static QStringList Spalte0(const QAbstractItemModel *m)
    {
        QStringList s;
        for (int i = 0; i < m->rowCount(); ++i)
            s << m->index(i, 0).data().toString();
        return s;
    }

private slots:
    void splitterGriff_data()
    {
        QTest::addColumn<bool>("maus");
        QTest::addColumn<int>("anzahl");
        QTest::newRow("ruhig") << false << 5;
        QTest::newRow("maus darueber") << true << 10;
    }
    void splitterGriff()
    {
        QFETCH(bool, maus);
        QFETCH(int, anzahl);
        // A vertical bar 5 pixels thick and 100 long (widgets side by side).
        const auto punkte = TSplitterGriff::Punkte(QRect(0, 0, 5, 100), Qt::Horizontal, maus);
        QCOMPARE(int(punkte.size()), anzahl);
        for (size_t i = 0; i < punkte.size(); ++i) {
            QCOMPARE(punkte[i].size(), QSize(3, 3));
            QCOMPARE(punkte[i].left(), 1); // half the thickness - 1
            // Dots of 3 pixels set 4 apart leave one free pixel between them.
            if (i > 0)
                QCOMPARE(punkte[i].top() - punkte[i - 1].top(), 4);
        }
        // Starts two (four) steps before the middle.
        QCOMPARE(punkte.front().top(), 50 - (maus ? 4 : 2) * 4);
        // Across a horizontal bar the same dots lie along x.
        const auto quer = TSplitterGriff::Punkte(QRect(0, 0, 100, 5), Qt::Vertical, maus);
        // Only the axes are swapped, so the first dot's top becomes its left edge.
        QCOMPARE(quer.front(), QRect(punkte.front().top(), 1, 3, 3));
    }

    void splitterMalt()
    {
        TSplitter s(Qt::Horizontal);
        s.addWidget(new QWidget);
        s.addWidget(new QWidget);
        s.setFarbe(0x0000FF); // red in blue-green-red order
        s.resize(200, 100);
        s.show();
        // The window has to be on screen first, so that the handle has its final size when it is
        // grabbed.
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // Qt keeps a hidden handle 0 in front of the first widget; the one between the two widgets
        // is number 1.
        auto *griff = qobject_cast<TSplitterHandle *>(s.handle(1));
        QVERIFY(griff);
        const QImage bild = griff->grab().toImage();
        // This pixel lies near the upper end, away from the dots around the middle, and shows the
        // bare bar.
        QCOMPARE(bild.pixel(0, 2), QColor(Qt::red).rgb());
        const QRect punkt = TSplitterGriff::Punkte(griff->rect(), Qt::Horizontal, false).front();
        // A dot is light in its middle and dark at its top left corner.
        QCOMPARE(bild.pixel(punkt.topLeft() + QPoint(1, 1)), ColorToQColor(clBtnHighlight).rgb());
        QCOMPARE(bild.pixel(punkt.topLeft()), ColorToQColor(clBtnShadow).rgb());
    }

    void altFarbeNurZweiteZeile()
    {
        TVirtualStringTree baum;
        baum.setModel(Modell(&baum));
        // Blue-green-red order: 0x00336699 is red 0x99, green 0x66, blue 0x33. A colour
        // whose bytes read the same both ways would hide a swapped order.
        baum.setAltColor(0x00336699);
        // Setting a colour is not enough; until the alternation is switched on there is no
        // background at all.
        QVERIFY(!baum.Zellhintergrund(baum.model()->index(1, 0)));
        baum.setUseAltClr(true);
        baum.setIgnoreCol(2);
        const QColor alt(0x99, 0x66, 0x33);
        QCOMPARE(baum.Zellhintergrund(baum.model()->index(0, 0)).value_or(Qt::black), ColorToQColor(clWindow));
        // A missing background would become black, which differs from the alternate colour and
        // fails the comparison.
        QCOMPARE(baum.Zellhintergrund(baum.model()->index(1, 0)).value_or(Qt::black), alt);
        QCOMPARE(baum.Zellhintergrund(baum.model()->index(2, 1)).value_or(Qt::black), ColorToQColor(clWindow));
        // The ignored column gets no background even in an alternate row.
        QVERIFY(!baum.Zellhintergrund(baum.model()->index(1, 2)));
        // And on the screen: a pixel of the second row in the alternate colour.
        baum.resize(400, 200);
        baum.show();
        QVERIFY(QTest::qWaitForWindowExposed(&baum));
        const QImage bild = baum.viewport()->grab().toImage();
        // visualRect counts from the viewport, which is why the viewport and not the whole tree
        // was grabbed.
        const QRect zeile1 = baum.visualRect(baum.model()->index(1, 1));
        const QRect zeile0 = baum.visualRect(baum.model()->index(0, 1));
        // Two pixels in from the right edge of the cell the short number does not reach, so this
        // is plain background.
        QCOMPARE(bild.pixelColor(zeile1.right() - 2, zeile1.center().y()), alt);
        QVERIFY(bild.pixelColor(zeile0.right() - 2, zeile0.center().y()) != alt);
    }

    // Two levels, two colours: the second branch row in AltColor, the second target
    // row under a branch in AltColor2; without AltColor2 both levels take AltColor.
    void altFarbeZweiEbenen()
    {
        QStandardItemModel modell;
        for (int i = 0; i < 2; ++i) {
            auto *zweig = new QStandardItem(QStringLiteral("Filiale %1").arg(i));
            for (int j = 0; j < 3; ++j)
                zweig->appendRow(new QStandardItem(QStringLiteral("Ziel %1").arg(j)));
            modell.appendRow(zweig);
        }
        // Declared after the model, so the tree is destroyed first and does not outlive the model
        // it shows.
        TVirtualStringTree baum;
        baum.setModel(&modell);
        baum.setUseAltClr(true);
        baum.setAltColor(0x00FF00);
        const QModelIndex ziel1 = modell.index(1, 0, modell.index(0, 0));
        // AltColor2 has not been set yet, so the lower level falls back to AltColor.
        QCOMPARE(baum.Zellhintergrund(ziel1).value_or(Qt::black), ColorToQColor(0x00FF00));
        baum.setAltColor2(0xFFEEEE);
        QCOMPARE(baum.Zellhintergrund(modell.index(1, 0)).value_or(Qt::black), ColorToQColor(0x00FF00));
        QCOMPARE(baum.Zellhintergrund(ziel1).value_or(Qt::black), ColorToQColor(0xFFEEEE));
        // Rows are counted afresh under each parent. This target is row 2 of its branch and stays
        // plain, although counted straight down the expanded tree, from 0, it would be row 7.
        QCOMPARE(baum.Zellhintergrund(modell.index(2, 0, modell.index(1, 0))).value_or(Qt::black), ColorToQColor(clWindow));
        QCOMPARE(baum.Zellhintergrund(modell.index(0, 0)).value_or(Qt::black), ColorToQColor(clWindow));
    }

    void sortierenDurchKopfklick()
    {
        TVirtualStringTree baum;
        baum.setModel(Modell(&baum));
        baum.resize(400, 200);
        baum.show();
        QVERIFY(QTest::qWaitForWindowExposed(&baum));
        QHeaderView *kopf = baum.header();
        // Clicks the real header, five pixels inside the section and not on a border between two,
        // where a header takes the press as the start of a resize.
        auto klick = [&](int aSpalte) {
            const QPoint p(kopf->sectionViewportPosition(aSpalte) + 5, kopf->height() / 2);
            QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, p);
        };
        // Each click on the column already sorted by flips the direction, so the three clicks on
        // column 0 give descending, ascending and descending.
        klick(0);
        QCOMPARE(baum.SortColumn(), 0);
        QCOMPARE(baum.SortDirection(), Qt::DescendingOrder);
        QCOMPARE(Spalte0(baum.model()), QStringList({"Cäsar", "Berta", "Anton"}));
        QCOMPARE(kopf->sortIndicatorOrder(), Qt::DescendingOrder);
        klick(0);
        QCOMPARE(baum.SortDirection(), Qt::AscendingOrder);
        QCOMPARE(Spalte0(baum.model()), QStringList({"Anton", "Berta", "Cäsar"}));
        // Leaves column 0 descending, so the next click can show that the direction is not carried
        // over to another column.
        klick(0);
        // Another column after a descending sort: that column ascending.
        klick(1);
        QCOMPARE(baum.SortColumn(), 1);
        QCOMPARE(baum.SortDirection(), Qt::AscendingOrder);
        QCOMPARE(Spalte0(baum.model()), QStringList({"Cäsar", "Berta", "Anton"}));

        // Without the default sort the own procedure runs instead.
        int aufrufe = 0;
        baum.setUseDefaultSort(false);
        baum.setSortProc([&] { ++aufrufe; });
        klick(0);
        QCOMPARE(aufrufe, 1);
        // The procedure only counts, so the rows stay as the click on column 1 left them.
        QCOMPARE(Spalte0(baum.model()), QStringList({"Cäsar", "Berta", "Anton"}));
    }

    void knotenWaehlen()
    {
        TVirtualStringTree baum;
        baum.setModel(Modell(&baum));
        const QModelIndex zwei = baum.model()->index(1, 0);
        baum.SelectNode(zwei);
        QCOMPARE(baum.currentIndex(), zwei);
        // Selecting a node makes it current and also selects its row across all columns.
        QVERIFY(baum.selectionModel()->isRowSelected(1, QModelIndex()));
        // Both go together again: neither a current index nor a selection may remain.
        baum.UnSelectFocusedNode();
        QVERIFY(!baum.currentIndex().isValid());
        QVERIFY(!baum.selectionModel()->hasSelection());
        baum.SelectNode(QModelIndex()); // nothing given: nothing happens
        QVERIFY(!baum.selectionModel()->hasSelection());
    }

    void spaltenInIni()
    {
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("spalten.ini"));
        {
            // The tree lives only in this block, so what is checked afterwards can come from
            // nothing but the file.
            TVirtualStringTree baum;
            baum.setModel(Modell(&baum));
            baum.header()->resizeSection(0, 111);
            baum.setSpaltenAusrichtung(1, Qt::AlignRight | Qt::AlignVCenter);
            baum.setColumnHidden(2, true);
            baum.SaveToIni(datei, QStringLiteral("Liste"), true);
        }
        const TIniFile ini(datei);
        // This comes to five entries for each of the three columns, with the column number at the
        // end of the key.
        QCOMPARE(ini.ReadSection(QStringLiteral("Liste")).size(), 15);
        QCOMPARE(ini.ReadString(QStringLiteral("Liste"), QStringLiteral("ColText1"), QString()), QStringLiteral("Nr"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("Liste"), QStringLiteral("ColBreit0"), 0), 111);
        // Alignment is stored as a number, with 1 for right.
        QCOMPARE(ini.ReadInteger(QStringLiteral("Liste"), QStringLiteral("ColAlignment1"), 0), 1);
        // A hidden column is written as 0.
        QCOMPARE(ini.ReadString(QStringLiteral("Liste"), QStringLiteral("ColView2"), QString()), QStringLiteral("0"));

        // Loaded back into a fresh tree: everything returns.
        TVirtualStringTree zurueck;
        zurueck.setModel(Modell(&zurueck));
        zurueck.LoadFromIni(datei, QStringLiteral("Liste"), true);
        QCOMPARE(zurueck.header()->sectionSize(0), 111);
        // The mask drops the vertical part, so only the horizontal alignment is compared.
        QCOMPARE(zurueck.SpaltenAusrichtung(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QVERIFY(zurueck.isColumnHidden(2));

        // A file with only the second column's width changes only that.
        const QString nurBreite = dir.filePath(QStringLiteral("breite.ini"));
        {
            TIniFile f(nurBreite);
            f.WriteInteger(QStringLiteral("Liste"), QStringLiteral("ColBreit1"), 120);
            // The entry must be on disk before the tree opens the same file by name.
            QVERIFY(f.UpdateFile());
        }
        TVirtualStringTree baum;
        baum.setModel(Modell(&baum));
        // Brings the third column to the front, so that a load which reset the order would be
        // noticed.
        baum.header()->moveSection(2, 0);
        const int breite0 = baum.header()->sectionSize(0);
        baum.LoadFromIni(nurBreite, QStringLiteral("Liste"), true);
        QCOMPARE(baum.header()->sectionSize(1), 120);
        QCOMPARE(baum.header()->sectionSize(0), breite0);
        // The file says nothing about positions, widths of other columns, titles or visibility. A
        // missing entry keeps the present value and is not replaced by a default.
        QCOMPARE(baum.header()->visualIndex(2), 0);
        QCOMPARE(baum.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        QVERIFY(!baum.isColumnHidden(2));
    }

    // Folders are dropped from the front, with dots in their place, until the path fits; after
    // that the drive goes and finally the dots as well.
    void pfadKuerzen_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("ergebnis");
        const QString lang = QStringLiteral("C:/Programme/Kunde/Filialen/Bilder/Archiv/Sommer/Vorlage_Hintergrund");
        // Keeping Filialen would need 56 characters, one too many for 55, so the result starts at
        // Bilder and is 47 long.
        QTest::newRow("68 Zeichen") << lang << 55 << "C:/.../Bilder/Archiv/Sommer/Vorlage_Hintergrund";
        QTest::newRow("passt") << lang << 80 << lang;
        const QString kurz = QStringLiteral("C:/a/b/c/Datei");
        const QString langeErste = QStringLiteral("C:/aaaa/b/c/Datei");
        // The result is exactly 16 long, so the limit itself is still allowed; at 15 the next
        // folder has to go.
        QTest::newRow("eine Ebene") << langeErste << 16 << "C:/.../b/c/Datei";
        QTest::newRow("zwei Ebenen") << langeErste << 15 << "C:/.../c/Datei";
        // Here the drive, the dots and the name take exactly 12. At 11 the drive is dropped,
        // leaving 9 characters, and at 8 only the name remains.
        QTest::newRow("nur noch Laufwerk") << kurz << 12 << "C:/.../Datei";
        QTest::newRow("ohne Laufwerk") << kurz << 11 << ".../Datei";
        QTest::newRow("nur Datei") << kurz << 8 << "Datei";
        // Without a drive letter the leading slash takes its place, and the result fills the 30
        // exactly.
        QTest::newRow("unix") << QStringLiteral("/home/laden/Bilder/Sommer/Angebot.jpg") << 30
                              << "/.../Bilder/Sommer/Angebot.jpg";
    }
    void pfadKuerzen()
    {
        QFETCH(QString, pfad);
        QFETCH(int, max);
        QFETCH(QString, ergebnis);
        QCOMPARE(TBrowseForFolder::ShortenPath(pfad, max), ergebnis);
    }

    void dialogAnDerMaus()
    {
        const QRect arbeit(0, 0, 1000, 800);
        // There is room to the right and below, so the top left corner sits at the mouse.
        QCOMPARE(TBrowseForFolder::PositionAnMaus(QSize(300, 400), QPoint(100, 100), arbeit), QPoint(100, 100));
        // From 900 the dialog would reach 1200 and from 700 down to 1100, so it moves back to 1000
        // - 300 = 700 and 800 - 400 = 400.
        QCOMPARE(TBrowseForFolder::PositionAnMaus(QSize(300, 400), QPoint(900, 700), arbeit), QPoint(700, 400));
        // This work area begins at 50 and therefore ends at 850, which puts the dialog at 850 -
        // 400 = 450.
        QCOMPARE(TBrowseForFolder::PositionAnMaus(QSize(300, 400), QPoint(100, 700), QRect(0, 50, 1000, 800)),
                 QPoint(100, 450));
    }

    void browserOhneWurzel()
    {
        TBrowseForFolder b;
        QCOMPARE(b.Title(), QStringLiteral("Wählen Sie das gewünschte Verzeichnis:"));
        QCOMPARE(b.Flags(), tBFF_Flags(bffOnlyDirs));
        QCOMPARE(b.Version(), QStringLiteral("1.0 - Beta"));
        // The setter accepts a value but changes nothing.
        b.setVersion(QStringLiteral("9"));
        QCOMPARE(b.Version(), QStringLiteral("1.0 - Beta"));
        b.setPath(QStringLiteral("/tmp/"));
        // The printers are no folder here: the dialog does not open, Path stays, and
        // the user is told why nothing opens.
        TTestMelder melder;
        b.setFolder(bff_PRINTERS);
        QVERIFY(!b.Execute());
        QCOMPARE(b.Path(), QStringLiteral("/tmp/"));
        // The message is caught by the recorder, which has to exist before Execute runs.
        QCOMPARE(melder.Meldungen.size(), 1);
        QCOMPARE(melder.Meldungen[0].first, TMeldungsArt::Fehler);
        QCOMPARE(TBrowseForFolder::Wurzelordner(bff_DRIVES), QStringLiteral("/"));
    }

    // The desktop root is the platform's desktop folder, or the home folder where
    // the account has none; without a start folder of its own the dialog opens there.
    void desktopOderHome_data()
    {
        QTest::addColumn<bool>("mitDesktop");
        QTest::newRow("ohne Desktop") << false;
        QTest::newRow("mit Desktop") << true;
    }
    void desktopOderHome()
    {
        QFETCH(bool, mitDesktop);
        QTemporaryDir home;
        // Both values are saved before they are overwritten.
        const QByteArray altHome = qgetenv("HOME");
        const QByteArray altConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        // On Linux Qt also looks in the configuration folder for the user's own desktop path,
        // which could lead out of the temporary home.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
        // A failed check returns from the test at once, so the restoring is left to a destructor.
        // Otherwise later tests would run with a home folder that has already been deleted.
        struct Zurueck {
            QByteArray h, c;
            ~Zurueck()
            {
                qputenv("HOME", h);
                // An empty value is treated as unset, because qgetenv returns the same for both.
                c.isEmpty() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", c);
            }
        } zurueck{altHome, altConfig};
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        // Confirms that the redirection works before a folder is created at that place.
        QVERIFY(desktop.startsWith(home.path()));
        if (mitDesktop)
            QVERIFY(QDir().mkpath(desktop));
        const QString erwartet = mitDesktop ? desktop : QDir::homePath();
        // Canonical paths are compared, since the temporary folder may be reached through a
        // symbolic link.
        QCOMPARE(QDir(TBrowseForFolder::Wurzelordner(bff_DESKTOP)).canonicalPath(), QDir(erwartet).canonicalPath());

        TTestMelder melder;
        TBrowseForFolder b;
        QVERIFY(b.Path().isEmpty());
        QString geoeffnet;
        // Execute blocks while its dialog is open. The timer is set beforehand and fires inside
        // the dialog's own event loop, where the dialog is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            geoeffnet = dlg->directory().canonicalPath();
            // QFileDialog keeps accept protected, so the slot is called by name.
            QMetaObject::invokeMethod(dlg, "accept");
        });
        QVERIFY(b.Execute());
        QCOMPARE(geoeffnet, QDir(erwartet).canonicalPath());
        QVERIFY(melder.Meldungen.isEmpty());
    }

    void ordnerWaehlen()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Export"))));
        const QString start = dir.filePath(QStringLiteral("Export"));
        TBrowseForFolder b;
        b.setFolder(bff_DRIVES);
        b.setTitle(QStringLiteral("Zielordner wählen"));
        b.setFlags(bffOnlyDirs | bffStatustext);
        b.setPath(start);
        QString status;
        QString titel;
        bool nurOrdner = false;
        // Again set before Execute, and it only collects values; they are compared after the
        // dialog has closed.
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            titel = dlg->windowTitle();
            nurOrdner = dlg->fileMode() == QFileDialog::Directory && dlg->testOption(QFileDialog::ShowDirsOnly);
            // The label is found by its text. If none carries the shortened path, status stays
            // empty and the comparison below fails.
            for (QLabel *l : dlg->findChildren<QLabel *>())
                if (l->text() == TBrowseForFolder::ShortenPath(start))
                    status = l->text();
            QMetaObject::invokeMethod(dlg, "accept");
        });
        QVERIFY(b.Execute());
        QCOMPARE(titel, QStringLiteral("Zielordner wählen"));
        QVERIFY(nurOrdner);
        QCOMPARE(status, TBrowseForFolder::ShortenPath(start));
        // An accepted folder comes back with a slash at the end, although the start path had none.
        QCOMPARE(b.Path(), start + QLatin1Char('/'));

        // Cancelled: Path stays.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        QVERIFY(!b.Execute());
        QCOMPARE(b.Path(), start + QLatin1Char('/'));
    }

    void infoFenster()
    {
        QVERIFY(!TInfo::Fenster());
        TInfo::UpdateText(QStringLiteral("ohne Fenster")); // nothing happens
        // Free without an open window has to do nothing, too.
        TInfo::Free();
        TInfo::Init(QStringLiteral("Speichern"), QStringLiteral("Bild 1 wird geschrieben"));
        TWndInfo *w = TInfo::Fenster();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // While a window is open, a second Init is ignored: same window, old title, old text.
        TInfo::Init(QStringLiteral("Anders"), QStringLiteral("anderer Text"));
        QCOMPARE(TInfo::Fenster(), w);
        QCOMPARE(w->Titel(), QStringLiteral("Speichern"));
        QCOMPARE(w->Text(), QStringLiteral("Bild 1 wird geschrieben"));
        QElapsedTimer uhr;
        uhr.start();
        TInfo::UpdateText(QStringLiteral("Bild 2 wird geschrieben"), 500);
        // Ten milliseconds of leeway allow for a timer that fires slightly early.
        QVERIFY(uhr.elapsed() >= 490); // it waited for the user to read
        QCOMPARE(w->Text(), QStringLiteral("Bild 2 wird geschrieben"));
        TInfo::Free();
        QVERIFY(!TInfo::Fenster());
        // Qt stacks override cursors, so an empty stack after a single Free also shows that the
        // second Init did not set another one.
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(TstRefinements)
#include "tst_refinements.moc"
