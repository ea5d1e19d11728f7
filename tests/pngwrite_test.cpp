// Screenshots: the framebuffer in the VGA default palette's colours, at 1x
// and scaled up with square pixels.
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "platform/host/pngwrite.h"
#include "platform/machine/vgapalette.h"
#include "testfiles.h"

namespace {

struct picture {
    unsigned width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

picture readpng(const std::string& path)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    picture p;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return p;
    image.format = PNG_FORMAT_RGB;
    p.width = image.width;
    p.height = image.height;
    p.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr))
        p = picture();
    return p;
}

TEST(PngWrite, EveryPixelHasItsPaletteColourAtEachScale)
{
    std::vector<uint8_t> fb(SCREEN_W * SCREEN_H);
    for (size_t i = 0; i < fb.size(); i++)
        fb[i] = static_cast<uint8_t>(i * 7 + i / SCREEN_W);
    const std::string dir = scratchdir();
    for (const int scale : {1, 4}) {
        SCOPED_TRACE(scale);
        const std::string path = dir + "/s.png";
        ASSERT_TRUE(png_write_screen(path, fb.data(), scale));
        const picture p = readpng(path);
        ASSERT_EQ(p.width, static_cast<unsigned>(SCREEN_W * scale));
        ASSERT_EQ(p.height, static_cast<unsigned>(SCREEN_H * scale));
        for (unsigned y = 0; y < p.height; y++)
            for (unsigned x = 0; x < p.width; x++) {
                const auto c = vga_rgb(fb[(y / scale) * SCREEN_W + x / scale]);
                const uint8_t* got = &p.rgb[(y * p.width + x) * 3];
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
