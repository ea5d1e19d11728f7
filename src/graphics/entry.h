// The two modal line editors of the graphics screen: a line of text and a
// signed number. Both read the keyboard only; the caller takes the mouse
// pointer off before and puts it back after.
#pragma once

#include <cstdint>
#include <string>

// Edits s at (x, y) (top-left of the text) in a field the caller cleared to
// back. Enter returns the text; Escape returns the one character 27 and
// leaves text and caret on the screen. At most 255 characters are kept:
// a longer s is cut there and further characters are ignored.
std::string readxy(int x, int y, const std::string& s, uint8_t color, uint8_t back);

// Reads a number right-aligned at column x. Enter returns its value (an
// optional "-" and the digits up to the first other character; 0 without
// digits); Escape returns -1. A value beyond the signed 32-bit range gives
// the nearest limit, INT32_MAX or INT32_MIN.
int32_t readnum(int x, int y, uint8_t color, uint8_t back);
