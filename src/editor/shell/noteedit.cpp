/*
 * Shared steps for the editing commands: decoding the current note into the edit state, redrawing
 * single panel fields and sounding an id. The show functions draw tid and tvol, not the note
 * itself, so a command sets these first. They leave the pointer alone; callers turn it off around
 * them.
 */
#include "editor/shell/noteedit.h"

#include "editor/editor.h"
#include "editor/shell/editsteps.h"
#include "editor/song/scales.h"
#include "editor/song/soundfile.h"
#include "editor/play/sounding.h"
#include "graphics/button.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "platform/platform.h"

namespace {

constexpr uint8_t VALUE = 12;  // values of the current-note panel
constexpr uint8_t COUNT = 10;  // numbers of the index bar and the voice selector

void clear(int x1, int y1, int x2, int y2)
{
    fillbox(x1, y1, x2, y2, 0, 0);
}

}  // namespace

void markchanged()
{
    ed.file.saved = FALSE;
    writexy(245, 192, "File not saved.", 4);
}

nodeptr curn()
{
    return ed.edit.curnote[ed.edit.curvoice - 1];
}

// At the end position there is no note, and tid and tvol keep their earlier values.
void readcur()
{
    if (const nodeptr n = curn()) {
        ed.edit.tid = frtoid(n->data.freq);
        ed.edit.tvol = attentovol(n->data.volume);
    }
}

void showid()
{
    clear(59, 60, 72, 64);
    writenum(72, 60, ed.edit.tid, VALUE);
}

void showoct()
{
    clear(59, 78, 72, 82);
    // Twelve ids make an octave: id 59 shows 4.
    writenum(72, 78, ed.edit.tid / 12, VALUE);
}

void showvol()
{
    clear(105, 71, 108, 75);
    writenum(108, 71, ed.edit.tvol, VALUE);
}

void showindex()
{
    clear(33, 98, 61, 102);
    writenum(61, 98, ed.edit.curi[ed.edit.curvoice - 1], COUNT);
}

void showvoice()
{
    clear(273, 71, 276, 75);
    writenum(276, 71, ed.edit.curvoice, COUNT);
}

// Blocks for 240 ms before the rest ends the tone. It sounds at tvol, so callers refresh that from
// the note first.
void audition(int id)
{
    playnote(static_cast<int8_t>(id), ed.edit.curvoice, static_cast<int8_t>(ed.edit.tvol));
    plat_delay(240);
    playnote(REST, ed.edit.curvoice, 0);
}

void releaserest()
{
    pushbox(260, 91, 8, 13, 0);
}

// Callers ask before notestep, so a refusal leaves the song and its history untouched.
bool roomfornote()
{
    if (!voicefull(ed.edit.curvoice))
        return true;
    // The text stays until the pointer shows another one, as a hover text.
    pointeroff off;
    fillbox(5, 192, 240, 196, 0, 0);
    writexy(5, 192, "This voice is full: 65534 notes", 15);
    return false;
}
