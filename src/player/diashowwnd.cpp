/*
 * Runs a frameless slide-show window on a one-second timer. The constructor builds the widgets,
 * takes over the arguments and reads the folder; after that each timeout asks fSteuerung.Tick()
 * what has happened, and Timer1Timer turns the answer into a new picture, a hidden message or a
 * fresh countdown. ZeigeBild decodes the current file into fBild, PasseBildAn scales that to the
 * paint area, and TBildflaeche draws the scaled copy centred. A size change of the paint area
 * comes back as a signal to FormResize, which fits the picture again and re-places an open
 * message.
 */
#include "diashowwnd.h"

#include "gradientpanel.h"
#include "picture.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcDiashow, "lumadeck.diashow", QtWarningMsg)

namespace {
constexpr int kPanelHoehe = 30;
// Upper bound for both window sides. main cuts the work area to it: 2560x1440 becomes a geometry
// of 1920x1440.
constexpr int kMaxKante = 1920;

QFont Schrift(int aPixel, bool aFett)
{
    QFont schrift(QStringLiteral("Tahoma"));
    schrift.setPixelSize(aPixel);
    schrift.setBold(aFett);
    return schrift;
}

// A footer or header bar: the light vertical gradient, no bevel, labels in a row.
TPanel *NeuesPanel(QWidget *aParent)
{
    auto *panel = new TPanel(aParent);
    panel->setBevelOuter(bvNone);
    panel->setBevelInner(bvNone);
    panel->GradientVertical();
    panel->setFixedHeight(kPanelHoehe);
    // NeuesLabel casts the panel's layout back to QHBoxLayout, so it has to stay of that type.
    auto *zeile = new QHBoxLayout(panel);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    return panel;
}

QLabel *NeuesLabel(TPanel *aPanel, Qt::Alignment aSeite, bool aFett)
{
    auto *label = new QLabel(aPanel);
    label->setFont(Schrift(13, aFett));
    // The header's caption colour is the panel's own; the labels keep the plain text colour.
    QPalette farben = label->palette();
    farben.setColor(QPalette::WindowText, QGuiApplication::palette().color(QPalette::WindowText));
    label->setPalette(farben);
    label->setAlignment(aSeite | Qt::AlignVCenter);
    auto *zeile = static_cast<QHBoxLayout *>(aPanel->layout());
    if (aSeite & Qt::AlignRight) {
        // The stretch goes in ahead of the label and takes up the free width, which pushes the
        // label to the right edge and leaves earlier labels on the left.
        zeile->addStretch(1);
        zeile->addWidget(label);
    } else {
        zeile->addWidget(label);
    }
    return label;
}
} // namespace

TBildflaeche::TBildflaeche(QWidget *aParent)
    : QWidget(aParent)
{
}

// A null image leaves the idle text alone, so ZeigeLeerlauf can clear the picture and then set the
// text; a real picture drops the text.
void TBildflaeche::setBild(const QImage &aBild)
{
    fCopy = aBild;
    if (!fCopy.isNull())
        fLeerText.clear();
    update();
}

void TBildflaeche::setLeerText(const QString &aText)
{
    fLeerText = aText;
    update();
}

void TBildflaeche::paintEvent(QPaintEvent *)
{
    // The preview panel behind shows its grey wherever the picture does not reach.
    QPainter painter(this);
    if (!fCopy.isNull()) {
        // Half of the spare room goes on each side: a 600 pixel wide copy in an 800 pixel wide
        // area starts at x = 100.
        painter.drawImage(QPoint((width() - fCopy.width()) / 2, (height() - fCopy.height()) / 2), fCopy);
        return;
    }
    if (!fLeerText.isEmpty()) {
        painter.setPen(Qt::white);
        painter.setFont(Schrift(21, false));
        painter.drawText(rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, fLeerText);
    }
}

void TBildflaeche::resizeEvent(QResizeEvent *aEvent)
{
    QWidget::resizeEvent(aEvent);
    emit GroesseGeaendert();
}

TDiashowWnd::TDiashowWnd(const QStringList &aArgumente, const QString &aProgrammOrdner,
                         const QString &aMarkerOrdner, bool aTaktgeber, QWidget *aParent)
    : QWidget(aParent, Qt::Window | Qt::FramelessWindowHint)
    , fSteuerung(aMarkerOrdner)
    , fTaktgeber(aTaktgeber)
{
    setWindowTitle(QStringLiteral("Lumadeck - Diashow"));
    setMaximumSize(kMaxKante, kMaxKante);
    setFont(Schrift(13, false));
    fTimer.setInterval(1000);
    connect(&fTimer, &QTimer::timeout, this, &TDiashowWnd::Timer1Timer);

    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    fKopf = NeuesPanel(this);
    fKopf->setCaption(QStringLiteral(" Lumadeck - D i a s h o w"));
    fKopf->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fKopf->setFont(Schrift(21, true));
    fKopf->setFontColor(QColor(0x00, 0x80, 0x00));
    fEsc = NeuesLabel(fKopf, Qt::AlignRight, true);
    fEsc->setText(QStringLiteral("zum Beenden [ ESC ] drücken  "));

    auto *vorschauPanel = new QWidget(this);
    vorschauPanel->setAutoFillBackground(true);
    QPalette grau = vorschauPanel->palette();
    grau.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text));
    vorschauPanel->setPalette(grau);
    auto *flaeche = new QVBoxLayout(vorschauPanel);
    flaeche->setContentsMargins(0, 0, 0, 0);
    fVorschau = new TBildflaeche(vorschauPanel);
    flaeche->addWidget(fVorschau);
    connect(fVorschau, &TBildflaeche::GroesseGeaendert, this, &TDiashowWnd::FormResize);

    // Child of the paint area but in no layout, so it floats over the picture; ZeigeMeldung sets
    // its size and place by hand.
    fMeldung = new QLabel(fVorschau);
    fMeldung->setWordWrap(true);
    fMeldung->setAlignment(Qt::AlignCenter);
    fMeldung->setAutoFillBackground(true);
    fMeldung->setStyleSheet(QStringLiteral("QLabel { background: #FFF4CC; color: #A00000; padding: 6px; }"));
    fMeldung->hide();

    fFuss = NeuesPanel(this);
    fNextBild = NeuesLabel(fFuss, Qt::AlignLeft, false);
    fBilderLabel = NeuesLabel(fFuss, Qt::AlignRight, false);

    spalte->addWidget(fKopf);
    spalte->addWidget(vorschauPanel, 1);
    spalte->addWidget(fFuss);

    // From here on all labels exist, which ZeigeMeldung and LeseVerzeichnis need, and fShowPanels
    // is set before the first countdown is written.
    const TDiashowStart start = LeseArgumente(aArgumente, aProgrammOrdner);
    fSteuerung.setShowZeit(start.ShowZeit);
    fShowPanels = start.ShowPanels;
    fKopf->setVisible(fShowPanels);
    fFuss->setVisible(fShowPanels);
    if (!start.Fehler.isEmpty())
        ZeigeMeldung(start.Fehler.join(QLatin1Char('\n')));
    fSteuerung.setZeitplanDatei(start.Zeitplan);
    LeseVerzeichnis(start.Verzeichnis);
}

void TDiashowWnd::setUhr(TDiashowSteuerung::TUhr aUhr)
{
    fSteuerung.setUhr(std::move(aUhr));
    LeseVerzeichnis(fSteuerung.Verzeichnis());
}

TDiashowWnd::~TDiashowWnd() { fTimer.stop(); }

// The timer is stopped while the folder is read, and starting it afterwards gives the first tick a
// full second. Without fTaktgeber it stays stopped and ticks have to come from direct calls to
// Timer1Timer.
void TDiashowWnd::LeseVerzeichnis(const QString &aVerzeichnis)
{
    fTimer.stop();
    fSteuerung.LeseVerzeichnis(aVerzeichnis);
    if (fTaktgeber)
        fTimer.start();
    SetzeCountdown();
}

void TDiashowWnd::Timer1Timer()
{
    const TDiashowSteuerung::TTakt takt = fSteuerung.Tick();
    // The old message goes before ZeigeBild runs, because ZeigeBild may put up a new one for an
    // unreadable file, and hiding afterwards would wipe it.
    if (takt.Gewechselt)
        VersteckeMeldung();
    if (takt.Zeigen)
        ZeigeBild();
    if (takt.NeuGelesen) {
        if (fTaktgeber)
            fTimer.start();
        // Coming out of the idle screen, the first picture of the completed send
        // is shown at once instead of a "no pictures" line for one more period.
        if (fVorschau->Bild().isNull())
            ZeigeBild();
    }
    SetzeCountdown();
}

void TDiashowWnd::SetzeCountdown()
{
    if (fShowPanels)
        fNextBild->setText(fSteuerung.NaechstesBildText());
}

void TDiashowWnd::ZeigeBild()
{
    // No picture valid today looks like a folder without pictures.
    const QString datei = fSteuerung.AktuellesBild();
    if (datei.isEmpty()) {
        ZeigeLeerlauf();
        return;
    }
    QImageReader leser(datei);
    QImage bild;
    // Decoding goes into a local image, so a failed read leaves fBild, the picture on screen and
    // the footer count as they were.
    if (!leser.read(&bild)) {
        // The show goes on with the previous picture; the note stays until the next switch.
        const QString text = QStringLiteral("Das Bild \"%1\" kann nicht angezeigt werden: %2").arg(datei, leser.errorString());
        qCWarning(lcDiashow).noquote() << text;
        ZeigeMeldung(text);
        return;
    }
    fBild = std::move(bild);
    PasseBildAn();
    fBilderLabel->setText(fSteuerung.BilderText());
    qCInfo(lcDiashow).noquote() << QStringLiteral("%1: %2 (%3x%4)")
                                       .arg(fSteuerung.BilderText().trimmed(), datei)
                                       .arg(fBild.width())
                                       .arg(fBild.height());
}

void TDiashowWnd::PasseBildAn()
{
    if (fBild.isNull())
        return;
    // Scales from the full-size fBild each time; fitting the already scaled copy again would lose
    // detail with repeated resizing.
    fVorschau->setBild(ResizePictureToBox(fBild, fVorschau->size()));
}

void TDiashowWnd::ZeigeLeerlauf()
{
    // Both images must become null: FormResize looks at fBild to choose between refitting and
    // loading, and Timer1Timer looks at the paint area's image to recognise the idle screen.
    fBild = QImage();
    fVorschau->setBild(QImage());
    fBilderLabel->clear();
    QString ordner = fSteuerung.Verzeichnis();
    if (ordner.isEmpty())
        ordner = QDir::currentPath() + QLatin1Char('/');
    const QString warum = fSteuerung.VerzeichnisFehlt()
        ? QStringLiteral("Der Ordner \"%1\" ist nicht vorhanden; es sind keine Bilder da.").arg(ordner)
        : QStringLiteral("Im Ordner \"%1\" sind keine Bilder.").arg(ordner);
    fVorschau->setLeerText(warum + QStringLiteral("\nDie Diashow beginnt, sobald neue Bilder übertragen wurden."));
}

void TDiashowWnd::FormResize()
{
    // While a send is running the files may be half written: only the picture in
    // memory is fitted again.
    if (fSteuerung.UpdateLaeuft() && !fBild.isNull())
        PasseBildAn();
    else
        ZeigeBild();
    // isHidden() reports an explicit hide, so a message put up before the window is shown still
    // counts and is placed anew for the real size.
    if (!fMeldung->isHidden())
        ZeigeMeldung(fMeldung->text());
}

void TDiashowWnd::ZeigeMeldung(const QString &aText)
{
    fMeldung->setText(aText);
    const int breite = qMax(100, fVorschau->width() - 40);
    // The width is fixed first because the height of wrapped text depends on it. In an 800x600
    // area the label is 760 wide and sits at x = 20; if it is 50 high, y becomes 530. A tiny area
    // still gets a width of 100 and y = 0.
    fMeldung->setFixedWidth(breite);
    fMeldung->adjustSize();
    fMeldung->move((fVorschau->width() - fMeldung->width()) / 2, qMax(0, fVorschau->height() - fMeldung->height() - 20));
    fMeldung->show();
    fMeldung->raise();
}

void TDiashowWnd::VersteckeMeldung()
{
    fMeldung->hide();
    fMeldung->clear();
}

void TDiashowWnd::keyPressEvent(QKeyEvent *aEvent)
{
    if (aEvent->key() == Qt::Key_Escape) {
        // Closing the last window ends QApplication::exec() in main, by Qt's default.
        close();
        return;
    }
    QWidget::keyPressEvent(aEvent);
}
