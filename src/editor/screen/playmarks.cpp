#include "editor/screen/playmarks.h"

#include "editor/screen/panel.h"
#include "editor/screen/voicerow.h"
#include "editor/shell/noteedit.h"
#include "editor/song/song.h"
#include "input/msmouse.h"

void playmarks::placed(int v, uint16_t position)
{
    curi[v] = position;
    curnote[v] = nthnode(v + 1, position);
    pos[v] = position;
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
        curnote[v] = curnote[v]->next;
        curi[v]++;
    }
    if (curi[v] > pos[v] + 13) { // the row turns a page
        pos[v] = curi[v];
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
