/*
 * Enlarges a palette picture into a square RGBA image by repeating pixels; the buffer starts
 * zeroed, so skipped pixels and the margins stay transparent.
 */
#include "platform/host/iconart.h"

#include "platform/machine/vgapalette.h"

#include <algorithm>
#include <cstring>

std::vector<uint8_t> iconart(const uint8_t* pixels, int wid, int hig, int size)
{
    if (wid < 1 || hig < 1 || std::max(wid, hig) > size)
        return {};
    // Whole division, at least 1 after the check above: 20x10 in a square of 64 gives scale 3,
    // left 2, top 17.
    const int scale = size / std::max(wid, hig);
    const int left = (size - wid * scale) / 2, top = (size - hig * scale) / 2;
    std::vector<uint8_t> rgba(size_t(size) * size * 4, 0);
    for (int y = 0; y < hig * scale; y++)
        for (int x = 0; x < wid * scale; x++) {
            const uint8_t index = pixels[(y / scale) * wid + x / scale];
            if (index == 3)
                continue;
            uint8_t* p = &rgba[(size_t(top + y) * size + left + x) * 4];
            const auto c = vga_rgb(index);
            std::memcpy(p, c.data(), 3);
            p[3] = 255;
        }
    return rgba;
}
