// Reads and saves a branch list of 500 branches with 20 targets each, and the
// settings file, and prints the processor times (median of several runs).
#include "einstell.h"
#include "filialen.h"
#include "programmpfad.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {
// Reads the CPU clock of the whole process, so the time of all its threads adds up while sleeping
// or waiting for the disk adds nothing. Seconds and nanoseconds are joined into milliseconds: 2 s
// and 500000 ns give 2000.5.
double CpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Median of the processor time of several runs: other work on the machine does not count.
double MedianMs(int aLaeufe, const std::function<void()> &aArbeit)
{
    std::vector<double> zeiten;
    for (int i = 0; i < aLaeufe; ++i) {
        const double start = CpuMs();
        aArbeit();
        zeiten.push_back(CpuMs() - start);
    }
    std::sort(zeiten.begin(), zeiten.end());
    // The middle of the sorted times: index 3 of 7, index 0 of a single run, the upper of the two
    // middle ones for an even count. aLaeufe must be at least 1, as an empty vector has no element
    // to return.
    return zeiten[zeiten.size() / 2];
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
    const QString pfad = dir.path() + "/Filialen/";
    QDir().mkpath(pfad);

    TFilialen liste;
    liste.setBilderpfad(pfad);
    liste.setDatenpfad(pfad);
    for (int i = 1; i <= 500; ++i) {
        auto f = std::make_unique<TFiliale>();
        f->setNr(i);
        f->setBezeichnung(QString("Filiale %1 Süd").arg(i));
        f->setBilderpfad(pfad + QString("F%1/").arg(i));
        f->setAktiv(true);
        f->setMaxBilder(30);
        for (int j = 1; j <= 20; ++j) {
            auto z = std::make_unique<TFilialZiel>(nullptr);
            z->setNr(j);
            z->setBezeichnung(QString("Waage %1").arg(j));
            z->setWaageTyp(TWaagentypen(j % 6));
            z->setZielTyp(j % 2 ? ztFTP : ztDatei);
            z->FTP().SetFTP(QString("10.%1.%2.1").arg(i % 250).arg(j), "waage", "geheim", 21, true);
            z->setIP(z->FTP().Host());
            f->AddZiel(std::move(z));
        }
        liste.AddFiliale(std::move(f));
    }

    // "--profil": one save and one read only, for a profiler.
    const bool profil = app.arguments().contains("--profil");
    const int laeufe = profil ? 1 : 7;
    // Saving is measured first because the reading below needs the file it leaves behind.
    const double speichern = MedianMs(profil ? 1 : 5, [&] {
        // Marked as changed in every run, so each save starts from the same state and not only the
        // first.
        liste.setGeaendert(true);
        liste.SpeichereFilialen();
    });
    const double lesen = MedianMs(laeufe, [&] { liste.LeseFilialen(); });
    const qint64 groesse = QFileInfo(liste.DateiName()).size();

    if (profil) {
        std::printf("LeseFilialen %.2f ms, SpeichereFilialen %.2f ms\n", lesen, speichern);
        return 0;
    }
    SetzeProgrammOrdner(dir.path());
    // Each run covers building the settings object and destroying it again.
    const double einstellLesen = MedianMs(7, [] { TEinstell e; });
    TEinstell e;
    const double einstellSpeichern = MedianMs(7, [&] { e.Save2Ini(); });

    std::printf("Filialen.dat: 500 branches x 20 targets, %lld bytes, %d branches read\n", groesse, liste.Anzahl());
    std::printf("  LeseFilialen       median %8.2f ms  (limit 100 ms)\n", lesen);
    std::printf("  SpeichereFilialen  median %8.2f ms\n", speichern);
    std::printf("Lumadeck.ini\n");
    std::printf("  TEinstell (read)   median %8.2f ms\n", einstellLesen);
    std::printf("  Save2Ini           median %8.2f ms\n", einstellSpeichern);
    // Only the median for reading the branch list decides the exit code; the other three times are
    // just printed.
    return lesen < 100.0 ? 0 : 1;
}
