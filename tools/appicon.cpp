// The desktop icon: the play-note cel of cel1.dat (a speaker sounding),
// scaled up with crisp pixels and centred on a transparent square.
// Usage: appicon CEL1.DAT SIZE OUT.PNG
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/cels.h"
#include "platform/host/iconart.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: appicon CEL1.DAT SIZE OUT.PNG\n");
        return 2;
    }
    if (loadcels(argv[1]) != CELS_LOADED) {
        std::fprintf(stderr, "appicon: cannot read %s\n", argv[1]);
        return 1;
    }
    const int size = std::atoi(argv[2]);
    const celdesc& cel = celptr[PlayNote - 1];
    const std::vector<uint8_t> rgba = iconart(cels + cel.offset, cel.wid, cel.hig, size);
    if (rgba.empty()) {
        std::fprintf(stderr, "appicon: %s is smaller than the cel\n", argv[2]);
        return 2;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(size);
    image.height = png_uint_32(size);
    image.format = PNG_FORMAT_RGBA;
    const bool ok = png_image_write_to_file(&image, argv[3], 0, rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!ok) {
        std::fprintf(stderr, "appicon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
