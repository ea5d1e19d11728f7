// The asset compiler: builds the program's two data files from the text
// sources in assets/.
//   cel1.dat    the 68 cels of cels.txt, written with the characters of
//               legend.txt, in cel order
//   bckpic.dat  the background picture, drawn by the commands of
//               background.txt (with the cels and the icons of icons.txt)
//               and run-length encoded as PCX
// Usage: assetc <assets dir> <output dir>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "backdrop.h"
#include "celnames.h"
#include "celtext.h"
#include "graphics/cels.h"
#include "pcxencode.h"
#include "platform/platform.h"

namespace {

void writebytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error(path + ": cannot be written");
}

// Every cel number once, in order, under its own name, and no cel larger
// than the one-byte sizes of the file allow.
void checkorder(const std::vector<grid>& cels, const std::string& path)
{
    if (cels.size() != CELCOUNT)
        throw std::runtime_error(path + ": " + std::to_string(cels.size()) + " cels, expected " +
                                 std::to_string(CELCOUNT));
    for (int k = 0; k < CELCOUNT; k++) {
        const grid& g = cels[k];
        const std::string where = path + ":" + std::to_string(g.line) + ": ";
        if (g.kind != "cel")
            throw std::runtime_error(where + "an icon among the cels");
        if (g.number != k + 1 || celnumber(g.name) != k + 1)
            throw std::runtime_error(where + "cel " + std::to_string(k + 1) + " must be " +
                                     celnames[k].name + ", found " + std::to_string(g.number) +
                                     " " + g.name);
        if (g.wid > 255 || g.hig > 255)
            throw std::runtime_error(where + g.name + " is larger than 255 pixels");
    }
}

std::vector<uint8_t> celfile(const std::vector<grid>& cels)
{
    std::vector<uint8_t> bytes;
    for (const grid& g : cels) {
        bytes.push_back(static_cast<uint8_t>(g.wid));
        bytes.push_back(static_cast<uint8_t>(g.hig));
    }
    for (const grid& g : cels)
        bytes.insert(bytes.end(), g.pixels.begin(), g.pixels.end());
    return bytes;
}

void compile(const std::string& src, const std::string& out)
{
    const legend chars = readlegend(src + "/legend.txt");
    const std::string celpath = src + "/cels.txt";
    const std::vector<grid> cels = readgrids(celpath, chars);
    checkorder(cels, celpath);

    size_t total = 0;
    for (const grid& g : cels)
        total += g.pixels.size();
    std::printf("cel1.dat: %d cels, %zu of %d pixel bytes\n", CELCOUNT, total, CELSTORE);
    if (total > CELSTORE)
        throw std::runtime_error(celpath + ": the cels do not fit the icon store");
    const std::string celout = out + "/cel1.dat";
    writebytes(celout, celfile(cels));

    // The background is drawn with the program's own primitives, cels and font.
    if (loadcels(celout.c_str()) != CELS_LOADED)
        throw std::runtime_error(celout + ": the program cannot load it");
    const std::vector<grid> icons = readgrids(src + "/icons.txt", chars);
    uint8_t* screen = plat_framebuffer();
    std::memset(screen, 0, SCREEN_W * SCREEN_H);
    drawbackdrop(src + "/background.txt", icons);
    const std::vector<uint8_t> pcx = pcxfile(screen, SCREEN_W, SCREEN_H);
    writebytes(out + "/bckpic.dat", pcx);
    std::printf("bckpic.dat: %zu bytes\n", pcx.size());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetc <assets dir> <output dir>\n");
        return 2;
    }
    const std::string out = argv[2];
    try {
        compile(argv[1], out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetc: %s\n", e.what());
        // Half a set is no set: nothing stays behind to look up to date.
        std::remove((out + "/cel1.dat").c_str());
        std::remove((out + "/bckpic.dat").c_str());
        return 1;
    }
    return 0;
}
