// What the editor keeps when the process is ended from outside.
#pragma once

// With unsaved changes: writes the song into a new file, NAME.save beside
// the current file (untitled.save in the current directory when it has no
// name; NAME.1.save, NAME.2.save, ... when that is taken, never over a
// file), says on stderr where it went and returns 1. With nothing unsaved:
// returns 0 and writes nothing.
int rescuesong();
