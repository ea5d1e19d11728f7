// The clipboard of note ranges.
#pragma once

#include <cstdint>

#include "editor/song.h"

constexpr int CLIPSIZE = 1000;
extern sndtyp clipbrd[CLIPSIZE];  // the notes cut or copied last
extern uint16_t clipped;          // how many of them there are
