// The button rows of the editor screen: the toolbar, the play buttons and
// the note bar.
// The command table calls pushbut for a click on a button whose command is
// available.
#pragma once

#include "editor/shell/pending.h"

// bar 1: the toolbar, but 0 New, 1 Open, 2 Save, 3 Save As, 4 cut, 5 copy,
// 6 paste, 7 delete a range of notes, 8 help.
// bar 2: the play buttons, but 0 from the beginning, 1 from the current
// note. bar 3: the note bar, but 0 to 7 the durations from a bar down to
// 1/128, 8 the dot, 9 rest, 10 insert rest, 11 delete, 12 duplicate.
// Returns after the left button has been released, with what becomes of
// the digit typed so far; a bar without buttons only waits for that.
pending pushbut(char bar, char but);

// A playback run framed by the play state: Playing drawn over the play
// buttons, the song played from the beginning or from the current note,
// then Stopped (all buttons released).
void playrun(bool fromcur);
