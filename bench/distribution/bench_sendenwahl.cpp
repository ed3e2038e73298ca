// The send window against the windowless send run: the same 30 JPEG files of about
// 500 KB to a UC3M target on the loopback FTP server, once through TSendenWahlWnd
// (offscreen, log view shown) and once through TSendeLauf alone. Then the FTP
// browser lists a folder of 10 000 entries, and the windowless run goes once with
// and once without the check of what arrived, at loopback speed and over a server
// throttled to 100 Mbit/s. Prints the times and the ratios.
#include "benchbilder.h"
#include "distribution/ftptestserver.h"
#include "distribution/testumgebung.h"

#include "filialen.h"
#include "ftpclient.h"
#include "ftpviewer.h"
#include "sendelauf.h"
#include "sendenwahlmodell.h"
#include "sendenwahlwnd.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <cstdio>

namespace {
constexpr int kBilder = 30;
// An odd number of rounds gives a true median, the sixth of the 11 sorted times.
constexpr int kRunden = 11;
constexpr int kEintraege = 10000;

double Ms(const QElapsedTimer &aUhr) { return double(aUhr.nsecsElapsed()) / 1e6; }
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TTestUmgebung umgebung;
    const QStringList dateien = MacheJpegs(umgebung.Ordner(QStringLiteral("quelle")), kBilder);

    TFtpTestServer server;
    if (!server.Laeuft()) {
        std::fprintf(stderr, "FTP server did not start\n");
        return 1;
    }
    QDir().mkpath(server.Root() + QStringLiteral("in"));

    TFilialen filialen;
    auto filiale = std::make_unique<TFiliale>();
    filiale->setBezeichnung(QStringLiteral("Filiale"));
    filiale->setAktiv(true);
    auto ziel = std::make_unique<TFilialZiel>(filiale.get());
    ziel->setBezeichnung(QStringLiteral("Waage"));
    ziel->setAktiv(true);
    ziel->setWaageTyp(wtUC3M);
    ziel->setZielTyp(ztFTP);
    ziel->FTP().SetFTP(QStringLiteral("127.0.0.1"), TFtpTestServer::Benutzer, TFtpTestServer::Passwort, server.Port(), true);
    // Plain pointers to the branch and its target are kept before ownership moves into the list.
    // The send runs below use them, so filialen must outlive those runs.
    TFiliale *f = filiale.get();
    TFilialZiel *z = f->AddZiel(std::move(ziel));
    filialen.AddFiliale(std::move(filiale));
    // The window and the windowless run both get their pictures from this callback, so they send
    // the same files. It holds dateien by reference.
    const auto wahl = [&dateien](TFiliale &, QStringList &aBilder) {
        aBilder = dateien;
        return true;
    };

    TSendenWahlWnd fenster(filialen, {[&wahl](QWidget *, TFiliale *aFiliale, QStringList &aBilder) { return wahl(*aFiliale, aBilder); }, {}});
    fenster.Modell()->MarkiereAlle(true);
    fenster.show();
    // The first showing and painting of the window is worked off here, so it does not count
    // towards the first round.
    QApplication::processEvents();
    TFtpClient ftp;
    TSendeLog log;
    TSendeLauf lauf(ftp, log);

    std::vector<double> ohne, mit;
    // Both ways are measured in turn within each round, so that a slow phase of the machine hits
    // both series and the ratio stays meaningful.
    for (int r = 0; r < kRunden; ++r) {
        QElapsedTimer uhr;
        uhr.start();
        lauf.SendeFilialen({TZielAuswahl{f, {z}}}, wahl);
        ohne.push_back(Ms(uhr));
        uhr.restart();
        fenster.btnSendenClick();
        // Still inside the timed part: repaints and log updates the send left in the event queue
        // belong to the cost of the window.
        QApplication::processEvents();
        mit.push_back(Ms(uhr));
    }
    if (lauf.Fehlgeschlagen() || fenster.Lauf().Fehlgeschlagen()) {
        std::fprintf(stderr, "a send failed:\n%s\n", qPrintable(fenster.Log().Zeilen().join(QLatin1Char('\n'))));
        return 1;
    }
    std::printf("%d JPEG files to a UC3M target by FTP (%d rounds)\n", kBilder, kRunden);
    std::printf("send run without window:            best %8.1f ms, median %8.1f ms\n", Bestes(ohne), Median(ohne));
    std::printf("send window (offscreen, log shown): best %8.1f ms, median %8.1f ms\n", Bestes(mit), Median(mit));
    // Best is divided by best and median by median; 440 ms against 400 ms gives 1.10, just within
    // the target.
    std::printf("ratio window / windowless: best %.2f, median %.2f (target: at most 1.10)\n", Bestes(mit) / Bestes(ohne),
                Median(mit) / Median(ohne));

    // The check after the send: the same run with the check switched off, on the
    // loopback server at full speed and on one that carries 100 Mbit/s, as a shop's
    // network would.
    const auto pruefung = [&](const char *aStrecke, int aRunden) {
        std::vector<double> mitPruefung, ohnePruefung;
        for (int r = 0; r < aRunden; ++r) {
            for (const bool pruefen : {true, false}) {
                // The setting lives in the global Einstell object, so it is switched before the
                // clock starts and holds for the one run that follows.
                Einstell->setPruefeNachSenden(pruefen);
                QElapsedTimer uhr;
                uhr.start();
                lauf.SendeFilialen({TZielAuswahl{f, {z}}}, wahl);
                (pruefen ? mitPruefung : ohnePruefung).push_back(Ms(uhr));
            }
        }
        // The last round leaves the check off; it is switched on again for whatever runs next.
        Einstell->setPruefeNachSenden(true);
        std::printf("%s: send run with the check of what arrived: best %8.1f ms, median %8.1f ms\n", aStrecke,
                    Bestes(mitPruefung), Median(mitPruefung));
        std::printf("%s: send run without the check:              best %8.1f ms, median %8.1f ms\n", aStrecke,
                    Bestes(ohnePruefung), Median(ohnePruefung));
        // The ratio less one, in percent: 420 ms against 400 ms gives +5.0 %. The sign is printed
        // too, as noise can make the checked run the faster one.
        std::printf("%s: added by the check: best %+.1f %%, median %+.1f %% (target: at most 5 %%)\n", aStrecke,
                    (Bestes(mitPruefung) / Bestes(ohnePruefung) - 1) * 100,
                    (Median(mitPruefung) / Median(ohnePruefung) - 1) * 100);
        return !lauf.Fehlgeschlagen();
    };
    if (!pruefung("loopback", kRunden))
        return 1;
    {
        // 12 500 000 bytes a second times 8 bits make the 100 Mbit/s of the label.
        TFtpTestServer langsam({QStringLiteral("link-rate=12500000")});
        // This server has a root of its own, so the folder made on the first server has to be made
        // here again.
        QDir().mkpath(langsam.Root() + QStringLiteral("in"));
        // The send run takes the account from the target, so pointing the target at the other port
        // is enough to redirect it.
        z->FTP().SetFTP(QStringLiteral("127.0.0.1"), TFtpTestServer::Benutzer, TFtpTestServer::Passwort, langsam.Port(), true);
        // A server that did not start ends the expression before anything is sent. Three rounds
        // are enough on the slow link; the median is the second of them.
        const bool ok = langsam.Laeuft() && pruefung("100 Mbit/s", 3);
        // Pointed back before the throttled server goes out of scope and before a failure is
        // handled, since the FTP browser below takes its account from this same target.
        z->FTP().SetFTP(QStringLiteral("127.0.0.1"), TFtpTestServer::Benutzer, TFtpTestServer::Passwort, server.Port(), true);
        if (!ok) {
            std::fprintf(stderr, "the send over the throttled server failed\n");
            return 1;
        }
    }

    // The FTP browser on a folder of 10 000 files.
    const QString viele = server.Root() + QStringLiteral("viele/");
    QDir().mkpath(viele);
    // The names run from Datei00000.jpg to Datei09999.jpg and the sizes from 0 to 96 bytes, so
    // some files, such as numbers 0 and 97, are empty.
    for (int i = 0; i < kEintraege; ++i)
        SchreibeDatei(viele + QString::asprintf("Datei%05d.jpg", i), QByteArray(i % 97, 'x'));
    TFTPViewer viewer;
    viewer.setFTP(z->FTP());
    viewer.show();
    std::vector<double> liste;
    for (int r = 0; r < kRunden; ++r) {
        QElapsedTimer uhr;
        uhr.start();
        viewer.ZeigeOrdner(QStringLiteral("viele"));
        QApplication::processEvents();
        liste.push_back(Ms(uhr));
        // A listing that is incomplete would look fast, so every round must show exactly the
        // number of files created, with no extra row.
        if (viewer.Liste()->topLevelItemCount() != kEintraege) {
            std::fprintf(stderr, "listing shows %d entries\n", viewer.Liste()->topLevelItemCount());
            return 1;
        }
        // Back to the starting folder so that the next round enters the same way; the time has
        // already been taken, so this step is not counted.
        viewer.Zurueck();
    }
    std::printf("FTP browser, folder of %d files (CWD, MLSD, PWD, list filled): best %6.1f ms, median %6.1f ms "
                "(target: under 500 ms)\n",
                kEintraege, Bestes(liste), Median(liste));
    return 0;
}
