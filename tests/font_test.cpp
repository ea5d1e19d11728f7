// The bitmap font: which codes have glyphs, widths, and where text lands.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "graphics/font.h"
#include "graphics/mode13.h"
#include "pixels.h"

namespace {

// The codes the font draws: ASCII 33, 35-36, 38-58, 60, 62-93, 95-122 and
// the 27 Hebrew letters 128-154.
std::set<int> glyphcodes()
{
    // The codes that stand alone; the loops add the ranges. Space is left out, as it has a width
    // but no pixels.
    std::set<int> codes{33, 35, 36, 60};
    for (int c = 38; c <= 58; c++)
        codes.insert(c);
    for (int c = 62; c <= 93; c++)
        codes.insert(c);
    for (int c = 95; c <= 122; c++)
        codes.insert(c);
    for (int c = 128; c <= 154; c++)
        codes.insert(c);
    return codes;
}

TEST(Font, ExactlyTheDocumentedCodesHaveGlyphs)
{
    const auto codes = glyphcodes();
    // 4 single codes and ranges of 21, 32, 28 and 27 make 112, which guards against a slip in the
    // ranges above.
    EXPECT_EQ(codes.size(), 112u);
    for (int c = 0; c < 256; c++) {
        bool lit = false;
        for (int r = 0; r < 6; r++) {
            // A glyph row is one byte with its leftmost column in bit 7. Five columns use bits 7
            // to 3, so the low three must be zero.
            EXPECT_EQ(table[c][r] & ~0xF8, 0) << "code " << c << " uses bits outside 7-3";
            lit = lit || table[c][r] != 0;
        }
        EXPECT_EQ(lit, codes.count(c) == 1) << "code " << c;
        // Space is the exception to the rule that a width above zero goes with lit pixels: it is 3
        // wide and blank.
        if (c != ' ') {
            EXPECT_EQ(charwide(c) > 0, lit) << "code " << c;
        }
    }
}

TEST(Font, CharacterWidths)
{
    // A width includes the blank column after the glyph, so "A" with its five columns counts 6.
    // Codes without a glyph count 0, space aside.
    const std::pair<int, int> widths[] = {
        {' ', 3}, {'A', 6}, {'I', 4}, {'1', 3}, {'.', 2}, {':', 2}, {'@', 2}, {'!', 2},
        {'#', 6}, {'E', 5}, {'u', 6}, {'i', 4}, {128, 5}, {129, 6}, {133, 3}, {154, 6},
        {'%', 0}, {'=', 0}, {';', 0}, {'^', 0}, {'~', 0}, {'"', 0}, {'{', 0}, {127, 0},
        {0, 0}, {13, 0}, {31, 0}, {155, 0}, {200, 0}, {255, 0},
    };
    for (const auto& w : widths)
        EXPECT_EQ(charwide(w.first), w.second) << "code " << w.first;
}

TEST(Font, LowerCaseCopiesUpperCaseExceptU)
{
    for (int c = 'a'; c <= 'z'; c++)
        for (int r = 0; r < 6; r++)
            if (c == 'u' && r == 4) {
                // Row 4 of "u" has one more pixel on the right than "U": 0x78 lights columns 1 to
                // 4, 0x70 columns 1 to 3.
                EXPECT_EQ(table[c][r], 0x78);
                EXPECT_EQ(table['U'][r], 0x70);
            } else {
                EXPECT_EQ(table[c][r], table[c - 32][r]) << static_cast<char>(c) << " row " << r;
            }
}

TEST(Font, TextWidths)
{
    // The blank column after the last character is not counted: "A B" is 6 + 3 + 6 - 1 = 14, and
    // "AB" is 11. The empty text is 0 and not -1.
    const std::pair<const char*, int> widths[] = {
        {"", 0}, {"A", 5}, {"AB", 11}, {" ", 2}, {"A B", 14}, {"-12", 11}, {"x%y", 11},
    };
    for (const auto& w : widths)
        EXPECT_EQ(wordwide(w.first), w.second) << '"' << w.first << '"';
}

TEST(Font, FittingCountsTheCharactersThatFitAWidth)
{
    // The last character needs no blank column after it, so "AB" fits in 11 but not in 10, and "A"
    // alone fits in 5 but not in 4. The "%" takes no room and still counts as a character, giving
    // 3 for "A%B".
    struct {
        const char* text;
        int width;
        size_t fits;
    } cases[] = {
        {"", 10, 0}, {"AB", 11, 2}, {"AB", 10, 1}, {"AB", 5, 1}, {"AB", 4, 0}, {"A%B", 11, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitting(c.text, c.width), c.fits) << '"' << c.text << "\" in " << c.width;
}

// The lit pixels of glyph code drawn with its top-left at (x, y).
std::vector<pixel> glyph(int code, int x, int y)
{
    std::vector<pixel> p;
    for (int r = 0; r < 6; r++)
        for (int c = 0; c < 5; c++)
            if (table[code][r] & (0x80 >> c))
                p.emplace_back(x + c, y + r);
    return p;
}

// Every lit pixel in columns from..to of the screen, row by row.
std::vector<pixel> litcolumns(int from, int to)
{
    std::vector<pixel> sel;
    for (const pixel& p : litpixels())
        if (p.first >= from && p.first <= to)
            sel.push_back(p);
    return sel;
}

// Orders pixels by row and then by column, as the screen is read. Plain pair order would put the
// column first, and the pixels of two joined glyphs would not match the list from the screen.
std::vector<pixel> rowsorted(std::vector<pixel> v)
{
    std::sort(v.begin(), v.end(), [](const pixel& a, const pixel& b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    return v;
}

TEST(Font, WritexyPlacesEachGlyphAfterTheLastOnesWidth)
{
    clearscreen(0);
    writexy(10, 20, "A B", 7);
    // "A" starts at 10 and advances 6, the space advances 3, so "B" starts at 19 and columns 15 to
    // 18 stay blank.
    EXPECT_EQ(litcolumns(10, 14), rowsorted(glyph('A', 10, 20)));
    EXPECT_TRUE(litcolumns(15, 18).empty());
    EXPECT_EQ(litcolumns(19, 23), rowsorted(glyph('B', 19, 20)));
    // Equal totals show that nothing was lit outside the columns checked above.
    EXPECT_EQ(litpixels().size(), glyph('A', 0, 0).size() + glyph('B', 0, 0).size());
    EXPECT_EQ(pget(10, 21), 7);  // A's row 1 starts with its leftmost column lit
}

TEST(Font, TextIsTransparentAndSkipsCodesWithoutGlyphs)
{
    // A background other than 0 would also reveal glyph gaps painted in colour 0.
    clearscreen(9);
    // The escapes are codes 155, the first after the Hebrew letters, and 255.
    writexy(0, 0, "%=\x9b\xff", 7);
    EXPECT_TRUE(litpixels(9).empty());
    // A code without glyph advances by nothing: "1%1" draws like "11".
    writexy(0, 10, "1%1", 7);
    const auto a = litpixels(9);
    clearscreen(9);
    writexy(0, 10, "11", 7);
    EXPECT_EQ(litpixels(9), a);
}

TEST(Font, HebrewLettersDraw)
{
    clearscreen(0);
    writexy(50, 50, "\x80\x9a", 4);
    EXPECT_EQ(litpixels(), rowsorted([] {
        auto p = glyph(128, 50, 50);
        // Code 128 is 5 wide, so the second letter starts at 50 + 5 = 55.
        auto q = glyph(154, 55, 50);
        p.insert(p.end(), q.begin(), q.end());
        return p;
    }()));
}

TEST(Font, ClippedAtTheRightEdgeWithoutWrapping)
{
    clearscreen(0);
    writexy(316, 100, "MM", 7);
    const auto lit = litpixels();
    // Without a lit pixel the loop below would pass while checking nothing.
    ASSERT_FALSE(lit.empty());
    for (const pixel& p : lit) {
        // A pixel written past column 319 would land at the left of the next row, so a column
        // below 316 means that the text wrapped.
        EXPECT_GE(p.first, 316);
        EXPECT_GE(p.second, 100);
        EXPECT_LE(p.second, 105);
    }
    // Columns 316 to 319 of the first "M" remain; its fifth column would be 320, and the second
    // "M" adds nothing.
    EXPECT_EQ(lit, rowsorted([] {
        std::vector<pixel> v;
        for (const pixel& p : glyph('M', 316, 100))
            if (p.first <= 319)
                v.push_back(p);
        return v;
    }()));
}

struct numcase {
    int32_t n;
    std::string text;
};

TEST(Font, WriteNumIsRightAligned)
{
    const numcase cases[] = {{5, "5"}, {-12, "-12"}, {0, "0"}, {100, "100"},
                             {2147483647, "2147483647"}, {INT32_MIN, "-2147483648"}};
    for (const numcase& c : cases) {
        clearscreen(0);
        writenum(100, 10, c.n, 3);
        const auto drawn = litpixels();
        clearscreen(0);
        // Right alignment worked out by hand: "-12" is 11 wide, so it starts at 100 - 11 + 1 = 90
        // and its last column is 100.
        writexy(100 - wordwide(c.text.c_str()) + 1, 10, c.text.c_str(), 3);
        EXPECT_EQ(drawn, litpixels()) << c.n;
        int last = 0;
        for (const pixel& p : drawn)
            last = std::max(last, p.first);
        EXPECT_EQ(last, 100) << c.n;
    }
    clearscreen(0);
    writenum(100, 10, -12, 3);
    // Starts one past the last screen column, so that the first lit pixel found lowers it.
    int first = 320;
    for (const pixel& p : litpixels())
        first = std::min(first, p.first);
    EXPECT_EQ(first, 90);
    clearscreen(0);
    writenum(100, 10, 5, 3);
    EXPECT_EQ(litcolumns(0, 96).size(), 0u);
    // "5" is 4 columns wide without its gap, which puts its left edge at 97.
    EXPECT_EQ(litpixels(), rowsorted(glyph('5', 97, 10)));
}

TEST(Font, WritehebEndsAtColumnX)
{
    clearscreen(0);
    writeheb(200, 30, "x", 1);
    // The given column is the last one of the text, not the first: "x" is 5 columns wide and fills
    // 196 to 200.
    EXPECT_EQ(litpixels(), rowsorted(glyph('x', 196, 30)));
}

}  // namespace
