/*
 * Draws pixels, lines and boxes into the platform framebuffer, one byte per pixel, row after row.
 * Boxes are built from line13, which sends horizontal lines to hrun as one memset and steps all
 * others pixel by pixel through pset. Both paths clip to the screen, so coordinates may lie
 * outside it.
 */
#include "graphics/mode13.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

void init13()
{
    plat_graphics_mode();
}

void restxt()
{
    plat_text_mode();
}

void pset(int x, int y, uint8_t color)
{
    if (x >= 0 && x < SCREEN_W && y >= 0 && y < SCREEN_H)
        plat_framebuffer()[y * SCREEN_W + x] = color;
}

uint8_t pget(int x, int y)
{
    if (x >= 0 && x < SCREEN_W && y >= 0 && y < SCREEN_H)
        return plat_framebuffer()[y * SCREEN_W + x];
    return 0;
}

int sgn(float a)
{
    if (a < 0)
        return -1;
    if (a > 0)
        return 1;
    return 0;
}

// One row as a single span; clamped to the screen, nothing when x2 < x1.
static void hrun(int x1, int x2, int y, uint8_t color)
{
    if (y < 0 || y >= SCREEN_H || x1 >= SCREEN_W || x2 < 0)
        return;
    if (x1 < 0)
        x1 = 0;
    if (x2 >= SCREEN_W)
        x2 = SCREEN_W - 1;
    // A reversed run must stop here, as a negative length would turn into a huge size in memset.
    if (x2 < x1)
        return;
    // With x1 = -5 and x2 = 3 the clamp leaves columns 0 to 3, which is 4 bytes.
    std::memset(plat_framebuffer() + y * SCREEN_W + x1, color, x2 - x1 + 1);
}

void line13(int x1, int y1, int x2, int y2, uint8_t color)
{
    const int u = x2 - x1;
    const int v = y2 - y1;
    if (v == 0) {
        hrun(x1, x2, y1, color);
        return;
    }
    const int d1x = sgn(u);
    const int d1y = sgn(v);
    int d2x, d2y, m, n;
    // The longer axis, m, advances at every step. d2 is the straight step along it, d1 the
    // diagonal one that also moves the shorter axis.
    if (std::abs(u) > std::abs(v)) {
        d2x = d1x;
        d2y = 0;
        m = std::abs(u);
        n = std::abs(v);
    } else {
        d2x = 0;
        d2y = d1y;
        m = std::abs(v);
        n = std::abs(u);
    }
    // Twice the accumulator, so that m / 2 stays exact for odd m.
    int s2 = m;
    int px = x1, py = y1;
    // From (0, 0) to (4, 2), m is 4, n is 2 and s2 starts at 4. The first step brings it to 8,
    // which is 2 * m, so the move is diagonal; the next is straight. The pixels are (0, 0), (1,
    // 1), (2, 1), (3, 2) and (4, 2).
    for (int i = 0; i <= m; i++) {
        pset(px, py, color);
        s2 += 2 * n;
        if (s2 >= 2 * m) {
            s2 -= 2 * m;
            px += d1x;
            py += d1y;
        } else {
            px += d2x;
            py += d2y;
        }
    }
}

static void order(int& a, int& b)
{
    if (b < a) {
        const int t = a;
        a = b;
        b = t;
    }
}

static void edges(int x1, int y1, int x2, int y2, uint8_t col)
{
    line13(x1, y1, x2, y1, col);
    line13(x2, y1, x2, y2, col);
    line13(x1, y1, x1, y2, col);
    line13(x1, y2, x2, y2, col);
}

void box13(int x1, int y1, int x2, int y2, uint8_t col)
{
    // Sorted because a horizontal edge given right end first draws nothing.
    order(x1, x2);
    order(y1, y2);
    edges(x1, y1, x2, y2, col);
}

void fillbox(int x1, int y1, int x2, int y2, uint8_t color1, uint8_t color2)
{
    order(x1, x2);
    order(y1, y2);
    edges(x1, y1, x2, y2, color1);
    // A box one or two rows high has no inside rows; in one up to two columns wide each inside run
    // is reversed and draws nothing.
    for (int i = y1 + 1; i <= y2 - 1; i++)
        line13(x1 + 1, i, x2 - 1, i, color2);
}

void fatal(const char* message)
{
    restxt();
    plat_console_line(message);
    plat_exit(1);
}
