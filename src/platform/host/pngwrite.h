// PNG pictures of the 320x200 indexed screen, in the colours of the VGA
// default palette.
#pragma once

#include <cstdint>
#include <string>

// Writes the framebuffer as an RGB PNG, every pixel drawn as a square of
// scale x scale. False when the file cannot be written.
bool png_write_screen(const std::string& path, const uint8_t* framebuffer, int scale = 1);
