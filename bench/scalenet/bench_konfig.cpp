// Fills the configuration dialog's tree for 500 branches with 20 targets each and
// selects the last target by name; prints the median wall time of several runs.
#include "filialen.h"
#include "konfigdlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

// Builds the list and shows the dialog once, then refills the same tree in each run, so the
// figures leave out creating the data and the window.
int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    TFilialen liste;
    liste.setDatenpfad(dir.path() + QStringLiteral("/"));
    for (int i = 1; i <= 500; ++i) {
        auto f = std::make_unique<TFiliale>();
        f->setNr(i);
        f->setBezeichnung(QStringLiteral("Filiale %1").arg(i));
        f->setAktiv(true);
        for (int j = 1; j <= 20; ++j) {
            // The target keeps pointing at the right branch after the move into the list, because
            // moving a unique_ptr leaves the object where it is.
            auto z = std::make_unique<TFilialZiel>(f.get());
            z->setNr(j);
            z->setBezeichnung(QStringLiteral("Waage %1-%2").arg(i).arg(j));
            z->setWaageTyp(TWaagentypen(j % 6));
            z->setZielTyp(j % 2 ? ztFTP : ztDatei);
            // The modulo keeps the third part between 0 and 249. Addresses therefore repeat, as
            // for branches 1 and 251, but names stay unique.
            z->setIP(QStringLiteral("127.0.%1.%2").arg(i % 250).arg(j));
            f->AddZiel(std::move(z));
        }
        liste.Filialen().push_back(std::move(f));
    }
    TKonfigUmgebung u;
    u.Filialen = &liste;
    u.ScriptPfad = dir.path() + QStringLiteral("/");
    TKonfigDlg dlg(u);
    dlg.show();
    app.processEvents();

    std::vector<double> zeiten;
    for (int lauf = 0; lauf < 7; ++lauf) {
        QElapsedTimer uhr;
        uhr.start();
        dlg.FuelleBaum(QStringLiteral("Waage 500-20"));
        dlg.repaint(); // the visible rows painted once
        zeiten.push_back(double(uhr.nsecsElapsed()) / 1e6);
    }
    // Of the seven sorted samples, index 3 is the median, and the ends are minimum and maximum.
    std::sort(zeiten.begin(), zeiten.end());
    std::printf("configuration tree, 500 branches x 20 targets, fill + select last + paint: median %.1f ms "
                "(min %.1f, max %.1f) [target < 200 ms]\n",
                zeiten[zeiten.size() / 2], zeiten.front(), zeiten.back());
    // Fails if nothing or another target is selected, so a quick run with a wrong result does not
    // pass.
    return dlg.SelZiel() && dlg.SelZiel()->Bezeichnung() == QStringLiteral("Waage 500-20") ? 0 : 1;
}
