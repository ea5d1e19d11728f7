// Playback timing and cursors, read from the virtual-time event log. Each
// sound event is labelled with the 16 ms delays before it: a note started
// in pass p shows p - 1, a voice silenced in pass p shows p.
#include "editor/play/playback.h"

#include "editor/shell/noteedit.h"
#include "editor/editor.h"
#include "editor/screen/playmarks.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "input/msmouse.h"
#include "platform/headless/scripting.h"
#include "platform/platform.h"
#include "soundlog.h"

#include <gtest/gtest.h>

using strings = std::vector<std::string>;

namespace {

playmarks marks;

struct note {
    int id;
    uint16_t duration;
};

// Replaces voice v with the notes, cursor on the first one.
void setvoice(int v, const std::vector<note>& notes)
{
    while (ed.song.maxi[v - 1] > 0) {
        ed.edit.curnote[v - 1] = ed.song.voicehead[v - 1];
        deletenode(v);
    }
    for (const note& n : notes) {
        ed.edit.curnote[v - 1] = nullptr;
        ed.edit.curi[v - 1] = ed.song.maxi[v - 1] + 1;
        newnode(v, sndtyp{n.duration, idtofr(n.id, v), voltoatten(5, v)});
    }
    ed.edit.curnote[v - 1] = ed.song.voicehead[v - 1];
    ed.edit.curi[v - 1] = 1;
    ed.edit.pos[v - 1] = 1;
}

// A fresh machine with the song of three voices and the device chosen.
void setup(size_t device, unsigned char played, const std::vector<std::vector<note>>& voices,
           const std::string& script = "")
{
    headless_reset();
    if (!script.empty())
        headless_script(script);
    for (int v = 1; v <= 3; v++)
        setvoice(v, voices[v - 1]);
    ed.device.playdevice = &devices[device];
    ed.device.tagged = played;
    curvoice = 1;
}

strings events()
{
    return soundevents(headless_log_lines(), true);
}

// The pass in which the script's space key reached the program (after
// that pass's delay).
int keypass()
{
    int pass = 0;
    for (const std::string& line : headless_log_lines()) {
        if (line.find(" delay ") != std::string::npos)
            pass++;
        if (line.find(" key 32") != std::string::npos)
            return pass;
    }
    return 0;
}

TEST(Playback, NoteLastsItsDurationAndTheVoiceEndsAPassLater)
{
    struct {
        std::vector<note> notes;
        strings events;
    } cases[] = {
        {{{21, 10}}, {"0 speaker off", "0 speaker 391", "11 speaker off", "11 speaker off"}},
        {{{0, 0}, {9, 0}, {21, 5}},
         {"0 speaker off", "0 speaker 116", "1 speaker off", "1 speaker 195", "2 speaker off",
          "2 speaker 391", "8 speaker off", "8 speaker off"}},
        // Nothing to play: one pass.
        {{}, {"1 speaker off", "1 speaker off"}},
    };
    for (auto& c : cases) {
        setup(DEVICE_SPEAKER, 1, {c.notes, {{0, 3}}, {}});
        playsong(marks);
        EXPECT_EQ(events(), c.events);
        EXPECT_EQ(delays(headless_log_lines()), std::stoi(c.events.back()));
        // The voice ran out: end position, highlight after the last note.
        EXPECT_EQ(ed.edit.curnote[0], nullptr);
        EXPECT_EQ(ed.edit.curi[0], ed.song.maxi[0] + 1);
        // Voice 2 was not played and keeps its cursor.
        EXPECT_EQ(ed.edit.curnote[1], ed.song.voicehead[1]);
    }
}

TEST(Playback, FMPlaysTheTaggedVoicesTogether)
{
    setup(DEVICE_FM, 5, {{{0, 2}}, {{12, 1}}, {{24, 1}, {26, 1}}});
    playsong(marks);
    EXPECT_EQ(events(), (strings{"0 b0=00", "0 a0=57", "0 b0=2d", "0 43=01", "0 b2=00", "0 a2=57",
                                 "0 b2=35", "0 45=01", "1 b2=00", "1 a2=81", "1 b2=35", "1 45=01",
                                 "3 b0=00", "3 b2=00", "3 b0=00", "3 b2=00"}));
    EXPECT_EQ(ed.edit.curnote[1], ed.song.voicehead[1]);
}

// Notes of one tick: note i starts in pass i. Stopping with the space bar
// in pass p leaves the cursor on note p; the row turned its page when
// notes 15 and 29 started.
TEST(Playback, RowTurnsAPageAtNotes15And29)
{
    std::vector<note> thirty(30, note{21, 1});
    struct {
        unsigned waitms;
        int pass;
        uint16_t pos;
    } cases[] = {{192, 14, 1}, {208, 15, 15}, {416, 28, 15}, {432, 29, 29}};
    for (auto& c : cases) {
        setup(DEVICE_SPEAKER, 1, {thirty, {}, {}}, "wait " + std::to_string(c.waitms) + "\nkey space\n");
        playsong(marks);
        ASSERT_EQ(keypass(), c.pass);
        EXPECT_EQ(ed.edit.curi[0], c.pass);
        EXPECT_EQ(ed.edit.pos[0], c.pos) << "stopped in pass " << c.pass;
    }
    setup(DEVICE_SPEAKER, 1, {thirty, {}, {}});
    playsong(marks);
    EXPECT_EQ(ed.edit.curi[0], 31);
    EXPECT_EQ(ed.edit.pos[0], 29);
}

TEST(Playback, SpaceStopsAtOnceOnTheSoundingNote)
{
    setup(DEVICE_SPEAKER, 1, {{{0, 10}, {9, 20}, {21, 30}}, {}, {}}, "wait 200\nkey space\n");
    curdur = 32;
    playsong(marks);
    int pass = keypass();
    ASSERT_GT(pass, 10);
    ASSERT_LE(pass, 30);
    EXPECT_EQ(delays(headless_log_lines()), pass);
    EXPECT_EQ(events().back(), std::to_string(pass) + " speaker off");
    EXPECT_EQ(ed.edit.curi[0], 2);
    EXPECT_EQ(ed.edit.curnote[0], ed.song.voicehead[0]->next);
    EXPECT_EQ(curdur, 20); // the panel follows the note
}

TEST(Playback, StopButtonStopsAndShowsPressedUntilRelease)
{
    setup(DEVICE_SPEAKER, 1, {{{21, 50}}, {}, {}}, "move 60 40\ndown\nup\n");
    playsong(marks);
    EXPECT_EQ(delays(headless_log_lines()), 2);
    EXPECT_TRUE(headless_script_used());
    EXPECT_EQ(left, 0);
    // Over the stop button the status line says "Stop playing".
    int white = 0;
    for (int y = 192; y <= 196; y++)
        for (int x = 5; x <= 240; x++)
            white += plat_framebuffer()[y * SCREEN_W + x] == 15;
    EXPECT_GT(white, 20);
}

// The current voice stands on its third note after notes of 32 and 16
// ticks: the start point is 48. Voice 2's second note (40 to 80) is
// started at once for its remaining 32 ticks, whether or not voice 1 plays.
TEST(Playback, PlayFromCurrentStartsOtherVoicesInsideTheirNotes)
{
    // Voice 1's last note ends in pass 9; an ended voice is silenced again
    // in every pass until the run ends.
    strings both = {"0 b1=00", "0 a1=81", "0 b1=31", "0 44=01",
                    "0 b0=00", "0 a0=b0", "0 b0=2d", "0 43=01"};
    for (int t = 9; t <= 32; t++)
        both.push_back(std::to_string(t) + " b0=00");
    both.insert(both.end(), {"33 b0=00", "33 b1=00", "33 b0=00", "33 b1=00"});
    struct {
        unsigned char played;
        strings events;
    } cases[] = {
        {3, both},
        {2, {"0 b1=00", "0 a1=81", "0 b1=31", "0 44=01", "33 b1=00", "33 b1=00"}},
    };
    for (auto& c : cases) {
        setup(DEVICE_FM, c.played, {{{0, 32}, {2, 16}, {4, 8}}, {{12, 40}, {14, 40}}, {}});
        ed.edit.curnote[0] = ed.song.voicehead[0]->next->next;
        ed.edit.curi[0] = 3;
        playfromcur(curvoice, marks);
        EXPECT_EQ(events(), c.events) << "tagged " << int(c.played);
        EXPECT_EQ(ed.edit.pos[1], 2);
        EXPECT_EQ(ed.edit.curi[1], 3);
    }
}

TEST(Playback, PlayFromTheEndPositionStartsOthersAtTheTotalLength)
{
    // Voice 1 lasts 56 ticks: voice 2's second note has 24 of its 40 left.
    setup(DEVICE_FM, 3, {{{0, 32}, {2, 16}, {4, 8}}, {{12, 40}, {14, 40}}, {}});
    ed.edit.curnote[0] = nullptr;
    ed.edit.curi[0] = 4;
    playfromcur(curvoice, marks);
    strings expected = {"0 b1=00", "0 a1=81", "0 b1=31", "0 44=01"};
    for (int t = 1; t <= 24; t++)
        expected.push_back(std::to_string(t) + " b0=00");
    expected.insert(expected.end(), {"25 b0=00", "25 b1=00", "25 b0=00", "25 b1=00"});
    EXPECT_EQ(events(), expected);
    EXPECT_EQ(ed.edit.curi[0], 4);
}

// A stall of the machine during playback delays the rest of the song: the
// note sounding at the stall lasts longer by it, every later note still
// sounds for its whole length.
TEST(Playback, AfterAStallEveryNoteSoundsForItsLength)
{
    const std::vector<note> notes = {{0, 3}, {9, 2}, {21, 1}, {2, 4}, {4, 1}, {5, 1}, {7, 2},
                                     {9, 1}, {11, 3}, {12, 1}, {14, 2}, {16, 1}, {17, 5}};
    for (unsigned at : {40u, 100u}) {
        setup(DEVICE_SPEAKER, 1, {notes, {}, {}}, "wait " + std::to_string(at) + "\nstall 200\n");
        playsong(marks);
        EXPECT_TRUE(headless_script_used());
        const std::vector<tone> heard = tones(headless_log_lines());
        ASSERT_EQ(heard.size(), notes.size()) << "stall at " << at;
        uint64_t late = 0;
        for (size_t i = 0; i < notes.size(); i++) {
            EXPECT_GE(heard[i].length, 16u * notes[i].duration) << "note " << i + 1 << ", stall at " << at;
            late += heard[i].length - 16u * notes[i].duration;
        }
        EXPECT_EQ(late, 200u) << "stall at " << at;
    }
}

// The bytes the tone chip got, each after the number of delays before it.
strings chipwrites()
{
    strings out;
    int delay = 0;
    for (const std::string& line : headless_log_lines()) {
        if (line.find(" delay ") != std::string::npos)
            delay++;
        const size_t at = line.find(" port 0c0 ");
        if (at != std::string::npos)
            out.push_back(std::to_string(delay) + " " + line.substr(at + 10));
    }
    return out;
}

// On the tone chip a voice ends at a note of duration FF FF, its end mark
// as the games read it (the editor reads the mark and the bytes after it
// as a note): played from the start or from a later note of another voice,
// nothing of the mark or after it is sent, and the cursor stops on it.
TEST(Playback, ToneChipEndsAVoiceAtItsEndMark)
{
    // Voice 1's note (divisor 0x106) ends in pass 3, voice 2's two notes
    // (0x1B8, 0x188) in pass 6; from voice 2's second note voice 1 has one
    // tick left. Then the chip falls silent on all four.
    const strings fromstart = {"0 ff", "0 86", "0 10", "0 90", "0 a8", "0 1b", "0 b0", "1 a8", "1 18",
                               "1 b0", "2 9f", "5 bf", "6 9f", "6 bf", "6 df", "6 ff", "6 9f", "6 bf"};
    const strings fromlater = {"0 86", "0 10", "0 90", "0 ff", "0 a8", "0 18", "0 b0", "1 9f",
                               "4 bf", "5 9f", "5 bf", "5 df", "5 ff", "5 9f", "5 bf"};
    for (const bool later : {false, true}) {
        setup(DEVICE_SPEAKER, 3, {{{21, 2}, {9, 0xFFFF}, {33, 2}}, {{12, 1}, {14, 4}}, {}});
        ed.song.noisevoice.clear();
        ed.device.playdevice = &devices[DEVICE_TONECHIP];
        if (later) {
            curvoice = 2;
            ed.edit.curnote[1] = ed.song.voicehead[1]->next;
            ed.edit.curi[1] = 2;
            playfromcur(curvoice, marks);
        } else {
            playsong(marks);
        }
        EXPECT_EQ(chipwrites(), later ? fromlater : fromstart) << (later ? "from voice 2's second note" : "from the start");
        EXPECT_EQ(ed.edit.curi[0], 2);
        EXPECT_EQ(ed.edit.curnote[0], ed.song.voicehead[0]->next);
    }
}

TEST(Tags, FMTogglesButKeepsOneVoiceSpeakerPicksOne)
{
    struct {
        size_t device;
        unsigned char before;
        int voice;
        unsigned char after;
    } cases[] = {{DEVICE_FM, 7, 2, 5},      {DEVICE_FM, 5, 2, 7},      {DEVICE_FM, 2, 2, 2},
                 {DEVICE_FM, 1, 3, 5},      {DEVICE_SPEAKER, 1, 3, 3}, {DEVICE_SPEAKER, 3, 1, 1}};
    for (auto& c : cases) {
        headless_reset();
        ed.device.playdevice = &devices[c.device];
        ed.device.tagged = c.before;
        tag(int8_t(c.voice));
        EXPECT_EQ(ed.device.tagged, c.after) << devices[c.device].name << " tagged " << int(c.before)
                                   << " voice " << c.voice;
    }
}

} // namespace
