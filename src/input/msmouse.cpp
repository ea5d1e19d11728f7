/*
 * Polls the mouse driver and keeps a software pointer on the screen. putcur polls into the shared
 * position and button variables and, when the position differs from px, py, restores the pixels
 * under the old pointer and draws it at the new place. prev holds a single save-under, so a second
 * drawcur without a putprev between them would save the pointer itself.
 */
#include "input/msmouse.h"

#include "graphics/cels.h"
#include "graphics/mode13.h"
#include "platform/platform.h"

uint16_t x, y;
uint16_t px, py;
char left, right, middle;
uint8_t prev[11][19];

// The pointer area: the Cursor cel is at most this big.
constexpr int CURW = 11;
constexpr int CURH = 17;

uint8_t resetmsdrv()
{
    uint16_t buttons = 0;
    if (!plat_mouse_reset(&buttons))
        return NONE;
    switch (buttons) {
    case 0:
        return NOT_TWO_BUTTONS;
    case 2:
        return TWO_BUTTONS;
    case 3:
        return THREE_BUTTONS;
    default:
        return UNKNOW;
    }
}

void setxrange(uint16_t min, uint16_t max)
{
    plat_mouse_xrange(min, max);
}

void setyrange(uint16_t min, uint16_t max)
{
    plat_mouse_yrange(min, max);
}

void msstatus(uint16_t* mx, uint16_t* my, char* lbutton, char* rbutton, char* mbutton)
{
    // The driver counts two units per pixel across, so hx 638 becomes column 319.
    uint16_t hx = 0, vy = 0;
    uint8_t buttons = 0;
    plat_mouse_poll(&hx, &vy, &buttons);
    *mx = hx >> 1;
    *my = vy;
    *lbutton = (buttons & 1) ? 1 : 0;
    *rbutton = (buttons & 2) ? 1 : 0;
    *mbutton = (buttons & 4) ? 1 : 0;
}

void waitrelease()
{
    // Polls at least once, so the test never relies on the button state of an earlier poll.
    do
        msstatus(&x, &y, &left, &right, &middle);
    while (left);
}

char inrange(uint16_t x, uint16_t y, uint16_t xmin, uint16_t ymin, uint16_t xmax, uint16_t ymax)
{
    return x >= xmin && x <= xmax && y >= ymin && y <= ymax;
}

char clicked(uint16_t x, uint16_t y, uint16_t xmin, uint16_t ymin, uint16_t xmax, uint16_t ymax)
{
    // The parameters x and y hide the globals of the same name; left is still the global.
    return inrange(x, y, xmin, ymin, xmax, ymax) && left != 0;
}

void drawcur(int x, int y)
{
    // Pixels beyond the screen edge are saved as 0, and putprev's writes there are dropped again.
    for (int c = 0; c < CURW; c++)
        for (int r = 0; r < CURH; r++)
            prev[c][r] = pget(x + c, y + r);
    putcel(Cursor, x, y);
}

void putprev(int x, int y)
{
    for (int c = 0; c < CURW; c++)
        for (int r = 0; r < CURH; r++)
            pset(x + c, y + r, prev[c][r]);
}

void putcur()
{
    msstatus(&x, &y, &left, &right, &middle);
    if (x != px || y != py) {
        // The old pixels go back before the new save because the two areas can overlap: a move
        // from column 10 to 12 shares columns 12 to 20.
        putprev(px, py);
        drawcur(x, y);
        px = x;
        py = y;
    }
}
