// The press effect of the buttons drawn in the background and the note bar.
#pragma once

// Shows the face of wid x hig pixels at (x, y) pressed (unpressed not 0:
// face moved one pixel right and down, pressed frame) or released (face
// moved back, released frame). The frame depends on the width: 8 the
// note-bar buttons, 11 the play buttons (no released frame), 12 the toolbar
// buttons; other widths get none. The caller takes the pointer off first.
void pushbox(int x, int y, int wid, int hig, char unpressed);
