// The three voice rows: 14 note slots per voice with a scroll arrow at each
// end, and the highlight of each voice's current position.
#pragma once

#include <cstdint>

#include "editor/song/song.h"

// Redraws the whole row of a voice 1 to 3 from its list and cursor.
// Needs 1 <= pos <= maxi + 1.
void putvoice(int8_t voice);
// Draws one slot (num 1 to 14) of a row. elaps is the length of the notes
// before this one; prevn / nextn are the base values of the neighbours'
// durations (0 before the first note, 1 after the last).
void putnote(int8_t voice, int8_t num, sndtyp note, int8_t cur, uint32_t elaps, uint16_t prevn,
             uint16_t nextn);
// Shows (cur non-zero) or removes the highlight of the voice's current
// position, which must be one of the slots shown.
void putvoicenote(int8_t voice, int8_t cur);
