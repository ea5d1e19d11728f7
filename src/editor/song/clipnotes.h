// The clipboard's notes: the range cut or copied last.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/song/songnotes.h"

// The clipboard holds at least this many notes; a longer range makes it grow
// to the range's length, so a range is always taken whole.
constexpr int CLIPSIZE = 1000;

struct clipnotes {
    std::vector<sndtyp> clipbrd = std::vector<sndtyp>(CLIPSIZE, sndtyp{0, 0, 0});  // zeroed past clipped
    uint16_t clipped = 0;  // how many notes were cut or copied last
};
