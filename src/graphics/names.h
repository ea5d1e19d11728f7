// File names as the disk holds them. The program's font draws a to z with
// the capitals' glyphs, so names get small letters of their own, and a name
// too long for its place is cut in the middle: game files carry their
// number at the end, and files that share a prefix must still look apart.
#pragma once

#include <cstdint>
#include <string>

// Width of a name without the gap after its last character (0 when empty).
int namewide(const std::string& name);
// Lit pixels only, from (x, y) on.
void writename(int x, int y, const std::string& name, uint8_t color);
// The name when it fits width columns, else its start, "..", and as much
// of its end as half the room holds.
std::string fittedname(const std::string& name, int width);
