// The SDL backend's sound: one audio stream mixing the emulated OPL2 and
// the PC speaker. Events are stamped with the time they were made
// (sdl_micros) and applied at that sample of the stream, a fixed latency
// later.
#pragma once

#include "platform/soundmix.h"

#include <cstdint>

// Opens the audio device; without one the events are dropped (the chip's
// status and timers, which live in the port layer, work the same).
void sdl_audio_start();
void sdl_audio_stop();
// The stream's sample rate (the rate the speaker tones are built for).
unsigned sdl_audio_rate();
void sdl_audio_event(const soundevent& e, uint64_t at_us);
