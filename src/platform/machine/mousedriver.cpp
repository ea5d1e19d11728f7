#include "platform/machine/mousedriver.h"

#include <algorithm>

#include "platform/platform.h"

// The limits a reset gives in the 320x200 mode.
constexpr uint16_t XLIMIT = 2 * SCREEN_W - 1;
constexpr uint16_t YLIMIT = SCREEN_H - 1;

static uint16_t xmin = 0, xmax = XLIMIT, ymin = 0, ymax = YLIMIT;
static mousestate state = {SCREEN_W, SCREEN_H / 2, 0};
static int turned;  // notches since the last poll
static int polled;  // notches the last poll took, not read yet

static void clampposition()
{
    state.hx = std::clamp(state.hx, xmin, xmax);
    state.vy = std::clamp(state.vy, ymin, ymax);
}

void mousedriver_reset()
{
    xmin = ymin = 0;
    xmax = XLIMIT;
    ymax = YLIMIT;
    state.hx = SCREEN_W;
    state.vy = SCREEN_H / 2;
    turned = polled = 0;
}

void mousedriver_moveto(int sx, int sy)
{
    state.hx = static_cast<uint16_t>(std::clamp(sx * 2, static_cast<int>(xmin), static_cast<int>(xmax)));
    state.vy = static_cast<uint16_t>(std::clamp(sy, static_cast<int>(ymin), static_cast<int>(ymax)));
}

void mousedriver_press(uint8_t bits)
{
    state.buttons = static_cast<uint8_t>(state.buttons | bits);
}

void mousedriver_release(uint8_t bits)
{
    state.buttons = static_cast<uint8_t>(state.buttons & ~bits);
}

mousestate mousedriver_state()
{
    return state;
}

void mousedriver_turn(int notches)
{
    // Kept well inside an int however long nobody polls.
    turned = std::clamp(turned + notches, -30000, 30000);
}

void mousedriver_polled()
{
    polled = turned;
    turned = 0;
}

int plat_mouse_wheel()
{
    const int n = polled;
    polled = 0;
    return n;
}

// As the driver does, limits given the wrong way round are exchanged and
// the pointer is pulled inside them.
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
