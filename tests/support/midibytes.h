// Standard MIDI Files made byte by byte for tests.
#pragma once

#include <cstdint>
#include <vector>

#include "testfiles.h"

// An event of a track: its delta time as a variable-length number, then
// the bytes given.
bytes midievent(uint32_t delta, bytes data);
// A file of the format and division with a track chunk per list of events,
// each closed by an end mark.
bytes midifile(int format, uint16_t division, const std::vector<std::vector<bytes>>& tracks);
