// The screen primitives: clipping, the line stepper, box corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "graphics/mode13.h"
#include "logevents.h"
#include "pixels.h"
#include "platform/headless/scripting.h"

namespace {

// Checks the drawing routines by painting on a cleared or noise-filled screen and reading the
// pixels back. Each drawing test prepares its own background, so none depends on what another left
// behind. Line results are compared as lists of lit pixels put into row order by a small helper,
// while boxes are compared with a function that works out the colour expected at a coordinate. The
// last test goes through the fatal exit and reads the platform's event log instead of the screen.
TEST(Pixels, OutsideTheScreenWritesNothingAndReadsZero)
{
    clearscreen(9);
    // With a bare offset of y * 320 + x, (320, 0) would land on (0, 1) and (-1, 5) on (319, 4), so
    // these points catch a wrap into a neighbouring row as well as a write past the end.
    const pixel outside[] = {{320, 0}, {-1, 5}, {0, 200}, {-1, -1}, {319, 200}, {32767, 0}};
    for (const pixel& p : outside) {
        pset(p.first, p.second, 1);
        EXPECT_EQ(pget(p.first, p.second), 0) << p.first << "," << p.second;
    }
    EXPECT_TRUE(litpixels(9).empty());
    // The last pixel is set first, yet the list below starts with (0, 0): litpixels answers in row
    // order, not in drawing order.
    pset(319, 199, 7);
    pset(0, 0, 8);
    EXPECT_EQ(pget(319, 199), 7);
    EXPECT_EQ(pget(0, 0), 8);
    EXPECT_EQ(litpixels(9), (std::vector<pixel>{{0, 0}, {319, 199}}));
}

TEST(Sign, OfNegativeZeroAndPositive)
{
    // A conversion to int before the comparison would turn -0.5 into 0.
    EXPECT_EQ(sgn(-0.5f), -1);
    EXPECT_EQ(sgn(0.0f), 0);
    EXPECT_EQ(sgn(3.0f), 1);
}

std::vector<pixel> row(int y, int from, int to)
{
    std::vector<pixel> r;
    for (int x = from; x <= to; x++)
        r.emplace_back(x, y);
    return r;
}

std::vector<pixel> sorted(std::vector<pixel> v)
{
    // Comparing y before x matches the order of litpixels; a pair's own operator< would compare x
    // first.
    std::sort(v.begin(), v.end(), [](const pixel& a, const pixel& b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    return v;
}

struct linecase {
    int x1, y1, x2, y2;
    std::vector<pixel> lit;
};

TEST(Line, PixelsOfEachLine)
{
    std::vector<pixel> column10;
    for (int y = 0; y <= 10; y++)
        column10.emplace_back(10, y);
    // From (0, 0) to (4, 1) the exact heights are 0, 0.25, 0.5, 0.75 and 1, which light rows 0, 0,
    // 1, 1, 1. Drawn backwards, the tie at x = 2 goes to row 0 instead, so the two directions
    // differ.
    const linecase cases[] = {
        {-10, 50, 400, 50, row(50, 0, 319)},    // clamped run
        {10, 50, 5, 50, {}},                    // horizontal, right end first
        {5, 50, 5, 50, {{5, 50}}},
        {330, 50, 400, 50, {}},
        {-20, 50, -1, 50, {}},
        {0, -1, 319, -1, {}},
        {10, 10, 10, 0, column10},              // upwards through every row
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        {4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 0}, {1, 0}, {0, 0}}},  // drawn from its own start
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},  // ties step diagonally
        {0, 0, 1, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},          // odd length: half a step
        {-2, -2, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},                 // clipped pixel by pixel
        {317, 197, 322, 202, {{317, 197}, {318, 198}, {319, 199}}},
    };
    for (const linecase& c : cases) {
        clearscreen(0);
        line13(c.x1, c.y1, c.x2, c.y2, 5);
        EXPECT_EQ(litpixels(), sorted(c.lit)) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST(Line, EveryStepIsOnePixelAndEndsAtTheEndPoint)
{
    for (int dx = -9; dx <= 9; dx++)
        for (int dy = -9; dy <= 9; dy++) {
            // A horizontal line given right end first draws nothing, as the table above has it, so
            // the count below would not hold for dy = 0.
            if (dy == 0)
                continue;
            clearscreen(0);
            line13(100, 100, 100 + dx, 100 + dy, 5);
            const auto lit = litpixels();
            // The longer axis sets the length: dx = -9, dy = 4 lights 10 pixels. A step that stood
            // still would leave the count short.
            EXPECT_EQ(static_cast<int>(lit.size()), std::max(std::abs(dx), std::abs(dy)) + 1) << dx << "," << dy;
            EXPECT_EQ(pget(100, 100), 5);
            EXPECT_EQ(pget(100 + dx, 100 + dy), 5) << dx << "," << dy;
        }
}

struct boxcase {
    int x1, y1, x2, y2;
};

// The pixel a box from (10,10) to (20,20) in outline 1 and inside 2 has.
uint8_t expectedbox(int x, int y, int x1, int y1, int x2, int y2, bool filled)
{
    if (x < x1 || x > x2 || y < y1 || y > y2)
        return 0;
    // The border is tested before the inside, so a box two pixels wide is all outline. The corners
    // must come in ascending order.
    if (x == x1 || x == x2 || y == y1 || y == y2)
        return 1;
    return filled ? 2 : 0;
}

TEST(Box, CornersInAnyOrderDrawTheSame)
{
    const boxcase orders[] = {{10, 10, 20, 20}, {20, 20, 10, 10}, {20, 10, 10, 20}, {10, 20, 20, 10}};
    for (const boxcase& b : orders) {
        for (const bool filled : {false, true}) {
            clearscreen(0);
            if (filled)
                fillbox(b.x1, b.y1, b.x2, b.y2, 1, 2);
            else
                box13(b.x1, b.y1, b.x2, b.y2, 1);
            for (int y = 0; y < 40; y++)
                for (int x = 0; x < 40; x++)
                    ASSERT_EQ(pget(x, y), expectedbox(x, y, 10, 10, 20, 20, filled))
                        << x << "," << y << (filled ? " fillbox " : " box13 ") << b.x1 << "," << b.y1;
            // The outline is 4 * 11 - 4 = 40 pixels and the full square 11 * 11 = 121. Counting
            // the whole screen also catches strays beyond the 40 x 40 scan.
            EXPECT_EQ(litpixels().size(), filled ? 121u : 40u);
        }
    }
}

TEST(Box, ThinAndClippedBoxes)
{
    const boxcase cases[] = {
        {10, 10, 11, 20},  // two columns wide: no inside
        {10, 10, 20, 11},  // two rows high
        {5, 5, 5, 5},      // one pixel
        {-5, -5, 5, 5},    // off the top-left corner
        {310, 190, 330, 210},
    };
    for (const boxcase& b : cases) {
        clearscreen(0);
        fillbox(b.x1, b.y1, b.x2, b.y2, 1, 2);
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 320; x++)
                ASSERT_EQ(pget(x, y), expectedbox(x, y, b.x1, b.y1, b.x2, b.y2, true))
                    << x << "," << y << " box " << b.x1 << "," << b.y1 << "," << b.x2 << "," << b.y2;
    }
}

TEST(Box, SameColourTwiceErasesASolidArea)
{
    noisescreen(1);
    const auto before = snapshot();
    fillbox(5, 192, 240, 196, 0, 0);
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 320; x++) {
            const bool inside = x >= 5 && x <= 240 && y >= 192 && y <= 196;
            // Comparing with the noise saved beforehand shows a stray write of nearly any colour,
            // which a plain background could hide.
            ASSERT_EQ(pget(x, y), inside ? 0 : before[y * 320 + x]) << x << "," << y;
        }
}

TEST(Fatal, TextModeThenTheMessageThenExitOne)
{
    headless_reset();
    init13();
    pset(1, 1, 4);
    // On the headless platform the exit arrives as an exception, so the line after fatal runs only
    // if fatal returns.
    try {
        fatal("Memory allocation didn't succeed.");
        FAIL() << "fatal returned";
    } catch (const headless_exit& e) {
        EXPECT_EQ(e.code, 1);
    }
    EXPECT_EQ(logevents(headless_log_lines()),
              (std::vector<std::string>{"graphicsmode", "textmode", "console Memory allocation didn't succeed.",
                                        "exit 1"}));
}

}  // namespace
