/*
 * Loads the icon set into one flat pixel store and draws icons from it. The file starts with a
 * width and a height byte per cel, followed by the pixels in the same order. loadcels turns the
 * sizes into running offsets, which putcel uses to find its rows; until it has run, the sizes are
 * zero and nothing is drawn.
 */
#include "graphics/cels.h"

#include <cstdio>
#include <cstring>

#include "graphics/mode13.h"

celdesc celptr[CELCOUNT];
uint8_t cels[CELSTORE];

celload loadcels(const char* path)
{
    std::FILE* celfil = std::fopen(path, "rb");
    if (!celfil)
        return CELS_NOFILE;
    uint8_t sizes[2 * CELCOUNT];
    const size_t got = std::fread(sizes, 1, sizeof sizes, celfil);
    std::memset(sizes + got, 0, sizeof sizes - got);  // sizes a short file lacks are 0
    long total = 0;
    for (int k = 0; k < CELCOUNT; k++)
        total += sizes[2 * k] * sizes[2 * k + 1];
    // Checked before any pixel is read, so the writes below stay inside cels and every offset fits
    // int16_t.
    if (total > CELSTORE) {
        std::fclose(celfil);
        return CELS_TOOLARGE;
    }
    int p = 0;
    for (int k = 0; k < CELCOUNT; k++) {
        celdesc& c = celptr[k];
        c.wid = sizes[2 * k];
        c.hig = sizes[2 * k + 1];
        // First cels of 4x5 and 3x3 pixels would give offsets 0, 20 and 29.
        c.offset = static_cast<int16_t>(p);
        const int n = c.wid * c.hig;
        const size_t delivered = std::fread(cels + p, 1, n, celfil);
        std::memset(cels + p + delivered, 0, n - delivered);  // pixels a short file lacks are 0
        p += n;
    }
    std::fclose(celfil);
    return CELS_LOADED;
}

void putcel(uint8_t num, int x, int y)
{
    if (num < 1 || num > CELCOUNT)
        return;
    const celdesc& c = celptr[num - 1];
    const uint8_t* pix = cels + c.offset;
    for (int r = 0; r < c.hig; r++)
        for (int col = 0; col < c.wid; col++) {
            const uint8_t v = pix[r * c.wid + col];
            if (v != 3)
                pset(x + col, y + r, v);
        }
}
