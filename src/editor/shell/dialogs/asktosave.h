// The question before a command throws the song away (Quit, New, Open).
#pragma once

// TRUE when the caller may go on and discard the song: nothing unsaved, or
// the user answered Yes (the song is saved first, or the Save As dialog was
// cancelled) or No (the changes count as dealt with: saved becomes TRUE).
// FALSE when the user called the command off with Esc or the close mark,
// or answered Yes and the song could not be written.
char asktosave();
