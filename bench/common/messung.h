#pragma once
// What the benchmarks share: the offscreen platform, the size argument, the figures
// of a series of runs and the memory the process holds.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

// Windows are drawn offscreen unless the caller chose a platform.
inline void Offscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The first command-line argument as a count, at least aMindestens; aVorgabe without one.
inline int Anzahl(int argc, char **argv, int aVorgabe, int aMindestens = 1)
{
    return argc > 1 ? std::max(aMindestens, std::atoi(argv[1])) : aVorgabe;
}

inline double Median(std::vector<double> a)
{
    std::sort(a.begin(), a.end());
    return a[a.size() / 2];
}

inline double Bestes(const std::vector<double> &a) { return *std::min_element(a.begin(), a.end()); }

// The memory the process holds now (resident set), in MB; -1 when unknown.
inline double RssMB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> teile = f.readAll().split(' ');
    return teile.size() > 1 ? teile[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : -1;
}

// The most memory the process has held so far, in KB.
inline long SpitzeKB()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}
