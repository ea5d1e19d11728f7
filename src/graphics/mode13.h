// The 320x200 screen: mode switches, clipped pixels, lines and boxes.
// Everything draws straight into the platform framebuffer.
#pragma once

#include <cstdint>

// Colour indices of the default VGA palette that the screens share.
constexpr uint8_t DARKGRAY1 = 25;
constexpr uint8_t GRAY1 = 27;
constexpr uint8_t LIGHTGRAY1 = 30;
constexpr uint8_t YELLOW1 = 68;

// Flags throughout the program are chars holding these.
constexpr char TRUE = 1;
constexpr char FALSE = 0;
constexpr char CANCEL = 2;

void init13();
void restxt();

// Clipped to the screen: off-screen writes are dropped, reads give 0.
void pset(int x, int y, uint8_t color);
uint8_t pget(int x, int y);

int sgn(float a);

// Both ends included. A horizontal line is one fast run and must be given
// left end first (right end first draws nothing).
void line13(int x1, int y1, int x2, int y2, uint8_t color);
// Corners in either order.
void box13(int x1, int y1, int x2, int y2, uint8_t col);
// Outline in color1, inside in color2; equal colours erase an area.
void fillbox(int x1, int y1, int x2, int y2, uint8_t color1, uint8_t color2);

// The fatal exit: back to text mode, the message on the console, exit code 1,
// so that a launcher or a script sees the failure.
[[noreturn]] void fatal(const char* message);
