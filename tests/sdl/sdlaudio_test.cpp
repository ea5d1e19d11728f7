// The real backend's audio device over its life, on SDL's dummy drivers: it
// opens when the program first waits for input, not before (the first
// screen comes first), closes after a long silence, and opens again for the
// next sound.
#include "platform/platform.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// A note on FM channel 0: the instrument's carrier made audible, then key-on.
void noteon()
{
    const uint8_t writes[][2] = {{0x20, 0x01}, {0x23, 0x01}, {0x40, 0x10}, {0x43, 0x00},
                                 {0x60, 0xF0}, {0x63, 0xF0}, {0x80, 0x77}, {0x83, 0x77},
                                 {0xA0, 0x98}, {0xB0, 0x31}};
    for (const auto& w : writes) {
        plat_port_write(0x388, w[0]);
        plat_port_write(0x389, w[1]);
    }
}

void noteoff()
{
    plat_port_write(0x388, 0xB0);
    plat_port_write(0x389, 0x11);
}

TEST(SdlAudio, OpensAtTheFirstWaitClosesAfterSilenceAndOpensForTheNextSound)
{
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat_start(0, nullptr);
    sdl_set_longest_idle(0);
    plat_graphics_mode();
    // The start-up's chip writes come before the first screen is complete.
    noteon();
    noteoff();
    EXPECT_FALSE(sdl_audio_open());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // The screen is shown and the window's own events taken; then a poll
    // finds nothing new and would wait for input.
    for (int polls = 0; polls < 10 && !sdl_audio_open(); polls++)
        plat_key_waiting();
    ASSERT_TRUE(sdl_audio_open());
    // Five seconds of silence close it (a poll takes the audio thread's
    // word); a loaded machine may run the dummy device's thread late.
    for (int waited = 0; waited < 20 && sdl_audio_open(); waited++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        plat_key_waiting();
    }
    EXPECT_FALSE(sdl_audio_open());
    // The next sound opens it again, and it stays open while sounding.
    noteon();
    EXPECT_TRUE(sdl_audio_open());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    plat_key_waiting();
    EXPECT_TRUE(sdl_audio_open());
    noteoff();
    plat_text_mode();
    sdl_shutdown();
}

}  // namespace
