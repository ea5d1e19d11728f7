// The graphics mode as a window: the indexed framebuffer shown through the
// VGA default palette, scaled with crisp pixels.
#include "platform/platform.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/viewport.h"
#include "platform/vgapalette.h"

#include <cstdio>
#include <cstring>

constexpr int FRAMEBYTES = SCREEN_W * SCREEN_H;
constexpr int STARTSCALE = 3;

static uint8_t framebuffer[FRAMEBYTES];
static uint8_t onwindow[FRAMEBYTES];  // what the window shows now
static uint32_t colour[256];           // the palette as the texture's pixels
static bool stale;
static SDL_Window* window;
static SDL_Renderer* renderer;
static SDL_Texture* texture;
static uint64_t lastshown;   // sdl_micros of the last showing
static uint64_t frametime;  // one display refresh, in microseconds

uint8_t* plat_framebuffer()
{
    return framebuffer;
}

SDL_Window* sdl_window()
{
    return window;
}

void sdl_stale()
{
    stale = true;
}

[[noreturn]] static void nowindow(const char* what)
{
    std::fprintf(stderr, "vexitune: cannot open the window: %s failed: %s\n", what, SDL_GetError());
    plat_exit(1);
}

static void openwindow()
{
    window = SDL_CreateWindow("Vexitune", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              SCREEN_W * STARTSCALE, SCREEN_H * STARTSCALE, SDL_WINDOW_RESIZABLE);
    if (!window)
        nowindow("SDL_CreateWindow");
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer)
        nowindow("SDL_CreateRenderer");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                SCREEN_W, SCREEN_H);
    if (!texture)
        nowindow("SDL_CreateTexture");
    SDL_DisplayMode mode;
    int hz = 60;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 &&
        mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    frametime = 1000000 / hz;
    for (int i = 0; i < 256; i++) {
        auto rgb = vga_rgb(static_cast<uint8_t>(i));
        colour[i] = 0xff000000u | rgb[0] << 16 | rgb[1] << 8 | rgb[2];
    }
    // The program draws its own pointer.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
}

void sdl_close_window()
{
    if (!window)
        return;
    SDL_StopTextInput();
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
}

static void present()
{
    void* pixels;
    int pitch;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        for (int row = 0; row < SCREEN_H; row++) {
            auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + row * pitch);
            const uint8_t* in = framebuffer + row * SCREEN_W;
            for (int col = 0; col < SCREEN_W; col++)
                out[col] = colour[in[col]];
        }
        SDL_UnlockTexture(texture);
    }
    int outw, outh;
    SDL_GetRendererOutputSize(renderer, &outw, &outh);
    viewport v = fitscreen(outw, outh);
    SDL_Rect dest = {v.x, v.y, v.w, v.h};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &dest);
    SDL_RenderPresent(renderer);
    std::memcpy(onwindow, framebuffer, FRAMEBYTES);
    stale = false;
}

showing sdl_show()
{
    if (!window || (!stale && std::memcmp(onwindow, framebuffer, FRAMEBYTES) == 0))
        return {false, 0};
    uint64_t now = sdl_micros();
    if (now - lastshown < frametime)
        return {false, static_cast<unsigned>((lastshown + frametime - now + 999) / 1000)};
    present();
    lastshown = now;
    return {true, 0};
}

void plat_graphics_mode()
{
    std::memset(framebuffer, 0, FRAMEBYTES);
    if (!window)
        openwindow();
    present();
    lastshown = sdl_micros();
}

void plat_text_mode()
{
    sdl_close_window();
    sdl_flush_console();
}
