// The editor's frames and its settings dialog, driven offscreen with QTest.
#include "boundsfeld.h"
#include "editeinstelldlg.h"
#include "einstell.h"
#include "farbbox.h"
#include "framebounds.h"
#include "frameeditoreinstell.h"
#include "framezoom.h"
#include "schriftliste.h"
#include "systemtools.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// Qt Test runs the private slots in the order declared here and feeds a slot from the one of the
// same name ending in _data, once per row. Every test builds its own frames or dialogs, so nothing
// carries over from one to the next.
class TstEditorFrames : public QObject {
    Q_OBJECT
private slots:
    void ZoomKnoepfeUndGrenzen();
    void BoundsEreignisseInReihenfolge_data();
    void BoundsEreignisseInReihenfolge();
    void BoundsTippenOhneEreignis();
    void ZahlUeberDemBereich_data();
    void ZahlUeberDemBereich();
    void BoundsBeschriftungUndGroesse();
    void BoundsBereichFolgtDenGrenzen();
    void EinstellHinUndZurueck();
    void RasterFreigabe();
    void Fontname_data();
    void Fontname();
    void DialogOkUndAbbrechen();
};

void TstEditorFrames::ZoomKnoepfeUndGrenzen()
{
    TFrameZoom z;
    z.resize(218, 20);
    z.show(); // the layout follows the resize event of a shown frame
    QSignalSpy spy(&z, &TFrameZoom::OnZoomChanged);
    QCOMPARE(z.Prozenttext(), QStringLiteral("100%"));
    z.setZoom(55);
    QCOMPARE(z.Prozenttext(), QStringLiteral("55%"));
    // The newest signal is taken, so signals raised earlier do not disturb the check; its first
    // argument is the new zoom.
    QCOMPARE(spy.takeLast().at(0).toInt(), 55);
    QTest::mouseClick(z.Plus(), Qt::LeftButton);
    QCOMPARE(z.Zoom(), 65);
    QCOMPARE(z.Prozenttext(), QStringLiteral("65%"));
    // A click moves the zoom by 10 and stops at the limits: 195 + 10 would be 205 and becomes 200,
    // and below, 25 - 10 would be 15 and becomes 20.
    z.setZoom(195);
    QTest::mouseClick(z.Plus(), Qt::LeftButton);
    QCOMPARE(z.Zoom(), 200);
    z.setZoom(25);
    QTest::mouseClick(z.Minus(), Qt::LeftButton);
    QCOMPARE(z.Zoom(), 20);
    // Writing the value it already has raises nothing.
    spy.clear();
    z.setZoom(20);
    QCOMPARE(spy.count(), 0);
    // Geometry: square buttons of height - 2, the plus button 5 pixels from the right.
    QCOMPARE(z.Plus()->width(), 18);
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1: 218 - 5 - 1 = 212.
    QCOMPARE(z.Plus()->geometry().right(), 218 - 5 - 1);
    QCOMPARE(z.Regler()->height(), 20);
}

// Every field starts at 100. One arrow step adds 10 to the left edge (110) but 5 to the height
// (105), while Enter reports the value as it stands (100).
void TstEditorFrames::BoundsEreignisseInReihenfolge_data()
{
    QTest::addColumn<int>("feld");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<int>("erwartet");
    QTest::newRow("Pfeil Links") << 0 << false << 110;
    QTest::newRow("Pfeil Höhe") << 3 << false << 105;
    QTest::newRow("Enter Breite") << 2 << true << 100;
}

void TstEditorFrames::BoundsEreignisseInReihenfolge()
{
    QFETCH(int, feld);
    QFETCH(bool, enter);
    QFETCH(int, erwartet);
    TFrameBounds b;
    b.setGroesse(QRect(100, 100, 100, 100));
    QStringList folge;
    // Both signals write into one list, because two separate spies would count them but not show
    // which came first. The connections are made after setGroesse, so the list holds just what the
    // key or step below raises.
    connect(&b, &TFrameBounds::OnValueChange, this,
            [&](TChangeTyp aTyp, int aWert) { folge << QStringLiteral("Wert %1 %2").arg(int(aTyp)).arg(aWert); });
    connect(&b, &TFrameBounds::OnBoundsChange, this, [&](const QRect &r) {
        folge << QStringLiteral("Bounds %1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    });
    if (enter)
        QTest::keyClick(b.Feld(feld), Qt::Key_Return);
    else
        b.Feld(feld)->stepBy(1);
    // One input gives exactly two entries, the single value first and the whole rectangle after
    // it. The number of the change type matches the field's index in each row.
    QCOMPARE(folge.size(), 2);
    QCOMPARE(folge[0], QStringLiteral("Wert %1 %2").arg(feld).arg(erwartet));
    QVERIFY(folge[1].startsWith(QStringLiteral("Bounds")));
    // The height is read with index 4 instead of 3, since Wert takes any index above 2 as the
    // height.
    QCOMPARE(b.Wert(feld == 3 ? 4 : feld), erwartet);
}

// Digits typed without Enter and a size set by the program both stay silent. The size set last
// also replaces the half-typed 123 in the left field.
void TstEditorFrames::BoundsTippenOhneEreignis()
{
    TFrameBounds b;
    QSignalSpy wert(&b, &TFrameBounds::OnValueChange);
    QSignalSpy bounds(&b, &TFrameBounds::OnBoundsChange);
    b.Feld(0)->selectAll();
    QTest::keyClicks(b.Feld(0), QStringLiteral("123"));
    b.setGroesse(QRect(5, 6, 70, 80));
    QCOMPARE(wert.count(), 0);
    QCOMPARE(bounds.count(), 0);
    QCOMPARE(b.Groesse(), QRect(5, 6, 70, 80));
}

void TstEditorFrames::ZahlUeberDemBereich_data()
{
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<int>("wert");
    QTest::newRow("999 wird 256") << "999" << 256;
    QTest::newRow("257 wird 256") << "257" << 256;
    QTest::newRow("im Bereich") << "72" << 72;
    QTest::newRow("unter dem Bereich") << "3" << 6;
}

void TstEditorFrames::ZahlUeberDemBereich()
{
    // The text size field (6 to 256): a number typed beyond the range keeps all its
    // digits while it is typed and becomes the nearest limit on Enter, which the
    // field then shows; no keystroke is swallowed unseen.
    QFETCH(QString, getippt);
    QFETCH(int, wert);
    TBoundsFeld feld;
    feld.setRange(6, 256);
    feld.setValue(20);
    feld.show();
    QVERIFY(QTest::qWaitForWindowExposed(&feld));
    QSignalSpy gemeldet(&feld, &TBoundsFeld::Gemeldet);
    // With the old 20 selected, the first digit replaces it; otherwise the digits would be added
    // to it.
    feld.selectAll();
    QTest::keyClicks(&feld, getippt);
    // This must be checked before Enter, which corrects the text. A plain QSpinBox with this range
    // would refuse the third digit of 999.
    QCOMPARE(feld.text(), getippt);
    QTest::keyClick(&feld, Qt::Key_Return);
    QCOMPARE(feld.value(), wert);
    QCOMPARE(feld.text(), QString::number(wert));
    // The correction of the value does not raise a second signal: 999 becomes 256 and is reported
    // once.
    QCOMPARE(gemeldet.count(), 1);
}

void TstEditorFrames::BoundsBeschriftungUndGroesse()
{
    TFrameBounds b;
    // The rectangle only carries four step widths here: x and y for the position fields, width and
    // height for the size fields.
    QCOMPARE(b.Increment(), QRect(10, 10, 5, 5));
    b.Beschriftung(QString(), QString(), QStringLiteral("Rechts:"), QStringLiteral("Oben:"));
    QCOMPARE(b.Caption(0), QStringLiteral("Links:"));
    QCOMPARE(b.Caption(1), QStringLiteral("Oben:"));
    QCOMPARE(b.Caption(2), QStringLiteral("Rechts:"));
    QCOMPARE(b.Caption(3), QStringLiteral("Oben:"));
    // Every index beyond 2 is the height field.
    b.setHoehe(77);
    QCOMPARE(b.Wert(3), 77);
    QCOMPARE(b.Wert(9), 77);
    b.setEnabled(false);
    for (int i = 0; i < 4; ++i)
        QVERIFY(!b.Feld(i)->isEnabled());
}

void TstEditorFrames::BoundsBereichFolgtDenGrenzen()
{
    TFrameBounds b;
    b.setGrenzen(1080, 1920);
    b.setMinBreitHoch(QPoint(40, 40));
    // The element touches the slide's far edges exactly: 1000 + 80 = 1080 and 1800 + 120 = 1920.
    // The limits are set first, so that the fields already accept these values.
    b.setGroesse(QRect(1000, 1800, 80, 120));
    // A portrait slide's element keeps its values: nothing is cut by the fields.
    QCOMPARE(b.Groesse(), QRect(1000, 1800, 80, 120));
    // The left field's maximum is the full slide width, not the width less that of the element,
    // which would be 1000.
    QCOMPARE(b.Feld(0)->maximum(), 1080);
    QCOMPARE(b.Feld(1)->maximum(), 1920);
    QCOMPARE(b.Feld(2)->minimum(), 40);
}

void TstEditorFrames::EinstellHinUndZurueck()
{
    TEditorEinstell e;
    e.setRasterAnzeigen(true);
    e.setRaster(true);
    e.setRasterSize(25);
    e.setTextfarbe(clMoneyGreen);
    e.setTextgroesse(44);
    e.setAutoVorschau(false);
    e.setAskDelete(false);
    TFrameEditorEinstell f;
    const QString font = f.cbbFontNamen->count() > 0 ? f.cbbFontNamen->itemText(f.cbbFontNamen->count() - 1) : QString();
    e.setFontname(font);
    f.SetDaten(e);
    QCOMPARE(f.edRaster->value(), 25);
    QCOMPARE(f.clrTextfarbe->Selected(), clMoneyGreen);
    // A fresh object receives the values, so what is compared below has passed through the frame's
    // controls.
    TEditorEinstell zurueck;
    f.GetDaten(zurueck);
    QCOMPARE(zurueck.RasterAnzeigen(), true);
    QCOMPARE(zurueck.Raster(), true);
    QCOMPARE(zurueck.RasterSize(), 25);
    QCOMPARE(zurueck.Textfarbe(), clMoneyGreen);
    QCOMPARE(zurueck.Textgroesse(), 44);
    QCOMPARE(zurueck.AutoVorschau(), false);
    QCOMPARE(zurueck.AskDelete(), false);
    if (!font.isEmpty())
        QCOMPARE(zurueck.Fontname(), font);
    // A colour outside the list survives the round trip.
    e.setTextfarbe(0x123456);
    f.SetDaten(e);
    f.GetDaten(zurueck);
    QCOMPARE(zurueck.Textfarbe(), TColor(0x123456));
}

void TstEditorFrames::RasterFreigabe()
{
    TEditorEinstell e;
    e.setRaster(true);
    e.setRasterSize(30);
    TFrameEditorEinstell f;
    f.SetDaten(e);
    QVERIFY(f.edRaster->isEnabled());
    // The click goes near the left edge, onto the box itself; the default spot, the centre of the
    // widget, can lie beyond the caption and toggle nothing.
    QTest::mouseClick(f.cbRaster, Qt::LeftButton, {}, QPoint(5, f.cbRaster->height() / 2));
    QVERIFY(!f.cbRaster->isChecked());
    QVERIFY(!f.edRaster->isEnabled());
    QVERIFY(!f.lblRaster->isEnabled());
    TEditorEinstell zurueck;
    f.GetDaten(zurueck);
    QCOMPARE(zurueck.Raster(), false);
    QCOMPARE(zurueck.RasterSize(), 30); // still written
}

void TstEditorFrames::Fontname_data()
{
    QTest::addColumn<QString>("gespeichert");
    QTest::addColumn<int>("gewaehlt"); // entry the user picks; -1: none
    QTest::addColumn<bool>("angezeigt"); // the stored name is selected as it is (not as a replaced font)
    TFrameEditorEinstell f;
    // The installed fonts differ between machines, so the rows take a real name from the frame's
    // own list, and those that need one are left out when it is empty.
    const int n = f.cbbFontNamen->count();
    const QString installiert = n > 0 ? f.cbbFontNamen->itemText(n - 1) : QString();
    const QString unbekannt = QStringLiteral("Gibt Es Nicht 4711");
    QTest::newRow("nicht installiert, nichts gewählt") << unbekannt << -1 << false;
    QTest::newRow("nicht installiert, Eintrag gewählt") << unbekannt << 0 << false;
    if (n > 0)
        QTest::newRow("mit Gießerei gespeichert") << installiert + QStringLiteral(" [UKWN]") << -1 << false;
    if (n > 0) {
        QTest::newRow("installiert, nichts geändert") << installiert << -1 << true;
        QTest::newRow("installiert, anderer Eintrag gewählt") << installiert << 0 << true;
    }
}

void TstEditorFrames::Fontname()
{
    QFETCH(QString, gespeichert);
    QFETCH(int, gewaehlt);
    QFETCH(bool, angezeigt);
    TFrameEditorEinstell f;
    if (gewaehlt >= f.cbbFontNamen->count())
        QSKIP("no fonts installed");
    TEditorEinstell e;
    e.setFontname(gespeichert);
    f.SetDaten(e);
    // Every stored name is shown as a normal entry: a font that is not installed is
    // marked with the one drawn in its place, a foundry suffix is dropped.
    QVERIFY(f.cbbFontNamen->currentIndex() >= 0);
    const QString familie = TSystemTools::Schriftfamilie(gespeichert);
    // An installed name appears unchanged. "X [UKWN]" differs from its family and appears as "X".
    // An unknown name equals its family but is not installed, so it gets the replacement note.
    if (angezeigt || familie != gespeichert)
        QCOMPARE(f.cbbFontNamen->currentText(), familie);
    else
        QVERIFY2(f.cbbFontNamen->currentText().startsWith(gespeichert + QStringLiteral(" (ersetzt durch ")),
                 qPrintable(f.cbbFontNamen->currentText()));
    // Without a choice by the user the family name is written back, so an unknown font keeps its
    // name and the replacement note never reaches the settings.
    QString erwartet = familie;
    if (gewaehlt >= 0) {
        f.cbbFontNamen->setCurrentIndex(gewaehlt);
        // The entry's data is compared, not its text, because the text may carry the replacement
        // note.
        erwartet = f.cbbFontNamen->itemData(gewaehlt).toString();
    }
    f.GetDaten(e);
    QCOMPARE(e.Fontname(), erwartet);
    // The rows of the shared owner-drawn list, not those of a plain combo box.
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 40);
    QCOMPARE(f.cbbFontNamen->itemDelegate()->sizeHint(option, f.cbbFontNamen->model()->index(0, 0)).height(),
             TSchriftListe::Zeilenhoehe);
}

void TstEditorFrames::DialogOkUndAbbrechen()
{
    TEditorEinstell e;
    e.setRasterSize(20);
    {
        TEditEinstellDlg dlg(nullptr, e);
        QVERIFY(dlg.btnAbbrechen->isDefault());
    }
    // Ausfuehren blocks until the dialog closes, so the answer is queued beforehand and runs
    // inside the dialog's own event loop. The flag is captured by value because this call has
    // returned by then.
    auto antworte = [](bool aOk) {
        QTimer::singleShot(0, [aOk] {
            auto *dlg = qobject_cast<TEditEinstellDlg *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            // The value is changed before Cancel as well, so the 20 found afterwards shows that
            // the edit was dropped.
            dlg->Frame()->edRaster->setValue(55);
            if (aOk)
                dlg->btnOk->click();
            else
                QTest::keyClick(dlg, Qt::Key_Escape);
        });
    };
    antworte(false);
    QVERIFY(!TEditEinstellDlg::Ausfuehren(nullptr, QPoint(10, 10), e));
    QCOMPARE(e.RasterSize(), 20);
    antworte(true);
    QVERIFY(TEditEinstellDlg::Ausfuehren(nullptr, QPoint(10, 10), e));
    QCOMPARE(e.RasterSize(), 55);
}

QTEST_MAIN(TstEditorFrames)
#include "tst_editorframes.moc"
