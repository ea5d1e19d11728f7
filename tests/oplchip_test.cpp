// The emulated OPL2: timers and status as the ports show them, the
// waveform-select enable, the speaker's band limit and the idle mixer.
#include "platform/machine/oplchip.h"
#include "platform/machine/soundmix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Drives the emulated OPL2, the speaker and the mixer directly and checks numbers instead of
// listening. The timer tests send register writes through setreg, an index to port 0x388 and then
// data to 0x389, and compare status reads at chosen times. The sound tests render samples into a
// buffer and compare two buffers or measure single frequencies in one. Time is passed in by the
// caller, so writes must reach the chip in time order before the read that depends on them.
void setreg(oplports& chip, uint8_t reg, uint8_t value, uint64_t at)
{
    uint8_t got;
    opl_port_write(chip, 0x388, reg, at, &got);
    ASSERT_TRUE(opl_port_write(chip, 0x389, value, at, &got));
    ASSERT_EQ(got, reg);
}

struct write {
    // Microseconds: a timer started at 100 with one 80 us step expires at 180.
    uint64_t at;
    uint8_t reg, value;
};

struct read {
    uint64_t at;
    uint8_t status;
};

TEST(OplTimers, StatusFollowsTheTimers)
{
    // A timer counts up from its register value and expires on passing FF, so FE takes 2 steps,
    // 160 us for timer 1. Status rests at 06; timer 1 adds C0 and timer 2 adds A0. In the bit 7
    // case the flag set at 160 is cleared at 200 and returns at 320, the next whole period.
    struct {
        const char* name;
        std::vector<write> writes;
        std::vector<read> reads;
    } cases[] = {
        {"timer 1 from FF: one 80 us step",
         {{0, 2, 0xFF}, {100, 4, 0x21}},
         {{100, 0x06}, {179, 0x06}, {180, 0xC6}, {5000, 0xC6}}},
        {"timer 1 from 00: 256 steps", {{0, 2, 0x00}, {0, 4, 0x01}}, {{20479, 0x06}, {20480, 0xC6}}},
        {"timer 2 from FF: one 320 us step",
         {{0, 3, 0xFF}, {0, 4, 0x42}},
         {{319, 0x06}, {320, 0xA6}}},
        {"timer 2 from F0: 16 steps", {{0, 3, 0xF0}, {0, 4, 0x02}}, {{5119, 0x06}, {5120, 0xA6}}},
        {"masked timer sets nothing", {{0, 2, 0xFF}, {0, 4, 0x41}}, {{1000, 0x06}}},
        {"bit 7 clears the flags, the timer runs on",
         {{0, 2, 0xFE}, {0, 4, 0x21}, {200, 4, 0x80}},
         {{200, 0x06}, {319, 0x06}, {320, 0xC6}}},
        {"masking clears the timer's flag",
         {{0, 2, 0xFF}, {0, 4, 0x01}, {100, 4, 0x41}},
         {{99, 0xC6}, {100, 0x06}}},
        {"a stopped timer stops counting", {{0, 2, 0xF0}, {0, 4, 0x01}, {100, 4, 0x00}}, {{5000, 0x06}}},
        {"start written again does not reload",
         {{0, 2, 0xFE}, {0, 4, 0x01}, {100, 4, 0x01}},
         {{159, 0x06}, {160, 0xC6}}},
        {"the chip test's sequence",
         {{0, 4, 0x60}, {0, 4, 0x80}, {0, 2, 0xFF}, {0, 4, 0x21}},
         {{0, 0x06}, {80, 0xC6}}},
    };
    for (auto& c : cases) {
        oplports chip;
        size_t w = 0;
        for (const read& r : c.reads) {
            // A write at the same time as a read goes first: the mask written at 100 must already
            // show in the read at 100. w carries on across reads, so no write is sent twice.
            for (; w < c.writes.size() && c.writes[w].at <= r.at; w++)
                setreg(chip, c.writes[w].reg, c.writes[w].value, c.writes[w].at);
            EXPECT_EQ(opl_port_read(chip, 0x388, r.at), r.status) << c.name << " at " << r.at;
        }
    }
}

TEST(OplTimers, DataPortReadsAsOpenBus)
{
    oplports chip;
    EXPECT_EQ(opl_port_read(chip, 0x389, 0), 0xFF);
}

// Accesses at one instant follow each other a bus cycle apart.
TEST(OplTimers, BusTimeNeverStandsStill)
{
    oplports chip;
    // The result is the time asked for or one more than the last result, whichever is later: 990
    // after 1001 gives 1002, while 5000 passes unchanged.
    EXPECT_EQ(opl_bus_time(chip, 1000), 1000u);
    EXPECT_EQ(opl_bus_time(chip, 1000), 1001u);
    EXPECT_EQ(opl_bus_time(chip, 990), 1002u);
    EXPECT_EQ(opl_bus_time(chip, 5000), 5000u);
}

std::vector<int16_t> note(bool waveselect, uint8_t modwave)
{
    oplsound opl(48000);
    // Key-on, bit 5 of B0, comes last so that the note starts with both operators set up. The
    // modulator's waveform reaches the output only through the carrier's phase.
    const uint8_t regs[][2] = {{0x01, uint8_t(waveselect ? 0x20 : 0x00)},
                               {0x20, 0x22}, {0x23, 0x21}, {0x40, 0x00}, {0x43, 0x00},
                               {0x60, 0xFF}, {0x63, 0xFF}, {0x80, 0x03}, {0x83, 0x0F},
                               {0xE0, modwave}, {0xA0, 0x41}, {0xB0, 0x32}};
    for (auto& r : regs)
        opl.write(r[0], r[1]);
    std::vector<int16_t> out(4800);
    for (int16_t& s : out)
        s = opl.sample();
    return out;
}

TEST(OplSound, WaveformsNeedTheEnableBit)
{
    EXPECT_EQ(note(false, 2), note(true, 0));
    // Shows that waveform 2 does sound different once enabled; without this the equality above
    // could hold for a chip that ignores E0 altogether.
    EXPECT_NE(note(true, 2), note(true, 0));
}

double magnitude(const std::vector<int16_t>& s, double hz, unsigned rate)
{
    // Correlates with a cosine and a sine so the phase of the tone doesn't matter. Dividing by the
    // length makes a sine of amplitude A measure about A / 2.
    double re = 0, im = 0;
    for (size_t i = 0; i < s.size(); i++) {
        re += s[i] * std::cos(2 * M_PI * hz * i / rate);
        im += s[i] * std::sin(2 * M_PI * hz * i / rate);
    }
    return std::hypot(re, im) / s.size();
}

// 3531 Hz at 48 kHz: the 7th harmonic and above lie past the Nyquist
// limit; a naive square wave folds them back at -17 to -22 dB.
TEST(Speaker, HighestToneHasNoAliases)
{
    soundmix mix(48000);
    soundevent on;
    on.kind = soundevent::SPEAKER_ON;
    on.tone = square_for(3531, 48000);
    mix.apply(on);
    // One full second, so every whole-hertz frequency measured fits a whole number of cycles and
    // its neighbours don't leak into it.
    std::vector<int16_t> s(48000);
    mix.render(s.data(), s.size());
    double fundamental = magnitude(s, 3531, 48000);
    EXPECT_GT(fundamental, 1000);
    // A square wave's third harmonic is a third of its fundamental. At 10593 Hz it is in the
    // audible band and must survive the band limit.
    EXPECT_GT(magnitude(s, 3 * 3531, 48000), fundamental / 4);
    for (unsigned k : {7, 9, 11, 13, 15, 17}) {
        // Finds where a harmonic would land after sampling: the 7th, 24717 Hz, folds to 23283, and
        // the 15th, 52965 Hz, wraps to 4965.
        double folded = std::fmod(k * 3531.0, 48000);
        if (folded > 24000)
            folded = 48000 - folded;
        EXPECT_LT(magnitude(s, folded, 48000), fundamental * 1e-3) << "harmonic " << k;
    }
}

TEST(Mixer, SleepsAfterSilenceAndWakesOnAnEvent)
{
    soundmix mix(48000);
    std::vector<int16_t> s(2400); // 50 ms
    mix.render(s.data(), s.size());
    // A new mixer is awake. 50 ms of silence is too little to put it to sleep, 100 ms is enough.
    EXPECT_FALSE(mix.idle());
    mix.render(s.data(), s.size());
    EXPECT_TRUE(mix.idle());

    soundevent on;
    on.kind = soundevent::SPEAKER_ON;
    on.tone = square_for(391, 48000);
    mix.apply(on);
    EXPECT_FALSE(mix.idle());
    // 150 ms in all, longer than the silence that sent the mixer to sleep above.
    for (int i = 0; i < 3; i++) {
        mix.render(s.data(), s.size());
        EXPECT_FALSE(mix.idle()); // a sounding speaker keeps it awake
    }
    EXPECT_NE(*std::max_element(s.begin(), s.end()), 0);

    soundevent off;
    off.kind = soundevent::SPEAKER_OFF;
    mix.apply(off);
    mix.render(s.data(), s.size());
    mix.render(s.data(), s.size());
    EXPECT_TRUE(mix.idle());
    EXPECT_EQ(*std::max_element(s.begin(), s.end()), 0);
}

} // namespace
