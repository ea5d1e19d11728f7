// The voice rows: slots, heads and beams, marks, bar counts, highlights and
// the scroll arrows, drawn with the program's own icon images.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "editor/editor.h"
#include "editor/shell/noteedit.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "editor/screen/voicerow.h"
#include "graphics/cels.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "pixels.h"
#include "platform/platform.h"
#include "screenfix.h"

namespace {

// Rows start at y = 109, 136 and 163 for voices 1 to 3. Voices count from 1 here, while the arrays
// in ed.edit and ed.song count from 0.
int rowy(int voice)
{
    return 109 + 27 * (voice - 1);
}

// Slots 1 to 14 cover x = 20 to 299. What would be slot 0, and the space from 300 on, hold the
// scroll arrows.
int slotx(int k)
{
    return 20 * k;
}

class VoiceRow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test compares cels that were
        // not loaded.
        ASSERT_TRUE(loadart(BUILD_DIR));
        // The song, cursors and current voice are globals shared by the tests, so each test starts
        // from a reset song and a black screen.
        resetsong();
        clearscreen(0);
    }
    void TearDown() override { resetsong(); }
};

// The rest or end slot highlight: a blue frame, and inside it the white of
// the images turned pale yellow in the current voice only.
void expectframe(int voice, int k, bool current)
{
    const int x = slotx(k), y = rowy(voice);
    for (int i = 1; i <= 18; i++) {
        EXPECT_EQ(pget(x + i, y + 1), 1);
        EXPECT_EQ(pget(x + i, y + 22), 1);
    }
    for (int j = 1; j <= 22; j++) {
        EXPECT_EQ(pget(x + 1, y + j), 1);
        EXPECT_EQ(pget(x + 18, y + j), 1);
    }
    // The images' white must have been recoloured completely or not at all, so one colour has to
    // be absent and the other present. The count covers the 16 by 20 pixels inside the frame.
    int white = 0, yellow = 0;
    for (int j = 2; j <= 21; j++)
        for (int i = 2; i <= 17; i++) {
            white += pget(x + i, y + j) == 15;
            yellow += pget(x + i, y + j) == YELLOW1;
        }
    if (current) {
        EXPECT_EQ(white, 0);
        EXPECT_GT(yellow, 0);
    } else {
        EXPECT_EQ(yellow, 0);
        EXPECT_GT(white, 0);
    }
}

// The id box of a pitched note: blue border and the fill when highlighted,
// all white otherwise; the id itself in its volume's grey.
void expectidbox(int voice, int k, int id, int vol, bool highlighted, uint8_t fill)
{
    const int x = slotx(k), y = rowy(voice);
    // Volumes 0 to 5 give the even colours 30 down to 20, so the ink can't be mistaken for the
    // white 15 or the blue 1 around it.
    const uint8_t ink = static_cast<uint8_t>(30 - 2 * vol);
    const uint8_t border = highlighted ? 1 : 15;
    EXPECT_TRUE(allof(x + 4, y + 1, x + 16, y + 1, border));
    EXPECT_TRUE(allof(x + 4, y + 9, x + 16, y + 9, border));
    EXPECT_TRUE(allof(x + 4, y + 1, x + 4, y + 9, border));
    EXPECT_TRUE(allof(x + 16, y + 1, x + 16, y + 9, border));
    EXPECT_TRUE(showsonly(x + 5, y + 2, x + 15, y + 8, ink, [&] { writenum(x + 14, y + 3, id, ink); }));
    // Pixels in the ink were checked above against writenum's own drawing. What remains of the
    // interior must be plain fill, which also catches leftovers of an earlier number or colour.
    for (int j = 2; j <= 8; j++)
        for (int i = 5; i <= 15; i++)
            if (pget(x + i, y + j) != ink) {
                EXPECT_EQ(pget(x + i, y + j), fill) << "at " << x + i << "," << y + j;
            }
}

bool emptyslot(int voice, int k)
{
    return celshown(Line, slotx(k), rowy(voice) + 1) && celshown(Bar, slotx(k), rowy(voice) + 10);
}

// With no notes the end position is 1, so slot 1 carries the frame and the empty slots begin at 2.
TEST_F(VoiceRow, EmptyVoicesShowGreyArrowsEmptySlotsAndTheEndFramed)
{
    curvoice = 2;
    for (int8_t v = 1; v <= 3; v++)
        putvoice(v);
    for (int v = 1; v <= 3; v++) {
        SCOPED_TRACE(v);
        EXPECT_TRUE(celshown(BigLeftGray, 1, rowy(v) + 1));
        EXPECT_TRUE(celshown(BigRightGray, 304, rowy(v) + 1));
        for (int k = 2; k <= 14; k++)
            EXPECT_TRUE(emptyslot(v, k)) << "slot " << k;
        expectframe(v, 1, v == curvoice);
        // The row's top line runs unbroken across the 14 slots.
        EXPECT_TRUE(allof(20, rowy(v), 299, rowy(v), 15));
    }
}

TEST_F(VoiceRow, TwentyNotesFromTheFirstAndFromTheEnd)
{
    std::vector<sndtyp> notes;
    // Each id equals the note's index, so the number in a slot tells which note was drawn there.
    for (int id = 1; id <= 20; id++)
        notes.push_back(mknote(1, id, 5, 32));
    setvoice(1, notes);

    putvoice(1);
    EXPECT_TRUE(celshown(BigLeftGray, 1, 110));
    EXPECT_TRUE(celshown(BigRight, 304, 110));
    for (int k = 1; k <= 14; k++) {
        // Twenty notes overfill the 14 slots, which is why the right arrow is lit. A duration of
        // 32 has the Quart head, 10 rows below the row's top at 109.
        SCOPED_TRACE(k);
        EXPECT_TRUE(celshown(Quart, slotx(k), 119));
        expectidbox(1, k, k, 5, k == 1, k == 1 ? YELLOW1 : 15);
    }

    // Without clearing, heads left from the first drawing could hide a slot that putvoice failed
    // to redraw.
    clearscreen(0);
    // Index 21 is the end position, one past the last note. Making it the first shown as well puts
    // the end frame in slot 1 and leaves the other slots empty.
    movecursor(1, 21);
    ed.edit.pos[0] = 21;
    putvoice(1);
    EXPECT_TRUE(celshown(BigLeft, 1, 110));
    EXPECT_TRUE(celshown(BigRightGray, 304, 110));
    for (int k = 2; k <= 14; k++)
        EXPECT_TRUE(emptyslot(1, k)) << "slot " << k;
    expectframe(1, 1, true);
}

TEST_F(VoiceRow, ScrollArrowsFollowTheFirstShownNote)
{
    struct arrows {
        int notes, first;
        uint8_t left, right;
    };
    // The left arrow is lit when first is above 1, the right one while first is at most the number
    // of notes. So from note 20 of 20 the right arrow is still lit, as the row can move on until
    // the end position comes first; at 21 it turns grey.
    const arrows cases[] = {
        {0, 1, BigLeftGray, BigRightGray},
        {20, 1, BigLeftGray, BigRight},
        {20, 7, BigLeft, BigRight},
        {20, 20, BigLeft, BigRight},
        {20, 21, BigLeft, BigRightGray},
    };
    for (const arrows& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.notes << " notes from " << c.first);
        setvoice(3, std::vector<sndtyp>(c.notes, mknote(3, 40, 3, 16)));
        // The screen is not cleared between cases, so putvoice also has to paint over the arrows
        // of the case before.
        ed.edit.pos[2] = static_cast<uint16_t>(c.first);
        movecursor(3, static_cast<uint16_t>(c.first));
        putvoice(3);
        EXPECT_TRUE(celshown(c.left, 1, rowy(3) + 1));
        EXPECT_TRUE(celshown(c.right, 304, rowy(3) + 1));
    }
}

TEST_F(VoiceRow, HighlightOfANoteByCurrentVoice)
{
    for (int v = 1; v <= 3; v++)
        setvoice(v, {mknote(v, 12, 2, 32), mknote(v, 13, 4, 32)});
    curvoice = 2;
    for (int8_t v = 1; v <= 3; v++)
        putvoice(v);
    for (int v = 1; v <= 3; v++) {
        SCOPED_TRACE(v);
        // The blue border marks the cursor's note in each voice; the yellow fill appears in the
        // current voice alone.
        expectidbox(v, 1, 12, 2, true, v == curvoice ? YELLOW1 : 15);
        expectidbox(v, 2, 13, 4, false, 15);
    }
}

TEST_F(VoiceRow, HighlightOfARestByCurrentVoice)
{
    for (int v = 1; v <= 3; v++)
        setvoice(v, {mknote(v, REST, 0, 32), mknote(v, REST, 0, 32)});
    curvoice = 3;
    for (int8_t v = 1; v <= 3; v++)
        putvoice(v);
    for (int v = 1; v <= 3; v++) {
        SCOPED_TRACE(v);
        expectframe(v, 1, v == curvoice);
        // A rest's image starts at the row's top line, unlike a note's head, which sits 10 rows
        // lower.
        EXPECT_TRUE(celshown(Rest32, slotx(2), rowy(v)));
    }
}

TEST_F(VoiceRow, IdInkDarkensWithVolume)
{
    for (int vol = 0; vol <= 5; vol++) {
        SCOPED_TRACE(vol);
        clearscreen(0);
        putnote(1, 3, mknote(1, 59, vol, 32), 0, 0, 0, 1);
        const uint8_t ink = static_cast<uint8_t>(30 - 2 * vol);
        expectidbox(1, 3, 59, vol, false, 15);
        // The box check looks inside the id box; this one covers the whole slot, from x = 60 to
        // 79, so the ink may not turn up on the stem or head either.
        EXPECT_TRUE(showsonly(60, rowy(1), 79, rowy(1) + 22, ink, [&] { writenum(74, 112, 59, ink); }));
    }
}

// A mark changes exactly its pixels against the plain duration, to black.
struct markcase {
    int id;
    // Two durations that share a head. For example 48 is 32 and its half, which earns a dot, while
    // 40 is 32 and a quarter of it, which earns a plus. Duration 0 must look just like 1.
    uint16_t plain, marked;
    std::vector<pixel> mark;  // offsets from the slot's top-left
};

// A five-pixel cross centred on (dx + 1, dy + 2): plus(6, 9) is centred on (7, 11) and spans rows
// 10 to 12.
std::vector<pixel> plus(int dx, int dy)
{
    return {{dx + 1, dy + 1}, {dx, dy + 2}, {dx + 1, dy + 2}, {dx + 2, dy + 2}, {dx + 1, dy + 3}};
}

// For durations that exceed the dotted length too: 63 is 32 + 16 and 15 more, so it gets both
// marks. The list is taken by value, so the caller's stays unchanged.
std::vector<pixel> withdot(std::vector<pixel> marks, int dx, int dy)
{
    marks.emplace_back(dx, dy);
    return marks;
}

TEST_F(VoiceRow, DotsAndPlusMarksAgainstThePlainDuration)
{
    const markcase cases[] = {
        {30, 32, 48, {{14, 11}}},
        {30, 2, 3, {{14, 11}}},
        {30, 128, 192, {{14, 11}}},
        {30, 32, 40, plus(6, 9)},
        {30, 256, 300, plus(6, 9)},
        {30, 1, 0, {}},
        {REST, 8, 12, {{14, 15}}},
        {REST, 128, 192, {{14, 15}}},
        {REST, 32, 40, plus(13, 16)},
        {REST, 1, 0, {}},
    };
    const int x = slotx(5), y = rowy(2);
    for (const markcase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.id << ": " << c.plain << " / " << c.marked);
        clearscreen(0);
        putnote(2, 5, mknote(2, c.id, 3, c.plain), 0, 1, 1, 1);
        const std::vector<uint8_t> plain = snapshot();
        clearscreen(0);
        putnote(2, 5, mknote(2, c.id, 3, c.marked), 0, 1, 1, 1);
        std::set<pixel> expected;
        for (const pixel& p : c.mark) {
            expected.insert({x + p.first, y + p.second});
            EXPECT_EQ(pget(x + p.first, y + p.second), 0) << p.first << "," << p.second;
        }
        const std::vector<uint8_t> marked = snapshot();
        std::set<pixel> changed;
        for (int i = 0; i < 320 * 200; i++)
            if (plain[i] != marked[i])
                changed.insert({i % 320, i / 320});
        // Changes need only lie within the mark, not equal it: a mark pixel already black in the
        // plain image doesn't count as changed. The loop above has checked that each mark pixel
        // ends up black.
        for (const pixel& p : changed)
            EXPECT_TRUE(expected.count(p)) << "unexpected change at " << p.first << "," << p.second;
        if (!expected.empty()) {
            EXPECT_FALSE(changed.empty());
        }
    }
}

TEST_F(VoiceRow, BarCountsOfLongNotesAndRests)
{
    struct barcase {
        int id;
        uint16_t duration;
        uint8_t head;
        int headdy;
        int bars;  // 0: no count drawn
        std::vector<pixel> mark;
    };
    // The count is the duration divided by 128, rounded down: 300 gives 2 with 44 left over, shown
    // as a plus, and 192 gives 1 with half a bar left, shown as a dot. 65535, the largest
    // duration, gives 511. Below 128 no count is drawn.
    const barcase cases[] = {
        {7, 384, Bar, 10, 3, {}},
        {7, 300, Bar, 10, 2, plus(6, 9)},
        {7, 320, Bar, 10, 2, plus(6, 9)},
        {7, 192, Bar, 10, 1, {{14, 11}}},
        {7, 65535, Bar, 10, 511, plus(6, 9)},
        {7, 64, Half, 10, 0, {}},
        {7, 63, Quart, 10, 0, withdot(plus(6, 9), 14, 11)},
        {REST, 256, Rest128, 0, 2, {}},
        {REST, 320, Rest128, 0, 2, plus(13, 16)},
        {REST, 128 + 32, Rest128, 0, 1, plus(13, 16)},
        {REST, 12, Rest8, 0, 0, {{14, 15}}},
        {REST, 127, Rest64, 0, 0, withdot(plus(13, 16), 14, 15)},
    };
    const int x = slotx(9), y = rowy(1);
    for (const barcase& c : cases) {
        SCOPED_TRACE(c.duration);
        clearscreen(0);
        putnote(1, 9, mknote(1, c.id, 5, c.duration), 0, 0, 0, 1);
        // Notes count their bars in blue under the head, rests in light blue.
        const bool rest = c.id == REST;
        const uint8_t ink = rest ? 9 : 1;
        const int nx = x + (rest ? 11 : 17), ny = y + (rest ? 16 : 17);
        // With no bars this draws nothing, so the check below then expects none of the ink in the
        // lower part of the slot.
        const auto count = [&] {
            if (c.bars)
                writenum(nx, ny, c.bars, ink);
        };
        EXPECT_TRUE(showsonly(x, y + 10, x + 19, y + 22, ink, count));
        // The count and the marks lie over the head's image, so their pixels are gathered here and
        // passed to celshown as exceptions.
        std::vector<pixel> over = litby(count);
        for (const pixel& p : c.mark) {
            over.emplace_back(x + p.first, y + p.second);
            EXPECT_EQ(pget(x + p.first, y + p.second), 0);
        }
        EXPECT_TRUE(celshown(c.head, x, y + c.headdy, over));
    }
}

// Beam pieces of each shown slot: the left piece at the slot's left edge,
// the right one 11 pixels in, both 10 rows down over the short head.
struct beamcase {
    const char* what;
    std::vector<uint16_t> durations;
    uint16_t first;                         // pos
    std::vector<std::pair<int, int>> beams;  // (left, right) per shown slot
};

// The lower part of a slot with a short head (a quarter note for m = 5)
// and the given pieces; the dot pixel is left out of the comparison.
bool headwithpieces(int voice, int k, int left, int right)
{
    const int x = slotx(k), y = rowy(voice);
    // The expected slot is drawn on the real screen with the same cels, then the saved picture is
    // put back, so the caller can go on to the next slot of the same row.
    const std::vector<uint8_t> shown = snapshot();
    clearscreen(0);
    putcel(Line, x, y + 1);
    putcel(Quart, x, y + 10);
    if (left)
        putcel(static_cast<uint8_t>(RL1 + left - 1), x, y + 10);
    if (right)
        putcel(static_cast<uint8_t>(LL1 + right - 1), x + 11, y + 10);
    const std::vector<uint8_t> expected = snapshot();
    std::copy(shown.begin(), shown.end(), plat_framebuffer());
    // Comparing from row 10 down leaves out the id box in rows 1 to 9, so the highlight in slot 1
    // doesn't disturb the result.
    for (int j = y + 10; j <= y + 22; j++)
        for (int i = x; i <= x + 19; i++)
            if (!(i == x + 14 && j == y + 11) && shown[j * 320 + i] != expected[j * 320 + i])
                return false;
    return true;
}

TEST_F(VoiceRow, BeamPiecesJoinShortNotesWithinABeat)
{
    // A beat is 32 long and beams stay inside it. In 8 8 16 the notes start at 0, 8 and 16: the
    // two 8s join with piece 2, and the second 8 meets the 16 with piece 1, the piece of the
    // longer note. Four 16s split into two pairs, as the third starts a new beat at 32. With first
    // = 2 the slot 1 note still has a left piece, because its partner scrolled out of view counts.
    const beamcase cases[] = {
        {"8 8 16 from a beat", {8, 8, 16}, 1, {{0, 2}, {2, 1}, {1, 0}}},
        {"16 4 4 8", {16, 4, 4, 8}, 1, {{0, 1}, {1, 3}, {3, 2}, {2, 0}}},
        {"equal neighbours give theirs", {8, 4, 8, 4, 8}, 1, {{0, 2}, {2, 3}, {2, 2}, {2, 3}, {2, 0}}},
        {"a beat note next to them draws no joining piece", {16, 32, 8, 8}, 1, {{0, 1}, {0, 0}, {0, 2}, {2, 0}}},
        {"a dotted beat before", {48, 8, 8}, 1, {{0, 0}, {0, 2}, {2, 0}}},
        {"the walk before the row counts", {8, 8, 8, 8}, 2, {{2, 2}, {2, 2}, {2, 0}}},
        {"sixteenths in two beats", {16, 16, 16, 16}, 1, {{0, 1}, {1, 0}, {0, 1}, {1, 0}}},
        {"a 1/128 note after the last", {31, 1}, 2, {{5, 0}}},
        {"duration 0 is a 1/128 note", {8, 0, 8, 16}, 1, {{0, 2}, {2, 5}, {2, 1}, {1, 0}}},
    };
    for (const beamcase& c : cases) {
        SCOPED_TRACE(c.what);
        clearscreen(0);
        std::vector<sndtyp> notes;
        for (uint16_t d : c.durations)
            notes.push_back(mknote(2, 20, 5, d));
        setvoice(2, notes);
        ed.edit.pos[1] = c.first;
        movecursor(2, c.first);
        putvoice(2);
        for (size_t k = 1; k <= c.beams.size(); k++)
            EXPECT_TRUE(headwithpieces(2, static_cast<int>(k), c.beams[k - 1].first, c.beams[k - 1].second))
                << "slot " << k;
    }
}

// Moving the highlight with putvoicenote leaves the slot as a freshly drawn
// row shows it.
struct movecase {
    const char* what;
    int id;                // of both notes; REST for rests
    // The voice holds two notes, so 3 is the end position.
    uint16_t from, to;     // cursor index before and after
    int curfrom, curto;    // current voice before and after
};

TEST_F(VoiceRow, MovingTheHighlightMatchesAFreshRow)
{
    const movecase cases[] = {
        {"note to note", 17, 1, 2, 2, 2},
        {"rest to rest", REST, 1, 2, 2, 2},
        {"note to the end", 17, 2, 3, 2, 2},
        {"rest to the end", REST, 2, 3, 2, 2},
        {"the end to a rest", REST, 3, 2, 2, 2},
        {"voice no longer current on a note", 17, 1, 1, 2, 1},
        {"voice no longer current on a rest", REST, 1, 1, 2, 3},
        {"voice no longer current at the end", REST, 3, 3, 2, 1},
        {"voice made current at the end", 17, 3, 3, 1, 2},
    };
    for (const movecase& c : cases) {
        SCOPED_TRACE(c.what);
        setvoice(2, {mknote(2, c.id, 4, 16), mknote(2, c.id, 4, 16)});
        curvoice = static_cast<char>(c.curfrom);
        movecursor(2, c.from);
        clearscreen(0);
        putvoice(2);
        // The old highlight is removed while the cursor and current voice still have their old
        // values: putvoicenote is given just the voice and works at its cursor. Moving first would
        // leave the old slot highlighted.
        putvoicenote(2, 0);
        movecursor(2, c.to);
        curvoice = static_cast<char>(c.curto);
        putvoicenote(2, 1);
        const std::string moved = screenhash();
        // The hash covers the whole screen, so the reference row must also start from black.
        clearscreen(0);
        putvoice(2);
        EXPECT_EQ(moved, screenhash());
    }
}

TEST_F(VoiceRow, ANewVolumeShowsInTheHighlightedNote)
{
    setvoice(1, {mknote(1, 44, 5, 32)});
    putvoice(1);
    // The note stores an attenuation, not the 0 to 5 volume, hence the conversion. It is written
    // straight into the note under voice 1's cursor.
    ed.edit.curnote[0]->data.volume = voltoatten(1, 1);
    // No call removes the highlight first, so this one must paint over the old digits in colour 20
    // before the new ones in 28 can pass the box check.
    putvoicenote(1, 1);
    expectidbox(1, 1, 44, 1, true, YELLOW1);
}
}  // namespace
