#include "graphics/picture.h"

#include "graphics/mode13.h"
#include "platform/platform.h"

uint8_t block2[4097];
int t = 0;
int mt = 0;

uint8_t byteread(std::FILE* f1)
{
    if (t == mt) {
        mt = static_cast<int>(std::fread(block2, 1, 4096, f1));
        t = 0;
        if (mt == 0)
            return 0;
    }
    return block2[t++];
}

void showpcx(const std::string& name)
{
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f)
        fatal("Error opening picture file.");
    std::fseek(f, 128, SEEK_SET);  // the header is never looked at
    t = 0;
    mt = 0;
    uint8_t row[SCREEN_W];
    for (int y = 0; y < SCREEN_H; y++) {
        int i = 0;
        while (i < SCREEN_W) {
            const uint8_t b = byteread(f);
            if (b >= 192) {
                // A run stops at the end of its row; the rest of it is dropped.
                const uint8_t value = byteread(f);
                for (int n = b - 192; n > 0 && i < SCREEN_W; n--)
                    row[i++] = value;
            } else {
                row[i++] = b;
            }
        }
        for (int c = 0; c < SCREEN_W; c++)
            pset(c, y, row[c]);
    }
    std::fclose(f);
}
