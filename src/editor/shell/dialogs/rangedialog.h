// The dialog that cuts, copies or deletes a range of notes of the current
// voice, chosen by the index of its first and last note.
#pragma once

#include <cstdint>

// Command numbers, as the toolbar numbers its buttons.
constexpr int8_t CUTRANGE = 4, COPYRANGE = 5, DELRANGE = 7;

// Draws the rest of the dialog, runs it and on Ok carries out the command;
// whatever the answer, redraws the editor screen and waits for the left
// button to be up. The caller has taken the pointer off and drawn the box
// and the title; the current voice has at least one note.
void clip(int8_t but);
// What the toolbar button and the key do: pointer off, the box and the title
// of the command, then clip(but).
void rangecommand(int8_t but);
