// The 320x200 screen painted into a 32-bit picture of any size.
#pragma once

#include "platform/sdl/viewport.h"

#include <cstdint>

struct rowspan {
    int first, count; // rows of the picture
};

// Paints screen rows first to last (inclusive) onto the viewport v of the
// picture (pitch in pixels), each screen pixel through colour. Every picture
// pixel takes the screen pixel it lies on, so at a whole scale each pixel
// becomes a square of equal ones: crisp, with no blending. Returns the
// picture rows painted.
rowspan paintrows(const uint8_t* screen, const uint32_t* colour, uint32_t* picture, int pitch,
                  const viewport& v, int first, int last);
