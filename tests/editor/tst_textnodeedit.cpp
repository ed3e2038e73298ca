// The text element dialog: filling from the element, writing back only what changed,
// the margin rule, the preview step, and the round trip over the stored bytes.
#include "boundsfeld.h"
#include "dialogtestgraph.h"
#include "dialogtesthome.h"
#include "farbbox.h"
#include "framebounds.h"
#include "schriftliste.h"
#include "textnodeedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace dialogtest;

class TstTextnodeEdit : public QObject {
    Q_OBJECT

    struct TFall {
        // text points to a node inserted into graph, so it may be used only while the case exists.
        // It is null until Baue has run.
        TSimpleGraph graph;
        TTextNode *text = nullptr;
    };

    // A text element like the editor makes it, then changed by aAnpassen.
    static void Baue(TFall &aFall, const std::function<void(TTextNode *)> &aAnpassen = {})
    {
        // Later tests rely on these bounds and on the text "Textfeld 1" as the starting state, for
        // example when a width of 250 becomes 255. Changing them here means changing those checks
        // too.
        aFall.text = aFall.graph.InsertNode<TTextNode>(QRect(25, 25, 250, 100));
        aFall.text->setText(QStringLiteral("Textfeld 1"));
        if (aAnpassen)
            aAnpassen(aFall.text);
    }

private slots:
    void initTestCase()
    {
        RegistriereBrennwickKlassen();
        // The dialog takes its window title from this name; fuelltAusDemElement compares against
        // it.
        QApplication::setApplicationDisplayName(QStringLiteral("Lumadeck"));
    }

    void okOhneAenderungLaesstDieBytes_data()
    {
        QTest::addColumn<int>("fall");
        QTest::newRow("wie neu") << 0;
        QTest::newRow("mehrzeilig mit CR LF") << 1;
        QTest::newRow("unbekannte Schrift, Hoehe ohne Punktgroesse") << 2;
        QTest::newRow("hochkant weit unten") << 3;
        QTest::newRow("Systemfarben, Rahmen") << 4;
    }
    void okOhneAenderungLaesstDieBytes()
    {
        QFETCH(int, fall);
        TDialogTestHome home;
        // Both preview modes are run, since with the automatic preview the dialog may write to the
        // element before OK, and filling the fields must not trigger a change.
        for (bool auto_ : {false, true}) {
            SetzeAutoVorschau(auto_);
            TFall f;
            Baue(f, [fall](TTextNode *t) {
                TGraphFont font = t->Font();
                switch (fall) {
                // The edit field works with bare line feeds, so the line ends, the blank line
                // included, have to come back as CR LF.
                case 1: t->setText(QStringLiteral("Zeile 1\r\nZeile 2\r\n\r\nEnde")); break;
                case 2:
                    font.Name = QStringLiteral("Gibt Es Nicht Sans");
                    font.Height = -14; // 10.5 points: a round trip over the size would change it
                    t->setFont(font);
                    break;
                // A bounds field with too small a range would clamp the 1700 and so change the
                // element without any input.
                case 3: t->SetBounds(900, 1700, 170, 200); break;
                case 4:
                    font.Color = clInfoText;
                    t->setFont(font);
                    t->setPenColor(clHighlight);
                    t->setShowBorder(true);
                    t->setAlignment(taRightJustify);
                    t->setLayout(tlBottom);
                    t->setMargin(0);
                    break;
                default: break;
                }
            });
            // The whole graph is compared as a byte stream, so a change to a property that no
            // check names is noticed too.
            const QByteArray vorher = f.graph.SaveToStream();
            // The answer has to be arranged before the call, because TextBearbeiten returns only
            // once the dialog has been closed.
            BeantworteModal([](QDialog *d) { d->accept(); });
            QVERIFY(TextBearbeiten(nullptr, f.text));
            QCOMPARE(f.graph.SaveToStream(), vorher);
            // Cancel changes nothing either.
            BeantworteModal([](QDialog *d) { d->reject(); });
            QVERIFY(!TextBearbeiten(nullptr, f.text));
            QCOMPARE(f.graph.SaveToStream(), vorher);
        }
    }

    void fuelltAusDemElement()
    {
        TDialogTestHome home;
        TFall f;
        Baue(f, [](TTextNode *t) {
            t->setText(QStringLiteral("A\r\nB"));
            TGraphFont font = t->Font();
            font.setSize(20);
            font.Color = clRed;
            font.Style = TFontStyles{fsBold, fsUnderline};
            t->setFont(font);
            t->setAlignment(taLeftJustify);
            t->setLayout(tlBottom);
            t->setMargin(7);
            t->setShowBorder(true);
            t->setPenColor(clNavy);
        });
        // Declared after the case, so the dialog is destroyed first, while the element it was
        // given still exists.
        TTextnodeEdit dlg;
        dlg.setEditText(f.text);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Lumadeck"));
        QCOMPARE(dlg.pcSeiten->currentIndex(), 0);
        QCOMPARE(dlg.memText->toPlainText(), QStringLiteral("A\nB"));
        QCOMPARE(dlg.edSchriftGroesse->value(), 20);
        QCOMPARE(dlg.clrSchrift->Selected(), clRed);
        QVERIFY(dlg.cbFett->isChecked());
        QVERIFY(dlg.cbUnterstrichen->isChecked());
        QVERIFY(!dlg.cbKursiv->isChecked());
        QVERIFY(!dlg.cbDurchgestrichen->isChecked());
        QCOMPARE(dlg.cbbAlignment->currentText(), QStringLiteral("Links"));
        QCOMPARE(dlg.cbbLayout->currentText(), QStringLiteral("Unten"));
        QCOMPARE(dlg.edMargin->value(), 7);
        QCOMPARE(dlg.FrameBounds->Groesse(), QRect(25, 25, 250, 100));
        QVERIFY(dlg.cbViewBorder->isChecked());
        QCOMPARE(dlg.clrBorder->Selected(), clNavy);
        // The dialog is never shown here, so isVisible would be false in any case. isVisibleTo
        // tells whether the button would appear together with the dialog.
        QCOMPARE(dlg.btnVorschau->isVisibleTo(&dlg), true);
    }

    void randabstandNurLinksOderOben_data()
    {
        QTest::addColumn<int>("horizontal");
        QTest::addColumn<int>("vertikal");
        QTest::addColumn<bool>("frei");
        // The margin field is open when the text is aligned left or placed at the top; one of the
        // two is enough. With index 1 or 2 in both boxes it is locked.
        QTest::newRow("links mitte") << 0 << 1 << true;
        QTest::newRow("zentriert oben") << 1 << 0 << true;
        QTest::newRow("zentriert mitte") << 1 << 1 << false;
        QTest::newRow("rechts unten") << 2 << 2 << false;
    }
    void randabstandNurLinksOderOben()
    {
        QFETCH(int, horizontal);
        QFETCH(int, vertikal);
        QFETCH(bool, frei);
        TDialogTestHome home;
        SetzeAutoVorschau(false);
        TFall f;
        Baue(f);
        TTextnodeEdit dlg;
        dlg.setEditText(f.text);
        dlg.cbbAlignment->setCurrentIndex(horizontal);
        dlg.cbbLayout->setCurrentIndex(vertikal);
        // Setting an index from code does not emit activated, which Qt sends only for a choice by
        // the user, so it is sent by hand. Only the layout box sends it, yet "links mitte" depends
        // on the alignment box: the handler has to look at both.
        emit dlg.cbbLayout->activated(vertikal);
        QCOMPARE(dlg.edMargin->isEnabled(), frei);
        // The value is written all the same.
        dlg.edMargin->setValue(12);
        dlg.Aendern();
        QCOMPARE(f.text->Margin(), 12);
        // The alignment index has to be translated by AlignmentAus, while the layout index equals
        // the numeric value of its enum and can be compared directly.
        QCOMPARE(f.text->Alignment(), TTextnodeEdit::AlignmentAus(horizontal));
        QCOMPARE(int(f.text->Layout()), vertikal);
    }

    void aendernSchreibtWasGeaendertIst()
    {
        TDialogTestHome home;
        SetzeAutoVorschau(false);
        TFall f;
        Baue(f, [](TTextNode *t) {
            TGraphFont font = t->Font();
            font.Name = QStringLiteral("Gibt Es Nicht Sans");
            t->setFont(font);
        });
        TTextnodeEdit dlg;
        dlg.setEditText(f.text);
        dlg.memText->setPlainText(QStringLiteral("Sonder\nAngebot"));
        dlg.edSchriftGroesse->setValue(20);
        dlg.cbKursiv->setChecked(true);
        dlg.clrSchrift->setSelected(clGreen);
        // Only the width is changed; the later comparison with (25, 25, 300, 100) shows that
        // position and height keep their values.
        dlg.FrameBounds->setBreite(300);
        dlg.cbViewBorder->setChecked(true);
        dlg.clrBorder->setSelected(clRed);
        // Nothing reaches the element before "Vorschau" or OK without automatic preview.
        QCOMPARE(f.text->Text(), QStringLiteral("Textfeld 1"));
        QTest::mouseClick(dlg.btnVorschau, Qt::LeftButton);
        QCOMPARE(f.text->Text(), QStringLiteral("Sonder\r\nAngebot"));
        const TGraphFont font = f.text->Font();
        // A negative height in pixels at 96 per inch: 20 * 96 / 72 is 26.67, rounded to 27.
        QCOMPARE(font.Height, -27);
        QCOMPARE(font.Color, clGreen);
        QCOMPARE(font.Style, TFontStyles{fsItalic});
        // A font that is not installed stays the element's font.
        QCOMPARE(font.Name, QStringLiteral("Gibt Es Nicht Sans"));
        QCOMPARE(f.text->BoundsRect(), QRect(25, 25, 300, 100));
        QVERIFY(f.text->ShowBorder());
        QCOMPARE(f.text->Pen().Color, clRed);
    }

    void automatischeVorschau()
    {
        TDialogTestHome home;
        SetzeAutoVorschau(true);
        TFall f;
        Baue(f);
        TTextnodeEdit dlg;
        dlg.setEditText(f.text);
        QVERIFY(!dlg.btnVorschau->isVisibleTo(&dlg));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.memText->setFocus();
        // Moves the cursor to the end first, otherwise the "!" would land in front of the text.
        QTest::keyClick(dlg.memText, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(dlg.memText, QStringLiteral("!"));
        QCOMPARE(f.text->Text(), QStringLiteral("Textfeld 1!"));
        // Enter in the size field applies it and is consumed.
        dlg.edSchriftGroesse->selectAll();
        QTest::keyClicks(dlg.edSchriftGroesse, QStringLiteral("30"));
        // The typed digits alone must not reach the element, or every intermediate value such as 3
        // would be applied on the way to 30.
        QCOMPARE(f.text->Font().Size() == 30, false);
        QTest::keyClick(dlg.edSchriftGroesse, Qt::Key_Return);
        QCOMPARE(f.text->Font().Size(), 30);
        // Return would normally press the dialog's default button; the dialog still being open
        // shows that the size field kept the key for itself.
        QVERIFY(dlg.isVisible());
        // An arrow click on the bounds frame as well.
        dlg.FrameBounds->Feld(ctBreit)->stepBy(1);
        // One step of this field is five pixels, so 250 becomes 255.
        QCOMPARE(f.text->Width(), 255);
        dlg.reject();
    }

    void groesseZurueckGesetzt_data()
    {
        QTest::addColumn<bool>("automatisch");
        QTest::newRow("mit automatischer Vorschau") << true;
        QTest::newRow("mit Vorschau-Knopf") << false;
    }
    void groesseZurueckGesetzt()
    {
        // A size previewed and then set back to the first one: the element must end
        // with the first height, not with the one of the preview.
        QFETCH(bool, automatisch);
        TDialogTestHome home;
        SetzeAutoVorschau(automatisch);
        TFall f;
        Baue(f, [](TTextNode *t) {
            TGraphFont font = t->Font();
            font.Height = -14; // 10.5 points: the size field shows 11 (rounded)
            t->setFont(font);
        });
        TTextnodeEdit dlg;
        dlg.setEditText(f.text);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const int erste = dlg.edSchriftGroesse->value();
        // Enters a size the way a user does: replace the old digits, confirm with Return and,
        // without the automatic preview, press the button so that the element is written in both
        // modes.
        auto setze = [&](int aGroesse) {
            dlg.edSchriftGroesse->selectAll();
            QTest::keyClicks(dlg.edSchriftGroesse, QString::number(aGroesse));
            QTest::keyClick(dlg.edSchriftGroesse, Qt::Key_Return);
            if (!automatisch)
                QTest::mouseClick(dlg.btnVorschau, Qt::LeftButton);
        };
        setze(40);
        QCOMPARE(f.text->Font().Size(), 40);
        setze(erste);
        QCOMPARE(dlg.edSchriftGroesse->value(), erste);
        // Converting the displayed 11 back would give 11 * 96 / 72, which is 14.67 and so -15. The
        // original -14 can return only if the dialog remembers the first height together with its
        // displayed size.
        QCOMPARE(f.text->Font().Height, -14);
        dlg.Aendern(); // OK
        QCOMPARE(f.text->Font().Height, -14);
        dlg.reject();
    }

    void tastaturweg()
    {
        // The text is typed at once, Tab leaves it, and Return confirms.
        TDialogTestHome home;
        SetzeAutoVorschau(false);
        TFall f;
        Baue(f);
        TTextnodeEdit dlg;
        dlg.setEditText(f.text);
        // A failed QVERIFY inside the lambda returns only from the lambda, not from the test. This
        // flag is set after the last check, so the test can tell whether the whole sequence was
        // run.
        bool gefahren = false;
        auto fahre = [&] {
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            dlg.activateWindow();
            // The window system hands over the focus with a delay, so the check is repeated until
            // it holds or times out.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dlg.memText));
            QTest::keyClick(dlg.memText, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dlg.memText, QStringLiteral("Angebot der Woche"));
            // Tab has to move the focus on and must not be inserted as a character; the unchanged
            // text two lines below proves it.
            QTest::keyClick(dlg.memText, Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != dlg.memText);
            QCOMPARE(dlg.memText->toPlainText(), QStringLiteral("Angebot der Woche"));
            // Without the automatic preview nothing is written before OK.
            QCOMPARE(f.text->Text(), QStringLiteral("Textfeld 1"));
            // Set before Return, because that key is expected to close the dialog.
            gefahren = true;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        // A failed check leaves the dialog; it must not stay open.
        QTimer::singleShot(0, &dlg, [&] {
            fahre();
            if (dlg.isVisible())
                dlg.reject();
        });
        const bool ok = dlg.Ausfuehren();
        QVERIFY(gefahren);
        QVERIFY(ok);
        QCOMPARE(f.text->Text(), QStringLiteral("Angebot der Woche"));
    }

    void positionWirdGemerkt()
    {
        TDialogTestHome home;
        TFall f;
        Baue(f);
        {
            // The inner block destroys the dialog before the setting is read, so saving the
            // position may happen on closing or in the destructor. The position is kept even
            // though the dialog was cancelled.
            TTextnodeEdit dlg;
            dlg.setEditText(f.text);
            dlg.move(120, 80);
            dlg.reject();
        }
        QCOMPARE(Einstell->Editor()->DlgText(), QPoint(120, 80));
    }
};

QTEST_MAIN(TstTextnodeEdit)
#include "tst_textnodeedit.moc"
