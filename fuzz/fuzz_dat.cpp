// Slides of the previous version: the ".dat" record file in a folder that also holds
// a background, a picture for record 2 and a text for record 1. A clean refusal is a
// TDateiFehler (or a TStreamFehler from rendering); the rest is a find.
#include "altimport.h"
#include "fuzzumgebung.h"
#include "graphobjekte.h"
#include "simplegraph.h"
#include "tools.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {
QString Ordner()
{
    static QTemporaryDir dir;
    return dir.path() + u'/';
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StarteFuzzUmgebung();
    RegistriereBrennwickKlassen();
    QImage b(6, 6, QImage::Format_RGB32);
    b.fill(Qt::magenta);
    b.save(Ordner() + "Hintergrund.bmp", "bmp");
    b.save(Ordner() + "2.bmp", "bmp");
    QFile memo(Ordner() + "Memo_1.txt");
    memo.open(QIODevice::WriteOnly);
    memo.write("Erdbeeren\r\n1,99\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aDaten, size_t aGroesse)
{
    const QString datei = Ordner() + "alt.dat";
    {
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(aDaten), qint64(aGroesse));
    }
    try {
        TImportListe liste;
        LeseImportDatei(datei, liste);
        TSimpleGraph g;
        ImportListe(g, liste, Ordner());
        g.SaveToStream();
        g.Render();
    } catch (const TDateiFehler &) {
    } catch (const TStreamFehler &) {
    }
    return 0;
}
