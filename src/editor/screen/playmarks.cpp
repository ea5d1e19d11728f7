/*
 * Moves the editor's own cursor (curi, curnote, pos) along with the notes played and redraws the
 * marks. placed must set up a voice before reached can step it on.
 */
#include "editor/screen/playmarks.h"

#include "editor/editor.h"
#include "editor/screen/panel.h"
#include "editor/screen/voicerow.h"
#include "editor/shell/noteedit.h"
#include "editor/song/song.h"
#include "input/msmouse.h"

void playmarks::placed(int v, uint16_t position)
{
    ed.edit.curi[v] = position;
    ed.edit.curnote[v] = nthnode(v + 1, position);
    ed.edit.pos[v] = position;
    putvoice(static_cast<int8_t>(v + 1));
}

void playmarks::reached(int v, bool leaving)
{
    const int8_t voice = static_cast<int8_t>(v + 1);
    // The pointer is in the way only over the rows.
    if (py > 80)
        putprev(px, py);
    if (leaving) {
        putvoicenote(voice, 0);
        ed.edit.curnote[v] = ed.edit.curnote[v]->next;
        ed.edit.curi[v]++;
    }
    // A row has 14 slots: with pos 1, index 14 still fits, and index 15 makes the row start at 15.
    if (ed.edit.curi[v] > ed.edit.pos[v] + 13) { // the row turns a page
        ed.edit.pos[v] = ed.edit.curi[v];
        putvoice(voice);
    } else {
        putvoicenote(voice, 1);
    }
    if (py > 80)
        drawcur(px, py);
}

void playmarks::finished(int v)
{
    putprev(px, py);
    if (v + 1 == curvoice) {
        putindex();
        changecurnote();
    }
    drawcur(px, py);
}
