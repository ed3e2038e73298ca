// Helper of tst_bildsatzabbruch: starts like the program on a program folder (so the
// start-up repair of the main window runs), then runs one operation over every image set of the first
// branch or of the first archive and kills itself (SIGKILL) just before the K-th
// change on disk. Without a kill it prints "Schritte: n", the number of changes.
//   bildsatzabbruch HOME ablegen|zurueckholen|kopieren|loeschen|speichern|exportieren K
#include "ablagelauf.h"
#include "bildsaetze.h"
#include "einstell.h"
#include "exportdlg.h"
#include "graphobjekte.h"
#include "main/testhome.h"
#include "programmpfad.h"
#include "simplegraph.h"
#include "speichern.h"
#include "tools.h"

#include <QApplication>
#include <QDir>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
using testhome::Thumbnails;

QStringList Bilder(const TFiliale &aFiliale)
{
    QStringList l;
    for (const QString &t : Thumbnails(aFiliale.Thumbnailpfad()))
        l << TTools::BildnameAusThumbnailname(t, aFiliale.Bilderpfad());
    return l;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString home = QString::fromLocal8Bit(argv[1]);
    const QString art = QString::fromLatin1(argv[2]);
    const long halt = argc > 3 ? std::atol(argv[3]) : -1;
    SetzeProgrammOrdner(home);
    RegistriereBrennwickKlassen();
    // The program's start: the settings, then the check of the image sets.
    Einstell = new TEinstell();
    TBildsaetze::Startpruefung(*Einstell->Filialen(), *Einstell->Ablagen());
    TFilialen &filialen = *Einstell->Filialen();
    TAblagen &ablagen = *Einstell->Ablagen();
    TFiliale &markt = *filialen.Filialen()[0];
    TFiliale &mitte = *filialen.Filialen()[1];
    TAblage &sommer = *ablagen.Ablagen()[0];

    long schritte = 0;
    TBildsaetze::setSchrittHaken([&schritte, halt] {
        if (schritte++ == halt)
            ::kill(::getpid(), SIGKILL);
    });
    if (art == QLatin1String("ablegen")) {
        TAblageLauf().Ablegen(filialen, markt, ablagen, sommer, Bilder(markt));
    } else if (art == QLatin1String("zurueckholen")) {
        TAblageLauf().Zurueckholen(filialen, markt, ablagen, sommer, Thumbnails(sommer.Pfade().Thumbnail));
    } else if (art == QLatin1String("kopieren")) {
        for (const QString &b : Bilder(markt))
            TBildsaetze::Kopiere(markt.Bilderpfad(), mitte.Bilderpfad(), {TBildsaetze::Basisname(b)});
    } else if (art == QLatin1String("loeschen")) {
        for (const QString &t : Thumbnails(markt.Thumbnailpfad()))
            TBildsaetze::LoescheBildDateien(t, markt);
    } else if (art == QLatin1String("speichern")) {
        TFilialeAblage fa;
        fa.Filiale = &markt;
        fa.FilialId = 0;
        for (const QString &b : Bilder(markt)) {
            TSimpleGraph graph;
            graph.LoadFromFile(home + QStringLiteral("/Vorlage.ftv"));
            TSpeicherPipeline pipeline(graph);
            pipeline.setPause(0);
            TEditorZustand zustand;
            pipeline.Speichere(markt.Bilderpfad() + TTools::Bildernamen(b).FTV, fa, zustand);
        }
    } else if (art == QLatin1String("exportieren")) {
        TExportDlg dlg;
        dlg.setFiliale(&markt);
        dlg.setBilder(Bilder(markt));
        dlg.setZiel(home + QStringLiteral("/Export"));
        if (!dlg.Exportiere())
            return 1;
    } else {
        return 2;
    }
    TBildsaetze::setSchrittHaken({});
    std::printf("Schritte: %ld\n", schritte);
    delete Einstell;
    Einstell = nullptr;
    return 0;
}
