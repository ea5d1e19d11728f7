#include "editor/shell/navigate.h"

#include "editor/editor.h"
#include "editor/shell/editsteps.h"
#include "editor/shell/noteedit.h"
#include "editor/screen/panel.h"
#include "editor/song/song.h"
#include "editor/screen/voicerow.h"
#include "graphics/cels.h"
#include "input/msmouse.h"
#include "platform/platform.h"

namespace {

// The cursor of a voice one note back; from the end position to the last note.
void stepback(int v)
{
    const int i = v - 1;
    ed.edit.curi[i]--;
    ed.edit.curnote[i] = ed.edit.curnote[i] ? ed.edit.curnote[i]->prev : ed.song.voiceend[i];
}

// The cursor of a voice one note on; after the last note to the end position.
void stepforward(int v)
{
    const int i = v - 1;
    ed.edit.curi[i]++;
    ed.edit.curnote[i] = ed.edit.curnote[i]->next;
}

void stepone(int v, bool back)
{
    if (back)
        stepback(v);
    else
        stepforward(v);
}

// The end of the previous and next note icons: they repeat while held.
void pause(bool icon)
{
    if (icon) {
        plat_delay(100);
        putcur();
    }
}

// The icon's pressed image, for a command started from its icon.
void pressed(bool icon, uint8_t cel, int x, int y)
{
    if (icon)
        putcel(cel, x, y);
}

// The voice arrows show their pressed image until the button is released.
void holdicon(bool icon)
{
    if (icon) {
        pointeron on;
        waitrelease();
    }
}

// The start of Previous and Next note: the mark leaves the old slot and the
// cursor of the current voice moves one note; the panel follows.
void onenote(bool icon, uint8_t cel, int x, bool back)
{
    pressed(icon, cel, x, 96);
    putvoicenote(ed.edit.curvoice, 0);
    stepone(ed.edit.curvoice, back);
    showindex();
    changecurnote();
}

int rowtop(int v)
{
    return 110 + 27 * (v - 1);
}

// The voice selector's arrows as the current voice allows.
void putupicon()
{
    putcel(ed.edit.curvoice == 3 ? UpGray : Up, 281, 66);
}

void putdownicon()
{
    putcel(ed.edit.curvoice == 1 ? DownGray : Down, 281, 73);
}

// The current voice becomes v: the voice left keeps its mark as a voice
// that is not current, the new one shows the panel.
void switchvoice(int v)
{
    const int w = ed.edit.curvoice;
    ed.edit.curvoice = static_cast<char>(v);
    putvoicenote(static_cast<int8_t>(w), 1);
    putvoicenote(ed.edit.curvoice, 1);
    showvoice();
    putindex();
    changecurnote();
}

// A scroll arrow stays pressed until the button is released; the row is
// redrawn where the pointer is then.
void holdarrow(bool icon)
{
    if (icon) {
        pointeron on;
        waitrelease();
        putcur();
    }
}

// The cursor of voice v stepped along with its scrolled row.
void followrow(int v, bool back)
{
    stepone(v, back);
    putindex();
    putcurnote();
    changecurnote();
}

}  // namespace

void takevoice(int v)
{
    const int w = ed.edit.curvoice;
    ed.edit.curvoice = static_cast<char>(v);
    putvoicenote(static_cast<int8_t>(w), 1);
    showvoice();
    putupicon();
    putdownicon();
}

pending firstnote(bool icon)
{
    const int v = ed.edit.curvoice - 1;
    {
        pointeroff off;
        pressed(icon, HeadPushed, 11, 96);
        ed.edit.curi[v] = 1;
        ed.edit.curnote[v] = ed.song.voicehead[v];
        ed.edit.pos[v] = 1;
        putvoice(ed.edit.curvoice);
        showindex();
        changecurnote();
        putcel(HeadGray, 11, 96);
        putcel(LeftGray, 22, 96);
        putcel(Right, 103, 96);
        putcel(ed.edit.curi[v] == ed.song.maxi[v] ? EndGray : End, 111, 96);
    }
    if (icon)
        waitrelease();
    return pending::clear;
}

pending prevnote(bool icon)
{
    const int v = ed.edit.curvoice - 1;
    {
        pointeroff off;
        onenote(icon, LeftPushed, 22, true);
        if (ed.edit.curi[v] < ed.edit.pos[v]) {
            // The new current note goes to the last slot of the window before.
            ed.edit.pos[v] = ed.edit.pos[v] < 15 ? 1 : static_cast<uint16_t>(ed.edit.pos[v] - 14);
            putvoice(ed.edit.curvoice);
        } else {
            putvoicenote(ed.edit.curvoice, 1);
        }
        putcel(ed.edit.curi[v] == ed.song.maxi[v] ? EndGray : End, 111, 96);
        if (ed.edit.curi[v] == 1) {
            putcel(LeftGray, 22, 96);
            putcel(HeadGray, 11, 96);
        } else {
            putcel(Left, 22, 96);
        }
        putcel(Right, 103, 96);
    }
    pause(icon);
    return pending::clear;
}

pending nextnote(bool icon)
{
    const int v = ed.edit.curvoice - 1;
    {
        pointeroff off;
        onenote(icon, RightPushed, 103, false);
        if (ed.edit.curi[v] > ed.edit.pos[v] + 13) {
            // The new current note goes to the first slot.
            ed.edit.pos[v] = ed.edit.curi[v];
            putvoice(ed.edit.curvoice);
        } else {
            putvoicenote(ed.edit.curvoice, 1);
        }
        putcel(ed.edit.curi[v] == ed.song.maxi[v] ? EndGray : End, 111, 96);
        putcel(ed.edit.curi[v] == ed.song.maxi[v] + 1 ? RightGray : Right, 103, 96);
        putcel(Head, 11, 96);
        putcel(Left, 22, 96);
    }
    pause(icon);
    return pending::clear;
}

pending lastnote(bool icon)
{
    const int v = ed.edit.curvoice - 1;
    {
        pointeroff off;
        pressed(icon, EndPushed, 111, 96);
        ed.edit.curi[v] = ed.song.maxi[v];
        // The last note in slot 13, the end position in slot 14.
        ed.edit.pos[v] = ed.song.maxi[v] > 12 ? static_cast<uint16_t>(ed.song.maxi[v] - 12) : 1;
        putvoice(ed.edit.curvoice);
        showindex();
        ed.edit.curnote[v] = ed.song.voiceend[v];
        changecurnote();
        putcel(EndGray, 111, 96);
        putcel(Right, 103, 96);
        putcel(ed.edit.curi[v] == 1 ? HeadGray : Head, 11, 96);
        putcel(ed.edit.curi[v] == 1 ? LeftGray : Left, 22, 96);
    }
    if (icon)
        waitrelease();
    return pending::clear;
}

pending nextvoice(bool icon)
{
    pointeroff off;
    pressed(icon, UpPushed, 281, 66);
    switchvoice(ed.edit.curvoice + 1);
    holdicon(icon);
    putupicon();
    putcel(Down, 281, 73);
    return pending::clear;
}

pending prevvoice(bool icon)
{
    pointeroff off;
    pressed(icon, DownPushed, 281, 73);
    switchvoice(ed.edit.curvoice - 1);
    holdicon(icon);
    putdownicon();
    putcel(Up, 281, 66);
    return pending::clear;
}

pending scrollleft(int v, bool icon)
{
    const int i = v - 1;
    {
        pointeroff off;
        pressed(icon, BigLeftPushed, 1, rowtop(v));
        ed.edit.pos[i]--;
        holdarrow(icon);
        // The cursor has left the shown part on the right.
        if (ed.edit.curi[i] > ed.edit.pos[i] + 13)
            followrow(v, true);
        putvoice(static_cast<int8_t>(v));
    }
    return pending::clear;
}

pending scrollright(int v, bool icon)
{
    const int i = v - 1;
    {
        pointeroff off;
        pressed(icon, BigRightPushed, 304, rowtop(v));
        ed.edit.pos[i]++;
        holdarrow(icon);
        // The cursor has left the shown part on the left.
        if (ed.edit.curi[i] < ed.edit.pos[i])
            followrow(v, false);
        putvoice(static_cast<int8_t>(v));
    }
    return pending::clear;
}

pending selectslot(int v, int k)
{
    const int i = v - 1;
    {
        pointeroff off;
        if (v != ed.edit.curvoice)
            takevoice(v);
        const int target = ed.edit.pos[i] + k - 1;
        if (target != ed.edit.curi[i]) {
            putvoicenote(ed.edit.curvoice, 0);
            while (ed.edit.curi[i] < target)
                stepforward(v);
            while (ed.edit.curi[i] > target)
                stepback(v);
        }
        putvoicenote(ed.edit.curvoice, 1);
        putindex();
        putcurnote();
        changecurnote();
    }
    waitrelease();
    return pending::clear;
}
