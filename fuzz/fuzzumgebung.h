#pragma once
// What every fuzz target shares: an offscreen Qt application (fonts and picture
// decoders need one), made once, and the quiet handling of decoder warnings.
#include <QGuiApplication>
#include <QLoggingCategory>

// Fontconfig keeps its caches until the process ends; that is not a leak of ours.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig\n"; }

inline void StarteFuzzUmgebung()
{
    static int argc = 1;
    static char name[] = "lumadeck-fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    // Damaged pictures and markup are the point here; Qt's warnings about them are noise.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
}
