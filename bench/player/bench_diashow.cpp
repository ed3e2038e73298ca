// Switches the slide show through 50 full-HD JPEG files and prints the median switch
// time (load, fit, paint) and the peak memory, which must not grow with the files.
#include "diashowwnd.h"
#include "player/testbilder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Returns the number behind a field name of the status file, or -1 if the file or the field is not
// there. From "VmHWM:   153600 kB" the prefix is cut, the blanks are trimmed and the first word
// gives 153600.
long StatusKb(const char *aFeld)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &zeile : status.readAll().split('\n'))
        if (zeile.startsWith(aFeld))
            return zeile.mid(qstrlen(aFeld)).trimmed().split(' ').first().toLong();
    return -1;
}

// Resets VmHWM to the current size, so the figure covers only what follows.
bool SetzeSpitzeZurueck()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Sorts its own copy, so the caller's list keeps its order. It needs at least one value; with 100
// values it returns the mean of those at index 49 and 50.
double Median(std::vector<double> aWerte)
{
    std::sort(aWerte.begin(), aWerte.end());
    const size_t n = aWerte.size();
    return n % 2 ? aWerte[n / 2] : (aWerte[n / 2 - 1] + aWerte[n / 2]) / 2;
}
} // namespace

int main(int argc, char *argv[])
{
    // A platform set from outside is kept. The choice has to come before QApplication, which loads
    // the platform plugin when constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kDateien = 50;

    QTemporaryDir ordner;
    // The two-digit padding gives Bild01.jpg to Bild50.jpg, so order by name is also order by
    // number.
    for (int n = 1; n <= kDateien; ++n)
        if (!SchreibeFotoJpeg(ordner.filePath(QStringLiteral("Bild%1.jpg").arg(n, 2, 10, QLatin1Char('0'))), n)) {
            std::fprintf(stderr, "Bild %d konnte nicht geschrieben werden\n", n);
            return 1;
        }

    TDiashowWnd wnd({QStringLiteral("/Pfad=") + ordner.path(), QStringLiteral("/Zeit=1")}, QString(), ordner.path(), false);
    wnd.resize(1920, 1080);
    wnd.show();
    // Lets the window handle its first events before the peak is reset, so they stay out of the
    // later figures.
    QApplication::processEvents();
    const bool zurueck = SetzeSpitzeZurueck();
    const long vorher = StatusKb("VmHWM:");

    std::vector<double> zeiten;
    long nach10 = 0;
    QElapsedTimer uhr;
    // Twice as many switches as files, so the last memory reading also covers switches beyond the
    // file count.
    for (int i = 0; i < 2 * kDateien; ++i) {
        uhr.start();
        // Called directly, so no waiting time enters the sample.
        wnd.Timer1Timer();
        // repaint() paints before it returns, while update() would leave the painting to an event
        // loop that does not run here.
        wnd.pbVorschau()->repaint();
        zeiten.push_back(double(uhr.nsecsElapsed()) / 1e6);
        if (i == 9)
            nach10 = StatusKb("VmHWM:");
    }
    const long nachAllen = StatusKb("VmHWM:");

    QTextStream aus(stdout);
    aus << "bench_diashow: " << kDateien << " JPEG files 1920x1080, " << zeiten.size() << " switches, paint area "
        << wnd.pbVorschau()->width() << "x" << wnd.pbVorschau()->height() << "\n";
    aus << "  median switch time: " << QString::number(Median(zeiten), 'f', 1) << " ms (min "
        << QString::number(*std::min_element(zeiten.begin(), zeiten.end()), 'f', 1) << ", max "
        << QString::number(*std::max_element(zeiten.begin(), zeiten.end()), 'f', 1) << ")\n";
    aus << "  peak memory (VmHWM): " << vorher / 1024 << " MiB before the show" << (zurueck ? "" : " (not reset)")
        << ", " << nach10 / 1024 << " MiB after 10 switches, " << nachAllen / 1024 << " MiB after "
        << zeiten.size() << " switches\n";
    return 0;
}
