// A mouse driver over the host pointer: the window point becomes a screen
// pixel, then driver units (two per pixel across, one down), kept within the
// limits the program set.
#include "platform/platform.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/viewport.h"

#include <algorithm>

// The limits and position a driver reset gives in the 320x200 mode.
constexpr uint16_t XLIMIT = 2 * SCREEN_W - 1;
constexpr uint16_t YLIMIT = SCREEN_H - 1;

static uint16_t xmin = 0, xmax = XLIMIT, ymin = 0, ymax = YLIMIT;
static uint16_t hx = SCREEN_W, vy = SCREEN_H / 2;
static uint8_t buttons;

static void clampposition()
{
    hx = std::clamp(hx, xmin, xmax);
    vy = std::clamp(vy, ymin, ymax);
}

static void moveto(int wx, int wy)
{
    SDL_Window* w = sdl_window();
    if (!w)
        return;
    int ww, wh, sx, sy;
    SDL_GetWindowSize(w, &ww, &wh);
    topixel(fitscreen(ww, wh), wx, wy, &sx, &sy);
    hx = static_cast<uint16_t>(sx * 2);
    vy = static_cast<uint16_t>(sy);
    clampposition();
}

static uint8_t buttonbit(uint8_t sdlbutton)
{
    switch (sdlbutton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
    }
}

void sdl_mouse_event(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_MOUSEMOTION:
        moveto(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        moveto(e.button.x, e.button.y);
        buttons |= buttonbit(e.button.button);
        break;
    case SDL_MOUSEBUTTONUP:
        moveto(e.button.x, e.button.y);
        buttons &= static_cast<uint8_t>(~buttonbit(e.button.button));
        break;
    default:
        break;
    }
}

bool plat_mouse_reset(uint16_t* count)
{
    xmin = 0;
    xmax = XLIMIT;
    ymin = 0;
    ymax = YLIMIT;
    hx = SCREEN_W;
    vy = SCREEN_H / 2;
    *count = 3;
    return true;
}

// As the driver does, limits given the wrong way round are swapped.
void plat_mouse_xrange(uint16_t min, uint16_t max)
{
    xmin = std::min(min, max);
    xmax = std::max(min, max);
    clampposition();
}

void plat_mouse_yrange(uint16_t min, uint16_t max)
{
    ymin = std::min(min, max);
    ymax = std::max(min, max);
    clampposition();
}

void plat_mouse_poll(uint16_t* x, uint16_t* y, uint8_t* b)
{
    sdl_poll();
    *x = hx;
    *y = vy;
    *b = buttons;
}
