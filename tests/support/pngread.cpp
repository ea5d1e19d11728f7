#include "pngread.h"

#include <map>
#include <png.h>

#include "platform/platform.h"
#include "platform/machine/vgapalette.h"

std::vector<uint8_t> readshot(const std::string& path)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (image.width != SCREEN_W || image.height != SCREEN_H ||
        !png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    std::map<std::array<uint8_t, 3>, uint8_t> index;
    for (int i = 255; i >= 0; i--)
        index[vga_rgb(static_cast<uint8_t>(i))] = static_cast<uint8_t>(i);
    std::vector<uint8_t> screen(SCREEN_W * SCREEN_H);
    for (size_t p = 0; p < screen.size(); p++)
        screen[p] = index.at({rgb[3 * p], rgb[3 * p + 1], rgb[3 * p + 2]});
    return screen;
}
