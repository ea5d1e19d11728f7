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
// F11: full screen on the desktop's size and back, the screen letterboxed.
void sdl_toggle_fullscreen();

// ---- lifecycle.cpp ----
// Opens the window system; ends the program when there is none.
void sdl_video_start();
// Lets an end signal wake a wait for events (after sdl_video_start).
void sdl_signal_wake_start();
// Everything plat_exit does before the process ends: the window closed, the
// audio thread stopped, SDL left, held console lines printed.
void sdl_shutdown();

// ---- windowicon.cpp ----
// Gives the window the icon the program set with plat_appicon, if any.
void sdl_set_icon(SDL_Window* window);

// ---- cmdline.cpp ----
// Takes the program's command line: prints and ends for --help, --version
// and a bad one (status 2); keeps the file to open for plat_startup_song.
void sdl_commandline(int argc, char** argv);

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
// Takes every waiting event, then shows the framebuffer if it is due. When
// neither brought anything new, nor did the poll before it or a key read
// since (the program acts on those only after this poll), and nothing is due
// (no picture waiting for the display's refresh, no timed loop running),
// waits for the next event, however long: the program's polling loops have
// no pause of their own. A blocking caller (a key read) waits even within a
// timed loop.
void sdl_poll(bool blocking = false);
// The program has read a key: it acts on it after its next poll, which
// therefore returns at once.
void sdl_key_taken();
// The longest an idle poll waits: forever (negative) in the program; the
// backend's tests, which have no one to send the events they wait for, set 0.
void sdl_set_longest_idle(int ms);
// Waits up to ms (forever when negative) for one event, which the next poll
// takes; false when none came.
bool sdl_wait_event(int ms);
// The program has read the mouse: a button change held back may come now.
void sdl_mouse_read();

// ---- clock.cpp ----
// Microseconds on a steady clock since the backend started.
uint64_t sdl_micros();

// ---- inputtrace.cpp ----
// Lines for the window tests when VEXITUNE_INPUT_TRACE names a file; nothing
// otherwise. "keyup NAME": a key's release came from the host.
void sdl_trace_key_released(SDL_Scancode scancode);
// "key CODE": the program read a code from the key buffer.
void sdl_trace_key_read(uint8_t code);
// "mouse X Y BUTTONS": a mouse read answered other than the one before it.
void sdl_trace_mouse_read(uint16_t hx, uint16_t vy, uint8_t buttons);
// "time": the first clock reading or delay after input was taken (Enter's
// song has begun: keys typed ahead were dropped before it).
void sdl_trace_timing();
// "idle": the program waits for the next event, however long, with no key
// in the buffer and the window showing all it drew.
void sdl_trace_idle();
