// The mouse driver interface, hit tests and the software pointer.
#include <gtest/gtest.h>

#include <string>

#include "celfixture.h"
#include "graphics/cels.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "pixels.h"
#include "platform/headless/scripting.h"

namespace {

// Runs the script through polls of fn until it is used up.
template <typename F>
void drive(const std::string& script, F fn)
{
    headless_script(script);
    // The limit of 1000 polls keeps a script that fn does not consume from hanging the test. A
    // failed assertion here leaves only drive; the calling test carries on.
    for (int i = 0; i < 1000 && !headless_script_used(); i++)
        fn();
    ASSERT_TRUE(headless_script_used());
}

void startmouse()
{
    headless_reset();
    resetmsdrv();
    // The driver counts two horizontal units per pixel, so 638 is column 319; rows are counted one
    // to one.
    setxrange(0, 638);
    setyrange(0, 199);
}

TEST(Mouse, ResetAnswersTheButtonCount)
{
    headless_reset();
    EXPECT_EQ(resetmsdrv(), THREE_BUTTONS);  // the test driver has three
}

TEST(Mouse, StatusHalvesTheHorizontalCoordinate)
{
    startmouse();
    uint16_t mx = 0, my = 0;
    // Starting from 9 makes a button left unwritten by msstatus show up, since the expected values
    // are 0 and 1.
    char l = 9, r = 9, m = 9;
    const auto poll = [&] { msstatus(&mx, &my, &l, &r, &m); };
    drive("move 319 199", poll);
    EXPECT_EQ(mx, 319);
    EXPECT_EQ(my, 199);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(m, 0);
    drive("move 0 0\ndown", poll);
    EXPECT_EQ(mx, 0);
    EXPECT_EQ(my, 0);
    EXPECT_EQ(l, 1);
}

struct hit {
    uint16_t x, y;
    char in;
};

TEST(Mouse, HitTestsAreInclusive)
{
    const hit cases[] = {{10, 10, 1}, {20, 20, 1}, {15, 15, 1}, {21, 20, 0}, {9, 15, 0},
                         {15, 9, 0},  {15, 21, 0}, {65535, 15, 0}};
    for (const hit& h : cases) {
        // clicked takes the button from the global left, so the test sets it by hand: the same
        // point must fail with 0 and follow inrange with 1.
        left = 0;
        EXPECT_EQ(inrange(h.x, h.y, 10, 10, 20, 20), h.in) << h.x << "," << h.y;
        EXPECT_EQ(clicked(h.x, h.y, 10, 10, 20, 20), 0) << h.x << "," << h.y;
        left = 1;
        EXPECT_EQ(clicked(h.x, h.y, 10, 10, 20, 20), h.in) << h.x << "," << h.y;
    }
    // The button is a global shared with the other tests and is put back to released.
    left = 0;
}

// A pointer of the full 11 x 17 size: colour 200 + column on the diagonal
// half, transparent on the other.
celimage pointercel()
{
    celimage c{11, 17, {}};
    // Pixels are stored row by row. Row 2 is 200, 201, 202 and then eight transparent 3s; from row
    // 10 down the rows are solid.
    for (int r = 0; r < 17; r++)
        for (int col = 0; col < 11; col++)
            c.pixels.push_back(col <= r ? static_cast<uint8_t>(200 + col) : 3);
    return c;
}

// The screen with the pointer drawn over it at (at_x, at_y), clipped.
std::vector<uint8_t> withpointer(std::vector<uint8_t> screen, int at_x, int at_y)
{
    const celimage c = pointercel();
    for (int r = 0; r < 17; r++)
        for (int col = 0; col < 11; col++) {
            // At (315, 195) only columns 0 to 4 and rows 0 to 4 of the cel pass the test below.
            const int sx = at_x + col, sy = at_y + r;
            const uint8_t v = c.pixels[r * 11 + col];
            if (v != 3 && sx >= 0 && sx < 320 && sy >= 0 && sy < 200)
                screen[sy * 320 + sx] = v;
        }
    return screen;
}

TEST(Pointer, FollowsTheMouseAndLeavesNothingBehind)
{
    startmouse();
    loadfixture({{Cursor, pointercel()}});
    noisescreen(11);
    const auto screen = snapshot();
    // The first position is read without putcur, because no background has been saved yet for it
    // to restore. The drawcur that follows saves one and draws the pointer.
    drive("move 160 100", [] { msstatus(&px, &py, &left, &right, &middle); });
    drawcur(px, py);
    EXPECT_EQ(snapshot(), withpointer(screen, 160, 100));
    // At (309, 183) the pointer just fits, ending on column 319 and row 199; at (319, 199) a
    // single pixel of it remains.
    const std::pair<int, int> moves[] = {{315, 195}, {0, 0}, {319, 199}, {309, 183}, {161, 100}, {5, 190}};
    for (const auto& m : moves) {
        drive("move " + std::to_string(m.first) + " " + std::to_string(m.second), putcur);
        EXPECT_EQ(px, m.first);
        EXPECT_EQ(py, m.second);
        EXPECT_EQ(snapshot(), withpointer(screen, m.first, m.second)) << m.first << "," << m.second;
    }
    putprev(px, py);
    EXPECT_EQ(snapshot(), screen);
}

TEST(Pointer, SaveUnderOffTheScreenIsZero)
{
    headless_reset();
    loadfixture({{Cursor, pointercel()}});
    noisescreen(12);
    const auto screen = snapshot();
    drawcur(315, 195);
    for (int c = 0; c < 11; c++)
        for (int r = 0; r < 17; r++) {
            // prev is indexed column first, unlike the cel. Here 25 of its 187 entries hold screen
            // pixels and the other 162 must be zero, which putprev must then not write back.
            const bool on = 315 + c < 320 && 195 + r < 200;
            EXPECT_EQ(prev[c][r], on ? screen[(195 + r) * 320 + 315 + c] : 0) << c << "," << r;
        }
    putprev(315, 195);
    EXPECT_EQ(snapshot(), screen);
}

TEST(Pointer, StillPointerIsNotRedrawnWhenOnlyAButtonChanges)
{
    startmouse();
    loadfixture({{Cursor, pointercel()}});
    clearscreen(0);
    drive("move 50 60", [] { msstatus(&px, &py, &left, &right, &middle); });
    drawcur(px, py);
    // Something drawn under the pointer without the protocol stays as it is.
    pset(55, 61, 7);
    // The pixel at (55, 61) is column 5, row 1 of the pointer, in its transparent half. A redraw
    // would restore the saved 0 over the 7, so an unchanged screen proves that none took place.
    const auto before = snapshot();
    drive("down", putcur);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(snapshot(), before);
}

// Drawing with the pointer off lands on the screen itself, and the pointer
// comes back over it; shown in between, it may move, and goes off from
// its new place.
TEST(Pointer, GuardsDrawUnderThePointerAndLeaveNothingBehind)
{
    startmouse();
    loadfixture({{Cursor, pointercel()}});
    noisescreen(14);
    auto bare = snapshot();
    drive("move 50 60", [] { msstatus(&px, &py, &left, &right, &middle); });
    drawcur(px, py);
    {
        // The guards act through their lifetimes: this one takes the pointer off here and draws it
        // again when the block closes, so the braces decide what each snapshot sees.
        pointeroff off;
        EXPECT_EQ(snapshot(), bare);
        pset(55, 61, 7);
        bare = snapshot();
        {
            pointeron on;
            EXPECT_EQ(snapshot(), withpointer(bare, 50, 60));
            // The move inside the inner block means that its end must clear (100, 120) and not the
            // place where the guard found the pointer.
            drive("move 100 120", putcur);
            EXPECT_EQ(snapshot(), withpointer(bare, 100, 120));
        }
        EXPECT_EQ(snapshot(), bare);
        // This pixel will lie under the pointer's transparent part at its new place, so it must
        // show through and also survive the final putprev.
        pset(105, 121, 8);
        bare = snapshot();
    }
    EXPECT_EQ(snapshot(), withpointer(bare, 100, 120));
    putprev(px, py);
    EXPECT_EQ(snapshot(), bare);
}

TEST(Pointer, WaitingForTheReleaseMovesNothing)
{
    startmouse();
    loadfixture({{Cursor, pointercel()}});
    noisescreen(13);
    drive("move 20 30\ndown", putcur);
    const auto before = snapshot();
    // The script is only queued here. waitrelease has to poll it to the end itself, taking in the
    // move without redrawing the pointer.
    headless_script("move 40 50\nup");
    waitrelease();
    EXPECT_TRUE(headless_script_used());
    EXPECT_EQ(left, 0);
    // The new position reaches x and y, while px and py keep the place where the pointer is still
    // drawn, which a later erase needs.
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(px, 20);
    EXPECT_EQ(py, 30);
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
