#pragma once
// The small pictures before the entries of the dialogs' lists: text alignment,
// line styles and the shapes of an arrow's ends. Drawn here, nothing is loaded.
#include <QIcon>

class TSymbolbilder {
public:
    TSymbolbilder() = delete;
    // Three lines aligned left/centre/right (aHorizontal) or a block at top/middle/bottom.
    static QIcon Ausrichtung(bool aHorizontal, int aIndex);
    // "Linie", "gestrichelt", "gepunktet".
    static QIcon Linienstil(int aIndex);
    // The five end shapes (none, arrow, simple arrow, circle, diamond) at the start
    // (aAnfang) or the end of a line.
    static QIcon Linienende(int aIndex, bool aAnfang);
    // The kind of a slide element as the element list shows it: 0 background, 1 text,
    // 2 picture, 3 arrow; an empty icon for anything else.
    static QIcon Elementart(int aArt);
};
