// The duration keys (dot, halve, double) and the commands that add or
// remove notes: rest, insert a rest, delete, duplicate.
#include "editor/shell/editsteps.h"
#include "editor/shell/noteedit.h"
#include "editor/screen/panel.h"
#include "editor/song/scales.h"
#include "editor/screen/voicerow.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"

namespace {

// After curdur changed: the current note takes it, and the row and the
// panels follow. With no current note only curdur and the bar change.
void durdone()
{
    putprev(px, py);
    if (const nodeptr n = curn()) {
        n->data.duration = curdur;
        markchanged();
    }
    putvoice(curvoice);
    changecurnote();
    drawcur(px, py);
    inpt = 0;
}

// A rest of the current duration, as the editor writes one.
sndtyp newrest()
{
    return sndtyp{curdur, idtofr(REST, curvoice), voltoatten(0, curvoice)};
}

// The end of the commands that add or remove notes.
void listdone()
{
    putvoice(curvoice);
    changecurnote();
    markchanged();
    drawcur(px, py);
    inpt = 0;
}

}  // namespace

void dottoggle()
{
    dotted = dotted ? FALSE : TRUE;
    const uint16_t b = static_cast<uint16_t>(1u << (log2(curdur) - 1));
    curdur = static_cast<uint16_t>(curdur & ~b);
    if (dotted)
        curdur = static_cast<uint16_t>(curdur + b);
    durdone();
}

bool canhalve()
{
    const int m = log2(curdur);
    return dotted ? m > 1 : m > 0;
}

void halvedur()
{
    curdur = static_cast<uint16_t>(curdur >> 1);
    durdone();
}

void doubledur()
{
    curdur = static_cast<uint16_t>(curdur << 1);
    durdone();
}

void makerest()
{
    putprev(px, py);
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

void insertrest()
{
    temp = newrest();
    insertnode(curvoice, temp);
    putprev(px, py);
    putcurnote();
    putindex();
    listdone();
}

void deletenote()
{
    deletenode(curvoice);
    putprev(px, py);
    putcurnote();
    putindex();
    listdone();
}

void dupnote()
{
    dupnode(curvoice);
    putprev(px, py);
    putindex();
    listdone();
}
