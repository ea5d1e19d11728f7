// The replay script: what the person at the keyboard and mouse does, one
// action per line. The language is described in docs/replay.md and in the
// replay tool's --help.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/keybuf.h"

enum class action {
    keys,        // keys into the BIOS buffer: one, or a whole burst at once
    move,        // the pointer to a pixel
    button,      // the left button down or up
    wheel,       // the mouse wheel turned by a number of notches
    hold,        // the input stays as it is for a number of mouse reads
    wait,        // the person waits a number of milliseconds
    stall,       // the machine stalls: the clock jumps at the program's next delay or time read
    shot,        // a PNG of the screen into the output directory
    expect_exit  // the program must have ended with this status
};

struct script_event {
    action what;
    int line;                     // line number in the script, for messages
    std::string text;             // that line as written, for messages
    std::vector<keystroke> keys;  // keys
    int x = 0, y = 0;             // move
    bool down = false;            // button
    int notches = 0;              // wheel: positive towards the person
    uint32_t count = 0;           // hold: reads; wait, stall: ms; expect_exit: status
    std::string name;             // shot: file name
};

struct script_error : std::runtime_error {
    int line;
    script_error(int l, const std::string& message) : std::runtime_error(message), line(l) {}
};

// Throws script_error with the line number of the first bad line.
std::vector<script_event> parse_script(const std::string& text);
