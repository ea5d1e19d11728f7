// The 68 icon images ("cels"): their numbers, the store read from
// cel1.dat at start-up, and drawing one with index 3 transparent.
#pragma once

#include <cstdint>

// Cel numbers, in the order of the cels in cel1.dat.
constexpr uint8_t Tagged = 1, Untagged = 2, Left = 3, LeftPushed = 4, LeftGray = 5,
    Right = 6, RightPushed = 7, RightGray = 8, RL1 = 9, RL2 = 10, RL3 = 11, RL4 = 12,
    RL5 = 13, Up = 14, UpPushed = 15, UpGray = 16, Down = 17, DownPushed = 18,
    DownGray = 19, N128Gray = 20, DotGray = 21, Delete = 22, DeleteGray = 23, Dup = 24,
    DupGray = 25, LL1 = 26, LL2 = 27, LL3 = 28, LL4 = 29, LL5 = 30, Head = 31,
    HeadPushed = 32, HeadGray = 33, End = 34, EndPushed = 35, EndGray = 36, Cursor = 37,
    NNotPushed = 38, NPushed = 39, PNotPushed = 40, PPushed = 41, FNotPushed = 42,
    FPushed = 43, PlayNote = 44, PlayNotePushed = 45, BigLeft = 46, BigLeftPushed = 47,
    BigLeftGray = 48, BigRight = 49, BigRightPushed = 50, BigRightGray = 51, Line = 52,
    Bar = 53, Half = 54, Quart = 55, Rest128 = 56, Rest64 = 57, Rest32 = 58, Rest16 = 59,
    Rest8 = 60, Rest4 = 61, Rest2 = 62, Rest1 = 63, Exit = 64, ExitPushed = 65,
    Stopped = 66, Playing = 67, Notes = 68;

constexpr int CELCOUNT = 68;
constexpr int CELSTORE = 15621;  // pixel bytes of the whole icon set

struct celdesc {
    uint8_t wid;
    uint8_t hig;
    int16_t offset;  // index of the cel's first pixel in cels
};

extern celdesc celptr[CELCOUNT];  // element k - 1 describes cel k
extern uint8_t cels[CELSTORE];

enum celload {
    CELS_LOADED,
    CELS_NOFILE,   // cel1.dat cannot be opened
    CELS_TOOLARGE  // its sizes add up to more than the store holds; nothing was read
};

// Fills the store from cel1.dat (start-up passes the name alone: the file in
// the current directory). A file shorter than its sizes promise leaves the
// missing sizes and pixels at 0.
celload loadcels(const char* path = "cel1.dat");

// Draws cel num (1-68) with its top-left pixel at (x, y), clipped to the
// screen; index 3 is transparent. Other numbers draw nothing.
void putcel(uint8_t num, int x, int y);
