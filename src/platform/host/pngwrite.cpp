/*
 * Expands the indexed screen to RGB through the VGA palette, repeating pixels by the scale, and
 * has libpng's simplified API write the file.
 */
#include "platform/host/pngwrite.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "platform/machine/vgapalette.h"

bool png_write_screen(const std::string& path, const uint8_t* framebuffer, int scale)
{
    // The scale is a divisor in the loop below, so 0 must not get there.
    if (scale < 1)
        return false;
    const int w = SCREEN_W * scale;
    const int h = SCREEN_H * scale;
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const auto c = vga_rgb(framebuffer[(y / scale) * SCREEN_W + x / scale]);
            std::memcpy(&rgb[(static_cast<size_t>(y) * w + x) * 3], c.data(), 3);
        }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    // The first 0 asks for no conversion to 8 bits, the second is the row stride and means rows
    // packed without gaps.
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}
