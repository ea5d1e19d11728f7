// Moving the cursor, the current voice and the rows: where the cursor and
// the window land, what the index bar, the panel and the icons then show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/shell/commands.h"
#include "editor/shell/noteedit.h"
#include "editor/screen/panel.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "editor/screen/voicerow.h"
#include "graphics/cels.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "logevents.h"
#include "pixels.h"
#include "platform/headless/scripting.h"
#include "screenfix.h"
#include "soundlog.h"

namespace {

int rowy(int voice)
{
    return 109 + 27 * (voice - 1);
}

// Note k (1-based) of a voice has id k and lasts 10 + k ticks, so that the
// row and the panel tell the notes apart.
uint16_t durof(int k)
{
    return static_cast<uint16_t>(10 + k);
}

void fill(int voice, int count)
{
    std::vector<sndtyp> ns;
    for (int k = 1; k <= count; k++)
        ns.push_back(mknote(voice, k, 5, durof(k)));
    setvoice(voice, ns);
}

// The voice's cursor and window, its current note being note curi.
void place(int voice, uint16_t p, uint16_t i)
{
    movecursor(voice, i);
    ed.edit.pos[voice - 1] = p;
}

class Navigate : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadart(BUILD_DIR));
        headless_reset();
        resetsong();
        inpt = 0;
        clearscreen(0);
        headless_script("move 0 0\n");
        putcur();
        ASSERT_EQ(x, 0);
    }
    void TearDown() override
    {
        resetsong();
        inpt = 0;
    }

    // What the editor shows before the command: the rows and the panels.
    // A fresh log, and the left button held down with the pointer in the
    // top-left corner.
    static void holddown()
    {
        headless_reset();
        headless_script("move 0 0\ndown\n");
        for (int i = 0; i < 10 && !headless_script_used(); i++)
            putcur();
        ASSERT_EQ(left, 1);
    }

    static void drawn()
    {
        for (int8_t v = 1; v <= 3; v++)
            putvoice(v);
        putindex();
        changecurnote();
    }
};

// The cursor of a voice is consistent: curnote is note curi, null at the end.
void expectcursor(int voice)
{
    const int v = voice - 1;
    nodeptr n = ed.song.voicehead[v];
    for (int k = 1; k < ed.edit.curi[v]; k++)
        n = n->next;
    EXPECT_EQ(ed.edit.curnote[v], n);
}

// Slot k of a voice carries the cursor mark: the blue border of a note's id
// box, or the blue frame of a rest or the end position.
bool marked(int voice, int k)
{
    const int X = 20 * k, Y = rowy(voice);
    const bool idbox = pget(X + 4, Y + 1) == 1 && pget(X + 16, Y + 9) == 1;
    const bool frame = pget(X + 1, Y + 12) == 1 && pget(X + 18, Y + 22) == 1;
    return idbox || frame;
}

// Slot k of voice 1 shows the note with this id (volume 5).
bool slotid(int voice, int k, int id)
{
    const int X = 20 * k, Y = rowy(voice);
    return showsonly(X + 5, Y + 2, X + 15, Y + 8, 20, [&] { writenum(X + 14, Y + 3, id, 20); });
}

bool indexshows(int i, int count)
{
    return showsonly(30, 97, 100, 103, 10, [&] {
        writenum(61, 98, i, 10);
        writenum(98, 98, count, 10);
    });
}

TEST_F(Navigate, CursorMovesKeepItInsideTheRow)
{
    struct movecase {
        const char* what;
        int count;
        uint16_t pos, curi;
        command op;
        uint16_t toi, topos;
        uint8_t head, leftcel, rightcel, end;
    };
    const movecase cases[] = {
        {"previous from the end position", 5, 1, 6, command::prevnote, 5, 1, Head, Left, Right, EndGray},
        {"previous from the first shown, pos 15", 20, 15, 15, command::prevnote, 14, 1, Head, Left, Right, End},
        {"previous from the first shown, pos 20", 20, 20, 20, command::prevnote, 19, 6, Head, Left, Right, End},
        {"previous onto the first shown slot", 20, 5, 6, command::prevnote, 5, 5, Head, Left, Right, End},
        {"previous to the first note", 15, 2, 2, command::prevnote, 1, 1, HeadGray, LeftGray, Right, End},
        {"next from the last shown slot", 15, 1, 14, command::nextnote, 15, 15, Head, Left, Right, EndGray},
        {"next from slot 14 of 30", 30, 14, 27, command::nextnote, 28, 28, Head, Left, Right, End},
        {"next onto the last shown slot", 30, 1, 13, command::nextnote, 14, 1, Head, Left, Right, End},
        {"next inside the row", 30, 1, 3, command::nextnote, 4, 1, Head, Left, Right, End},
        {"next to the end position", 5, 1, 5, command::nextnote, 6, 1, Head, Left, RightGray, End},
        {"last of 30", 30, 1, 1, command::lastnote, 30, 18, Head, Left, Right, EndGray},
        {"last of 5", 5, 1, 2, command::lastnote, 5, 1, Head, Left, Right, EndGray},
        {"last of 1 from the end position", 1, 1, 2, command::lastnote, 1, 1, HeadGray, LeftGray, Right, EndGray},
        {"first from the end of 30", 30, 18, 31, command::firstnote, 1, 1, HeadGray, LeftGray, Right, End},
    };
    for (const movecase& c : cases) {
        SCOPED_TRACE(c.what);
        headless_reset();
        resetsong();
        clearscreen(0);
        fill(1, c.count);
        place(1, c.pos, c.curi);
        drawn();
        curdur = 77;  // the duration taken over from the note landed on
        inpt = 3;
        perform(c.op);
        EXPECT_EQ(ed.edit.curi[0], c.toi);
        EXPECT_EQ(ed.edit.pos[0], c.topos);
        expectcursor(1);
        EXPECT_EQ(inpt, 0);
        EXPECT_EQ(curdur, ed.edit.curnote[0] ? durof(c.toi) : 77);
        EXPECT_TRUE(marked(1, c.toi - c.topos + 1));
        if (c.topos <= c.count) {
            EXPECT_TRUE(slotid(1, 1, c.topos));
        }
        EXPECT_TRUE(indexshows(c.toi, c.count));
        EXPECT_TRUE(celshown(c.head, 11, 96));
        EXPECT_TRUE(celshown(c.leftcel, 22, 96));
        EXPECT_TRUE(celshown(c.rightcel, 103, 96));
        EXPECT_TRUE(celshown(c.end, 111, 96));
        // The old mark is gone where its slot is still shown.
        if (c.curi >= c.topos && c.curi <= c.topos + 13) {
            EXPECT_FALSE(marked(1, c.curi - c.topos + 1));
        }
        // Keys neither wait nor pause.
        EXPECT_EQ(delays(headless_log_lines()), 0);
    }
}

TEST_F(Navigate, PreviousAndNextIconsPauseAndRepeatWhileHeld)
{
    fill(1, 5);
    place(1, 1, 3);
    drawn();
    for (const command op : {command::prevnote, command::nextnote, command::nextnote}) {
        holddown();
        perform(op, {true});
        // The button is still down: the next pass runs the command again.
        EXPECT_EQ(left, 1);
        const std::vector<std::string> log = logevents(headless_log_lines());
        EXPECT_EQ(std::count(log.begin(), log.end(), "delay 100"), 1);
        EXPECT_EQ(delays(headless_log_lines()), 1);
    }
    EXPECT_EQ(ed.edit.curi[0], 4);
}

TEST_F(Navigate, IconsThatWaitLeaveTheButtonReleased)
{
    struct waitcase {
        const char* what;
        command op;
    };
    const waitcase cases[] = {{"first", command::firstnote}, {"last", command::lastnote}, {"next voice", command::nextvoice}};
    for (const waitcase& c : cases) {
        SCOPED_TRACE(c.what);
        resetsong();
        fill(1, 5);
        place(1, 1, 3);
        drawn();
        holddown();
        headless_script("hold 3\nup\n");
        perform(c.op, {true});
        EXPECT_EQ(left, 0);
        EXPECT_TRUE(headless_script_used());
        EXPECT_EQ(delays(headless_log_lines()), 0);
    }
}

TEST_F(Navigate, VoiceSelectorChangesTheVoiceThePanelShows)
{
    struct voicecase {
        int from;
        command op;
        int to;
        uint8_t up, down;
    };
    const voicecase cases[] = {
        {1, command::nextvoice, 2, Up, Down},
        {2, command::nextvoice, 3, UpGray, Down},
        {3, command::prevvoice, 2, Up, Down},
        {2, command::prevvoice, 1, Up, DownGray},
    };
    for (const voicecase& c : cases) {
        SCOPED_TRACE(c.from);
        resetsong();
        clearscreen(0);
        // Voice v holds v + 2 notes, its cursor on note v.
        for (int v = 1; v <= 3; v++) {
            fill(v, v + 2);
            place(v, 1, static_cast<uint16_t>(v));
        }
        curvoice = static_cast<char>(c.from);
        drawn();
        inpt = 1;
        perform(c.op);
        EXPECT_EQ(curvoice, c.to);
        EXPECT_EQ(inpt, 0);
        EXPECT_TRUE(celshown(c.up, 281, 66));
        EXPECT_TRUE(celshown(c.down, 281, 73));
        EXPECT_TRUE(showsonly(270, 70, 278, 76, 10, [&] { writenum(276, 71, c.to, 10); }));
        EXPECT_TRUE(indexshows(c.to, c.to + 2));
        EXPECT_EQ(curdur, durof(c.to));
        // Both voices keep their cursors; the voice left is marked as one
        // that is not current (white id box), the new one pale yellow.
        for (int v = 1; v <= 3; v++)
            EXPECT_EQ(ed.edit.curi[v - 1], v);
        EXPECT_TRUE(marked(c.from, c.from));
        EXPECT_EQ(pget(20 * c.from + 5, rowy(c.from) + 2), 15);
        EXPECT_TRUE(marked(c.to, c.to));
        EXPECT_EQ(pget(20 * c.to + 5, rowy(c.to) + 2), YELLOW1);
    }
}

TEST_F(Navigate, ScrollingARowTakesItsCursorAlong)
{
    struct scrollcase {
        const char* what;
        int voice;
        uint16_t pos, curi;
        command op;
        uint16_t topos, toi;
        uint8_t leftarrow, rightarrow;
    };
    const scrollcase cases[] = {
        {"right with the cursor in slot 1", 2, 1, 1, command::scrollright, 2, 2, BigLeft, BigRight},
        {"right with the cursor inside", 1, 3, 10, command::scrollright, 4, 10, BigLeft, BigRight},
        {"right onto the end position", 3, 20, 20, command::scrollright, 21, 21, BigLeft, BigRightGray},
        {"left with the cursor in slot 14", 3, 5, 18, command::scrollleft, 4, 17, BigLeft, BigRight},
        {"left to the start", 1, 2, 2, command::scrollleft, 1, 2, BigLeftGray, BigRight},
    };
    // From the arrow, and from a notch of the wheel, which presses nothing.
    for (const bool icon : {true, false}) {
        for (const scrollcase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (icon ? " (arrow)" : " (wheel)"));
            resetsong();
            clearscreen(0);
            for (int v = 1; v <= 3; v++)
                fill(v, 20);
            place(1, 1, 4);
            place(c.voice, c.pos, c.curi);
            drawn();
            curdur = 77;
            inpt = 2;
            perform(c.op, {icon, c.voice});
            EXPECT_EQ(ed.edit.pos[c.voice - 1], c.topos);
            EXPECT_EQ(ed.edit.curi[c.voice - 1], c.toi);
            expectcursor(c.voice);
            EXPECT_EQ(curvoice, 1);
            EXPECT_EQ(inpt, 0);
            EXPECT_TRUE(celshown(c.leftarrow, 1, rowy(c.voice) + 1));
            EXPECT_TRUE(celshown(c.rightarrow, 304, rowy(c.voice) + 1));
            EXPECT_TRUE(marked(c.voice, c.toi - c.topos + 1));
            if (c.topos <= 20) {
                EXPECT_TRUE(slotid(c.voice, 1, c.topos));
            }
            // The panel still describes the current voice.
            EXPECT_TRUE(indexshows(ed.edit.curi[0], 20));
        }
    }
}

TEST_F(Navigate, SelectingASlotMovesTheCursorAndMaybeTheVoice)
{
    struct slotcase {
        const char* what;
        int voice, slot;
        uint16_t toi;
        uint8_t up, down;
    };
    // Voice 1: 20 notes shown from 3, cursor on 5; voice 2: 3 notes, cursor
    // on 1; voice 3: 3 notes, cursor on 3.
    const slotcase cases[] = {
        {"end position of another voice", 2, 4, 4, Up, Down},
        {"first note of voice 3", 3, 1, 1, UpGray, Down},
        {"forward in the same voice", 1, 5, 7, Up, DownGray},
        {"back in the same voice", 1, 1, 3, Up, DownGray},
    };
    for (const slotcase& c : cases) {
        SCOPED_TRACE(c.what);
        resetsong();
        clearscreen(0);
        fill(1, 20);
        fill(2, 3);
        fill(3, 3);
        place(1, 3, 5);
        place(3, 1, 3);
        drawn();
        curdur = 77;
        inpt = 5;
        holddown();
        headless_script("up\n");
        perform(command::selectslot, {true, c.voice, c.slot});
        EXPECT_EQ(left, 0);
        EXPECT_EQ(curvoice, c.voice);
        EXPECT_EQ(ed.edit.curi[c.voice - 1], c.toi);
        expectcursor(c.voice);
        EXPECT_EQ(inpt, 0);
        const int count = ed.song.maxi[c.voice - 1];
        EXPECT_TRUE(indexshows(c.toi, count));
        EXPECT_EQ(curdur, c.toi <= count ? durof(c.toi) : 77);
        EXPECT_TRUE(marked(c.voice, c.slot));
        if (c.voice != 1) {
            EXPECT_TRUE(celshown(c.up, 281, 66));
            EXPECT_TRUE(celshown(c.down, 281, 73));
            EXPECT_TRUE(showsonly(270, 70, 278, 76, 10, [&] { writenum(276, 71, c.voice, 10); }));
            // Voice 1 keeps its cursor, marked as a voice not current.
            EXPECT_EQ(ed.edit.curi[0], 5);
            EXPECT_TRUE(marked(1, 3));
            EXPECT_EQ(pget(20 * 3 + 5, rowy(1) + 2), 15);
        }
    }
}

}  // namespace
