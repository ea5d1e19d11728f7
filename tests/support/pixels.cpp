/*
 * Fills, copies and scans the platform's framebuffer directly, one byte per pixel and row after
 * row. A snapshot is a separate copy, so it stays valid while a test draws and can be put back
 * with putscreen.
 */
#include "pixels.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"

void clearscreen(uint8_t color)
{
    std::memset(plat_framebuffer(), color, SCREEN_W * SCREEN_H);
}

void noisescreen(unsigned seed)
{
    uint32_t s = seed * 2654435761u + 1;
    uint8_t* fb = plat_framebuffer();
    for (int i = 0; i < SCREEN_W * SCREEN_H; i++) {
        s = s * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after short cycles.
        uint8_t v = static_cast<uint8_t>(s >> 24);
        fb[i] = v == 3 ? 4 : v;
    }
}

std::vector<uint8_t> snapshot()
{
    const uint8_t* fb = plat_framebuffer();
    return std::vector<uint8_t>(fb, fb + SCREEN_W * SCREEN_H);
}

void putscreen(const std::vector<uint8_t>& screen)
{
    // A shorter copy changes only the first pixels, and a longer one is cut off at the screen's
    // end.
    std::memcpy(plat_framebuffer(), screen.data(), std::min<size_t>(screen.size(), SCREEN_W * SCREEN_H));
}

std::vector<pixel> litpixels(uint8_t background)
{
    std::vector<pixel> lit;
    const uint8_t* fb = plat_framebuffer();
    for (int yy = 0; yy < SCREEN_H; yy++)
        for (int xx = 0; xx < SCREEN_W; xx++)
            if (fb[yy * SCREEN_W + xx] != background)
                lit.emplace_back(xx, yy);
    return lit;
}
