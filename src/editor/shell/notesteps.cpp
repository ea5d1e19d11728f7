// Editing the current note a step at a time: the volume arrows, the octave
// keys, the digit keys, and the play-note icon.
#include "editor/shell/editsteps.h"
#include "editor/shell/noteedit.h"
#include "editor/shell/undo.h"
#include "editor/screen/panel.h"
#include "editor/song/history.h"
#include "editor/song/scales.h"
#include "editor/play/playstate.h"
#include "editor/play/sounding.h"
#include "editor/screen/voicerow.h"
#include "graphics/cels.h"
#include "input/msmouse.h"
#include "platform/platform.h"

namespace {

// A volume arrow: the pressed image while the button is held, the change at
// once, then both arrows as the new level allows.
void volstep(int step, uint8_t pushed, int py0)
{
    putprev(px, py);
    putcel(pushed, 113, py0);
    readcur();
    tvol += step;
    notestep();
    curn()->data.volume = voltoatten(tvol, curvoice);
    histend();
    showvol();
    putvoicenote(curvoice, 1);
    inpt = 0;
    markchanged();
    drawcur(px, py);
    waitrelease();
    putcur();
    putprev(px, py);
    if (step > 0) {
        putcel(tvol == 5 ? UpGray : Up, 113, 66);
        putcel(Down, 113, 73);
    } else {
        putcel(tvol == 0 ? DownGray : Down, 113, 73);
        putcel(Up, 113, 66);
    }
    drawcur(px, py);
}

// The octave keys: the note moves by 12 ids and is heard.
void octstep(int step)
{
    readcur();
    tid += step;
    const nodeptr n = curn();
    notestep();
    n->data.freq = idtofr(tid, curvoice);
    histend();
    putprev(px, py);
    markchanged();
    showoct();
    showid();
    putvoicenote(curvoice, 1);
    drawcur(px, py);
    tvol = attentovol(n->data.volume);
    audition(tid);
    putcur();
    inpt = 0;
}

}  // namespace

void volup()
{
    volstep(1, UpPushed, 66);
}

void voldown()
{
    volstep(-1, DownPushed, 73);
}

void octdown()
{
    octstep(-12);
}

void octup()
{
    octstep(12);
}

void digitentry(int d)
{
    if (!curn() && !roomfornote())
        return;
    int id = d;
    bool second = false;
    if (inpt == 0) {
        // 1 to 5 may be the tens of an id up to 59.
        if (d >= 1 && d <= 5)
            inpt = static_cast<char>(d);
    } else {
        id = 10 * inpt + d;
        second = true;
    }
    putprev(px, py);
    notestep();
    nodeptr n = curn();
    if (!n) {
        temp = sndtyp{curdur, idtofr(id, curvoice), voltoatten(5, curvoice)};
        newnode(curvoice, temp);
        putindex();
        putnotebar();
        n = curn();
    } else {
        readcur();
        if (tid == REST) {
            putcel(Up, 113, 66);
            releaserest();
            n->data.volume = voltoatten(5, curvoice);
        }
        n->data.freq = idtofr(id, curvoice);
    }
    // The second digit completes the id the first one began: one step.
    histend(second);
    markchanged();
    putcurnote();
    putvoice(curvoice);
    drawcur(px, py);
    tvol = attentovol(n->data.volume);
    audition(id);
    putcur();
    if (second)
        inpt = 0;
}

void playcurnote()
{
    putprev(px, py);
    putcel(PlayNotePushed, 140, 61);
    drawcur(px, py);
    // The note as playing the song sounds it; the tone chip takes its own
    // bytes, and then the channel they named is silenced.
    int channel = curvoice - 1;
    if (curn()) {
        readcur();
        playdevice->sound(machineout(), curn()->data, curvoice);
        if (playdevice->asgames)
            channel = curn()->data.freq >> 13 & 3;
    }
    plat_delay(490);
    playdevice->silence(machineout(), channel);
    putcur();
    putprev(px, py);
    putcel(PlayNote, 140, 61);
    drawcur(px, py);
}
