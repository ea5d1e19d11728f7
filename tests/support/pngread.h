// Reading back the screenshots the headless backend writes, as palette
// indices, so that a test can look at a screen in the middle of a dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A PNG file's pixels, row by row, with channels bytes each (3: RGB, 4:
// RGBA); width and height 0 and no bytes when the file is no PNG.
struct pngpixels {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
};
pngpixels readpng(const std::string& path, int channels);

// The 320 x 200 palette indices of a screenshot: each pixel as the lowest
// index of the VGA default palette with its colour (so 0 for black, and the
// colours the dialogs use as themselves). Empty when the file is no such PNG.
std::vector<uint8_t> readshot(const std::string& path);
