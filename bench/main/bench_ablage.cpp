// Image management on 1000 image sets: archiving them all and restoring them, exporting
// 1000 images, and the image choice dialog's first screen. Prints the times.
//   bench_ablage [IMAGE_SETS]
#include "ablagelauf.h"
#include "bildsaetze.h"
#include "common/messung.h"
#include "bilderwahldlg.h"
#include "einstell.h"
#include "exportdlg.h"
#include "ersterpaint.h"
#include "main/testhome.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

using testhome::Thumbnails;

// The phases build on each other: image choice and export need the full branch, archiving empties
// it, restoring fills it again for the start-up check, and the broken run at the end leaves
// something to repair.
int main(int argc, char **argv)
{
    Offscreen();
    QApplication app(argc, argv);
    const int anzahl = Anzahl(argc, argv, 1000);

    QTemporaryDir home;
    QElapsedTimer uhr;
    uhr.start();
    testhome::Baue(home.path(), {{QStringLiteral("Gross"), anzahl}}, {{QStringLiteral("Sommer"), 0}});
    std::printf("fixture: %d image sets made in %lld ms\n", anzahl, uhr.elapsed());
    // filiale and ablage below refer to objects reached through this one, so they may be used
    // until it is deleted at the end.
    Einstell = new TEinstell();
    TFiliale &filiale = *Einstell->Filialen()->Filialen()[0];
    TAblage &ablage = *Einstell->Ablagen()->Ablagen()[0];
    // Collected once while the branch is full; export, archiving and the interrupted run all use
    // this list.
    QStringList bilder;
    for (const QString &t : Thumbnails(filiale.Thumbnailpfad()))
        bilder << TTools::BildnameAusThumbnailname(t, filiale.Bilderpfad());

    // Image choice first (the branch still holds every set).
    {
        // Declared before the dialog, so the filter outlives the viewport it watches.
        TErsterPaint paint;
        paint.Uhr = &uhr;
        // Restarted before the constructor, so building and filling the dialog count towards the
        // first screen.
        uhr.restart();
        TBilderwahlDlg dlg;
        dlg.setFiliale(&filiale);
        dlg.setTyp(ttExport);
        // Installed before show(), otherwise the first paint could be missed.
        dlg.lbBilder->viewport()->installEventFilter(&paint);
        dlg.show();
        // The filter notes the time from a zero timer, which needs this event processing to fire.
        // The 60 second bound ends the wait if no paint arrives.
        while (!paint.Fertig && uhr.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        std::printf("image choice on %d images, first screen painted: %lld ms (limit 300 ms)\n",
                    int(dlg.Bilder().size()), paint.Zeit);
    }

    // Export through the dialog's run.
    {
        QTemporaryDir ziel;
        TExportDlg dlg;
        dlg.setFiliale(&filiale);
        dlg.setBilder(bilder);
        dlg.setZiel(ziel.path());
        uhr.restart();
        const bool ok = dlg.Exportiere();
        std::printf("export of %d images: %lld ms (limit 3000 ms)%s\n", int(bilder.size()), uhr.elapsed(),
                    ok ? "" : " FAILED");
    }

    TAblageLauf lauf;
    uhr.restart();
    const TLaufErgebnis ab = lauf.Ablegen(*Einstell->Filialen(), filiale, *Einstell->Ablagen(), ablage, bilder);
    const qint64 ablegen = uhr.elapsed();
    // Restoring starts from the archive's own thumbnails, so they are listed after archiving. The
    // listing falls between the two measurements and counts in neither.
    const QStringList thumbs = Thumbnails(ablage.Pfade().Thumbnail);
    uhr.restart();
    const TLaufErgebnis zurueck = lauf.Zurueckholen(*Einstell->Filialen(), filiale, *Einstell->Ablagen(), ablage, thumbs);
    const qint64 zurueckholen = uhr.elapsed();
    std::printf("archiving %d sets (rename): %lld ms\n", ab.Verschoben, ablegen);
    std::printf("restoring %d sets (rename): %lld ms\n", zurueck.Verschoben, zurueckholen);
    std::printf("both runs: %lld ms (limit 2000 ms); counts match folders: %s\n", ablegen + zurueckholen,
                filiale.Bilder() == TAblageLauf::ZaehleBilder(filiale.Bilderpfad())
                        && ablage.Bilder() == TAblageLauf::ZaehleBilder(ablage.Pfad())
                    ? "yes"
                    : "NO");

    // The start-up check: with nothing to repair, as at every start, and after an
    // archive run over every set that stopped half way (its journal left behind).
    uhr.restart();
    TBildsaetze::Startpruefung(*Einstell->Filialen(), *Einstell->Ablagen());
    std::printf("start-up check on %d sets, nothing to repair: %lld ms\n", anzahl, uhr.elapsed());
    QStringList namen;
    for (const QString &b : bilder)
        namen << TBildsaetze::Basisname(b);
    int schritte = 0;
    // With 1000 sets this is 2001, so the hook lets 2000 steps pass and throws at the next.
    const int halt = 2 * int(namen.size()) + 1; // the journal, then half the sets' files
    TBildsaetze::setSchrittHaken([&schritte, halt] {
        if (++schritte == halt)
            throw std::runtime_error("Abbruch");
    });
    try {
        TBildsaetze::Verschiebe(filiale.Bilderpfad(), ablage.Pfade().Bilder, namen);
    } catch (const std::runtime_error &) {
    }
    // The hook refers to the local counter and would otherwise stay installed during the repair.
    TBildsaetze::setSchrittHaken({});
    uhr.restart();
    TBildsaetze::Startpruefung(*Einstell->Filialen(), *Einstell->Ablagen());
    std::printf("start-up repair after an archive run of %d sets cut off half way: %lld ms; counts %d + %d\n",
                int(namen.size()), uhr.elapsed(), filiale.Bilder(), ablage.Bilder());
    delete Einstell;
    Einstell = nullptr;
    // The exit code reflects the archive and restore runs; the results of export and repair appear
    // just in the output.
    return ab.Vollstaendig() && zurueck.Vollstaendig() ? 0 : 1;
}
