// The floor for bench/startup.sh: the least a program can do to show a
// picture in a 960x600 window through SDL, the way the editor shows its
// screen (no renderer, the window's own surface painted once), then wait
// for a key or the window's close.
#include <SDL.h>

#include <cstdint>
#include <cstring>

int main()
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("Floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 600,
                                          SDL_WINDOW_HIDDEN);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface)
        return 1;
    SDL_ShowWindow(window);
    // Bands of colour, so that the picture differs from an empty window.
    for (int y = 0; y < surface->h; y++) {
        auto* row = reinterpret_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; x++) {
            const Uint32 c = SDL_MapRGB(surface->format, uint8_t(x), uint8_t(y), uint8_t(x ^ y));
            std::memcpy(row + x * surface->format->BytesPerPixel, &c, surface->format->BytesPerPixel);
        }
    }
    SDL_UpdateWindowSurface(window);
    SDL_Event e;
    while (SDL_WaitEvent(&e))
        if (e.type == SDL_KEYDOWN || e.type == SDL_QUIT)
            break;
    SDL_Quit();
    return 0;
}
