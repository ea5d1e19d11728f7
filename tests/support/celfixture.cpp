/*
 * Builds small icon files and loads them. The pixels framecel makes go through celfile, which lays
 * out the file, to loadfixture, which writes and loads it.
 */
#include "celfixture.h"

#include <gtest/gtest.h>

#include "graphics/cels.h"

celimage framecel(int w, int h, uint8_t color, int fx, int fy, int fw, int fh)
{
    celimage c{w, h, std::vector<uint8_t>(w * h, color)};
    // The rectangle must lie inside the cel, as no index is checked.
    for (int r = fy; r < fy + fh; r++)
        for (int col = fx; col < fx + fw; col++)
            c.pixels[r * w + col] = 3;
    return c;
}

bytes celfile(const std::map<int, celimage>& images)
{
    // Width and height take one byte each, so cel 5 has its pair at bytes 8 and 9.
    bytes file(2 * CELCOUNT, 0);
    for (const auto& [num, img] : images) {
        file[2 * (num - 1)] = static_cast<uint8_t>(img.wid);
        file[2 * (num - 1) + 1] = static_cast<uint8_t>(img.hig);
    }
    // No offsets are stored, so the pixel blocks must follow in number order.
    for (int num = 1; num <= CELCOUNT; num++) {
        const auto it = images.find(num);
        if (it != images.end())
            file.insert(file.end(), it->second.pixels.begin(), it->second.pixels.end());
    }
    return file;
}

std::string loadfixture(const std::map<int, celimage>& images)
{
    const std::string path = scratchdir() + "/cel1.dat";
    writefile(path, celfile(images));
    EXPECT_EQ(loadcels(path.c_str()), CELS_LOADED);
    return path;
}
