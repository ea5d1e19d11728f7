// The program's icon, drawn from the play-note cel: the same pixels for the
// desktop's icon files and the window's own icon.
#pragma once

#include <cstdint>
#include <vector>

// A picture of palette indices (index 3 transparent, as in every cel),
// scaled up by the largest whole factor that fits a square of size pixels
// and centred on it, as RGBA bytes row by row; the rest of the square is
// transparent. Empty when the picture is empty or larger than the square.
std::vector<uint8_t> iconart(const uint8_t* pixels, int wid, int hig, int size);
