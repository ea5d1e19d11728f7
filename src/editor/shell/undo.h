// Undo and redo of the changes to the notes (Ctrl+Z and Ctrl+Y), and the
// start of the step each editing command on the current note records.
#pragma once

#include "editor/shell/pending.h"

// Ctrl+Z: the last change to the notes undone; with no step to undo,
// nothing, and the digit typed so far stays. Its voice becomes the
// current one with the cursor and row it had before the change; the rows,
// the panel and the saved mark follow.
pending undo();
// Ctrl+Y: the change undone last made again, with the cursor and row it
// left.
pending redo();

// A command is about to change the current note of the current voice, or
// to add notes before it (at the end position, to append them). histend
// closes the step.
void notestep();
