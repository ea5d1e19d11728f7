/*
 * Draws the current voice's note values, index bar and note bar from the cursor state in ed,
 * without changing a note. Fields are blanked before they are written, since a shorter number
 * would leave old digits behind. changecurnote loads curdur and dotted before it draws, because
 * putnotebar shows those two and not the note's own duration.
 */
#include "editor/screen/panel.h"

#include "editor/editor.h"
#include "editor/shell/noteedit.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "graphics/button.h"
#include "graphics/cels.h"
#include "graphics/font.h"
#include "graphics/mode13.h"

namespace {

constexpr uint8_t VALUE = 12;  // values of the current-note panel
constexpr uint8_t COUNT = 10;  // numbers of the index bar

void clear(int x1, int y1, int x2, int y2)
{
    fillbox(x1, y1, x2, y2, 0, 0);
}

// A note-bar button shown pressed.
void press(int x)
{
    pushbox(x, 91, 8, 13, 1);
}

}  // namespace

void putcurnote()
{
    // Both arrows start grey and are drawn live only for a step that is possible, so a rest or a
    // missing note leaves them grey.
    putcel(UpGray, 113, 66);
    putcel(DownGray, 113, 73);
    clear(202, 71, 225, 76);
    clear(105, 71, 108, 75);
    clear(59, 60, 72, 65);
    clear(59, 69, 72, 74);
    clear(59, 78, 72, 83);

    const nodeptr n = ed.edit.curnote[curvoice - 1];
    if (!n)
        return;
    const int id = frtoid(n->data.freq);
    if (id == REST) {
        writenum(108, 71, 0, VALUE);
        writeheb(72, 60, "x", VALUE);
        writexy(59, 69, "x", VALUE);
        writeheb(72, 78, "x", VALUE);
    } else {
        const int vol = attentovol(n->data.volume);
        if (vol > 0)
            putcel(Down, 113, 73);
        if (vol < 5)
            putcel(Up, 113, 66);
        writenum(108, 71, vol, VALUE);
        writenum(72, 60, id, VALUE);
        writexy(59, 69, dore[id % 12], VALUE);
        writenum(72, 78, id / 12, VALUE);
    }
    writenum(225, 71, n->data.duration, VALUE);
}

void putindex()
{
    const int v = curvoice - 1;
    clear(33, 98, 61, 102);
    writenum(61, 98, ed.edit.curi[v], COUNT);
    clear(70, 98, 98, 102);
    writenum(98, 98, ed.song.maxi[v], COUNT);
    // With 5 notes, index 5 greys End but not Right; index 6, the end position, greys Right while
    // End still leads back to note 5.
    putcel(ed.edit.curi[v] == ed.song.maxi[v] || ed.song.maxi[v] == 0 ? EndGray : End, 111, 96);
    putcel(ed.edit.curi[v] == ed.song.maxi[v] + 1 ? RightGray : Right, 103, 96);
    putcel(ed.edit.curi[v] == 1 ? LeftGray : Left, 22, 96);
    putcel(ed.edit.curi[v] == 1 ? HeadGray : Head, 11, 96);
}

void putnotebar()
{
    const nodeptr n = ed.edit.curnote[curvoice - 1];
    putcel(Notes, 135, 90);
    if (dotted) {
        press(240);
        // There is no dotted 1/128.
        putcel(N128Gray, 220, 91);
    }
    if (curdur == 1)
        putcel(DotGray, 240, 91);
    putcel(n ? Dup : DupGray, 304, 91);
    putcel(n ? Delete : DeleteGray, 292, 91);
    if (n && frtoid(n->data.freq) == REST)
        press(260);
    // Buttons lie 12 pixels apart, shortest rightmost: duration 1 presses x 220, 32 presses 160,
    // 128 and more press 136.
    const int k = log2(curdur);
    press(k < 8 ? 220 - 12 * k : 136);
}

void changecurnote()
{
    const nodeptr n = ed.edit.curnote[curvoice - 1];
    // At the end position there is no note, so curdur and dotted keep their values.
    if (n) {
        curdur = n->data.duration;
        dotted = isdotted(curdur) ? TRUE : FALSE;
    }
    putcurnote();
    putnotebar();
}
