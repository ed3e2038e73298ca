// Slide documents (".ftv") and the canvas's clipboard data: read, write back and
// render. A clean refusal is a TStreamFehler; anything else the sanitizers see is a find.
#include "fuzzumgebung.h"
#include "graphobjekte.h"
#include "simplegraph.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StarteFuzzUmgebung();
    RegistriereBrennwickKlassen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aDaten, size_t aGroesse)
{
    const QByteArray daten(reinterpret_cast<const char *>(aDaten), qsizetype(aGroesse));
    try {
        TSimpleGraph g;
        g.LoadFromStream(daten);
        const QByteArray wieder = g.SaveToStream();
        TSimpleGraph zweiter;
        zweiter.LoadFromStream(wieder);
        g.Render();
    } catch (const TStreamFehler &) {
    }
    try {
        TSimpleGraph g;
        g.PasteFromStream(daten);
        g.CopyToStream(g.SelectedObjects());
    } catch (const TStreamFehler &) {
    }
    return 0;
}
