// The icon store: sizes, offsets and pixels as the file gives them (zeros
// where it ends early), a file too large for the store rejected, and every
// loaded cel drawable anywhere without leaving the store or the screen.
#include <string>

#include "entries.h"
#include "fuzzcheck.h"
#include "graphics/cels.h"
#include "graphics/mode13.h"

namespace {

uint8_t at(const uint8_t* data, size_t size, size_t k)
{
    return k < size ? data[k] : 0;
}

void checkstore(const uint8_t* data, size_t size)
{
    size_t p = 0;
    for (int k = 0; k < CELCOUNT; k++) {
        const celdesc& c = celptr[k];
        const std::string which = "cel " + std::to_string(k + 1);
        require(c.wid == at(data, size, 2 * k) && c.hig == at(data, size, 2 * k + 1),
                which + ": size is not the file's");
        require(c.offset == static_cast<long>(p), which + ": offset is not the sum of the sizes before");
        const size_t n = size_t{c.wid} * c.hig;
        for (size_t i = 0; i < n; i++)
            require(cels[p + i] == at(data, size, 2 * CELCOUNT + p + i), which + ": a pixel is not the file's");
        p += n;
    }
}

}  // namespace

void fuzz_loadcels(const uint8_t* data, size_t size)
{
    long total = 0;
    for (int k = 0; k < CELCOUNT; k++)
        total += at(data, size, 2 * k) * at(data, size, 2 * k + 1);
    const std::string name = scratchfile("cel1.dat", data, size);
    const celload r = loadcels(name.c_str());
    removescratch("cel1.dat");
    if (total > CELSTORE) {
        require(r == CELS_TOOLARGE, "sizes beyond the store were not rejected");
        return;
    }
    require(r == CELS_LOADED, "an icon file that fits the store was not loaded");
    checkstore(data, size);
    // Inside, across every edge and corner, and off the screen.
    const int spots[][2] = {{0, 0}, {100, 90}, {-5, -5}, {315, 195}, {-255, 0}, {319, 199}, {320, 200}};
    for (int num = 0; num <= CELCOUNT + 1; num++)
        for (const auto& s : spots)
            putcel(static_cast<uint8_t>(num), s[0], s[1]);
}
