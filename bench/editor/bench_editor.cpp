// The editor window on a slide of 200 elements (a background, texts and pictures),
// offscreen: time to the first painted frame, the repaint while 50 selected elements
// are dragged across the canvas for 100 mouse moves (median and worst), the memory
// of 100 undo steps and the time to undo them all.
#include "common/messung.h"
#include "editorwnd.h"
#include "filialen.h"
#include "graphview.h"
#include "undoverlauf.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
QString Bild(const QString &aOrdner, int aNr, QSize aGroesse)
{
    QImage b(aGroesse, QImage::Format_ARGB32);
    // Steps of 37 degrees give neighbouring numbers clearly different hues, and the remainder
    // keeps them below 360: number 10 comes to 370 and so to 10.
    b.fill(QColor::fromHsv((aNr * 37) % 360, 200, 230));
    QPainter p(&b);
    p.setPen(Qt::black);
    p.drawEllipse(b.rect().adjusted(4, 4, -4, -4));
    p.drawText(b.rect(), Qt::AlignCenter, QString::number(aNr));
    // The painter has to let go of the image before it is saved.
    p.end();
    const QString datei = aOrdner + QStringLiteral("/b%1.png").arg(aNr);
    b.save(datei);
    return datei;
}

// 1 background, 100 texts, 99 pictures.
QString Folie(const QString &aOrdner)
{
    // The order of insertion matters to main: the background becomes object 0, and after it texts
    // take the odd indices and pictures the even ones.
    TSimpleGraph g;
    auto *h = g.InsertNode<THintergrundBild>(QRect(0, 0, 10, 10));
    h->AddBild(Bild(aOrdner, 0, QSize(1920, 1080)));
    for (int i = 0; i < 199; ++i) {
        // A grid of 20 columns, 90 apart, and rows 100 apart. The last element, i = 198, sits in
        // column 18 of row 9 at (1640, 920), still inside 1920 x 1080.
        const QPoint pos(20 + (i % 20) * 90, 20 + (i / 20) * 100);
        if (i % 2 == 0) {
            auto *t = g.InsertNode<TTextNode>(QRect(pos, QSize(85, 45)));
            t->setText(QStringLiteral("Preis %1,99 €").arg(i));
            TGraphFont f = t->Font();
            f.Name = QStringLiteral("Arial");
            f.setSize(12);
            t->setFont(f);
        } else {
            auto *b = g.InsertNode<TBildNode>(QRect(pos, QSize(10, 10)));
            // Numbered from i + 1, so the pictures get 2, 4 up to 198 and none overwrites b0.png
            // of the background.
            b->AddBild(Bild(aOrdner, i + 1, QSize(80, 60)));
        }
    }
    const QString datei = aOrdner + QStringLiteral("/Bilder/folie.ftv");
    g.SaveToFile(datei);
    return datei;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegistriereBrennwickKlassen();
    QTemporaryDir dir;
    // The folders must exist before Folie runs, because it saves the slide into Bilder.
    QDir().mkpath(dir.path() + "/Bilder/Thumbnail");
    QDir().mkpath(dir.path() + "/Bilder/UC3S");
    const QString datei = Folie(dir.path());
    TFiliale filiale;
    filiale.setBezeichnung(QStringLiteral("Bench"));
    filiale.setBilderpfad(dir.path() + "/Bilder/");
    TFilialeAblage fa;
    fa.Filiale = &filiale;
    fa.EditTyp = eetEdit;

    QElapsedTimer uhr;
    {
        // Reading the document and taking the first undo state are timed without a window, in a
        // scope that ends before the editor is built.
        TSimpleGraph nurModell;
        uhr.start();
        nurModell.LoadFromFile(datei);
        const double laden = uhr.nsecsElapsed() / 1e6;
        uhr.restart();
        TUndoVerlauf verlauf(nurModell);
        verlauf.Zuruecksetzen(true);
        std::printf("Dokument lesen allein: %.1f ms, erster Stand des Verlaufs: %.1f ms\n", laden,
                    uhr.nsecsElapsed() / 1e6);
    }
    // From here the clock runs on through creating, loading and showing. The three readings are
    // running totals, so the parts are printed as differences: 30, 90 and 150 ms mean 30, 60 and
    // 60.
    uhr.start();
    TEditorWnd wnd(nullptr, TEditorDialoge{});
    const double erzeugt = uhr.nsecsElapsed() / 1e6;
    wnd.setFilialeAblage(fa);
    wnd.setDatei(datei);
    const double geladen = uhr.nsecsElapsed() / 1e6;
    wnd.show();
    if (!QTest::qWaitForWindowExposed(&wnd))
        std::printf("Fenster nicht sichtbar geworden\n");
    // repaint() paints at once instead of queuing an update, so the frame is finished when the
    // clock is read.
    wnd.View()->viewport()->repaint();
    const double ersterFrame = uhr.nsecsElapsed() / 1e6;
    std::printf("Erster Frame (200 Elemente, Zoom %d %%): %.1f ms (Ziel < 200 ms)\n", wnd.Graph().Zoom(), ersterFrame);
    std::printf("  davon Fenster erzeugt %.1f ms, Dokument geladen %.1f ms, gezeigt und gemalt %.1f ms\n", erzeugt,
                geladen - erzeugt, ersterFrame - geladen);

    // Being set is enough, even to an empty value. The block times the repaint with parts of the
    // slide hidden, each step building on the visibility the one before left.
    if (qEnvironmentVariableIsSet("LUMADECK_BENCH_PROFIL")) {
        auto mess = [&](const char *aName) {
            std::vector<double> t;
            for (int i = 0; i < 20; ++i) {
                uhr.restart();
                wnd.View()->viewport()->repaint();
                t.push_back(uhr.nsecsElapsed() / 1e6);
            }
            std::printf("  %s: %.2f ms\n", aName, Median(t));
        };
        mess("alles");
        wnd.Graph().Object(0)->setVisible(false);
        mess("ohne Hintergrund");
        for (int i = 1; i < wnd.Graph().ObjectCount(); ++i)
            if (i % 2 == 1) wnd.Graph().Object(i)->setVisible(false);
        mess("nur Bilder");
        // Turns the previous step round: texts, at the odd indices, are shown and pictures hidden,
        // while the loop starts at 1 to keep the background hidden.
        for (int i = 1; i < wnd.Graph().ObjectCount(); ++i)
            wnd.Graph().Object(i)->setVisible(i % 2 == 1);
        mess("nur Texte");
        // Everything is visible again, or the drag below would be measured on a lighter slide.
        for (int i = 0; i < wnd.Graph().ObjectCount(); ++i)
            wnd.Graph().Object(i)->setVisible(true);
    }
    // 50 elements selected (texts and pictures), dragged by the first of them.
    TSimpleGraph &g = wnd.Graph();
    // Objects 1 to 50 are 25 texts and 25 pictures; the background at 0 stays unselected.
    for (int i = 1; i <= 50; ++i)
        g.Object(i)->setSelected(true);
    QApplication::processEvents();
    QWidget *vp = wnd.View()->viewport();
    // The unchecked cast relies on object 1 being the first text node that Folie inserted.
    const QPoint start = wnd.View()->ZuViewport(static_cast<TGraphNode *>(g.Object(1))->BoundsRect().center());
    QTest::mousePress(vp, Qt::LeftButton, {}, start);
    std::vector<double> zeiten, maus;
    for (int i = 1; i <= 100; ++i) {
        uhr.restart();
        // Offsets count from the start point, not from the last position; the hundredth is (300,
        // 200), the very point where the button is released.
        QTest::mouseMove(vp, start + QPoint(i * 3, i * 2));
        maus.push_back(uhr.nsecsElapsed() / 1e6);
        vp->repaint();
        // The clock is not restarted after the mouse reading, so this time holds the mouse
        // handling plus the repaint.
        zeiten.push_back(uhr.nsecsElapsed() / 1e6);
    }
    std::printf("  davon Mausbehandlung: Median %.2f ms\n", Median(maus));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, start + QPoint(300, 200));
    std::printf("Ziehen von 50 Elementen, 100 Mausbewegungen: Median %.2f ms, schlechteste %.2f ms je Bild (Ziel Median < 8 ms)\n",
                Median(zeiten), *std::max_element(zeiten.begin(), zeiten.end()));

    // 100 steps: each moves the 50 selected elements by one pixel.
    for (int i = 0; i < 99; ++i)
        QTest::keyClick(wnd.View(), i % 2 ? Qt::Key_Down : Qt::Key_Right, Qt::ControlModifier);
    // The drag comes first, then 99 key strokes, 50 to the right and 49 down; the step count
    // printed below shows how many the history kept.
    const double mb = wnd.Verlauf().Speicherbedarf() / (1024.0 * 1024.0);
    std::printf("Verlauf: %d Schritte, %.1f MB (Ziel < 50 MB)\n", wnd.Verlauf().Schritte(), mb);
    uhr.restart();
    int n = 0;
    // Undoes until the history is empty and counts for itself, so the time per step rests on the
    // steps really undone.
    while (wnd.Verlauf().KannRueckgaengig()) {
        wnd.Rueckgaengig();
        ++n;
    }
    const double rueck = uhr.nsecsElapsed() / 1e6;
    std::printf("Alle %d Schritte rückgängig: %.0f ms (%.1f ms je Schritt)\n", n, rueck, n ? rueck / n : 0.0);
    wnd.Verlauf().Gespeichert(); // no close question
    // The targets are only printed; missing one does not change the exit code.
    return 0;
}
