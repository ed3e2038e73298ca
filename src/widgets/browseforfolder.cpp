/*
 * Lets the user pick a folder, and works out the root folder, shortened path and window position
 * this needs. Execute turns the folder type into a root through Wurzelordner, opens a QFileDialog
 * at fPath or that root, and writes the choice back to fPath. ShortenPath, which cuts folders
 * through DropFirstFolder, feeds the optional status line, and PositionAnMaus places the window.
 * Title, flags and path have to be set before Execute, which reads them as it builds the dialog.
 */
#include "browseforfolder.h"

#include "fenstertools.h"
#include "meldung.h"
#include "programmpfad.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QTimer>

namespace {
// Read by every folder dialog when it opens.
bool gFolgeMaus = true;

QString StandardOrt(QStandardPaths::StandardLocation aOrt)
{
    return QStandardPaths::writableLocation(aOrt);
}

// The folder part without its first folder; "/" becomes empty.
QString DropFirstFolder(const QString &aOrdner)
{
    if (aOrdner == QStringLiteral("/"))
        return QString();
    QString s = aOrdner;
    QString vorne;
    if (s.startsWith(QLatin1Char('/'))) {
        vorne = QStringLiteral("/");
        s.remove(0, 1);
    }
    // The ellipsis stands as a folder of its own and is taken off before the next cut, so repeated
    // calls do not pile it up: "/home/user/docs/" becomes "/.../user/docs/", then "/.../docs/",
    // then "/.../".
    if (s.startsWith(QStringLiteral(".../")))
        s.remove(0, 4);
    const int p = s.indexOf(QLatin1Char('/'));
    if (p < 0)
        return QString();
    s = QStringLiteral(".../") + s.mid(p + 1);
    return vorne + s;
}
} // namespace

TBrowseForFolder::TBrowseForFolder(QObject *aOwner)
    : QObject(aOwner)
{
}

void TBrowseForFolder::setLeftTopFollowMouse(bool a)
{
    // Execute reads only the shared switch, so the last call on any instance decides for all of
    // them; fMouseXY merely answers the getter.
    fMouseXY = a;
    gFolgeMaus = a;
}

QString TBrowseForFolder::Wurzelordner(tBFF_FolderTyp aFolder)
{
    switch (aFolder) {
    case bff_DESKTOP:
    case bff_DESKTOPDIRECTORY: {
        // Fresh accounts, servers and desktops in other languages often have none.
        const QString desktop = StandardOrt(QStandardPaths::DesktopLocation);
        return QDir(desktop).exists() ? desktop : QDir::homePath();
    }
    case bff_PERSONAL: return StandardOrt(QStandardPaths::DocumentsLocation);
    case bff_PROGRAMS:
    case bff_STARTMENU:
    case bff_STARTUP: return StandardOrt(QStandardPaths::ApplicationsLocation);
    case bff_FONTS: return StandardOrt(QStandardPaths::FontsLocation);
    case bff_TEMPLATES: return QDir::homePath() + QStringLiteral("/Templates");
    case bff_DRIVES: return QStringLiteral("/");
    default:
        // Internet, control panel, printers, favourites, recent, send to, recycle
        // bin and the network neighbourhood are no folders here.
        return QString();
    }
}

QString TBrowseForFolder::ShortenPath(const QString &aPfad, int aMax)
{
    const int schnitt = aPfad.lastIndexOf(QLatin1Char('/'));
    QString ordner = aPfad.left(schnitt + 1);
    const QString datei = aPfad.mid(schnitt + 1);
    QString laufwerk;
    if (ordner.size() >= 2 && ordner.at(1) == QLatin1Char(':')) {
        laufwerk = ordner.left(2);
        ordner.remove(0, 2);
    }
    QString ergebnis = laufwerk + ordner + datei;
    // Folders go from the left, the drive stays until no named folder is left, and the file name
    // is kept whole even if it alone exceeds aMax. With aMax 20, "/home/user/docs/report.txt" (26)
    // becomes "/.../user/docs/report.txt" (25), then "/.../docs/report.txt", which has exactly 20
    // and stays.
    while (ergebnis.size() > aMax && (!laufwerk.isEmpty() || !ordner.isEmpty())) {
        if (ordner == QStringLiteral("/.../")) {
            laufwerk.clear();
            ordner = QStringLiteral(".../");
        } else if (!ordner.isEmpty()) {
            ordner = DropFirstFolder(ordner);
        } else {
            laufwerk.clear();
        }
        ergebnis = laufwerk + ordner + datei;
    }
    return ergebnis;
}

QPoint TBrowseForFolder::PositionAnMaus(QSize aGroesse, QPoint aMaus, const QRect &aArbeitsbereich)
{
    // QRect::right() is the last column inside the rectangle, hence the + 1. In an area 1920 wide
    // starting at 0, a 600 wide dialog with the mouse at 1500 would end at 2100 and is moved to
    // 1320.
    QPoint p = aMaus;
    if (p.x() + aGroesse.width() > aArbeitsbereich.right() + 1)
        p.setX(aArbeitsbereich.right() + 1 - aGroesse.width());
    if (p.y() + aGroesse.height() > aArbeitsbereich.bottom() + 1)
        p.setY(aArbeitsbereich.bottom() + 1 - aGroesse.height());
    return p;
}

bool TBrowseForFolder::Execute()
{
    const QString wurzel = Wurzelordner(fFolder);
    if (wurzel.isEmpty() || !QDir(wurzel).exists()) {
        MeldeFehler(wurzel.isEmpty()
                        ? QStringLiteral("Diese Art Ordner gibt es auf diesem System nicht; es kann kein Verzeichnis gewählt werden.")
                        : QStringLiteral("Der Ordner \"%1\" ist nicht vorhanden; es kann kein Verzeichnis gewählt werden.")
                              .arg(QDir::toNativeSeparators(wurzel)));
        return false;
    }

    QFileDialog dlg(QApplication::activeWindow(), fTitle);
    // Qt's own dialog: only it can be placed, given a status line and kept to the root.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode((fFlags & bffAnything) ? QFileDialog::AnyFile : QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, !(fFlags & bffAnything));
    dlg.setOption(QFileDialog::ReadOnly, (fFlags & bffNoNewFolderButton) != 0);
    dlg.setLabelText(QFileDialog::Accept, QStringLiteral("OK"));
    dlg.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    dlg.setSidebarUrls({QUrl::fromLocalFile(wurzel)});
    const QString start = !fPath.isEmpty() && QDir(fPath).exists() ? fPath : wurzel;
    dlg.setDirectory(start);

    QLabel *status = nullptr;
    if (fFlags & bffStatustext) {
        // The label takes a new row across the grid's full width. Should the cast fail, status
        // stays null and the dialog opens without the line.
        if (auto *raster = qobject_cast<QGridLayout *>(dlg.layout())) {
            status = new QLabel(ShortenPath(start), &dlg);
            raster->addWidget(status, raster->rowCount(), 0, 1, raster->columnCount());
        }
    }
    if (status)
        connect(&dlg, &QFileDialog::currentChanged, status, [status](const QString &aPfad) {
            if (QFileInfo(aPfad).isDir() || QFileInfo(aPfad).isFile())
                status->setText(ShortenPath(aPfad));
        });
    if (gFolgeMaus) {
        // The frame size is known only once the window is shown, so the move waits for exec's
        // event loop; dlg as context drops the call if the dialog is gone.
        QTimer::singleShot(0, &dlg, [&dlg] {
            dlg.move(PositionAnMaus(dlg.frameGeometry().size(), QCursor::pos(), TFensterTools::Arbeitsbereich(&dlg)));
        });
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    fPath = MitTrenner(QDir::cleanPath(dlg.selectedFiles().constFirst()));
    return true;
}
