// What the parts of the SDL backend share. Nothing outside src/platform/sdl
// includes this, except the backend's own tests.
#pragma once

#include <SDL.h>
#include <cstdint>

// ---- display.cpp ----
// The open window, or null in text mode.
SDL_Window* sdl_window();
// The window must be drawn again whatever the framebuffer holds (shown,
// uncovered or resized).
void sdl_stale();
struct showing {
    bool shown;       // a new picture went on the window
    unsigned waitms;  // a change waits this long for the next display refresh
};
// Shows the framebuffer when it changed (or the window is stale), at most once
// per display refresh.
showing sdl_show();
void sdl_close_window();

// ---- lifecycle.cpp ----
// Everything plat_exit does before the process ends: the window closed, the
// audio thread stopped, SDL left, held console lines printed.
void sdl_shutdown();

// ---- console.cpp ----
// Prints the console lines held while the window was up.
void sdl_flush_console();

// ---- keyboard.cpp ----
void sdl_key_event(const SDL_Event& e);
// One key into the BIOS-like buffer: its character code and scan code.
void sdl_push_key(uint8_t ch, uint8_t scan);
bool sdl_keys_waiting();

// ---- mouse.cpp ----
void sdl_mouse_event(const SDL_Event& e);

// ---- events.cpp ----
// Takes every waiting event, then shows the framebuffer if it is due; when
// neither brought anything new and the program looks idle (no delay lately),
// waits a few milliseconds for the next event instead of returning at once.
void sdl_poll();
// Waits up to ms for one event, which the next poll takes; false when none came.
bool sdl_wait_event(unsigned ms);
// The program has read the mouse: a button change held back may come now.
void sdl_mouse_read();

// ---- clock.cpp ----
// Microseconds on a steady clock since the backend started.
uint64_t sdl_micros();
