// Steps the editing and navigation commands share: the single fields of
// the current-note panel and the index bar they redraw by themselves, and
// hearing a note.
#pragma once

#include "editor/song/song.h"

// The current voice's current note, null at the end position.
nodeptr curn();
// tid and tvol from the current note, as the main loop keeps them.
void readcur();
// The note id (tid) in the panel.
void showid();
// The octave of tid in the panel.
void showoct();
// The volume level (tvol) in the panel.
void showvol();
// The current index in the index bar.
void showindex();
// The current voice's number beside the voice selector.
void showvoice();
// Plays id on the current voice at level tvol for 240 ms, then silences it.
void audition(int id);
// The note bar's rest button drawn raised.
void releaserest();
// Whether the current voice takes another note. A full one does not: the
// status line says so, and the command that would add the note does
// nothing else.
bool roomfornote();
