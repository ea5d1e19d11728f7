/*
 * Shifts a button face already on the screen by one pixel diagonally, reading and writing the
 * framebuffer in place, and then draws the frame cel for its width.
 */
#include "graphics/button.h"

#include "graphics/cels.h"
#include "graphics/mode13.h"

void pushbox(int x, int y, int wid, int hig, char unpressed)
{
    if (unpressed) {
        // From the bottom-right corner back, so each pixel is read before
        // the move overwrites it.
        for (int r = y + hig - 1; r >= y; r--)
            for (int c = x + wid - 1; c >= x; c--)
                pset(c + 1, r + 1, pget(c, r));
        if (wid == 8)
            putcel(NPushed, x - 1, y - 1);
        else if (wid == 11)
            putcel(PPushed, x - 1, y - 1);
        else if (wid == 12)
            putcel(FPushed, x - 1, y - 1);
    } else {
        // Here the source lies to the right and below, so going forward reads each pixel before it
        // is overwritten.
        for (int r = y; r <= y + hig - 1; r++)
            for (int c = x; c <= x + wid - 1; c++)
                pset(c, r, pget(c + 1, r + 1));
        if (wid == 8)
            putcel(NNotPushed, x - 1, y - 1);
        else if (wid == 12)
            putcel(FNotPushed, x - 1, y - 1);
    }
}
