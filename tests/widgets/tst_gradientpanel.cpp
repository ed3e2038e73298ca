/*
 * Checks a panel that can fill itself with a colour gradient inside its bevels and draw a caption
 * over it. Properties are read back directly; what is painted is checked by grabbing the widget
 * into an image and looking at chosen pixels, exactly or within a small tolerance. Tests build
 * their own panel, so the one thing they share is the static visual-styles switch, which has to
 * stand at true again before the next test starts.
 */
#include "gradientpanel.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Paints the panel off screen and returns its pixels.
static QImage Bild(TPanel &aPanel)
{
    // One fixed pixel format lets whole images be compared with each other and single pixels with
    // opaque colours.
    return aPanel.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Compares channel by channel and ignores alpha. With the default tolerance of 3, an expected
// green of 102 accepts 99 to 105.
static bool Nahe(QColor aIst, QColor aSoll, int aToleranz = 3)
{
    return qAbs(aIst.red() - aSoll.red()) <= aToleranz && qAbs(aIst.green() - aSoll.green()) <= aToleranz
        && qAbs(aIst.blue() - aSoll.blue()) <= aToleranz;
}

class TstGradientPanel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row as well, even a failed one, so the false set by the
    // classic row does not leak.
    void cleanup() { TPanel::SetzeVisualStyles(true); }

    void defaultsFollowTheDesktopStyle_data()
    {
        QTest::addColumn<bool>("styles");
        QTest::addColumn<QColor>("start");
        QTest::addColumn<QColor>("ende");
        QTest::addColumn<int>("richtung");
        QTest::newRow("styled") << true << QColor(0x00, 0x66, 0xCC) << QColor(0, 127, 91) << int(gdHorizontal);
        QTest::newRow("classic") << false << QColor(Qt::white) << QColor(0xD6, 0xD6, 0xD6) << int(gdVertical);
    }

    void defaultsFollowTheDesktopStyle()
    {
        QFETCH(bool, styles);
        QFETCH(QColor, start);
        QFETCH(QColor, ende);
        QFETCH(int, richtung);
        // Must come before the panel is built, since the values under test are those of a new
        // panel.
        TPanel::SetzeVisualStyles(styles);
        TPanel panel;
        QCOMPARE(panel.StartColor(), start);
        QCOMPARE(panel.EndColor(), ende);
        QCOMPARE(int(panel.GradientDirection()), richtung);
        QVERIFY(!panel.UseGradient());
    }

    // Styled defaults left to right; after GradientVertical white at the top, grey at the bottom.
    void gradientRunsAlongItsDirection()
    {
        TPanel panel;
        // Without a bevel the gradient reaches the outermost pixels, which the checks at x 0 and
        // 199 read.
        panel.setBevelOuter(bvNone);
        panel.resize(200, 40);
        // Magenta occurs in neither gradient, so finding it proves the plain fill.
        panel.setColor(Qt::magenta);

        QImage ohne = Bild(panel);
        QCOMPARE(QColor(ohne.pixel(100, 20)), QColor(Qt::magenta));

        panel.setUseGradient(true);
        QImage horizontal = Bild(panel);
        QVERIFY(Nahe(horizontal.pixel(0, 20), QColor(0x00, 0x66, 0xCC)));
        QVERIFY(Nahe(horizontal.pixel(199, 20), QColor(0, 127, 91)));
        // Along the other axis the colour does not change.
        QCOMPARE(horizontal.pixel(50, 0), horizontal.pixel(50, 39));
        QVERIFY(horizontal.pixel(50, 0) != horizontal.pixel(150, 0));

        panel.GradientVertical();
        QVERIFY(panel.UseGradient());
        QCOMPARE(int(panel.GradientDirection()), int(gdVertical));
        QImage vertikal = Bild(panel);
        QVERIFY(Nahe(vertikal.pixel(100, 0), QColor(Qt::white)));
        QVERIFY(Nahe(vertikal.pixel(100, 39), QColor(0xD6, 0xD6, 0xD6)));
        QCOMPARE(vertikal.pixel(0, 20), vertikal.pixel(199, 20));
    }

    // The gradient fills only the area inside the bevels.
    void bevelsFrameTheGradient()
    {
        TPanel panel;
        panel.resize(100, 30);
        panel.setBevelOuter(bvRaised);
        panel.setBevelInner(bvLowered);
        panel.setBevelWidth(2);
        panel.setBorderWidth(1);
        // With red at both ends the whole gradient is red, and another colour can only come from
        // bevel or border.
        panel.setStartColor(Qt::red);
        panel.setEndColor(Qt::red);
        panel.setUseGradient(true);
        // Each side loses 2 for the outer bevel, 2 for the inner and 1 for the border: 100 - 10 =
        // 90 and 30 - 10 = 20.
        QCOMPARE(panel.Innenflaeche(), QRect(5, 5, 90, 20));
        QImage bild = Bild(panel);
        QCOMPARE(QColor(bild.pixel(5, 5)), QColor(Qt::red));
        QVERIFY(QColor(bild.pixel(0, 0)) != QColor(Qt::red));
        QVERIFY(QColor(bild.pixel(4, 15)) != QColor(Qt::red));
    }

    void captionIsDrawnOverTheGradient()
    {
        TPanel panel;
        panel.setBevelOuter(bvNone);
        panel.resize(300, 30);
        panel.setStartColor(Qt::white);
        panel.setEndColor(Qt::white);
        panel.setUseGradient(true);
        panel.setFontColor(Qt::black);
        // Left alignment keeps the short text out of the right half, which serves as the control.
        panel.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        const QImage leer = Bild(panel);
        panel.setCaption(QStringLiteral("Lumadeck"));
        const QImage mitText = Bild(panel);
        // Text on the left half, untouched gradient on the right half.
        QVERIFY(leer.copy(0, 0, 150, 30) != mitText.copy(0, 0, 150, 30));
        QCOMPARE(leer.copy(150, 0, 150, 30), mitText.copy(150, 0, 150, 30));
        QCOMPARE(QColor(mitText.pixel(299, 15)), QColor(Qt::white));

        panel.setShowCaption(false);
        QCOMPARE(Bild(panel), leer);
    }

    // Enabling the panel enables every child, also one disabled on its own before.
    void childrenFollowEnabling()
    {
        TPanel panel;
        auto *knopf = new QPushButton(&panel);
        auto *label = new QLabel(&panel);
        auto *enkelHalter = new QWidget(&panel);
        // Disabled on its own first, to show that this state is not remembered.
        label->setEnabled(false);

        panel.setEnabled(false);
        QVERIFY(!knopf->isEnabled());
        QVERIFY(!label->isEnabled());
        QVERIFY(!enkelHalter->isEnabled());

        panel.setEnabled(true);
        QVERIFY(knopf->isEnabled());
        QVERIFY(label->isEnabled());
        QVERIFY(enkelHalter->isEnabled());
    }
};

QTEST_MAIN(TstGradientPanel)
#include "tst_gradientpanel.moc"
