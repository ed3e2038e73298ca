/*
 * Routes a message to the object in gMelder or, while that is null, to stderr as one line with the
 * kind in front. SetzeMelder stores just the pointer, so a melder must be uninstalled before it is
 * destroyed.
 */
#include "meldung.h"

#include <cstdio>

namespace {
TMelder *gMelder = nullptr;

void Schreibe(TMeldungsArt aArt, const QString &aText)
{
    const char *art = aArt == TMeldungsArt::Fehler ? "Fehler" : aArt == TMeldungsArt::Warnung ? "Warnung" : "Hinweis";
    std::fprintf(stderr, "%s: %s\n", art, aText.toLocal8Bit().constData());
}
} // namespace

void SetzeMelder(TMelder *aMelder) { gMelder = aMelder; }

void Melde(TMeldungsArt aArt, const QString &aText)
{
    if (gMelder) {
        gMelder->Melde(aArt, aText);
        return;
    }
    Schreibe(aArt, aText);
}

void MeldeAbgebrochen(const char *aText) noexcept
{
    const char *text = aText ? aText : "Ein unbekannter Fehler ist aufgetreten.";
    // Building the QString can throw as well as the melder, so both stand inside the try; the
    // fallback prints the raw bytes without any QString.
    try {
        MeldeFehler(QString::fromUtf8(text));
    } catch (...) {
        std::fprintf(stderr, "Fehler: %s\n", text);
    }
}
