// The song as a value and the sound file's bytes: a header of four
// little-endian voice offsets, then 5-byte note records per voice, each
// voice ended by FF FF. One reader and one writer for the editor, the
// converter and the MIDI import; a second reading for the games' way.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "editor/song/song.h"

struct song {
    std::array<std::vector<sndtyp>, 4> voice;  // voice 1 to 3, then the noise voice
};

// The most bytes a reading of a sound file looks at: the noise voice may
// start at offset 65535 and its record runs on for 5 bytes more.
constexpr size_t MAXSONGFILE = 0xFFFF + 5;

// The most notes a file holds, noise voice included: 14 + 5 * notes is the
// noise voice's offset, the largest of the header, and must fit 16 bits.
constexpr long MAXNOTES = (0xFFFF - 14) / 5;

// The song as the editor reads it; none for bytes that are no AGI sound
// file (under 16 bytes, or a first offset other than 8). A tone voice runs
// from its offset up to the two bytes before the next voice's offset (a
// next offset below 2 wraps the bound to the top of the 16-bit range),
// whatever FF FF lies before; the noise voice runs from the fourth offset
// to its FF FF. A voice stops at the end of the bytes, a partial record at
// the end dropped, and no voice reads past offset 65535.
std::optional<song> parse(const std::vector<uint8_t>& bytes);

// The song as the games read it: each voice from its offset up to its end
// mark FF FF, whatever lies after it or where the other voices start; a
// voice that runs past the end of the bytes ends there, as in the editor.
// None for bytes that are no AGI sound file.
std::optional<song> parsegame(const std::vector<uint8_t>& bytes);

// The song's bytes: the voices one after another, each with its end mark;
// empty when it has more than MAXNOTES notes.
std::vector<uint8_t> serialize(const song& s);
