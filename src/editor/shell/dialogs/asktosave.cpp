/*
 * Asks about an unsaved song and turns the answer into leave to go on, or a stop, for the command
 * that asked. asktosave draws the box once and runs pass until an answer other than PENDING comes
 * back. Yes goes through save, No marks the song as saved without writing it, and a save that
 * fails counts as a cancel.
 */
#include "editor/shell/dialogs/asktosave.h"

#include "editor/editor.h"
#include "editor/shell/dialogs/dialogs.h"
#include "editor/shell/dialogs/savedialog.h"
#include "editor/screen/screen.h"
#include "editor/song/soundfile.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "platform/platform.h"

namespace {

enum answer { PENDING, YES, NO, CANCELLED };

void drawprompt()
{
    pointeroff off;
    fillbox(5, 192, 240, 196, 0, 0);
    fillbox(78, 55, 244, 110, DARKGRAY1, GRAY1);
    writexy(127, 68, "File not saved.", 1);
    writexy(98, 78, "Would you like to save it?", 1);
    closemark(80, 57);
    writexy(125, 97, "Yes", 0);
    writexy(180, 97, "No", 0);
}

// An answering click is returned before the key is looked at, so a key read in the same pass is
// dropped.
answer pass(int* shown)
{
    putcur();
    const int key = plat_key_waiting() ? plat_key_read() : -1;
    answer a = PENDING;
    if (clicked(x, y, 80, 57, 84, 61))
        a = CANCELLED;
    else if (clicked(x, y, 125, 97, 140, 103))
        a = YES;
    else if (clicked(x, y, 180, 97, 190, 103))
        a = NO;
    if (onclosemark(80, 57))
        hint(shown, 1, "Close this window");
    else
        hint(shown, 0, nullptr);
    if (a != PENDING)
        return a;
    if (key == 27)
        return CANCELLED;
    if (key == 'Y' || key == 'y')
        return YES;
    if (key == 'N' || key == 'n')
        return NO;
    return PENDING;
}

void redraw()
{
    pointeroff off;
    drawscreen();
}

}  // namespace

asked asktosave()
{
    if (ed.file.saved)
        return {TRUE, pending::keep};
    drawprompt();
    // drawprompt has just blanked the status line, so 0 (no text) is true from the start.
    int shown = 0;
    answer a = PENDING;
    while (a == PENDING)
        a = pass(&shown);
    // Worked out while a still holds the user's answer: a failed save below turns YES into
    // CANCELLED, but the digit must go all the same.
    const pending typed = a == YES ? pending::clear : pending::keep;
    if (a == NO) {
        ed.file.saved = TRUE;
        redraw();
    } else if (a == CANCELLED) {
        redraw();
    } else if (!save(0)) {
        // The song was not written (it could not be, or Save As was
        // cancelled): the command that asked must not throw it away.
        a = CANCELLED;
    }
    waitrelease();
    return {a == CANCELLED ? FALSE : TRUE, typed};
}
