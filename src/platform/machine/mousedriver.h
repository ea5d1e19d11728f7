// The mouse driver's own state, the same in every backend: position in
// driver units (two per pixel across, one down), the limits the program set,
// and the buttons. A backend feeds it host or scripted input.
#pragma once

#include <cstdint>

struct mousestate {
    uint16_t hx, vy;  // driver units
    uint8_t buttons;  // bit 0 left, bit 1 right, bit 2 middle
};

// A driver reset: limits of the virtual 640x200 screen, pointer at its
// centre; the buttons stay as they are.
void mousedriver_reset();
// Moves the pointer to a screen pixel, kept within the limits.
void mousedriver_moveto(int sx, int sy);
void mousedriver_press(uint8_t bits);
void mousedriver_release(uint8_t bits);
mousestate mousedriver_state();
// The wheel turned by notches (positive towards the person).
void mousedriver_turn(int notches);
// A poll of the mouse: the notches turned since the last one become what
// plat_mouse_wheel gives.
void mousedriver_polled();
