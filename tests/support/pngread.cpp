/*
 * Decodes PNG files with libpng and turns screenshots back into palette indices by looking up each
 * pixel's colour.
 */
#include "pngread.h"

#include <map>
#include <png.h>

#include "platform/platform.h"
#include "platform/machine/vgapalette.h"

pngpixels readpng(const std::string& path, int channels)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    pngpixels p;
    // The buffer size depends on the format, which must therefore be set before this.
    p.bytes.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    p.width = int(image.width);
    p.height = int(image.height);
    return p;
}

std::vector<uint8_t> readshot(const std::string& path)
{
    const pngpixels shot = readpng(path, 3);
    // A failed read has size 0 x 0 and so ends here too.
    if (shot.width != SCREEN_W || shot.height != SCREEN_H)
        return {};
    const std::vector<uint8_t>& rgb = shot.bytes;
    std::map<std::array<uint8_t, 3>, uint8_t> index;
    // Counting down lets the lowest index overwrite higher ones of the same colour.
    for (int i = 255; i >= 0; i--)
        index[vga_rgb(static_cast<uint8_t>(i))] = static_cast<uint8_t>(i);
    std::vector<uint8_t> screen(SCREEN_W * SCREEN_H);
    // A colour outside the palette makes at() throw.
    for (size_t p = 0; p < screen.size(); p++)
        screen[p] = index.at({rgb[3 * p], rgb[3 * p + 1], rgb[3 * p + 2]});
    return screen;
}
