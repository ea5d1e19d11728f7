// The player on its own, with no screen and no backend: what each device
// is sent in which pass, and what a listener hears of the voices.
#include "editor/play/player.h"

#include "editor/song/scales.h"
#include "platform/machine/tonechip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using strings = std::vector<std::string>;

namespace {

// Sound ports and a listener in one log, each entry after its pass: "2
// b0=2d" an FM register write, "2 c0 9f" a tone chip byte, "2 speaker
// 391", "2 sounded 3" a note of voice 3 (the noise voice) heard.
class passlog : public soundports, public playview {
public:
    int pass = 0;
    strings log;

    void write(uint16_t port, uint8_t value) override
    {
        if (port == 0x388)
            index = value;
        else
            add(port == TONE_PORT ? "c0 " + hex(value) : hex(index) + "=" + hex(value));
    }
    uint8_t read(uint16_t) override { return 0; }
    void speakeron(unsigned hz) override { add("speaker " + std::to_string(hz)); }
    void speakeroff() override { add("speaker off"); }
    void delay(unsigned) override {}
    void sounded(int voice, const sndtyp&) override { add("sounded " + std::to_string(voice)); }

private:
    static std::string hex(uint8_t v)
    {
        char s[4];
        std::snprintf(s, sizeof s, "%02x", v);
        return s;
    }
    void add(const std::string& e) { log.push_back(std::to_string(pass) + " " + e); }
    uint8_t index = 0;
};

// Plays the song to its end as the editor's loop does: each pass's notes,
// then the pass counted at the start of the next.
strings play(const song& tune, size_t device, unsigned voices)
{
    passlog machine;
    soundout out(machine);
    player p(tune, devices[device], voices, out, &machine);
    p.fromstart();
    do {
        p.pass();
        machine.pass++;
    } while (p.passed());
    p.finish();
    return machine.log;
}

// Voice 1: A (id 21) for 2 ticks, then a record of 65,535 ticks (the end
// mark as the games read it) and a note after it; the noise voice: white
// noise for 1 tick.
song tune()
{
    song s;
    s.voice[0] = {{2, idtofr(21, 1), 0x90}, {0xFFFF, idtofr(9, 1), 0x90}, {1, idtofr(0, 1), 0x90}};
    s.voice[3] = {{1, 0xE400, 0xF2}};
    return s;
}

TEST(Player, EachDevicePlaysItsVoicesItsWay)
{
    const struct {
        size_t device;
        unsigned voices;
        strings log;
    } cases[] = {
        // The tone chip stops voice 1 at its end mark and plays the noise
        // voice; a voice's channel is silenced once, when it ends (the empty
        // voices 2 and 3 at once), and all four at the end.
        {DEVICE_TONECHIP, 15, {"0 c0 bf", "0 c0 df", "0 c0 86", "0 c0 10", "0 c0 90", "0 sounded 0", "0 c0 e4",
                               "0 c0 f2", "0 sounded 3", "1 c0 ff", "2 c0 9f", "3 c0 9f", "3 c0 bf", "3 c0 df",
                               "3 c0 ff", "3 c0 9f", "3 c0 bf", "3 c0 df"}},
        // Not played, the noise voice sends nothing and its channel stays shut.
        {DEVICE_TONECHIP, 1, {"0 c0 86", "0 c0 10", "0 c0 90", "0 sounded 0", "2 c0 9f", "3 c0 9f", "3 c0 bf",
                              "3 c0 df", "3 c0 ff", "3 c0 9f"}},
        // The speaker has no noise voice, even when asked for one, and plays
        // the voice as the editor reads it, past the mark.
        {DEVICE_SPEAKER, 9, {"0 speaker off", "0 speaker 391", "0 sounded 0", "2 speaker off", "2 speaker 195",
                             "2 sounded 0", "65537 speaker off", "65537 speaker 116", "65537 sounded 0",
                             "65539 speaker off", "65539 speaker off"}},
    };
    for (const auto& c : cases) {
        const strings log = play(tune(), c.device, c.voices);
        EXPECT_EQ(log, c.log) << devices[c.device].name << " voices " << c.voices;
    }
}

TEST(Player, LengthIsTheLongestVoicePlayed)
{
    const struct {
        size_t device;
        unsigned voices;
        uint64_t length;
    } cases[] = {
        {DEVICE_TONECHIP, 15, 2},   // voice 1 to its end mark, the noise voice 1
        {DEVICE_TONECHIP, 8, 1},    // the noise voice alone
        {DEVICE_FM, 15, 65538},     // the editor's reading: every record of voice 1
        {DEVICE_FM, 2, 0},          // an empty voice
    };
    for (const auto& c : cases) {
        passlog machine;
        soundout out(machine);
        EXPECT_EQ(player(tune(), devices[c.device], c.voices, out).length(), c.length)
            << devices[c.device].name << " voices " << c.voices;
    }
}

// From a later moment every other voice and the noise voice start inside
// the note sounding then, for what is left of it.
TEST(Player, FromANoteTheOthersStartInsideTheirNotes)
{
    song s;
    s.voice[0] = {{3, idtofr(21, 1), 0x90}, {2, idtofr(9, 1), 0x90}};
    s.voice[1] = {{4, idtofr(12, 2), 0xB0}};
    s.voice[3] = {{2, 0xE400, 0xF2}, {4, 0xE500, 0xF2}};
    passlog machine;
    soundout out(machine);
    player p(s, devices[DEVICE_TONECHIP], 15, out, &machine);
    p.fromnote(0, 2);  // voice 1's second note begins at tick 3
    int passes = 0;
    do {
        p.pass();
        machine.pass++;
        passes++;
    } while (p.passed());
    // Voice 2 has one tick left, the noise voice's second note three: they
    // sound at once, before voice 1's note; voice 1 and the noise voice end
    // together, three passes on.
    const strings start = {"0 sounded 1", "0 sounded 3", "0 sounded 0"};
    strings heard;
    for (const std::string& e : machine.log)
        if (e.find("sounded") != std::string::npos)
            heard.push_back(e);
    EXPECT_EQ(heard, start);
    EXPECT_EQ(passes, 3);
}

}  // namespace
