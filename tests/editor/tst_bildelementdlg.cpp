// The picture dialogs: new-image, picture element, background and library name, each
// over a real element, with the round trip over the stored bytes.
#include "bildedit.h"
#include "bildneudlg.h"
#include "boundsfeld.h"
#include "canvasgrenzen.h"
#include "dialogtestgraph.h"
#include "dialogtesthome.h"
#include "farbbox.h"
#include "framebild.h"
#include "hintergrund2bibliothek.h"
#include "hintergrundedit.h"
#include "simplegraph.h"
#include "speichern.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace dialogtest;

// Drives each picture dialog through its public widgets: pickers and questions are replaced by
// callbacks, and modal dialogs are answered through BeantworteModal. The element tests put a real
// element into a local TSimpleGraph, hand it to the dialog, work the controls and read the element
// back, for the most part after Aendern(). Qt Test runs init() and cleanup() around every test and
// every data row, also for the new-image tests written above them, so each one gets its own home
// with fresh picture files. The round trips compare the stored bytes of the whole graph instead of
// single properties.
class TstBildElementDlg : public QObject {
    Q_OBJECT

    QString fBild800; // 800 x 600
    // Both paths lie inside the current fHome. init() sets them anew for every test and data row,
    // so they must not be used in the _data functions or in initTestCase().
    QString fBild400; // 400 x 400

private slots:
    void initTestCase()
    {
        RegistriereBrennwickKlassen();
        QApplication::setApplicationDisplayName(QStringLiteral("Lumadeck"));
    }

    // --- New image ---------------------------------------------------------------

    void bildNeuOkRegeln()
    {
        TBildNeuDlg dlg;
        int gefragt = 0;
        QString antwort;
        // The callback takes the place of the file picker. Returning an empty string is how it
        // reports a cancelled choice, and the counter shows how often the dialog asked.
        dlg.setBildwahl([&](QWidget *) {
            ++gefragt;
            return antwort;
        });
        QCOMPARE(dlg.lblBild->text(), TBildNeuDlg::KeinBildText);
        QVERIFY(!dlg.btnOk->isEnabled());
        QVERIFY(dlg.btnAbbrechen->isDefault());
        QCOMPARE(dlg.clrHintergrund->Selected(), clInfoBk);
        // Picture chosen without picking one: the picker was asked, OK stays off.
        dlg.rbBild->click();
        // click() runs the connected handlers before it returns, so the count is already final
        // here. The empty answer leaves the picture choice checked but without a file, which is
        // why OK must stay off.
        QCOMPARE(gefragt, 1);
        QVERIFY(!dlg.btnOk->isEnabled());
        QVERIFY(!dlg.clrHintergrund->isEnabled());
        // Single colour: OK at once.
        dlg.rbFarbe->click();
        QVERIFY(dlg.btnOk->isEnabled());
        QVERIFY(dlg.clrHintergrund->isEnabled());
        dlg.clrHintergrund->setSelected(clYellow);
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.Daten().HatBild);
        QCOMPARE(dlg.Daten().Hintergrundfarbe, clYellow);
    }

    void bildNeuSymbolUeberdecktNichts()
    {
        // The picture choice's icon stands beside its radio button and the file label
        // with a gap, never touching or on top of them, also with a long file name; the
        // label stands under the choice's text.
        TBildNeuDlg dlg;
        dlg.setBildwahl([](QWidget *) { return QStringLiteral("/tmp/Ein sehr langer Name eines Hintergrundbildes.jpg"); });
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // The first round measures the dialog as it opens, the second after the long file name has
        // reached the label. processEvents() lets the layout settle in between, otherwise the old
        // geometry would be measured.
        for (bool gewaehlt : {false, true}) {
            if (gewaehlt)
                dlg.rbBild->click();
            QApplication::processEvents();
            const QRect icon = dlg.imgBild->geometry();
            // The pixmap is measured in device-independent pixels because geometry() is too. On a
            // scaled screen the raw pixel size would be larger than the widget that shows it
            // completely.
            const QSize bild = dlg.imgBild->pixmap().deviceIndependentSize().toSize();
            QVERIFY(icon.width() >= bild.width() && icon.height() >= bild.height());
            for (QWidget *w : {static_cast<QWidget *>(dlg.rbBild), static_cast<QWidget *>(dlg.lblBild),
                               static_cast<QWidget *>(dlg.rbFarbe)}) {
                // A visible gap, not edge to edge.
                QVERIFY2(icon.right() + 6 < w->geometry().left(),
                         qPrintable(QStringLiteral("%1 %2 beside %3").arg(icon.right()).arg(w->geometry().left()).arg(gewaehlt)));
                // Only the file label may be narrower than its size hint, since its text is as
                // long as the file name. The radio buttons must show their whole text.
                QVERIFY(w->geometry().width() >= w->sizeHint().width() || w == dlg.lblBild);
            }
            // The label's text begins at its left edge plus the indent, so both are added before
            // the comparison with the radio button.
            QVERIFY(dlg.lblBild->geometry().left() + dlg.lblBild->indent() > dlg.rbBild->geometry().left());
        }
    }

    void bildNeuMitDerTastatur()
    {
        // The keys the end-to-end road uses: the focus starts on the first choice.
        TBildNeuDlg dlg;
        int gefragt = 0;
        dlg.setBildwahl([&](QWidget *) {
            ++gefragt;
            return QString();
        });
        dlg.show();
        // Waiting for exposure is not enough here: focusWidget() is null until the window is
        // active, and the key clicks below need a receiver.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCOMPARE(QApplication::focusWidget(), dlg.rbBild);
        // The receiver is looked up again for every key because the focus moves on the way. Down
        // leaves the picture choice, Space checks the choice it reached, two Tabs go on, and the
        // last Space has to land on the button that accepts.
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space})
            QTest::keyClick(QApplication::focusWidget(), k);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.Daten().HatBild);
        QCOMPARE(dlg.Daten().Hintergrundfarbe, clInfoBk);
        // Had the arrow key or a Space activated the picture choice even once, the picker would
        // have been called.
        QCOMPARE(gefragt, 0);
    }

    void bildNeuMitBild()
    {
        // Home() is joined without a separator, so it has to end in one. The label later shows
        // only the base name, without folder and extension.
        const QString datei = fHome->Home() + QStringLiteral("Sommerwiese.jpg");
        QVERIFY(TDialogTestHome::Bild(datei));
        TBildNeuDlg dlg;
        int gefragt = 0;
        dlg.setBildwahl([&](QWidget *) {
            ++gefragt;
            return datei;
        });
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.rbBild->click();
        QCOMPARE(dlg.lblBild->text(), QStringLiteral("Sommerwiese"));
        QVERIFY(dlg.btnOk->isEnabled());
        // Chosen once: another click does not ask again, a double-click does.
        dlg.rbFarbe->click();
        // Going to the single colour and back keeps the picked file, so the count stays at 1. Only
        // the double-click on the picture asks for another.
        dlg.rbBild->click();
        QCOMPARE(gefragt, 1);
        QTest::mouseDClick(dlg.imgBild, Qt::LeftButton);
        QCOMPARE(gefragt, 2);
        // daten carries nothing but a colour. setDaten() must take that over without dropping the
        // picture picked above, as the checks after accept() show.
        TBildNeuXfer daten;
        daten.Hintergrundfarbe = clRed;
        dlg.setDaten(daten);
        dlg.accept();
        QVERIFY(dlg.Daten().HatBild);
        QCOMPARE(dlg.Daten().Hintergrundbild, datei);
        QCOMPARE(dlg.Daten().Hintergrundfarbe, clRed);
    }

    // --- Picture element ------------------------------------------------------------

    void init()
    {
        fHome = std::make_unique<TDialogTestHome>();
        fBild800 = fHome->Home() + QStringLiteral("Sonne.jpg");
        fBild400 = fHome->Home() + QStringLiteral("Quadrat.png");
        QVERIFY(TDialogTestHome::Bild(fBild800, QSize(800, 600), Qt::yellow));
        QVERIFY(TDialogTestHome::Bild(fBild400, QSize(400, 400), Qt::blue));
        // The round trips end with the automatic preview switched on. Setting it off here gives
        // every test the same start; a test that needs the preview turns it on itself.
        SetzeAutoVorschau(false);
    }
    void cleanup() { fHome.reset(); }

    void bildProzentUndAbsolut_data()
    {
        QTest::addColumn<QSize>("element");
        QTest::addColumn<bool>("prozentual");
        QTest::addColumn<int>("prozent");
        // The expected mode follows from comparing both sides with the 800 x 600 picture. 400 x
        // 300 is 50 % in both directions, so the percent choice fits. 400 x 400 is 50 % wide but
        // about 67 % high, so the dialog must open with absolute sizes; the percent field then
        // shows the 50 of the width.
        QTest::newRow("halb so gross") << QSize(400, 300) << true << 50;
        QTest::newRow("verzerrt") << QSize(400, 400) << false << 50;
        QTest::newRow("original") << QSize(800, 600) << true << 100;
    }
    void bildProzentUndAbsolut()
    {
        QFETCH(QSize, element);
        QFETCH(bool, prozentual);
        QFETCH(int, prozent);
        TSimpleGraph g;
        auto *b = g.InsertNode<TBildNode>(QRect(25, 25, 200, 100));
        b->AddBild(fBild800);
        // The bounds are set after AddBild() so that the size under test is the last one the
        // element receives, whatever loading the picture did to it.
        b->SetBounds(10, 20, element.width(), element.height());
        TBildEdit dlg;
        dlg.setEditBild(b);
        QCOMPARE(dlg.edBildname->text(), QStringLiteral("Sonne"));
        QCOMPARE(dlg.lblOriginal->text(), QStringLiteral("800 x 600 Pixel"));
        QCOMPARE(dlg.rbProzent->isChecked(), prozentual);
        QCOMPARE(dlg.rbAbsolut->isChecked(), !prozentual);
        QCOMPARE(dlg.edProzent->value(), prozent);
        QVERIFY(dlg.rbViewBild->isChecked());
        QVERIFY(dlg.FrameBild1->HatBild());
        QVERIFY(dlg.rbProzent->isEnabled());
    }

    void prozentualKoppelt()
    {
        TSimpleGraph g;
        auto *b = g.InsertNode<TBildNode>(QRect(25, 25, 200, 100));
        b->AddBild(fBild800);
        b->SetBounds(10, 20, 400, 300);
        TBildEdit dlg;
        dlg.setEditBild(b);
        dlg.edProzent->setValue(25);
        // The signal is emitted by hand after setValue(), so the dialog's handler runs without
        // real typing in the field.
        emit dlg.edProzent->Gemeldet();
        // The percentage refers to the picture's own size, not to the element's present one: 25 %
        // of 800 x 600 is 200 x 150, whereas 25 % of the current 400 x 300 would be 100 x 75.
        QCOMPARE(dlg.edBreit->value(), 200);
        QCOMPARE(dlg.edHoch->value(), 150);
        dlg.Aendern();
        QCOMPARE(b->BoundsRect(), QRect(10, 20, 200, 150));
    }

    void seitenverhaeltnis_data()
    {
        QTest::addColumn<bool>("breite");
        QTest::addColumn<int>("eingabe");
        QTest::addColumn<int>("gekoppelt");
        // The ratio is that of the 800 x 600 picture, 4:3, and not that of the square element: a
        // width of 300 gives 300 * 3 / 4 = 225, a height of 150 gives 150 * 4 / 3 = 200. The
        // widths 2 and 10 give 1.5 and 7.5, and both go to the even neighbour above, 2 and 8. A
        // tie that goes down is covered by rundenZurGeradenZahl.
        QTest::newRow("breite 300 gibt 225") << true << 300 << 225;
        QTest::newRow("hoehe 150 gibt 200") << false << 150 << 200;
        QTest::newRow("halbe pixel zur geraden") << true << 2 << 2;  // 1.5 -> 2
        QTest::newRow("halbe pixel abwaerts") << true << 10 << 8;    // 7.5 -> 8
        QTest::newRow("zwei komma fuenf") << false << 3 << 4;        // 4.0
    }
    void seitenverhaeltnis()
    {
        QFETCH(bool, breite);
        QFETCH(int, eingabe);
        QFETCH(int, gekoppelt);
        TSimpleGraph g;
        auto *b = g.InsertNode<TBildNode>(QRect(25, 25, 200, 100));
        b->AddBild(fBild800);
        b->SetBounds(0, 0, 400, 400); // stretched: opens with "Absolut:"
        TBildEdit dlg;
        dlg.setEditBild(b);
        QVERIFY(dlg.rbAbsolut->isChecked());
        // The ratio lock is on when the dialog opens, even though this element itself is
        // stretched. The test relies on that and does not check the box first.
        QVERIFY(dlg.cbSeitenverhaeltnis->isChecked());
        TBoundsFeld *feld = breite ? dlg.edBreit : dlg.edHoch;
        feld->setValue(eingabe);
        feld->setFocus();
        emit feld->Gemeldet();
        // The field that was not edited is the one to look at; the edited one only holds the
        // input.
        QCOMPARE((breite ? dlg.edHoch : dlg.edBreit)->value(), gekoppelt);
    }

    void rundenZurGeradenZahl_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<int>("ergebnis");
        // Ties go to the even neighbour, anything else to the nearest number. The rows 0.5, 2.5
        // and 112.5 tell this from ordinary rounding, which would give 1, 3 and 113.
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("2.6") << 2.6 << 3;
        QTest::newRow("112.5") << 112.5 << 112;
    }
    void rundenZurGeradenZahl()
    {
        QFETCH(double, wert);
        QFETCH(int, ergebnis);
        QCOMPARE(TBildEdit::Runde(wert), ergebnis);
    }

    void einfarbigEntferntBildUndZeigtRahmen()
    {
        TSimpleGraph g;
        auto *b = g.InsertNode<TBildNode>(QRect(25, 25, 200, 100));
        b->AddBild(fBild800);
        TBildEdit dlg;
        dlg.setEditBild(b);
        dlg.rbEinfarbig->click();
        QVERIFY(dlg.clrHintergrund->isEnabled());
        QVERIFY(!dlg.btnBildAendern->isEnabled());
        // The border box is locked in the checked state: a single-coloured element gets its border
        // without the user being able to take it away, and Aendern() writes it to the element.
        QVERIFY(!dlg.cbViewBorder->isEnabled());
        QVERIFY(dlg.cbViewBorder->isChecked());
        dlg.clrHintergrund->setSelected(clLime);
        emit dlg.clrHintergrund->FarbeGewaehlt(clLime);
        // The name shown is the colour's name without its cl prefix, and Aendern() puts "Bild: "
        // in front of it.
        QCOMPARE(dlg.edBildname->text(), QStringLiteral("Lime"));
        dlg.Aendern();
        QVERIFY(b->Background().Leer());
        QCOMPARE(b->Brush().Color(), clLime);
        QCOMPARE(b->Brush().Style(), bsSolid);
        QVERIFY(b->ShowBorder());
        QCOMPARE(b->Name(), QStringLiteral("Bild: Lime"));
    }

    void rahmenfarbeBenenntNicht()
    {
        TSimpleGraph g;
        auto *b = g.InsertNode<TBildNode>(QRect(25, 25, 200, 100));
        b->AddBild(fBild800);
        TBildEdit dlg;
        dlg.setEditBild(b);
        // A picture element: neither colour box renames it.
        dlg.clrBorder->setSelected(clRed);
        emit dlg.clrBorder->FarbeGewaehlt(clRed);
        QCOMPARE(dlg.edBildname->text(), QStringLiteral("Sonne"));
        // A single-coloured one: only the fill colour does.
        b->AddBild(QStringLiteral("clBlue"));
        dlg.setEditBild(b);
        QVERIFY(dlg.rbEinfarbig->isChecked());
        const QString vorher = dlg.edBildname->text();
        dlg.clrBorder->setSelected(clRed);
        emit dlg.clrBorder->FarbeGewaehlt(clRed);
        QCOMPARE(dlg.edBildname->text(), vorher);
        dlg.Aendern();
        // The name that AddBild() gave stays as it is, since no fill colour was chosen in the
        // dialog. The border colour has still arrived in the pen.
        QCOMPARE(b->Name(), QStringLiteral("Bild einfarbig clBlue"));
        QCOMPARE(b->Pen().Color, clRed);
    }

    void bildOhneBildBleibtGesperrt()
    {
        TSimpleGraph g;
        auto *b = g.InsertNode<TBildNode>(QRect(25, 25, 200, 100));
        b->AddBild(QStringLiteral("clRed"));
        TBildEdit dlg;
        QString antwort;
        // The callback holds antwort by reference, so each assignment below changes what the next
        // trigger returns. Empty stands for cancelled.
        dlg.setBildwahl([&](QWidget *, bool) { return antwort; });
        dlg.setEditBild(b);
        QVERIFY(dlg.btnOk->isEnabled());
        dlg.rbViewBild->click();
        QVERIFY(!dlg.btnOk->isEnabled());
        // Cancelled library choice: still nothing.
        dlg.acBibliothek->trigger();
        QVERIFY(!dlg.btnOk->isEnabled());
        antwort = fBild400;
        dlg.acBibliothek->trigger();
        QVERIFY(dlg.btnOk->isEnabled());
        QCOMPARE(dlg.edBildname->text(), QStringLiteral("Quadrat"));
        // The element's name changes as soon as the picture is chosen, before Aendern() and with
        // the automatic preview off.
        QCOMPARE(b->Name(), QStringLiteral("Bild: Quadrat"));
        QCOMPARE(dlg.lblOriginal->text(), QStringLiteral("400 x 400 Pixel"));
        // Cancelled again: the picture chosen before is forgotten.
        antwort.clear();
        dlg.acBibliothek->trigger();
        // A cancelled choice clears the pending picture and does not fall back to the previous
        // one, so OK is locked again. The element still has its red brush because Aendern() was
        // never called.
        QVERIFY(dlg.NeuesBild().isEmpty());
        QVERIFY(!dlg.btnOk->isEnabled());
        QCOMPARE(b->Brush().Color(), clRed);
    }

    void neuesBildWirdGestreckt()
    {
        TSimpleGraph g;
        auto *b = g.InsertNode<TBildNode>(QRect(25, 25, 200, 100));
        b->AddBild(fBild800);
        b->SetBounds(30, 40, 400, 300);
        TBildEdit dlg;
        dlg.setBildwahl([&](QWidget *, bool) { return fBild400; });
        dlg.setEditBild(b);
        dlg.acDatei->trigger();
        QCOMPARE(dlg.NeuesBild(), fBild400);
        QVERIFY(dlg.FrameBild1->HatBild());
        // The preview frame already holds the new picture at its own size, while the element gets
        // it only through Aendern().
        QCOMPARE(dlg.FrameBild1->Pic().size(), QSize(400, 400));
        dlg.Aendern();
        QCOMPARE(b->Background().Width(), 400);
        // The square picture is fitted into the 400 x 300 the element had; position and size stay.
        // The 400 compared above is the width of the picture itself.
        QCOMPARE(b->BoundsRect(), QRect(30, 40, 400, 300));
        QCOMPARE(b->Name(), QStringLiteral("Bild: Quadrat"));
        // Aendern() uses up the pending picture, so calling it again would not find it as a new
        // one.
        QVERIFY(dlg.NeuesBild().isEmpty());
    }

    void kaputteDateiWirdAbgelehnt()
    {
        TSimpleGraph g;
        auto *b = g.InsertNode<TBildNode>(QRect(25, 25, 200, 100));
        b->AddBild(fBild800);
        fHome->Schreibe(QStringLiteral("kaputt.jpg"), "kein Bild");
        TBildEdit dlg;
        dlg.setBildwahl([&](QWidget *, bool) { return fHome->Home() + QStringLiteral("kaputt.jpg"); });
        dlg.setEditBild(b);
        // The answer has to be arranged before the trigger, because the trigger does not return
        // while the modal warning is open.
        BeantworteModal([](QDialog *d) { d->accept(); }); // the warning
        dlg.acDatei->trigger();
        QVERIFY(dlg.NeuesBild().isEmpty());
        // After the rejected file both the pending picture and the element's name are as before.
        QCOMPARE(b->Name(), QStringLiteral("Bild: Sonne"));
    }

    void hochkantBleibtWoEsIst()
    {
        // A portrait slide: the element lies outside 1920 x 1080 fields' old ranges.
        TSimpleGraph g;
        // The limits of an upright slide are swapped. The element's top of 1500 fits below 1920,
        // but a field ending at 1080 would cut it down, and Aendern() would then move the element
        // without any input.
        g.setMaxRight(1080);
        g.setMaxBottom(1920);
        auto *b = g.InsertNode<TBildNode>(QRect(25, 25, 200, 100));
        b->AddBild(fBild800);
        b->SetBounds(100, 1500, 400, 300);
        TBildEdit dlg;
        dlg.setEditBild(b);
        QCOMPARE(dlg.edOben->value(), 1500);
        dlg.Aendern();
        QCOMPARE(b->BoundsRect(), QRect(100, 1500, 400, 300));
    }

    // In the editor the canvas rule holds the slide's limits: the fields reach as
    // far as the slide of its orientation does, and follow a change of orientation.
    void felderFolgenDenCanvasGrenzen_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("rechts");
        QTest::addColumn<int>("unten");
        // Left and width end at the slide's right limit, top and height at its lower one. The two
        // rows swap the limits, so a field tied to the wrong side fails in both.
        QTest::newRow("quer") << int(bfQuer) << 1920 << 1080;
        QTest::newRow("hoch") << int(bfHoch) << 1080 << 1920;
    }
    void felderFolgenDenCanvasGrenzen()
    {
        QFETCH(int, format);
        QFETCH(int, rechts);
        QFETCH(int, unten);
        TSimpleGraph g;
        TCanvasGrenzen grenzen;
        // The rule is connected first and given its orientation afterwards, so the new limits have
        // to reach a graph that is already connected.
        grenzen.Verbinde(g);
        grenzen.setBildformat(TBildFormat(format));
        auto *b = g.InsertNode<TBildNode>(QRect(25, 25, 200, 100));
        b->AddBild(fBild800);
        TBildEdit dlg;
        dlg.setEditBild(b);
        QCOMPARE(dlg.edLinks->maximum(), rechts);
        QCOMPARE(dlg.edBreit->maximum(), rechts);
        QCOMPARE(dlg.edOben->maximum(), unten);
        QCOMPARE(dlg.edHoch->maximum(), unten);
    }

    void bildRundreise_data()
    {
        QTest::addColumn<int>("fall");
        QTest::newRow("bild") << 0;
        QTest::newRow("einfarbig") << 1;
        QTest::newRow("eingefuegt aus Zwischenablage") << 2;
        QTest::newRow("verzerrt mit Rahmen") << 3;
    }
    void bildRundreise()
    {
        QFETCH(int, fall);
        // Each case runs with the automatic preview off and on, since a dialog that writes to the
        // element while it is open must leave no trace either.
        for (bool auto_ : {false, true}) {
            SetzeAutoVorschau(auto_);
            TSimpleGraph g;
            auto *b = g.InsertNode<TBildNode>(QRect(25, 25, 200, 100));
            switch (fall) {
            case 0: b->AddBild(fBild800); break;
            // A colour given as a number, so that the round trip does not depend on a colour
            // having a name.
            case 1: b->AddBild(QStringLiteral("$00123456")); break;
            case 2:
                b->AddBild(fBild400);
                // This name does not follow from the file name. Accepting the dialog unchanged
                // must not build it anew from the picture.
                b->setName(QStringLiteral("Bild: Quadrat aus Zwischenablage"));
                break;
            case 3:
                b->AddBild(fBild800);
                // 333 x 111 is about 41.6 % by 18.5 % of the picture. A dialog that forced these
                // sizes to a whole percentage or to the picture's ratio would change the bytes.
                b->SetBounds(3, 7, 333, 111);
                b->setShowBorder(true);
                b->setPenColor(clWindowText);
                break;
            }
            // Taken after the case is set up and before a dialog opens. Accepting without input
            // and rejecting must both reproduce it, while the return value tells the two apart.
            const QByteArray vorher = g.SaveToStream();
            BeantworteModal([](QDialog *d) { d->accept(); });
            QVERIFY(BildElementBearbeiten(nullptr, b));
            QCOMPARE(g.SaveToStream(), vorher);
            BeantworteModal([](QDialog *d) { d->reject(); });
            QVERIFY(!BildElementBearbeiten(nullptr, b));
            QCOMPARE(g.SaveToStream(), vorher);
        }
    }

    // --- Background ------------------------------------------------------------------

    void hintergrundRundreise_data()
    {
        QTest::addColumn<bool>("mitBild");
        QTest::newRow("bild") << true;
        QTest::newRow("einfarbig") << false;
    }
    void hintergrundRundreise()
    {
        QFETCH(bool, mitBild);
        for (bool auto_ : {false, true}) {
            SetzeAutoVorschau(auto_);
            TSimpleGraph g;
            auto *h = g.InsertNode<THintergrundBild>(QRect(0, 0, 200, 100));
            h->AddBild(mitBild ? fBild800 : QStringLiteral("clInfoBk"));
            const QByteArray vorher = g.SaveToStream();
            BeantworteModal([](QDialog *d) { d->accept(); });
            QVERIFY(HintergrundBearbeiten(nullptr, h));
            QCOMPARE(g.SaveToStream(), vorher);
        }
    }

    void hintergrundEinfarbigUndUnsichtbar()
    {
        SetzeAutoVorschau(true);
        TSimpleGraph g;
        auto *h = g.InsertNode<THintergrundBild>(QRect(0, 0, 200, 100));
        h->AddBild(fBild800);
        THintergrundEdit dlg;
        dlg.setEditBild(h);
        QVERIFY(dlg.btnAbbrechen->isDefault());
        QVERIFY(dlg.cbViewBorder->isEnabled());
        QVERIFY(dlg.cbVisible->isChecked());
        // With the automatic preview on, each click goes to the element at once. That is why this
        // test reads h directly and never calls Aendern().
        dlg.cbVisible->click();
        QVERIFY(!h->Visible());
        dlg.rbEinfarbig->click();
        QVERIFY(h->Background().Leer());
        QCOMPARE(h->Brush().Style(), bsSolid);
        QVERIFY(h->ShowBorder());
        // The element was inserted with 200 x 100 and took over the picture's 800 x 600 in
        // AddBild(). Removing the picture does not shrink it again, and unlike the picture element
        // it keeps its name.
        QCOMPARE(h->BoundsRect(), QRect(0, 0, 800, 600));
        QCOMPARE(h->Name(), QStringLiteral("Hintergrundbild"));
    }

    void hintergrundBildOhneBildBleibtGesperrt()
    {
        TSimpleGraph g;
        auto *h = g.InsertNode<THintergrundBild>(QRect(0, 0, 1920, 1080));
        h->AddBild(QStringLiteral("clRed"));
        THintergrundEdit dlg;
        QString antwort;
        dlg.setBildwahl([&](QWidget *) { return antwort; });
        dlg.setEditBild(h);
        // The border box depends on the kind of background: enabled above while there is a
        // picture, locked here for a single colour.
        QVERIFY(!dlg.cbViewBorder->isEnabled());
        dlg.rbViewBild->click();
        QVERIFY(!dlg.btnOk->isEnabled());
        antwort = fBild400;
        dlg.btnBildAendern->click();
        QVERIFY(dlg.btnOk->isEnabled());
        dlg.Aendern();
        // The background keeps its bounds and name; the picture is stretched into them.
        QCOMPARE(h->BoundsRect(), QRect(0, 0, 1920, 1080));
        QCOMPARE(h->Background().Width(), 400);
        // The name still speaks of a single colour although a picture is shown now; the dialog
        // leaves a background's name alone. The brush goes to bsClear along with the picture.
        QCOMPARE(h->Name(), QStringLiteral("einfarbiger Hintergrund"));
        QCOMPARE(h->Brush().Style(), bsClear);
    }

    // --- Library name ----------------------------------------------------------------

    void bibliotheksname_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("name");
        // Four characters are the least that enables OK. The name column holds the cleaned form:
        // "ü" becomes "ue", a space an underscore. In "../../x" the leading dots and both slashes
        // turn into underscores while the inner dots stay, which gives "___.._x", a plain file
        // name without a folder.
        QTest::newRow("drei zeichen") << "Abc" << false << "";
        QTest::newRow("vier zeichen") << "Abcd" << true << "Abcd";
        QTest::newRow("umlaute und leerzeichen") << "Grüne Wiese" << true << "Gruene_Wiese";
        QTest::newRow("kein pfad") << "../../x" << true << "___.._x";
    }
    void bibliotheksname()
    {
        QFETCH(QString, eingabe);
        QFETCH(bool, ok);
        QFETCH(QString, name);
        THintergrund2Bibliothek dlg;
        QVERIFY(dlg.btnAbbrechen->isDefault());
        QCOMPARE(dlg.edBezeichnung->maxLength(), 80);
        QCOMPARE(dlg.edBezeichnung->placeholderText(), QStringLiteral("Bezeichnung eingeben"));
        dlg.edBezeichnung->setText(eingabe);
        QCOMPARE(dlg.btnOk->isEnabled(), ok);
        if (ok) {
            QCOMPARE(dlg.Bildname(), name);
            // Both sides go through absolutePath(), so a trailing slash or a different spelling of
            // the folder does not matter. The target must lie directly in the library folder, also
            // for the input that looks like a path.
            QCOMPARE(QFileInfo(dlg.Zieldatei()).dir().absolutePath() + QLatin1Char('/'),
                     QDir(Einstell->FirmaBibliotheksPfadFull()).absolutePath() + QLatin1Char('/'));
            // The dialog asks about the very file the export then writes.
            QDir().mkpath(Einstell->FirmaBibliotheksPfadFull());
            TSimpleGraph g;
            g.InsertNode<TBildNode>(QRect(0, 0, 40, 40))->AddBild(QStringLiteral("clRed"));
            TEditorZustand zustand;
            const QString geschrieben = TSpeicherPipeline(g).ExportiereHintergrund(
                dlg.Bildname(), Einstell->FirmaBibliotheksPfadFull(), zustand);
            QCOMPARE(geschrieben, dlg.Zieldatei());
            // remove() fails when there is no such file, so this also proves that the export
            // really wrote it.
            QVERIFY(QFile::remove(geschrieben));
        }
    }

    void bibliotheksnameVorhanden()
    {
        QDir().mkpath(Einstell->FirmaBibliotheksPfadFull());
        // The file exists under the cleaned name only: the question must come all the same.
        QVERIFY(TDialogTestHome::Bild(Einstell->FirmaBibliotheksPfadFull() + QStringLiteral("Gruene_Wiese.jpg")));
        THintergrund2Bibliothek dlg;
        QStringList fragen;
        // Changed between the calls to accept(): No and Cancel must both leave the dialog open,
        // only Yes lets it close. result() stays at its initial 0 until then.
        QMessageBox::StandardButton antwort = QMessageBox::No;
        dlg.setFrage([&](QWidget *, const QString &aText) {
            fragen << aText;
            return antwort;
        });
        dlg.edBezeichnung->setText(QStringLiteral("Grüne Wiese"));
        dlg.accept();
        QCOMPARE(fragen.size(), 1);
        QCOMPARE(fragen[0], QStringLiteral("Der Hintergrund mit der Bezeichnung \"Gruene_Wiese\" ist bereits "
                                           "vorhanden.\r\n\r\nSoll die Datei ersetzt werden?"));
        QCOMPARE(dlg.result(), 0);
        antwort = QMessageBox::Cancel;
        dlg.accept();
        QCOMPARE(dlg.result(), 0);
        antwort = QMessageBox::Yes;
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // A new name closes without a question.
        THintergrund2Bibliothek neu;
        // This callback adds to the same list. The three calls above left three questions, so the
        // final count of 3 shows that the new name caused none; a No would also have kept the
        // dialog open.
        neu.setFrage([&](QWidget *, const QString &aText) {
            fragen << aText;
            return QMessageBox::No;
        });
        neu.edBezeichnung->setText(QStringLiteral("Herbstlaub"));
        neu.accept();
        QCOMPARE(neu.result(), int(QDialog::Accepted));
        QCOMPARE(fragen.size(), 3);
    }

private:
    // Owned by the test object and empty between cleanup() and the next init().
    std::unique_ptr<TDialogTestHome> fHome;
};

// Creates the QApplication that widgets need and runs the slots. The moc file is included because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstBildElementDlg)
#include "tst_bildelementdlg.moc"
