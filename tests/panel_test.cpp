// The current-note panel, the index bar and the note bar.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "editor/shell/noteedit.h"
#include "editor/screen/panel.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "graphics/cels.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "pixels.h"
#include "screenfix.h"

namespace {

// Draws the note panel, the note bar and the index bar over a screen of noise and checks the
// resulting pixels. Each test fills a voice, sets the cursor or the current voice where it
// matters, calls one drawing routine and compares text, arrows and buttons with what is expected.
// The noise makes a field that was never cleared stand out. The song, curvoice, curdur and dotted
// are globals shared with the editor, so the song is reset before and after each test, and tests
// that don't set curvoice rely on voice 1 being current.
class Panel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadart(BUILD_DIR));
        resetsong();
        noisescreen(7);
    }
    void TearDown() override { resetsong(); }
};

// The note-bar buttons that can show pressed: the eight durations from the
// bar down, then the dot and the rest.
const int buttons[] = {136, 148, 160, 172, 184, 196, 208, 220, 240, 260};

// A pressed button shows its pressed frame one pixel up and left of it.
std::set<int> pressed()
{
    std::set<int> down;
    for (int x : buttons)
        if (celshown(NPushed, x - 1, 90))
            down.insert(x);
    return down;
}

// What the panel's five fields show, each in the panel's light red.
struct panelview {
    // As drawn: a rest shows "x" in all three, an empty voice shows nothing.
    std::string id, name, octave;
    int volume;  // -1: the field is blank
    int duration;
    uint8_t up, down;
};

void expectpanel(const panelview& p)
{
    // Builds a closure that draws the expected text. Right-aligned text is given the field's right
    // edge (72 for the field 59-72), left-aligned text its left edge (59).
    const auto text = [](int x, int y, const std::string& s, bool right) {
        return [=] {
            if (right)
                writeheb(x, y, s.c_str(), 12);
            else
                writexy(x, y, s.c_str(), 12);
        };
    };
    // The boxes checked reach past the fields cleared, here 57-74 around 59-72, to take in the
    // pixels next to the text as well.
    EXPECT_TRUE(showsonly(57, 59, 74, 66, 12, text(72, 60, p.id, true)));
    EXPECT_TRUE(showsonly(57, 68, 74, 75, 12, text(59, 69, p.name, false)));
    EXPECT_TRUE(showsonly(57, 77, 74, 84, 12, text(72, 78, p.octave, true)));
    const std::string vol = p.volume < 0 ? "" : std::to_string(p.volume);
    EXPECT_TRUE(showsonly(100, 70, 110, 76, 12, text(108, 71, vol, true)));
    const std::string dur = p.duration < 0 ? "" : std::to_string(p.duration);
    EXPECT_TRUE(showsonly(195, 70, 227, 77, 12, text(225, 71, dur, true)));
    EXPECT_TRUE(celshown(p.up, 113, 66));
    EXPECT_TRUE(celshown(p.down, 113, 73));
    // Each field was cleared before its value went in.
    const int fields[][4] = {{59, 60, 72, 65}, {59, 69, 72, 74}, {59, 78, 72, 83}, {105, 71, 108, 75}, {202, 71, 225, 76}};
    for (const auto& f : fields)
        EXPECT_TRUE(cleared(f[0], f[1], f[2], f[3], 12)) << f[0] << "," << f[1];
}

TEST_F(Panel, ARestOfTwentyFour)
{
    setvoice(1, {mknote(1, REST, 0, 24)});
    changecurnote();
    EXPECT_EQ(curdur, 24);
    EXPECT_EQ(dotted, TRUE);
    expectpanel({"x", "x", "x", 0, 24, UpGray, DownGray});
    // 24 is 16 + 8: the 16 button at 172, the dot at 240 and the rest at 260.
    EXPECT_EQ(pressed(), (std::set<int>{172, 240, 260}));
    EXPECT_TRUE(celshown(N128Gray, 220, 91));
    EXPECT_TRUE(celshown(Delete, 292, 91));
    EXPECT_TRUE(celshown(Dup, 304, 91));
}

TEST_F(Panel, ANoteOfId37)
{
    setvoice(2, {mknote(2, 37, 5, 32)});
    curvoice = 2;
    // Values that don't match the note, so the checks below pass only if changecurnote replaces
    // both.
    curdur = 4;
    dotted = TRUE;
    changecurnote();
    EXPECT_EQ(curdur, 32);
    EXPECT_EQ(dotted, FALSE);
    // An id is 12 times the octave plus the semitone: 37 = 3 * 12 + 1 is C# in octave 3, and 59 =
    // 4 * 12 + 11 is B in octave 4.
    expectpanel({"37", "C#", "3", 5, 32, UpGray, Down});
    EXPECT_EQ(pressed(), (std::set<int>{160}));
}

TEST_F(Panel, VolumeArrowsAtTheEndsOfTheScale)
{
    struct volcase {
        int vol;
        uint8_t up, down;
    };
    // The scale runs from 0 to 5, and an arrow turns gray at the end it can't move past. The noise
    // is drawn only in SetUp, so from the second case on each value is drawn over the previous
    // one.
    for (const volcase& c : {volcase{0, Up, DownGray}, volcase{1, Up, Down}, volcase{4, Up, Down}, volcase{5, UpGray, Down}}) {
        SCOPED_TRACE(c.vol);
        setvoice(1, {mknote(1, 59, c.vol, 7)});
        putcurnote();
        expectpanel({"59", "B", "4", c.vol, 7, c.up, c.down});
    }
}

TEST_F(Panel, AnEmptyVoiceLeavesThePanelBlankAndTheDurationAsItWas)
{
    curdur = 12;
    dotted = TRUE;
    changecurnote();
    EXPECT_EQ(curdur, 12);
    EXPECT_EQ(dotted, TRUE);
    // With no text to draw, every pixel of each field must be 0, whatever its colour was before.
    EXPECT_TRUE(allof(59, 60, 72, 65, 0));
    EXPECT_TRUE(allof(59, 69, 72, 74, 0));
    EXPECT_TRUE(allof(59, 78, 72, 83, 0));
    EXPECT_TRUE(allof(105, 71, 108, 75, 0));
    EXPECT_TRUE(allof(202, 71, 225, 76, 0));
    expectpanel({"", "", "", -1, -1, UpGray, DownGray});
    // The buttons follow the kept duration: 12 is 8 + 4, so the 8 button at 184 and the dot.
    EXPECT_EQ(pressed(), (std::set<int>{184, 240}));
    EXPECT_TRUE(celshown(DeleteGray, 292, 91));
    EXPECT_TRUE(celshown(DupGray, 304, 91));
}

TEST_F(Panel, DurationButtonsByTheStoredDuration)
{
    struct durcase {
        uint16_t duration;
        char dot;
        std::set<int> down;
    };
    // The button is the largest power of two not above the duration, held at 128 for longer ones
    // and at 1 for 0. The dot shows when the next lower bit is set too: 96 = 64 + 32 has it, 40 =
    // 32 + 8 doesn't.
    const durcase cases[] = {
        {384, TRUE, {136, 240}},  // bit 7 of 384 counts as a dot
        {128, FALSE, {136}},
        {65535, TRUE, {136, 240}},
        {64, FALSE, {148}},
        {96, TRUE, {148, 240}},
        {40, FALSE, {160}},
        {2, FALSE, {208}},
        {3, TRUE, {208, 240}},
        {1, FALSE, {220}},
        {0, FALSE, {220}},
    };
    for (const durcase& c : cases) {
        SCOPED_TRACE(c.duration);
        noisescreen(c.duration);
        setvoice(3, {mknote(3, 10, 4, c.duration)});
        curvoice = 3;
        changecurnote();
        EXPECT_EQ(curdur, c.duration);
        EXPECT_EQ(dotted, c.dot);
        EXPECT_EQ(pressed(), c.down);
        EXPECT_EQ(celshown(N128Gray, 220, 91), c.dot == TRUE);
        // Only a duration of 1 grays the dot; 0 presses the same button at 220 but leaves the dot
        // available.
        EXPECT_EQ(celshown(DotGray, 240, 91), c.duration == 1);
    }
}

struct indexcase {
    const char* what;
    int notes;
    // Counted from 1; notes + 1 is the end position after the last note.
    uint16_t at;
    uint8_t head, left, right, end;
};

TEST_F(Panel, IndexBarByCursorPosition)
{
    // Head and left are gray at position 1, right only at the end position, so a lone note can
    // still step right. End is gray on the last note and in an empty voice, but active at the end
    // position.
    const indexcase cases[] = {
        {"empty voice", 0, 1, HeadGray, LeftGray, RightGray, EndGray},
        {"end of five", 5, 6, Head, Left, RightGray, End},
        {"last of five", 5, 5, Head, Left, Right, EndGray},
        {"first of five", 5, 1, HeadGray, LeftGray, Right, End},
        {"middle of five", 5, 3, Head, Left, Right, End},
        {"only note", 1, 1, HeadGray, LeftGray, Right, EndGray},
    };
    for (const indexcase& c : cases) {
        SCOPED_TRACE(c.what);
        noisescreen(c.at);
        setvoice(2, std::vector<sndtyp>(c.notes, mknote(2, 1, 1, 16)));
        // The cursor must be moved after the voice is filled and before putindex, which draws the
        // position it finds.
        movecursor(2, c.at);
        curvoice = 2;
        putindex();
        EXPECT_TRUE(showsonly(33, 98, 61, 102, 10, [&] { writenum(61, 98, c.at, 10); }));
        EXPECT_TRUE(showsonly(70, 98, 98, 102, 10, [&] { writenum(98, 98, c.notes, 10); }));
        // The fields were cleared over the noise before the numbers went in.
        EXPECT_TRUE(cleared(33, 98, 61, 102, 10));
        EXPECT_TRUE(cleared(70, 98, 98, 102, 10));
        EXPECT_TRUE(celshown(c.head, 11, 96));
        EXPECT_TRUE(celshown(c.left, 22, 96));
        EXPECT_TRUE(celshown(c.right, 103, 96));
        EXPECT_TRUE(celshown(c.end, 111, 96));
    }
}

}  // namespace
