/*
 * Keeps the screen as a static byte array that the program draws into through plat_framebuffer,
 * and a mode flag that deliverable() in delivery.cpp reads to hold back screenshots during text
 * mode.
 */
#include "platform/headless/display.h"

#include <cstdio>
#include <cstring>

#include "platform/headless/headless.h"
#include "platform/platform.h"

static uint8_t framebuffer[SCREEN_W * SCREEN_H];
static bool graphics;

void display_clear()
{
    std::memset(framebuffer, 0, sizeof framebuffer);
    graphics = false;
}

bool display_graphics()
{
    return graphics;
}

void plat_graphics_mode()
{
    // Blanks the picture even when the graphics mode is already on.
    std::memset(framebuffer, 0, sizeof framebuffer);
    graphics = true;
    headless_log("graphicsmode");
}

void plat_text_mode()
{
    graphics = false;
    headless_log("textmode");
}

uint8_t* plat_framebuffer()
{
    return framebuffer;
}

// Also shown on stderr, so that whoever runs a replay sees what the
// program printed.
void plat_console_line(const std::string& text)
{
    headless_log("console " + text);
    std::fprintf(stderr, "%s\n", text.c_str());
}
