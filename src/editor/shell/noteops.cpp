// The duration keys (dot, halve, double) and the commands that add or
// remove notes: rest, insert a rest, delete, duplicate.
#include "editor/editor.h"
#include "editor/shell/editsteps.h"
#include "editor/shell/noteedit.h"
#include "editor/shell/undo.h"
#include "editor/screen/panel.h"
#include "editor/song/history.h"
#include "editor/song/scales.h"
#include "editor/screen/voicerow.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"

namespace {

// After curdur changed: the current note takes it, and the row and the
// panels follow. With no current note only curdur and the bar change.
pending durdone()
{
    {
        pointeroff off;
        if (const nodeptr n = curn()) {
            notestep();
            n->data.duration = ed.edit.curdur;
            histend();
            markchanged();
        }
        putvoice(ed.edit.curvoice);
        changecurnote();
    }
    return pending::clear;
}

// A rest of the current duration, as the editor writes one.
sndtyp newrest()
{
    return sndtyp{ed.edit.curdur, idtofr(REST, ed.edit.curvoice), voltoatten(0, ed.edit.curvoice)};
}

// The end of the commands that add or remove notes, the pointer off; their
// step began before the change.
void listdone()
{
    histend();
    putvoice(ed.edit.curvoice);
    changecurnote();
    markchanged();
}

}  // namespace

pending dottoggle()
{
    ed.edit.dotted = ed.edit.dotted ? FALSE : TRUE;
    const uint16_t b = static_cast<uint16_t>(1u << (log2(ed.edit.curdur) - 1));
    ed.edit.curdur = static_cast<uint16_t>(ed.edit.curdur & ~b);
    if (ed.edit.dotted)
        ed.edit.curdur = static_cast<uint16_t>(ed.edit.curdur + b);
    return durdone();
}

bool canhalve()
{
    const int m = log2(ed.edit.curdur);
    return ed.edit.dotted ? m > 1 : m > 0;
}

pending halvedur()
{
    ed.edit.curdur = static_cast<uint16_t>(ed.edit.curdur >> 1);
    return durdone();
}

pending doubledur()
{
    ed.edit.curdur = static_cast<uint16_t>(ed.edit.curdur << 1);
    return durdone();
}

pending makerest()
{
    if (!curn() && !roomfornote())
        return pending::keep;
    notestep();
    {
        pointeroff off;
        if (const nodeptr n = curn()) {
            n->data.freq = idtofr(REST, ed.edit.curvoice);
            n->data.volume = voltoatten(0, ed.edit.curvoice);
        } else {
            ed.edit.temp = newrest();
            insertnode(ed.edit.curvoice, ed.edit.temp);
            putindex();
        }
        putcurnote();
        listdone();
    }
    return pending::clear;
}

pending insertrest()
{
    if (!roomfornote())
        return pending::keep;
    notestep();
    ed.edit.temp = newrest();
    insertnode(ed.edit.curvoice, ed.edit.temp);
    {
        pointeroff off;
        putcurnote();
        putindex();
        listdone();
    }
    return pending::clear;
}

pending deletenote()
{
    notestep();
    deletenode(ed.edit.curvoice);
    {
        pointeroff off;
        putcurnote();
        putindex();
        listdone();
    }
    return pending::clear;
}

pending dupnote()
{
    if (!roomfornote())
        return pending::keep;
    notestep();
    dupnode(ed.edit.curvoice);
    {
        pointeroff off;
        putindex();
        listdone();
    }
    return pending::clear;
}
