#include "programmdienste.h"

#include "editorwnd.h"

// One line per window; a window that is not part of this build leaves its hook empty,
// and the main window shows its action disabled.
TMainWndDienste ProgrammDienste()
{
    TMainWndDienste d;
    d.Editor = [](QWidget *w, const QString &aDatei, TFilialeAblage &aFA, QString &aNeu) { aNeu = aDatei; return BildBearbeiten(w, aNeu, aFA, TEditorDialoge{}); };
    d.ImportVorversion = [](QWidget *w, const QString &aDat, TFilialeAblage &aFA, QString &aNeu) { return VorversionImportieren(w, aDat, aFA, aNeu, TEditorDialoge{}); };
    return d;
}
