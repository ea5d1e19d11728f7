// The built data files and the asset compiler's picture encoder: the encoder
// against the program's own decoder, the cels against the store and against
// the places the screen draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "../tools/pcxencode.h"
#include "graphics/button.h"
#include "graphics/cels.h"
#include "graphics/mode13.h"
#include "graphics/picture.h"
#include "pixels.h"
#include "platform/platform.h"
#include "testfiles.h"

namespace {

const std::string CELFILE = std::string(BUILD_DIR) + "/cel1.dat";
const std::string PICFILE = std::string(BUILD_DIR) + "/bckpic.dat";

// The first pixel where two screens differ, or "none".
std::string firstdiff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        if (a[i] != b[i])
            return std::to_string(i % SCREEN_W) + "," + std::to_string(i / SCREEN_W);
    return "none";
}

bytes encoderow(const bytes& row)
{
    bytes out;
    pcxrow(row.data(), static_cast<int>(row.size()), out);
    return out;
}

bytes repeat(int n, uint8_t v)
{
    return bytes(n, v);
}

bytes join(bytes a, const bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(PcxEncoder, EncodesRowsAsTheReaderTakesThem)
{
    struct encodecase {
        const char* what;
        bytes row;
        bytes expected;
    };
    const encodecase cases[] = {
        {"a lone value under 192 is itself", {7}, {7}},
        {"191 is still a pixel", {191}, {191}},
        {"192 alone must be a run of one", {192}, {193, 192}},
        {"255 alone must be a run of one", {255}, {193, 255}},
        {"two equal pixels are a run", {5, 5}, {194, 5}},
        {"changing values stay literal", {1, 2, 1}, {1, 2, 1}},
        {"63 is the longest run", repeat(63, 9), {255, 9}},
        {"a 64th pixel starts anew", repeat(64, 9), {255, 9, 9}},
        {"a 64th high pixel is a run again", repeat(64, 200), {255, 200, 193, 200}},
        {"runs and literals mixed", join(join(repeat(3, 0), {200, 4}), repeat(2, 4)),
         {195, 0, 193, 200, 195, 4}},
        {"a run reaching the row end stops there", repeat(70, 0), {255, 0, 199, 0}},
    };
    for (const encodecase& c : cases)
        EXPECT_EQ(encoderow(c.row), c.expected) << c.what;
}

TEST(PcxEncoder, RunsNeverCrossARowEnd)
{
    // Two identical rows of one value: the second starts with its own run.
    std::vector<uint8_t> picture(SCREEN_W * 2, 17);
    const bytes file = pcxfile(picture.data(), SCREEN_W, 2);
    const bytes onerow = encoderow(repeat(SCREEN_W, 17));
    const bytes data(file.begin() + PCX_HEADER, file.begin() + PCX_HEADER + 2 * onerow.size());
    EXPECT_EQ(data, join(onerow, onerow));
}

// Decodes a picture file with the program's reader into a fresh screen.
std::vector<uint8_t> shown(const std::string& path)
{
    std::memset(plat_framebuffer(), 3, SCREEN_W * SCREEN_H);
    showpcx(path);
    return snapshot();
}

TEST(PcxEncoder, PicturesComeBackThroughTheProgramsReader)
{
    // Every value, high values alone and in runs, runs longer than 63 and
    // runs that end exactly at a row end.
    std::vector<uint8_t> picture(SCREEN_W * SCREEN_H);
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) {
            uint8_t v;
            if (y % 4 == 0)
                v = static_cast<uint8_t>(x + y);
            else if (y % 4 == 1)
                v = static_cast<uint8_t>(x < 250 ? 192 + y % 64 : 255);
            else if (y % 4 == 2)
                v = static_cast<uint8_t>((x / 7) % 2 ? 250 : 10);
            else
                v = static_cast<uint8_t>(x == 319 ? 200 : 3);
            picture[y * SCREEN_W + x] = v;
        }
    const std::string path = scratchdir() + "/synthetic.pcx";
    writefile(path, pcxfile(picture.data(), SCREEN_W, SCREEN_H));
    EXPECT_EQ(firstdiff(shown(path), picture), "none");
}

TEST(PcxEncoder, TheBackgroundEncodesBackToItsOwnFile)
{
    const bytes file = readfile(PICFILE);
    ASSERT_GT(file.size(), static_cast<size_t>(PCX_HEADER));
    const std::vector<uint8_t> picture = shown(PICFILE);
    EXPECT_EQ(pcxfile(picture.data(), SCREEN_W, SCREEN_H), file);
    // The header tells other viewers what the program assumes: 320 x 200, 8 bits.
    EXPECT_EQ(file[0], 10);
    EXPECT_EQ(file[3], 8);
    EXPECT_EQ(file[8] | file[9] << 8, SCREEN_W - 1);
    EXPECT_EQ(file[10] | file[11] << 8, SCREEN_H - 1);
}

struct celsize {
    int wid;
    int hig;
};

// Sizes and pixels of the cels straight from the file.
struct celset {
    std::vector<celsize> sizes;
    std::vector<bytes> pixels;
};

celset readcels()
{
    const bytes file = readfile(CELFILE);
    celset set;
    size_t at = 2 * CELCOUNT;
    for (int k = 0; k < CELCOUNT && 2 * k + 1 < static_cast<int>(file.size()); k++) {
        const celsize s{file[2 * k], file[2 * k + 1]};
        set.sizes.push_back(s);
        const size_t n = static_cast<size_t>(s.wid) * s.hig;
        set.pixels.emplace_back(file.begin() + std::min(at, file.size()),
                                file.begin() + std::min(at + n, file.size()));
        at += n;
    }
    return set;
}

TEST(CelFile, HoldsAllCelsWithinTheStore)
{
    const bytes file = readfile(CELFILE);
    const celset set = readcels();
    ASSERT_EQ(set.sizes.size(), static_cast<size_t>(CELCOUNT));
    size_t total = 0;
    for (int k = 0; k < CELCOUNT; k++) {
        EXPECT_GT(set.sizes[k].wid * set.sizes[k].hig, 0) << "cel " << k + 1;
        total += static_cast<size_t>(set.sizes[k].wid) * set.sizes[k].hig;
    }
    EXPECT_LE(total, static_cast<size_t>(CELSTORE));
    EXPECT_EQ(file.size(), 2 * CELCOUNT + total);
    EXPECT_EQ(loadcels(CELFILE.c_str()), CELS_LOADED);
}

TEST(CelFile, CelsFitThePlacesTheyAreDrawnAt)
{
    struct place {
        uint8_t cel;
        int wid;
        int hig;
    };
    // Click rectangles and screen areas fix these sizes.
    const place places[] = {
        {Exit, 23, 11}, {ExitPushed, 23, 11},
        {Stopped, 43, 10}, {Playing, 43, 10},  // three 11 x 8 buttons with their frames
        {PlayNote, 15, 15}, {PlayNotePushed, 15, 15},
        {Notes, 179, 16},
        {N128Gray, 8, 13}, {DotGray, 8, 13}, {Delete, 8, 13}, {DeleteGray, 8, 13},
        {Dup, 8, 13}, {DupGray, 8, 13},
        {Up, 9, 7}, {UpPushed, 9, 7}, {UpGray, 9, 7},
        {Down, 9, 7}, {DownPushed, 9, 7}, {DownGray, 9, 7},
        {Left, 7, 9}, {LeftPushed, 7, 9}, {LeftGray, 7, 9},
        {Right, 7, 9}, {RightPushed, 7, 9}, {RightGray, 7, 9},
        {Head, 10, 9}, {HeadPushed, 10, 9}, {HeadGray, 10, 9},
        {End, 10, 9}, {EndPushed, 10, 9}, {EndGray, 10, 9},
        {BigLeft, 15, 22}, {BigLeftPushed, 15, 22}, {BigLeftGray, 15, 22},
        {BigRight, 15, 22}, {BigRightPushed, 15, 22}, {BigRightGray, 15, 22},
        // a note slot is 20 wide: the upper part from Y + 1, the lower from Y + 10
        {Line, 20, 9}, {Bar, 20, 13}, {Half, 20, 13}, {Quart, 20, 13},
        {Rest128, 20, 23}, {Rest64, 20, 23}, {Rest32, 20, 23}, {Rest16, 20, 23},
        {Rest8, 20, 23}, {Rest4, 20, 23}, {Rest2, 20, 23}, {Rest1, 20, 23},
    };
    const celset set = readcels();
    ASSERT_EQ(set.sizes.size(), static_cast<size_t>(CELCOUNT));
    for (const place& p : places) {
        EXPECT_EQ(set.sizes[p.cel - 1].wid, p.wid) << "cel " << int(p.cel);
        EXPECT_EQ(set.sizes[p.cel - 1].hig, p.hig) << "cel " << int(p.cel);
    }
    // The file chooser's page arrows have 7 x 8 places: the arrows' last row is clear.
    for (uint8_t cel : {Left, LeftPushed, LeftGray, Right, RightPushed, RightGray}) {
        const bytes& pix = set.pixels[cel - 1];
        EXPECT_EQ(bytes(pix.end() - 7, pix.end()), repeat(7, 3)) << "cel " << int(cel);
    }
    // The pointer's save-under is 11 x 17.
    EXPECT_LE(set.sizes[Cursor - 1].wid, 11);
    EXPECT_LE(set.sizes[Cursor - 1].hig, 17);
    EXPECT_NE(set.pixels[Cursor - 1][0], 3) << "the hot spot is the top-left pixel";
}

// A window of a cel: where a note glyph lies in it.
struct glyph {
    uint8_t cel;
    int x, y, wid, hig;
};

bool black(const celset& set, const glyph& g, int x, int y)
{
    return x >= 0 && y >= 0 && x < g.wid && y < g.hig &&
           set.pixels[g.cel - 1][(g.y + y) * set.sizes[g.cel - 1].wid + g.x + x] == 0;
}

// The head: the bounding box of the rows with more than one black pixel
// (a stem or a flag alone is one), as {left, top, right, bottom}.
std::array<int, 4> headbox(const celset& set, const glyph& g)
{
    std::array<int, 4> box{g.wid, g.hig, -1, -1};
    for (int y = 0; y < g.hig; y++) {
        int n = 0;
        for (int x = 0; x < g.wid; x++)
            n += black(set, g, x, y);
        for (int x = 0; n > 1 && x < g.wid; x++)
            if (black(set, g, x, y))
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    }
    return box;
}

// Heads are big enough to tell apart at a glance: at least 5 x 4 pixels, and
// the half note's head is the quarter's with a hole of at least 4 pixels
// that black closes all round. In the voice rows the dot (X + 14, Y + 11) and
// the "+" (X + 6, Y + 9) of a dotted or irregular note stay clear of the glyph.
TEST(CelFile, NoteHeadsReadAtAGlance)
{
    const struct { glyph half, quarter; } pairs[] = {
        {{Half, 0, 0, 20, 13}, {Quart, 0, 0, 20, 13}},
        {{Notes, 12, 0, 10, 15}, {Notes, 24, 0, 10, 15}},  // the note bar's faces
    };
    const celset set = readcels();
    ASSERT_EQ(set.sizes.size(), static_cast<size_t>(CELCOUNT));
    for (const auto& p : pairs) {
        SCOPED_TRACE(::testing::Message() << "cel " << int(p.half.cel) << " at " << p.half.x);
        const std::array<int, 4> box = headbox(set, p.quarter);
        EXPECT_GE(box[2] - box[0] + 1, 5);
        EXPECT_GE(box[3] - box[1] + 1, 4);
        EXPECT_EQ(headbox(set, p.half), box);
        std::vector<std::pair<int, int>> hole;
        for (int y = 0; y < p.half.hig; y++)
            for (int x = 0; x < p.half.wid; x++) {
                EXPECT_FALSE(black(set, p.half, x, y) && !black(set, p.quarter, x, y)) << x << "," << y;
                if (black(set, p.quarter, x, y) && !black(set, p.half, x, y))
                    hole.emplace_back(x, y);
            }
        EXPECT_GE(hole.size(), 4u);
        // Closed: no way through the half note's non-black pixels from the hole to the edge.
        std::vector<std::pair<int, int>> todo = hole;
        std::vector<bool> seen(static_cast<size_t>(p.half.wid * p.half.hig));
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            if (x < 0 || y < 0 || x >= p.half.wid || y >= p.half.hig) {
                ADD_FAILURE() << "the hole is open to the edge";
                break;
            }
            if (black(set, p.half, x, y) || seen[y * p.half.wid + x])
                continue;
            seen[y * p.half.wid + x] = true;
            todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
    }
    // The marks in cel coordinates (the glyph is drawn at Y + 10) with the pixels around them.
    const std::pair<int, int> marks[] = {{14, 1}, {7, 0}, {6, 1}, {7, 1}, {8, 1}, {7, 2}};
    for (const glyph g : {glyph{Half, 0, 0, 20, 13}, glyph{Quart, 0, 0, 20, 13}})
        for (const auto& [mx, my] : marks)
            for (int y = my - 1; y <= my + 1; y++)
                for (int x = mx - 1; x <= mx + 1; x++)
                    EXPECT_FALSE(black(set, g, x, y)) << "cel " << int(g.cel) << " touches a mark at " << x << "," << y;
}

TEST(CelFile, FramesCoverTheBorderAroundATransparentFace)
{
    struct framecase {
        uint8_t cel;
        int facewid;
        int facehig;
    };
    const framecase frames[] = {
        {NNotPushed, 8, 13}, {NPushed, 8, 13}, {PNotPushed, 11, 8},
        {PPushed, 11, 8},    {FNotPushed, 12, 9}, {FPushed, 12, 9},
    };
    const celset set = readcels();
    ASSERT_EQ(set.sizes.size(), static_cast<size_t>(CELCOUNT));
    for (const framecase& f : frames) {
        const celsize s = set.sizes[f.cel - 1];
        ASSERT_EQ(s.wid, f.facewid + 2) << "cel " << int(f.cel);
        ASSERT_EQ(s.hig, f.facehig + 2) << "cel " << int(f.cel);
        for (int r = 0; r < s.hig; r++)
            for (int c = 0; c < s.wid; c++) {
                const bool border = r == 0 || c == 0 || r == s.hig - 1 || c == s.wid - 1;
                const uint8_t v = set.pixels[f.cel - 1][r * s.wid + c];
                EXPECT_EQ(v == 3, !border) << "cel " << int(f.cel) << " at " << c << "," << r;
            }
    }
}

// The editor screen as drawscreen starts it: the background and the note bar.
void backgroundwithnotebar()
{
    ASSERT_EQ(loadcels(CELFILE.c_str()), CELS_LOADED);
    showpcx(PICFILE);
    putcel(Notes, 135, 90);
}

TEST(CelFile, PressAndReleaseLeaveNoTrace)
{
    backgroundwithnotebar();
    struct face {
        int x, y, wid, hig;
    };
    std::vector<face> faces;
    for (int x : {142, 158, 174, 190, 220, 236, 252, 268, 298})
        faces.push_back({x, 11, 12, 9});
    for (int x : {136, 148, 160, 172, 184, 196, 208, 220, 240, 260, 280, 292, 304})
        faces.push_back({x, 91, 8, 13});
    for (const face& f : faces) {
        const std::vector<uint8_t> before = snapshot();
        pushbox(f.x, f.y, f.wid, f.hig, 1);
        EXPECT_NE(firstdiff(snapshot(), before), "none")
            << "pressing the button at " << f.x << "," << f.y;
        pushbox(f.x, f.y, f.wid, f.hig, 0);
        EXPECT_EQ(firstdiff(snapshot(), before), "none")
            << "releasing the button at " << f.x << "," << f.y;
    }
}

TEST(CelFile, SlotHighlightsComeOffRestsAndEmptySlots)
{
    // Taking the frame off a rest or the empty end slot redraws the frame in
    // white and sets its two pixels on the line through the slot back to black.
    ASSERT_EQ(loadcels(CELFILE.c_str()), CELS_LOADED);
    const int X = 40, Y = 136;
    const auto unframe = [&] {
        box13(X + 1, Y + 1, X + 18, Y + 22, 15);
        pset(X + 1, Y + 5, 0);
        pset(X + 18, Y + 5, 0);
    };
    const auto emptyslot = [&] {
        line13(X, Y, X + 19, Y, 15);
        putcel(Line, X, Y + 1);
        putcel(Bar, X, Y + 10);
    };
    emptyslot();
    std::vector<uint8_t> drawn = snapshot();
    unframe();
    EXPECT_EQ(firstdiff(snapshot(), drawn), "none") << "empty slot";
    for (uint8_t rest = Rest128; rest <= Rest1; rest++) {
        line13(X, Y, X + 19, Y, 15);
        putcel(rest, X, Y);
        drawn = snapshot();
        unframe();
        EXPECT_EQ(firstdiff(snapshot(), drawn), "none") << "rest cel " << int(rest);
    }
}

}  // namespace
