/*
 * Drives the slideshow window over a temporary login folder and checks the painted picture, the
 * labels and the marker files. Pictures are flat colours, so the pixel in the middle of the paint
 * area tells which file is on show. Tests advance the show by calling Timer1Timer() directly, one
 * call counting as one second of /Zeit. The usual order is to fill the folder, start the window,
 * tick and then compare; each test makes its own fixture, so no files carry over.
 */
#include "diashowwnd.h"
#include "gradientpanel.h"
#include "player/testbilder.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The colours lie far apart because JPEG is lossy: a painted pixel matches its source only within
// a tolerance.
const QColor kRot(220, 30, 30);
const QColor kGruen(30, 200, 40);
const QColor kBlau(30, 40, 220);
const QColor kGelb(230, 220, 20);
const QColor kLila(160, 30, 160);
} // namespace

// A stick's login folder with "Brennwick" and a window over it, ticked by hand.
class TFixture {
public:
    // The folder exists but is empty at first; the "empty" row of idleUntilFirstSend() relies on
    // that.
    TFixture() { QDir(fLogin.path()).mkdir(QStringLiteral("Brennwick")); }
    QString Login() const { return fLogin.path() + QLatin1Char('/'); }
    QString Bilder() const { return Login() + QStringLiteral("Brennwick/"); }

    // Replaces the folder's files, so a shorter list leaves no old picture behind. The colour at
    // index 0 becomes Bild01.jpg, index 1 Bild02.jpg; the padding to two digits keeps name order
    // equal to list order up to 99.
    void Fuelle(const QList<QColor> &aFarben, QSize aGroesse = QSize(64, 48)) const
    {
        QDir ordner(Bilder());
        for (const QString &alt : ordner.entryList(QDir::Files))
            ordner.remove(alt);
        for (int n = 0; n < aFarben.size(); ++n)
            QVERIFY(SchreibeJpeg(Bilder() + QStringLiteral("Bild%1.jpg").arg(n + 1, 2, 10, QLatin1Char('0')), aGroesse, aFarben.at(n)));
    }

    // The fixture owns the window; the returned reference ends with the next call or with the
    // fixture.
    TDiashowWnd &Starte(const QStringList &aArgumente, QSize aFenster = QSize(400, 300))
    {
        fWnd = std::make_unique<TDiashowWnd>(aArgumente, QStringLiteral("/nirgends"), Login(), false);
        fWnd->resize(aFenster);
        fWnd->show();
        // A missing expose only warns, so the test goes on and its own checks decide.
        if (!QTest::qWaitForWindowExposed(fWnd.get()))
            qWarning("window not exposed");
        return *fWnd;
    }

    // The colour in the middle of the paint area as it is painted now.
    QColor Mitte() const
    {
        // grab() renders the widget afresh, so the pixel shows what the paint code would draw now,
        // not an older screen image.
        const QImage bild = fWnd->pbVorschau()->grab().toImage();
        return bild.pixelColor(bild.width() / 2, bild.height() / 2);
    }

    void Ticks(int aAnzahl) const
    {
        for (int i = 0; i < aAnzahl; ++i)
            fWnd->Timer1Timer();
    }

    // A failed QVERIFY returns from this helper alone: the test is marked as failed but its next
    // lines still run.
    void Marker(const QString &aName) const { QVERIFY(SchreibeMarker(Login() + aName)); }
    bool Da(const QString &aName) const { return QFileInfo::exists(Login() + aName); }

private:
    // Declared before the window, so the window is destroyed first and the folder is removed after
    // it.
    QTemporaryDir fLogin;
    std::unique_ptr<TDiashowWnd> fWnd;
};

class TstDiashowWnd : public QObject {
    Q_OBJECT

private slots:
    void layoutWithPanels()
    {
        TFixture f;
        f.Fuelle({kRot, kGruen});
        TDiashowWnd &wnd = f.Starte({"/Pfad=" + f.Bilder(), "/Zeit=5"});
        QVERIFY(wnd.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(wnd.maximumSize(), QSize(1920, 1920));
        QVERIFY(wnd.plKopf()->isVisible());
        QVERIFY(wnd.plFuss()->isVisible());
        QCOMPARE(wnd.plKopf()->height(), 30);
        QCOMPARE(wnd.plFuss()->height(), 30);
        QCOMPARE(wnd.plKopf()->Caption(), QStringLiteral(" Lumadeck - D i a s h o w"));
        QVERIFY(wnd.plKopf()->UseGradient());
        QCOMPARE(int(wnd.plFuss()->GradientDirection()), int(gdVertical));
        QCOMPARE(wnd.lblESC()->text(), QStringLiteral("zum Beenden [ ESC ] drücken  "));
        // The window is 300 high and each panel takes 30, which leaves 240 for the picture.
        QCOMPARE(wnd.pbVorschau()->height(), 300 - 60);
        QCOMPARE(wnd.lblNextBild()->text(), QStringLiteral(" nächstes Bild in 5 Sekunden"));
        QCOMPARE(wnd.lblBilder()->text(), QStringLiteral("Bild 1 von 2  "));
        QVERIFY(FarbeNahe(f.Mitte(), kRot));
        // Four of five seconds are gone: the label uses the singular for 1 and the picture still
        // stands. The fifth tick switches and sets the countdown back to 5.
        f.Ticks(4);
        QCOMPARE(wnd.lblNextBild()->text(), QStringLiteral(" nächstes Bild in 1 Sekunde"));
        QVERIFY(FarbeNahe(f.Mitte(), kRot));
        f.Ticks(1);
        QVERIFY(FarbeNahe(f.Mitte(), kGruen));
        QCOMPARE(wnd.lblBilder()->text(), QStringLiteral("Bild 2 von 2  "));
        QCOMPARE(wnd.lblNextBild()->text(), QStringLiteral(" nächstes Bild in 5 Sekunden"));
    }

    void panelsHidden()
    {
        TFixture f;
        f.Fuelle({kRot, kGruen});
        TDiashowWnd &wnd = f.Starte({"/Pfad=" + f.Bilder(), "/Panels=0", "/Zeit=2"});
        QVERIFY(!wnd.plKopf()->isVisible());
        QVERIFY(!wnd.plFuss()->isVisible());
        QCOMPARE(wnd.pbVorschau()->size(), QSize(400, 300));
        // With /Zeit=2 the switch comes on tick two; tick three falls inside the second picture's
        // time, so green must still be there.
        f.Ticks(3);
        QVERIFY(wnd.lblNextBild()->text().isEmpty());
        QVERIFY(FarbeNahe(f.Mitte(), kGruen));
    }

    // Small pictures keep their size, large ones shrink with their aspect ratio; both centred.
    void fitting_data()
    {
        QTest::addColumn<QSize>("bild");
        QTest::addColumn<QSize>("gezeigt");
        QTest::newRow("small") << QSize(100, 50) << QSize(100, 50);
        QTest::newRow("exact") << QSize(400, 300) << QSize(400, 300);
        // The smaller of the two ratios counts: 400/1600 = 0.25 against 300/800 = 0.375, so
        // 1600x800 becomes 400x200. The "tall" row gets 0.25 from its height and becomes 150x300.
        QTest::newRow("wide") << QSize(1600, 800) << QSize(400, 200);
        QTest::newRow("tall") << QSize(600, 1200) << QSize(150, 300);
    }

    void fitting()
    {
        QFETCH(QSize, bild);
        QFETCH(QSize, gezeigt);
        TFixture f;
        f.Fuelle({kBlau}, bild);
        TDiashowWnd &wnd = f.Starte({"/Pfad=" + f.Bilder(), "/Panels=0"});
        QCOMPARE(wnd.pbVorschau()->Bild().size(), gezeigt);

        const QImage flaeche = wnd.pbVorschau()->grab().toImage();
        // The centred position, for "wide" (0, 50) and for "small" (150, 125).
        const QPoint links((400 - gezeigt.width()) / 2, (300 - gezeigt.height()) / 2);
        const QRect rahmen(links, gezeigt);
        // QRect::bottomRight() is the last pixel inside the rectangle, so both corners must be
        // blue while the pixels just outside must not be.
        QVERIFY(FarbeNahe(flaeche.pixelColor(rahmen.topLeft()), kBlau));
        QVERIFY(FarbeNahe(flaeche.pixelColor(rahmen.bottomRight()), kBlau));
        // "exact" has no border; without this condition the test would read column -1.
        if (rahmen.left() > 0)
            QVERIFY(!FarbeNahe(flaeche.pixelColor(rahmen.left() - 1, rahmen.center().y()), kBlau, 40));
        if (rahmen.top() > 0)
            QVERIFY(!FarbeNahe(flaeche.pixelColor(rahmen.center().x(), rahmen.top() - 1), kBlau, 40));
    }

    // A bigger window fits the picture anew (the first picture arrives this way).
    void resizeRefits()
    {
        TFixture f;
        f.Fuelle({kBlau}, QSize(1600, 800));
        TDiashowWnd &wnd = f.Starte({"/Pfad=" + f.Bilder(), "/Panels=0"});
        QCOMPARE(wnd.pbVorschau()->Bild().size(), QSize(400, 200));
        // The factor is now min(800/1600, 800/800) = 0.5, giving 800x400.
        wnd.resize(800, 800);
        QTRY_COMPARE(wnd.pbVorschau()->Bild().size(), QSize(800, 400));
    }

    // While a send runs, the picture stays and the numbers keep theirs; after the
    // completed send the markers are gone and the second new picture comes next.
    void updatePausesThenReloads()
    {
        TFixture f;
        f.Fuelle({kRot, kGruen, kBlau});
        TDiashowWnd &wnd = f.Starte({"/Pfad=" + f.Bilder(), "/Zeit=1"});
        f.Ticks(1);
        QVERIFY(FarbeNahe(f.Mitte(), kGruen));

        f.Marker(QStringLiteral("update.txt"));
        // Bild02.jpg turns violet on disk while green is on show, so any reload during the send
        // would change the middle pixel.
        f.Fuelle({kGelb, kLila, kRot, kBlau});
        // At /Zeit=1 these ticks would mean three switches if the marker did not hold the show.
        f.Ticks(3);
        // The counter starts at zero: 1 goes with "Bild 2 von 3".
        QCOMPARE(wnd.Steuerung().Zaehler(), 1);
        QVERIFY(FarbeNahe(f.Mitte(), kGruen));
        QCOMPARE(wnd.lblBilder()->text(), QStringLiteral("Bild 2 von 3  "));
        // A resize meanwhile refits the picture in memory, it loads nothing new.
        wnd.resize(420, 310);
        QTRY_COMPARE(wnd.pbVorschau()->width(), 420);
        QVERIFY(FarbeNahe(f.Mitte(), kGruen));

        f.Marker(QStringLiteral("update_ok.txt"));
        // The tick that finds both markers deletes them but keeps green and the old count of 3.
        // The new list of 4 takes effect at the next switch.
        f.Ticks(1);
        QVERIFY(!f.Da(QStringLiteral("update.txt")));
        QVERIFY(!f.Da(QStringLiteral("update_ok.txt")));
        QCOMPARE(wnd.Steuerung().AnzBilder(), 3);
        QVERIFY(FarbeNahe(f.Mitte(), kGruen));
        f.Ticks(1);
        QVERIFY(FarbeNahe(f.Mitte(), kLila));
        QCOMPARE(wnd.lblBilder()->text(), QStringLiteral("Bild 2 von 4  "));
    }

    // An unreadable file leaves the previous picture and one note, gone at the next switch.
    void unreadablePictureDoesNotStopTheShow()
    {
        TFixture f;
        f.Fuelle({kRot, kGruen, kBlau});
        QFile kaputt(f.Bilder() + QStringLiteral("Bild02.jpg"));
        // The name stays in the list while the content is no JPEG, so the count remains 3 and only
        // loading fails.
        QVERIFY(kaputt.open(QIODevice::WriteOnly | QIODevice::Truncate));
        kaputt.write("kein Bild");
        kaputt.close();

        TDiashowWnd &wnd = f.Starte({"/Pfad=" + f.Bilder(), "/Zeit=1"});
        QVERIFY(wnd.lblMeldung()->isHidden());
        f.Ticks(1);
        QVERIFY(FarbeNahe(f.Mitte(), kRot));
        QVERIFY(wnd.lblMeldung()->isVisible());
        QVERIFY(wnd.lblMeldung()->text().contains(QStringLiteral("Bild02.jpg")));
        // A modal box would hold up a show that nobody attends.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        f.Ticks(1);
        QVERIFY(wnd.lblMeldung()->isHidden());
        QVERIFY(FarbeNahe(f.Mitte(), kBlau));
        QCOMPARE(wnd.lblBilder()->text(), QStringLiteral("Bild 3 von 3  "));
    }

    // A bad value is shown on screen, not in a box that waits for a click.
    void badArgumentIsShownWithoutDialog()
    {
        TFixture f;
        f.Fuelle({kRot, kGruen});
        TDiashowWnd &wnd = f.Starte({"/Pfad=" + f.Bilder(), "/Zeit=zehn"});
        QVERIFY(wnd.lblMeldung()->isVisible());
        QVERIFY(wnd.lblMeldung()->text().contains(QStringLiteral("/Zeit=zehn")));
        QVERIFY(wnd.pbVorschau()->rect().contains(wnd.lblMeldung()->geometry()));
        // A value that is no number falls back to 10, the same time as without arguments, so ten
        // ticks bring the next picture and clear the note.
        QCOMPARE(wnd.Steuerung().ShowZeit(), 10);
        f.Ticks(10);
        QVERIFY(wnd.lblMeldung()->isHidden());
        QVERIFY(FarbeNahe(f.Mitte(), kGruen));
    }

    // Missing or empty folder: a calm line naming it; the first completed send starts the show.
    void idleUntilFirstSend_data()
    {
        QTest::addColumn<bool>("ordnerDa");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing") << false << "nicht vorhanden";
        QTest::newRow("empty") << true << "sind keine Bilder";
    }

    void idleUntilFirstSend()
    {
        QFETCH(bool, ordnerDa);
        QFETCH(QString, text);
        TFixture f;
        // The fixture has already made the folder, so the "missing" row must delete it before the
        // window starts.
        if (!ordnerDa)
            QVERIFY(QDir(f.Bilder()).removeRecursively());
        TDiashowWnd &wnd = f.Starte({"/Pfad=" + f.Bilder(), "/Zeit=3"});
        QVERIFY(wnd.pbVorschau()->Bild().isNull());
        QVERIFY(wnd.pbVorschau()->LeerText().contains(f.Bilder()));
        QVERIFY(wnd.pbVorschau()->LeerText().contains(text));
        // Seven ticks cover two full periods of 3, and the window must stay idle through both.
        f.Ticks(7);
        QVERIFY(wnd.pbVorschau()->Bild().isNull());

        f.Marker(QStringLiteral("update.txt"));
        // Needed for the "missing" row; mkpath() also succeeds when the folder exists.
        QVERIFY(QDir().mkpath(f.Bilder()));
        f.Fuelle({kGelb, kLila});
        f.Marker(QStringLiteral("update_ok.txt"));
        // Two ticks are fewer than /Zeit=3: an idle window does not wait out a full period before
        // it shows the first picture.
        f.Ticks(2);
        QVERIFY(FarbeNahe(f.Mitte(), kGelb));
        QVERIFY(wnd.pbVorschau()->LeerText().isEmpty());
        QVERIFY(!f.Da(QStringLiteral("update_ok.txt")));
        QVERIFY(!f.Da(QStringLiteral("update.txt")));
        f.Ticks(3);
        QVERIFY(FarbeNahe(f.Mitte(), kLila));
    }

    // The window over a stick with ranges: the expired picture is never painted, and
    // when nothing is valid any more it shows the empty-folder screen.
    void zeitplanImFenster()
    {
        TFixture f;
        f.Fuelle({kRot, kGruen, kBlau});
        QFile plan(f.Bilder() + QStringLiteral("Zeitplan.txt"));
        QVERIFY(plan.open(QIODevice::WriteOnly));
        // The last field is the last valid day, inclusive: on the 15th Bild01.jpg is out while the
        // other two still play.
        plan.write("Bild01.jpg;;2027-03-14\nBild02.jpg;;2027-03-15\nBild03.jpg;;2027-03-15\n");
        plan.close();
        TDiashowWnd &wnd = f.Starte({"/Pfad=" + f.Bilder(), "/Zeit=2"});
        QDate heute(2027, 3, 15);
        // The clock reads heute by reference, so changing the variable later moves the window's
        // date.
        wnd.setUhr([&heute] { return heute; }); // starts again at the first valid one, green
        f.Ticks(2);
        QVERIFY(FarbeNahe(f.Mitte(), kBlau));
        f.Ticks(2);
        QVERIFY(FarbeNahe(f.Mitte(), kGruen));
        f.Ticks(2);
        QVERIFY(FarbeNahe(f.Mitte(), kBlau));
        // On the 16th all three entries have expired; the window notices at the next switch.
        heute = heute.addDays(1);
        f.Ticks(2);
        QVERIFY(wnd.pbVorschau()->Bild().isNull());
        QVERIFY(wnd.pbVorschau()->LeerText().contains(QStringLiteral("sind keine Bilder")));
    }

    void escapeCloses()
    {
        TFixture f;
        f.Fuelle({kRot});
        TDiashowWnd &wnd = f.Starte({"/Pfad=" + f.Bilder()});
        // Other keys come first to show that Escape is what closes the window.
        QTest::keyClick(&wnd, Qt::Key_Space);
        QTest::keyClick(&wnd, Qt::Key_Return);
        QVERIFY(wnd.isVisible());
        QTest::keyClick(&wnd, Qt::Key_Escape);
        QVERIFY(!wnd.isVisible());
    }

    // Without arguments the program's own folder is shown with the panels.
    void noArgumentsShowsOwnFolder()
    {
        TFixture f;
        f.Fuelle({kGruen});
        TDiashowWnd wnd({}, f.Bilder(), f.Login(), false);
        QCOMPARE(wnd.Steuerung().Verzeichnis(), f.Bilder());
        QCOMPARE(wnd.Steuerung().ShowZeit(), 10);
        QCOMPARE(wnd.Steuerung().AnzBilder(), 0);
        // The window is not shown here, and isVisible() is false for a child of a hidden window;
        // isHidden() tells whether the panel itself was switched off.
        QVERIFY(!wnd.plKopf()->isHidden());
    }
};

QTEST_MAIN(TstDiashowWnd)
#include "tst_diashowwnd.moc"
