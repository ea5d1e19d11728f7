// The history of changes to the notes, for undo and redo. A step keeps only
// what changed: the voice, the index from which its notes were replaced, the
// records that stood there before and the records that stand there after,
// and the voice's cursor and row on either side. The history has no fixed
// depth; New and Open clear it, saving marks where the song equals its file.
#pragma once

#include <cstddef>
#include <cstdint>

// Before a change: count notes of the voice from index at on (all within
// the voice) are about to be replaced; the notes the voice gains or loses
// are gained or lost there.
void histbegin(int voice, uint16_t at, uint16_t count);
// After it: the notes that now stand in their place close the step, which
// becomes the last of the history (the steps undone before it are dropped).
// A step that replaced no note by none is no step. join: the step continues
// the last one (the second digit of an id) when it took up exactly what
// that one left; the two become one.
void histend(bool join = false);

// Undoes the last step (redoes the next): the voice's notes, cursor and row
// as they were before (after) it, and saved TRUE exactly when the song is
// then the one last saved or opened. Returns the voice, 0 when there is no
// step to undo (redo).
int histundo();
int histredo();

// No steps; the song as it stands is the one of its file.
void histclear();
// The song as it stands has just been written to its file.
void histsaved();

// The bytes the steps' records and bookkeeping take.
size_t histbytes();
// A number that moves on with every step recorded, undone or redone and
// with every clearing: while it stays, so do the notes.
uint32_t histchanges();
