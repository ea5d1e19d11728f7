// The displays above the voice rows that describe the current voice's
// current note: the current-note panel, the index bar and the note bar.
#pragma once

// Note id, pitch name, octave, volume with its arrows, and duration.
void putcurnote();
// Current index, note count and the four navigation arrows.
void putindex();
// The duration buttons with the current duration pressed, the dot and rest
// buttons, and the delete and duplicate buttons.
void putnotebar();
// Takes the current note's duration as the current duration (and its dot),
// then redraws the panel and the note bar.
void changecurnote();
