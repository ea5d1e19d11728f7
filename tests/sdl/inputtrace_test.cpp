// The input trace the window tests wait on, written by the real backend on
// SDL's dummy video driver: what the program takes, and "idle" only once it
// has taken all of it.
#include "platform/platform.h"
#include "platform/sdl/backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string tracepath = testing::TempDir() + "inputtrace." + std::to_string(getpid()) + ".txt";

std::vector<std::string> tracelines()
{
    std::ifstream in(tracepath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines written since the first n.
std::vector<std::string> since(size_t n)
{
    std::vector<std::string> lines = tracelines();
    lines.erase(lines.begin(), lines.begin() + long(std::min(n, lines.size())));
    return lines;
}

class InputTrace : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Read once, at the first line the backend writes.
        SDL_setenv("VEXITUNE_INPUT_TRACE", tracepath.c_str(), 1);
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        plat_start(0, nullptr);
        sdl_set_longest_idle(0);
        plat_graphics_mode();
        uint16_t count;
        plat_mouse_reset(&count);
    }

    static void TearDownTestSuite()
    {
        plat_text_mode();
        sdl_shutdown();
        std::remove(tracepath.c_str());
    }

    void SetUp() override
    {
        while (plat_key_waiting())
            plat_key_read();
        uint16_t x, y;
        uint8_t b;
        plat_mouse_poll(&x, &y, &b);
    }
};

void push(SDL_Event e)
{
    SDL_PushEvent(&e);
}

// The A key as the host reports it: pressed, its text, released.
void keya()
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_A;
    e.key.keysym.sym = SDLK_a;
    push(e);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    SDL_strlcpy(t.text.text, "a", sizeof t.text.text);
    push(t);
    e.type = SDL_KEYUP;
    push(e);
}

TEST_F(InputTrace, NamesWhatTheProgramTakes)
{
    const size_t before = tracelines().size();
    int w;
    SDL_GetWindowSize(sdl_window(), &w, nullptr);
    const int scale = w / SCREEN_W;
    keya();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100 * scale;
    e.motion.y = 50 * scale;
    push(e);
    ASSERT_TRUE(plat_key_waiting());
    EXPECT_EQ(plat_key_read(), 'a');
    // Two reads with the same answer, two clock readings after the take.
    uint16_t x, y;
    uint8_t b;
    plat_mouse_poll(&x, &y, &b);
    plat_mouse_poll(&x, &y, &b);
    plat_millis();
    plat_millis();
    EXPECT_EQ(since(before), (std::vector<std::string>{"keyup A", "key 97", "mouse 100 50 0", "time"}));
}

TEST_F(InputTrace, IdleOnlyOnceAllInputIsTaken)
{
    // A frame due and a key waiting: the polls that find them do not idle.
    // A helper wakes the program's wait once it sees "idle" in the trace (or
    // after 5 s, which fails the test).
    static std::atomic<bool> woken, late;
    static size_t before;
    woken = late = false;
    before = tracelines().size();
    plat_framebuffer()[0] ^= 1;
    keya();
    sdl_set_longest_idle(-1);
    SDL_Thread* waker = SDL_CreateThread(
        [](void*) {
            for (int ms = 0;; ms++) {
                const auto lines = since(before);
                if (std::find(lines.begin(), lines.end(), "idle") != lines.end())
                    break;
                if (ms == 5000) {
                    late = true;
                    break;
                }
                SDL_Delay(1);
            }
            woken = true;
            SDL_Event e{};
            e.type = SDL_USEREVENT;
            push(e);
            return 0;
        },
        "waker", nullptr);
    ASSERT_TRUE(plat_key_waiting());
    EXPECT_EQ(since(before), std::vector<std::string>{"keyup A"});
    EXPECT_EQ(plat_key_read(), 'a');
    while (!woken)
        plat_key_waiting();
    sdl_set_longest_idle(0);
    SDL_WaitThread(waker, nullptr);
    EXPECT_FALSE(late);
    const auto lines = since(before);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"keyup A", "key 97", "idle"}));
}

} // namespace
