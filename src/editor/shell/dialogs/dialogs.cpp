#include "editor/shell/dialogs/dialogs.h"

#include <algorithm>

#include "editor/screen/screen.h"
#include "graphics/entry.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "graphics/names.h"
#include "input/msmouse.h"
#include "platform/platform.h"

namespace {

// The widest box that still leaves a margin on the screen.
constexpr int WIDEST = 300;

// The error box of a directory change: it goes on a key (taken) or a press
// of the left button, and then waits until the button is up.
void direrror()
{
    {
        pointeroff off;
        fillbox(81, 74, 241, 105, DARKGRAY1, 12);
        writexy(87, 81, "Drive or directory not found.", 0);
        writexy(91, 94, "Press any key...", 0);
    }
    for (;;) {
        if (plat_key_waiting()) {
            if (plat_key_read() == 0)
                plat_key_read();
            break;
        }
        putcur();
        if (left)
            break;
    }
    waitrelease();
}

}  // namespace

void hint(int* shown, int id, const char* text)
{
    if (*shown == id)
        return;
    pointeroff off;
    fillbox(5, 192, 240, 196, 0, 0);
    if (text)
        writexy(5, 192, text, 15);
    *shown = id;
}

void closemark(int cx, int cy)
{
    writexy(cx, cy, "x", 4);
}

bool onclosemark(int cx, int cy)
{
    return inrange(x, y, cx, cy, cx + 4, cy + 4);
}

void putdir(int x1, int y1, int x2, int y2, int tx, int ty)
{
    fillbox(x1, y1, x2, y2, DARKGRAY1, 0);
    writexy(tx, ty, shortenedtail(plat_getcwd(), x2 - 3 - tx).c_str(), 15);
}

// On POSIX an absolute path plays the part of a path with a drive letter.
bool editdir(int tx, int ty)
{
    std::string typed;
    {
        pointeroff off;
        fillbox(tx - 2, ty - 1, 236 + 2, ty + 5, 0, 0);
        typed = readxy(tx, ty, plat_getcwd(), 15, 0);
    }
    if (typed.empty() || typed[0] != '/' || plat_chdir(typed))
        return true;
    direrror();
    return false;
}

void filebox(const std::string& name, const std::vector<std::string>& lines)
{
    pointeroff off;
    // The box of a file that is no sound, (90, 60) to (230, 100), leaves 121
    // columns for lines from x = 100 and as much margin on the right; a box
    // whose own lines need more room is widened about x = 160.
    int room = 121;
    for (const std::string& line : lines)
        room = std::max<int>(room, wordwide(line.c_str()));
    // The file's name, without the directory a path gives it.
    const std::string shown = fittedname(name.substr(name.rfind('/') + 1), WIDEST - 20);
    room = std::min(WIDEST - 20, std::max(room, namewide(shown)));
    const int x1 = 160 - (room + 19) / 2, x2 = x1 + room + 19;
    const int bottom = 100 + 7 * (static_cast<int>(lines.size()) - 1);
    fillbox(x1, 60, x2, bottom, DARKGRAY1, 12);
    writename(160 - namewide(shown) / 2, 67, shown, 0);
    for (size_t k = 0; k < lines.size(); k++)
        writexy(x1 + 10, 74 + 7 * static_cast<int>(k), lines[k].c_str(), 0);
    writexy(x1 + 10, bottom - 13, "Press any key...", 0);
    if (plat_key_read() == 0)
        plat_key_read();
    drawscreen();
}
