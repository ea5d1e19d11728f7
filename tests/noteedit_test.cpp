// Editing the current note: digits, the panel's fields, volume and octave
// steps, the duration keys, rests, deletion and duplication, checked in the
// bytes the writer saves, in what is heard and on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <algorithm>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/shell/navigate.h"
#include "editor/shell/commands.h"
#include "editor/shell/noteedit.h"
#include "editor/screen/panel.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "editor/song/soundfile.h"
#include "editor/screen/voicerow.h"
#include "graphics/cels.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "pixels.h"
#include "platform/headless/scripting.h"
#include "savedsong.h"
#include "screenfix.h"
#include "soundlog.h"

namespace {

using notes = std::vector<sndtyp>;

// The defaults, volume 5 and duration 32, are also what a digit typed on an empty voice of a fresh
// song gives, so note(42) alone can stand for the expected result of typing 42.
sndtyp note(int id, int vol = 5, uint16_t dur = 32)
{
    return mknote(1, id, vol, dur);
}

// A rest is compared with volume 0, so a rest that kept the volume of the note it replaced would
// fail the comparison.
sndtyp rest(uint16_t dur)
{
    return mknote(1, REST, 0, dur);
}

// The song, the pending digit inpt and the current duration are globals that outlive a test. SetUp
// therefore starts from an empty song and a cleared screen, and TearDown resets the song and inpt
// again for whatever test runs next.
class NoteEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadart(BUILD_DIR));
        headless_reset();
        resetsong();
        inpt = 0;
        clearscreen(0);
        // The pointer rests in the top-left corner, away from all the
        // editing draws.
        headless_script("move 0 0\n");
        // The scripted move is only queued until putcur() reads it; the two checks after it make
        // sure the pointer really arrived.
        putcur();
        ASSERT_EQ(x, 0);
        ASSERT_EQ(y, 0);
    }
    void TearDown() override
    {
        resetsong();
        inpt = 0;
    }

    // Voice 1 holds the notes, its cursor on index at.
    static void start(const notes& ns, uint16_t at)
    {
        // The notes go in before the cursor moves, since indices refer to them. They count from 1,
        // and at may be one past the last note: that is the end position, where there is no
        // current note.
        setvoice(1, ns);
        movecursor(1, at);
    }
};

// Digits and cursor keys: '0'..'9' a digit, '>' Next note, '<' Previous note.
void press(const std::string& keys)
{
    // Whatever is not an arrow is taken as a digit without a check, so keys must hold nothing
    // else.
    for (char k : keys) {
        if (k == '>')
            perform(command::nextnote);
        else if (k == '<')
            perform(command::prevnote);
        else
            perform(command::digit, {false, 0, k - '0'});
    }
}

// The rectangle shows, in colour, exactly what draw() writes there.
bool shows(int x1, int y1, int x2, int y2, uint8_t colour, const std::function<void()>& draw)
{
    return showsonly(x1, y1, x2, y2, colour, draw);
}

bool notsavedshown()
{
    return shows(240, 190, 319, 199, 4, [] { writexy(245, 192, "File not saved.", 4); });
}

// The panel's note id field shows text in its light red.
bool panelid(const std::string& text)
{
    // Empty text makes the draw write nothing, so panelid("") demands a field without any light
    // red pixel.
    return shows(57, 59, 74, 66, 12, [&] { writeheb(72, 60, text.c_str(), 12); });
}

TEST_F(NoteEdit, DigitsSetTheIdOfTheCurrentNoteAndAreHeard)
{
    struct digitcase {
        const char* what;
        notes song;
        uint16_t at;
        std::string keys;
        notes expect;
        int pending;  // inpt afterwards
    };
    // A digit is set at once and also kept as a possible tens digit, but only if it is 1 to 5,
    // since ids end at 59. So 4 then 2 gives 4 * 10 + 2 = 42 and leaves nothing pending, while
    // after 7 the 8 stands alone. In "1>5" the move clears the 1, so the second note becomes 5 and
    // not 15.
    const digitcase cases[] = {
        {"4 then 2 on an empty voice", {}, 1, "42", {note(42)}, 0},
        {"a second digit after 7 starts anew", {}, 1, "78", {note(8)}, 0},
        {"0 leaves nothing pending", {}, 1, "0", {note(0)}, 0},
        {"5 may be a tens digit", {}, 1, "5", {note(5)}, 5},
        {"moving drops the pending 1", {note(30, 3), note(31, 2)}, 1, "1>5", {note(1, 3), note(5, 2)}, 5},
        {"a rest becomes a note of volume 5", {rest(24)}, 1, "59", {note(59, 5, 24)}, 0},
        {"appended at the end position", {note(30)}, 2, "9", {note(30), note(9)}, 0},
    };
    for (const digitcase& c : cases) {
        SCOPED_TRACE(c.what);
        headless_reset();
        resetsong();
        // Set by hand so that a digit left pending by the case before cannot become the tens digit
        // of this one.
        inpt = 0;
        start(c.song, c.at);
        press(c.keys);
        EXPECT_EQ(savedsong()[0], c.expect);
        EXPECT_EQ(inpt, c.pending);
        EXPECT_EQ(ed.file.saved, FALSE);
        // Every digit is heard for 240 ms.
        const std::vector<tone> heard = tones(headless_log_lines());
        // A move makes no sound, so the '>' keys are taken off the count. The '<' keys are not, so
        // a case using them would need the same treatment.
        EXPECT_EQ(heard.size(), c.keys.size() - std::count(c.keys.begin(), c.keys.end(), '>'));
        for (const tone& t : heard)
            EXPECT_EQ(t.length, 240u);
    }
}

TEST_F(NoteEdit, TypedIdIsShownInThePanelTheRowAndTheIndex)
{
    press("42");
    // Two tones, because the 4 already changes the note and sounds before the 2 turns it into 42.
    const std::vector<tone> heard = tones(headless_log_lines());
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].hz, 146u);   // id 4, divisor 700
    EXPECT_EQ(heard[1].hz, 1313u);  // id 42, divisor 78
    EXPECT_TRUE(panelid("42"));
    EXPECT_TRUE(notsavedshown());
    // Index 1 of 1.
    EXPECT_TRUE(shows(30, 97, 100, 103, 10, [] {
        writenum(61, 98, 1, 10);
        writenum(98, 98, 1, 10);
    }));
    // Slot 1 of voice 1: the current note's id box, pale yellow, with 42 at volume 5.
    EXPECT_EQ(pget(24, 110), 1);
    // One pixel further in than the frame corner checked before it, so the pair fixes both the
    // place of the box and its fill.
    EXPECT_EQ(pget(25, 111), YELLOW1);
    EXPECT_TRUE(shows(25, 111, 35, 117, 20, [] { writenum(34, 112, 42, 20); }));
}

TEST_F(NoteEdit, FieldsTakeOnlyValidEntries)
{
    struct fieldcase {
        const char* what;
        command field;
        notes song;
        std::string script;
        notes expect;
    };
    // A refused entry leaves the field open, so one script can try several bad values before the
    // one that is taken. Names keep the octave and octaves keep the name: id 26 is 2 * 12 + 2, so
    // c# gives 2 * 12 + 1 = 25 and b gives 2 * 12 + 11 = 35; id 45 is 3 * 12 + 9, so octave 0
    // gives 9. Durations run from 1 to 65535.
    const fieldcase cases[] = {
        {"id: 60, -3 and Esc refused, empty is 0", command::idfield, {},
         "type 60\nkey enter\ntype -3\nkey enter\nkey esc\nkey enter\n", {note(0)}},
        {"id of a note keeps its volume", command::idfield, {note(10, 3)}, "type 42\nkey enter\n", {note(42, 3)}},
        {"id on a rest gives volume 5", command::idfield, {rest(24)}, "type 12\nkey enter\n", {note(12, 5, 24)}},
        {"name c#", command::notefield, {note(26)}, "type c#\nkey enter\n", {note(25)}},
        {"name C#", command::notefield, {note(26)}, "type C#\nkey enter\n", {note(25)}},
        {"name H, Db and Esc refused", command::notefield, {note(26)},
         "type H\nkey enter\ntype Db\nkey enter\nkey esc\ntype b\nkey enter\n", {note(35)}},
        {"octave 5 and -1 refused; B of octave 4 is 59", command::octfield, {note(11)},
         "type 5\nkey enter\ntype -1\nkey enter\ntype 4\nkey enter\n", {note(59)}},
        {"octave 0 keeps the name", command::octfield, {note(45, 2)}, "type 0\nkey enter\n", {note(9, 2)}},
        {"duration 0 and 65536 refused", command::durfield, {note(20)},
         "type 0\nkey enter\ntype 65536\nkey enter\ntype 65535\nkey enter\n", {note(20, 5, 65535)}},
        {"duration of a rest", command::durfield, {rest(24)}, "type 40\nkey enter\n", {rest(40)}},
    };
    for (const fieldcase& c : cases) {
        SCOPED_TRACE(c.what);
        headless_reset();
        resetsong();
        start(c.song, 1);
        // A pending digit is planted so that the check for 0 below proves the field drops it.
        inpt = 3;
        // Queued before the command, because the field reads its keys while perform() is still
        // running.
        headless_script(c.script);
        perform(c.field);
        // Keys left over would mean that the field closed early, on an entry it should have
        // refused.
        EXPECT_TRUE(headless_script_used());
        EXPECT_EQ(savedsong()[0], c.expect);
        EXPECT_EQ(inpt, 0);
        EXPECT_EQ(ed.file.saved, FALSE);
        EXPECT_TRUE(notsavedshown());
    }
}

TEST_F(NoteEdit, FieldsLeaveWhatWasTypedAndTheDurationFollows)
{
    // Id 26 lies in octave 2, so typing c# leads to id 25.
    start({note(26)}, 1);
    headless_script("type c#\nkey enter\n");
    noteentry();
    // The name stays as typed, in lower case; the id field shows the new id.
    for (const auto& p : litby([] { writexy(59, 69, "c#", 12); }))
        EXPECT_EQ(pget(p.first, p.second), 12);
    EXPECT_TRUE(panelid("25"));

    // The dotted flag is worked out from the number typed: 48 is 32 and its half, 16, so it counts
    // as dotted. The 40 typed later is no such sum and clears the flag again.
    headless_script("type 48\nkey enter\n");
    durentry();
    EXPECT_EQ(curdur, 48);
    EXPECT_EQ(dotted, TRUE);
    EXPECT_TRUE(shows(200, 70, 227, 77, 12, [] { writenum(225, 71, 48, 12); }));

    headless_script("type 40\nkey enter\n");
    durentry();
    EXPECT_EQ(curdur, 40);
    EXPECT_EQ(dotted, FALSE);
}

TEST_F(NoteEdit, VolumeStepsKeepTheNote)
{
    struct volcase {
        int from;
        command step;
        int to;
        // The frames the two arrows must show after the step: the up arrow is gray at volume 5,
        // the down arrow at volume 0, and in between both are active.
        uint8_t up, down;
    };
    const volcase cases[] = {
        {1, command::voldown, 0, Up, DownGray},
        {0, command::volup, 1, Up, Down},
        {4, command::volup, 5, UpGray, Down},
        {5, command::voldown, 4, Up, Down},
    };
    for (const volcase& c : cases) {
        SCOPED_TRACE(c.from);
        resetsong();
        start({note(30, c.from)}, 1);
        // Stepping the volume must also drop a pending digit, so one is planted here.
        inpt = 2;
        perform(c.step);
        EXPECT_EQ(savedsong()[0], notes{note(30, c.to)});
        EXPECT_EQ(tvol, c.to);
        EXPECT_EQ(inpt, 0);
        EXPECT_TRUE(celshown(c.up, 113, 66));
        EXPECT_TRUE(celshown(c.down, 113, 73));
        EXPECT_TRUE(shows(105, 71, 108, 75, 12, [&] { writenum(108, 71, c.to, 12); }));
        EXPECT_TRUE(notsavedshown());
    }
}

TEST_F(NoteEdit, OctaveKeysMoveTwelveIdsAndSoundTheNote)
{
    struct octcase {
        int from;
        command step;
        int to;
    };
    // The cases reach both ends of the range, 47 + 12 = 59 and 12 - 12 = 0. Volume 4 and duration
    // 16 differ from the defaults of note(), so a step that rebuilt the note instead of moving it
    // would show.
    const octcase cases[] = {{47, command::octup, 59}, {12, command::octdown, 0}, {30, command::octup, 42}, {59, command::octdown, 47}};
    for (const octcase& c : cases) {
        SCOPED_TRACE(c.from);
        headless_reset();
        resetsong();
        start({note(c.from, 4, 16)}, 1);
        perform(c.step);
        EXPECT_EQ(savedsong()[0], notes{note(c.to, 4, 16)});
        EXPECT_TRUE(panelid(std::to_string(c.to)));
        // Whole division gives the octave: 59 / 12 is 4, and id 0 is in octave 0.
        EXPECT_TRUE(shows(57, 77, 74, 84, 12, [&] { writenum(72, 78, c.to / 12, 12); }));
        const std::vector<tone> heard = tones(headless_log_lines());
        ASSERT_EQ(heard.size(), 1u);
        // The length is fixed and does not follow the note's own duration of 16.
        EXPECT_EQ(heard[0].length, 240u);
    }
}

TEST_F(NoteEdit, DurationKeysChangeTheCurrentDurationAndNote)
{
    struct durcase {
        const char* what;
        uint16_t from;
        char dot;
        command step;
        uint16_t to;
        char dotafter;
    };
    // Dotting adds half, 32 + 16 = 48, and undotting takes a third away, 48 - 16 = 32. Halving and
    // doubling leave the dot as it was: 48 becomes 24, still dotted, as 16 + 8.
    const durcase cases[] = {
        {"dot 32", 32, FALSE, command::dot, 48, TRUE},
        {"undot 48", 48, TRUE, command::dot, 32, FALSE},
        {"dot 2", 2, FALSE, command::dot, 3, TRUE},
        {"undot 3", 3, TRUE, command::dot, 2, FALSE},
        {"halve 48", 48, TRUE, command::halve, 24, TRUE},
        {"halve 2", 2, FALSE, command::halve, 1, FALSE},
        {"double 4096", 4096, FALSE, command::twice, 8192, FALSE},
        {"double 6144", 6144, TRUE, command::twice, 12288, TRUE},
    };
    for (const durcase& c : cases) {
        SCOPED_TRACE(c.what);
        // With a current note, the note takes the new duration.
        resetsong();
        start({note(20, 5, c.from)}, 1);
        // Set after start(), so that the values of the case hold whatever the cursor move leaves
        // in them.
        curdur = c.from;
        dotted = c.dot;
        perform(c.step);
        EXPECT_EQ(curdur, c.to);
        EXPECT_EQ(dotted, c.dotafter);
        EXPECT_EQ(savedsong()[0], notes{note(20, 5, c.to)});
        EXPECT_EQ(ed.file.saved, FALSE);

        // At the end position only the current duration changes.
        resetsong();
        // Duration 7 is neither a starting value nor a result in the table, so a change written to
        // this note by mistake cannot go unnoticed.
        start({note(20, 5, 7)}, 2);
        curdur = c.from;
        dotted = c.dot;
        perform(c.step);
        EXPECT_EQ(curdur, c.to);
        EXPECT_EQ(dotted, c.dotafter);
        EXPECT_EQ(savedsong()[0], notes{note(20, 5, 7)});
        // With no note changed, the song still counts as saved.
        EXPECT_EQ(ed.file.saved, TRUE);
    }
}

TEST_F(NoteEdit, HalvingStopsAtTheSmallestValue)
{
    struct halvecase {
        uint16_t dur;
        char dot;
        bool can;
    };
    // An undotted value stops at 1 and a dotted one at 3, whose half is not a whole number; 6 can
    // still go to 3.
    const halvecase cases[] = {{1, FALSE, false}, {2, FALSE, true}, {3, TRUE, false}, {6, TRUE, true}, {48, TRUE, true}};
    for (const halvecase& c : cases) {
        curdur = c.dur;
        dotted = c.dot;
        EXPECT_EQ(canhalve(), c.can) << c.dur;
    }
}

TEST_F(NoteEdit, DoublingShowsTheBarButtonPressed)
{
    curdur = 4096;
    doubledur();
    EXPECT_EQ(curdur, 8192);
    // The bar button carries its pressed frame, the quarter does not.
    EXPECT_TRUE(celshown(NPushed, 135, 90));
    // Guards the check above: the pressed frame must be on one button and not on its neighbour.
    EXPECT_FALSE(celshown(NPushed, 159, 90));
}

TEST_F(NoteEdit, RestsInsertionDeletionAndDuplication)
{
    struct listcase {
        const char* what;
        notes song;
        uint16_t at;
        uint16_t dur;  // curdur before
        command op;
        notes expect;
        uint16_t curiafter;
    };
    // S turns the current note into a rest of the same length, 48 in the first case although
    // curdur is 32; at the end position there is no note to copy from and curdur is used. Insert
    // uses curdur and puts the rest before the current note. The index does not move, so the
    // inserted rest or the copy becomes current, and deleting the last of two notes leaves index 2
    // as the end position.
    const listcase cases[] = {
        {"S keeps the duration", {note(30, 4, 48)}, 1, 32, command::rest, {rest(48)}, 1},
        {"S at the end appends a rest", {note(30), note(31)}, 3, 16, command::rest, {note(30), note(31), rest(16)}, 3},
        {"S on an empty voice", {}, 1, 64, command::rest, {rest(64)}, 1},
        {"Insert at the end appends", {note(30)}, 2, 32, command::insertrest, {note(30), rest(32)}, 2},
        {"Insert before a rest", {rest(24)}, 1, 8, command::insertrest, {rest(8), rest(24)}, 1},
        {"Insert before the first note", {note(30), note(31)}, 1, 4, command::insertrest, {rest(4), note(30), note(31)}, 1},
        {"Delete the last note, a rest", {note(30), rest(24)}, 2, 32, command::deletenote, {note(30)}, 2},
        {"Delete the first note", {note(30), note(31)}, 1, 32, command::deletenote, {note(31)}, 1},
        {"C on a rest", {note(30), rest(24)}, 2, 32, command::dupnote, {note(30), rest(24), rest(24)}, 2},
        {"C on the first note", {note(30, 2), note(31)}, 1, 32, command::dupnote, {note(30, 2), note(30, 2), note(31)}, 1},
    };
    for (const listcase& c : cases) {
        SCOPED_TRACE(c.what);
        resetsong();
        start(c.song, c.at);
        curdur = c.dur;
        inpt = 4;
        // Draws the old index and count first, so that the check of the bar also fails if the
        // command leaves their pixels behind.
        putindex();
        perform(c.op);
        const notes saved1 = savedsong()[0];
        EXPECT_EQ(saved1, c.expect);
        EXPECT_EQ(ed.edit.curi[0], c.curiafter);
        // maxi holds the number of notes, and like curi it is indexed from 0 although voices count
        // from 1.
        EXPECT_EQ(ed.song.maxi[0], c.expect.size());
        EXPECT_EQ(inpt, 0);
        EXPECT_EQ(ed.file.saved, FALSE);
        // The index bar shows the cursor and the count.
        EXPECT_TRUE(shows(30, 97, 100, 103, 10, [&] {
            writenum(61, 98, c.curiafter, 10);
            writenum(98, 98, static_cast<int>(c.expect.size()), 10);
        }));
        // The panel takes the note now current, or is blank at the end.
        if (ed.edit.curnote[0]) {
            // The note stores a frequency, which is turned back into an id here; the panel shows a
            // rest as x.
            const int id = frtoid(ed.edit.curnote[0]->data.freq);
            EXPECT_TRUE(panelid(id == REST ? "x" : std::to_string(id)));
            // The current duration follows the note that has become current, which after a
            // deletion is the one that moved into the gap.
            EXPECT_EQ(curdur, ed.edit.curnote[0]->data.duration);
        } else {
            EXPECT_TRUE(panelid(""));
        }
    }
}

TEST_F(NoteEdit, PlayNoteSoundsForHalfASecondAndChangesNothing)
{
    start({note(21, 3)}, 1);
    inpt = 2;
    playcurnote();
    const std::vector<tone> heard = tones(headless_log_lines());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].hz, 391u);
    EXPECT_EQ(heard[0].length, 490u);
    // Unlike the editing commands, playing keeps a pending digit, so a second digit typed
    // afterwards can still complete the id.
    EXPECT_EQ(inpt, 2);
    EXPECT_EQ(ed.file.saved, TRUE);
    EXPECT_TRUE(celshown(PlayNote, 140, 61));

    // At the end position it only waits the same time.
    headless_reset();
    // The voice has one note, so index 2 is the end position. The log was reset just before, so
    // the first tone is not counted again.
    movecursor(1, 2);
    playcurnote();
    EXPECT_TRUE(tones(headless_log_lines()).empty());
    EXPECT_EQ(delays(headless_log_lines()), 1);
}

}  // namespace

namespace {

// The screen after a command run with the pointer drawn at (px0, py0) and
// then taken off: the voice rows and the panels as the editor shows them,
// voice 1 holding two notes with its cursor on the first.
std::vector<uint8_t> afterwith(const std::function<void()>& command, const std::string& script, int px0, int py0)
{
    headless_reset();
    resetsong();
    inpt = 0;
    setvoice(1, {note(30, 3, 16), note(31, 4, 48)});
    setvoice(2, {note(40)});
    headless_script("move " + std::to_string(px0) + " " + std::to_string(py0) + "\n");
    // Moves the pointer to its place before anything is drawn. The limit of ten keeps the loop
    // from running forever if the script is never used up.
    for (int i = 0; i < 10 && !headless_script_used(); i++)
        putcur();
    // Wipes what the pointer left while it moved; the rows and panels must be complete before
    // drawcur() puts the pointer on top of them.
    clearscreen(0);
    for (int8_t v = 1; v <= 3; v++)
        putvoice(v);
    putindex();
    changecurnote();
    drawcur(px, py);
    headless_script(script);
    command();
    // Taking the pointer off puts back what lay beneath it when it was drawn. A command that drew
    // there without hiding the pointer first would have its pixels overwritten by the old ones,
    // and the snapshot would show it.
    putprev(px, py);
    return snapshot();
}

TEST_F(NoteEdit, CommandsTakeThePointerOffWhileTheyDraw)
{
    struct pointercase {
        const char* what;
        std::function<void()> command;
        std::string script;
        int x, y;  // where the pointer lies over what the command draws
    };
    // Fields come with a script that closes them; the other commands need no input. Each position
    // lies at or just up and left of something the command redraws, so that the pointer's shape
    // covers part of it.
    const pointercase cases[] = {
        {"digit, over the id", [] { digitentry(4); }, "", 62, 58},
        {"id field", identry, "type 12\nkey enter\n", 62, 58},
        {"name field", noteentry, "type a\nkey enter\n", 60, 66},
        {"octave field", octentry, "type 2\nkey enter\n", 60, 76},
        {"duration field", durentry, "type 24\nkey enter\n", 210, 68},
        {"volume up", volup, "", 110, 64},
        {"volume down, over the row", voldown, "", 22, 108},
        {"octave up", octup, "", 60, 76},
        {"dot, over the note bar", dottoggle, "", 156, 88},
        {"rest, over the status line", makerest, "", 246, 185},
        {"insert, over the index", insertrest, "", 36, 94},
        {"delete, over the row", deletenote, "", 40, 110},
        {"duplicate", dupnote, "", 50, 94},
        {"play note", playcurnote, "", 142, 60},
        {"next note icon", [] { nextnote(true); }, "", 100, 94},
        {"last note icon", [] { lastnote(true); }, "", 108, 94},
        {"next voice icon", [] { nextvoice(true); }, "", 272, 64},
        {"scroll voice 2", [] { scrollright(2, true); }, "", 0, 134},
        {"select a slot of voice 2", [] { selectslot(2, 2); }, "", 40, 136},
    };
    for (const pointercase& c : cases) {
        SCOPED_TRACE(c.what);
        // The same command is run with the pointer in the corner to give the picture to compare
        // with, so no expected screen has to be stored.
        const std::vector<uint8_t> away = afterwith(c.command, c.script, 0, 0);
        const std::vector<uint8_t> over = afterwith(c.command, c.script, c.x, c.y);
        // Compared as a plain truth value, so a failure gives the name of the case and not two
        // dumps of screen bytes.
        EXPECT_TRUE(away == over);
    }
}

}  // namespace
