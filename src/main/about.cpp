#include "about.h"

#include "einstell.h"
#include "fenstertools.h"
#include "gradientpanel.h"
#include "symbole.h"
#include "tools.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace {
// The label belongs to aEltern. Font and palette are changed as copies of the label's own, so
// size, family and the other colours stay as the desktop sets them. The text can be selected with
// the mouse, so a user can copy the version or system when reporting a problem.
QLabel *Wert(const QString &aText, QWidget *aEltern)
{
    auto *l = new QLabel(aText, aEltern);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0x80)); // navy
    l->setPalette(pal);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}
} // namespace

// Joins the product name with kernel type and version in brackets, for instance "Debian GNU/Linux
// 12 (bookworm) (linux 6.1.0)". It is read from the running system, not from the one the program
// was built on.
QString TAboutDlg::Betriebssystem()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + QLatin1Char(' ')
           + QSysInfo::kernelVersion() + QLatin1Char(')');
}

TAboutDlg::TAboutDlg(QWidget *aEltern)
    : QDialog(aEltern)
{
    setWindowTitle(QStringLiteral("BRENNWICK Factory - Lumadeck: Info zum Programm"));
    setFixedSize(600, 400);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QIcon programm = TSymbole::Programm();
    layout->addWidget(TFensterTools::Kopfleiste(this, QStringLiteral("Info zum Programm"), nullptr, &programm));

    auto *inhalt = new QHBoxLayout;
    inhalt->setContentsMargins(12, 12, 12, 8);
    auto *symbol = new QLabel(this);
    // 64 by 64 is an upper limit: QIcon may return a smaller pixmap, but does not enlarge one.
    symbol->setPixmap(programm.pixmap(64, 64));
    symbol->setAlignment(Qt::AlignTop);
    inhalt->addWidget(symbol);
    auto *linie = new QFrame(this);
    linie->setFrameShape(QFrame::VLine);
    linie->setFrameShadow(QFrame::Sunken);
    inhalt->addWidget(linie);

    auto *rechts = new QVBoxLayout;
    auto *logo = new QLabel(this);
    logo->setPixmap(TSymbole::ProduktLogo());
    logo->setFixedSize(250, 86);
    rechts->addWidget(logo);
    auto *text = new QLabel(QStringLiteral("BRENNWICK-Lumadeck ist für den Einsatz an der Ladentheke konzipiert. Das "
                                           "Programm soll als innovatives Verkaufsförderungs- und "
                                           "Kundenbindungsinstrument dienen."),
                            this);
    QFont f(QStringLiteral("DejaVu Sans"));
    // A size in pixels does not grow with the desktop's font setting, which suits a window fixed
    // at 600 by 400.
    f.setPixelSize(16);
    text->setFont(f);
    text->setWordWrap(true);
    rechts->addWidget(text);
    auto *raster = new QGridLayout;
    raster->addWidget(new QLabel(QStringLiteral("Programmversion:"), this), 0, 0);
    lblVersion = Wert(Programmversion(), this);
    raster->addWidget(lblVersion, 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Betriebssystem:"), this), 1, 0);
    lblBetriebssystem = Wert(Betriebssystem(), this);
    // A long system name wraps within its column instead of asking for more width than the window
    // has.
    lblBetriebssystem->setWordWrap(true);
    raster->addWidget(lblBetriebssystem, 1, 1);
    raster->setColumnStretch(1, 1);
    rechts->addLayout(raster);
    lblCopyright = new QLabel(TTools::GetCopyRightStr(), this);
    rechts->addWidget(lblCopyright);
    // The stretch takes up the spare height and pushes the link to the bottom of the column.
    rechts->addStretch(1);
    const QString web = Einstell ? Einstell->WebLink() : QString();
    // The label is made even without an address, so lblLink is valid in either case and simply
    // stays empty.
    lblLink = new QLabel(this);
    lblLink->setAlignment(Qt::AlignRight);
    if (!web.isEmpty()) {
        // Escaping matters because the address stands inside a quoted attribute: a "&" or a quote
        // in it would otherwise change the markup. The tooltip gets the address as it was read.
        lblLink->setText(QStringLiteral("<a href=\"%1\">Besuchen Sie uns im Internet</a>").arg(web.toHtmlEscaped()));
        lblLink->setToolTip(web);
        // Opened by the desktop's handler for the address, like the shell's "open".
        lblLink->setOpenExternalLinks(true);
    }
    rechts->addWidget(lblLink);
    inhalt->addLayout(rechts, 1);
    layout->addLayout(inhalt, 1);

    auto *fuss = TFensterTools::Fussleiste(this);
    auto *schliessen = new QPushButton(QStringLiteral("Schließen"), fuss);
    schliessen->setDefault(true);
    // This relies on Fussleiste returning a widget that already has a layout.
    fuss->layout()->addWidget(schliessen);
    layout->addWidget(fuss);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutDlg::Ausfuehren(QWidget *aEltern)
{
    TAboutDlg dlg(aEltern);
    TFensterTools::ZentriereFenster(&dlg, dlg.size());
    dlg.exec();
}
