// Editing the current note a step at a time: the volume arrows, the octave
// keys, the digit keys, and the play-note icon.
#include "editor/editor.h"
#include "editor/shell/editsteps.h"
#include "editor/shell/noteedit.h"
#include "editor/shell/undo.h"
#include "editor/screen/panel.h"
#include "editor/song/history.h"
#include "editor/song/scales.h"
#include "editor/play/sounding.h"
#include "editor/screen/voicerow.h"
#include "graphics/cels.h"
#include "input/msmouse.h"
#include "platform/platform.h"

namespace {

// A volume arrow: the pressed image while the button is held, the change at
// once, then both arrows as the new level allows.
pending volstep(int step, uint8_t pushed, int py0)
{
    pointeroff off;
    putcel(pushed, 113, py0);
    readcur();
    ed.edit.tvol += step;
    notestep();
    curn()->data.volume = voltoatten(ed.edit.tvol, ed.edit.curvoice);
    histend();
    showvol();
    putvoicenote(ed.edit.curvoice, 1);
    markchanged();
    {
        pointeron on;
        waitrelease();
        putcur();
    }
    if (step > 0) {
        putcel(ed.edit.tvol == 5 ? UpGray : Up, 113, 66);
        putcel(Down, 113, 73);
    } else {
        putcel(ed.edit.tvol == 0 ? DownGray : Down, 113, 73);
        putcel(Up, 113, 66);
    }
    return pending::clear;
}

// The octave keys: the note moves by 12 ids and is heard.
pending octstep(int step)
{
    readcur();
    ed.edit.tid += step;
    const nodeptr n = curn();
    notestep();
    n->data.freq = idtofr(ed.edit.tid, ed.edit.curvoice);
    histend();
    {
        pointeroff off;
        markchanged();
        showoct();
        showid();
        putvoicenote(ed.edit.curvoice, 1);
    }
    ed.edit.tvol = attentovol(n->data.volume);
    audition(ed.edit.tid);
    putcur();
    return pending::clear;
}

}  // namespace

pending volup()
{
    return volstep(1, UpPushed, 66);
}

pending voldown()
{
    return volstep(-1, DownPushed, 73);
}

pending octdown()
{
    return octstep(-12);
}

pending octup()
{
    return octstep(12);
}

pending digitentry(int d)
{
    if (!curn() && !roomfornote())
        return pending::keep;
    int id = d;
    bool second = false;
    if (ed.edit.inpt == 0) {
        // 1 to 5 may be the tens of an id up to 59.
        if (d >= 1 && d <= 5)
            ed.edit.inpt = static_cast<char>(d);
    } else {
        id = 10 * ed.edit.inpt + d;
        second = true;
    }
    nodeptr n;
    {
        pointeroff off;
        notestep();
        n = curn();
        if (!n) {
            ed.edit.temp = sndtyp{ed.edit.curdur, idtofr(id, ed.edit.curvoice),
                                  voltoatten(5, ed.edit.curvoice)};
            newnode(ed.edit.curvoice, ed.edit.temp);
            putindex();
            putnotebar();
            n = curn();
        } else {
            readcur();
            if (ed.edit.tid == REST) {
                putcel(Up, 113, 66);
                releaserest();
                n->data.volume = voltoatten(5, ed.edit.curvoice);
            }
            n->data.freq = idtofr(id, ed.edit.curvoice);
        }
        // The second digit completes the id the first one began: one step.
        histend(second);
        markchanged();
        putcurnote();
        putvoice(ed.edit.curvoice);
    }
    ed.edit.tvol = attentovol(n->data.volume);
    audition(id);
    putcur();
    return second ? pending::clear : pending::keep;
}

void playcurnote()
{
    {
        pointeroff off;
        putcel(PlayNotePushed, 140, 61);
    }
    // The note as playing the song sounds it; the tone chip takes its own
    // bytes, and then the channel they named is silenced.
    int channel = ed.edit.curvoice - 1;
    if (curn()) {
        readcur();
        ed.device.playdevice->sound(machineout(), curn()->data, ed.edit.curvoice);
        if (ed.device.playdevice->asgames)
            channel = curn()->data.freq >> 13 & 3;
    }
    plat_delay(490);
    ed.device.playdevice->silence(machineout(), channel);
    putcur();
    pointeroff off;
    putcel(PlayNote, 140, 61);
}
