// What the editor keeps when the process is ended from outside.
#pragma once

// With unsaved changes: writes the song into a new file, NAME.save beside
// the song's file (untitled.save in the current directory when it has
// none; NAME.1.save, NAME.2.save, ... when that is taken, never over a
// file; NAME cut at its end where the whole would pass 255 bytes). Where
// that directory takes no file, the home directory ($HOME) is tried, then
// the start directory. Says on stderr where the song went, or that every
// place failed and the changes are lost, and returns 1. With nothing
// unsaved: returns 0 and writes nothing.
int rescuesong();
