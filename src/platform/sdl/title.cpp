// The window's title follows the song's name and saved state.
#include "platform/platform.h"
#include "platform/host/windowtitle.h"
#include "platform/sdl/backend.h"

static std::string shown = "Vexitune";  // the title the window was made with

void plat_songtitle(const std::string& name, bool saved)
{
    const std::string title = windowtitle(name, saved);
    if (title == shown || !sdl_window())
        return;
    SDL_SetWindowTitle(sdl_window(), title.c_str());
    shown = title;
}
