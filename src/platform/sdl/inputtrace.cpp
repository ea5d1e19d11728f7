// The input trace the window tests wait on (docs/windowtests.md): a line for
// each input the program takes and one each time it has shown all it drew
// and waits for more. Only when VEXITUNE_INPUT_TRACE names a file; otherwise
// each call finds no file and returns.
#include "platform/sdl/backend.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct fileclose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using tracefile = std::unique_ptr<std::FILE, fileclose>;

tracefile opentrace()
{
    const char* name = std::getenv("VEXITUNE_INPUT_TRACE");
    if (!name || !*name)
        return nullptr;
    tracefile f(std::fopen(name, "w"));
    if (!f) {
        std::fprintf(stderr, "vexitune: cannot write the input trace %s: %s\n", name, std::strerror(errno));
        return nullptr;
    }
    // A test reads the file while the program runs: each line whole at once.
    std::setvbuf(f.get(), nullptr, _IOLBF, 0);
    return f;
}

std::FILE* trace()
{
    static const tracefile file = opentrace();
    return file.get();
}

// Input was taken since the last "time" line.
bool takensincetime;

struct mouseanswer {
    int x = -1, y = -1, buttons = -1;
};
mouseanswer lastanswer;

} // namespace

void sdl_trace_key_released(SDL_Scancode scancode)
{
    if (std::FILE* f = trace())
        std::fprintf(f, "keyup %s\n", SDL_GetScancodeName(scancode));
}

void sdl_trace_key_read(uint8_t code)
{
    if (std::FILE* f = trace()) {
        std::fprintf(f, "key %d\n", code);
        takensincetime = true;
    }
}

void sdl_trace_mouse_read(uint16_t hx, uint16_t vy, uint8_t buttons)
{
    std::FILE* f = trace();
    if (!f)
        return;
    // In screen pixels, as the tests place the pointer.
    const mouseanswer now = {hx / 2, vy, buttons};
    if (now.x == lastanswer.x && now.y == lastanswer.y && now.buttons == lastanswer.buttons)
        return;
    lastanswer = now;
    std::fprintf(f, "mouse %d %d %d\n", now.x, now.y, now.buttons);
    takensincetime = true;
}

void sdl_trace_timing()
{
    std::FILE* f = trace();
    if (!f || !takensincetime)
        return;
    std::fputs("time\n", f);
    takensincetime = false;
}

void sdl_trace_idle()
{
    if (std::FILE* f = trace())
        std::fputs("idle\n", f);
}
