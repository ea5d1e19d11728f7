// The editor end to end: the real start-up and main loop on the headless
// backend, driven by replay scripts as a person would use the mouse and
// the keys; the checks read the song as the writer saves it, the event log
// and the screen.
#include "editor/shell/mainloop.h"

#include "editor/shell/noteedit.h"
#include "editor/screen/panel.h"
#include "editor/editor.h"
#include "editor/song/history.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "editor/song/soundfile.h"
#include "editor/shell/startup.h"
#include "editorrun.h"
#include "graphics/cels.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "pixels.h"
#include "platform/headless/ports.h"
#include "platform/headless/scripting.h"
#include "platform/platform.h"
#include "screenfix.h"
#include "soundlog.h"
#include "testfiles.h"

#include <cmath>
#include <functional>

#include "logevents.h"

#include <gtest/gtest.h>

namespace {

unsigned speakerhz(int id)
{
    return static_cast<unsigned>(std::floor(102400.0 / divisor(id) + 0.5));
}

bool statusshows(const char* text)
{
    return showsonly(5, 192, 240, 196, 15, [&] { writexy(5, 192, text, 15); });
}

bool statusempty()
{
    return allof(5, 192, 240, 196, 0);
}

// Where the pointer rests away from every icon.
const char* const AWAY = "move 100 50\n";

int idof(const sndtyp& n)
{
    return frtoid(n.freq);
}

TEST(MainLoop, DigitsTypeAnIdIntoTheVoiceAndAreHeard)
{
    boot({}, false);
    EXPECT_FALSE(run(std::string(AWAY) + "key 4\nkey 2\n"));
    // One note of id 42, the current duration and volume 5.
    ASSERT_EQ(ed.song.maxi[0], 1);
    const bytes typed = savedbytes();
    EXPECT_EQ(typed, songbytes({{mknote(1, 42, 5, 32)}}));
    // Each digit is heard for 240 ms: first id 4, then the same note as 42.
    const std::vector<tone> heard = tones(headless_log_lines());
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].hz, speakerhz(4));
    EXPECT_EQ(heard[1].hz, speakerhz(42));
    EXPECT_EQ(heard[0].length, 240u);
    EXPECT_EQ(heard[1].length, 240u);

    // A first digit is dropped by moving on: 1, Right, 5 gives 5, not 15.
    boot({{mknote(1, 30, 5, 32), mknote(1, 31, 5, 32)}}, false);
    run(std::string(AWAY) + "key 1\next right\nkey 5\n");
    EXPECT_EQ(idof(ed.song.voicehead[0]->data), 1);
    EXPECT_EQ(idof(ed.song.voicehead[0]->next->data), 5);
    EXPECT_FALSE(ed.file.saved);
    // The panel shows the id typed, the status line says the song changed.
    EXPECT_TRUE(showsonly(59, 60, 72, 64, 12, [] { writenum(72, 60, 5, 12); }));
    EXPECT_TRUE(showsonly(245, 192, 317, 196, 4, [] { writexy(245, 192, "File not saved.", 4); }));
}

// Keys reach their commands only when the command is available.
TEST(MainLoop, KeysRunTheirCommands)
{
    const voices song = {{mknote(1, 20, 5, 32), mknote(1, 22, 5, 32), mknote(1, REST, 0, 32)}};
    struct {
        const char* key;
        std::function<bool()> done;
    } cases[] = {
        {"key s", [] { return idof(ed.song.voicehead[0]->data) == REST && ed.song.maxi[0] == 3; }},
        {"key S", [] { return idof(ed.song.voicehead[0]->data) == REST; }},
        {"key c", [] { return ed.song.maxi[0] == 4 && idof(ed.song.voicehead[0]->next->data) == 20; }},
        {"ext ins", [] { return ed.song.maxi[0] == 4 && idof(ed.song.voicehead[0]->data) == REST; }},
        {"ext del", [] { return ed.song.maxi[0] == 2 && idof(ed.song.voicehead[0]->data) == 22; }},
        {"key ]", [] { return idof(ed.song.voicehead[0]->data) == 32; }},
        {"key [", [] { return idof(ed.song.voicehead[0]->data) == 8; }},
        {"key *", [] { return curdur == 48 && ed.song.voicehead[0]->data.duration == 48; }},
        {"key +", [] { return curdur == 16 && ed.song.voicehead[0]->data.duration == 16; }},
        {"key -", [] { return curdur == 64 && ed.song.voicehead[0]->data.duration == 64; }},
        {"ext right", [] { return ed.edit.curi[0] == 2; }},
        {"ext end", [] { return ed.edit.curi[0] == 3 && ed.edit.curnote[0] == ed.song.voiceend[0]; }},
        {"ext down", [] { return curvoice == 2; }},
        {"ext f6", [] { return ed.device.tagged == 5; }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        boot(song);
        run(std::string(AWAY) + c.key + "\n");
        EXPECT_TRUE(c.done());
    }
}

// Keys without a command, and commands whose condition is false, change
// nothing and draw nothing.
TEST(MainLoop, KeysWithoutAnAvailableCommandDoNothing)
{
    const voices song = {{mknote(1, REST, 0, 1)}};
    const char* keys[] = {"ext f4", "ext pgup", "ext f10", "key x", "ext alt-s", "ext alt-v",
                          "ext left", "ext home", "ext up", "key [", "key ]", "key *", "key +", "key s"};
    boot(song);
    run(AWAY);
    const std::vector<uint8_t> before = snapshot();
    const bytes song0 = savedbytes();
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        boot(song);
        run(std::string(AWAY) + key + "\n");
        EXPECT_TRUE(snapshot() == before);
        EXPECT_TRUE(ed.file.saved);
        EXPECT_EQ(savedbytes(), song0);
    }
}

TEST(MainLoop, HeldNavigationIconStepsEvery100msToTheEnd)
{
    boot({{mknote(1, 1, 5, 8), mknote(1, 2, 5, 8), mknote(1, 3, 5, 8), mknote(1, 4, 5, 8)}});
    // Each step reads the mouse twice: after its pause and in the next pass.
    run("move 106 100\ndown\nhold 30\nup\n" + std::string(AWAY));
    // Four steps from note 1 to the end position, 100 ms apart; then the
    // icon no longer reacts although the button is still down.
    EXPECT_EQ(ed.edit.curi[0], 5);
    EXPECT_EQ(ed.edit.curnote[0], nullptr);
    std::vector<uint64_t> pauses;
    for (const std::string& line : headless_log_lines())
        if (line.find(" delay 100") != std::string::npos)
            pauses.push_back(std::stoull(line));
    ASSERT_EQ(pauses.size(), 4u);
    for (size_t i = 1; i < pauses.size(); i++)
        EXPECT_EQ(pauses[i] - pauses[i - 1], 100u);
    EXPECT_TRUE(celshown(RightGray, 103, 96));
}

TEST(MainLoop, HeldPlayNoteIconReplaysEvery490ms)
{
    boot({{mknote(1, 21, 5, 8)}}, false);
    run("move 147 68\ndown\nhold 6\nup\n" + std::string(AWAY));
    uint64_t released = 0;
    for (const std::string& line : headless_log_lines())
        if (line.find(" mouse 147 68 0") != std::string::npos)
            released = std::stoull(line);
    const std::vector<tone> heard = tones(headless_log_lines());
    ASSERT_GE(heard.size(), 3u);
    for (size_t i = 0; i < heard.size(); i++) {
        EXPECT_EQ(heard[i].hz, speakerhz(21));
        EXPECT_EQ(heard[i].length, 490u);
        EXPECT_LT(heard[i].start, released);
        if (i > 0) {
            EXPECT_EQ(heard[i].start - heard[i - 1].start, 490u);
        }
    }
    EXPECT_TRUE(ed.file.saved);
}

// What the status line shows with the pointer at a place: the text, or
// nothing for an icon that cannot be used, a slot or the background.
TEST(MainLoop, StatusLineDescribesTheUsableIconUnderThePointer)
{
    const std::vector<sndtyp> one = {mknote(1, 21, 1, 64)};
    const std::vector<sndtyp> rest = {mknote(1, REST, 0, 96)};
    struct {
        const char* where;
        bool fm;
        std::vector<sndtyp> voice1;
        const char* text;  // null: the line stays empty
    } cases[] = {
        {"move 10 15", true, {}, "Quit the program"},
        {"move 148 15", true, {}, "Create a new song"},
        {"move 196 15", true, {}, "Save song under diffrent name"},
        {"move 225 15", true, one, "Cut a number of notes"},
        {"move 225 15", true, {}, nullptr},  // Cut: nothing to cut
        {"move 274 15", true, {}, nullptr},  // Delete range: likewise
        {"move 258 15", true, one, nullptr},  // Paste: the clipboard is empty
        {"move 300 15", true, {}, "Help menu"},
        {"move 300 40", true, {}, "Change sound device"},
        {"move 300 40", false, {}, "Change sound device"},  // the speaker and the tone chip
        {"move 106 100", true, {}, nullptr},  // Next on an empty voice
        {"move 106 100", true, one, "Go to next note of the voice"},
        {"move 115 100", true, one, nullptr},  // Last: already on the last note
        {"move 264 95", true, {}, "Insert a rest"},
        {"move 264 95", true, one, "Change note to rest"},
        {"move 264 95", true, rest, nullptr},
        {"move 224 95", true, one, "Change duration to 1/128 of a bar"},
        {"move 224 95", true, rest, nullptr},  // dotted
        {"move 244 95", true, one, "Enable/disable a dotted note"},
        {"move 117 76", true, one, "Decrease volume"},
        {"move 117 69", true, one, "Increase volume"},
        {"move 117 69", true, rest, nullptr},
        {"move 60 62", true, {}, "Change note's id"},
        {"move 60 71", true, {}, nullptr},
        {"move 115 100", true, {mknote(1, 1, 5, 8), mknote(1, 2, 5, 8)}, "Go to last voice of the note"},
        {"move 284 69", true, {}, "Go to next voice"},
        {"move 284 76", true, {}, nullptr},
        {"move 30 40", true, {}, "Play song from the beginning"},
        {"move 146 41", true, {}, "Tag voice 2 as a played voice"},
        {"move 310 120", true, one, "scroll voice 1's big index to the right"},
        {"move 310 148", true, {}, nullptr},  // voice 2 is empty
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.where) + (c.fm ? "" : " without FM") + ", " +
                     std::to_string(c.voice1.size()) + " notes");
        boot({c.voice1}, c.fm);
        // From a place that shows a text, so that the line has to change.
        run(std::string("move 10 15\n") + c.where + "\n");
        EXPECT_TRUE(c.text ? statusshows(c.text) : statusempty());
    }
}

// The text is drawn once per entry into a region: a mark put into the line
// survives moves within the icon, and the line is cleared over a slot and
// over the background.
TEST(MainLoop, StatusTextIsDrawnOncePerEntry)
{
    boot({{mknote(1, 21, 5, 64)}});
    run("move 10 15\n");
    ASSERT_TRUE(statusshows("Quit the program"));
    plat_framebuffer()[194 * SCREEN_W + 200] = 4;
    run("move 20 18\nmove 3 11\n");
    EXPECT_EQ(pget(200, 194), 4);
    run("move 30 120\n");
    EXPECT_TRUE(statusempty());
    run("move 10 15\n");
    EXPECT_TRUE(statusshows("Quit the program"));
    run(AWAY);
    EXPECT_TRUE(statusempty());

    // The pointer on voice 3's scroll arrow reaches into the line: the text
    // is written under it, so it is whole once the pointer moves up.
    std::vector<sndtyp> long3(20, mknote(3, 5, 5, 8));
    boot({{}, {}, long3});
    run("click 310 175\nmove 10 15\nmove 8 180\nmove 8 166\n");
    ASSERT_EQ(ed.edit.pos[2], 2);
    EXPECT_TRUE(statusshows("scroll voice 3's big index to the left"));
}

// Volume down from 1: the icon then shows no text and does not react.
TEST(MainLoop, VolumeDownToZeroTakesTheIconAway)
{
    boot({{mknote(1, 21, 1, 64)}});
    run("move 117 76\n");
    EXPECT_TRUE(statusshows("Decrease volume"));
    run("down\nup\n");
    EXPECT_EQ(attentovol(ed.song.voicehead[0]->data.volume), 0);
    EXPECT_EQ(idof(ed.song.voicehead[0]->data), 21);
    EXPECT_TRUE(statusempty());
    const bytes after = savedbytes();
    run("down\nup\n");
    EXPECT_EQ(savedbytes(), after);
}

// A screenshot after a key shows what the key's command drew, also when the
// command reads the mouse before it draws (the voice tags wait for the
// button to be up).
TEST(MainLoop, ShotAfterAKeyShowsItsCommandDone)
{
    for (const char* key : {"ext f5\n", "ext f6\n", "ext f7\n", "key ]\n"}) {
        SCOPED_TRACE(key);
        boot({{mknote(1, 21, 5, 32)}});
        run(std::string(AWAY) + key + "shot after.png\n");
        EXPECT_EQ(headless_shot_screen("after.png"), snapshot());
    }
}

// A rest read from a file may carry an attenuation level (here divisor 1000
// at level 5): both volume arrows are grey on it, show no text and do not
// react, so the panel keeps its "x x x" and volume 0.
TEST(MainLoop, VolumeArrowsDoNothingOnARest)
{
    const sndtyp loudrest = {64, 0x883E, 0x90};
    ASSERT_EQ(frtoid(loudrest.freq), REST);
    boot({{loudrest}});
    const bytes before = savedbytes();
    for (const char* arrow : {"move 117 76\n", "move 117 69\n"}) {
        SCOPED_TRACE(arrow);
        run(std::string("move 10 15\n") + arrow);
        EXPECT_TRUE(statusempty());
        run("down\nup\n");
        EXPECT_EQ(savedbytes(), before);
        EXPECT_TRUE(ed.file.saved);
        EXPECT_TRUE(showsonly(105, 71, 108, 75, 12, [] { writenum(108, 71, 0, 12); }));
    }
}

// At the end position with the dot on, a duration button keeps the dot: the
// length it sets is dotted, the next typed note takes it, and the dot then
// goes off with a real change.
TEST(MainLoop, DurationButtonAtTheEndPositionKeepsTheDot)
{
    boot({});
    run("click 244 95\nclick 152 95\n" + std::string(AWAY));
    EXPECT_TRUE(dotted);
    EXPECT_EQ(curdur, 96);
    EXPECT_TRUE(ed.file.saved);
    run("type 21\n");
    ASSERT_EQ(ed.song.maxi[0], 1);
    EXPECT_EQ(ed.song.voicehead[0]->data.duration, 96);
    run("click 244 95\n" + std::string(AWAY));
    EXPECT_FALSE(dotted);
    EXPECT_EQ(curdur, 64);
    EXPECT_EQ(ed.song.voicehead[0]->data.duration, 64);
}

TEST(MainLoop, NoteBarSetsTheDurationOfTheCurrentNote)
{
    // A dotted half (96) made a quarter stays dotted: 48.
    boot({{mknote(1, 21, 5, 96)}});
    run("click 164 95\n" + std::string(AWAY));
    EXPECT_EQ(ed.song.voicehead[0]->data.duration, 48);
    EXPECT_EQ(curdur, 48);
    EXPECT_TRUE(dotted);
    EXPECT_FALSE(ed.file.saved);
    EXPECT_TRUE(showsonly(202, 71, 225, 76, 12, [] { writenum(225, 71, 48, 12); }));

    // The dot button: 64 and 96 by turns.
    boot({{mknote(1, 21, 5, 64)}});
    run("click 244 95\n");
    EXPECT_EQ(curdur, 96);
    EXPECT_EQ(ed.song.voicehead[0]->data.duration, 96);
    run("click 244 95\n");
    EXPECT_EQ(curdur, 64);
    EXPECT_EQ(ed.song.voicehead[0]->data.duration, 64);

    // The duration already chosen: nothing changes, nothing is drawn.
    boot({{mknote(1, 21, 5, 64)}});
    run("move 152 95\n");
    const std::vector<uint8_t> before = snapshot();
    run("down\nup\n");
    EXPECT_TRUE(snapshot() == before);
    EXPECT_TRUE(ed.file.saved);

    // Rest, insert, delete and duplicate on an empty voice: the rest button
    // appends a rest of the current duration; delete and duplicate are not
    // offered.
    boot({});
    run("click 296 95\nclick 308 95\nclick 264 95\n" + std::string(AWAY));
    ASSERT_EQ(ed.song.maxi[0], 1);
    EXPECT_EQ(idof(ed.song.voicehead[0]->data), REST);
    EXPECT_EQ(ed.song.voicehead[0]->data.duration, 32);
}

// Each tone of a played note, as (id, length in ms) from the speaker.
std::vector<std::pair<unsigned, uint64_t>> heard()
{
    std::vector<std::pair<unsigned, uint64_t>> out;
    for (const tone& t : tones(headless_log_lines()))
        out.push_back({t.hz, t.length});
    return out;
}

TEST(MainLoop, PlaybackFromKeysAndButtons)
{
    const voices song = {{mknote(1, 12, 5, 4), mknote(1, 24, 5, 6), mknote(1, 36, 5, 2)}};
    using played = std::vector<std::pair<unsigned, uint64_t>>;
    // 16 ms a tick; the last note is silenced one pass after its time.
    const played whole = {{speakerhz(12), 64}, {speakerhz(24), 96}, {speakerhz(36), 48}};
    const played fromsecond = {{speakerhz(24), 96}, {speakerhz(36), 48}};
    struct {
        const char* script;
        uint16_t startat;
        played tones;
    } cases[] = {
        {"key enter\n", 2, whole},
        {"key space\n", 2, fromsecond},
        {"click 30 40\n", 2, whole},
        {"click 45 40\n", 2, fromsecond},
        // Keys typed ahead of Enter are not kept: neither for the main loop
        // after the song nor as a stop.
        {"burst enter 7 s c\n", 1, whole},
        {"burst enter space\n", 1, whole},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        boot(song, false);
        movecursor(1, c.startat);
        const bytes before = savedbytes();
        run(std::string(AWAY) + c.script + AWAY);
        EXPECT_EQ(heard(), c.tones);
        EXPECT_EQ(ed.edit.curi[0], 4);  // played to the end
        EXPECT_EQ(savedbytes(), before);
        EXPECT_TRUE(celshown(Stopped, 25, 35));
    }
}

// Space and the stop button stop the song on the note that sounds.
TEST(MainLoop, PlaybackStopsOnSpaceAndOnTheStopButton)
{
    const voices song = {{mknote(1, 12, 5, 4), mknote(1, 24, 5, 60), mknote(1, 36, 5, 2)}};
    for (const char* stop : {"key space\n", "click 60 40\n"}) {
        SCOPED_TRACE(stop);
        boot(song, false);
        run(std::string(AWAY) + "key enter\nwait 300\n" + stop + AWAY);
        const std::vector<tone> t = tones(headless_log_lines());
        ASSERT_EQ(t.size(), 2u);
        EXPECT_LT(t[1].length, 60u * 16);
        EXPECT_EQ(ed.edit.curi[0], 2);
        EXPECT_TRUE(celshown(Stopped, 25, 35));
        // The panel shows the note the song stopped on.
        EXPECT_TRUE(showsonly(202, 71, 225, 76, 12, [] { writenum(225, 71, 60, 12); }));
    }
}

TEST(MainLoop, ClickOnASlotOfAnotherVoice)
{
    const voices song = {{mknote(1, 1, 5, 8)}, {mknote(2, 2, 5, 8), mknote(2, 3, 5, 8), mknote(2, 4, 5, 8)}};
    struct {
        int slot;
        char voice;
        uint16_t curi;
    } cases[] = {{2, 2, 2}, {4, 2, 4}, {6, 1, 1}};  // the end position; past it nothing
    for (auto& c : cases) {
        SCOPED_TRACE(c.slot);
        boot(song);
        run("click " + std::to_string(20 * c.slot + 5) + " 145\n" + AWAY);
        EXPECT_EQ(curvoice, c.voice);
        EXPECT_EQ(ed.edit.curi[c.voice - 1], c.curi);
        EXPECT_EQ(ed.edit.curnote[1] == nullptr, c.curi == 4 && c.voice == 2);
    }
    // The voice selector follows: voice 2 has both arrows.
    boot(song);
    run("click 85 145\n" + std::string(AWAY));
    EXPECT_TRUE(celshown(Up, 281, 66));
    EXPECT_TRUE(celshown(Down, 281, 73));
    EXPECT_TRUE(showsonly(273, 71, 276, 75, 10, [] { writenum(276, 71, 2, 10); }));
}

// FM chip, speaker, tone chip and round; without an FM chip the speaker
// and the tone chip take turns.
TEST(MainLoop, DeviceSwitch)
{
    struct state {
        size_t device;
        unsigned char tags;
        const char* label;
        uint8_t arrow, voice2;
    };
    const state fm = {DEVICE_FM, 7, "sound blaster", Down, Tagged};
    const state speaker = {DEVICE_SPEAKER, 1, "pc speaker", Up, Untagged};
    const state pcjr = {DEVICE_TONECHIP, 7, "pcjr", Down, Tagged};
    const struct {
        bool card;
        std::vector<state> round;
    } cases[] = {{true, {fm, speaker, pcjr, fm}}, {false, {speaker, pcjr, speaker}}};
    for (const auto& c : cases) {
        boot({}, c.card);
        run(AWAY);
        for (size_t k = 0; k < c.round.size(); k++) {
            const state& s = c.round[k];
            SCOPED_TRACE(std::string(c.card ? "" : "without FM, ") + s.label + " after " + std::to_string(k) +
                         " clicks");
            if (k > 0)
                run("click 300 40\n" + std::string(AWAY));
            EXPECT_EQ(ed.device.playdevice, &devices[s.device]);
            EXPECT_EQ(ed.device.tagged, s.tags);
            EXPECT_TRUE(showsonly(219, 38, 292, 42, 9, [&] { writexy(219, 38, s.label, 9); }));
            if (k > 0 || c.card) {
                EXPECT_TRUE(celshown(s.arrow, 297, 37));
            }
            EXPECT_TRUE(celshown(s.voice2, 145, 40));
        }
    }
}

// On the tone chip the play-note icon sends the note's own bytes, even a
// bass note no id names, on the channel they name, and silences that
// channel 490 ms later; a typed digit is heard on the voice's own channel.
TEST(MainLoop, ToneChipHearsTheIconAndTheDigits)
{
    // Divisor 1000 (above 900: shown as a rest) in channel 2's bytes, attenuation 3.
    const sndtyp bass = {32, uint16_t((0xA0 | (1000 & 0x0F)) << 8 | 1000 >> 4), 0xB3};
    boot({{bass}}, false);
    run(std::string(AWAY) + "click 300 40\n" + AWAY);
    ASSERT_EQ(ed.device.playdevice, &devices[DEVICE_TONECHIP]);
    const size_t before = headless_log_lines().size();
    run("click 145 65\n" + std::string(AWAY) + "key 7\n");
    const std::vector<std::string> log(headless_log_lines().begin() + long(before), headless_log_lines().end());
    const uint16_t d = divisor(7);
    char latch[16], data[16], atten[16];
    std::snprintf(latch, sizeof latch, "port 0c0 %02x", 0x80 | (d & 0x0F));
    std::snprintf(data, sizeof data, "port 0c0 %02x", d >> 4);
    // The digit is heard at the level of the note it made.
    nodeptr typed = ed.song.voicehead[0];
    while (typed && frtoid(typed->data.freq) != 7)
        typed = typed->next;
    ASSERT_TRUE(typed);
    std::snprintf(atten, sizeof atten, "port 0c0 %02x", typed->data.volume);
    const std::vector<std::string> expected = {
        "port 0c0 a8", "port 0c0 3e", "port 0c0 b3", "delay 490", "port 0c0 bf",
        latch,         data,          atten,         "delay 240", "port 0c0 9f"};
    // Other waits (the pointer's, the loop's) may lie between; the chip's
    // bytes and the two sounding times come in this order.
    std::vector<std::string> got;
    for (const std::string& e : logevents(log))
        if (e.rfind("port 0c0 ", 0) == 0 || e == "delay 490" || e == "delay 240")
            got.push_back(e);
    EXPECT_EQ(got, expected);
}

// The dot key and the dot button are one command: both dot a duration the
// button shows usable, up to the longest, and neither a 1/128, for which
// the button is drawn grey.
TEST(MainLoop, DotKeyAndDotButtonTakeTheirDurations)
{
    struct {
        uint16_t from, bykey, byclick;
    } cases[] = {{1, 1, 1}, {32, 48, 48}, {48, 32, 32}, {255, 191, 191}, {256, 384, 256}, {4096, 6144, 4096}};
    for (const auto& c : cases) {
        for (const char* how : {"key *\n", "click 244 95\n"}) {
            SCOPED_TRACE(std::to_string(c.from) + " by " + how);
            const bool key = how[0] == 'k';
            const uint16_t to = key ? c.bykey : c.byclick;
            boot({{mknote(1, 20, 5, c.from)}});
            run(std::string("move 244 95\n") + how);
            EXPECT_EQ(ed.song.voicehead[0]->data.duration, to);
            EXPECT_EQ(curdur, to);
            EXPECT_TRUE(c.from == 1 || c.from >= 256 ? statusempty()
                                                               : statusshows("Enable/disable a dotted note"));
            run(AWAY);
            EXPECT_EQ(celshown(DotGray, 240, 91), c.from == 1);
        }
    }
}

// A question about unsaved changes called off keeps the first digit typed;
// answered Yes it went to Save, which drops it, even when the Save As
// dialog is then cancelled and the command with it.
TEST(MainLoop, AnsweringYesDropsTheTypedDigit)
{
    struct {
        const char* answer;
        int id;  // of the first note after the next digit, 2
    } cases[] = {{"key esc\n", 52}, {"key y\nkey esc\n", 2}};
    for (const char* command : {"key ctrl-n\n", "key ctrl-o\n", "click 10 15\n"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(command) + c.answer);
            boot({{mknote(1, 30, 5, 32), mknote(1, 31, 5, 32)}});
            EXPECT_FALSE(run(std::string(AWAY) + "key 5\n" + command + c.answer + AWAY + "key 2\n"));
            EXPECT_EQ(ed.song.maxi[0], 2);
            EXPECT_EQ(idof(ed.song.voicehead[0]->data), c.id);
        }
    }
}

// Quit ends the program at once when nothing would be lost; otherwise it
// asks, and Esc there keeps the editor running while No ends it.
TEST(MainLoop, QuitAsksAboutUnsavedChanges)
{
    for (const char* how : {"click 10 15\n", "key esc\n"}) {
        SCOPED_TRACE(how);
        boot({});
        EXPECT_TRUE(run(how));
        boot({});
        EXPECT_FALSE(run(std::string("key 5\n") + how + "key esc\n" + AWAY));
        EXPECT_EQ(ed.song.maxi[0], 1);
        EXPECT_EQ(ed.file.saved, FALSE);
        EXPECT_TRUE(celshown(Exit, 2, 10));
        boot({});
        EXPECT_TRUE(run(std::string("key 5\n") + how + "key n\n"));
    }
}

// A voice of 65534 notes takes no more: every command that would add one
// leaves the song, the history and the saved mark as they were, plays
// nothing, and says so on the status line. Taking a note away makes room.
TEST(MainLoop, AFullVoiceTakesNoMoreNotes)
{
    const std::vector<sndtyp> full(MAXVOICE, mknote(1, 30, 5, 8));
    const char* const TEXT = "This voice is full: 65534 notes";
    ASSERT_LE(wordwide(TEXT), 240 - 5);
    const uint16_t END = MAXVOICE + 1;
    const struct {
        const char* what;
        uint16_t at;  // the cursor of voice 1
        std::string script;
    } cases[] = {
        {"Insert at the end", END, std::string(AWAY) + "ext ins\n"},
        {"Insert before the first note", 1, std::string(AWAY) + "ext ins\n"},
        {"C on the last note", MAXVOICE, std::string(AWAY) + "key c\n"},
        {"S at the end", END, std::string(AWAY) + "key s\n"},
        {"two digits at the end", END, std::string(AWAY) + "key 4\nkey 2\n"},
        {"the id field at the end", END, "click 65 62\n"},
        {"the rest button at the end", END, "click 264 97\n"},
        {"the insert button", 40000, "click 284 97\n"},
        {"the duplicate button", 2, "click 308 97\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boot({full}, false);
        movecursor(1, c.at);
        EXPECT_FALSE(run(c.script));
        EXPECT_EQ(ed.song.maxi[0], MAXVOICE);
        EXPECT_EQ(ed.edit.curi[0], c.at);
        EXPECT_EQ(ed.file.saved, TRUE);
        EXPECT_EQ(histundo(), 0);
        EXPECT_TRUE(tones(headless_log_lines()).empty());
        EXPECT_TRUE(statusshows(TEXT));
        EXPECT_TRUE(allof(245, 192, 317, 196, 0));
    }
    // Delete takes the first note away; then Insert puts a rest there.
    boot({full}, false);
    movecursor(1, 1);
    EXPECT_FALSE(run(std::string(AWAY) + "ext del\next ins\n"));
    EXPECT_EQ(ed.song.maxi[0], MAXVOICE);
    EXPECT_EQ(idof(ed.song.voicehead[0]->data), REST);
    EXPECT_FALSE(statusshows(TEXT));
}

}  // namespace
