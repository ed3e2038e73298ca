#include "hilfe.h"

#include "meldung.h"
#include "programmpfad.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QPointer<THilfe> gHilfe;
const QString kTitel = QStringLiteral("BRENNWICK Factory - Lumadeck: Hilfe");
}

THilfeBrowser::THilfeBrowser(const QString &aOrdner, QWidget *aEltern)
    : QTextBrowser(aEltern)
    , fOrdner(aOrdner)
{
    setSearchPaths({aOrdner});
}

QVariant THilfeBrowser::LiesDatei(const QUrl &aUrl, const QString &aOrdner)
{
    if (aOrdner.isEmpty() || !(aUrl.isLocalFile() || aUrl.scheme().isEmpty()))
        return {};
    const QString ordner = QFileInfo(aOrdner).canonicalFilePath();
    const QFileInfo datei(aUrl.isLocalFile() ? aUrl.toLocalFile() : aUrl.path());
    // Links are followed first, so a link in the folder to a device leads nowhere.
    const QString echt = datei.canonicalFilePath();
    if (ordner.isEmpty() || !echt.startsWith(ordner + QLatin1Char('/')))
        return {};
    const QFileInfo ziel(echt);
    if (!ziel.isFile() || ziel.size() > HoechstGroesse)
        return {};
    QFile f(echt);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A file that grows meanwhile is read no further than the limit.
    const QByteArray inhalt = f.read(HoechstGroesse + 1);
    if (inhalt.size() > HoechstGroesse)
        return {};
    return inhalt;
}

QVariant THilfeBrowser::loadResource(int aTyp, const QUrl &aName)
{
    Q_UNUSED(aTyp);
    QUrl url = aName;
    if (url.isRelative()) {
        // As the page names it: beside the page shown, else in the help folder.
        const QUrl basis = source().isValid() ? source() : QUrl::fromLocalFile(fOrdner);
        url = basis.resolved(aName);
    }
    return LiesDatei(url, fOrdner);
}

THilfe::THilfe(QWidget *aEltern)
    : QDialog(aEltern, Qt::Window)
    , fBrowser(new THilfeBrowser(HilfeOrdner(), this))
{
    setWindowTitle(kTitel);
    resize(760, 560);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fBrowser);
    fBrowser->setOpenExternalLinks(true);
    // The caption names the page shown, also after a link was followed.
    connect(fBrowser, &QTextBrowser::sourceChanged, this, [this] {
        const QString seite = fBrowser->documentTitle();
        setWindowTitle(seite.isEmpty() ? kTitel : kTitel + QStringLiteral(" - ") + seite);
    });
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
    if (QFileInfo::exists(seite))
        fBrowser->setSource(QUrl::fromLocalFile(seite));
    else
        fBrowser->setHtml(QStringLiteral("<h2>Hilfe</h2><p>Die Hilfeseiten wurden nicht gefunden.</p>"));
}

void THilfe::Zeige(int aThema, QWidget *aEltern)
{
    if (!gHilfe)
        gHilfe = new THilfe(aEltern);
    else if (gHilfe->parentWidget() != aEltern)
        gHilfe->setParent(aEltern, gHilfe->windowFlags());
    gHilfe->setAttribute(Qt::WA_DeleteOnClose);
    gHilfe->ZeigeThema(aThema);
    gHilfe->show();
    gHilfe->raise();
    gHilfe->activateWindow();
}

int THilfe::Thema(const QWidget *aWidget)
{
    for (const QWidget *w = aWidget; w; w = w->parentWidget()) {
        bool ok = false;
        const int thema = w->property("HelpContext").toInt(&ok);
        if (ok && thema > 0)
            return thema;
    }
    return 0;
}

bool THilfeTaste::eventFilter(QObject *aEmpfaenger, QEvent *aEvent)
{
    const QEvent::Type typ = aEvent->type();
    if (typ != QEvent::ShortcutOverride && typ != QEvent::KeyPress)
        return QObject::eventFilter(aEmpfaenger, aEvent);
    auto *taste = static_cast<QKeyEvent *>(aEvent);
    auto *widget = qobject_cast<QWidget *>(aEmpfaenger);
    if (taste->key() != Qt::Key_F1 || taste->modifiers() != Qt::NoModifier || !widget)
        return QObject::eventFilter(aEmpfaenger, aEvent);
    if (typ == QEvent::ShortcutOverride) {
        // Claimed here so that no window shortcut takes F1 first; the key press follows.
        aEvent->accept();
        return true;
    }
    // A help page that cannot be shown is reported; the key is used up either way.
    Fehlergrenze([&] { THilfe::Zeige(THilfe::Thema(widget), widget->window()); });
    return true;
}
