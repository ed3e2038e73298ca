// Running text of the main window: CPU time per second of scrolling, dropped ticks,
// and the cost of parsing, measuring and drawing the date line.
// Usage: bench_marquee [seconds] [picture.png]
#include "pruefpfade.h"
#include "lauftext.h"
#include "meldung.h"
#include "realtimemarquee.h"
#include "simplehtml.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <atomic>
#include <cstdio>

namespace {

// User plus system time of the whole process with all its threads, so work on a timer thread
// counts too. The microseconds are summed before the division and may pass a million: 2 s 300000
// us and 0 s 900000 us give 3.2 s.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The thread timer, counting the callbacks it runs.
class TCountingTimer : public TMarqueeTimer {
public:
    void Start(int aInterval, int aResolution, std::function<void()> aCallback) override
    {
        fTimer.Start(aInterval, aResolution, [this, cb = std::move(aCallback)] {
            // Counted before the callback runs, so a tick that the marquee then skips is included
            // in Calls.
            ++Calls;
            cb();
        });
    }
    void Stop() override { fTimer.Stop(); }
    int MissedPeriods() const override { return fTimer.MissedPeriods(); }
    // Atomic because the timer's callback raises it while the main thread may read it.
    std::atomic<int> Calls{0};

private:
    // Declared after Calls and so destroyed first, while the counter its callback uses still
    // exists.
    TThreadTimer fTimer;
};

// Counts the notices instead of printing them.
class TMelderStill : public TMelder {
public:
    // Registers itself for its own lifetime. The destructor sets the notifier to null and does not
    // bring back an earlier one, so two of these must not overlap.
    TMelderStill() { SetzeMelder(this); }
    ~TMelderStill() override { SetzeMelder(nullptr); }
    void Melde(TMeldungsArt, const QString &) override { ++Anzahl; }
    int Anzahl = 0;
};

} // namespace

// Runs three independent measurements: the single steps for the date line, reading and laying out
// huge files, and at last the live marquee, whose event loop runs for the given number of seconds.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The picture name is the second argument, so giving one means giving the seconds as well.
    const int sekunden = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10;

    // The three items as the main window shows them.
    const QStringList items = TLauftext::Eintraege(QStringLiteral(LUMADECK_SHARE_DIR "/Daten/Laufschrift.dat"),
                                                   QDate::currentDate(), QLocale(QLocale::German, QLocale::Germany));

    // Date line: parse, measure and draw, as preparing the item does.
    {
        TCanvasState state;
        state.Font = TCanvasFont::FromQFont(QApplication::font(), clWindowText);
        state.Brush.Color = clBtnFace;
        const int runden = 2000;
        QElapsedTimer uhr;
        qint64 parse = 0, measure = 0, draw = 0;
        // The clock restarts for each of the three steps and the sums are kept apart. A parse sum
        // of 100,000,000 ns over 2000 rounds prints as 50 us.
        for (int i = 0; i < runden; ++i) {
            uhr.start();
            // The date line is the third item; at() requires that the list has at least three.
            TSimpleHTML doc(items.at(2));
            parse += uhr.nsecsElapsed();
            uhr.start();
            TSimpleCanvas messen;
            // Measuring and drawing use the same state. With another font, the image made to the
            // measured size would not fit the text.
            messen.State = state;
            const QSize size = doc.Extend(messen);
            measure += uhr.nsecsElapsed();
            uhr.start();
            QImage bild(size, QImage::Format_RGB32);
            bild.fill(Qt::lightGray);
            QPainter painter(&bild);
            TSimpleCanvas canvas(&painter);
            canvas.State = state;
            doc.Draw(canvas, bild.rect());
            draw += uhr.nsecsElapsed();
            // Saved in the first round, after the drawing time has been taken, so writing the file
            // is not counted. "band.png" becomes "band-datum.png", which leaves the plain name for
            // the marquee's picture.
            if (i == 0 && argc > 2)
                bild.save(QString::fromLocal8Bit(argv[2]).replace(QStringLiteral(".png"), QStringLiteral("-datum.png")));
        }
        std::printf("date line: parse %.1f us, measure %.1f us, draw %.1f us, total %.3f ms per run (%d runs)\n",
                    parse / 1e3 / runden, measure / 1e3 / runden, draw / 1e3 / runden,
                    (parse + measure + draw) / 1e6 / runden, runden);
    }

    // A "Laufschrift.dat" of 10 and 100 MB: reading the items and laying them out in
    // a marquee, as the main window does at start.
    for (const int megabytes : {10, 100}) {
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("Laufschrift.dat"));
        {
            QFile f(datei);
            if (!f.open(QIODevice::WriteOnly))
                return 1;
            f.write("[Lauftext]\r\nTextAnzahl=1\r\nText1Text=Angebot\r\nBrennwickText=");
            // One piece is 23 bytes x 32768 = 753,664 bytes. Whole pieces are written until the
            // size is reached, so 10 MB takes 14 of them and the file comes out slightly larger.
            const QByteArray stueck = QByteArray("Frische <b>Brezeln</b> ").repeated(1 << 15);
            for (qint64 n = 0; n < qint64(megabytes) << 20; n += stueck.size())
                f.write(stueck);
            f.write("\r\n");
        }
        // A new one for each file size, so the printed count of notices starts at 0.
        TMelderStill still;
        QElapsedTimer uhr;
        uhr.start();
        const QStringList gross = TLauftext::Eintraege(datei, QDate::currentDate(), QLocale(QLocale::German));
        const qint64 lesen = uhr.nsecsElapsed();
        TRealTimeMarquee band;
        band.resize(1280, 86);
        band.Items()->BeginUpdate();
        for (const QString &text : gross) {
            TMarqueeItem *item = band.Items()->Add();
            item->setText(text);
            item->setStyle(msHTML);
        }
        band.Items()->EndUpdate();
        // Restarted after the items were added, so the second figure covers the Size() calls
        // alone.
        uhr.start();
        int breite = 0;
        for (int i = 0; i < band.Items()->Count(); ++i)
            breite += band.Items()->Items(i)->Size().width();
        const qint64 auslegen = uhr.nsecsElapsed();
        std::printf("Laufschrift.dat of %d MB: read %.1f ms, laid out %.1f ms (items %lld characters, %d px wide, "
                    "%d notice)\n",
                    megabytes, lesen / 1e6, auslegen / 1e6, qlonglong(gross.join(QString()).size()), breite,
                    still.Anzahl);
    }

    TRealTimeMarquee marquee;
    auto timer = std::make_unique<TCountingTimer>();
    // Taken before the timer is moved into the marquee, which owns it from then on. The pointer is
    // for reading the counter and must not be deleted.
    TCountingTimer *zaehler = timer.get();
    marquee.setTimer(std::move(timer));
    marquee.resize(1280, 86);
    marquee.Items()->BeginUpdate();
    for (const QString &text : items) {
        TMarqueeItem *item = marquee.Items()->Add();
        item->setText(text);
        item->setStyle(msHTML);
    }
    marquee.Items()->EndUpdate();
    marquee.show();
    for (int i = 0; i < marquee.Items()->Count(); ++i)
        marquee.Items()->Items(i)->Size(); // laid out once, before the clock starts

    marquee.setActive(true);
    // Read after the start, so the cost of activating the marquee stays out of the result.
    const double cpuStart = CpuSeconds();
    QElapsedTimer wand;
    wand.start();
    // The precise type avoids the tolerance of Qt's coarse timers. The lambda may capture locals
    // by reference because it runs inside exec(), before main leaves.
    QTimer::singleShot(sekunden * 1000, Qt::PreciseTimer, &app, [&] {
        // A picture of the band at the end, when a file name is given.
        if (argc > 2)
            marquee.grab().save(QString::fromLocal8Bit(argv[2]));
        app.quit();
    });
    app.exec();
    // Wall and CPU time are both read before the marquee is stopped, so stopping it does not
    // count.
    const double wall = wand.elapsed() / 1000.0;
    const double cpu = CpuSeconds() - cpuStart;
    marquee.setActive(false);

    const int ticks = zaehler->Calls.load();
    // Based on the measured time and not the requested one: 10.01 s at an interval of 20 ms would
    // give 500.5, cut to 500.
    const int erwartet = int(wall * 1000 / marquee.Interval());
    std::printf("marquee 1280x86, 3 HTML items, interval %d ms, step %d: %.1f s scrolled\n", marquee.Interval(),
                marquee.Step(), wall);
    // For example, 0.25 s of CPU time over 10 s is 25 ms per second, or 2.50 % of a core.
    std::printf("CPU %.1f ms per second of scrolling (%.2f %% of one core)\n", cpu * 1000 / wall, cpu * 100 / wall);
    std::printf("ticks run %d of %d periods, skipped %d (busy lock or late timer), loops ended %d\n", ticks,
                erwartet, marquee.SkippedTicks(), marquee.LoopCount());
    return 0;
}
