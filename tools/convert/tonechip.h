// The song as AGI games sounded on the PCjr and Tandy tone chip (SN76489):
// three square-wave voices and the noise voice, each note a duration in
// 1/60 s, a 10-bit divisor (tone frequency 3,579,545 / (32 x divisor)) and
// an attenuation in 2 dB steps (15 is silent). The song becomes a VGM
// stream of chip writes, which Game Music Emu renders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "convert/fullsong.h"

constexpr uint32_t TONE_CLOCK = 3579545;
// VGM counts time in samples of 44,100 Hz: one game tick of 1/60 s is 735.
constexpr uint32_t VGM_TICK = 44100 / 60;

// Every voice starts at once and plays its notes one after the other; a
// note writes its divisor (the noise voice its mode and rate) and then its
// attenuation, and a voice that has ended is made silent. The stream
// lasts until the longest voice ends.
std::vector<uint8_t> song_to_vgm(const fullsong& song);

// Mono samples of a VGM stream for the tone chip, as long as the stream
// says. False, with the library's reason in why, when it cannot be played.
bool render_vgm(const std::vector<uint8_t>& vgm, unsigned rate, std::vector<int16_t>& out,
                std::string& why);
