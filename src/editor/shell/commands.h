// The editor's commands in one table, for the keys and the icons alike:
// each has one test of whether it can be used, and runs from its key or
// from its icon (the icon shows its pressed image and waits as it should).
// perform is the one place that drops the pending digit, when the command
// answers so.
#pragma once

#include <cstdint>

enum class command : uint8_t {
    quit,
    newsong,
    opensong,
    save,
    saveas,
    cutrange,
    copyrange,
    deleterange,
    paste,
    help,
    playsong,     // from the beginning
    playfromcur,  // from the current note
    tag,          // voice: the voice tagged or untagged
    device,
    duration,  // n: the note-bar button, 0 a bar to 7 1/128 of a bar
    dot,
    rest,
    insertrest,
    deletenote,
    dupnote,
    playnote,
    idfield,
    notefield,
    octfield,
    durfield,
    volup,
    voldown,
    nextvoice,
    prevvoice,
    firstnote,
    prevnote,
    nextnote,
    lastnote,
    halve,
    twice,
    octdown,
    octup,
    undo,
    redo,
    digit,        // n: 0 to 9
    scrollleft,   // voice: the row scrolled
    scrollright,  // voice: the row scrolled
    selectslot,   // voice: the row; n: its slot 1 to 14
};

// How a command is given: from its icon (with the pressed image and the
// wait for the release) or from its key or the mouse wheel, and what it
// acts on.
struct use {
    bool icon = false;
    int voice = 0;
    int n = 0;
};

// Whether the command can be used now; the status line describes an icon
// only then.
bool available(command c, const use& u = {});
// Runs the command when it is available, then drops the pending digit when
// the command says so. False when it was not available.
bool perform(command c, const use& u = {});
