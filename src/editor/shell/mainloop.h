// The editor's polling loop.
#pragma once

#include "editor/shell/pending.h"

extern char ch;       // the character of this pass, 0 when none or extended
extern char ch1;      // the scan code of an extended key of this pass
extern char prevbut;  // id of the status text shown, 0 when the line is empty
extern char voic;     // voice-row loop counters
extern char indx;

// Runs passes until the quit command sets finish.
void mainloop();
// The quit command (the exit icon, Esc, closing the window): asks about
// unsaved changes first (asktosave); sets finish unless the user called it
// off.
pending quit();
