#include "editor/shell/pushbut.h"

#include "editor/editor.h"
#include <cstdint>

#include "editor/shell/filebuttons.h"
#include "editor/shell/dialogs/help.h"
#include "editor/shell/editsteps.h"
#include "editor/shell/noteedit.h"
#include "editor/shell/undo.h"
#include "editor/screen/panel.h"
#include "editor/shell/dialogs/pastedialog.h"
#include "editor/play/playback.h"
#include "editor/screen/playmarks.h"
#include "editor/shell/dialogs/rangedialog.h"
#include "editor/song/history.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "editor/screen/voicerow.h"
#include "graphics/button.h"
#include "graphics/cels.h"
#include "input/msmouse.h"

void playrun(bool fromcur)
{
    {
        pointeroff off;
        putcel(Playing, 25, 35);
    }
    playmarks marks;
    if (fromcur)
        playfromcur(ed.edit.curvoice, marks);
    else
        playsong(marks);
    pointeroff off;
    putcel(Stopped, 25, 35);
}

// The command runs once the button is released, wherever the pointer is.
static void playbutton(int but)
{
    {
        pointeroff off;
        pushbox(26 + 15 * but, 36, 11, 8, 1);
    }
    waitrelease();
    playrun(but == 1);
    putcur();
    waitrelease();
}

static sndtyp restnote(uint16_t duration)
{
    return sndtyp{duration, idtofr(REST, ed.edit.curvoice), voltoatten(0, ed.edit.curvoice)};
}

static int notebarx(int but)
{
    return but == 9 ? 260 : 160 + 12 * but;
}

// What a note-bar button does to curdur and the current note n (null at the
// end position).
static void notechange(int but, nodeptr n)
{
    if (but <= 7) {
        // While the dot is on the new length is dotted, for the current
        // note and for the notes typed next at the end position alike.
        const uint16_t base = static_cast<uint16_t>(1u << (7 - but));
        ed.edit.curdur = static_cast<uint16_t>(base + (ed.edit.dotted ? base / 2 : 0));
        if (n) {
            n->data.duration = ed.edit.curdur;
            markchanged();
        }
    } else if (but == 8) {
        ed.edit.dotted = !ed.edit.dotted;
        const uint16_t h = dotbit(ed.edit.curdur);
        ed.edit.curdur = static_cast<uint16_t>((ed.edit.curdur & ~h) | (ed.edit.dotted ? h : 0));
        if (n) {
            n->data.duration = ed.edit.curdur;
            markchanged();
        }
    } else {
        pushbox(notebarx(but), 91, 8, 13, 1);
        if (but == 9 && n) {
            n->data.freq = idtofr(REST, ed.edit.curvoice);
            n->data.volume = voltoatten(0, ed.edit.curvoice);
        } else if (but == 9 || but == 10) {
            insertnode(ed.edit.curvoice, restnote(ed.edit.curdur));
        } else if (but == 11) {
            deletenode(ed.edit.curvoice);
        } else {
            dupnode(ed.edit.curvoice);
        }
        markchanged();
    }
}

// The note-bar commands take effect while the button is still held; only
// the final redraw waits for the release.
static pending notebutton(int but)
{
    if (but <= 7 && but == 7 - log2(ed.edit.curdur)) {
        waitrelease();
        return pending::keep;
    }
    const nodeptr n = ed.edit.curnote[ed.edit.curvoice - 1];
    // Rest at the end position, insert rest and duplicate add a note.
    const bool adds = (but == 9 && !n) || but == 10 || but == 12;
    if (adds && !roomfornote()) {
        waitrelease();
        return pending::keep;
    }
    notestep();
    {
        pointeroff off;
        notechange(but, n);
        histend();
        putcurnote();
        putindex();
        putvoice(ed.edit.curvoice);
        {
            pointeron on;
            waitrelease();
        }
        // The rest button stays pressed: the current note is a rest now.
        if (but >= 10)
            pushbox(notebarx(but), 91, 8, 13, 0);
        changecurnote();
    }
    return pending::clear;
}

// The toolbar's clipboard and help buttons: the command runs once the
// button is released, wherever the pointer is; each ends with a redraw of
// the whole screen, which shows the button released again.
static pending toolbutton(int but)
{
    {
        pointeroff off;
        pushbox(facex(but), 11, 12, 9, 1);
    }
    waitrelease();
    pending typed = pending::clear;
    if (but == 6) {
        paste();
    } else if (but == 8) {
        help();
        typed = pending::keep;
    } else {
        rangecommand(static_cast<int8_t>(but));
    }
    putcur();
    waitrelease();
    return typed;
}

pending pushbut(char bar, char but)
{
    if (bar == 1 && but <= 3)
        return filebutton(but);
    if (bar == 1)
        return toolbutton(but);
    if (bar == 2)
        playbutton(but);
    else if (bar == 3)
        return notebutton(but);
    else
        waitrelease();
    return pending::keep;
}
