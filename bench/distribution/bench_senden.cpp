// Sends 30 JPEG files of about 500 KB through a UC3M target to the loopback FTP
// server and uploads the same files with "curl -T" in one process; then sends three
// small files through a Freshbase target in passive and in active mode; then copies
// the large files through a file-system target and with "cp". Prints the times and
// the ratios.
#include "benchbilder.h"
#include "distribution/ftptestserver.h"
#include "distribution/testumgebung.h"

#include "filialen.h"
#include "ftpclient.h"
#include "sende.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

namespace {
constexpr int kBilder = 30;
constexpr int kRunden = 9;

void Leere(const QString &aOrdner)
{
    QDir d(aOrdner);
    for (const QString &f : d.entryList(QDir::Files))
        d.remove(f);
}

double MesseProzess(const QString &aProgramm, const QStringList &aArgumente)
{
    QElapsedTimer uhr;
    uhr.start();
    QProcess p;
    p.start(aProgramm, aArgumente);
    p.waitForFinished(120000);
    const double ms = double(uhr.nsecsElapsed()) / 1e6;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(aProgramm), p.readAllStandardError().constData());
    return ms;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TTestUmgebung umgebung;
    const QString quelle = umgebung.Ordner(QStringLiteral("quelle"));
    const QStringList dateien = MacheJpegs(quelle, kBilder);
    qint64 summe = 0;
    for (const QString &d : dateien)
        summe += QFileInfo(d).size();
    std::printf("%d JPEG files, %.0f KB on average, %.1f MB in all\n", kBilder, double(summe) / kBilder / 1024, double(summe) / 1048576);

    TFtpTestServer server;
    if (!server.Laeuft()) {
        std::fprintf(stderr, "FTP server did not start\n");
        return 1;
    }
    QDir().mkpath(server.Root() + QStringLiteral("in"));
    QDir().mkpath(server.Root() + QStringLiteral("Brennwick"));

    TFiliale filiale;
    TFilialZiel ziel(&filiale);
    ziel.setWaageTyp(wtUC3M);
    ziel.setZielTyp(ztFTP);
    ziel.FTP().SetFTP(QStringLiteral("127.0.0.1"), TFtpTestServer::Benutzer, TFtpTestServer::Passwort, server.Port(), true);
    TFtpClient ftp; // the account is the caller's to set, as the send run does
    ftp.setHost(QStringLiteral("127.0.0.1"));
    ftp.setPort(server.Port());
    ftp.setBenutzer(TFtpTestServer::Benutzer);
    ftp.setPasswort(TFtpTestServer::Passwort);
    ftp.setPassiv(true);
    TSendeLog log;
    TSende sende(ftp, log);
    sende.setSendeBilder(TSendeBilderRec{dateien, {}});

    // Plain PASV into the login folder like the first choice of our client: curl 7.88
    // stalls for about a second before a data connection with EPSV, and again when the
    // URL names a subfolder; either would flatter us.
    QStringList curlArgs{QStringLiteral("-s"), QStringLiteral("-S"), QStringLiteral("--disable-epsv"), QStringLiteral("--user"),
                         TFtpTestServer::Benutzer + QLatin1Char(':') + TFtpTestServer::Passwort, QStringLiteral("-T"),
                         QLatin1Char('{') + dateien.join(QLatin1Char(',')) + QLatin1Char('}'),
                         QStringLiteral("ftp://127.0.0.1:%1/").arg(server.Port())};

    std::vector<double> wir, curl;
    for (int r = 0; r < kRunden; ++r) {
        Leere(server.Root() + QStringLiteral("Brennwick"));
        QElapsedTimer uhr;
        uhr.start();
        if (!sende.ToFTP(ziel)) {
            std::fprintf(stderr, "ToFTP failed: %s\n", qPrintable(log.Zeilen().last()));
            return 1;
        }
        wir.push_back(double(uhr.nsecsElapsed()) / 1e6);
        Leere(server.Root());
        curl.push_back(MesseProzess(QStringLiteral("curl"), curlArgs));
    }
    // curl 7.88 now and then waits a whole second for a data connection that is
    // already up, so its median wanders; the best round is the fair yardstick.
    std::printf("FTP, UC3M target (with listing, job files and AnzBilder.js): best %8.1f ms, median %8.1f ms (%d rounds)\n",
                Bestes(wir), Median(wir), kRunden);
    std::printf("FTP, curl -T --disable-epsv, same files, one process:       best %8.1f ms, median %8.1f ms (%d rounds)\n",
                Bestes(curl), Median(curl), kRunden);
    std::printf("ratio ours / curl: best %.2f, median %.2f\n", Bestes(wir) / Bestes(curl), Median(wir) / Median(curl));

    // Three small files, passive against active: the active data connection must not
    // cost more than the passive one.
    const QString klein = umgebung.Ordner(QStringLiteral("klein"));
    QStringList kleine;
    for (int i = 1; i <= 3; ++i) {
        kleine << klein + QString::asprintf("Klein%d.jpg", i);
        SchreibeDatei(kleine.last(), QByteArray("\xFF\xD8\xFF\xE0\r\n\x00\x10JFIF\r\n\r\n\x00\xFF\xD9\r\n", 22));
    }
    TFilialZiel freshbase(&filiale);
    freshbase.setWaageTyp(wtFreshbase);
    freshbase.setZielTyp(ztFTP);
    sende.setSendeBilder(TSendeBilderRec{kleine, {}});
    Leere(server.Root()); // curl's files would make the first round delete them
    std::vector<double> passiv, aktiv;
    for (int r = 0; r < kRunden; ++r) {
        for (const bool p : {true, false}) {
            ftp.setPassiv(p);
            QElapsedTimer uhr;
            uhr.start();
            if (!sende.ToFTP(freshbase)) {
                std::fprintf(stderr, "ToFTP (%s) failed: %s\n", p ? "passive" : "active", qPrintable(log.Zeilen().last()));
                return 1;
            }
            (p ? passiv : aktiv).push_back(double(uhr.nsecsElapsed()) / 1e6);
        }
    }
    std::printf("FTP, Freshbase target, 3 files of 22 bytes, passive:          best %8.1f ms, median %8.1f ms (%d rounds)\n",
                Bestes(passiv), Median(passiv), kRunden);
    std::printf("FTP, Freshbase target, 3 files of 22 bytes, active:           best %8.1f ms, median %8.1f ms (%d rounds)\n",
                Bestes(aktiv), Median(aktiv), kRunden);
    std::printf("ratio active / passive: best %.2f, median %.2f\n", Bestes(aktiv) / Bestes(passiv), Median(aktiv) / Median(passiv));
    sende.setSendeBilder(TSendeBilderRec{dateien, {}});

    // File copy against cp.
    const QString ordner = umgebung.Ordner(QStringLiteral("ziel"));
    const QString cpOrdner = umgebung.Ordner(QStringLiteral("cp"));
    TFilialZiel netz(&filiale);
    netz.setWaageTyp(wtNetz);
    netz.setZielTyp(ztDatei);
    netz.setZielpfad(ordner);
    std::vector<double> kopie, cp;
    for (int r = 0; r < kRunden; ++r) {
        QElapsedTimer uhr;
        uhr.start();
        sende.ToNetz(netz); // deletes the files of the previous round first
        kopie.push_back(double(uhr.nsecsElapsed()) / 1e6);
        Leere(cpOrdner);
        cp.push_back(MesseProzess(QStringLiteral("cp"), dateien + QStringList{cpOrdner}));
    }
    std::printf("file copy, Netz target (deleting the old files first):      best %8.1f ms, median %8.1f ms (%d rounds)\n",
                Bestes(kopie), Median(kopie), kRunden);
    std::printf("cp of the same files (one process):                          best %8.1f ms, median %8.1f ms (%d rounds)\n",
                Bestes(cp), Median(cp), kRunden);
    std::printf("ratio ours / cp: best %.2f, median %.2f\n", Bestes(kopie) / Bestes(cp), Median(kopie) / Median(cp));
    return 0;
}
