/*
 * Shows help topics in one shared window. Zeige creates it when needed and ZeigeThema loads the
 * page that Seite picks. Closing deletes the window, which turns the QPointer gHilfe null, so the
 * next call builds a new one instead of using a dead pointer.
 */
#include "hilfe.h"

#include "programmpfad.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QPointer<THilfe> gHilfe;
}

THilfe::THilfe(QWidget *aEltern)
    : QDialog(aEltern, Qt::Window)
    , fBrowser(new QTextBrowser(this))
{
    setWindowTitle(QStringLiteral("BRENNWICK Factory - Lumadeck: Hilfe"));
    resize(760, 560);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fBrowser);
    fBrowser->setOpenExternalLinks(true);
    fBrowser->setSearchPaths({HilfeOrdner()});
}

QString THilfe::HilfeOrdner()
{
    const QString share = ShareOrdner();
    return share.isEmpty() ? QString() : share + QStringLiteral("help/");
}

QString THilfe::Seite(int aThema, const QString &aOrdner)
{
    const QString seite = aOrdner + QStringLiteral("%1.html").arg(aThema);
    return QFileInfo::exists(seite) ? seite : aOrdner + QStringLiteral("index.html");
}

void THilfe::ZeigeThema(int aThema)
{
    const QString seite = Seite(aThema, HilfeOrdner());
    // Seite returns the index path without checking that it exists, so a second check is needed
    // before the built-in notice can stand in.
    if (QFileInfo::exists(seite))
        fBrowser->setSource(QUrl::fromLocalFile(seite));
    else
        fBrowser->setHtml(QStringLiteral("<h2>Hilfe</h2><p>Die Hilfeseiten wurden nicht gefunden.</p>"));
}

void THilfe::Zeige(int aThema, QWidget *aEltern)
{
    if (!gHilfe)
        gHilfe = new THilfe(aEltern);
    gHilfe->setAttribute(Qt::WA_DeleteOnClose);
    gHilfe->ZeigeThema(aThema);
    gHilfe->show();
    gHilfe->raise();
    gHilfe->activateWindow();
}
