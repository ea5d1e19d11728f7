// The program's proportional 5x6 bitmap font and its text output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int fontx = 5;
constexpr int fonty = 6;

// 256 glyphs of 6 rows, bits 7 (left) to 3 (right); all-zero rows = no glyph.
extern const int16_t table[256][6];

// Advance of one character: 3 for the space, the last lit column + 1 for a
// glyph, 0 for a code without one.
uint8_t charwide(uint8_t number);
// Width of a text without the gap after its last character (0 when empty).
uint16_t wordwide(const char* str);
// How many characters of str, from its start, fit in width columns (the
// gap after the last one not counted): what a fixed field can show of a
// name that is longer than it.
size_t fitting(const char* str, int width);
// A path cut to fit width columns, marked as cut with ".." at the front
// (its end matters most). A text that fits is returned as it is.
std::string shortenedtail(const std::string& text, int width);

// Lit pixels only; the caller blanks the area first when replacing a text.
void writexy(int x, int y, const char* s, uint8_t color);
// Right-aligned: the last lit column lands on column x.
void writeheb(int x, int y, const char* s, uint8_t color);
void writenum(int x, int y, int32_t n, uint8_t color);
