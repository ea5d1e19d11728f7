// The SDL backend's sound: one audio stream mixing the emulated OPL2 and
// the PC speaker. Events are stamped on the program's timeline (the time
// they were made, moved back by the lateness of the wake-up that preceded
// them: schedule.h) and applied at that sample of the stream, a fixed
// latency of 20 ms later.
#pragma once

#include "platform/machine/soundmix.h"

#include <SDL.h>

#include <cstdint>

// Opens the audio device; the first poll that would wait for input calls
// it, once the first screen is complete and shown: finding the sound system
// can take longer than the whole first screen. Events made before wait for
// it. Without a device they are dropped (the chip's status and timers,
// which live in the port layer, work the same).
void sdl_audio_start();
void sdl_audio_stop();
// Whether the device is open now (closed before the start, after a silence,
// or without a device).
bool sdl_audio_open();
// The stream's sample rate (the rate the speaker tones are built for).
unsigned sdl_audio_rate();
// An event made at at_us (sdl_micros, or the chip's bus time). A closed
// device opens again for it.
void sdl_audio_event(const soundevent& e, uint64_t at_us);
// The device closes after five seconds of silence of the chip and the
// speaker, so that an idle editor runs no emulation and no audio thread.
// The audio thread notices the silence and sends this event to wake the
// program's thread, whose next poll closes the device (sdl_audio_rest).
// True for that event.
bool sdl_audio_fell_silent(const SDL_Event& e);
// Whether the audio thread may send that event: only while a window is
// open, since SDL wakes a waiting thread through the window; a window being
// closed must be told first.
void sdl_audio_wakes(bool on);
void sdl_audio_rest();
