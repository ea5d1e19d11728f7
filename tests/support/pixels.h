// Looking at the framebuffer from tests.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

using pixel = std::pair<int, int>;  // (x, y)

// Sets every screen pixel to color.
void clearscreen(uint8_t color);
// Fills the screen with a fixed pseudo-random pattern (no pixel is 3, the
// transparent index, so drawn cels show against it).
void noisescreen(unsigned seed);
// A copy of the whole screen.
std::vector<uint8_t> snapshot();
// Puts such a copy back on the screen.
void putscreen(const std::vector<uint8_t>& screen);
// The pixels whose value differs from background, row by row.
std::vector<pixel> litpixels(uint8_t background = 0);
