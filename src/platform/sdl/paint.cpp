#include "platform/sdl/paint.h"

#include "platform/platform.h"

#include <cstring>
#include <vector>

rowspan paintrows(const uint8_t* screen, const uint32_t* colour, uint32_t* picture, int pitch,
                  const viewport& v, int first, int last)
{
    // The picture rows whose screen row, dy * SCREEN_H / v.h, lies in first..last.
    int top = (first * v.h + SCREEN_H - 1) / SCREEN_H;
    int end = ((last + 1) * v.h + SCREEN_H - 1) / SCREEN_H;
    std::vector<int> column(size_t(v.w));
    for (int dx = 0; dx < v.w; dx++)
        column[size_t(dx)] = dx * SCREEN_W / v.w;
    const uint32_t* previous = nullptr;
    int previousrow = -1;
    for (int dy = top; dy < end; dy++) {
        int row = dy * SCREEN_H / v.h;
        uint32_t* out = picture + (v.y + dy) * pitch + v.x;
        if (row == previousrow) {
            // The same screen row again: a copy of the line just painted.
            std::memcpy(out, previous, size_t(v.w) * sizeof(uint32_t));
        } else {
            const uint8_t* in = screen + row * SCREEN_W;
            for (int dx = 0; dx < v.w; dx++)
                out[dx] = colour[in[column[size_t(dx)]]];
        }
        previous = out;
        previousrow = row;
    }
    return {v.y + top, end - top};
}
