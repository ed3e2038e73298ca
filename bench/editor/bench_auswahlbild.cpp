// Opens the picture picker on a branch folder of 2000 pictures of 1920 x 1080 and
// prints the time until the grid has painted its first screen, the pictures decoded
// for it and the memory of the process; then scrolls through the whole folder and
// prints the memory again, which stays flat because only visible cells are decoded
// and the cache is bounded.
//   bench_auswahlbild [PICTURES]
#include "common/messung.h"
#include "main/ersterpaint.h"
#include "auswahlbild.h"
#include "filialen.h"
#include "thumbnailmodell.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>


int main(int argc, char **argv)
{
    Offscreen();
    QApplication app(argc, argv);
    const int anzahl = Anzahl(argc, argv, 2000);

    // One picture encoded once, copied under 2000 names: the picker decodes each file anew.
    QTemporaryDir dir;
    const QString ordner = dir.path() + QLatin1Char('/');
    QElapsedTimer bauen;
    bauen.start();
    QImage bild(1920, 1080, QImage::Format_RGB32);
    {
        QPainter p(&bild);
        QLinearGradient g(0, 0, 1920, 1080);
        g.setColorAt(0, QColor(30, 90, 160));
        g.setColorAt(1, QColor(240, 200, 60));
        p.fillRect(bild.rect(), g);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(200);
        p.setFont(f);
        p.drawText(bild.rect(), Qt::AlignCenter, QStringLiteral("Angebot"));
    }
    const QString vorlage = ordner + QStringLiteral("Bild1.jpg");
    bild.save(vorlage, "JPG", 90);
    for (int i = 2; i <= anzahl; ++i)
        QFile::copy(vorlage, ordner + QStringLiteral("Bild%1.jpg").arg(i));
    std::printf("fixture: %d pictures of 1920x1080 (%lld KB each) made in %lld ms\n", anzahl,
                QFileInfo(vorlage).size() / 1024, bauen.elapsed());

    TFiliale filiale;
    filiale.setBezeichnung(QStringLiteral("Gross"));
    filiale.setBilderpfad(ordner);
    filiale.setMaxBilder(anzahl);
    const double vorher = RssMB();

    QElapsedTimer uhr;
    TErsterPaint paint;
    paint.Uhr = &uhr;
    uhr.start();
    TAuswahlBild dlg;
    dlg.setFiliale(&filiale);
    dlg.setModus(awmFiliale);
    const qint64 geladen = uhr.elapsed();
    dlg.ivBilder->viewport()->installEventFilter(&paint);
    dlg.resize(800, 600);
    dlg.show();
    while (!paint.Fertig && uhr.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    const double erster = RssMB();
    std::printf("names of %d pictures listed: %lld ms\n", dlg.Modell()->rowCount(), geladen);
    std::printf("first screen of the grid painted: %lld ms (limit 300 ms)\n", paint.Zeit);
    std::printf("pictures decoded for it: %d of %d\n", dlg.Modell()->GeleseneDateien(), dlg.Modell()->rowCount());
    std::printf("memory: %.1f MB before, %.1f MB after the first screen (limit 150 MB)\n", vorher, erster);

    // Through the whole folder, a page at a time, letting each page paint.
    QElapsedTimer scroll;
    scroll.start();
    QScrollBar *leiste = dlg.ivBilder->verticalScrollBar();
    double spitze = erster;
    int seiten = 0;
    for (int wert = 0; wert <= leiste->maximum(); wert += qMax(1, leiste->pageStep())) {
        leiste->setValue(wert);
        dlg.ivBilder->viewport()->repaint();
        QApplication::processEvents();
        spitze = qMax(spitze, RssMB());
        ++seiten;
    }
    leiste->setValue(leiste->maximum());
    dlg.ivBilder->viewport()->repaint();
    QApplication::processEvents();
    std::printf("scrolled through %d pages in %lld ms (%.1f ms per page); pictures decoded: %d\n", seiten,
                scroll.elapsed(), seiten ? double(scroll.elapsed()) / seiten : 0.0, dlg.Modell()->GeleseneDateien());
    std::printf("memory while scrolling: at most %.1f MB, at the end %.1f MB\n", spitze, RssMB());
    const bool ok = paint.Zeit < 300 && erster < 150 && spitze < 150;
    std::printf("%s\n", ok ? "within the limits" : "OVER THE LIMITS");
    return ok ? 0 : 1;
}
