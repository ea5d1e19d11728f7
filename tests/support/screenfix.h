// Setting up songs and looking at the editor screen from tests: the real
// icon images, voices built from notes, and what a place of the screen shows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/song/song.h"

// Loads the icon images built into dir (the build directory) and makes dir
// the start directory, where the background picture lies. False when
// cel1.dat cannot be loaded.
bool loadart(const std::string& dir);
// Every voice empty with its cursor and row at the start, no history of
// changes, voice 1 current, the editing state and the sound device as after
// start-up without a chip.
void resetsong();
// A fresh headless machine showing the editor screen with the pointer drawn:
// the graphics mode, the mouse reset and its limits, the whole screen.
void showeditor();
// A note of the given id (REST for a rest) and volume level in a voice.
sndtyp mknote(int voice, int id, int vol, uint16_t duration);
// Replaces the notes of a voice; its cursor and row stand on the first note.
void setvoice(int voice, const std::vector<sndtyp>& notes);
// Moves a voice's cursor to index i (maxi + 1 is the end position).
void movecursor(int voice, uint16_t i);

// The pixels that draw() lights on a blank screen (the screen is left as it was).
std::vector<std::pair<int, int>> litby(const std::function<void()>& draw);
// Every opaque pixel of cel num drawn at (x, y) is on the screen, but for
// the pixels listed in except (what was drawn over it).
bool celshown(uint8_t num, int x, int y, const std::vector<std::pair<int, int>>& except = {});

// The pixels of colour inside the rectangle are exactly those that draw()
// lights on a blank screen (the screen is left as it was).
bool showsonly(int x1, int y1, int x2, int y2, uint8_t colour, const std::function<void()>& draw);
// Every pixel of the rectangle has colour.
bool allof(int x1, int y1, int x2, int y2, uint8_t colour);
// Every pixel of the rectangle is 0 or ink: a field cleared and written in ink.
bool cleared(int x1, int y1, int x2, int y2, uint8_t ink);
// 64-bit FNV-1a of the framebuffer, as 16 hex digits.
std::string screenhash();
