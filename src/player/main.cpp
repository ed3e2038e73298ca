// Lumadeck_Diashow: shows the JPEG images of one folder in turn, full screen.
#include "diashowwnd.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumadeck_Diashow"));
    QApplication::setApplicationDisplayName(QStringLiteral("Lumadeck - Diashow"));

    TDiashowWnd wnd(QApplication::arguments().mid(1), QApplication::applicationDirPath());
    wnd.showMaximized();
    return QApplication::exec();
}
