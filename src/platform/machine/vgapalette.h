// The palette the graphics mode sets up; the program never changes it.
#pragma once

#include <array>
#include <cstdint>

extern const std::array<std::array<uint8_t, 3>, 256> vga_dac;
// The 8-bit red, green and blue of a palette index.
std::array<uint8_t, 3> vga_rgb(uint8_t index);
