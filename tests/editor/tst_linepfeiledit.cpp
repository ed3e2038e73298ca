// The arrow dialog: filling from a new arrow, the style list rule, writing back only
// what changed, the font dialog's way back, and the round trip over the stored bytes.
#include "boundsfeld.h"
#include "dialogtestgraph.h"
#include "dialogtesthome.h"
#include "farbbox.h"
#include "framebounds.h"
#include "graphzeichnen.h"
#include "linepfeiledit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <limits>

using namespace dialogtest;

// Each test builds a graph, one link and a dialog on it, in that order, so the dialog is destroyed
// before the link it edits. Changes are made on the dialog's widgets and checked on the link,
// either after Aendern() writes them or at once when automatic preview is on.
class TstLinePfeilEdit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RegistriereBrennwickKlassen();
        QApplication::setApplicationDisplayName(QStringLiteral("Lumadeck"));
    }
    // QtTest calls this before each test function and each data row. Resetting the preview here
    // matters because vorschauNichtBeimTippen and rundreise switch it on.
    void init()
    {
        fHome = std::make_unique<TDialogTestHome>();
        SetzeAutoVorschau(false);
    }
    void cleanup() { fHome.reset(); }

    void neuerPfeil()
    {
        TSimpleGraph g;
        auto *l = g.InsertLink<TBrennwickLink>(QPoint(100, 400), QPoint(400, 400));
        TLinePfeilEdit dlg;
        dlg.setLink(l);
        QCOMPARE(dlg.edStaerke->value(), 5);
        // The style list is usable only at width 1, and a new arrow has width 5.
        QVERIFY(!dlg.cbbStil->isEnabled());
        QCOMPARE(dlg.cbbStil->currentText(), QStringLiteral("Linie"));
        QCOMPARE(dlg.cbbStilAnfang->currentText(), QStringLiteral("Linie"));
        QCOMPARE(dlg.cbbStilEnde->currentText(), QStringLiteral("Pfeil"));
        QCOMPARE(dlg.cbbStilEnde->count(), 5);
        QCOMPARE(dlg.cbbStilEnde->itemText(2), QStringLiteral("einfacher Pfeil"));
        QCOMPARE(dlg.edAnfangGroesse->value(), 1);
        QCOMPARE(dlg.edEndeGroesse->value(), 15);
        QVERIFY(!dlg.cbViewText->isChecked());
        QCOMPARE(dlg.lblSchriftart->text(), QStringLiteral("Arial"));
        // The rectangle is a carrier for four numbers, not an area: its x and y are the first
        // point, its width and height fields the second point, here (400, 400). The captions for
        // fields 2 and 3 change to match.
        QCOMPARE(dlg.FrameBounds->Groesse(), QRect(100, 400, 400, 400));
        QCOMPARE(dlg.FrameBounds->Caption(2), QStringLiteral("Rechts:"));
        QCOMPARE(dlg.FrameBounds->Caption(3), QStringLiteral("Oben:"));
        // Derived from the points, 400 - 100, and therefore not editable.
        QCOMPARE(dlg.edBreite->value(), 300);
        QVERIFY(!dlg.edBreite->isEnabled());

        // Width 1 by the arrows enables the style list; a dash is written.
        dlg.edStaerke->setValue(2);
        // stepBy acts like the arrow buttons of the field and takes the width from 2 to 1, the
        // value at which the style list opens.
        dlg.edStaerke->stepBy(-1);
        QVERIFY(dlg.cbbStil->isEnabled());
        dlg.cbbStil->setCurrentIndex(1);
        dlg.Aendern();
        QCOMPARE(l->Pen().Width, 1);
        QCOMPARE(l->Pen().Style, psDash);
    }

    void anderePunkteUndEnden()
    {
        TSimpleGraph g;
        auto *l = g.InsertLink<TBrennwickLink>(QPoint(100, 400), QPoint(400, 400));
        TLinePfeilEdit dlg;
        dlg.setLink(l);
        dlg.cbbStilAnfang->setCurrentIndex(3);
        dlg.edAnfangGroesse->setValue(30);
        // The colour of the line ends is stored in the link's brush, the colour of the line itself
        // in its pen.
        dlg.clrAnfangEnde->setSelected(clRed);
        dlg.clrLinie->setSelected(clNone);
        dlg.cbViewText->setChecked(true);
        dlg.memText->setPlainText(QStringLiteral("Hier!"));
        dlg.edAbstand->setValue(-12);
        // Fields 2 and 3 are x and y of the second point. Zero is a real coordinate here and must
        // not be taken for an empty field; the first point stays untouched.
        dlg.FrameBounds->setWert(2, 0);
        dlg.FrameBounds->setWert(3, 0);
        dlg.Aendern();
        QCOMPARE(l->BeginStyle(), lsCircle);
        QCOMPARE(l->BeginSize(), 30);
        QCOMPARE(l->Brush().Color(), clRed);
        QCOMPARE(l->Pen().Color, clNone);
        QCOMPARE(l->Options(), (TGraphObjectOptions{goSelectable, goShowCaption}));
        QCOMPARE(l->Text(), QStringLiteral("Hier!"));
        QCOMPARE(l->TextSpacing(), -12);
        // A point at 0 stays 0.
        QCOMPARE(l->Point(1), QPoint(0, 0));
        QCOMPARE(l->Point(0), QPoint(100, 400));
        // Unchecking takes away just the caption option. The text stays stored, so checking the
        // box again would bring it back.
        dlg.cbViewText->setChecked(false);
        dlg.Aendern();
        QCOMPARE(l->Options(), TGraphObjectOptions{goSelectable});
        QCOMPARE(l->Text(), QStringLiteral("Hier!"));
    }

    void vorschauNichtBeimTippen()
    {
        SetzeAutoVorschau(true);
        TSimpleGraph g;
        auto *l = g.InsertLink<TBrennwickLink>(QPoint(100, 400), QPoint(400, 400));
        TLinePfeilEdit dlg;
        dlg.setLink(l);
        // The dialog is not shown yet, so isVisible() would be false for any child. isVisibleTo()
        // tells whether the button would appear along with the dialog.
        QVERIFY(!dlg.btnVorschau->isVisibleTo(&dlg));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.memText->setFocus();
        QTest::keyClicks(dlg.memText, QStringLiteral("Neu"));
        QCOMPARE(l->Text(), QString());
        // The next other change takes the text along.
        dlg.edEndeGroesse->stepBy(1);
        QCOMPARE(l->EndSize(), 16);
        QCOMPARE(l->Text(), QStringLiteral("Neu"));
        // Enter in a number field applies and is consumed.
        dlg.edAbstand->selectAll();
        QTest::keyClicks(dlg.edAbstand, QStringLiteral("7"));
        QTest::keyClick(dlg.edAbstand, Qt::Key_Return);
        QCOMPARE(l->TextSpacing(), 7);
        // A QDialog passes an unhandled Return to its default button, which could close it. Still
        // being visible shows that the field kept the key.
        QVERIFY(dlg.isVisible());
        dlg.FrameBounds->Feld(ctLinks)->stepBy(1);
        // One step of a position field is 10 units, so x goes from 100 to 110 and the derived
        // width from 300 to 290.
        QCOMPARE(l->Point(0).x(), 110);
        QCOMPARE(dlg.edBreite->value(), 290);
        dlg.reject();
    }

    void schriftdialog()
    {
        TSimpleGraph g;
        auto *l = g.InsertLink<TBrennwickLink>(QPoint(100, 400), QPoint(400, 400));
        TLinePfeilEdit dlg;
        dlg.setLink(l);
        std::optional<QFont> antwort;
        // Takes the place of the real font dialog, so the test does not block. antwort is captured
        // by reference: empty it means cancelled, and the value assigned further down is what the
        // second call returns.
        dlg.setSchriftdialog([&](QWidget *, const QFont &aStart) {
            // QCOMPARE leaves the function with a plain return when it fails, which does not
            // compile in a lambda that returns a value. The inner void lambda gives it somewhere
            // to return from.
            [&] { QCOMPARE(aStart.family(), QStringLiteral("Arial")); }();
            return antwort;
        });
        dlg.WaehleSchrift(); // cancelled
        dlg.Aendern();
        QCOMPARE(l->Font().Name, QStringLiteral("Arial"));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(20);
        f.setBold(true);
        antwort = f;
        dlg.WaehleSchrift();
        // The label follows the choice at once; the link gets the font with Aendern().
        QCOMPARE(dlg.lblSchriftart->text(), QStringLiteral("DejaVu Sans"));
        dlg.Aendern();
        QCOMPARE(l->Font().Name, QStringLiteral("DejaVu Sans"));
        QCOMPARE(l->Font().Size(), 20);
        QVERIFY(l->Font().Style.Enthaelt(fsBold));
    }

    // In the column punkte 0 means that the size is left alone. Otherwise points become a negative
    // pixel height at 96 dpi: 20 * 96 / 72 = 26.7 gives -27, and 10 points give 13.3, so -13.
    void schriftZurueck_data()
    {
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<int>("punkte");
        QTest::addColumn<int>("erwartet");
        // Unchanged sizes keep the stored height, also where points and pixels do not
        // map one to one.
        QTest::newRow("-14 unveraendert") << -14 << 0 << -14;
        QTest::newRow("positive hoehe bleibt") << 16 << 0 << 16;
        QTest::newRow("20 punkte") << -13 << 20 << -27;
        QTest::newRow("10 punkte") << -27 << 10 << -13;
        // Heights beyond what is drawn come back unchanged, down to the smallest integer.
        QTest::newRow("zu gross unveraendert") << -5000 << 0 << -5000;
        // The smallest int has no positive counterpart, so code that simply negates the height
        // would overflow here.
        QTest::newRow("kleinste hoehe unveraendert") << std::numeric_limits<int>::min() << 0
                                                    << std::numeric_limits<int>::min();
    }
    void schriftZurueck()
    {
        QFETCH(int, hoehe);
        QFETCH(int, punkte);
        QFETCH(int, erwartet);
        TGraphFont basis;
        basis.Name = QStringLiteral("Arial");
        basis.Height = hoehe;
        basis.Color = clRed;
        basis.Charset = 0;
        QFont f = SchriftAus(basis);
        if (punkte > 0)
            f.setPointSize(punkte);
        // Every row changes the style, so the way back sees a font that differs from the start and
        // must still carry over height, colour and charset from basis.
        f.setItalic(true);
        const TGraphFont zurueck = GraphFontAus(f, basis);
        QCOMPARE(zurueck.Height, erwartet);
        QCOMPARE(zurueck.Name, QStringLiteral("Arial"));
        QCOMPARE(zurueck.Color, clRed);
        QCOMPARE(zurueck.Charset, 0);
        QCOMPARE(zurueck.Style, TFontStyles{fsItalic});
        // Without a change at all the font comes back as it was.
        QCOMPARE(GraphFontAus(SchriftAus(basis), basis), basis);
    }

    void rundreise_data()
    {
        QTest::addColumn<int>("fall");
        QTest::newRow("neu") << 0;
        QTest::newRow("ausserhalb, gepunktet, beschriftet") << 1;
        QTest::newRow("unbekannter stil, eigene Optionen") << 2;
    }
    // Opens the dialog and confirms it without an edit: the stored bytes must stay identical, even
    // for values the dialog cannot show exactly. Both preview settings run, as they write to the
    // link at different moments.
    void rundreise()
    {
        QFETCH(int, fall);
        for (bool auto_ : {false, true}) {
            SetzeAutoVorschau(auto_);
            TSimpleGraph g;
            auto *l = g.InsertLink<TBrennwickLink>(QPoint(100, 400), QPoint(400, 400));
            if (fall == 1) {
                l->setPoints({QPoint(0, 0), QPoint(2500, 3000)});
                TGraphPen p = l->Pen();
                p.Width = 1;
                p.Style = psDot;
                p.Color = clBtnFace;
                l->setPen(p);
                l->setOptions({goSelectable, goShowCaption});
                // A QPlainTextEdit returns line breaks as a bare \n, so writing its text back
                // unconditionally would lose the \r.
                l->setText(QStringLiteral("Zeile\r\nzwei"));
            } else if (fall == 2) {
                TGraphPen p = l->Pen();
                // The width stays at that of a new arrow, so the style list is disabled while a
                // style other than a solid line is stored.
                p.Style = psDashDot;
                l->setPen(p);
                l->setOptions({goLinkable, goSelectable});
                l->setBrushStyle(bsClear);
            }
            const QByteArray vorher = g.SaveToStream();
            // The answer has to be arranged beforehand, because LinieBearbeiten does not return
            // until its modal dialog is closed.
            BeantworteModal([](QDialog *d) { d->accept(); });
            QVERIFY(LinieBearbeiten(nullptr, l));
            QCOMPARE(g.SaveToStream(), vorher);
            BeantworteModal([](QDialog *d) { d->reject(); });
            // Cancelling is reported as false and has to leave the same bytes, also when automatic
            // preview was on while the dialog was open.
            QVERIFY(!LinieBearbeiten(nullptr, l));
            QCOMPARE(g.SaveToStream(), vorher);
        }
    }

    void positionWirdGemerkt()
    {
        TSimpleGraph g;
        auto *l = g.InsertLink<TBrennwickLink>(QPoint(100, 400), QPoint(400, 400));
        {
            TLinePfeilEdit dlg;
            dlg.setLink(l);
            dlg.move(33, 44);
            // The position is kept even when the dialog is cancelled. The inner block destroys the
            // dialog before the setting is read.
            dlg.reject();
        }
        QCOMPARE(Einstell->Editor()->DlgLinie(), QPoint(33, 44));
    }

private:
    // Set in init() and released in cleanup(), so it is null outside a running test.
    std::unique_ptr<TDialogTestHome> fHome;
};

QTEST_MAIN(TstLinePfeilEdit)
#include "tst_linepfeiledit.moc"
