// What the editor keeps when the process is ended from outside or crashes.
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
// After every pass of the main loop: a crash from now on writes the song as
// it stands, with its unsaved changes, to the places and names above (the
// current directory being the one at the time of the crash), or nothing
// when there is nothing unsaved. The copy for it is made again only when
// the notes, the saved mark or the song's file have changed.
void keepforcrash();
