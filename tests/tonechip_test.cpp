// The tone chip against the chip's known behaviour: pitches, the periodic
// noise's cycle, the attenuation ladder, divisor 0 and the headroom.
#include "platform/machine/soundmix.h"
#include "platform/machine/tonechip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

constexpr unsigned RATE = 48000;

std::vector<int16_t> play(std::initializer_list<uint8_t> bytes, size_t samples, unsigned rate = RATE)
{
    soundmix mix(rate);
    for (uint8_t b : bytes) {
        soundevent e;
        e.kind = soundevent::TONECHIP;
        e.value = b;
        mix.apply(e);
    }
    std::vector<int16_t> out(samples);
    mix.render(out.data(), out.size());
    return out;
}

// The fundamental from the rising crossings of the middle level, which a
// square or a narrow pulse crosses once a period.
double pitch(const std::vector<int16_t>& s, unsigned rate = RATE)
{
    const auto [lo, hi] = std::minmax_element(s.begin(), s.end());
    const double mid = (double(*lo) + *hi) / 2;
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 1; i < s.size(); i++)
        if (s[i - 1] < mid && s[i] >= mid) {
            const double at = i - 1 + (mid - s[i - 1]) / (double(s[i]) - s[i - 1]);
            if (first < 0)
                first = at;
            last = at;
            crossings++;
        }
    return crossings > 1 ? (crossings - 1) * double(rate) / (last - first) : 0;
}

double rms(const std::vector<int16_t>& s)
{
    double sum = 0;
    for (int16_t v : s)
        sum += double(v) * v;
    return std::sqrt(sum / s.size());
}


TEST(ToneChip, TonePitches)
{
    struct {
        uint16_t divisor;
        double hz;
    } cases[] = {
        {880, 3579545.0 / (32 * 880)}, {254, 3579545.0 / (32 * 254)}, {29, 3579545.0 / (32 * 29)},
        {1023, 3579545.0 / (32 * 1023)}, {0, 3579545.0 / (32 * 1024)}, // divisor 0 plays as 1024
    };
    for (const auto& c : cases)
        for (uint8_t ch : {0, 1, 2}) {
            const uint8_t latch = uint8_t(0x80 | ch << 5 | (c.divisor & 0x0F));
            const uint8_t data = uint8_t(c.divisor >> 4 & 0x3F);
            const auto s = play({latch, data, uint8_t(0x90 | ch << 5)}, RATE);
            EXPECT_NEAR(pitch(s), c.hz, c.hz * 0.001) << "divisor " << c.divisor << " channel " << int(ch);
            EXPECT_GT(rms(s), 1000) << "divisor " << c.divisor << " is heard";
        }
}

// Every divisor at every output rate the tools offer: a tone below the
// Nyquist frequency sounds at its pitch, one above it is silent, and no
// step of the wave, however long, reads outside its table.
TEST(ToneChip, AnyDivisorAtAnyRate)
{
    for (unsigned rate : {8000u, 44100u, 48000u, 192000u})
        for (uint16_t divisor : {0, 1, 2, 3, 13, 29}) {
            const double hz = tonechip::tonehz(divisor);
            const uint8_t latch = uint8_t(0x80 | (divisor & 0x0F));
            const auto s = play({latch, uint8_t(divisor >> 4), 0x90}, rate / 2, rate);
            if (hz > rate / 2.0) {
                EXPECT_EQ(rms(s), 0) << "divisor " << divisor << " at " << rate << " Hz";
            } else {
                EXPECT_GT(rms(s), 1000) << "divisor " << divisor << " at " << rate << " Hz";
                EXPECT_NEAR(pitch(s, rate), hz, hz * 0.002) << "divisor " << divisor << " at " << rate << " Hz";
            }
        }
}

TEST(ToneChip, PeriodicNoiseCyclesInFifteenShifts)
{
    const double base = 3579545.0 / 512 / 15;
    struct {
        const char* name;
        std::initializer_list<uint8_t> bytes;
        double hz;
    } cases[] = {
        {"rate 0", {0xE0, 0xF0}, base},
        {"rate 1", {0xE1, 0xF0}, base / 2},
        {"rate 2", {0xE2, 0xF0}, base / 4},
        // Rate 3 shifts once a period of tone channel 3 (divisor 100 here).
        {"rate 3", {0xC4, 0x06, 0xE3, 0xF0}, 3579545.0 / (32 * 100) / 15},
        {"a data byte sets the control", {0xE6, 0x00, 0xF0}, base},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(pitch(play(c.bytes, 2 * RATE)), c.hz, c.hz * 0.01) << c.name;
}

TEST(ToneChip, AttenuationFallsTwoDecibelsAStep)
{
    double before = rms(play({0x8E, 0x0F, 0x90}, RATE / 2));
    for (uint8_t a = 1; a < 15; a++) {
        const double now = rms(play({0x8E, 0x0F, uint8_t(0x90 | a)}, RATE / 2));
        EXPECT_NEAR(20 * std::log10(now / before), -2.0, 0.3) << "attenuation " << int(a);
        before = now;
    }
    EXPECT_EQ(rms(play({0x8E, 0x0F, 0x9F}, RATE / 10)), 0) << "15 is silent";
    // A data byte after an attenuation latch writes the attenuation.
    EXPECT_EQ(rms(play({0x8E, 0x0F, 0x90, 0x0F}, RATE / 10)), 0);
}

TEST(ToneChip, FourFullVoicesNeverClip)
{
    for (uint8_t noise : {0xE0, 0xE4, 0xE3})
        for (uint16_t d : {1000, 200, 29}) {
            const uint8_t lo = d & 0x0F, hi = d >> 4 & 0x3F;
            const auto s = play({uint8_t(0x80 | lo), hi, 0x90, uint8_t(0xA0 | lo), hi, 0xB0, uint8_t(0xC0 | lo), hi,
                                 0xD0, noise, 0xF0},
                                RATE);
            const auto [lo_, hi_] = std::minmax_element(s.begin(), s.end());
            EXPECT_GT(*lo_, -32768) << "divisor " << d;
            EXPECT_LT(*hi_, 32767) << "divisor " << d;
            EXPECT_GT(*hi_, 12000) << "the headroom leaves it loud";
        }
}

}  // namespace
