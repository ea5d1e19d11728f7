/*
 * The fitted rectangle places the screen in the window, and the same rectangle turns window points
 * back into screen pixels.
 */
#include "platform/sdl/viewport.h"

#include "platform/platform.h"

#include <algorithm>

viewport fitscreen(int areaw, int areah)
{
    int w, h;
    // An area of 1000x700 gives scale 3: 960x600, placed at 20, 50.
    int scale = std::min(areaw / SCREEN_W, areah / SCREEN_H);
    if (scale >= 1) {
        w = SCREEN_W * scale;
        h = SCREEN_H * scale;
    } else if (areaw * SCREEN_H <= areah * SCREEN_W) {
        // Never below 1, since topixel divides by both sizes.
        w = std::max(areaw, 1);
        h = std::max(areaw * SCREEN_H / SCREEN_W, 1);
    } else {
        h = std::max(areah, 1);
        w = std::max(areah * SCREEN_W / SCREEN_H, 1);
    }
    return {(areaw - w) / 2, (areah - h) / 2, w, h};
}

void topixel(const viewport& v, int ax, int ay, int* sx, int* sy)
{
    *sx = std::clamp((ax - v.x) * SCREEN_W / v.w, 0, SCREEN_W - 1);
    *sy = std::clamp((ay - v.y) * SCREEN_H / v.h, 0, SCREEN_H - 1);
}
