// Sweeps 127.0.0.0/24 with lumadeck-netscan (one pyftpdlib server on 127.0.0.2) and
// prints the median wall time of several runs. Loopback only.
#include "distribution/ftptestserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

// Sets up one server and one pair of input files, then starts the scanner as a new process for
// each run, so its start-up counts in the sample.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TFtpTestServer server({}, QStringLiteral("127.0.0.2"));
    if (!server.Laeuft()) {
        std::fprintf(stderr, "FTP server did not start\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString p = dir.path() + QStringLiteral("/");
    QFile anfrage(p + QStringLiteral("networkmap.xml"));
    anfrage.open(QIODevice::WriteOnly);
    anfrage.write("<scaledata/>");
    // Closing writes out the buffered text before the scanner opens the file; the same holds for
    // the ini file below.
    anfrage.close();
    QFile ini(p + QStringLiteral("UCTrans.ini"));
    ini.open(QIODevice::WriteOnly);
    // The port is taken from the running server, so the scanner learns it from this file.
    ini.write(QStringLiteral("[Host]\r\nsNetmapHostAddress=127.0.0.0\r\n[Netscan]\r\nPort=%1\r\n").arg(server.Port()).toUtf8());
    ini.close();
    std::vector<double> zeiten;
    for (int lauf = 0; lauf < 5; ++lauf) {
        QElapsedTimer uhr;
        uhr.start();
        QProcess scan;
        // Each option and its path form a single argument without a space between them.
        scan.start(QStringLiteral(LUMADECK_BIN_DIR "/lumadeck-netscan"),
                   {QStringLiteral("-i") + p + QStringLiteral("networkmap.xml"), QStringLiteral("-o") + p + QStringLiteral("antwort_networkmap.xml"),
                    QStringLiteral("-n") + p + QStringLiteral("UCTrans.ini")});
        // One failed or hanging run ends the benchmark, so the median rests on complete sweeps.
        if (!scan.waitForFinished(60000) || scan.exitCode() != 0) {
            std::fprintf(stderr, "scan failed\n");
            return 1;
        }
        zeiten.push_back(double(uhr.nsecsElapsed()) / 1e6);
    }
    // Five samples, so the median is at index 2.
    std::sort(zeiten.begin(), zeiten.end());
    std::printf("lumadeck-netscan sweep of 127.0.0.0/24 (254 addresses, 1 device): median %.0f ms "
                "(min %.0f, max %.0f) [target < 3000 ms]\n",
                zeiten[zeiten.size() / 2], zeiten.front(), zeiten.back());
    return 0;
}
