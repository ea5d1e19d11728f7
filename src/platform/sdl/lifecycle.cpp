// Start and end of the process under SDL.
#include "platform/platform.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void plat_start(int argc, char** argv)
{
    sdl_commandline(argc, argv);
    // SIGTERM, SIGHUP and SIGINT are the program's (plat_catch_end_signals):
    // a song with unsaved changes is kept before the end. The window's close
    // button asks instead, as Esc does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A click that brings the window into focus acts as well: the editor has
    // one window, and a press it never sees would only leave a button stuck.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

// The window system is opened with the window, so that a start that ends in
// text mode (no icon file) needs no display.
void sdl_video_start()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "vexitune: cannot open a display: %s\n", SDL_GetError());
        plat_exit(1);
    }
    // Without a window system SDL falls back to drivers that show nothing;
    // the editor would then wait for input that can never come.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool chosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!chosen && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        std::fprintf(stderr, "vexitune: cannot open a display: no window system found (is DISPLAY set?)\n");
        plat_exit(1);
    }
    // X11 puts the window's surface on the screen through shared memory at
    // once; SDL would otherwise start OpenGL to do it, which costs more
    // start-up than the whole rest of the program. Other systems keep SDL's choice.
    if (std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl_signal_wake_start();
}

void sdl_shutdown()
{
    sdl_close_window();
    sdl_audio_stop();
    // No SDL_Quit: it would destroy the hidden window (see sdl_close_window).
    sdl_flush_console();
}

void plat_exit(int code)
{
    sdl_shutdown();
    std::exit(code);
}
