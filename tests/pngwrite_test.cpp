// Screenshots: the framebuffer in the VGA default palette's colours, at 1x
// and scaled up with square pixels.
#include <gtest/gtest.h>


#include <vector>

#include "platform/platform.h"
#include "platform/host/pngwrite.h"
#include "platform/machine/vgapalette.h"
#include "pngread.h"
#include "testfiles.h"

namespace {

// Each pass writes the same s.png, so the scale 4 picture has to replace the scale 1 picture
// already there.
TEST(PngWrite, EveryPixelHasItsPaletteColourAtEachScale)
{
    std::vector<uint8_t> fb(SCREEN_W * SCREEN_H);
    // Neighbours in a row differ by 7, an odd step, so 256 pixels on end run through every palette
    // index; the row number shifts each row by one more.
    for (size_t i = 0; i < fb.size(); i++)
        fb[i] = static_cast<uint8_t>(i * 7 + i / SCREEN_W);
    const std::string dir = scratchdir();
    for (const int scale : {1, 4}) {
        SCOPED_TRACE(scale);
        const std::string path = dir + "/s.png";
        ASSERT_TRUE(png_write_screen(path, fb.data(), scale));
        const pngpixels p = readpng(path, 3);
        ASSERT_EQ(p.width, SCREEN_W * scale);
        ASSERT_EQ(p.height, SCREEN_H * scale);
        for (int y = 0; y < p.height; y++)
            for (int x = 0; x < p.width; x++) {
                // Integer division gives each scale by scale block one source pixel: at scale 4,
                // columns 4 to 7 of the top rows all read fb[1].
                const auto c = vga_rgb(fb[(y / scale) * SCREEN_W + x / scale]);
                const uint8_t* got = &p.bytes[(size_t(y) * p.width + x) * 3];
                ASSERT_TRUE(got[0] == c[0] && got[1] == c[1] && got[2] == c[2]) << x << "," << y;
            }
    }
}

TEST(PngWrite, UnwritablePathIsReported)
{
    std::vector<uint8_t> fb(SCREEN_W * SCREEN_H);
    EXPECT_FALSE(png_write_screen(scratchdir() + "/missing/s.png", fb.data()));
}

}  // namespace
