// The clipboard of note ranges and what Cut, Copy, Delete and Paste do to
// the song once their dialog is confirmed.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/song/song.h"

// The clipboard holds at least this many notes; a longer range makes it grow
// to the range's length, so a range is always taken whole.
constexpr int CLIPSIZE = 1000;
extern std::vector<sndtyp> clipbrd;  // the notes cut or copied last, zeroed past clipped
extern uint16_t clipped;             // how many of them there are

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
