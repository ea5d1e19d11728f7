// The tone chip's bytes of a song, as the games sent them (playasgames),
// as a VGM stream for the SN76489.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/song/codec.h"

// VGM counts time in samples of 44,100 Hz: one game tick of 1/60 s is 735.
constexpr uint32_t VGM_TICK = 44100 / 60;

// A VGM stream (version 1.51) of the voices of played (bit v - 1 for voice
// v; 15 all), a tick lasting the games' 1/60 s or, with editortick, the
// editor's 16 ms pass.
std::vector<uint8_t> song_to_vgm(const song& tune, unsigned played, bool editortick);
