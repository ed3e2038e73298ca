// Writes the program's icon in the sizes of the desktop's hicolor icon theme:
//   lumadeck_symbolgenerator OUTPUT_DIR  ->  OUTPUT_DIR/<n>x<n>/apps/lumadeck.png
#include "symbole.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

// Draws the icon anew for each of the eight sizes instead of scaling one picture, and stops at the
// first folder or file that cannot be written; sizes saved before that stay on disk. The exit code
// is 2 for a wrong call and 1 for a failed write.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: lumadeck_symbolgenerator AUSGABEORDNER\n");
        return 2;
    }
    const QString ausgabe = QString::fromLocal8Bit(argv[1]);
    for (const int groesse : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // Both %2 take the same number, so 48 gives OUTPUT_DIR/48x48/apps.
        const QString ordner = QStringLiteral("%1/%2x%2/apps").arg(ausgabe).arg(groesse);
        const QString datei = ordner + QStringLiteral("/lumadeck.png");
        if (!QDir().mkpath(ordner) || !TSymbole::ProgrammBild(groesse).save(datei, "PNG")) {
            std::fprintf(stderr, "%s kann nicht geschrieben werden.\n", qPrintable(datei));
            return 1;
        }
    }
    return 0;
}
