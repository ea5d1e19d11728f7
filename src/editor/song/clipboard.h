// The clipboard of note ranges and what Cut, Copy, Delete and Paste do to
// the song once their dialog is confirmed.
#pragma once

#include <cstdint>

#include "editor/song/clipnotes.h"
#include "editor/song/song.h"

// Empties the clipboard: every note zero, clipped 0.
void clearclip();
// Notes from to to (1-based, 1 <= from <= to <= maxi) of a voice into the
// clipboard, in place of what it held. The song is not touched.
void copyrange(int voice, uint16_t from, uint16_t to);
// Removes notes from to to of a voice. The note after them (or the end
// position) becomes current at index from, and the row starts there.
void deleterange(int voice, uint16_t from, uint16_t to);
// Inserts the clipboard times times before the current note of a voice (at
// the end at the end position). The same note stays current, its index grows
// by the notes inserted, and the row starts at it. Only whole copies that
// keep the voice within MAXVOICE notes are inserted. The inserted notes
// carry the channel bits of this voice.
void pasteclip(int voice, uint16_t times);
