// The editor screen as a whole: the background picture with every element
// whose look depends on the editor's state drawn over it.
#pragma once

#include <cstdint>
#include <string>

// Repaints the whole screen from the current state. The pointer is not
// drawn: the caller takes it off before and draws it again afterwards.
void drawscreen();
// "File not saved." at (245, 192) while saved is FALSE; the place blank
// otherwise.
void putsavedmark();
// Swaps colours 0 and 1 in the 77x6 rectangle at (x, y): shows or hides the
// selection of a name slot in the file chooser.
void mark(int16_t x, int16_t y);
// The background picture in the start directory, wherever the current
// directory has gone since.
std::string bckpicpath();
