// The question before a command throws the song away (Quit, New, Open).
#pragma once

#include "editor/shell/pending.h"

struct asked {
    // TRUE when the caller may go on and discard the song: nothing unsaved,
    // or the user answered Yes and the song was saved, or No (the changes
    // count as dealt with: saved becomes TRUE). FALSE when the user called
    // the command off with Esc or the close mark, or answered Yes and the
    // song was not written: it could not be, or the Save As dialog was
    // cancelled.
    char goon;
    // Yes ran the Save command, which drops the pending digit.
    pending typed;
};
asked asktosave();
