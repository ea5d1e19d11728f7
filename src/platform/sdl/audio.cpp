#include "platform/sdl/audio.h"

#include "platform/sdl/backend.h"
#include "platform/sdl/schedule.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

static constexpr int RATE = 48000;
static constexpr int BUFFER = 480;   // samples per callback: 10 ms
static constexpr int LATENCY = 960;  // samples between an event's stamp and its sound: 20 ms
// An event reaches the callback within one buffer of being made; stamped up
// to this much before that, it still finds its sample not yet played.
static_assert(PLAN_ABSORB_US + 2000 <= uint64_t(LATENCY - BUFFER) * 1000000 / RATE,
              "the stream's latency must hide the lateness the stamps absorb");
// A stream clock further off than this from the wall clock is taken anew
// (the device stalled or was late to start).
static constexpr double RESYNC_US = 50000;
// Silence this long closes the device: a paused SDL device still keeps its
// thread talking to the sound server hundreds of times a second. A new
// stream starts later on the sink than a running one keeps its notes (by
// about 8 ms on a sound server), so the device stays open through the
// rests of a song and the pauses of someone editing, and closes only when
// the editor is left alone.
static constexpr int CLOSEAFTER = RATE * 5;

struct timedevent {
    soundevent e;
    uint64_t at_us;
};

static SDL_AudioDeviceID device;  // 0 while closed
static bool started;        // sdl_audio_start has run
static bool available;      // a device could be opened: one opens again on the next event
static Uint32 silentevent;  // registered event type, see sdl_audio_fell_silent
static bool wakes;          // a window is open to wake; changed with the device locked
static unsigned rate = RATE;
static std::unique_ptr<soundmix> mix;
static std::mutex lock;
static std::vector<timedevent> incoming; // made by the program, not yet seen
static bool silent; // nothing has sounded nor waited for a while; under lock, cleared by every event
// Owned by the audio callback while the device is open:
static std::deque<timedevent> pending; // waiting for their sample
static uint64_t played;                // samples rendered so far
static double origin_us;               // wall time of sample 0
static bool synced;
static int quiet;                      // samples in a row with nothing sounding nor waiting

// The wall time of sample 0. Each callback gives one reading. Most are late
// by however long the scheduler kept the audio thread waiting; now and then
// one is early: a sound server that let its buffer run low asks for two
// buffers at once, and the second looks early by up to a buffer. So the
// second earliest reading of the last 80 ms is taken: it ignores one early
// reading, and follows the device's pace, or the delay an underrun left,
// within 70 ms.
static constexpr size_t READINGS = 8;
static double readings[READINGS];
static size_t nreadings;

static void followclock(uint64_t now_us)
{
    double reading = double(now_us) - double(played) * 1e6 / rate;
    if (!synced || std::fabs(reading - origin_us) > RESYNC_US) {
        nreadings = 0;
        synced = true;
    }
    readings[nreadings++ % READINGS] = reading;
    size_t n = std::min(nreadings, READINGS);
    double earliest[2];
    std::partial_sort_copy(readings, readings + n, earliest, earliest + 2);
    origin_us = earliest[n > 1 ? 1 : 0];
}

static int64_t sampleof(uint64_t at_us)
{
    return std::llround((double(at_us) - origin_us) * rate / 1e6) + LATENCY;
}

static void callback(void*, Uint8* stream, int len)
{
    auto* out = reinterpret_cast<int16_t*>(stream);
    int n = len / int(sizeof(int16_t));
    followclock(sdl_micros());
    {
        std::lock_guard<std::mutex> hold(lock);
        if (!incoming.empty())
            quiet = 0;
        pending.insert(pending.end(), incoming.begin(), incoming.end());
        incoming.clear();
    }
    int done = 0;
    while (!pending.empty()) {
        int64_t at = sampleof(pending.front().at_us) - int64_t(played);
        if (at >= n)
            break;
        // Late events (before this block) sound at its start.
        int upto = at > done ? int(at) : done;
        mix->render(out + done, size_t(upto - done));
        done = upto;
        mix->apply(pending.front().e);
        pending.pop_front();
    }
    mix->render(out + done, size_t(n - done));
    played += uint64_t(n);
    quiet = pending.empty() && mix->idle() ? quiet + n : 0;
    if (quiet >= CLOSEAFTER) {
        bool fell;
        {
            std::lock_guard<std::mutex> hold(lock);
            fell = incoming.empty() && !silent;
            silent = silent || fell;
        }
        if (fell && wakes) {
            SDL_Event e{};
            e.type = silentevent;
            SDL_PushEvent(&e);
        }
    }
}

// The stream starts at once; its clock is taken anew from its first
// callback. The first opening may choose the rate; later ones keep it, since
// the mix and the speaker's tones were made for it.
static bool opendevice(int changes)
{
    SDL_AudioSpec want{}, have{};
    want.freq = int(rate);
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = BUFFER;
    want.callback = callback;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, changes);
    if (device == 0)
        return false;
    rate = unsigned(have.freq);
    synced = false;
    quiet = 0;
    // The device opens paused: its callback must not run before the mix
    // it renders exists.
    if (!mix)
        mix = std::make_unique<soundmix>(rate);
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void sdl_audio_start()
{
    if (started)
        return;
    started = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    // Registered before the callback can run, since the callback posts it.
    silentevent = SDL_RegisterEvents(1);
    if (!opendevice(SDL_AUDIO_ALLOW_FREQUENCY_CHANGE)) {
        // Without a device nothing of SDL's audio is needed: its watch for
        // devices coming and going would only wake the process now and then.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::lock_guard<std::mutex> hold(lock);
        incoming.clear();
        return;
    }
    available = true;
}

void sdl_audio_stop()
{
    if (device != 0)
        SDL_CloseAudioDevice(device);
    device = 0;
    available = false;
}

bool sdl_audio_open()
{
    return device != 0;
}

unsigned sdl_audio_rate()
{
    return rate;
}

void sdl_audio_event(const soundevent& e, uint64_t at_us)
{
    // Before the start (the chip test and reset come before the first
    // frame) the events wait for the device; with none they are dropped.
    if (started && !available)
        return;
    uint64_t stamp = sdl_plan_stamp(at_us);
    {
        std::lock_guard<std::mutex> hold(lock);
        incoming.push_back({e, stamp});
        silent = false;
    }
    if (available && device == 0 && !opendevice(0))
        available = false;
}

void sdl_audio_wakes(bool on)
{
    if (device == 0) {
        wakes = on;
        return;
    }
    SDL_LockAudioDevice(device);
    wakes = on;
    SDL_UnlockAudioDevice(device);
}

bool sdl_audio_fell_silent(const SDL_Event& e)
{
    return available && silentevent != Uint32(-1) && e.type == silentevent;
}

void sdl_audio_rest()
{
    if (device == 0)
        return;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (!silent)
            return;
    }
    // With the device locked the callback is not running; events are made
    // on this thread, so none can come in between.
    SDL_LockAudioDevice(device);
    bool rest;
    {
        std::lock_guard<std::mutex> hold(lock);
        rest = silent && incoming.empty();
    }
    SDL_UnlockAudioDevice(device);
    if (rest) {
        SDL_CloseAudioDevice(device);
        device = 0;
    }
}
