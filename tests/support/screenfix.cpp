/*
 * Prepares the editor's global state for tests and checks what is on its screen. Songs are built
 * with mknote and setvoice after resetsong has cleared the old state, and showeditor then draws
 * them. The checks read pixels from the framebuffer; litby lets a test compare them with what a
 * drawing function produces by itself.
 */
#include "screenfix.h"

#include <cstdio>
#include <cstring>
#include <set>

#include "editor/editor.h"
#include "editor/shell/noteedit.h"
#include "editor/song/history.h"
#include "editor/song/scales.h"
#include "editor/screen/screen.h"
#include "editor/song/soundfile.h"
#include "editor/shell/startup.h"
#include "graphics/cels.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "platform/headless/scripting.h"
#include "testfiles.h"
#include "pixels.h"
#include "platform/platform.h"

bool loadart(const std::string& dir)
{
    // The start directory changes even when the loading below fails.
    datadir = dir;
    return loadcels((dir + "/cel1.dat").c_str()) == CELS_LOADED;
}

void resetsong()
{
    // The song is not among the parts replaced below, so it has to be emptied here.
    delsong();
    // A fresh song file, edit state (the cursors and rows included), view
    // and device; the program's directories stay.
    ed.file = songfile{};
    ed.edit = editstate{};
    ed.view = viewstate{};
    ed.device = devicestate{};
}

sndtyp mknote(int voice, int id, int vol, uint16_t duration)
{
    // Pitch and volume are both converted for the voice, so a note should go into the voice it was
    // made for.
    return sndtyp{duration, idtofr(id, voice), voltoatten(vol, voice)};
}

void setvoice(int voice, const std::vector<sndtyp>& notes)
{
    const int v = voice - 1;
    // Deleting works at the cursor, so it starts from the head and goes on until the count is 0.
    ed.edit.curnote[v] = ed.song.voicehead[v];
    while (ed.song.maxi[v] > 0)
        deletenode(voice);
    for (const sndtyp& n : notes) {
        newnode(voice, n);
        // A null cursor is the end position. Setting it after each note makes the next one go
        // behind it, which keeps the order given.
        ed.edit.curnote[v] = nullptr;
    }
    ed.edit.curnote[v] = ed.song.voicehead[v];
    ed.edit.curi[v] = 1;
    ed.edit.pos[v] = 1;
}

void movecursor(int voice, uint16_t i)
{
    const int v = voice - 1;
    ed.edit.curnote[v] = ed.song.voicehead[v];
    // An index past maxi + 1 would step through a null pointer. The row in pos is left alone.
    for (ed.edit.curi[v] = 1; ed.edit.curi[v] < i; ed.edit.curi[v]++)
        ed.edit.curnote[v] = ed.edit.curnote[v]->next;
}

std::vector<pixel> litby(const std::function<void()>& draw)
{
    const std::vector<uint8_t> screen = snapshot();
    // The blank screen is filled with 3, the transparent index, so black pixels that draw() sets
    // count as lit. Pixels it sets to 3 do not.
    clearscreen(3);
    draw();
    const std::vector<pixel> lit = litpixels(3);
    std::memcpy(plat_framebuffer(), screen.data(), screen.size());
    return lit;
}

bool celshown(uint8_t num, int x, int y, const std::vector<pixel>& except)
{
    const std::set<pixel> covered(except.begin(), except.end());
    // Cel numbers start at 1, the table at 0.
    const celdesc& d = celptr[num - 1];
    for (int r = 0; r < d.hig; r++)
        for (int c = 0; c < d.wid; c++) {
            const uint8_t p = cels[d.offset + r * d.wid + c];
            // Transparent pixels are skipped, whatever the screen shows there.
            if (p != 3 && pget(x + c, y + r) != p && !covered.count({x + c, y + r}))
                return false;
        }
    return true;
}

bool showsonly(int x1, int y1, int x2, int y2, uint8_t colour, const std::function<void()>& draw)
{
    const std::vector<pixel> lit = litby(draw);
    const std::set<pixel> drawn(lit.begin(), lit.end());
    for (int yy = y1; yy <= y2; yy++)
        for (int xx = x1; xx <= x2; xx++)
            if ((pget(xx, yy) == colour) != (drawn.count({xx, yy}) > 0))
                return false;
    return true;
}

bool allof(int x1, int y1, int x2, int y2, uint8_t colour)
{
    // Both corners belong to the rectangle.
    for (int yy = y1; yy <= y2; yy++)
        for (int xx = x1; xx <= x2; xx++)
            if (pget(xx, yy) != colour)
                return false;
    return true;
}

bool cleared(int x1, int y1, int x2, int y2, uint8_t ink)
{
    for (int yy = y1; yy <= y2; yy++)
        for (int xx = x1; xx <= x2; xx++)
            if (pget(xx, yy) != 0 && pget(xx, yy) != ink)
                return false;
    return true;
}

std::string screenhash()
{
    uint64_t h = 14695981039346656037ull;
    const uint8_t* fb = plat_framebuffer();
    for (int i = 0; i < SCREEN_W * SCREEN_H; i++) {
        // The byte goes in before the multiplication, as FNV-1a requires, and the product wraps at
        // 64 bits.
        h ^= fb[i];
        h *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

void showeditor()
{
    headless_reset();
    headless_set_outdir(scratchdir());
    init13();
    resetmsdrv();
    // The mouse driver counts 640 steps across the 320 columns, two to a pixel, so 638 is the last
    // column.
    setxrange(0, 638);
    setyrange(0, 199);
    // The position must be read before the pointer is drawn, and the pointer comes after the
    // screen so that it lies on top.
    msstatus(&px, &py, &left, &right, &middle);
    drawscreen();
    drawcur(px, py);
}
