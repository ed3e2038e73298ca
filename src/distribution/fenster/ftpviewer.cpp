/*
 * Shows the folders and files of an FTP account in a dialog and lets the user move through them.
 * Zeige builds the window, setFTP logs in and remembers the starting folder in fRoot, and
 * ZeigeOrdner fetches a listing and fills the list; Oeffne and Zurueck lead back to ZeigeOrdner.
 * The text of lblDir is also state: it names the server folder that the list shows and is where a
 * failed change returns to. One client serves all commands, so fBeschaeftigt turns away clicks
 * while a sequence is running.
 */
#include "ftpviewer.h"

#include "anwendungstitel.h"
#include "fenstertools.h"
#include "filialen.h"
#include "gradientpanel.h"
#include "meldung.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Holds the TFtpEintragArt of a row as a number in column 0, so Oeffne can tell folders from files
// without looking at text or icon.
constexpr int kArtRolle = Qt::UserRole;

// Marks the window busy for the length of one FTP command sequence: the client
// waits in a local event loop, so clicks arrive meanwhile and must be turned away.
class TBesetzt {
public:
    // Objects of this class must not be nested on the same flag: the inner one would clear it at
    // its end while the outer sequence is still running.
    TBesetzt(bool &aFlag, QWidget *aKnopf) : fFlag(aFlag), fKnopf(aKnopf), fWarAn(aKnopf->isEnabled())
    {
        fFlag = true;
        fKnopf->setEnabled(false);
        // A login or listing may take the whole time-out: the user sees that it works.
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    // Runs on an exception as well, so a failed command cannot leave the window locked or the
    // cursor busy.
    ~TBesetzt()
    {
        QApplication::restoreOverrideCursor();
        fFlag = false;
        fKnopf->setEnabled(fWarAn);
    }
    TBesetzt(const TBesetzt &) = delete;
    TBesetzt &operator=(const TBesetzt &) = delete;
    // The enabled state the button gets back at the end.
    void setKnopfAn(bool aAn) { fWarAn = aAn; }

private:
    // A reference to the window's own flag, which must therefore outlive this object.
    bool &fFlag;
    QWidget *fKnopf;
    bool fWarAn;
};
} // namespace

TFTPViewer::TFTPViewer(QWidget *aEltern)
    : QDialog(aEltern)
{
    setWindowFlag(Qt::Tool);
    setWindowTitle(Anwendungstitel());
    setSizeGripEnabled(true);
    resize(624, 441);

    // Always passive: the browser is for checking an account, and a data connection
    // back to this machine is what firewalls refuse most often.
    fClient.setPassiv(true);
    fClient.setConnectTimeout(2000);
    fClient.setReadTimeout(10000);
    fClient.setTransferTimeout(10000);
    fClient.setListenTimeout(60000);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TFensterTools::Kopfleiste(this, QStringLiteral("FTP-Viewer")));

    auto *inhalt = new QVBoxLayout;
    inhalt->setContentsMargins(8, 8, 8, 8);
    auto *adresse = new QHBoxLayout;
    adresse->addWidget(new QLabel(QStringLiteral("Adresse:"), this));
    edAdresse = new QLineEdit(this);
    edAdresse->setReadOnly(true);
    // Shown, not typed into: it looks like the window, not like a field to fill.
    edAdresse->setFocusPolicy(Qt::NoFocus);
    QPalette nurLesen = edAdresse->palette();
    nurLesen.setColor(QPalette::Base, nurLesen.color(QPalette::Window));
    edAdresse->setPalette(nurLesen);
    adresse->addWidget(edAdresse, 1);
    inhalt->addLayout(adresse);

    auto *ordner = new QHBoxLayout;
    tbZurueck = new QToolButton(this);
    tbZurueck->setText(QStringLiteral("Zurück"));
    tbZurueck->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    tbZurueck->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Off until ZeigeOrdner has shown a folder other than the starting one.
    tbZurueck->setEnabled(false);
    ordner->addWidget(tbZurueck);
    // Empty until the first listing succeeds; ZeigeOrdner takes that as a sign that there is no
    // folder to go back to.
    lblDir = new QLabel(this);
    lblDir->setAutoFillBackground(true);
    QPalette grau = lblDir->palette();
    grau.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    lblDir->setPalette(grau);
    lblDir->setMargin(3);
    ordner->addWidget(lblDir, 1);
    inhalt->addLayout(ordner);

    lvFTPView = new QTreeWidget(this);
    lvFTPView->setColumnCount(2);
    lvFTPView->setHeaderLabels({QStringLiteral("Verzeichnis"), QStringLiteral("Größe (Byte)")});
    lvFTPView->setRootIsDecorated(false);
    lvFTPView->setUniformRowHeights(true);
    lvFTPView->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFTPView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The last column would otherwise stretch to fill the space and override its fixed width; the
    // name column takes up the rest instead.
    lvFTPView->header()->setStretchLastSection(false);
    lvFTPView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvFTPView->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    lvFTPView->header()->resizeSection(1, 125);
    lvFTPView->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    inhalt->addWidget(lvFTPView, 1);
    layout->addLayout(inhalt, 1);

    auto *fuss = TFensterTools::Fussleiste(this);
    btnClose = new QPushButton(QStringLiteral("Schließen"), fuss);
    fuss->layout()->addWidget(btnClose);
    layout->addWidget(fuss);

    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // A failing FTP call is reported by the general error display; the list stays.
    connect(tbZurueck, &QToolButton::clicked, this, MitFehlergrenze(this, &TFTPViewer::Zurueck));
    connect(lvFTPView, &QTreeWidget::itemDoubleClicked, this,
            MitFehlergrenze([this](QTreeWidgetItem *aZeile) { Oeffne(aZeile); }));
}

TFTPViewer::~TFTPViewer()
{
    if (fClient.Connected())
        fClient.Disconnect();
}

// The login happens before exec(), so if it fails the exception leaves here without the dialog
// having opened. The window lives on the stack, and its destructor ends the connection once the
// dialog is closed.
void TFTPViewer::Zeige(QWidget *aEltern, const TFTP &aKonto)
{
    TFTPViewer fenster(aEltern);
    fenster.setFTP(aKonto);
    fenster.exec();
}

void TFTPViewer::setFTP(const TFTP &aKonto)
{
    edAdresse->setText(aKonto.Host());
    fClient.setHost(aKonto.Host());
    fClient.setPort(aKonto.Port());
    fClient.setBenutzer(aKonto.Benutzer());
    fClient.setPasswort(aKonto.Passwort());
    {
        TBesetzt besetzt(fBeschaeftigt, tbZurueck);
        fClient.Connect();
        // The folder the server reports right after login is the top for this window: the button
        // for going up is switched off there.
        fRoot = fClient.Pwd();
    }
    // Called after the block has ended, because ZeigeOrdner sets up its own TBesetzt.
    ZeigeOrdner(fRoot);
}

// Puts folders before files in two passes and keeps the server's order within each group: b.txt,
// A, c.txt, B becomes A, B, b.txt, c.txt. Entries of another kind are left out.
std::vector<TFtpEintrag> TFTPViewer::Sortiert(const std::vector<TFtpEintrag> &aEintraege)
{
    std::vector<TFtpEintrag> r;
    r.reserve(aEintraege.size());
    for (const TFtpEintragArt art : {TFtpEintragArt::Ordner, TFtpEintragArt::Datei})
        std::copy_if(aEintraege.begin(), aEintraege.end(), std::back_inserter(r),
                     [art](const TFtpEintrag &e) { return e.Art == art; });
    return r;
}

void TFTPViewer::FuelleListe(const std::vector<TFtpEintrag> &aEintraege)
{
    const QIcon ordner = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon datei = style()->standardIcon(QStyle::SP_FileIcon);
    const QLocale locale;
    QList<QTreeWidgetItem *> zeilen;
    for (const TFtpEintrag &e : Sortiert(aEintraege)) {
        auto *z = new QTreeWidgetItem;
        const bool istOrdner = e.Art == TFtpEintragArt::Ordner;
        z->setText(0, e.Name);
        z->setIcon(0, istOrdner ? ordner : datei);
        z->setData(0, kArtRolle, int(e.Art));
        // A negative size leaves the column blank, as it is for folders.
        if (!istOrdner && e.Groesse >= 0)
            z->setText(1, locale.toString(e.Groesse));
        z->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        zeilen << z;
    }
    lvFTPView->setUpdatesEnabled(false);
    // clear() deletes the old rows, so pointers to them are invalid afterwards; the tree takes
    // ownership of the new ones.
    lvFTPView->clear();
    lvFTPView->addTopLevelItems(zeilen);
    lvFTPView->setUpdatesEnabled(true);
}

// Takes a folder name below the current folder or a path from the server. The list and the label
// change only after all commands have succeeded, so a failure leaves the old view in place.
void TFTPViewer::ZeigeOrdner(const QString &aOrdner)
{
    TBesetzt besetzt(fBeschaeftigt, tbZurueck);
    const QString vorher = lblDir->text();
    std::vector<TFtpEintrag> eintraege;
    QString jetzt;
    try {
        // No change of folder is sent for fRoot, so a caller passing it must make sure that the
        // server is already there. This holds after login and after going up.
        if (aOrdner != fRoot)
            fClient.ChangeDir(aOrdner);
        eintraege = fClient.List();
        jetzt = fClient.Pwd();
    } catch (const std::exception &e) {
        // Back to the folder the list still shows, so that list and server agree.
        if (vorher.isEmpty() || !fClient.Connected())
            throw;
        try {
            fClient.ChangeDir(vorher);
        } catch (const std::exception &z) {
            // If the way back fails too, both messages are joined, the original one first.
            throw TFtpFehler(QString::fromUtf8(e.what()) + QLatin1Char('\n') + QString::fromUtf8(z.what()));
        }
        // Rethrows the first error: the server is back in the old folder, but the user still has
        // to learn why the new one did not open.
        throw;
    }
    FuelleListe(eintraege);
    // Passed to besetzt and not set on the button directly, since its destructor sets the enabled
    // state last and would overwrite it.
    besetzt.setKnopfAn(aOrdner != fRoot);
    lblDir->setText(jetzt);
}

void TFTPViewer::Oeffne(QTreeWidgetItem *aZeile)
{
    // The list stays enabled during a command, so the flag is what stops a double click made
    // meanwhile.
    if (fBeschaeftigt || !aZeile || aZeile->data(0, kArtRolle).toInt() != int(TFtpEintragArt::Ordner))
        return;
    // text(0) returns a string of its own, which stays valid while ZeigeOrdner deletes the row it
    // came from.
    ZeigeOrdner(aZeile->text(0));
}

void TFTPViewer::Zurueck()
{
    if (fBeschaeftigt)
        return;
    const QString vorher = lblDir->text();
    QString oben;
    {
        TBesetzt besetzt(fBeschaeftigt, tbZurueck);
        // The server moves up first and is then asked where it is. With the start at "/home" and
        // "/home/Bilder" on show, oben becomes "/home", so ZeigeOrdner lists without another
        // change and switches the button off.
        fClient.ChangeDirUp();
        try {
            oben = fClient.Pwd();
        } catch (...) {
            // The server has already moved but the list has not, so the old folder is restored
            // before the error is passed on.
            fClient.ChangeDir(vorher);
            throw;
        }
    }
    ZeigeOrdner(oben);
}
