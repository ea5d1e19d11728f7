// The BIOS keyboard buffer, the same in every backend: keys wait here until
// the program reads them, one code at a time, an extended key as 0 and then
// its scan code.
#pragma once

#include <cstdint>

// One key as the BIOS stores it: a character code, or 0 with the scan code
// of an extended key (function and cursor keys, Alt+letter).
struct keystroke {
    uint8_t ch;
    uint8_t scan;
    bool operator==(const keystroke& o) const { return ch == o.ch && scan == o.scan; }
};

// The BIOS buffer holds 15 keys; a key typed into a full buffer is lost.
constexpr int KEYBUF_SIZE = 15;

// False when the buffer was full and the key was dropped.
bool keybuf_put(keystroke key);
// Nothing waiting, not even the second code of an extended key.
bool keybuf_empty();
void keybuf_clear();
// The next code; the buffer must not be empty.
uint8_t keybuf_take();
