#include "editor/shell/regions.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "editor/shell/commands.h"
#include "editor/editor.h"
#include "editor/shell/editsteps.h"
#include "editor/shell/mainloop.h"
#include "editor/shell/noteedit.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "platform/platform.h"

namespace {

struct region {
    uint16_t x1, y1, x2, y2;  // inclusive corners
    char id;                  // the status id
    command cmd;              // what a click runs
    const char* text;         // the status text
    int voice = 0, n = 0;     // what the command acts on
};

// The icons in the order they are tested: toolbar, playback, note bar,
// current-note panel, navigation. The voice rows follow, in rowregions.
const region icons[] = {
    {2, 10, 24, 20, 1, command::quit, "Quit the program"},
    {141, 10, 155, 21, 2, command::newsong, "Create a new song"},
    {157, 10, 171, 21, 3, command::opensong, "Open an existing song"},
    {173, 10, 187, 21, 4, command::save, "Save song"},
    {189, 10, 203, 21, 5, command::saveas, "Save song under diffrent name"},
    {219, 10, 233, 21, 6, command::cutrange, "Cut a number of notes"},
    {235, 10, 249, 21, 7, command::copyrange, "Copy a number of notes"},
    {267, 10, 281, 21, 8, command::deleterange, "Delete a number of notes"},
    {251, 10, 265, 21, 9, command::paste, "Paste notes from clipboard"},
    {297, 10, 311, 21, 10, command::help, "Help menu"},

    {25, 35, 38, 45, 11, command::playsong, "Play song from the beginning"},
    {40, 35, 53, 45, 12, command::playfromcur, "Play song from the current note"},
    {116, 39, 120, 43, 13, command::tag, "Tag voice 1 as a played voice", 1},
    {144, 39, 148, 43, 14, command::tag, "Tag voice 2 as a played voice", 2},
    {172, 39, 176, 43, 15, command::tag, "Tag voice 3 as a played voice", 3},
    {297, 37, 305, 43, 16, command::device, "Change sound device"},

    {135, 90, 145, 105, 17, command::duration, "Change duration to a bar", 0, 0},
    {147, 90, 157, 105, 18, command::duration, "Change duration to half a bar", 0, 1},
    {159, 90, 169, 105, 19, command::duration, "Change duration to 1/4 of a bar", 0, 2},
    {171, 90, 181, 105, 20, command::duration, "Change duration to 1/8 of a bar", 0, 3},
    {183, 90, 193, 105, 21, command::duration, "Change duration to 1/16 of a bar", 0, 4},
    {195, 90, 205, 105, 22, command::duration, "Change duration to 1/32 of a bar", 0, 5},
    {207, 90, 217, 105, 23, command::duration, "Change duration to 1/64 of a bar", 0, 6},
    {219, 90, 229, 105, 24, command::duration, "Change duration to 1/128 of a bar", 0, 7},
    {239, 90, 249, 105, 25, command::dot, "Enable/disable a dotted note"},
    {259, 90, 269, 105, 26, command::rest, nullptr},  // the text depends on the current note
    {279, 90, 289, 105, 27, command::insertrest, "Insert a rest before the current note"},
    {291, 90, 301, 105, 28, command::deletenote, "Delete the current note"},
    {303, 90, 313, 105, 29, command::dupnote, "Duplicate the current note"},

    {140, 61, 154, 75, 30, command::playnote, "Play the current note"},
    {57, 59, 74, 65, 31, command::idfield, "Change note's id"},
    {57, 68, 74, 74, 32, command::notefield, "Change note"},
    {57, 77, 74, 83, 33, command::octfield, "Change octave"},
    {200, 67, 227, 78, 34, command::durfield, "Change duration"},
    {113, 66, 121, 72, 35, command::volup, "Increase volume"},
    {113, 73, 121, 79, 36, command::voldown, "Decrease volume"},
    {281, 66, 289, 72, 37, command::nextvoice, "Go to next voice"},
    {281, 73, 289, 79, 38, command::prevvoice, "Go to previous voice"},

    {11, 96, 20, 104, 39, command::firstnote, "Go to first note of the voice"},
    {22, 96, 28, 104, 40, command::prevnote, "Go to previous note of the voice"},
    {103, 96, 109, 104, 41, command::nextnote, "Go to next note of the voice"},
    {111, 96, 120, 104, 42, command::lastnote, "Go to last voice of the note"},
};

constexpr char FIRSTNOTEBAR = 17;  // the first region after the playback row
constexpr char RESTBUTTON = 26;

// The scroll arrows of voice v have the ids 41 + 2v (left) and 42 + 2v.
const char* const scrolltexts[6] = {
    "scroll voice 1's big index to the left",  "scroll voice 1's big index to the right",
    "scroll voice 2's big index to the left",  "scroll voice 2's big index to the right",
    "scroll voice 3's big index to the left",  "scroll voice 3's big index to the right",
};

use click(const region& r)
{
    return {true, r.voice, r.n};
}

uint16_t rowtop(int v)
{
    return static_cast<uint16_t>(110 + 27 * (v - 1));
}

// The rows of voices 1 to 3, any of them, current or not.
void clickrows()
{
    for (int voic = 1; voic <= 3; voic++) {
        const uint16_t top = rowtop(voic);
        if (clicked(x, y, 1, top, 15, top + 22))
            perform(command::scrollleft, {true, voic});
        if (clicked(x, y, 304, top, 318, top + 22))
            perform(command::scrollright, {true, voic});
        for (int indx = 0; indx < 14; indx++) {
            const uint16_t sx = static_cast<uint16_t>(20 * (indx + 1));
            if (clicked(x, y, sx, top, sx + 19, top + 22))
                perform(command::selectslot, {true, voic, indx + 1});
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
        if (inrange(x, y, 1, top, 15, top + 22) && available(command::scrollleft, {true, v}))
            return static_cast<char>(41 + 2 * v);
        if (inrange(x, y, 304, top, 318, top + 22) && available(command::scrollright, {true, v}))
            return static_cast<char>(42 + 2 * v);
    }
    return 0;
}

const char* resttext()
{
    if (!curn())
        return "Insert a rest";
    return available(command::rest) ? "Change note to rest" : "";
}

void clearstatus()
{
    fillbox(5, 192, 240, 196, 0, 0);
}

}  // namespace

void takecurnote()
{
    if (const nodeptr n = ed.edit.curnote[ed.edit.curvoice - 1]) {
        ed.edit.tid = frtoid(n->data.freq);
        ed.edit.tvol = attentovol(n->data.volume);
    }
}

void clickregions()
{
    for (const region& r : icons) {
        if (r.id == FIRSTNOTEBAR)
            takecurnote();
        if (clicked(x, y, r.x1, r.y1, r.x2, r.y2))
            perform(r.cmd, click(r));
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
    const command way = notches > 0 ? command::scrollright : command::scrollleft;
    for (int k = 0; k < std::abs(notches); k++)
        if (!perform(way, {false, v}))
            break;
}

void statusline()
{
    char id = 0;
    const char* text = nullptr;
    for (const region& r : icons)
        // Over the rest button the line is cleared when the note is a
        // rest already, under the button's own id.
        if (inrange(x, y, r.x1, r.y1, r.x2, r.y2) && (available(r.cmd, click(r)) || r.id == RESTBUTTON)) {
            id = r.id;
            text = r.id == RESTBUTTON ? resttext() : r.text;
            break;
        }
    if (!id && (id = rowstatus()))
        text = scrolltexts[id - 43];
    if (id) {
        if (id == ed.view.prevbut)
            return;
        // From the row of voice 3 the pointer reaches into the status line.
        std::optional<pointeroff> off;
        if (id == 47 || id == 48)
            off.emplace();
        clearstatus();
        writexy(5, 192, text, 15);
        ed.view.prevbut = id;
    } else if (ed.view.prevbut) {
        pointeroff off;
        clearstatus();
        ed.view.prevbut = 0;
    }
}
