// The window's icon, which task bars and window switchers show: the art the
// program gives, scaled up with crisp pixels.
#include "platform/host/iconart.h"
#include "platform/platform.h"
#include "platform/sdl/backend.h"

// A whole scale of the play-note art; the desktop scales it to its own size.
constexpr int ICONSIZE = 64;

static std::vector<uint8_t> icon;  // RGBA, ICONSIZE square; empty for none

void sdl_set_icon(SDL_Window* window)
{
    if (icon.empty())
        return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), ICONSIZE, ICONSIZE, 32, ICONSIZE * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

void plat_appicon(const uint8_t* pixels, int wid, int hig)
{
    icon = iconart(pixels, wid, hig, ICONSIZE);
    if (sdl_window())
        sdl_set_icon(sdl_window());
}
