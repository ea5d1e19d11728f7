#include "graphics/entry.h"

#include <cstdint>

#include "graphics/font.h"
#include "graphics/mode13.h"
#include "platform/platform.h"

// The working buffer holds 255 characters and the terminating NUL.
constexpr size_t MAXTEXT = 255;

// One pass of an editor's loop: every waiting code is taken and only the
// last one kept (so an extended key arrives as its second code). -1 when
// nothing was waiting.
static int lastkey()
{
    int key = -1;
    while (plat_key_waiting())
        key = plat_key_read();
    return key;
}

static void caret(int x, int y, uint8_t color)
{
    writexy(x, y, "@", color);
}

std::string readxy(int x, int y, const std::string& s, uint8_t color, uint8_t back)
{
    std::string text = s.substr(0, MAXTEXT);
    writexy(x, y, text.c_str(), color);
    // The sum of the widths so far: wordwide + 1, and 0 for an empty text.
    int offset = 0;
    for (const char ch : text)
        offset += charwide(static_cast<uint8_t>(ch));
    caret(x + offset, y, color);
    for (;;) {
        const int key = lastkey();
        if (key == 27)
            return std::string(1, 27);
        if (key == 13) {
            line13(x + offset, y, x + offset, y + 5, back);
            return text;
        }
        if (key == 8) {
            if (text.empty())
                continue;
            const int w = charwide(static_cast<uint8_t>(text.back()));
            offset -= w;
            fillbox(x + offset, y, x + offset + w, y + 5, back, back);
            caret(x + offset, y, color);
            text.pop_back();
            continue;
        }
        if (key >= 32 && key <= 127 && (key == ' ' || charwide(key) > 0) && text.size() < MAXTEXT) {
            const char ch[2] = {static_cast<char>(key), 0};
            line13(x + offset, y, x + offset, y + 5, back);
            writexy(x + offset, y, ch, color);
            offset += charwide(key);
            caret(x + offset, y, color);
            text += ch[0];
        }
    }
}

// An optional "-" and the digits that follow it, up to the first other
// character; held at the 32-bit limits instead of overflowing.
static int32_t numvalue(const std::string& text)
{
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        i = 1;
    int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; i++) {
        v = v * 10 + (text[i] - '0');
        if (v > INT64_C(2147483648))
            v = INT64_C(2147483648);
    }
    if (negative)
        v = -v;
    if (v > INT32_MAX)
        v = INT32_MAX;
    return static_cast<int32_t>(v);
}

int32_t readnum(int x, int y, uint8_t color, uint8_t back)
{
    std::string text;
    caret(x, y, color);
    for (;;) {
        const int key = lastkey();
        if (key == 27)
            return -1;
        if (key == 13) {
            fillbox(x - wordwide(text.c_str()) - 1, y, x, y + 5, back, back);
            writeheb(x, y, text.c_str(), color);
            return numvalue(text);
        }
        const bool typed = (key >= '0' && key <= '9') || key == '-';
        if ((typed && text.size() < MAXTEXT) || (key == 8 && !text.empty())) {
            fillbox(x - wordwide(text.c_str()) - 1, y, x - 2, y + 5, back, back);
            if (typed)
                text += static_cast<char>(key);
            else
                text.pop_back();
            writeheb(x - 2, y, text.c_str(), color);
        }
    }
}
