// The mouse driver interface, the rectangle hit tests and the program's
// own software pointer (the Cursor cel with a save-under).
#pragma once

#include <cstdint>

// Answers of the driver reset.
constexpr uint8_t NONE = 255;  // no driver installed
constexpr uint8_t NOT_TWO_BUTTONS = 0;
constexpr uint8_t TWO_BUTTONS = 2;
constexpr uint8_t THREE_BUTTONS = 3;
constexpr uint8_t UNKNOW = 4;  // also any button count the driver should not give

extern uint16_t x, y;              // position of the last poll, in screen pixels
extern uint16_t px, py;            // where the pointer is drawn (its save-under's place)
extern char left, right, middle;   // buttons of the last poll, 1 when down
extern uint8_t prev[11][19];       // save-under, [column][row]; rows 0-16 used

uint8_t resetmsdrv();
void setxrange(uint16_t min, uint16_t max);  // driver units: two per pixel
void setyrange(uint16_t min, uint16_t max);
// The driver's horizontal coordinate halved, the vertical one as it is,
// and the three button bits as 1 or 0.
void msstatus(uint16_t* mx, uint16_t* my, char* lbutton, char* rbutton, char* mbutton);
// Polls into x, y, left, right, middle until the left button is up; the
// pointer is not moved meanwhile.
void waitrelease();

// Inclusive rectangles, compared unsigned.
char inrange(uint16_t x, uint16_t y, uint16_t xmin, uint16_t ymin, uint16_t xmax, uint16_t ymax);
// Same while the left button of the last poll is down (held, not an event).
char clicked(uint16_t x, uint16_t y, uint16_t xmin, uint16_t ymin, uint16_t xmax, uint16_t ymax);

// Saves the 11x17 pixels at (x, y) into prev, then draws the pointer there.
void drawcur(int x, int y);
// Puts the saved pixels back at (x, y).
void putprev(int x, int y);
// Polls the driver and moves the pointer when the position changed.
void putcur();

// The pointer taken off the screen while the guard lives, so that drawing
// does not land in its save-under; drawn again where it stands (px, py)
// when the guard ends.
class pointeroff {
public:
    pointeroff() { putprev(px, py); }
    ~pointeroff() { drawcur(px, py); }
    pointeroff(const pointeroff&) = delete;
    pointeroff& operator=(const pointeroff&) = delete;
};

// The pointer shown while the guard lives, inside a stretch where it is off:
// a wait for the button or a move of the pointer in the middle of drawing.
class pointeron {
public:
    pointeron() { drawcur(px, py); }
    ~pointeron() { putprev(px, py); }
    pointeron(const pointeron&) = delete;
    pointeron& operator=(const pointeron&) = delete;
};
