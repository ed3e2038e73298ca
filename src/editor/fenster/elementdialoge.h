#pragma once
// The element dialogs and the library picker, as the editor window calls them.
#include "editordialoge.h"

TEditorDialoge ElementDialoge();
