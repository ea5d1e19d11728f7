// The text console is the terminal's standard error. While the window is up
// the terminal is not what the user looks at, so lines wait until it is gone.
#include "platform/platform.h"
#include "platform/sdl/backend.h"

#include <cstdio>

static std::vector<std::string> held;

void plat_console_line(const std::string& text)
{
    if (sdl_window())
        held.push_back(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

void sdl_flush_console()
{
    for (const std::string& line : held)
        std::fprintf(stderr, "%s\n", line.c_str());
    held.clear();
}
