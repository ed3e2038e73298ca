// A chain's fleet: sticks on the FTP fixture whose every reply is held 20 ms (a
// modest wide-area round trip), one login each. Prints the time for 20 sticks over
// the time for one, one stick with 10 images, the commands per target, and a run of
// 1000 targets with 4 images each on loopback with its peak memory and the most file
// descriptors open at once.
#include "benchbilder.h"
#include "distribution/ftptestserver.h"
#include "distribution/testumgebung.h"

#include "filialen.h"
#include "ftpclient.h"
#include "sendelauf.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {
double Sekunden(const QElapsedTimer &aUhr) { return double(aUhr.nsecsElapsed()) / 1e9; }

int OffeneDateien() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size()); }

// aAnzahl branches, each with one target of type aTyp on user waage<i> of aServer.
std::vector<TZielAuswahl> Flotte(TFilialen &aFilialen, const TFtpTestServer &aServer, int aAnzahl, TWaagentypen aTyp)
{
    std::vector<TZielAuswahl> r;
    for (int i = 1; i <= aAnzahl; ++i) {
        auto filiale = std::make_unique<TFiliale>();
        filiale->setBezeichnung(QStringLiteral("Filiale %1").arg(i));
        auto ziel = std::make_unique<TFilialZiel>(filiale.get());
        ziel->setBezeichnung(QStringLiteral("Ziel %1").arg(i));
        ziel->setWaageTyp(aTyp);
        ziel->setZielTyp(ztFTP);
        ziel->FTP().SetFTP(QStringLiteral("127.0.0.1"), TFtpTestServer::Benutzer + QString::number(i), TFtpTestServer::Passwort,
                           aServer.Port(), true);
        TFilialZiel *z = filiale->AddZiel(std::move(ziel));
        r.push_back(TZielAuswahl{filiale.get(), {z}});
        aFilialen.AddFiliale(std::move(filiale));
    }
    return r;
}

// Sends aBilder to every target of aAuswahl; the seconds it took, or -1 on a failure.
double Sende(const std::vector<TZielAuswahl> &aAuswahl, const QStringList &aBilder, int aParallel,
             const std::function<void(int, int)> &aFortschritt = {})
{
    TFtpClient ftp;
    TSendeLog log;
    TSendeLauf lauf(ftp, log);
    lauf.setParallel(aParallel);
    if (aFortschritt)
        lauf.setFortschritt(aFortschritt);
    QElapsedTimer uhr;
    uhr.start();
    lauf.SendeFilialen(aAuswahl, [&](TFiliale &, QStringList &aGewaehlt) {
        aGewaehlt = aBilder;
        return true;
    });
    const double s = Sekunden(uhr);
    if (lauf.Fehlgeschlagen() > 0) {
        std::fprintf(stderr, "%s\n", qPrintable(log.Zeilen().filter(QStringLiteral("Fehlgeschlagen")).join(QLatin1Char('\n'))));
        return -1;
    }
    return s;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TTestUmgebung umgebung;
    const QString spieler = umgebung.Home() + QStringLiteral("spieler");
    SchreibeDatei(spieler, QByteArray(200 * 1024, 'p'));
    Einstell->setDiashow(spieler);
    const QStringList zehn = MacheJpegs(umgebung.Ordner(QStringLiteral("quelle")), 10);
    const QStringList vier = zehn.mid(0, 4);

    {
        TFtpTestServer server({}, QStringLiteral("127.0.0.1"), 0, 20, 20);
        if (!server.Laeuft()) {
            std::fprintf(stderr, "FTP server did not start\n");
            return 1;
        }
        TFilialen filialen;
        const std::vector<TZielAuswahl> flotte = Flotte(filialen, server, 20, wtStick);
        // One stick first (its player program then is there, as on a stick in use).
        const double eins = Sende({flotte[0]}, vier, 8);
        const double alle = Sende(flotte, vier, 20);
        const double einsWieder = Sende({flotte[0]}, vier, 8);
        const int befehle = int(server.Journal().size());
        // With the default of 8 at once, 20 sticks go in three rounds: the ratio
        // cannot fall below 3 there, whatever one round costs.
        const double alleAchtZugleich = Sende(flotte, vier, 8);
        if (eins < 0 || alle < 0 || einsWieder < 0 || alleAchtZugleich < 0)
            return 1;
        std::printf("20 sticks, 4 images each, every reply held 20 ms:\n");
        std::printf("  one stick %.2f s, all 20 at once %.2f s, ratio %.2f (target: at most 2.0)\n", einsWieder, alle,
                    alle / einsWieder);
        std::printf("  all 20 with the default of 8 at once %.2f s, ratio %.2f (three rounds of at most 8)\n",
                    alleAchtZugleich, alleAchtZugleich / einsWieder);
        std::printf("  commands per stick over the first three runs: %.1f\n", double(befehle) / 22.0);

        const double zehnBilder = Sende({flotte[1]}, zehn, 8);
        const int vorher = int(server.Journal().size());
        const double zehnWieder = Sende({flotte[1]}, zehn, 8);
        const int nachher = int(server.Journal().size());
        if (zehnBilder < 0 || zehnWieder < 0)
            return 1;
        std::printf("one stick, 10 images, every reply held 20 ms: %.2f s (first send %.2f s; target: at most 0.8 s), "
                    "%d commands\n",
                    zehnWieder, zehnBilder, nachher - vorher);
    }

    {
        constexpr int kZiele = 1000;
        TFtpTestServer server({}, QStringLiteral("127.0.0.1"), 0, 0, kZiele);
        if (!server.Laeuft()) {
            std::fprintf(stderr, "FTP server did not start\n");
            return 1;
        }
        TFilialen filialen;
        const std::vector<TZielAuswahl> flotte = Flotte(filialen, server, kZiele, wtNetz);
        int meisteDateien = 0;
        const int vorher = OffeneDateien();
        const double s = Sende(flotte, vier, 8, [&](int, int) { meisteDateien = std::max(meisteDateien, OffeneDateien()); });
        if (s < 0)
            return 1;
        rusage r{};
        getrusage(RUSAGE_SELF, &r);
        std::printf("%d targets with 4 images each on loopback, 8 at once: %.1f s, peak memory %.0f MB (target: under 300), "
                    "open file descriptors %d before, at most %d during the run\n",
                    kZiele, s, double(r.ru_maxrss) / 1024.0, vorher, meisteDateien);
    }
    return 0;
}
