// The dialog that pastes the clipboard before the current note a chosen
// number of times.
#pragma once

// Draws and runs the dialog and pastes on Ok; whatever the answer, redraws
// the editor screen and waits for the left button to be up. The clipboard
// holds at least one note.
void paste();
