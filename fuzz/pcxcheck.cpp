// The picture decoder: every screen pixel ends up as the decoded rows say,
// whatever the file holds, and the block reader stays inside its block.
#include <cstring>
#include <string>
#include <vector>

#include "entries.h"
#include "fuzzcheck.h"
#include "graphics/mode13.h"
#include "graphics/picture.h"
#include "platform/headless/scripting.h"
#include "platform/platform.h"

namespace {

constexpr size_t HEADER = 128;

// The picture as the format describes it, decoded from memory: runs stop
// at the end of their row, and a file that ends early goes on in zeros.
std::vector<uint8_t> decoded(const uint8_t* data, size_t size)
{
    size_t at = HEADER;
    auto next = [&]() -> uint8_t { return at < size ? data[at++] : (at++, 0); };
    std::vector<uint8_t> screen;
    screen.reserve(SCREEN_W * SCREEN_H);
    for (int y = 0; y < SCREEN_H; y++) {
        int i = 0;
        while (i < SCREEN_W) {
            const uint8_t b = next();
            if (b < 192) {
                screen.push_back(b);
                i++;
                continue;
            }
            const uint8_t value = next();
            for (int n = b - 192; n > 0 && i < SCREEN_W; n--, i++)
                screen.push_back(value);
        }
    }
    return screen;
}

}  // namespace

void fuzz_showpcx(const uint8_t* data, size_t size)
{
    uint8_t* fb = plat_framebuffer();
    // A screen that no picture leaves as it is: every byte is overwritten.
    for (int k = 0; k < SCREEN_W * SCREEN_H; k++)
        fb[k] = static_cast<uint8_t>(k * 31 + 7);
    const std::string name = scratchfile("pic.pcx", data, size);
    try {
        showpcx(name);
    } catch (const headless_exit& e) {
        fuzzfail(std::string("the program ended: ") + e.what());
    }
    removescratch("pic.pcx");
    require(t >= 0 && t <= mt && mt <= 4096, "the block reader's index left its block");
    const std::vector<uint8_t> want = decoded(data, size);
    require(std::memcmp(fb, want.data(), want.size()) == 0, "the screen is not the decoded picture");
}
