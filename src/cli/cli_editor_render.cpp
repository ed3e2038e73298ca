// lumadeck-cli render DOC.ftv FOLDER: the image set of a slide document, as saving in
// the editor writes it (JPEG, Thumbnail/tmb_N.bmp, UC3S/N.bmp).
#include "kommando.h"

#include "editortools.h"
#include "programmpfad.h"
#include "simplegraph.h"
#include "speichern.h"
#include "tools.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Loads the document, prepares the target folders, renders the slide once and writes the whole set
// from that one image. All checks and folders come before the rendering, so a bad call or an
// unusable target ends early with 2 or 1. At the end the paths of the three pictures are printed.
int Render(const QStringList &aArgumente, QTextStream &aAus, QTextStream &aFehler)
{
    if (aArgumente.size() != 2) {
        aFehler << "Aufruf: lumadeck-cli render DOC.ftv ORDNER\n";
        return 2;
    }
    const QString dokument = aArgumente[0];
    if (!QFileInfo(dokument).isFile()) {
        aFehler << "Die Datei \"" << dokument << "\" gibt es nicht.\n";
        return 1;
    }
    RegistriereBrennwickKlassen();
    TSimpleGraph graph;
    try {
        graph.LoadFromFile(dokument);
    } catch (const std::exception &e) {
        aFehler << "\"" << dokument << "\" kann nicht gelesen werden: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    // Rendered like a save: a hidden background is shown.
    const int hintergrund = TEditorTools(&graph).HatHintergrund();
    // The value is an index, so 0 is a valid background and only a negative one means none. The
    // change stays in memory, as the document is not saved here.
    if (hintergrund >= 0)
        graph.Object(hintergrund)->setVisible(true);

    const QString ordner = MitTrenner(QDir(aArgumente[1]).absolutePath());
    TBildsatzOrdner ziele{ordner + ThumbnailOrdner, ordner + UC3SOrdner, QString()};
    // Folders that already exist pass this as well, so a set can be rendered into the same place
    // again.
    for (const QString &o : {ordner, ziele.Thumbnail, ziele.UC3S})
        if (!QDir().mkpath(o)) {
            aFehler << "Der Ordner \"" << o << "\" kann nicht angelegt werden.\n";
            return 1;
        }
    // The file names come from the document's name, not from the target folder.
    const TBildernamenRec namen = TTools::Bildernamen(dokument);
    const QImage bild = graph.Render();
    SchreibeBildsatz(bild, ordner + namen.Bild, ziele);
    aAus << ordner + namen.Bild << " (" << bild.width() << " x " << bild.height() << ")\n"
         << ziele.Thumbnail + namen.Thumb << "\n"
         << ziele.UC3S + namen.Bmp << "\n";
    return 0;
}

const TKommandoEintrag kEintrag({QStringLiteral("render"), QStringLiteral("render DOC.ftv ORDNER"), Render});
} // namespace
