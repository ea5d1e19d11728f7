// Run-length encoding of the background picture in the PCX form the
// program's reader decodes: 128 header bytes, then every row encoded on its
// own (a run never crosses the end of a row), a byte of 192 or more being a
// run count whose value byte follows. A 256-colour palette trails the image
// data so that other viewers show the file too; the program never reads it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/machine/vgapalette.h"

constexpr int PCX_HEADER = 128;
constexpr int PCX_MAXRUN = 63;  // the six low bits of a count byte

// Appends one row of width pixels. Repeats become runs of up to 63; a single
// pixel is written as itself unless its value is 192 or more, which would be
// taken for a count, so it becomes a run of one.
inline void pcxrow(const uint8_t* row, int width, std::vector<uint8_t>& out)
{
    int i = 0;
    while (i < width) {
        const uint8_t value = row[i];
        int run = 1;
        while (i + run < width && run < PCX_MAXRUN && row[i + run] == value)
            run++;
        if (run > 1 || value >= 192)
            out.push_back(static_cast<uint8_t>(192 + run));
        out.push_back(value);
        i += run;
    }
}

// The whole file for a picture of width x height palette indices (width
// even, as PCX rows are).
inline std::vector<uint8_t> pcxfile(const uint8_t* pixels, int width, int height)
{
    std::vector<uint8_t> out(PCX_HEADER, 0);
    auto word = [&out](int at, int value) {
        out[at] = static_cast<uint8_t>(value & 0xff);
        out[at + 1] = static_cast<uint8_t>(value >> 8);
    };
    out[0] = 10;  // PCX
    out[1] = 5;   // version 3.0 with a 256-colour palette
    out[2] = 1;   // run-length encoded
    out[3] = 8;   // bits per pixel
    word(8, width - 1);
    word(10, height - 1);
    word(12, 72);  // dots per inch
    word(14, 72);
    out[65] = 1;      // one plane
    word(66, width);  // bytes per line
    word(68, 1);      // a colour palette
    word(70, width);
    word(72, height);
    for (int y = 0; y < height; y++)
        pcxrow(pixels + y * width, width, out);
    out.push_back(12);  // the palette follows
    for (int i = 0; i < 256; i++) {
        const auto rgb = vga_rgb(static_cast<uint8_t>(i));
        out.insert(out.end(), rgb.begin(), rgb.end());
    }
    return out;
}
