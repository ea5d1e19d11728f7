// Driver functions 0 and 3 over the state the script drives.
#include "platform/headless/mousedrv.h"

#include <string>

#include "platform/headless/delivery.h"
#include "platform/headless/headless.h"
#include "platform/machine/mousedriver.h"
#include "platform/platform.h"

void mousedrv_clear()
{
    // The reset leaves held buttons held, so they are released separately; 7 is the mask of all
    // three buttons.
    mousedriver_reset();
    mousedriver_release(7);
}

void mousedrv_move(int x, int y)
{
    mousedriver_moveto(x, y);
}

void mousedrv_left(bool down)
{
    if (down)
        mousedriver_press(1);
    else
        mousedriver_release(1);
}

void mousedrv_log()
{
    // The driver counts two units per pixel across, so an hx of 638 is logged as 319.
    mousestate s = mousedriver_state();
    headless_log("mouse " + std::to_string(s.hx / 2) + " " + std::to_string(s.vy) + " " +
                 std::to_string(s.buttons));
}

// Reset answers "installed, three buttons"; a held button stays held.
bool plat_mouse_reset(uint16_t* count)
{
    mousedriver_reset();
    headless_log("mousereset");
    *count = 3;
    return true;
}

void plat_mouse_poll(uint16_t* x, uint16_t* y, uint8_t* b)
{
    // This poll may deliver a move or button event, so the state is read after it and the same
    // call returns the change.
    delivery_poll(poll_kind::mouse);
    mousestate s = mousedriver_state();
    *x = s.hx;
    *y = s.vy;
    *b = s.buttons;
    mousedriver_polled();
}
