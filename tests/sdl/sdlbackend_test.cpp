// The real backend through its platform functions, with SDL's dummy video
// driver in place of a display and events pushed as the host sends them.
#include "platform/platform.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/viewport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace {

class SdlBackend : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        plat_start(0, nullptr);
        sdl_set_longest_idle(0);
    }

    // What plat_exit does, short of ending the test program.
    static void TearDownTestSuite() { sdl_shutdown(); }

    void SetUp() override
    {
        plat_graphics_mode();
        takekeys();
        uint16_t count;
        plat_mouse_reset(&count);
    }

    void TearDown() override { plat_text_mode(); }

    static std::vector<int> takekeys()
    {
        std::vector<int> codes;
        while (plat_key_waiting())
            codes.push_back(plat_key_read());
        return codes;
    }
};

void push(SDL_Event e)
{
    SDL_PushEvent(&e);
}

void text(const char* s)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, s, sizeof e.text.text);
    push(e);
}

// A key as the host reports it: pressed, the text it typed if any, released.
void key(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = KMOD_NONE, const char* typed = nullptr)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    push(e);
    if (typed)
        text(typed);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    push(e);
}

void windowevent(SDL_WindowEventID what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    push(e);
}

void motion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
}

void button(Uint32 type, Uint8 which)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = 480;
    e.button.y = 300;
    push(e);
}

struct polled {
    uint16_t x, y;
    uint8_t buttons;
};

polled poll()
{
    polled p;
    plat_mouse_poll(&p.x, &p.y, &p.buttons);
    return p;
}

TEST_F(SdlBackend, KeysArriveAsTheBiosGivesThem)
{
    struct {
        const char* what;
        SDL_Scancode sc;
        SDL_Keycode sym;
        Uint16 mod;
        const char* typed;
        std::vector<int> codes;
    } const cases[] = {
        {"F1", SDL_SCANCODE_F1, SDLK_F1, 0, nullptr, {0, 59}},
        {"F10", SDL_SCANCODE_F10, SDLK_F10, 0, nullptr, {0, 68}},
        {"Home", SDL_SCANCODE_HOME, SDLK_HOME, 0, nullptr, {0, 71}},
        {"Up", SDL_SCANCODE_UP, SDLK_UP, 0, nullptr, {0, 72}},
        {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, nullptr, {0, 73}},
        {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, nullptr, {0, 75}},
        {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, nullptr, {0, 77}},
        {"End", SDL_SCANCODE_END, SDLK_END, 0, nullptr, {0, 79}},
        {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, 0, nullptr, {0, 80}},
        {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, nullptr, {0, 81}},
        {"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, 0, nullptr, {0, 82}},
        {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, 0, nullptr, {0, 83}},
        {"keypad 7 without NumLock", SDL_SCANCODE_KP_7, SDLK_KP_7, 0, nullptr, {0, 71}},
        {"keypad 7 with NumLock", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, "7", {'7'}},
        {"Alt+X, whose text is no key", SDL_SCANCODE_X, SDLK_x, KMOD_LALT, "x", {0, 45}},
        {"Alt+Q", SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, nullptr, {0, 0x10}},
        {"Alt+M", SDL_SCANCODE_M, SDLK_m, KMOD_LALT, nullptr, {0, 0x32}},
        {"Alt+Q by the layout's letter", SDL_SCANCODE_A, SDLK_q, KMOD_LALT, nullptr, {0, 0x10}},
        {"AltGr types its character", SDL_SCANCODE_Q, SDLK_q, KMOD_MODE, "@", {'@'}},
        {"Ctrl+Alt types its character", SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_LALT, "@", {'@'}},
        {"Ctrl+Z", SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL, nullptr, {26}},
        {"Ctrl+A", SDL_SCANCODE_A, SDLK_a, KMOD_RCTRL, nullptr, {1}},
        {"Ctrl+S with Shift", SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL | KMOD_LSHIFT, nullptr, {19}},
        {"Ctrl+Y by the layout's letter", SDL_SCANCODE_Z, SDLK_y, KMOD_LCTRL, nullptr, {25}},
        {"Ctrl with a digit", SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL, nullptr, {}},
        {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, nullptr, {13}},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, nullptr, {13}},
        {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, nullptr, {27}},
        {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, nullptr, {8}},
        {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, 0, nullptr, {9}},
        {"shifted letter", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, "A", {'A'}},
        {"character beyond ASCII", SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 0, "\xc3\xa4", {}},
    };
    for (const auto& c : cases) {
        key(c.sc, c.sym, c.mod, c.typed);
        EXPECT_EQ(takekeys(), c.codes) << c.what;
    }
}

TEST_F(SdlBackend, F11IsTheWindowsOwnKey)
{
    // Full screen and back; the program reads no key for either press.
    SDL_Window* w = sdl_window();
    key(SDL_SCANCODE_F11, SDLK_F11);
    EXPECT_EQ(takekeys(), std::vector<int>{});
    EXPECT_EQ(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP));
    key(SDL_SCANCODE_F11, SDLK_F11);
    EXPECT_EQ(takekeys(), std::vector<int>{});
    EXPECT_EQ(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN, 0u);
}

// Nothing left over from before: no event to come (the audio thread tells
// once that the device fell silent), no picture due, no input just taken.
void settle()
{
    do
        poll();
    while (sdl_wait_event(100));
    poll();
    poll();
}

TEST_F(SdlBackend, AnIdlePollWaitsForTheNextEvent)
{
    // Nothing waits and nothing is due: key tests return only as events
    // come, so the 100 ms until the key sent from another thread (as the
    // host or the audio thread would) take a few tests, not a spinning
    // loop's thousands. An event of the audio thread may still come late on
    // a loaded machine and end one wait.
    settle();
    sdl_set_longest_idle(-1);
    SDL_Thread* sender = SDL_CreateThread(
        [](void*) {
            SDL_Delay(100);
            text("k");
            return 0;
        },
        "sender", nullptr);
    int tests = 1;
    while (!plat_key_waiting())
        tests++;
    sdl_set_longest_idle(0);
    SDL_WaitThread(sender, nullptr);
    EXPECT_LE(tests, 3);
    EXPECT_EQ(takekeys(), std::vector<int>{'k'});
}

// Runs steps with idle polls waiting for the next event, as in the program.
// False when one of them waited: no one sends an event then, but a guard
// that ends the wait with a key after 5 s.
bool withoutwaiting(const std::function<void()>& steps)
{
    settle();
    static std::atomic<bool> fired;
    fired = false;
    SDL_sem* done = SDL_CreateSemaphore(0);
    sdl_set_longest_idle(-1);
    SDL_Thread* guard = SDL_CreateThread(
        [](void* sem) {
            if (SDL_SemWaitTimeout(static_cast<SDL_sem*>(sem), 5000) == SDL_MUTEX_TIMEDOUT) {
                fired = true;
                text("!");
            }
            return 0;
        },
        "guard", done);
    steps();
    SDL_SemPost(done);
    sdl_set_longest_idle(0);
    SDL_WaitThread(guard, nullptr);
    SDL_DestroySemaphore(done);
    return !fired;
}

TEST_F(SdlBackend, NoWaitWhileTheProgramHasYetToActOnInput)
{
    // The program acts on what a poll took only after its next poll: the
    // main loop tests the keys, reads the mouse, then acts on both (Enter
    // tests the keys once more first, dropping those typed ahead); a volume
    // arrow reads the mouse once more after the release before it draws.
    // That poll waiting would hold back a key or click already taken until
    // the host sends something else.
    struct {
        const char* what;
        std::function<void()> steps;
    } const cases[] = {
        {"Esc pressed and released at once, both taken by the key test",
         [] {
             key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
             EXPECT_TRUE(plat_key_waiting());
             EXPECT_EQ(plat_key_read(), 27);
             poll();
         }},
        {"Enter pressed and released at once, read, the mouse read, then the keys typed ahead dropped",
         [] {
             key(SDL_SCANCODE_RETURN, SDLK_RETURN);
             EXPECT_TRUE(plat_key_waiting());
             EXPECT_EQ(plat_key_read(), 13);
             poll();
             EXPECT_FALSE(plat_key_waiting());
         }},
        {"a key taken by a mouse read, read after the next key test",
         [] {
             key(SDL_SCANCODE_A, SDLK_a, KMOD_NONE, "a");
             poll();
             EXPECT_TRUE(plat_key_waiting());
             EXPECT_EQ(plat_key_read(), 'a');
             poll();
         }},
        {"a quick click seen down, up, and the mouse read once more",
         [] {
             button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
             button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
             EXPECT_EQ(poll().buttons, 1);
             EXPECT_EQ(poll().buttons, 0);
             EXPECT_EQ(poll().buttons, 0);
         }},
        {"the pointer moved, taken by the key test",
         [] {
             int w;
             SDL_GetWindowSize(sdl_window(), &w, nullptr);
             const int scale = w / SCREEN_W;  // the window's size suits the display
             motion(100 * scale + scale / 2, 50 * scale + scale / 2);
             EXPECT_FALSE(plat_key_waiting());
             EXPECT_EQ(poll().y, 50);
         }},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(withoutwaiting(c.steps)) << c.what;
        EXPECT_EQ(takekeys(), std::vector<int>{}) << c.what;
    }
}

TEST_F(SdlBackend, TextWithoutAKeyOfItsOwn)
{
    // What an input method hands over, and what follows an extended key.
    text("[*]");
    EXPECT_EQ(takekeys(), (std::vector<int>{'[', '*', ']'}));
    key(SDL_SCANCODE_F1, SDLK_F1);
    text("s");
    EXPECT_EQ(takekeys(), (std::vector<int>{0, 59, 's'}));
}

TEST_F(SdlBackend, ClosingTheWindowIsEsc)
{
    windowevent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(takekeys(), std::vector<int>{27});
}

TEST_F(SdlBackend, SecondCodeOfAnExtendedKeyIsWaiting)
{
    key(SDL_SCANCODE_DELETE, SDLK_DELETE);
    ASSERT_TRUE(plat_key_waiting());
    EXPECT_EQ(plat_key_read(), 0);
    EXPECT_TRUE(plat_key_waiting());
    EXPECT_EQ(plat_key_read(), 83);
    EXPECT_FALSE(plat_key_waiting());
}

TEST_F(SdlBackend, FullBufferDropsFurtherKeys)
{
    // Fifteen keys fit, an extended one taking a single place.
    for (int i = 0; i < 14; i++)
        text(std::string(1, static_cast<char>('a' + i)).c_str());
    key(SDL_SCANCODE_F2, SDLK_F2);
    text("z");
    key(SDL_SCANCODE_F3, SDLK_F3);
    std::vector<int> expected;
    for (int i = 0; i < 14; i++)
        expected.push_back('a' + i);
    expected.push_back(0);
    expected.push_back(60);
    EXPECT_EQ(takekeys(), expected);
}

TEST(Viewport, LargestWholeScaleCentred)
{
    struct {
        int w, h;
        viewport v;
    } const cases[] = {
        {960, 600, {0, 0, 960, 600}},    // the starting size, 3x
        {1000, 800, {20, 100, 960, 600}},
        {640, 1000, {0, 300, 640, 400}},
        {320, 200, {0, 0, 320, 200}},
        {300, 150, {30, 0, 240, 150}},    // smaller than the screen: shrunk, aspect kept
        {160, 400, {0, 150, 160, 100}},
    };
    for (const auto& c : cases) {
        viewport v = fitscreen(c.w, c.h);
        EXPECT_EQ(v.x, c.v.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.v.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.w, c.v.w) << c.w << "x" << c.h;
        EXPECT_EQ(v.h, c.v.h) << c.w << "x" << c.h;
    }
}

TEST_F(SdlBackend, PointerMapsThroughScaleAndBars)
{
    plat_mouse_xrange(0, 638);
    plat_mouse_yrange(0, 199);
    struct {
        int w, h, x, y;
        uint16_t hx, vy;
    } const cases[] = {
        {960, 600, 0, 0, 0, 0},
        {960, 600, 959, 599, 638, 199},
        {960, 600, 301, 152, 200, 50},  // inside pixel (100, 50) at 3x
        {1000, 800, 20, 100, 0, 0},     // top-left of the picture, past the bars
        {1000, 800, 5, 50, 0, 0},       // on the bars: the nearest edge
        {1000, 800, 979, 699, 638, 199},
        {1000, 800, 999, 799, 638, 199},
        {300, 150, 150, 75, 320, 100},  // shrunk window
        {300, 150, 269, 149, 636, 198},
    };
    SDL_Window* w = sdl_window();
    ASSERT_NE(w, nullptr);
    // A window manager may ignore the window's minimum size.
    SDL_SetWindowMinimumSize(w, 1, 1);
    for (const auto& c : cases) {
        SDL_SetWindowSize(w, c.w, c.h);
        motion(c.x, c.y);
        polled p = poll();
        EXPECT_EQ(p.x, c.hx) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.vy) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    }
    SDL_SetWindowMinimumSize(w, SCREEN_W, SCREEN_H);
}

TEST_F(SdlBackend, PointerStaysWithinTheLimitsSet)
{
    SDL_SetWindowSize(sdl_window(), 960, 600);
    plat_mouse_xrange(200, 100);  // the wrong way round is taken as 100 to 200
    plat_mouse_yrange(10, 20);
    motion(0, 0);
    polled p = poll();
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 10);
    motion(959, 599);
    p = poll();
    EXPECT_EQ(p.x, 200);
    EXPECT_EQ(p.y, 20);
    // Narrowing the limits moves a pointer outside them at once.
    plat_mouse_xrange(0, 150);
    EXPECT_EQ(poll().x, 150);
}

TEST_F(SdlBackend, ResetAnswersThreeButtonsAndCentres)
{
    SDL_SetWindowSize(sdl_window(), 960, 600);
    plat_mouse_xrange(0, 10);
    motion(900, 500);
    poll();
    uint16_t count = 0;
    EXPECT_TRUE(plat_mouse_reset(&count));
    EXPECT_EQ(count, 3);
    polled p = poll();
    EXPECT_EQ(p.x, 320);
    EXPECT_EQ(p.y, 100);
    motion(959, 599);
    EXPECT_EQ(poll().x, 638);  // the full range again
}

TEST_F(SdlBackend, ButtonBits)
{
    struct {
        Uint32 type;
        Uint8 which;
        uint8_t bits;
    } const steps[] = {
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 3},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 7},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 6},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 6},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 4},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 0},
    };
    for (const auto& s : steps) {
        button(s.type, s.which);
        EXPECT_EQ(poll().buttons, s.bits) << "button " << int(s.which);
    }
}

TEST_F(SdlBackend, AQuickClickIsSeenDownThenUp)
{
    // Press and release arrive together, and a key test takes the events
    // before the program reads the mouse, as the main loop does.
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    text("a");
    EXPECT_TRUE(plat_key_waiting());
    EXPECT_EQ(poll().buttons, 1);
    EXPECT_EQ(plat_key_read(), 'a');
    EXPECT_EQ(poll().buttons, 0);
}

void wheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    push(e);
}

// Notches towards the person are positive, however the host counts them;
// each mouse read passes on what came since the one before, once.
TEST_F(SdlBackend, WheelNotchesComeWithTheMouseRead)
{
    wheel(-1);
    wheel(-2);
    poll();
    EXPECT_EQ(plat_mouse_wheel(), 3);
    EXPECT_EQ(plat_mouse_wheel(), 0);
    wheel(2);
    poll();
    EXPECT_EQ(plat_mouse_wheel(), -2);
    wheel(1, SDL_MOUSEWHEEL_FLIPPED);
    poll();
    EXPECT_EQ(plat_mouse_wheel(), 1);
    wheel(-4);
    poll();
    poll();
    EXPECT_EQ(plat_mouse_wheel(), 0);
}

TEST_F(SdlBackend, GraphicsModeStartsBlack)
{
    uint8_t* fb = plat_framebuffer();
    fb[0] = 15;
    fb[SCREEN_W * SCREEN_H - 1] = 4;
    plat_text_mode();
    EXPECT_EQ(plat_framebuffer(), fb);  // still there in text mode
    plat_graphics_mode();
    for (int i = 0; i < SCREEN_W * SCREEN_H; i++)
        ASSERT_EQ(fb[i], 0) << "byte " << i;
}

TEST_F(SdlBackend, ConsoleLinesWaitForTheWindowToGo)
{
    ::testing::internal::CaptureStderr();
    plat_console_line("first");
    plat_console_line("second");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ::testing::internal::CaptureStderr();
    plat_text_mode();
    plat_console_line("third");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "first\nsecond\nthird\n");
}

}  // namespace
