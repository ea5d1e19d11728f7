// The graphics mode as a window: the indexed framebuffer shown through the
// VGA default palette, scaled with crisp pixels. The window's own surface is
// painted directly (no renderer: under X11 it is shared memory put on the
// window, so the first picture comes without a graphics library's start-up).
#include "platform/platform.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/paint.h"
#include "platform/sdl/viewport.h"
#include "platform/machine/vgapalette.h"

#include <cstdio>
#include <cstring>

constexpr int FRAMEBYTES = SCREEN_W * SCREEN_H;
constexpr int STARTSCALE = 3;  // when the display cannot tell its size

static uint8_t framebuffer[FRAMEBYTES];
static uint8_t onwindow[FRAMEBYTES];  // what the window shows now
static uint32_t colour[256];           // the palette as pixels of colourformat
static Uint32 colourformat;
static bool stale;
static SDL_Window* window;
// Where the picture is painted when the window's surface is not 32 bits a
// pixel; it is then copied onto the surface in the surface's format.
static SDL_Surface* staging;
static uint64_t lastshown;  // sdl_micros of the last showing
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

// The largest whole scale whose window takes at most three quarters of the
// display's usable width and height (what panels and docks leave), at least 1.
static int startscale()
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return STARTSCALE;
    return SDL_max(1, SDL_min(usable.w * 3 / 4 / SCREEN_W, usable.h * 3 / 4 / SCREEN_H));
}

static void openwindow()
{
    sdl_video_start();
    const int scale = startscale();
    // Made hidden and shown once complete: the window users and tests find
    // is the one the picture goes on. It asks for the display's own pixels
    // where the system scales windows for high DPI.
    window = SDL_CreateWindow("Vexitune", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              SCREEN_W * scale, SCREEN_H * scale,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        nowindow("SDL_CreateWindow");
    // Smaller, the screen would be shrunk below what can be read.
    SDL_SetWindowMinimumSize(window, SCREEN_W, SCREEN_H);
    sdl_set_icon(window);
    if (!SDL_GetWindowSurface(window))
        nowindow("SDL_GetWindowSurface");
    SDL_DisplayMode mode;
    int hz = 60;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 &&
        mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    frametime = 1000000 / hz;
    // The program draws its own pointer.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    SDL_ShowWindow(window);
    sdl_audio_wakes(true);
}

void sdl_close_window()
{
    if (!window)
        return;
    sdl_audio_wakes(false);
    SDL_StopTextInput();
    SDL_FreeSurface(staging);
    staging = nullptr;
    // Hidden, not destroyed: a wake-up SDL sent to the window over its second
    // X connection may still be on its way, and reaching a destroyed window
    // it ends the process with an X error. The end of the process closes it.
    SDL_HideWindow(window);
    window = nullptr;
}

void sdl_toggle_fullscreen()
{
    if (!window)
        return;
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    stale = true;
}

static void makecolours(const SDL_PixelFormat* format)
{
    for (int i = 0; i < 256; i++) {
        auto rgb = vga_rgb(static_cast<uint8_t>(i));
        colour[i] = SDL_MapRGB(format, rgb[0], rgb[1], rgb[2]);
    }
    colourformat = format->format;
}

// The 32-bit picture to paint: the window's surface itself, or the staging
// surface of its size.
static SDL_Surface* canvas(SDL_Surface* surface)
{
    if (surface->format->BytesPerPixel == 4)
        return surface;
    if (!staging || staging->w != surface->w || staging->h != surface->h) {
        SDL_FreeSurface(staging);
        staging = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
        stale = true;
    }
    return staging;
}

// The first and last screen rows that differ from the window's, or -1 for none.
static void changedrows(int* first, int* last)
{
    *first = *last = -1;
    for (int row = 0; row < SCREEN_H; row++) {
        if (std::memcmp(onwindow + row * SCREEN_W, framebuffer + row * SCREEN_W, SCREEN_W) != 0) {
            if (*first < 0)
                *first = row;
            *last = row;
        }
    }
}

static void present()
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_Surface* picture = surface ? canvas(surface) : nullptr;
    if (!picture)
        return;
    if (picture->format->format != colourformat)
        makecolours(picture->format);
    viewport v = fitscreen(picture->w, picture->h);
    int first = 0, last = SCREEN_H - 1;
    if (stale)
        SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, 0, 0, 0));
    else
        changedrows(&first, &last);
    if (first >= 0) {
        if (SDL_MUSTLOCK(picture))
            SDL_LockSurface(picture);
        rowspan rows = paintrows(framebuffer, colour, static_cast<uint32_t*>(picture->pixels),
                                 picture->pitch / 4, v, first, last);
        if (SDL_MUSTLOCK(picture))
            SDL_UnlockSurface(picture);
        SDL_Rect band = {0, rows.first, picture->w, rows.count};
        if (stale)
            band = {0, 0, picture->w, picture->h};
        if (band.h > 0) {
            if (picture != surface)
                SDL_BlitSurface(picture, &band, surface, &band);
            SDL_UpdateWindowSurfaceRects(window, &band, 1);
        }
    }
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
    // Shown by the next poll, with whatever the program has drawn by then.
    stale = true;
}

void plat_text_mode()
{
    sdl_close_window();
    sdl_flush_console();
}
