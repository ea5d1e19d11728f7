// The dialog that cuts, copies or deletes a range of notes of the current
// voice, chosen by the index of its first and last note.
#pragma once

#include <cstdint>

// Command numbers, as the toolbar numbers its buttons.
constexpr int8_t CUTRANGE = 4, COPYRANGE = 5, DELRANGE = 7;

// What the toolbar button and the key do: draws the dialog with the title
// of the command, runs it and on Ok carries out the command; whatever the
// answer, redraws the editor screen and waits for the left button to be
// up. The current voice has at least one note.
void rangecommand(int8_t but);
