#include "editor/shell/keys.h"

#include <cctype>
#include <cstdint>

#include "editor/shell/commands.h"
#include "editor/editor.h"
#include "editor/shell/mainloop.h"

namespace {

// Extended keys: 0 and then the PC scan code.
void extkey(uint8_t scan)
{
    switch (scan) {
    case 45: perform(command::cutrange); break;     // Alt+X
    case 46: perform(command::copyrange); break;    // Alt+C
    case 48: perform(command::deleterange); break;  // Alt+B
    case 47: perform(command::paste); break;        // Alt+V
    case 59: perform(command::help); break;         // F1
    case 60: perform(command::save); break;         // F2
    case 61: perform(command::opensong); break;     // F3
    case 63: perform(command::tag, {false, 1}); break;  // F5
    case 64: perform(command::tag, {false, 2}); break;  // F6
    case 65: perform(command::tag, {false, 3}); break;  // F7
    case 71: perform(command::firstnote); break;    // Home
    case 72: perform(command::prevvoice); break;    // Up: the voice with the lower number
    case 75: perform(command::prevnote); break;     // Left
    case 77: perform(command::nextnote); break;     // Right
    case 79: perform(command::lastnote); break;     // End
    case 80: perform(command::nextvoice); break;    // Down
    case 82: perform(command::insertrest); break;   // Insert
    case 83: perform(command::deletenote); break;   // Delete
    }
}

void charkey(int c)
{
    switch (std::toupper(c)) {
    case 13: perform(command::playsong); break;  // Enter
    case 27: perform(command::quit); break;      // Esc
    // Ctrl+N, Ctrl+O, Ctrl+S: New, Open and Save, as their icons.
    case 14: perform(command::newsong); break;
    case 15: perform(command::opensong); break;
    case 19: perform(command::save); break;
    case 25: perform(command::redo); break;  // Ctrl+Y
    case 26: perform(command::undo); break;  // Ctrl+Z
    case 32: perform(command::playfromcur); break;  // Space
    case '*': perform(command::dot); break;
    case '+': perform(command::halve); break;
    case '-': perform(command::twice); break;
    case 'C': perform(command::dupnote); break;
    case 'S': perform(command::rest); break;
    case '[': perform(command::octdown); break;
    case ']': perform(command::octup); break;
    }
}

}  // namespace

void keycommand()
{
    const auto c = static_cast<uint8_t>(ed.program.ch);
    if (ed.program.ch1)
        extkey(static_cast<uint8_t>(ed.program.ch1));
    else if (c >= '0' && c <= '9')
        perform(command::digit, {false, 0, c - '0'});
    else if (c)
        charkey(c);
}
