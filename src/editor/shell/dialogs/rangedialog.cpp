/*
 * One dialog serves three commands on the current voice; the command number picks the title, the
 * status texts and what happens on Ok. The polling loop changes only the local from and to, by
 * typing or by the arrows, and keeps 1 <= from <= to <= last throughout. Once it ends with Ok, the
 * range is copied, deleted or both, and deleting is recorded in the history. The editor screen is
 * then redrawn, also after a cancel.
 */
#include "editor/shell/dialogs/rangedialog.h"

#include "editor/editor.h"
#include <algorithm>

#include "editor/song/clipboard.h"
#include "editor/song/history.h"
#include "editor/shell/dialogs/dialogparts.h"
#include "editor/shell/dialogs/dialogs.h"
#include "editor/shell/noteedit.h"
#include "editor/screen/screen.h"
#include "editor/song/soundfile.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"

namespace {

const numfield FROMFIELD = {155, 47};
const numfield TOFIELD = {155, 65};

// Hover ids of the status line.
enum { NOTHING, CLOSE, OK, FROMUP, FROMDOWN, TOUP, TODOWN, FROMTEXT, TOTEXT };

enum { ASKING, GO, CANCELLED };

// Any number other than CUTRANGE and COPYRANGE counts as delete, as in the choice of the title.
// The word also completes the hints of the two number fields.
const char* oktext(int8_t but)
{
    return but == CUTRANGE ? "Cut" : but == COPYRANGE ? "Copy" : "Delete";
}

}  // namespace

void rangecommand(int8_t but)
{
    const int voice = ed.edit.curvoice;
    const uint16_t last = ed.song.maxi[voice - 1];
    const char* const what = oktext(but);
    // The end position proposes the last note.
    uint16_t from = std::min(ed.edit.curi[voice - 1], last);
    // Both ends start on the same note, so Enter straight away acts on that one note. With 20
    // notes and the cursor at the end position 21, both are 20.
    uint16_t to = from;

    {
        pointeroff off;
        fillbox(BOXX1, BOXY1, BOXX2, BOXY2, DARKGRAY1, GRAY1);
        if (but == CUTRANGE)
            writexy(150, 38, "Cut Notes", 1);
        else if (but == COPYRANGE)
            writexy(140, 38, "Copy Notes", 1);
        else
            writexy(137, 38, "Remove Notes", 1);
        putcloseok();
        writexy(125, 52, "From:", 0);
        writexy(125, 70, "To:", 0);
        putfield(FROMFIELD);
        putvalue(FROMFIELD, from);
        putfield(TOFIELD);
        putvalue(TOFIELD, to);
        putarrows(FROMFIELD, from, last);
        putarrows(TOFIELD, to, last);
    }

    int result = ASKING;
    // The line still holds the editor's text until the first pass.
    int shown = -1;
    while (result == ASKING) {
        putcur();
        const int key = pollkey();
        if (left) {
            if (overclose()) {
                result = CANCELLED;
            } else if (overok()) {
                result = GO;
            } else if (overfield(FROMFIELD)) {
                // Each end is bounded by the other, so the range cannot turn round. With last 20,
                // from 5 and to 8, this field takes 1 to 8 and the other takes 5 to 20.
                from = askvalue(FROMFIELD, [&](int32_t n) { return n >= 1 && n <= last && n <= to; });
                {
                    pointeroff off;
                    putarrows(FROMFIELD, from, last);
                }
            } else if (overfield(TOFIELD)) {
                to = askvalue(TOFIELD, [&](int32_t n) { return n >= 1 && n <= last && n >= from; });
                {
                    pointeroff off;
                    putarrows(TOFIELD, to, last);
                }
            } else if (overup(FROMFIELD)) {
                // The arrows keep the same order as typing: when from equals to, neither from can
                // go up nor to go down.
                if (last > from && from + 1 <= to)
                    steparrow(FROMFIELD, true, from, last);
            } else if (overdown(FROMFIELD)) {
                if (from > 1)
                    steparrow(FROMFIELD, false, from, last);
            } else if (overup(TOFIELD)) {
                if (last > to)
                    steparrow(TOFIELD, true, to, last);
            } else if (overdown(TOFIELD)) {
                if (to > 1 && to - 1 >= from)
                    steparrow(TOFIELD, false, to, last);
            }
        }

        if (overclose())
            hint(&shown, CLOSE, "Close this window");
        else if (overok())
            hint(&shown, OK, what);
        else if (overup(FROMFIELD))
            hint(&shown, FROMUP, "Increase index");
        else if (overdown(FROMFIELD))
            hint(&shown, FROMDOWN, "Decrease index");
        else if (overup(TOFIELD))
            hint(&shown, TOUP, "Increase index");
        else if (overdown(TOFIELD))
            hint(&shown, TODOWN, "Decrease index");
        else if (overfield(FROMFIELD)) {
            // The command word is written after the hint, once, when the pointer enters the field.
            // The test has to come before hint, which changes shown. The word starts 4 pixels
            // further right here than for the other field, as "first" is one letter longer than
            // "last".
            if (shown != FROMTEXT) {
                hint(&shown, FROMTEXT, "Insert index of first note to");
                writexy(156, 192, what, 15);
            }
        } else if (overfield(TOFIELD)) {
            if (shown != TOTEXT) {
                hint(&shown, TOTEXT, "Insert index of last note to");
                writexy(152, 192, what, 15);
            }
        } else
            hint(&shown, NOTHING, nullptr);

        if (key == 13)
            result = GO;
        else if (key == 27)
            result = CANCELLED;
    }

    if (result == GO) {
        // For a cut the copy has to come first, while the notes are still in the voice.
        if (but == CUTRANGE || but == COPYRANGE)
            copyrange(voice, from, to);
        if (but == CUTRANGE || but == DELRANGE) {
            // Both ends belong to the range, hence the + 1: from 5 to 8 is 4 notes. A plain copy
            // leaves the voice alone and so records no history.
            histbegin(voice, from, static_cast<uint16_t>(to - from + 1));
            deleterange(voice, from, to);
            histend();
        }
        ed.file.saved = FALSE;
    }
    drawscreen();
    drawcur(px, py);
    waitrelease();
}
