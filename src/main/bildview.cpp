/*
 * Shows one picture file at its full size in a window fitted around it. Zeige loads the file
 * through SetDaten, places the window and runs it; TBildFlaeche paints the picture unscaled, and
 * Zentriere keeps it in the middle when the width changes.
 */
#include "bildview.h"

#include "colors.h"
#include "dialograhmen.h"
#include "fenstertools.h"
#include "gradientpanel.h"
#include "symbole.h"
#include "tools.h"

#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kKopf = 30;
constexpr int kFuss = 40;
constexpr int kMinBreite = 270;
} // namespace

TBildFlaeche::TBildFlaeche(QWidget *aEltern)
    : QWidget(aEltern)
{
}

void TBildFlaeche::setBild(const QImage &aBild)
{
    fBild = aBild;
    resize(aBild.size());
    // A new picture of the same size causes no resize and so no repaint of its own.
    update();
}

void TBildFlaeche::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, fBild);
}

TBildView::TBildView(QWidget *aEltern)
    : QDialog(aEltern, Qt::Tool)
{
    TDialogRahmen::Einrichten(this, 0);
    // Never narrower than the footer needs; a low picture gives a low window.
    setMinimumWidth(kMinBreite);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *kopf = TFensterTools::Kopfleiste(this, QString(), &lblTitel);
    kopf->setFixedHeight(kKopf);
    kopf->layout()->setContentsMargins(4, 2, 4, 2);
    // Takes the first label found in the header as the one for the icon; SetDaten allows for none.
    fSymbol = kopf->findChild<QLabel *>();
    layout->addWidget(kopf);
    fMitte = new QWidget(this);
    fMitte->setAutoFillBackground(true);
    QPalette pal = fMitte->palette();
    pal.setColor(QPalette::Window, ColorToQColor(clMedGray));
    fMitte->setPalette(pal);
    pbBild = new TBildFlaeche(fMitte);
    layout->addWidget(fMitte, 1);
    auto *fuss = TFensterTools::Fussleiste(this);
    fuss->setFixedHeight(kFuss);
    lblGroesse = new QLabel(fuss);
    lblGroesse->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnClose = new QPushButton(QStringLiteral("Schließen"), fuss);
    fuss->layout()->addWidget(lblGroesse);
    fuss->layout()->addWidget(btnClose);
    layout->addWidget(fuss);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TBildView::SetDaten(const QString &aDatei, TBildViewTyp aTyp)
{
    lblTitel->setText(aTyp == bvtUC3S ? QStringLiteral("UC3S - Vorschau") : QStringLiteral("Bildvorschau"));
    const QIcon symbol = aTyp == bvtUC3S ? TSymbole::Buchstabe(QStringLiteral("S"), QColor(0, 0x80, 0x80))
                                         : TSymbole::Ablage();
    if (fSymbol)
        fSymbol->setPixmap(symbol.pixmap(24, 24));
    QImageReader leser(aDatei);
    const QImage bild = leser.read();
    // Throws before fPic and the picture area change, and from Zeige before the window is shown.
    if (bild.isNull())
        throw TDateiFehler(QStringLiteral("Das Bild \"%1\" kann nicht geladen werden: %2")
                               .arg(QDir::toNativeSeparators(aDatei), leser.errorString())
                               .toStdString());
    fPic = bild;
    pbBild->setBild(fPic);
    // A 640 x 480 picture gives a window of 650 x 560: 10 pixels to spare each way plus 30 for the
    // header and 40 for the footer. A 200 x 100 picture gives 270 x 180, the least width.
    const int breite = fPic.width() < kMinBreite ? kMinBreite : fPic.width() + 10;
    resize(breite, fPic.height() + kKopf + kFuss + 10);
    lblGroesse->setText(QStringLiteral("Bildgröße: %1 x %2 Pixel").arg(fPic.width()).arg(fPic.height()));
    // Needed besides resizeEvent, which Qt holds back while the window is hidden and does not send
    // when the size stays the same.
    Zentriere();
}

void TBildView::resizeEvent(QResizeEvent *aEvent)
{
    QDialog::resizeEvent(aEvent);
    Zentriere();
}

void TBildView::Zentriere()
{
    // Centred across only, at the top edge: 640 in 650 starts at 5, 200 in 270 at 35.
    pbBild->move((width() - fPic.width()) / 2, 0);
}

void TBildView::Zeige(QWidget *aEltern, const QString &aDatei, TBildViewTyp aTyp, QPoint aPos)
{
    TBildView dlg(aEltern);
    dlg.SetDaten(aDatei, aTyp);
    // Only x is tested, so -1 there centres the window whatever y is.
    if (aPos.x() == -1)
        TFensterTools::ZentriereFenster(&dlg, dlg.size());
    else
        TFensterTools::Fenstergroesse(&dlg, QRect(aPos, dlg.size()), true);
    dlg.exec();
}
