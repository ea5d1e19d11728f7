/*
 * Runs a modal box over the editor screen with its own polling loop, which lasts until Ok, Enter,
 * the close mark or Esc settles the answer. A pass moves the pointer, takes a key, acts on a click
 * and then updates the status line. The song is touched only after the loop: on Ok the clipboard
 * goes into the current voice the chosen number of times, between histbegin and histend. Both
 * answers end in the same full redraw.
 */
#include "editor/shell/dialogs/pastedialog.h"

#include "editor/editor.h"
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

const numfield TIMESFIELD = {122, 62};
constexpr uint16_t MAXTIMES = 255;

// Hover ids of the status line.
enum { NOTHING, CLOSE, OK, UP, DOWN, TIMESTEXT };

enum { ASKING, GO, CANCELLED };

}  // namespace

void paste()
{
    uint16_t times = 1;
    {
        pointeroff off;
        fillbox(BOXX1, BOXY1, BOXX2, BOXY2, DARKGRAY1, GRAY1);
        writexy(137, 38, "Paste Notes", 1);
        putcloseok();
        putarrows(TIMESFIELD, times, MAXTIMES);
        writexy(127, 53, "paste         notes", 0);
        writenum(177, 53, ed.clip.clipped, 0);
        writexy(188, 67, "times.", 0);
        putfield(TIMESFIELD);
        putvalue(TIMESFIELD, times);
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
            } else if (overfield(TIMESFIELD)) {
                // The test takes 1 to 255, the same limits the two arrow branches below keep.
                times = askvalue(TIMESFIELD, [](int32_t n) { return n >= 1 && n <= MAXTIMES; });
                {
                    pointeroff off;
                    putarrows(TIMESFIELD, times, MAXTIMES);
                }
            } else if (overup(TIMESFIELD)) {
                if (times < MAXTIMES)
                    steparrow(TIMESFIELD, true, times, MAXTIMES);
            } else if (overdown(TIMESFIELD)) {
                if (times > 1)
                    steparrow(TIMESFIELD, false, times, MAXTIMES);
            }
        }

        if (overclose())
            hint(&shown, CLOSE, "Close this window");
        else if (overok())
            hint(&shown, OK, "Paste");
        else if (overup(TIMESFIELD))
            hint(&shown, UP, "Increase number");
        else if (overdown(TIMESFIELD))
            hint(&shown, DOWN, "Decrease number");
        else if (overfield(TIMESFIELD))
            hint(&shown, TIMESTEXT, "Insert number of times to paste");
        else
            hint(&shown, NOTHING, nullptr);

        // The key is looked at after the click, so it wins when both come in one pass: Esc cancels
        // even if Ok was just clicked.
        if (key == 13)
            result = GO;
        else if (key == 27)
            result = CANCELLED;
    }

    if (result == GO) {
        // The 0 is the count of notes taken out: pasting only adds, while rangecommand passes the
        // length of the range it deletes.
        histbegin(ed.edit.curvoice, ed.edit.curi[ed.edit.curvoice - 1], 0);
        pasteclip(ed.edit.curvoice, times);
        histend();
        ed.file.saved = FALSE;
    }
    drawscreen();
    drawcur(px, py);
    waitrelease();
}
