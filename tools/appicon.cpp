// The desktop icon: the play-note cel of cel1.dat (a speaker sounding).
// As a PNG it is scaled up by the largest whole factor that fits and centred
// on a transparent square, so every pixel is exactly one of the cel's (at 16,
// 22 and 24 px the factor is 1 and the cel sits in a transparent margin); as
// an SVG it is one square per opaque pixel, scalable with the same pixels.
// Usage: appicon CEL1.DAT SIZE OUT.PNG
//        appicon CEL1.DAT svg OUT.SVG
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/cels.h"
#include "platform/host/iconart.h"
#include "platform/machine/vgapalette.h"

namespace {

constexpr uint8_t TRANSPARENT = 3;  // in every cel

const celdesc& playnote() { return celptr[PlayNote - 1]; }

int celside() { return playnote().wid > playnote().hig ? playnote().wid : playnote().hig; }

uint8_t celpixel(int x, int y) { return cels[playnote().offset + y * playnote().wid + x]; }

bool writepng(int size, const char* path)
{
    const celdesc& cel = playnote();
    const std::vector<uint8_t> rgba = iconart(cels + cel.offset, cel.wid, cel.hig, size);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(size);
    image.height = png_uint_32(size);
    image.format = PNG_FORMAT_RGBA;
    const bool ok = png_image_write_to_file(&image, path, 0, rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

bool writesvg(const char* path)
{
    const celdesc& cel = playnote();
    const int side = celside();
    const int left = (side - cel.wid) / 2, top = (side - cel.hig) / 2;
    std::FILE* f = std::fopen(path, "w");
    if (!f)
        return false;
    std::fprintf(f,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\""
        " shape-rendering=\"crispEdges\">\n",
        side, side, side, side);
    for (int y = 0; y < cel.hig; y++)
        for (int x = 0; x < cel.wid; x++) {
            const uint8_t index = celpixel(x, y);
            if (index == TRANSPARENT)
                continue;
            const auto c = vga_rgb(index);
            std::fprintf(f, "<rect x=\"%d\" y=\"%d\" width=\"1\" height=\"1\" fill=\"#%02x%02x%02x\"/>\n",
                left + x, top + y, c[0], c[1], c[2]);
        }
    std::fputs("</svg>\n", f);
    const bool written = !std::ferror(f);
    return std::fclose(f) == 0 && written;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: appicon CEL1.DAT SIZE|svg OUT\n");
        return 2;
    }
    if (loadcels(argv[1]) != CELS_LOADED) {
        std::fprintf(stderr, "appicon: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string kind = argv[2];
    if (kind != "svg" && std::atoi(argv[2]) < celside()) {
        std::fprintf(stderr, "appicon: %s is neither svg nor a size the cel fits in\n", argv[2]);
        return 2;
    }
    const bool ok = kind == "svg" ? writesvg(argv[3]) : writepng(std::atoi(argv[2]), argv[3]);
    if (!ok) {
        std::fprintf(stderr, "appicon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
