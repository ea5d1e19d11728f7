// The text and number fields, driven by scripted keys.
#include <gtest/gtest.h>

#include <string>

#include "graphics/entry.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "pixels.h"
#include "platform/headless/scripting.h"

namespace {

// The field under test and the expected screen use the same ink, background and origin, so the two
// snapshots can be compared pixel for pixel.
constexpr uint8_t INK = 15;
constexpr uint8_t BACK = 1;
constexpr int FX = 100;
constexpr int FY = 50;

// Sets up one run: the keys have to be queued before the field is called, because the field takes
// them until Enter or Escape. A script must therefore end with one of those two, or the field
// would still want a key when the script is used up.
void start(const std::string& script)
{
    headless_reset();
    headless_script(script);
    clearscreen(BACK);
}

// The screen a field should leave: the text from (x, y) on the field's
// background and, when shown, the caret at column caretx.
std::vector<uint8_t> fieldscreen(const std::string& text, int x, bool right, int caretx)
{
    clearscreen(BACK);
    if (right)
        writeheb(x, FY, text.c_str(), INK);
    else
        writexy(x, FY, text.c_str(), INK);
    // The caret is the glyph of "@". A negative column means that no caret is drawn, as after
    // Enter.
    if (caretx >= 0)
        writexy(caretx, FY, "@", INK);
    return snapshot();
}

struct textcase {
    const char* what;
    std::string initial;
    std::string script;
    // Kept apart from shown, since Escape returns "\x1b" while the edited text stays on the
    // screen.
    std::string result;  // "\x1b" for Escape
    std::string shown;   // the text left on the screen
    int caret;           // its column, -1 when Enter took it away
};

TEST(TextField, EditingKeys)
{
    // Caret columns follow from the start at 100 and the glyph widths of 6: "AB" puts it at 112,
    // "A" at 106, and an emptied field at 100, where further Backspaces change nothing. An
    // extended key counts by its second code: cursor left is 75, which is "K", and F1 is 59, which
    // is ";" and has no glyph. Code 130 has a glyph but is still refused, being above 127.
    const textcase cases[] = {
        {"initial text, Escape", "AB", "key esc", "\x1b", "AB", 112},
        {"Backspace", "AB", "key backspace\nkey esc", "\x1b", "A", 106},
        {"Backspace to empty and beyond", "AB",
         "key backspace\nkey backspace\nkey backspace\nkey backspace\nkey esc", "\x1b", "", 100},
        {"typing then Enter", "", "type Hi\nkey enter", "Hi", "Hi", -1},
        {"space is typed", "a", "key space\nkey b\nkey enter", "a b", "a b", -1},
        {"a cursor key types its second code", "", "ext left\nkey enter", "K", "K", -1},
        {"F1's second code has no glyph", "x", "ext f1\nkey enter", "x", "x", -1},
        {"codes without glyph and above 127", "", "key a\nkey %\nkey \"\nkey 127\nkey 200\nkey 130\nkey tab\nkey enter",
         "a", "a", -1},
        {"two keys in one pass: the second", "", "burst a b\nkey enter", "b", "b", -1},
        {"an extended key in a burst", "", "burst a left\nkey enter", "K", "K", -1},
        {"typing after Backspace", "AB", "key backspace\nkey C\nkey enter", "AC", "AC", -1},
    };
    for (const textcase& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.script);
        EXPECT_EQ(readxy(FX, FY, c.initial, INK, BACK), c.result);
        // Shows that the field took the whole script and did not return before the closing key.
        EXPECT_TRUE(headless_script_used());
        // The snapshot has to come first: fieldscreen clears and redraws the same screen, which
        // would wipe out what the field left there.
        const auto screen = snapshot();
        EXPECT_EQ(screen, fieldscreen(c.shown, FX, false, c.caret));
    }
}

TEST(TextField, KeepsAtMost255Characters)
{
    // Three sides of the limit: 300 characters are cut to 255 and b is refused; 254 leave room for
    // b but not for c; from 255, Backspace frees one place, which c takes.
    start("key b\nkey enter");
    EXPECT_EQ(readxy(0, 0, std::string(300, 'a'), INK, BACK), std::string(255, 'a'));
    start("key b\nkey c\nkey enter");
    EXPECT_EQ(readxy(0, 0, std::string(254, 'a'), INK, BACK), std::string(254, 'a') + "b");
    start("key backspace\nkey c\nkey enter");
    EXPECT_EQ(readxy(0, 0, std::string(255, 'a'), INK, BACK), std::string(254, 'a') + "c");
}

TEST(TextField, CaretFollowsTheWidthsOfGlyphlessText)
{
    // "%" has no glyph and no width: the caret stays at the field's start.
    start("key esc");
    // The returned text does not matter here. The caret must stay at column 100, where "AB" would
    // have moved it to 112.
    readxy(FX, FY, "%", INK, BACK);
    EXPECT_EQ(snapshot(), fieldscreen("", FX, false, FX));
}

// The result alone cannot tell Escape from a typed -1, as both give -1; shown and escaped tell
// them apart by the screen.
struct numcase {
    const char* what;
    std::string script;
    int32_t result;
    std::string shown;
    bool escaped;  // text ends at x - 2 with the caret at x
};

TEST(NumberField, Keys)
{
    // The number is read from the start of the text up to the first character that does not fit:
    // "1-2" gives 1, while "--5", "-" and the empty text give 0. Values out of range stop at the
    // nearest 32-bit limit, so 2147483648 gives 2147483647. Alt+B and Alt+X have the second codes
    // 48 and 45, the characters "0" and "-", which is how 5 becomes "50-".
    const numcase cases[] = {
        {"Backspace", "type 12\nkey backspace\nkey 3\nkey enter", 13, "13", false},
        {"empty", "key enter", 0, "", false},
        {"minus alone", "key -\nkey enter", 0, "-", false},
        {"digits up to the first other character", "type 1-2\nkey enter", 1, "1-2", false},
        {"minus one looks like Escape", "type -1\nkey enter", -1, "-1", false},
        {"two minus signs", "type --5\nkey enter", 0, "--5", false},
        {"Escape", "type 12\nkey esc", -1, "12", true},
        {"Escape at once", "key esc", -1, "", true},
        {"Alt+B is 0 and Alt+X a minus", "key 5\next alt-b\next alt-x\nkey enter", 50, "50-", false},
        {"letters, space and other keys", "key a\nkey space\nkey +\next f1\nkey 7\nkey enter", 7, "7", false},
        {"Backspace on empty", "key backspace\nkey 4\nkey enter", 4, "4", false},
        {"two keys in one pass", "burst 1 2\nkey enter", 2, "2", false},
        {"largest", "type 2147483647\nkey enter", 2147483647, "2147483647", false},
        {"smallest", "type -2147483648\nkey enter", INT32_MIN, "-2147483648", false},
        {"above the range holds at the top", "type 2147483648\nkey enter", INT32_MAX, "2147483648", false},
        {"far above", "type 99999999999999999999\nkey enter", INT32_MAX, "99999999999999999999", false},
        {"far below", "type -99999999999999999999\nkey enter", INT32_MIN, "-99999999999999999999", false},
    };
    // The column where the number ends. The longest case has 21 characters of at most 6 columns,
    // 126 in all, so it fits to the left of 200.
    constexpr int RX = 200;
    for (const numcase& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.script);
        EXPECT_EQ(readnum(RX, FY, INK, BACK), c.result);
        EXPECT_TRUE(headless_script_used());
        const auto screen = snapshot();
        // After Enter the text ends at column 200. After Escape it ends at 198, column 199 stays
        // blank and the caret stands at 200.
        EXPECT_EQ(screen, fieldscreen(c.shown, c.escaped ? RX - 2 : RX, true, c.escaped ? RX : -1));
    }
}

TEST(NumberField, KeepsAtMost255Characters)
{
    std::string script;
    // Five keys more than the field holds; these last ones are refused.
    for (int i = 0; i < 260; i++)
        script += "key 1\n";
    start(script + "key backspace\nkey 2\nkey enter");
    // With 255 digits the value is far out of range and stops at the top, so it says nothing about
    // the last digit. The screen comparison below checks that the 2 was taken.
    EXPECT_EQ(readnum(319, 0, INK, BACK), INT32_MAX);
    // The text held 255 ones; Backspace took one and the 2 took its place.
    clearscreen(BACK);
    writeheb(319, 0, (std::string(254, '1') + "2").c_str(), INK);
    const auto expect = snapshot();
    // The field runs a second time because drawing the expected text cleared the screen of the
    // first run.
    start(script + "key backspace\nkey 2\nkey enter");
    readnum(319, 0, INK, BACK);
    EXPECT_EQ(snapshot(), expect);
}

}  // namespace
