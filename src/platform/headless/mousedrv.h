// The mouse driver of the test backend: the position and buttons the
// script sets, within the limits the program set.
#pragma once

#include <cstdint>

// Moves the pointer to a screen pixel (stored in driver units, x times 2),
// clamped to the limits.
void mousedrv_move(int x, int y);
void mousedrv_left(bool down);
// Power-on state: limits 0-639 and 0-199, pointer at the centre, buttons up.
void mousedrv_clear();
// Logs the state as "mouse <x pixel> <y> <buttons>".
void mousedrv_log();
