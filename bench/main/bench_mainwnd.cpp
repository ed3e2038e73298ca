// Opens the main window on a branch of 1000 image sets and prints the time until
// the thumbnail list has painted its first screen, the thumbnails read for it and
// the peak memory of the process.
//   bench_mainwnd [IMAGE_SETS]
#include "common/messung.h"
#include "einstell.h"
#include "ersterpaint.h"
#include "main/testhome.h"
#include "mainwnd.h"
#include "mainwndteile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {
} // namespace

int main(int argc, char **argv)
{
    Offscreen();
    QApplication app(argc, argv);
    const int anzahl = Anzahl(argc, argv, 1000);

    QTemporaryDir home;
    QElapsedTimer bauen;
    bauen.start();
    testhome::Baue(home.path(), {{QStringLiteral("Gross"), anzahl}});
    std::printf("fixture: %d image sets made in %lld ms\n", anzahl, bauen.elapsed());
    const long vorher = SpitzeKB();

    QElapsedTimer uhr;
    TErsterPaint paint;
    paint.Uhr = &uhr;
    uhr.start();
    TMainWnd w;
    const qint64 erzeugt = uhr.elapsed();
    w.Thumbnails()->viewport()->installEventFilter(&paint);
    w.resize(1280, 1024);
    w.show();
    while (!paint.Fertig && uhr.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    const long spitze = SpitzeKB();

    std::printf("window created (settings, lists, %d thumbnail names): %lld ms\n",
                w.ThumbnailModell()->rowCount(), erzeugt);
    std::printf("first screen of thumbnails painted: %lld ms (limit 500 ms)\n", paint.Zeit);
    std::printf("thumbnails read for it: %d of %d\n", w.ThumbnailModell()->GeleseneDateien(),
                w.ThumbnailModell()->rowCount());
    std::printf("peak memory: %.1f MB (before the window: %.1f MB; limit 150 MB)\n", spitze / 1024.0,
                vorher / 1024.0);
    return paint.Fertig ? 0 : 1;
}
