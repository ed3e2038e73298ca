// lumadeck-cli import OLD.dat NEW.ftv: a slide of the previous version as a new
// slide document. An existing NEW.ftv is not overwritten.
#include "kommando.h"

#include "altimport.h"
#include "programmpfad.h"
#include "simplegraph.h"

#include <QFileInfo>

namespace {
// Converts in two steps: the old file is read into a list, then the list is turned into elements
// of an empty graph, which is saved last. A failure in either step returns 1 before NEW.ftv is
// created, so no partial document is left by it.
int Import(const QStringList &aArgumente, QTextStream &aAus, QTextStream &aFehler)
{
    if (aArgumente.size() != 2) {
        aFehler << "Aufruf: lumadeck-cli import ALT.dat NEU.ftv\n";
        return 2;
    }
    const QString alt = aArgumente[0];
    const QString neu = aArgumente[1];
    if (!QFileInfo(alt).isFile()) {
        aFehler << "Die Datei \"" << alt << "\" gibt es nicht.\n";
        return 1;
    }
    // Checked before any reading; a folder of that name is refused as well.
    if (QFileInfo::exists(neu)) {
        aFehler << "Die Datei \"" << neu << "\" gibt es schon; sie wird nicht überschrieben.\n";
        return 1;
    }
    RegistriereBrennwickKlassen();
    TImportListe liste;
    TSimpleGraph graph;
    TImportErgebnis e;
    try {
        LeseImportDatei(alt, liste);
        // The import also receives the absolute folder of the new document, with a separator at
        // its end.
        e = ImportListe(graph, liste, MitTrenner(QFileInfo(neu).absolutePath()));
    } catch (const std::exception &fehler) {
        aFehler << "\"" << alt << "\" kann nicht importiert werden: " << QString::fromUtf8(fehler.what()) << "\n";
        return 1;
    }
    graph.SaveToFile(neu);
    // A slide without a background still counts as a success; it is only mentioned.
    aAus << neu << ": " << graph.ObjectCount() << " Elemente"
         << (e.HatHintergrund ? "" : " (ohne Hintergrundbild)") << "\n";
    return 0;
}

const TKommandoEintrag kEintrag({QStringLiteral("import"), QStringLiteral("import ALT.dat NEU.ftv"), Import});
} // namespace
