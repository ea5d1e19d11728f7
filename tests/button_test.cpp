// The button press effect: moving the face, and the frames by face width.
#include <gtest/gtest.h>

#include <algorithm>

#include "celfixture.h"
#include "graphics/button.h"
#include "graphics/cels.h"
#include "graphics/mode13.h"
#include "graphics/picture.h"
#include "pixels.h"
#include "platform/headless/scripting.h"

namespace {

uint8_t at(const std::vector<uint8_t>& s, int x, int y)
{
    return x >= 0 && x < 320 && y >= 0 && y < 200 ? s[y * 320 + x] : 0;
}

TEST(Button, FaceWithoutFrameMovesOneDownRightAndBack)
{
    headless_reset();
    noisescreen(21);
    const auto before = snapshot();
    const int bx = 40, by = 50, w = 5, h = 4;
    pushbox(bx, by, w, h, 1);
    const auto pressed = snapshot();
    for (int yy = 0; yy < 200; yy++)
        for (int xx = 0; xx < 320; xx++) {
            const bool moved = xx > bx && xx <= bx + w && yy > by && yy <= by + h;
            ASSERT_EQ(pget(xx, yy), moved ? at(before, xx - 1, yy - 1) : at(before, xx, yy)) << xx << "," << yy;
        }
    pushbox(bx, by, w, h, 0);
    for (int yy = 0; yy < 200; yy++)
        for (int xx = 0; xx < 320; xx++) {
            const bool face = xx >= bx && xx < bx + w && yy >= by && yy < by + h;
            // The row below and the column right of the face keep the pressed pixels.
            ASSERT_EQ(pget(xx, yy), face ? at(before, xx, yy) : at(pressed, xx, yy)) << xx << "," << yy;
        }
}

TEST(Button, PressedAtTheScreenEdgeLosesWhatMovedOff)
{
    headless_reset();
    noisescreen(22);
    const auto before = snapshot();
    pushbox(316, 196, 4, 4, 1);
    pushbox(316, 196, 4, 4, 0);
    for (int yy = 196; yy < 200; yy++)
        for (int xx = 316; xx < 320; xx++) {
            const bool lost = xx == 319 || yy == 199;
            EXPECT_EQ(pget(xx, yy), lost ? 0 : at(before, xx, yy)) << xx << "," << yy;
        }
}

struct size {
    int wid, hig;
    uint8_t pushed, notpushed;
};

const size sizes[] = {{8, 13, NPushed, NNotPushed}, {11, 8, PPushed, PNotPushed}, {12, 9, FPushed, FNotPushed}};

// Frames that follow the rule: (wid + 2) x (hig + 2) from one pixel up and
// left of the face; the released one leaves the face transparent, the
// pressed one the face moved down and right.
std::map<int, celimage> framefixture()
{
    std::map<int, celimage> images;
    uint8_t colour = 40;
    for (const size& s : sizes) {
        images[s.pushed] = framecel(s.wid + 2, s.hig + 2, colour++, 2, 2, s.wid, s.hig);
        images[s.notpushed] = framecel(s.wid + 2, s.hig + 2, colour++, 1, 1, s.wid, s.hig);
    }
    return images;
}

// Press then release of each size on a screen showing the button released.
void pressrelease()
{
    for (const size& s : sizes) {
        SCOPED_TRACE(s.wid);
        noisescreen(23);
        const int bx = 100, by = 60;
        if (s.wid != 11)
            putcel(s.notpushed, bx - 1, by - 1);
        const auto released = snapshot();
        pushbox(bx, by, s.wid, s.hig, 1);
        const auto pressed = snapshot();
        // The pressed face shows the released one moved down and right.
        // (Its last row and column may lie under the frame.)
        for (int r = 0; r + 1 < s.hig; r++)
            for (int c = 0; c + 1 < s.wid; c++)
                ASSERT_EQ(at(pressed, bx + 1 + c, by + 1 + r), at(released, bx + c, by + r)) << c << "," << r;
        pushbox(bx, by, s.wid, s.hig, 0);
        if (s.wid != 11) {
            EXPECT_EQ(snapshot(), released);
            continue;
        }
        // The play buttons have no released frame: the face is back and
        // the border keeps what the press left there.
        for (int r = -1; r <= s.hig; r++)
            for (int c = -1; c <= s.wid; c++) {
                const bool face = r >= 0 && r < s.hig && c >= 0 && c < s.wid;
                ASSERT_EQ(pget(bx + c, by + r), face ? at(released, bx + c, by + r) : at(pressed, bx + c, by + r))
                    << c << "," << r;
            }
    }
}

TEST(Button, PressThenReleaseRestoresTheScreen)
{
    headless_reset();
    loadfixture(framefixture());
    pressrelease();
}

TEST(Button, PressThenReleaseOnTheBuiltScreen)
{
    headless_reset();
    ASSERT_EQ(loadcels(BUILD_DIR "/cel1.dat"), CELS_LOADED) << "cel1.dat is built by the assets target";
    showpcx(BUILD_DIR "/bckpic.dat");
    putcel(Notes, 135, 90);
    const auto screen = snapshot();
    for (const int bx : {142, 158, 174, 190, 220, 236, 252, 268, 298}) {
        pushbox(bx, 11, 12, 9, 1);
        EXPECT_NE(snapshot(), screen) << "toolbar button at " << bx;
        pushbox(bx, 11, 12, 9, 0);
        EXPECT_EQ(snapshot(), screen) << "toolbar button at " << bx;
    }
    for (const int bx : {136, 148, 160, 172, 184, 196, 208, 220, 240, 260, 280, 292, 304}) {
        pushbox(bx, 91, 8, 13, 1);
        EXPECT_NE(snapshot(), screen) << "note-bar button at " << bx;
        pushbox(bx, 91, 8, 13, 0);
        EXPECT_EQ(snapshot(), screen) << "note-bar button at " << bx;
    }
}

TEST(Button, OtherWidthsDrawNoFrame)
{
    headless_reset();
    std::map<int, celimage> images;
    for (const size& s : sizes) {
        images[s.pushed] = framecel(30, 30, 77, 0, 0, 0, 0);
        images[s.notpushed] = framecel(30, 30, 77, 0, 0, 0, 0);
    }
    loadfixture(images);
    for (const int w : {1, 7, 9, 10, 13}) {
        clearscreen(0);
        pushbox(100, 100, w, 13, 1);
        pushbox(100, 100, w, 13, 0);
        EXPECT_TRUE(litpixels().empty()) << w;
    }
}

}  // namespace
