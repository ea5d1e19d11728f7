// The pieces the range and paste dialogs share: the close mark and Ok, the
// number fields with their two arrows, and the one key a pass reads; the
// status line's plain text for the help window.
#pragma once

#include <cstdint>
#include <functional>

// The dialogs' box, its close mark and its Ok.
constexpr int BOXX1 = 115, BOXY1 = 35, BOXX2 = 222, BOXY2 = 95;
void putcloseok();
bool overclose();  // the pointer (x, y) is on the close mark
bool overok();

// A number field: its box is 51 x 14 pixels from (x1, y1), the number ends
// at column x1 + 47, and the increase and decrease arrows stand to its right,
// one above the other.
struct numfield {
    int x1, y1;
};
void putfield(const numfield& f);
// Blanks the number area and writes value in it.
void putvalue(const numfield& f, uint16_t value);
// An arrow can act while the value is below limit (increase) or above 1
// (decrease); it is drawn grey otherwise.
void putup(const numfield& f, uint16_t value, uint16_t limit);
void putdown(const numfield& f, uint16_t value);
void putarrows(const numfield& f, uint16_t value, uint16_t limit);
bool overfield(const numfield& f);
bool overup(const numfield& f);
bool overdown(const numfield& f);
// Reads a number into the field until fits accepts it (Esc gives -1, which
// none accepts) and returns it. Takes the pointer off meanwhile.
uint16_t askvalue(const numfield& f, const std::function<bool(int32_t)>& fits);
// A click on an arrow that can act: its pushed image and the other arrow
// able, the value one step on and written, the wait for the release, then
// the arrow again by its rule.
void steparrow(const numfield& f, bool up, uint16_t& value, uint16_t limit);

// The status line's hover text: blank (5, 192)-(240, 196), then text at
// (5, 192) in colour 15.
void statustext(const char* text);
void statusblank();

// One code of the keyboard if one is waiting, else -1: an extended key
// arrives as its 0 and, a pass later, its scan code.
int pollkey();
