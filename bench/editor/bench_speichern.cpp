// Saving a typical slide (1920 x 1080 JPEG background, six text elements, two PNG
// pictures, one arrow): open the document, render it and write the four files of its
// image set. The same run times ImageMagick's convert doing the comparable work
// (decode the background, write the JPEG at quality 100 and the two reduced BMPs).
// Prints the medians and their ratio.
#include "common/messung.h"
#include "simplegraph.h"
#include "speichern.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Draws the same picture on each call, because the positions come from the loop index and not from
// random numbers. The fill covers the whole image first, since a new QImage has undefined pixels.
QImage Hintergrundbild()
{
    QImage bild(1920, 1080, QImage::Format_RGB32);
    QPainter p(&bild);
    QLinearGradient verlauf(0, 0, 1920, 1080);
    verlauf.setColorAt(0, QColor(250, 200, 120));
    verlauf.setColorAt(1, QColor(40, 120, 60));
    p.fillRect(bild.rect(), verlauf);
    p.setPen(QPen(QColor(255, 255, 255, 90), 6));
    // Multiplying and wrapping scatters the centres over the picture: i = 15 gives x = 2055 % 1920
    // = 135 and y = 3765 % 1080 = 525, with radii 85 and 60.
    for (int i = 0; i < 60; ++i)
        p.drawEllipse(QPoint((i * 137) % 1920, (i * 251) % 1080), 40 + i * 3, 30 + i * 2);
    return bild;
}

// The 340 x 220 rectangle leaves a margin of 10 pixels on each side. Half of the 4 pixel pen lies
// outside it, so the border still fits and the corners stay transparent.
QImage Schild(QColor aFarbe)
{
    QImage bild(360, 240, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(aFarbe);
    p.setPen(QPen(Qt::black, 4));
    p.drawRoundedRect(QRect(10, 10, 340, 220), 30, 30);
    return bild;
}
} // namespace

// Builds the pictures and the document once, outside the clock, then times the two candidates in
// separate loops of equal length. Both work in the same temporary directory, which is removed when
// main returns.
int main(int argc, char *argv[])
{
    Offscreen();
    QGuiApplication app(argc, argv);
    const int laeufe = Anzahl(argc, argv, 15, 3);
    RegistriereBrennwickKlassen();
    QTemporaryDir dir;
    const QString o = dir.path() + u'/';
    Hintergrundbild().save(o + "hintergrund.jpg", "jpeg", 90);
    Schild(QColor(220, 30, 30)).save(o + "rot.png");
    Schild(QColor(30, 90, 220)).save(o + "blau.png");

    {
        // The block ends before the timing starts, so the graph built here is gone and the runs
        // depend on the saved document alone.
        TSimpleGraph g;
        auto *h = g.InsertNode<THintergrundBild>(QRect(0, 0, 10, 10));
        h->AddBild(o + "hintergrund.jpg");
        const char *texte[] = {"Frische Erdbeeren", "aus der Region", "2,99 €", "500-g-Schale",
                               "Nur diese Woche", "Solange der Vorrat reicht"};
        // Position and size grow with the index: the last text (i = 5) starts at x = 350, y = 830
        // with size 66 and ends at y = 960, still inside the 1080 lines.
        for (int i = 0; i < 6; ++i) {
            auto *t = g.InsertNode<TTextNode>(QRect(100 + 50 * i, 80 + 150 * i, 900, 130));
            t->setText(QString::fromUtf8(texte[i]));
            TGraphFont f = t->Font();
            f.Name = "Arial";
            f.setSize(36 + 6 * i);
            f.Style = {fsBold};
            t->setFont(f);
        }
        g.InsertNode<TBildNode>(QRect(1400, 100, 10, 10))->AddBild(o + "rot.png");
        g.InsertNode<TBildNode>(QRect(1400, 600, 10, 10))->AddBild(o + "blau.png");
        g.InsertLink<TBrennwickLink>(QPoint(900, 700), QPoint(1380, 650));
        g.SaveToFile(o + "typisch.ftv");
    }

    // mkpath also creates the missing parent "satz", which the saved .ftv needs.
    QDir().mkpath(o + "satz/Thumbnail");
    QDir().mkpath(o + "satz/UC3S");
    const TBildsatzOrdner ordner{o + "satz/Thumbnail/", o + "satz/UC3S/", QStringLiteral("Benchmark")};
    std::vector<double> wir;
    for (int i = 0; i < laeufe; ++i) {
        // The clock starts before the graph is constructed, so loading and setting up the pipeline
        // count. The sample is taken before the destructors run.
        QElapsedTimer uhr;
        uhr.start();
        TSimpleGraph g;
        g.LoadFromFile(o + "typisch.ftv");
        TSpeicherPipeline pipeline(g);
        pipeline.setPause(0);
        TEditorZustand zustand;
        pipeline.Speichere(o + "satz/20240203090507.ftv", ordner, zustand);
        wir.push_back(uhr.nsecsElapsed() / 1e6);
    }

    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    std::vector<double> imagemagick;
    if (!convert.isEmpty()) {
        QDir().mkpath(o + "im");
        // The arguments reach convert without a shell, so the parentheses need no escaping. Each
        // group clones the decoded image, writes the clone and deletes it, so the background is
        // decoded once for all three outputs. Both reduced sizes keep 16:9.
        const QStringList argumente{o + "hintergrund.jpg",
                                    "(", "+clone", "-quality", "100", "-write", o + "im/bild.jpg", "+delete", ")",
                                    "(", "+clone", "-resize", "288x162", "-write", "BMP3:" + o + "im/tmb_bild.bmp",
                                    "+delete", ")",
                                    "-resize", "384x216", "BMP3:" + o + "im/uc3s.bmp"};
        for (int i = 0; i < laeufe; ++i) {
            QElapsedTimer uhr;
            uhr.start();
            QProcess p;
            p.start(convert, argumente);
            // A convert that cannot be started also ends up here, because waitForFinished then
            // returns false.
            if (!p.waitForFinished(60000) || p.exitCode() != 0) {
                std::fprintf(stderr, "convert failed: %s\n", p.readAllStandardError().constData());
                return 1;
            }
            imagemagick.push_back(uhr.nsecsElapsed() / 1e6);
        }
    }

    const double m = Median(wir);
    std::printf("Lumadeck save (open .ftv, render 1921x1081, write .ftv/.jpg/tmb/UC3S): median %.1f ms over %d runs\n",
                m, laeufe);
    // Empty when convert was not found in the search path; that is no failure, so the exit code
    // stays 0.
    if (imagemagick.empty()) {
        std::printf("ImageMagick convert not found: no comparison\n");
        return 0;
    }
    const double im = Median(imagemagick);
    std::printf("ImageMagick convert (decode JPEG, write JPEG q100 and two reduced BMPs): median %.1f ms over %d runs\n",
                im, laeufe);
    // Above 1 the save was quicker: 120 ms against 80 ms gives 1.50.
    std::printf("ratio ImageMagick / Lumadeck: %.2f (%s)\n", im / m, m < im ? "Lumadeck faster" : "Lumadeck slower");
    return 0;
}
