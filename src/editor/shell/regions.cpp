#include "editor/shell/regions.h"

#include <cstdint>
#include <optional>

#include "editor/song/clipboard.h"
#include "editor/shell/mainloop.h"
#include "editor/shell/navigate.h"
#include "editor/shell/noteedit.h"
#include "editor/play/playback.h"
#include "editor/play/playstate.h"
#include "editor/shell/pushbut.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "graphics/cels.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "platform/platform.h"

namespace {

struct region {
    uint16_t x1, y1, x2, y2;  // inclusive corners
    char id;                  // the status id, which also names the command
    const char* text;         // the status text
};

// The icons in the order they are tested: toolbar, playback, note bar,
// current-note panel, navigation. The voice rows follow, in rowregions.
const region icons[] = {
    {2, 10, 24, 20, 1, "Quit the program"},
    {141, 10, 155, 21, 2, "Create a new song"},
    {157, 10, 171, 21, 3, "Open an existing song"},
    {173, 10, 187, 21, 4, "Save song"},
    {189, 10, 203, 21, 5, "Save song under diffrent name"},
    {219, 10, 233, 21, 6, "Cut a number of notes"},
    {235, 10, 249, 21, 7, "Copy a number of notes"},
    {267, 10, 281, 21, 8, "Delete a number of notes"},
    {251, 10, 265, 21, 9, "Paste notes from clipboard"},
    {297, 10, 311, 21, 10, "Help menu"},

    {25, 35, 38, 45, 11, "Play song from the beginning"},
    {40, 35, 53, 45, 12, "Play song from the current note"},
    {116, 39, 120, 43, 13, "Tag voice 1 as a played voice"},
    {144, 39, 148, 43, 14, "Tag voice 2 as a played voice"},
    {172, 39, 176, 43, 15, "Tag voice 3 as a played voice"},
    {297, 37, 305, 43, 16, "Change sound device"},

    {135, 90, 145, 105, 17, "Change duration to a bar"},
    {147, 90, 157, 105, 18, "Change duration to half a bar"},
    {159, 90, 169, 105, 19, "Change duration to 1/4 of a bar"},
    {171, 90, 181, 105, 20, "Change duration to 1/8 of a bar"},
    {183, 90, 193, 105, 21, "Change duration to 1/16 of a bar"},
    {195, 90, 205, 105, 22, "Change duration to 1/32 of a bar"},
    {207, 90, 217, 105, 23, "Change duration to 1/64 of a bar"},
    {219, 90, 229, 105, 24, "Change duration to 1/128 of a bar"},
    {239, 90, 249, 105, 25, "Enable/disable a dotted note"},
    {259, 90, 269, 105, 26, nullptr},  // the text depends on the current note
    {279, 90, 289, 105, 27, "Insert a rest before the current note"},
    {291, 90, 301, 105, 28, "Delete the current note"},
    {303, 90, 313, 105, 29, "Duplicate the current note"},

    {140, 61, 154, 75, 30, "Play the current note"},
    {57, 59, 74, 65, 31, "Change note's id"},
    {57, 68, 74, 74, 32, "Change note"},
    {57, 77, 74, 83, 33, "Change octave"},
    {200, 67, 227, 78, 34, "Change duration"},
    {113, 66, 121, 72, 35, "Increase volume"},
    {113, 73, 121, 79, 36, "Decrease volume"},
    {281, 66, 289, 72, 37, "Go to next voice"},
    {281, 73, 289, 79, 38, "Go to previous voice"},

    {11, 96, 20, 104, 39, "Go to first note of the voice"},
    {22, 96, 28, 104, 40, "Go to previous note of the voice"},
    {103, 96, 109, 104, 41, "Go to next note of the voice"},
    {111, 96, 120, 104, 42, "Go to last voice of the note"},
};

constexpr char FIRSTNOTEBAR = 17;  // the first region after the playback row
constexpr char RESTBUTTON = 26;

// The scroll arrows of voice v have the ids 41 + 2v (left) and 42 + 2v.
const char* const scrolltexts[6] = {
    "scroll voice 1's big index to the left",  "scroll voice 1's big index to the right",
    "scroll voice 2's big index to the left",  "scroll voice 2's big index to the right",
    "scroll voice 3's big index to the left",  "scroll voice 3's big index to the right",
};

bool hascurnote()
{
    return curnote[curvoice - 1] != nullptr;
}

bool isrest()
{
    return hascurnote() && tid == REST;
}

// The condition under which the icon can be used.
bool available(char id)
{
    const int v = curvoice - 1;
    switch (id) {
    case 6: case 7: case 8: return maxi[v] > 0;  // Cut, Copy, Delete range
    case 9: return clipped > 0;                  // Paste
    case 16: return TRUE;
    case 24: return !dotted;
    case 25: return curdur > 1 && log2(curdur) < 8;
    case RESTBUTTON: return !isrest();
    case 28: case 29: case 34: return hascurnote();
    case 32: case 33: return hascurnote() && !isrest();
    case 35: return hascurnote() && !isrest() && tvol < 5;
    case 36: return hascurnote() && !isrest() && tvol >= 1;
    case 37: return curvoice < 3;
    case 38: return curvoice > 1;
    case 39: case 40: return curi[v] > 1;
    case 41: return curi[v] <= maxi[v];
    case 42: return curi[v] != maxi[v] && maxi[v] > 0;
    default: return true;
    }
}

void clickquit()
{
    {
        pointeroff off;
        putcel(ExitPushed, 2, 10);
    }
    waitrelease();
    if (!quit()) {
        pointeroff off;
        putcel(Exit, 2, 10);
    }
}

// FM chip, speaker, tone chip and round again; without an FM chip the
// speaker and the tone chip take turns. The arrow points down while a
// device that plays a set of voices is in use. The FM chip is not reset:
// it keeps what it was last told.
void devswitch()
{
    {
        pointeroff off;
        putcel(sbused || pcjrused ? DownPushed : UpPushed, 297, 37);
    }
    waitrelease();
    pointeroff off;
    fillbox(219, 38, 292, 42, 0, 0);
    const bool tospeaker = sbused || (pcjrused && !sbexist);
    sbused = pcjrused && sbexist;
    pcjrused = !tospeaker && !sbused;
    if (tospeaker) {
        writexy(219, 38, "pc speaker", 9);
        {
            pointeron on;
            tag(1);
        }
        putcel(Up, 297, 37);
    } else {
        writexy(219, 38, sbused ? "sound blaster" : "pcjr", 9);
        tagged = 7;
        for (int tx : {117, 145, 173})
            putcel(Tagged, tx, 40);
        putcel(Down, 297, 37);
    }
}

// The toolbar's Paste icon lies between Copy and Delete range, but its
// button number follows them.
char toolbarbutton(char id)
{
    return id == 8 ? 7 : id == 9 ? 6 : static_cast<char>(id - 2);
}

void run(char id)
{
    if (id == 1)
        clickquit();
    else if (id == 11 || id == 12)
        pushbut(2, static_cast<char>(id - 11));
    else if (id >= 2 && id <= 10)
        pushbut(1, toolbarbutton(id));
    else if (id >= 13 && id <= 15)
        tag(static_cast<int8_t>(id - 12));
    else if (id == 16)
        devswitch();
    else if (id >= FIRSTNOTEBAR && id <= 29)
        pushbut(3, static_cast<char>(id - FIRSTNOTEBAR));
    else
        switch (id) {
        case 30: playcurnote(); break;
        case 31: identry(); break;
        case 32: noteentry(); break;
        case 33: octentry(); break;
        case 34: durentry(); break;
        case 35: volup(); break;
        case 36: voldown(); break;
        case 37: nextvoice(true); break;
        case 38: prevvoice(true); break;
        case 39: firstnote(true); break;
        case 40: prevnote(true); break;
        case 41: nextnote(true); break;
        case 42: lastnote(true); break;
        }
}

uint16_t rowtop(int v)
{
    return static_cast<uint16_t>(110 + 27 * (v - 1));
}

// The rows of voices 1 to 3, any of them, current or not.
void clickrows()
{
    for (voic = 1; voic <= 3; voic++) {
        const int v = voic - 1;
        const uint16_t top = rowtop(voic);
        if (clicked(x, y, 1, top, 15, top + 22) && pos[v] > 1)
            scrollleft(voic, true);
        if (clicked(x, y, 304, top, 318, top + 22) && pos[v] <= maxi[v])
            scrollright(voic, true);
        for (indx = 0; indx < 14; indx++) {
            const uint16_t sx = static_cast<uint16_t>(20 * (indx + 1));
            if (clicked(x, y, sx, top, sx + 19, top + 22) && pos[v] + indx <= maxi[v] + 1)
                selectslot(voic, indx + 1);
        }
    }
}

// The voice whose row (its slots and scroll arrows) is under the pointer, 0
// for none.
int rowunder()
{
    for (int v = 1; v <= 3; v++)
        if (inrange(x, y, 1, rowtop(v), 318, rowtop(v) + 22))
            return v;
    return 0;
}

// The scroll arrow under the pointer (the slots have no text): its id, 0
// for none.
char rowstatus()
{
    for (int v = 1; v <= 3; v++) {
        const uint16_t top = rowtop(v);
        if (inrange(x, y, 1, top, 15, top + 22) && pos[v - 1] > 1)
            return static_cast<char>(41 + 2 * v);
        if (inrange(x, y, 304, top, 318, top + 22) && pos[v - 1] <= maxi[v - 1])
            return static_cast<char>(42 + 2 * v);
    }
    return 0;
}

const char* resttext()
{
    if (!hascurnote())
        return "Insert a rest";
    return isrest() ? "" : "Change note to rest";
}

void clearstatus()
{
    fillbox(5, 192, 240, 196, 0, 0);
}

}  // namespace

void takecurnote()
{
    if (const nodeptr n = curnote[curvoice - 1]) {
        tid = frtoid(n->data.freq);
        tvol = attentovol(n->data.volume);
    }
}

void clickregions()
{
    for (const region& r : icons) {
        if (r.id == FIRSTNOTEBAR)
            takecurnote();
        if (clicked(x, y, r.x1, r.y1, r.x2, r.y2) && available(r.id))
            run(r.id);
    }
    clickrows();
}

void wheelrow()
{
    const int notches = plat_mouse_wheel();
    const int v = rowunder();
    if (!v)
        return;
    // One note per notch, as far as the arrow of that way would go.
    for (int k = 0; k < notches && pos[v - 1] <= maxi[v - 1]; k++)
        scrollright(v, false);
    for (int k = 0; k > notches && pos[v - 1] > 1; k--)
        scrollleft(v, false);
}

void statusline()
{
    char id = 0;
    const char* text = nullptr;
    for (const region& r : icons)
        // Over the rest button the line is cleared when the note is a
        // rest already, under the button's own id.
        if (inrange(x, y, r.x1, r.y1, r.x2, r.y2) && (available(r.id) || r.id == RESTBUTTON)) {
            id = r.id;
            text = r.id == RESTBUTTON ? resttext() : r.text;
            break;
        }
    if (!id && (id = rowstatus()))
        text = scrolltexts[id - 43];
    if (id) {
        if (id == prevbut)
            return;
        // From the row of voice 3 the pointer reaches into the status line.
        std::optional<pointeroff> off;
        if (id == 47 || id == 48)
            off.emplace();
        clearstatus();
        writexy(5, 192, text, 15);
        prevbut = id;
    } else if (prevbut) {
        pointeroff off;
        clearstatus();
        prevbut = 0;
    }
}
