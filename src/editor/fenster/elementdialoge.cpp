/*
 * Bundles the functions behind the element dialogs and the library picker into one table of
 * callbacks, so the caller needs no header of a single dialog.
 */
#include "elementdialoge.h"

#include "auswahlbild.h"
#include "bildedit.h"
#include "bildneudlg.h"
#include "hintergrund2bibliothek.h"
#include "hintergrundedit.h"
#include "linepfeiledit.h"
#include "textnodeedit.h"

namespace {
QString AusBibliothek(QWidget *aEltern, TAuswahlModus aModus)
{
    // Only this string carries the picker's answer; left untouched by BildAuswaehlen, it goes back
    // empty.
    QString datei;
    BildAuswaehlen(aEltern, aModus, datei);
    return datei;
}
} // namespace

TEditorDialoge ElementDialoge()
{
    TEditorDialoge d;
    d.BildNeu = BildNeuAbfragen;
    d.BildAusBibliothek = [](QWidget *aEltern) { return AusBibliothek(aEltern, awmBild); };
    d.HintergrundAusBibliothek = [](QWidget *aEltern) { return AusBibliothek(aEltern, awmHintergrund); };
    d.Text = TextBearbeiten;
    d.Bild = BildElementBearbeiten;
    d.Hintergrund = HintergrundBearbeiten;
    d.Linie = LinieBearbeiten;
    d.Hintergrund2Bibliothek = Hintergrund2BibliothekAbfragen;
    return d;
}
