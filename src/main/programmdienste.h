#pragma once
// The windows of the other parts of the program that the main program's main window
// opens. Only the program itself links them; the main window's tests pass their own.
#include "mainwnddienste.h"

TMainWndDienste ProgrammDienste();
