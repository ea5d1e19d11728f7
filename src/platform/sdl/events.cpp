// The backend's heartbeat: the program only polls, so every key test, mouse
// poll and delay takes the host's events and shows the screen when it changed.
#include "platform/platform.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/schedule.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <thread>

// Polls this soon after a delay or a clock reading belong to a timed loop
// (playback, a held button's repeat) and never wait.
constexpr uint64_t TIMEDLOOP = 50000;

static bool news;  // an event came since the last poll returned
// Polls that must not wait: the program has taken input it acts on only
// after more polls. The main loop tests the keys, reads the mouse, then acts
// on both, and Enter and Space test the keys once more (to drop those typed
// ahead) before the song plays: two polls after a key read. A volume arrow
// sees the button's release, then reads the mouse once more before it
// draws: one poll after an event. Such a poll waiting would hold the key or
// click already taken until the host sends something else.
constexpr int POLLS_AFTER_A_KEY = 2;
static int unsettled;
static int longestidle = -1;

void sdl_set_longest_idle(int ms)
{
    longestidle = ms;
}

static void handle(const SDL_Event& e)
{
    if (sdl_audio_fell_silent(e))
        return;  // only woke the program's thread, to pause the audio device
    news = true;
    switch (e.type) {
    case SDL_KEYDOWN:
        // F11 is the window's own key: the program never sees it.
        if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
            if (!e.key.repeat)
                sdl_toggle_fullscreen();
            break;
        }
        sdl_key_event(e);
        break;
    case SDL_KEYUP:
        sdl_trace_key_released(e.key.keysym.scancode);
        sdl_key_event(e);
        break;
    case SDL_TEXTINPUT:
        sdl_key_event(e);
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        sdl_mouse_event(e);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            sdl_push_key(27, 0x01);  // closing is Esc, so unsaved changes are asked for
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            sdl_stale();
        break;
    default:
        break;
    }
}

// Mouse events held back: a button change waits until the program has read
// the mouse once, so that a click whose press and release arrive together
// (a quick tap, or a key test that took both) is still seen down by one
// mouse read and up by a later one. Other events are never held.
static std::deque<SDL_Event> deferred;
static bool buttonunread;  // a button change the program has not read yet

void sdl_mouse_read()
{
    buttonunread = false;
}

static showing takeall()
{
    plat_end_signal_check();
    bool holding = false;  // later mouse events wait too, in their order
    auto take = [&](const SDL_Event& e) {
        bool button = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
        bool mouse = button || e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEWHEEL;
        if (mouse && (holding || (button && buttonunread))) {
            holding = true;
            deferred.push_back(e);
            return;
        }
        handle(e);
        buttonunread = buttonunread || button;
    };
    std::deque<SDL_Event> earlier;
    earlier.swap(deferred);
    for (const SDL_Event& e : earlier)
        take(e);
    SDL_Event e;
    while (SDL_PollEvent(&e))
        take(e);
    sdl_audio_rest();
    return sdl_show();
}

bool sdl_wait_event(int ms)
{
    // What comes is taken by the next poll, after the events held before it.
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, ms))
        return false;
    deferred.push_back(e);
    return true;
}

void sdl_key_taken()
{
    unsettled = POLLS_AFTER_A_KEY;
}

// Whether a poll that took and showed nothing may wait for the next event.
// A blocking caller (a key read) wants a key, whatever it has taken before.
static bool mayidle(bool blocking)
{
    // Nothing to wait for without a window.
    if (!sdl_window())
        return false;
    if (blocking)
        return true;
    // Held mouse events are news for the mouse read that follows a key test.
    if (unsettled > 0 || !deferred.empty())
        return false;
    uint64_t last = sdl_plan_lastpoint();  // 0: the clock has not been used yet
    return last == 0 || sdl_micros() - last >= TIMEDLOOP;
}

void sdl_poll(bool blocking)
{
    showing s = takeall();
    bool fresh = news || s.shown || sdl_keys_waiting();
    if (!fresh && mayidle(blocking)) {
        // The program waits for input: its first screen is complete and
        // shown, and finding the sound system no longer delays it. The chip
        // test was answered by the emulated chip already.
        sdl_audio_start();
        int wait = s.waitms ? int(s.waitms) : longestidle;
        if (wait < 0)
            sdl_trace_idle();
        if (wait != 0 && (sdl_wait_event(wait) || s.waitms))
            takeall();
    }
    unsettled = std::max(unsettled - 1, news ? 1 : 0);
    news = false;
}

// Ends on the planned end (see schedule.h): a wait the program computed from
// a clock reading ends on the millisecond it meant.
void plat_delay(unsigned ms)
{
    sdl_trace_timing();
    uint64_t end = sdl_plan_delay(sdl_micros(), ms);
    for (;;) {
        showing s = takeall();
        uint64_t now = sdl_micros();
        if (now >= end)
            break;
        uint64_t left = end - now;
        if (left < 2000) {
            // The last stretch is slept exactly; waiting on events is only to the millisecond.
            std::this_thread::sleep_for(std::chrono::microseconds(left));
            continue;
        }
        unsigned wait = static_cast<unsigned>(left / 1000) - 1;
        if (s.waitms && s.waitms < wait)
            wait = s.waitms;
        sdl_wait_event(int(wait));
    }
    // What came during the delay is news for the poll after it.
    sdl_plan_woke(end, sdl_micros());
}
