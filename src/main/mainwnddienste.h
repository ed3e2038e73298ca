#pragma once
// The windows the main window opens that live in other parts of the program. Each
// is a function; an empty one means that window is not part of this build yet, and
// the main window shows its action disabled with a note that it follows.
#include "einstell.h"
#include "zeitraum.h"

#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Answer of the copy dialog: one chosen branch, all branches, or all but the current one.
enum class TKopierziel { Einzeln, Alle, AlleOhneAktuell };
struct TKopierwahl {
    TKopierziel Ziel = TKopierziel::Einzeln;
    int FilialId = -1; // with Einzeln: index of the chosen branch
};

struct TMainWndDienste {
    // The editor on an image file: aDatei empty = new image; otherwise the document
    // to edit, copy or import (aFA.EditTyp says which). True when it wrote an image
    // set; aNeuerName then holds the document's file name.
    std::function<bool(QWidget *, const QString &aDatei, TFilialeAblage &aFA, QString &aNeuerName)> Editor;
    // The editor on an empty image with the elements of a previous-version file.
    std::function<bool(QWidget *, const QString &aDatDatei, TFilialeAblage &aFA, QString &aNeuerName)> ImportVorversion;
    // Portrait or landscape for a new image; none when cancelled.
    std::function<std::optional<TBildFormat>(QWidget *)> Bildformat;
    // Where a copy goes; none when cancelled. aAktuell is the current branch's index.
    std::function<std::optional<TKopierwahl>(QWidget *, int aAktuell)> Kopierdialog;
    // The UC3S copy shown at its own size at a screen position.
    std::function<void(QWidget *, const QString &aBmp, QPoint aPos)> UC3SAnsicht;
    // Archive dialog for the current branch; true when something changed.
    std::function<bool(QWidget *, TFilialeAblage &)> Ablegen;
    std::function<void(QWidget *, TFilialeAblage &)> Exportieren;
    // Send window for the branch list or for one archive.
    std::function<void(QWidget *)> SendenFilialen;
    std::function<void(QWidget *, TFilialeAblage &)> SendenAblage;
    // Configuration dialog and program settings; true when something changed.
    std::function<bool(QWidget *)> Konfigurieren;
    std::function<bool(QWidget *)> Einstellungen;
    // The validity range of the slide aSatz; none when cancelled.
    std::function<std::optional<TZeitraum>(QWidget *, const QString &aSatz, const TZeitraum &aAlt)> Zeitraum;
};
