// Cutting, copying, deleting and pasting ranges of notes through their
// dialogs, driven by the person's clicks and keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/song/clipboard.h"
#include "editor/shell/commands.h"
#include "editor/shell/noteedit.h"
#include "editor/shell/dialogs/pastedialog.h"
#include "editor/song/scales.h"
#include "editor/screen/screen.h"
#include "editor/song/song.h"
#include "editor/song/soundfile.h"
#include "graphics/cels.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "pixels.h"
#include "savedsong.h"
#include "platform/headless/scripting.h"
#include "platform/platform.h"
#include "screenfix.h"
#include "testfiles.h"

namespace {

// Places in the dialogs.
const char* const FROMFIELD = "180 53";
const char* const TOFIELD = "180 71";
// Each arrow point lies 4 columns right of and 3 rows below the corner where the arrow's cel is
// drawn, here 206, 47. The pointer then covers part of the cel, so checks made while it stands
// there must mask it with pointer().
const char* const FROMUP = "210 50";
const char* const FROMDOWN = "210 57";
const char* const TOUP = "210 68";
const char* const TODOWN = "210 75";
// The range dialog and the paste dialog have this button and the close mark at the same places, so
// the tests of both use these two.
const char* const OK = "168 87";
const char* const CLOSE = "119 39";
const char* const TIMESFIELD = "150 68";
const char* const TIMESUP = "177 65";
const char* const TIMESDOWN = "177 72";

std::string click(const char* at)
{
    return std::string("click ") + at + "\n";
}

// A click on a field, then a number typed into it.
std::string enter(const char* field, const std::string& number)
{
    return click(field) + "type " + number + "\nkey enter\n";
}

// Notes told apart by their duration: note k of a test voice lasts k ticks.
std::vector<sndtyp> numbered(int voice, int count)
{
    std::vector<sndtyp> notes;
    // The second argument cycles through 10 to 49 and the third through 0 to 5, so both repeat in
    // a long voice. Only the duration is unique, which is why the checks compare durations. It is
    // 16 bits wide, so count must not exceed 65535.
    for (int k = 1; k <= count; k++)
        notes.push_back(mknote(voice, 10 + k % 40, k % 6, static_cast<uint16_t>(k)));
    return notes;
}

// Follows the links from the head instead of trusting maxi, so a node lost or left over in the
// list shows up as a wrong sequence. Voices count from 1, the arrays from 0; an empty voice gives
// an empty vector.
std::vector<uint16_t> durations(int voice)
{
    std::vector<uint16_t> d;
    for (nodeptr n = ed.song.voicehead[voice - 1]; n; n = n->next)
        d.push_back(n->data.duration);
    return d;
}

// Reads only the first clipped entries: clipbrd can have more slots than notes in use.
std::vector<uint16_t> clipdurations()
{
    std::vector<uint16_t> d;
    for (uint16_t k = 0; k < ed.clip.clipped; k++)
        d.push_back(ed.clip.clipbrd[k].duration);
    return d;
}

// Both ends are included: run(2, 6) gives 2, 3, 4, 5, 6 and run(3, 3) a single 3.
std::vector<uint16_t> run(uint16_t from, uint16_t to)
{
    std::vector<uint16_t> d;
    // The counter is 32 bits wide because a 16-bit one would wrap to 0 after 65535 and the loop
    // would not end for that upper bound.
    for (uint32_t k = from; k <= to; k++)
        d.push_back(static_cast<uint16_t>(k));
    return d;
}

// Gives each test an empty song, an empty clipboard and a drawn editor screen. A test sets up
// voices and the cursor, runs a dialog with a script that also closes it, then checks the song,
// the clipboard or the shots taken on the way.
class Clipboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes the test framework skip the test body, so no test compares
        // pixels without the art.
        ASSERT_TRUE(loadart(BUILD_DIR));
        resetsong();
        clearclip();
        showeditor();
    }
    void TearDown() override
    {
        // Song and clipboard are kept in the global ed, so they are emptied here too, or the notes
        // would be seen by whichever test runs next in this process.
        resetsong();
        clearclip();
    }

    // Runs a dialog with the person's input; the whole script is taken and
    // the dialog leaves the editor screen redrawn with the pointer.
    void dialog(const std::string& script, void (*rundialog)())
    {
        // The script has to be queued first: rundialog returns only once the dialog is closed, and
        // the input that closes it comes from the script.
        headless_script(script);
        rundialog();
        // Lines left over mean that the dialog closed sooner than the test expected.
        EXPECT_TRUE(headless_script_used());
        EXPECT_FALSE(left);
        // Taken before the redraw below, which paints over anything the dialog left behind. The
        // pointer is drawn after the screen because it lies on top of it.
        const std::vector<uint8_t> after = snapshot();
        drawscreen();
        drawcur(px, py);
        EXPECT_EQ(after, snapshot()) << "the editor screen is not redrawn";
    }
    // The lambdas capture nothing, so they convert to the plain function pointer that dialog
    // takes.
    void cut(const std::string& s) { dialog(s, [] { perform(command::cutrange); }); }
    void copy(const std::string& s) { dialog(s, [] { perform(command::copyrange); }); }
    void remove(const std::string& s) { dialog(s, [] { perform(command::deleterange); }); }
    // Hands over the editor's own paste function. A member called paste would hide that name
    // inside this class.
    void pastes(const std::string& s) { dialog(s, paste); }

    // Looks at the screen a "shot" line of the script saw.
    static void look(const std::string& shot)
    {
        // The pixel checks read the current screen, so the shot is put there. This must come after
        // dialog(), whose last check compares the live screen.
        putscreen(headless_shot_screen(shot));
    }
};

// The pixels of the pointer standing at a place: what it hides of an arrow.
std::vector<pixel> pointer(const char* at)
{
    // These locals hide the globals of the same names, so the cursor is drawn at the place asked
    // for and not where the pointer is now.
    int px = 0, py = 0;
    std::sscanf(at, "%d %d", &px, &py);
    return litby([=] { putcel(Cursor, px, py); });
}

// The number a field shows, right-aligned at column 202 (or 169 in the paste
// dialog), in colour 2 on black.
bool shows(int right, int y, int value)
{
    // The area is wider than most numbers, columns 158 to 202 for a range field, so digits left
    // from a longer earlier value fail the check too.
    return showsonly(right - 44, y, right, y + 5, 2, [&] { writenum(right, y, value, 2); });
}

bool statusshows(const std::string& text, const std::string& more = "", int morex = 0)
{
    // The whole strip is compared, so an empty text checks that the status line is blank.
    return showsonly(5, 192, 240, 196, 15, [&] {
        writexy(5, 192, text.c_str(), 15);
        writexy(morex, 192, more.c_str(), 15);
    });
}

TEST_F(Clipboard, CutOfAWholeVoiceEmptiesItAndFillsTheClipboard)
{
    setvoice(1, numbered(1, 5));
    movecursor(1, 3);
    // The dialog opens with both bounds at the current note, 3. Typing 1 and then 5 keeps From at
    // or below To at each step.
    cut(enter(FROMFIELD, "1") + enter(TOFIELD, "5") + click(OK));
    EXPECT_EQ(ed.song.maxi[0], 0);
    EXPECT_EQ(ed.edit.curnote[0], nullptr);
    // With no notes left the cursor is at the end position, maxi + 1 = 1, which has no node.
    EXPECT_EQ(ed.edit.curi[0], 1);
    EXPECT_EQ(ed.edit.pos[0], 1);
    EXPECT_EQ(clipdurations(), run(1, 5));
    EXPECT_EQ(ed.file.saved, FALSE);
}

TEST_F(Clipboard, CopyLeavesNotesAndCursorButMarksTheSongChanged)
{
    setvoice(1, numbered(1, 8));
    copyrange(1, 1, 8);  // a longer clipboard, zeroed by the next copy
    movecursor(1, 6);
    // Set apart from curi, 6, so that a pos computed anew from the index would be noticed.
    ed.edit.pos[0] = 4;
    inpt = 1;
    copy(enter(FROMFIELD, "2") + "key enter\n");
    EXPECT_EQ(durations(1), run(1, 8));
    EXPECT_EQ(ed.edit.curi[0], 6);
    EXPECT_EQ(ed.edit.curnote[0]->data.duration, 6);
    EXPECT_EQ(ed.edit.pos[0], 4);
    EXPECT_EQ(clipdurations(), run(2, 6));
    // The fields are unsigned, so their sum is 0 only if all three are 0. Slots 6 to 8 held notes
    // of the longer copy.
    for (size_t k = ed.clip.clipped; k < ed.clip.clipbrd.size(); k++)
        ASSERT_EQ(ed.clip.clipbrd[k].duration + ed.clip.clipbrd[k].freq + ed.clip.clipbrd[k].volume, 0) << k;
    EXPECT_EQ(ed.file.saved, FALSE);
    EXPECT_EQ(inpt, 0);
}

TEST_F(Clipboard, DeleteTakesTheRangeOutAndLeavesTheClipboard)
{
    setvoice(1, numbered(1, 3));
    copyrange(1, 3, 3);
    setvoice(2, numbered(2, 6));
    curvoice = 2;
    movecursor(2, 5);
    // To keeps the proposed 5, so notes 2 to 5 go and 1 and 6 remain. The cursor moves to the note
    // after the range, now at index 2.
    remove(enter(FROMFIELD, "2") + click(OK));
    EXPECT_EQ(durations(2), (std::vector<uint16_t>{1, 6}));
    EXPECT_EQ(ed.edit.curi[1], 2);
    EXPECT_EQ(ed.edit.curnote[1]->data.duration, 6);
    EXPECT_EQ(ed.edit.pos[1], 2);
    EXPECT_EQ(clipdurations(), (std::vector<uint16_t>{3}));
    EXPECT_EQ(durations(1), run(1, 3));
}

TEST_F(Clipboard, CloseMarkAndEscChangeNothing)
{
    for (const std::string& script : {click(CLOSE), std::string("key esc\n")}) {
        SCOPED_TRACE(script);
        resetsong();
        setvoice(1, numbered(1, 4));
        cut(enter(TOFIELD, "4") + script);
        EXPECT_EQ(durations(1), run(1, 4));
        EXPECT_EQ(ed.clip.clipped, 0);
        // Unlike a completed copy, a cancelled dialog does not mark the song changed.
        EXPECT_EQ(ed.file.saved, TRUE);
    }
}

TEST_F(Clipboard, TheEndPositionProposesTheLastNote)
{
    setvoice(1, numbered(1, 4));
    // One past the last note: the end position, which has no note to propose.
    movecursor(1, 5);
    cut("shot open.png\nkey enter\n");
    look("open.png");
    EXPECT_TRUE(shows(202, 52, 4));
    EXPECT_TRUE(shows(202, 70, 4));
    EXPECT_EQ(durations(1), run(1, 3));
    EXPECT_EQ(ed.edit.curi[0], 4);
    EXPECT_EQ(ed.edit.pos[0], 4);
    EXPECT_EQ(ed.edit.curnote[0], nullptr);
}

// Refused values are asked for again until one fits: the keys after a
// refusal go into the same field.
TEST_F(Clipboard, FieldsRefuseIndicesOutsideTheVoiceOrTheOtherBound)
{
    struct refusal {
        const char* what;
        std::string script;
        std::vector<uint16_t> clip;
    };
    // Each case starts with both bounds at 3 in a voice of 5 notes. For 65538, a value cut to 16
    // bits would be accepted as 2 and copy 2 to 3; the expected 1 to 3 shows it was refused.
    const refusal cases[] = {
        {"0 into From", click(FROMFIELD) + "type 0\nkey enter\ntype 2\nkey enter\n", run(2, 3)},
        {"above maxi into To", click(TOFIELD) + "type 7\nkey enter\ntype 5\nkey enter\n", run(3, 5)},
        {"From above To", click(FROMFIELD) + "type 4\nkey enter\ntype 1\nkey enter\n", run(1, 3)},
        {"To below From", click(TOFIELD) + "type 2\nkey enter\ntype 3\nkey enter\n", run(3, 3)},
        {"Esc in the field", click(FROMFIELD) + "key esc\ntype 3\nkey enter\n", run(3, 3)},
        {"a value that wraps to 2 in 16 bits", click(FROMFIELD) + "type 65538\nkey enter\ntype 1\nkey enter\n",
         run(1, 3)},
        {"a negative value", click(TOFIELD) + "type -4\nkey enter\ntype 4\nkey enter\n", run(3, 4)},
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.what);
        resetsong();
        clearclip();
        setvoice(1, numbered(1, 5));
        movecursor(1, 3);
        // The enters in the case's script finish the field entries; this last one confirms the
        // dialog.
        copy(c.script + "key enter\n");
        EXPECT_EQ(clipdurations(), c.clip);
    }
}

TEST_F(Clipboard, RangeArrowsActAndGreyByTheirRules)
{
    setvoice(1, numbered(1, 5));
    movecursor(1, 1);
    // From and To start at 1. Holding To's up arrow makes To 2, From's makes From 2, and To's down
    // arrow is then refused. From goes back to 1 and three clicks take To to 5, the last note.
    const std::string script = std::string("shot open.png\n") +
        click(FROMUP) + "shot fromequal.png\n" +   // From = To: no effect
        "move " + TOUP + "\ndown\nshot held.png\nup\nshot released.png\n" +
        click(FROMUP) + click(TODOWN) +             // To - 1 < From: no effect
        "shot both2.png\n" + click(FROMDOWN) + click(TOUP) + click(TOUP) + click(TOUP) +
        "shot top.png\nkey enter\n";
    copy(script);

    look("open.png");
    EXPECT_TRUE(celshown(Up, 206, 47));
    EXPECT_TRUE(celshown(DownGray, 206, 54));
    EXPECT_TRUE(celshown(Up, 206, 65));
    EXPECT_TRUE(celshown(DownGray, 206, 72));
    look("fromequal.png");
    EXPECT_TRUE(shows(202, 52, 1));
    EXPECT_TRUE(celshown(Up, 206, 47, pointer(FROMUP)));
    look("held.png");
    // The press is split into down and up so that a shot catches the arrow held; the number has
    // already changed by then.
    EXPECT_TRUE(celshown(UpPushed, 206, 65, pointer(TOUP)));
    EXPECT_TRUE(celshown(Down, 206, 72, pointer(TOUP)));
    EXPECT_TRUE(shows(202, 70, 2));
    look("released.png");
    EXPECT_TRUE(celshown(Up, 206, 65, pointer(TOUP)));
    look("both2.png");
    EXPECT_TRUE(shows(202, 52, 2));
    EXPECT_TRUE(shows(202, 70, 2));
    EXPECT_TRUE(celshown(Down, 206, 54));
    look("top.png");
    EXPECT_TRUE(shows(202, 52, 1));
    EXPECT_TRUE(shows(202, 70, 5));
    EXPECT_TRUE(celshown(UpGray, 206, 65, pointer(TOUP)));
    EXPECT_TRUE(celshown(DownGray, 206, 54));
    EXPECT_EQ(clipdurations(), run(1, 5));
}

TEST_F(Clipboard, StatusLineNamesWhatThePointerIsOver)
{
    struct place {
        const char* at;
        std::string text, more;
        int morex;
    };
    // The command's word is drawn separately, at column morex. The last place is over nothing and
    // must leave the line blank.
    const place places[] = {
        {CLOSE, "Close this window", "", 0},
        {OK, "Cut", "", 0},
        {FROMUP, "Increase index", "", 0},
        {TODOWN, "Decrease index", "", 0},
        {FROMFIELD, "Insert index of first note to", "Cut", 156},
        {TOFIELD, "Insert index of last note to", "Cut", 152},
        {"140 90", "", "", 0},
    };
    setvoice(1, numbered(1, 5));
    std::string script;
    // All places are visited in one run of the dialog, so a text that is not erased by the next
    // one is caught.
    for (size_t i = 0; i < std::size(places); i++)
        script += std::string("move ") + places[i].at + "\nshot s" + std::to_string(i) + ".png\n";
    cut(script + "key esc\n");
    for (size_t i = 0; i < std::size(places); i++) {
        SCOPED_TRACE(places[i].at);
        look("s" + std::to_string(i) + ".png");
        EXPECT_TRUE(statusshows(places[i].text, places[i].more, places[i].morex));
    }
}

TEST_F(Clipboard, PasteThreeNotesTwiceBeforeNoteFive)
{
    setvoice(2, {mknote(2, 1, 5, 101), mknote(2, 2, 5, 102), mknote(2, 3, 5, 103)});
    copyrange(2, 1, 3);
    setvoice(1, numbered(1, 8));
    movecursor(1, 5);
    // The node itself is remembered: pasting must link new nodes in before it and leave the cursor
    // on this same node, whose index becomes 5 + 2 x 3 = 11.
    const nodeptr five = ed.edit.curnote[0];
    pastes(enter(TIMESFIELD, "2") + click(OK));
    EXPECT_EQ(durations(1), (std::vector<uint16_t>{1, 2, 3, 4, 101, 102, 103, 101, 102, 103, 5, 6, 7, 8}));
    EXPECT_EQ(ed.edit.curnote[0], five);
    EXPECT_EQ(ed.edit.curi[0], 11);
    EXPECT_EQ(ed.edit.pos[0], 11);
    EXPECT_EQ(ed.file.saved, FALSE);
    EXPECT_EQ(ed.clip.clipped, 3);
}

TEST_F(Clipboard, PasteAtTheEndPositionAppends)
{
    setvoice(1, numbered(1, 2));
    copyrange(1, 1, 2);
    movecursor(1, 3);
    pastes("key enter\n");
    EXPECT_EQ(durations(1), (std::vector<uint16_t>{1, 2, 1, 2}));
    EXPECT_EQ(ed.edit.curnote[0], nullptr);
    EXPECT_EQ(ed.edit.curi[0], 5);
    EXPECT_EQ(ed.edit.pos[0], 5);
    // Appending has to move the voice's end pointer to the last pasted node as well.
    EXPECT_EQ(ed.song.voiceend[0]->data.duration, 2);
}

TEST_F(Clipboard, PasteIntoAnEmptyVoiceAndCancel)
{
    setvoice(1, numbered(1, 2));
    copyrange(1, 1, 2);
    curvoice = 3;
    // Both ways of cancelling come before the real paste, while an unchanged voice still has 0
    // notes.
    pastes(click(CLOSE));
    EXPECT_EQ(ed.song.maxi[2], 0);
    EXPECT_EQ(ed.file.saved, TRUE);
    pastes("key esc\n");
    EXPECT_EQ(ed.song.maxi[2], 0);
    pastes(click(OK));
    EXPECT_EQ(durations(3), run(1, 2));
    EXPECT_EQ(ed.edit.curi[2], 3);
}

TEST_F(Clipboard, TimesStaysWithinOneTo255)
{
    setvoice(1, numbered(1, 1));
    copyrange(1, 1, 1);
    curvoice = 2;
    // The down arrow does nothing at 1, the field refuses 0 and 256 and takes 255, the up arrow
    // does nothing there, and two clicks down give 253.
    const std::string script = std::string("shot one.png\n") + click(TIMESDOWN) + "shot stillone.png\n" +
        click(TIMESFIELD) + "type 0\nkey enter\ntype 256\nkey enter\ntype 255\nkey enter\n" +
        "shot top.png\n" + click(TIMESUP) + "shot stilltop.png\n" + click(TIMESDOWN) + click(TIMESDOWN) +
        "shot down2.png\nkey enter\n";
    pastes(script);
    struct shot {
        const char* name;
        // Where the pointer stands in the shot, to mask what it hides of the arrows.
        const char* pointerat;
        int times;
        uint8_t up, down;
    };
    for (const shot& c : {shot{"one.png", "160 100", 1, Up, DownGray}, shot{"stillone.png", TIMESDOWN, 1, Up, DownGray},
                          shot{"top.png", TIMESFIELD, 255, UpGray, Down}, shot{"stilltop.png", TIMESUP, 255, UpGray, Down},
                          shot{"down2.png", TIMESDOWN, 253, Up, Down}}) {
        SCOPED_TRACE(c.name);
        look(c.name);
        EXPECT_TRUE(shows(169, 67, c.times));
        EXPECT_TRUE(celshown(c.up, 173, 62, pointer(c.pointerat)));
        EXPECT_TRUE(celshown(c.down, 173, 69, pointer(c.pointerat)));
    }
    EXPECT_EQ(ed.song.maxi[1], 253);
    EXPECT_EQ(ed.edit.curi[1], 254);
}

TEST_F(Clipboard, PasteDialogShowsTheClipboardSizeAndItsStatusTexts)
{
    setvoice(1, numbered(1, 12));
    copyrange(1, 1, 12);
    pastes(std::string("move ") + TIMESFIELD + "\nshot field.png\nmove " + TIMESUP + "\nshot up.png\nmove " +
           OK + "\nshot ok.png\nkey esc\n");
    look("field.png");
    EXPECT_TRUE(statusshows("Insert number of times to paste"));
    // The gap in the text is where the number goes, right-aligned at column 177.
    EXPECT_TRUE(showsonly(125, 53, 212, 58, 0, [] {
        writexy(127, 53, "paste         notes", 0);
        writenum(177, 53, 12, 0);
    }));
    look("up.png");
    EXPECT_TRUE(statusshows("Increase number"));
    look("ok.png");
    EXPECT_TRUE(statusshows("Paste"));
}

// The notes of the channel-bit test as they stand in a voice: a note and a
// rest as the editor enters them there, a record another tool wrote with
// voice 4's channel bits and every divisor bit set, and one whose bytes
// carry no channel marker (bit 7 clear) at all.
std::vector<sndtyp> marked(int voice)
{
    // Voices 1, 2 and 3 give 0x00, 0x20 and 0x40. For voice 2 the third record becomes 0xAF3F with
    // volume 0xBA.
    const unsigned channel = static_cast<unsigned>(voice - 1) << 5;
    return {mknote(voice, 30, 5, 16), mknote(voice, REST, 0, 8),
            sndtyp{9, static_cast<uint16_t>(0x8F3F | channel << 8), static_cast<uint8_t>(0x9A | channel)},
            sndtyp{7, 0x7F3F, 0x7F}};
}

// Pasted notes take the channel bits of the voice they land in, in every
// direction; divisor, attenuation and duration stay, and a paste into the
// notes' own voice gives the same bytes.
TEST_F(Clipboard, PastedNotesTakeTheChannelBitsOfTheirVoice)
{
    for (int from = 1; from <= 3; from++)
        for (int to = 1; to <= 3; to++) {
            SCOPED_TRACE(::testing::Message() << "voice " << from << " into voice " << to);
            resetsong();
            setvoice(from, marked(from));
            curvoice = static_cast<char>(from);
            copy(enter(TOFIELD, "4") + click(OK));
            curvoice = static_cast<char>(to);
            pastes("key enter\n");
            std::vector<sndtyp> pasted;
            // The cursor is at note 1, so the pasted notes come first. In the notes' own voice the
            // originals follow them, hence the stop after four.
            for (nodeptr n = ed.song.voicehead[to - 1]; pasted.size() < 4; n = n->next)
                pasted.push_back(n->data);
            std::vector<sndtyp> want = marked(to);
            // The record without the marker bit must come through unchanged, whichever voice it
            // lands in.
            want[3] = marked(from)[3];
            EXPECT_EQ(pasted, want);
            // The bits are changed in the pasted notes only; the clipboard keeps those of the
            // voice copied from.
            EXPECT_EQ(ed.clip.clipbrd[0], marked(from)[0]);
        }
}

// A range longer than the clipboard's first size is taken whole.
TEST_F(Clipboard, ARangeOfMoreThanAThousandNotesIsTakenWhole)
{
    setvoice(1, numbered(1, 1500));
    copy(enter(FROMFIELD, "1") + enter(TOFIELD, "1500") + click(OK));
    ASSERT_EQ(ed.clip.clipped, 1500);
    EXPECT_EQ(clipdurations(), run(1, 1500));
    curvoice = 2;
    pastes(enter(TIMESFIELD, "3") + click(OK));
    EXPECT_EQ(ed.song.maxi[1], 4500);
    EXPECT_EQ(ed.song.voiceend[1]->data.duration, 1500);
}

// Whole copies only, and only as many as keep the voice's index within 16
// bits: 1000 notes fit 65 times into an empty voice, then no more.
TEST_F(Clipboard, PasteStopsWhereTheVoiceIndexWouldOverflow)
{
    setvoice(1, numbered(1, 1000));
    copyrange(1, 1, 1000);
    curvoice = 2;
    pastes(enter(TIMESFIELD, "255") + click(OK));
    // 65 copies make 65000 notes; a 66th would make 66000, above 65535.
    EXPECT_EQ(ed.song.maxi[1], 65000);
    EXPECT_EQ(ed.edit.curi[1], 65001);
    EXPECT_EQ(ed.edit.curnote[1], nullptr);
    pastes("key enter\n");
    EXPECT_EQ(ed.song.maxi[1], 65000);
    movecursor(2, 1);
    // 65000 + 534 is exactly MAXVOICE, 65534, so this copy just fits, and the end position, one
    // higher, still fits in 16 bits. Pasted before note 1, it moves the cursor to 535.
    copyrange(1, 1, 534);
    pastes("key enter\n");
    EXPECT_EQ(ed.song.maxi[1], MAXVOICE);
    EXPECT_EQ(ed.edit.curi[1], 535);
    EXPECT_EQ(ed.edit.pos[1], 535);
}

}  // namespace
