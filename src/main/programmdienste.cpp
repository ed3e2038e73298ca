/*
 * Fills the table of functions through which the main window opens its dialogs and other windows.
 * Lambdas adapt a call where the arguments differ from the table's, and functions that already fit
 * are assigned directly. Nothing is opened while the table is built.
 */
#include "programmdienste.h"

#include "ablagedlg.h"
#include "auswahlbild.h"
#include "bildformatdlg.h"
#include "bildkopierendlg.h"
#include "bildview.h"
#include "editorwnd.h"
#include "elementdialoge.h"
#include "einstelldlg.h"
#include "exportdlg.h"
#include "konfigdlg.h"
#include "sendenwahlwnd.h"
#include "zeitraumdlg.h"

// One line per window; a window that is not part of this build leaves its hook empty,
// and the main window shows its action disabled.
TMainWndDienste ProgrammDienste()
{
    TMainWndDienste d;
    // BildBearbeiten gets a single name, so aNeu is first set to the file to edit; for a new image
    // it starts out empty.
    d.Editor = [](QWidget *w, const QString &aDatei, TFilialeAblage &aFA, QString &aNeu) { aNeu = aDatei; return BildBearbeiten(w, aNeu, aFA, ElementDialoge()); };
    d.ImportVorversion = [](QWidget *w, const QString &aDat, TFilialeAblage &aFA, QString &aNeu) { return VorversionImportieren(w, aDat, aFA, aNeu, ElementDialoge()); };
    d.Bildformat = [](QWidget *w) { return TBildformatDlg::Ausfuehren(w); };
    d.Kopierdialog = [](QWidget *w, int aAktuell) { return TBildkopierenDlg::Kopierwahl(w, aAktuell); };
    d.UC3SAnsicht = [](QWidget *w, const QString &aBmp, QPoint aPos) { TBildView::Zeige(w, aBmp, bvtUC3S, aPos); };
    d.Ablegen = [](QWidget *w, TFilialeAblage &aFA) { return TAblageDlg::Ausfuehren(w, aFA.Filiale); };
    d.Exportieren = [](QWidget *w, TFilialeAblage &aFA) { TExportDlg::Ausfuehren(w, aFA.Filiale); };
    d.Einstellungen = [](QWidget *w) { return TEinstellDlg::Ausfuehren(w); };
    d.Konfigurieren = &TKonfigDlg::Ausfuehren;
    // Einstell is dereferenced when the window is opened, not here, because the main window
    // creates it only after receiving this table.
    d.SendenFilialen = [](QWidget *w) { TSendenWahlWnd::SendenFilialen(w, *Einstell->Filialen(), {BilderAuswaehlenFiliale, BilderAuswaehlenAblage}); };
    // Without a current archive the call does nothing.
    d.SendenAblage = [](QWidget *w, TFilialeAblage &aFA) { if (aFA.Ablage) TSendenWahlWnd::SendenAblage(w, *Einstell->Filialen(), *aFA.Ablage, {BilderAuswaehlenFiliale, BilderAuswaehlenAblage}); };
    d.Zeitraum = &TZeitraumDlg::Ausfuehren;
    return d;
}
