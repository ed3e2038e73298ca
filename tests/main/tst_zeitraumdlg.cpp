// The range dialog: "immer" on either side, a range that ends before it starts refused.
#include "common/testmelder.h"
#include "zeitraumdlg.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Lets a QVariant hold a TZeitraum, which addColumn and QFETCH need for the "ergebnis" column. It
// has to stand at global scope, ahead of their first use.
Q_DECLARE_METATYPE(TZeitraum)

class TstZeitraumDlg : public QObject {
    Q_OBJECT

private slots:
    void vorbelegung()
    {
        // A null QDate marks an open side, so this one range checks both a filled-in date and a
        // ticked "immer".
        const TZeitraum z{QDate(2027, 3, 1), QDate()};
        TZeitraumDlg dlg(QStringLiteral("Sommer"), z);
        QVERIFY(!dlg.cbAbImmer->isChecked());
        QVERIFY(dlg.deAb->isEnabled());
        QCOMPARE(dlg.deAb->date(), QDate(2027, 3, 1));
        QVERIFY(dlg.cbBisImmer->isChecked());
        QVERIFY(!dlg.deBis->isEnabled());
        QVERIFY(dlg.lblBild->text().contains(QStringLiteral("\"Sommer\"")));
        QCOMPARE(dlg.Zeitraum(), z);
    }

    void ok_data()
    {
        QTest::addColumn<QDate>("ab");
        QTest::addColumn<bool>("abImmer");
        QTest::addColumn<QDate>("bis");
        QTest::addColumn<bool>("bisImmer");
        QTest::addColumn<bool>("angenommen");
        QTest::addColumn<TZeitraum>("ergebnis");
        const QDate m1(2027, 3, 1), m31(2027, 3, 31);
        QTest::newRow("both days") << m1 << false << m31 << false << true << TZeitraum{m1, m31};
        // Equal dates pass: only an end strictly before the start is refused.
        QTest::newRow("one day") << m1 << false << m1 << false << true << TZeitraum{m1, m1};
        // The empty range only fills the column; ok() does not compare it for a refused row.
        QTest::newRow("end before start") << m31 << false << m1 << false << false << TZeitraum();
        // A date left aside by "immer" does not count, whatever it says.
        QTest::newRow("open start") << m31 << true << m1 << false << true << TZeitraum{QDate(), m1};
        QTest::newRow("open end") << m31 << false << m1 << true << true << TZeitraum{m31, QDate()};
        QTest::newRow("immer") << m31 << true << m1 << true << true << TZeitraum();
    }

    void ok()
    {
        QFETCH(QDate, ab);
        QFETCH(bool, abImmer);
        QFETCH(QDate, bis);
        QFETCH(bool, bisImmer);
        QFETCH(bool, angenommen);
        QFETCH(TZeitraum, ergebnis);
        TTestMelder melder;
        TZeitraumDlg dlg(QStringLiteral("A"), TZeitraum());
        // Without this the isVisible() check below would fail for a refused row, as a dialog never
        // shown is not visible.
        dlg.show();
        dlg.deAb->setDate(ab);
        dlg.deBis->setDate(bis);
        dlg.cbAbImmer->setChecked(abImmer);
        dlg.cbBisImmer->setChecked(bisImmer);
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
        // result() is also Rejected before any decision, so visibility is checked too: a refusal
        // must leave the dialog open, not close it as cancelled.
        QCOMPARE(dlg.result() == QDialog::Accepted, angenommen);
        QCOMPARE(dlg.isVisible(), !angenommen);
        if (angenommen) {
            QVERIFY(melder.Meldungen.isEmpty());
            QCOMPARE(dlg.Zeitraum(), ergebnis);
        } else {
            // The count comes first because first() must not be called on an empty list; a failed
            // QCOMPARE leaves the function.
            QCOMPARE(melder.Meldungen.size(), 1);
            QCOMPARE(melder.Meldungen.first().second, TZeitraumDlg::EndeVorAnfang());
        }
    }
};

QTEST_MAIN(TstZeitraumDlg)
#include "tst_zeitraumdlg.moc"
