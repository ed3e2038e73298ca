#pragma once
// The dialogs the editor window opens for its elements. Each is a function, so the
// editor window can be built and tested before (and without) the dialogs; an empty
// function means the dialog is not part of this build and its entry stays disabled.
#include "colors.h"

#include <QString>
#include <functional>

class QWidget;
class TBrennwickNode;
class TBildNode;
class THintergrundBild;
class TBrennwickLink;

// Answer of the new-image dialog.
struct TBildNeuXfer {
    QString Hintergrundbild;   // picture file, when one was chosen
    TColor Hintergrundfarbe = 0x00FFFFFF;
    bool HatBild = false;      // true when a picture was chosen
};

struct TEditorDialoge {
    // New-image dialog: true on OK, aDaten then holds the answer.
    std::function<bool(QWidget *, TBildNeuXfer &aDaten)> BildNeu;
    // Library picker in picture mode: the chosen file, empty when cancelled.
    std::function<QString(QWidget *)> BildAusBibliothek;
    // Library picker in background mode: the chosen file, empty when cancelled.
    std::function<QString(QWidget *)> HintergrundAusBibliothek;
    // Element dialogs: they change the element directly; true on OK.
    std::function<bool(QWidget *, TBrennwickNode *aText)> Text;
    std::function<bool(QWidget *, TBildNode *aBild)> Bild;
    std::function<bool(QWidget *, THintergrundBild *aHintergrund)> Hintergrund;
    std::function<bool(QWidget *, TBrennwickLink *aLink)> Linie;
    // Name under which the slide goes to the library as a background; empty when cancelled.
    std::function<QString(QWidget *)> Hintergrund2Bibliothek;
};
