// The duration keys (dot, halve, double) and the commands that add or
// remove notes: rest, insert a rest, delete, duplicate.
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
            n->data.duration = curdur;
            histend();
            markchanged();
        }
        putvoice(curvoice);
        changecurnote();
    }
    return pending::clear;
}

// A rest of the current duration, as the editor writes one.
sndtyp newrest()
{
    return sndtyp{curdur, idtofr(REST, curvoice), voltoatten(0, curvoice)};
}

// The end of the commands that add or remove notes, the pointer off; their
// step began before the change.
void listdone()
{
    histend();
    putvoice(curvoice);
    changecurnote();
    markchanged();
}

}  // namespace

pending dottoggle()
{
    dotted = dotted ? FALSE : TRUE;
    const uint16_t b = static_cast<uint16_t>(1u << (log2(curdur) - 1));
    curdur = static_cast<uint16_t>(curdur & ~b);
    if (dotted)
        curdur = static_cast<uint16_t>(curdur + b);
    return durdone();
}

bool canhalve()
{
    const int m = log2(curdur);
    return dotted ? m > 1 : m > 0;
}

pending halvedur()
{
    curdur = static_cast<uint16_t>(curdur >> 1);
    return durdone();
}

pending doubledur()
{
    curdur = static_cast<uint16_t>(curdur << 1);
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
            n->data.freq = idtofr(REST, curvoice);
            n->data.volume = voltoatten(0, curvoice);
        } else {
            temp = newrest();
            insertnode(curvoice, temp);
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
    temp = newrest();
    insertnode(curvoice, temp);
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
    deletenode(curvoice);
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
    dupnode(curvoice);
    {
        pointeroff off;
        putindex();
        listdone();
    }
    return pending::clear;
}
