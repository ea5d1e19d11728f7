/*
 * Runs the note list operations directly on the global editor state and checks that the three
 * doubly linked voices, their counts and their cursors stay in agreement. A test places a cursor
 * with moveto, performs an operation, then has checksong walk the lists in both directions.
 * Because the state is shared, the fixture empties the song before and after each test. The last
 * test makes the nothrow operator new fail and reads the headless platform's log to see how the
 * program ends.
 */
#include <algorithm>
#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "editor/editor.h"
#include "editor/song/song.h"
#include "platform/headless/scripting.h"
#include "platform/platform.h"

// The nothrow allocation the node allocator uses, made to fail on demand.
static bool failnew = false;
// Replaces the nothrow form for the whole test program. The ordinary new still works while failnew
// is set, so strings and vectors can be built during the simulated shortage.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (failnew)
        return nullptr;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

class Song : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        delsong();
        // delsong leaves pos as it was, so it has to be put back by hand.
        for (int v = 0; v < 3; v++)
            ed.edit.pos[v] = 1;
    }
};

// Frequency and volume are fixed, so the duration is what tells notes apart in these tests.
sndtyp note(uint16_t duration)
{
    return sndtyp{duration, 0x8037, 0x90};
}

// Durations of a voice walking next from the head.
std::vector<int> durations(int voice)
{
    std::vector<int> out;
    for (nodeptr n = ed.song.voicehead[voice - 1]; n; n = n->next)
        out.push_back(n->data.duration);
    return out;
}

// Moves the cursor as the navigation does: curnote the i-th node, curi i.
void moveto(int voice, int i)
{
    nodeptr n = ed.song.voicehead[voice - 1];
    // An i of maxi + 1 steps off the last node and leaves n null, which is the end position: with
    // 4 notes, i = 5 takes four steps. A larger i would follow a null pointer.
    for (int k = 1; k < i; k++)
        n = n->next;
    ed.edit.curnote[voice - 1] = n;
    ed.edit.curi[voice - 1] = static_cast<uint16_t>(i);
}

// The list invariants that every operation keeps.
void checkvoice(int voice)
{
    SCOPED_TRACE(::testing::Message() << "voice " << voice);
    const int v = voice - 1;
    if (ed.song.maxi[v] == 0) {
        EXPECT_EQ(ed.song.voicehead[v], nullptr);
        EXPECT_EQ(ed.song.voiceend[v], nullptr);
        EXPECT_EQ(ed.edit.curnote[v], nullptr);
        EXPECT_EQ(ed.edit.curi[v], 1);
        return;
    }
    ASSERT_NE(ed.song.voicehead[v], nullptr);
    EXPECT_EQ(ed.song.voicehead[v]->prev, nullptr);
    std::vector<nodeptr> forward;
    nodeptr last = nullptr;
    // The size bound ends the walk after at most maxi + 1 nodes, so a list linked into a ring
    // fails the count below rather than looping for ever.
    for (nodeptr n = ed.song.voicehead[v]; n && forward.size() <= ed.song.maxi[v]; n = n->next) {
        forward.push_back(n);
        last = n;
    }
    // Fatal, since the lines below follow voiceend and index forward. It returns from checkvoice
    // alone, so checksong still goes on to the other voices.
    ASSERT_EQ(forward.size(), ed.song.maxi[v]);
    EXPECT_EQ(last, ed.song.voiceend[v]);
    EXPECT_EQ(ed.song.voiceend[v]->next, nullptr);
    std::vector<nodeptr> backward;
    for (nodeptr n = ed.song.voiceend[v]; n && backward.size() <= ed.song.maxi[v]; n = n->prev)
        backward.push_back(n);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, forward);
    ASSERT_GE(ed.edit.curi[v], 1);
    ASSERT_LE(ed.edit.curi[v], ed.song.maxi[v] + 1);
    // curi counts from 1 and the vector from 0, so curi 3 must match forward[2]; one past the last
    // note goes with a null curnote.
    EXPECT_EQ(ed.edit.curnote[v], ed.edit.curi[v] == ed.song.maxi[v] + 1 ? nullptr : forward[ed.edit.curi[v] - 1]);
}

void checksong()
{
    for (int voice = 1; voice <= 3; voice++)
        checkvoice(voice);
}

struct step {
    const char* what;
    std::function<void()> op;
    int voice;
    std::vector<int> want;  // durations of that voice afterwards
    int wanti;              // curi afterwards
    int wantcur;            // duration of the current note, 0 at the end position
};

TEST_F(Song, ScriptedEditsKeepTheInvariants)
{
    // Each step starts from the lists and cursors the one before left, so their order matters. The
    // expected values show the rules: newnode adds only where there is no current note, insertnode
    // puts the note before the current one and makes it current, and deletenode moves on to the
    // following note, or to the end position after the last (six notes with curi 6 become five
    // with curi still 6).
    const step script[] = {
        {"insert into an empty voice", [] { insertnode(1, note(10)); }, 1, {10}, 1, 10},
        {"newnode on a note does nothing", [] { newnode(1, note(99)); }, 1, {10}, 1, 10},
        {"to the end", [] { moveto(1, 2); }, 1, {10}, 2, 0},
        {"append", [] { newnode(1, note(20)); }, 1, {10, 20}, 2, 20},
        {"append again", [] { moveto(1, 3); newnode(1, note(30)); }, 1, {10, 20, 30}, 3, 30},
        {"other voice, append", [] { newnode(2, note(5)); }, 2, {5}, 1, 5},
        {"duplicate the first", [] { moveto(1, 1); dupnode(1); }, 1, {10, 10, 20, 30}, 1, 10},
        {"insert in the middle", [] { moveto(1, 3); insertnode(1, note(15)); }, 1, {10, 10, 15, 20, 30}, 3, 15},
        {"duplicate the last", [] { moveto(1, 5); dupnode(1); }, 1, {10, 10, 15, 20, 30, 30}, 5, 30},
        {"delete the last", [] { moveto(1, 6); deletenode(1); }, 1, {10, 10, 15, 20, 30}, 6, 0},
        {"delete in the middle", [] { moveto(1, 2); deletenode(1); }, 1, {10, 15, 20, 30}, 2, 15},
        {"delete the first", [] { moveto(1, 1); deletenode(1); }, 1, {15, 20, 30}, 1, 15},
        {"insert at the end appends", [] { moveto(1, 4); insertnode(1, note(40)); }, 1, {15, 20, 30, 40}, 4, 40},
        {"insert before the first", [] { moveto(1, 1); insertnode(1, note(1)); }, 1, {1, 15, 20, 30, 40}, 1, 1},
        {"other voice, delete the only note", [] { deletenode(2); }, 2, {}, 1, 0},
        {"third voice, insert then duplicate", [] { insertnode(3, note(7)); dupnode(3); }, 3, {7, 7}, 1, 7},
    };
    for (const step& s : script) {
        SCOPED_TRACE(s.what);
        s.op();
        checksong();
        EXPECT_EQ(durations(s.voice), s.want);
        EXPECT_EQ(ed.song.maxi[s.voice - 1], s.want.size());
        EXPECT_EQ(ed.edit.curi[s.voice - 1], s.wanti);
        nodeptr cur = ed.edit.curnote[s.voice - 1];
        EXPECT_EQ(cur ? cur->data.duration : 0, s.wantcur);
    }
    EXPECT_EQ(durations(2), std::vector<int>{});
    EXPECT_EQ(durations(3), (std::vector<int>{7, 7}));
}

TEST_F(Song, NotesAreStoredUnchanged)
{
    const sndtyp odd{0, 0xFFFF, 0x0F};
    insertnode(2, odd);
    dupnode(2);
    for (nodeptr n = ed.song.voicehead[1]; n; n = n->next) {
        EXPECT_EQ(n->data.duration, odd.duration);
        EXPECT_EQ(n->data.freq, odd.freq);
        EXPECT_EQ(n->data.volume, odd.volume);
    }
}

TEST_F(Song, DuplicatingTheFirstNoteMakesTheCopyTheHead)
{
    insertnode(1, note(10));
    moveto(1, 2);
    newnode(1, note(20));
    moveto(1, 1);
    nodeptr original = ed.edit.curnote[0];
    dupnode(1);
    // Both notes have duration 10, so node addresses are compared to tell the copy from the
    // original: the copy goes in front and becomes current.
    EXPECT_NE(ed.edit.curnote[0], original);
    EXPECT_EQ(ed.song.voicehead[0], ed.edit.curnote[0]);
    EXPECT_EQ(ed.edit.curnote[0]->next, original);
    EXPECT_EQ(original->prev, ed.edit.curnote[0]);
    checksong();
}

// A voice of MAXVOICE notes takes none more, by any of the operations that
// add one, at its first note, in its middle or at its end position; the
// list stays whole and the cursor where it was.
TEST_F(Song, AFullVoiceTakesNoMoreNotes)
{
    // Clearing curnote is enough to make the next newnode append, and saves walking the growing
    // list with moveto each time.
    for (int k = 0; k < MAXVOICE; k++) {
        ASSERT_TRUE(newnode(2, note(static_cast<uint16_t>(k % 100 + 1))));
        ed.edit.curnote[1] = nullptr;
    }
    ASSERT_TRUE(voicefull(2));
    // The end position MAXVOICE + 1 has to fit the 16-bit curi, and 30000 must lie inside a full
    // voice for the middle case to mean what it says.
    const struct {
        const char* what;
        int at;  // curi before the operation
        std::function<bool()> op;
    } cases[] = {
        {"newnode at the end", MAXVOICE + 1, [] { return newnode(2, note(7)); }},
        {"insert at the end", MAXVOICE + 1, [] { return insertnode(2, note(7)); }},
        {"insert before the first", 1, [] { return insertnode(2, note(7)); }},
        {"insert in the middle", 30000, [] { return insertnode(2, note(7)); }},
        {"duplicate the last", MAXVOICE, [] { return dupnode(2); }},
    };
    const nodeptr head = ed.song.voicehead[1];
    const nodeptr end = ed.song.voiceend[1];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        moveto(2, c.at);
        const nodeptr cur = ed.edit.curnote[1];
        EXPECT_FALSE(c.op());
        EXPECT_EQ(ed.song.maxi[1], MAXVOICE);
        EXPECT_EQ(ed.edit.curnote[1], cur);
        EXPECT_EQ(ed.edit.curi[1], c.at);
        EXPECT_EQ(ed.song.voicehead[1], head);
        EXPECT_EQ(ed.song.voiceend[1], end);
    }
    checksong();
    // One note less, and the voice takes one again.
    moveto(2, 1);
    deletenode(2);
    EXPECT_FALSE(voicefull(2));
    EXPECT_TRUE(insertnode(2, note(7)));
    EXPECT_TRUE(voicefull(2));
    checksong();
}

TEST_F(Song, DelsongEmptiesEveryVoiceAndLeavesPos)
{
    // The voices get 4, 8 and 12 notes. Voice 2 keeps its cursor at the end position while the
    // others are moved to a note, so delsong meets both kinds of cursor.
    for (int voice = 1; voice <= 3; voice++) {
        for (int k = 0; k < 4 * voice; k++) {
            newnode(voice, note(static_cast<uint16_t>(k + 1)));
            ed.edit.curnote[voice - 1] = nullptr;
        }
        ed.edit.curi[voice - 1] = static_cast<uint16_t>(ed.song.maxi[voice - 1] + 1);
    }
    moveto(1, 3);
    moveto(3, 12);
    ed.edit.pos[0] = 3;
    ed.edit.pos[1] = 7;
    ed.edit.pos[2] = 12;
    delsong();
    checksong();
    for (int v = 0; v < 3; v++)
        EXPECT_EQ(ed.song.maxi[v], 0);
    EXPECT_EQ(ed.edit.pos[0], 3);
    EXPECT_EQ(ed.edit.pos[1], 7);
    EXPECT_EQ(ed.edit.pos[2], 12);
}

// The notes are owned by their value: a move hands the lists over whole and
// leaves the source empty, and replacing the value frees the old nodes (the
// leak check of the sanitizer build sees any left behind).
TEST_F(Song, MovingTheNotesHandsTheListsOver)
{
    for (int voice = 1; voice <= 2; voice++)
        for (uint16_t k = 1; k <= 3; k++)
            insertnode(voice, note(k));
    ed.song.noisevoice = {sndtyp{5, 0xE4, 0xF2}};
    const std::vector<int> voice1 = durations(1);
    const nodeptr head2 = ed.song.voicehead[1];
    const nodeptr end2 = ed.song.voiceend[1];

    songnotes taken = std::move(ed.song);
    for (int v = 0; v < 3; v++) {
        EXPECT_EQ(ed.song.voicehead[v], nullptr);
        EXPECT_EQ(ed.song.voiceend[v], nullptr);
        EXPECT_EQ(ed.song.maxi[v], 0);
    }
    EXPECT_TRUE(ed.song.noisevoice.empty());
    EXPECT_EQ(taken.voicehead[1], head2);
    EXPECT_EQ(taken.voiceend[1], end2);
    EXPECT_EQ(taken.maxi[1], 3);
    EXPECT_EQ(taken.noisevoice.size(), 1u);

    ed.song = std::move(taken);
    EXPECT_EQ(durations(1), voice1);
    EXPECT_EQ(ed.song.voicehead[1], head2);
    EXPECT_EQ(taken.voicehead[1], nullptr);

    ed.song = songnotes{};
    // The cursors live in ed.edit, outside the value just replaced, so they would go on pointing
    // at freed nodes; checksong needs them null with curi 1.
    ed.edit.curnote = {nullptr, nullptr, nullptr};
    for (int voice = 1; voice <= 3; voice++)
        ed.edit.curi[voice - 1] = 1;
    checksong();
}

TEST_F(Song, ExhaustedHeapEndsTheProgram)
{
    headless_reset();
    plat_graphics_mode();
    failnew = true;
    // Stays -1 if newnode returns without ending the program. The headless platform reports an
    // exit as a thrown headless_exit, which keeps the test process alive.
    int code = -1;
    try {
        newnode(1, note(1));
    } catch (const headless_exit& e) {
        code = e.code;
    }
    failnew = false;
    EXPECT_EQ(code, 1);
    EXPECT_EQ(ed.song.maxi[0], 0);
    std::vector<std::string> events;
    // Drops the first word of each log line. With no space in it, find gives npos and npos + 1
    // wraps to 0, so the line is kept whole.
    for (const std::string& line : headless_log_lines())
        events.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(events, (std::vector<std::string>{"graphicsmode", "textmode", "console Memory allocation didn't succeed.", "exit 1"}));
}

}  // namespace
