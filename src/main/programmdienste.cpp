#include "programmdienste.h"

// One line per window; a window that is not part of this build leaves its hook empty,
// and the main window shows its action disabled.
TMainWndDienste ProgrammDienste()
{
    TMainWndDienste d;
    return d;
}
