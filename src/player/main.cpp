// Lumadeck_Diashow: shows the JPEG images of one folder in turn, full screen.
#include "diashowwnd.h"
#include "version.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    if (ZeigeVersion(argc, argv, "Lumadeck_Diashow"))
        return 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumadeck_Diashow"));
    QApplication::setApplicationDisplayName(QStringLiteral("Lumadeck - Diashow"));

    TDiashowWnd wnd(QApplication::arguments().mid(1), QApplication::applicationDirPath());
    // A display stick often runs without a window manager that would maximise the
    // window, so it gets the screen's work area itself.
    if (const QScreen *schirm = QGuiApplication::primaryScreen()) {
        QRect flaeche = schirm->availableGeometry();
        flaeche.setSize(flaeche.size().boundedTo(wnd.maximumSize()));
        wnd.setGeometry(flaeche);
    }
    wnd.showMaximized();
    return QApplication::exec();
}
