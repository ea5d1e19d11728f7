// Driver functions 0, 3, 7 and 8 over the state the script drives.
#include "platform/headless/mousedrv.h"

#include <algorithm>
#include <string>

#include "platform/headless/delivery.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

// The driver's default limits in the 320x200 mode: a virtual 640x200 screen.
constexpr uint16_t DEFAULT_XMAX = 639;
constexpr uint16_t DEFAULT_YMAX = 199;

// Power-on state: the same as after a reset, buttons up.
static uint16_t xmin = 0, xmax = DEFAULT_XMAX, ymin = 0, ymax = DEFAULT_YMAX;
static uint16_t hx = (DEFAULT_XMAX + 1) / 2, vy = (DEFAULT_YMAX + 1) / 2;
static uint8_t buttons;

// The driver's state after a reset: default limits, pointer at the centre.
static void defaults()
{
    xmin = ymin = 0;
    xmax = DEFAULT_XMAX;
    ymax = DEFAULT_YMAX;
    hx = (DEFAULT_XMAX + 1) / 2;
    vy = (DEFAULT_YMAX + 1) / 2;
}

static void clamp()
{
    hx = std::clamp(hx, xmin, xmax);
    vy = std::clamp(vy, ymin, ymax);
}

void mousedrv_clear()
{
    defaults();
    buttons = 0;
}

void mousedrv_move(int x, int y)
{
    hx = static_cast<uint16_t>(std::clamp(x * 2, static_cast<int>(xmin), static_cast<int>(xmax)));
    vy = static_cast<uint16_t>(std::clamp(y, static_cast<int>(ymin), static_cast<int>(ymax)));
}

void mousedrv_left(bool down)
{
    buttons = down ? (buttons | 1) : (buttons & ~1);
}

void mousedrv_log()
{
    headless_log("mouse " + std::to_string(hx / 2) + " " + std::to_string(vy) + " " +
                 std::to_string(buttons));
}

// Reset answers "installed, three buttons"; a held button stays held.
bool plat_mouse_reset(uint16_t* count)
{
    defaults();
    headless_log("mousereset");
    *count = 3;
    return true;
}

// As the driver does, limits given the wrong way round are exchanged and
// the pointer is pulled inside them.
void plat_mouse_xrange(uint16_t min, uint16_t max)
{
    xmin = std::min(min, max);
    xmax = std::max(min, max);
    clamp();
}

void plat_mouse_yrange(uint16_t min, uint16_t max)
{
    ymin = std::min(min, max);
    ymax = std::max(min, max);
    clamp();
}

void plat_mouse_poll(uint16_t* x, uint16_t* y, uint8_t* b)
{
    delivery_poll(poll_kind::mouse);
    *x = hx;
    *y = vy;
    *b = buttons;
}
