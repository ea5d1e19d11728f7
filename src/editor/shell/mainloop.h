// The editor's polling loop.
#pragma once

#include "editor/shell/pending.h"

// The key of this pass (editor.h's program state) and the status text shown
// (its view).
extern char& ch;
extern char& ch1;
extern char& prevbut;

// Runs passes until the quit command sets finish.
void mainloop();
// The quit command (the exit icon, Esc, closing the window): asks about
// unsaved changes first (asktosave); sets finish unless the user called it
// off.
pending quit();
