// The texts of the help window's pages.
#pragma once

#include <cstdint>

struct helpline {
    int x, y;
    uint8_t color;
    const char* text;
};

// The page text rows of the shortcut pages: y = 78, 85, ... 162.
constexpr int SHORTCUTROWS = 13;
int shortcutrow(int row);

extern const helpline aboutpage[5];
extern const helpline iconspage[5];
extern const char* const shortcuts1[SHORTCUTROWS];
// The second shortcuts page in its two wordings: reached with the Next page
// button, and with the n key.
extern const char* const shortcuts2button[SHORTCUTROWS];
extern const char* const shortcuts2key[SHORTCUTROWS];
