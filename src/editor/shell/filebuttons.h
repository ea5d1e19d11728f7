// The file buttons of the toolbar: New, Open, Save and Save As.
#pragma once

#include "editor/shell/pending.h"

// The x of toolbar button but's face: 12 x 9 pixels on row 11, in groups
// of four buttons.
int facex(int but);

// New: once the unsaved-changes prompt lets it, an empty song with no name.
// New and Open drop the digit typed so far when they go on, or when the
// prompt's Yes ran Save.
pending newsong();
// Open: once the prompt lets it, the Open File dialog.
pending opensong();

// Button but (0 New, 1 Open, 2 Save, 3 Save As) of the toolbar, with its
// press: the face pressed, the wait for the release, the command, the
// pointer moved, the wait for the release again.
pending filebutton(char but);
