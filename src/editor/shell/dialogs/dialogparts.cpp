/*
 * Draws and tests the parts of a number dialog, each placed by fixed offsets from its field's
 * corner. The put functions draw, the over functions test the pointer against the same offsets,
 * and askvalue and steparrow change a number. The value and its limit stay with the caller;
 * nothing is kept here between calls.
 */
#include "editor/shell/dialogs/dialogparts.h"

#include "editor/shell/dialogs/dialogs.h"
#include "graphics/cels.h"
#include "graphics/entry.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "platform/platform.h"

constexpr uint8_t NUMCOLOR = 2;

void putcloseok()
{
    closemark(117, 37);
    writexy(165, 85, "Ok", 0);
}

bool overclose()
{
    return onclosemark(117, 37);
}

bool overok()
{
    return inrange(x, y, 165, 85, 174, 89);
}

void putfield(const numfield& f)
{
    fillbox(f.x1, f.y1, f.x1 + 50, f.y1 + 13, DARKGRAY1, 0);
}

static void blankvalue(const numfield& f)
{
    fillbox(f.x1 + 3, f.y1 + 5, f.x1 + 47, f.y1 + 10, 0, 0);
}

void putvalue(const numfield& f, uint16_t value)
{
    blankvalue(f);
    writenum(f.x1 + 47, f.y1 + 5, value, NUMCOLOR);
}

void putup(const numfield& f, uint16_t value, uint16_t limit)
{
    putcel(value < limit ? Up : UpGray, f.x1 + 51, f.y1);
}

void putdown(const numfield& f, uint16_t value)
{
    putcel(value > 1 ? Down : DownGray, f.x1 + 51, f.y1 + 7);
}

void putarrows(const numfield& f, uint16_t value, uint16_t limit)
{
    putup(f, value, limit);
    putdown(f, value);
}

bool overfield(const numfield& f)
{
    return inrange(x, y, f.x1 + 1, f.y1 + 1, f.x1 + 49, f.y1 + 12);
}

bool overup(const numfield& f)
{
    return inrange(x, y, f.x1 + 51, f.y1, f.x1 + 59, f.y1 + 6);
}

bool overdown(const numfield& f)
{
    return inrange(x, y, f.x1 + 51, f.y1 + 7, f.x1 + 59, f.y1 + 13);
}

// The final cast keeps 16 bits, so fits must refuse negative numbers and those above 65535: an
// accepted -1 would come back as 65535.
uint16_t askvalue(const numfield& f, const std::function<bool(int32_t)>& fits)
{
    pointeroff off;
    int32_t n;
    do {
        blankvalue(f);
        n = readnum(f.x1 + 47, f.y1 + 5, NUMCOLOR, 0);
    } while (!fits(n));
    return static_cast<uint16_t>(n);
}

// The caller checks the range first: down from 0 would wrap to 65535. With limit 5 and value 4, up
// gives 5, and putup then draws UpGray because 5 is not below 5.
void steparrow(const numfield& f, bool up, uint16_t& value, uint16_t limit)
{
    pointeroff off;
    if (up) {
        putcel(UpPushed, f.x1 + 51, f.y1);
        // A step up from 1 or more leaves at least 2, so the decrease arrow can act whatever it
        // showed before.
        putcel(Down, f.x1 + 51, f.y1 + 7);
        value++;
    } else {
        putcel(DownPushed, f.x1 + 51, f.y1 + 7);
        putcel(Up, f.x1 + 51, f.y1);
        value--;
    }
    putvalue(f, value);
    {
        // The pointer is back on the screen while the button is held, and off again for the last
        // arrow.
        pointeron on;
        waitrelease();
    }
    if (up)
        putup(f, value, limit);
    else
        putdown(f, value);
}

void statusblank()
{
    fillbox(5, 192, 240, 196, 0, 0);
}

void statustext(const char* text)
{
    statusblank();
    writexy(5, 192, text, 15);
}

int pollkey()
{
    return plat_key_waiting() ? plat_key_read() : -1;
}
