// A mouse driver over the host pointer: the window point becomes a screen
// pixel, then driver units, kept within the limits the program set.
#include "platform/machine/mousedriver.h"
#include "platform/platform.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/viewport.h"

static void moveto(int wx, int wy)
{
    SDL_Window* w = sdl_window();
    if (!w)
        return;
    int ww, wh, sx, sy;
    SDL_GetWindowSize(w, &ww, &wh);
    topixel(fitscreen(ww, wh), wx, wy, &sx, &sy);
    mousedriver_moveto(sx, sy);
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
        mousedriver_press(buttonbit(e.button.button));
        break;
    case SDL_MOUSEBUTTONUP:
        moveto(e.button.x, e.button.y);
        mousedriver_release(buttonbit(e.button.button));
        break;
    case SDL_MOUSEWHEEL:
        // SDL counts away from the person as positive.
        mousedriver_turn(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? e.wheel.y : -e.wheel.y);
        break;
    default:
        break;
    }
}

bool plat_mouse_reset(uint16_t* count)
{
    mousedriver_reset();
    *count = 3;
    return true;
}

void plat_mouse_poll(uint16_t* x, uint16_t* y, uint8_t* b)
{
    sdl_poll();
    mousestate s = mousedriver_state();
    *x = s.hx;
    *y = s.vy;
    *b = s.buttons;
    mousedriver_polled();
    sdl_mouse_read();
    sdl_trace_mouse_read(s.hx, s.vy, s.buttons);
}
