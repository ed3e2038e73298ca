#include "meldung.h"

#include <cstdio>

namespace {
TMelder *gMelder = nullptr;
}

void SetzeMelder(TMelder *aMelder) { gMelder = aMelder; }

void Melde(TMeldungsArt aArt, const QString &aText)
{
    if (gMelder) {
        gMelder->Melde(aArt, aText);
        return;
    }
    const char *art = aArt == TMeldungsArt::Fehler ? "Fehler" : aArt == TMeldungsArt::Warnung ? "Warnung" : "Hinweis";
    std::fprintf(stderr, "%s: %s\n", art, aText.toLocal8Bit().constData());
}
