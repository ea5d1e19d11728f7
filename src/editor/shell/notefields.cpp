// The four fields of the current-note panel: id, note name, octave and
// duration typed in. The pointer stays off while the user types; each
// field is read again until it holds a valid value.
#include <strings.h>

#include "editor/editor.h"
#include "editor/shell/editsteps.h"
#include "editor/shell/noteedit.h"
#include "editor/shell/undo.h"
#include "editor/screen/panel.h"
#include "editor/song/history.h"
#include "editor/song/scales.h"
#include "editor/screen/voicerow.h"
#include "graphics/entry.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"

namespace {

constexpr uint8_t VALUE = 12;

// A number typed right-aligned at column xr over the cleared field, until
// it lies within lo..hi (Esc gives -1 and starts again).
int32_t readfield(int x1, int y1, int xr, int y2, int32_t lo, int32_t hi)
{
    do {
        fillbox(x1, y1, xr, y2, 0, 0);
        ed.edit.t1 = readnum(xr, y1, VALUE, 0);
    } while (ed.edit.t1 < lo || ed.edit.t1 > hi);
    return ed.edit.t1;
}

// Index 0 to 11 of a pitch name, matched without regard to case; -1 for
// any other text.
int nameindex(const std::string& s)
{
    for (int i = 0; i < 12; i++)
        if (strcasecmp(s.c_str(), dore[i]) == 0)
            return i;
    return -1;
}

// The end of a field, the pointer still off: the step recorded and the
// song marked changed.
void fielddone()
{
    histend();
    markchanged();
}

// The name or the octave field's new id for the current note: its tone
// word, the panel's id and its glyph follow, and the field ends.
void settone(int id)
{
    ed.edit.tid = id;
    curn()->data.freq = idtofr(ed.edit.tid, ed.edit.curvoice);
    showid();
    putvoicenote(ed.edit.curvoice, 1);
    fielddone();
}

}  // namespace

pending identry()
{
    if (!curn() && !roomfornote())
        return pending::keep;
    {
        pointeroff off;
        readfield(59, 60, 72, 64, 0, 59);
        notestep();
        const nodeptr n = curn();
        if (!n) {
            ed.edit.temp = sndtyp{ed.edit.curdur, idtofr(ed.edit.t1, ed.edit.curvoice),
                                  voltoatten(5, ed.edit.curvoice)};
            newnode(ed.edit.curvoice, ed.edit.temp);
            putindex();
            putnotebar();
        } else {
            readcur();
            if (ed.edit.tid == REST) {
                releaserest();
                n->data.volume = voltoatten(5, ed.edit.curvoice);
            }
            n->data.freq = idtofr(ed.edit.t1, ed.edit.curvoice);
        }
        putcurnote();
        putvoice(ed.edit.curvoice);
        fielddone();
    }
    putcur();
    return pending::clear;
}

pending noteentry()
{
    {
        pointeroff off;
        readcur();
        ed.edit.ts.clear();
        while (nameindex(ed.edit.ts) < 0) {
            fillbox(59, 69, 72, 73, 0, 0);
            ed.edit.ts = readxy(59, 69, "", VALUE, 0);
        }
        notestep();
        settone(ed.edit.tid / 12 * 12 + nameindex(ed.edit.ts));
    }
    putcur();
    return pending::clear;
}

pending octentry()
{
    {
        pointeroff off;
        readcur();
        readfield(59, 78, 72, 82, 0, 4);
        notestep();
        settone(ed.edit.tid % 12 + 12 * ed.edit.t1);
    }
    putcur();
    return pending::clear;
}

pending durentry()
{
    {
        pointeroff off;
        readfield(202, 71, 225, 76, 1, 65535);
        notestep();
        curn()->data.duration = static_cast<uint16_t>(ed.edit.t1);
        changecurnote();
        putvoice(ed.edit.curvoice);
        fielddone();
    }
    putcur();
    return pending::clear;
}
