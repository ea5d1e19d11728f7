/*
 * Checks the conversions between note ids, tone words, volume levels, attenuation bytes and note
 * lengths against values written out by hand. The divisor table serves twice: divisor() must
 * reproduce it, and the search for the nearest id takes it as reference, so that check does not
 * lean on the code under test. Round trips then tie each pair of opposite conversions together.
 */
#include <cmath>
#include <cstdint>
#include <type_traits>

#include <gtest/gtest.h>

#include "editor/song/scales.h"

// The C library's log2 must not be the one a uint16_t argument picks.
static_assert(std::is_same_v<decltype(log2(uint16_t{})), uint8_t>);

namespace {

// A tone word with divisor d, laid out as the file stores it, with any extra bits.
uint16_t toneword(int d, uint16_t extra = 0x8000)
{
    // The low byte takes the upper six bits of d and the high byte its lowest four: 880 is 0x370,
    // which gives 0x8037 with the default extra bit.
    return static_cast<uint16_t>(extra | (d & 0x0F) << 8 | (d >> 4 & 0x3F));
}

TEST(Log2, HighestSetBit)
{
    // Zero has no set bit and shares the result 0 with one.
    const struct { uint16_t x; uint8_t want; } cases[] = {
        {0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {127, 6}, {128, 7},
        {255, 7}, {256, 8}, {8192, 13}, {32767, 14}, {32768, 15}, {65535, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(log2(c.x), c.want) << "x " << c.x;
}

// The divisor of every id, written out: octave 0 is dorefreq, each higher
// octave halves it, rounded half up.
const int divisors[60] = {
    880, 832, 784, 740, 700, 660, 624, 588, 556, 524, 492, 464,
    440, 416, 392, 370, 350, 330, 312, 294, 278, 262, 246, 232,
    220, 208, 196, 185, 175, 165, 156, 147, 139, 131, 123, 116,
    110, 104, 98, 93, 88, 83, 78, 74, 70, 66, 62, 58,
    55, 52, 49, 46, 44, 41, 39, 37, 35, 33, 31, 29,
};

TEST(Divisor, EveryOctaveRoundsHalfUp)
{
    // Each octave is rounded once from octave 0, not from the octave below: id 51 is 740 / 16 =
    // 46.25, so 46, while halving the already rounded 93 of id 39 would give 47.
    for (int id = 0; id < 60; id++)
        EXPECT_EQ(divisor(id), divisors[id]) << "id " << id;
}

TEST(Idtofr, PacksDivisorAndChannel)
{
    // Id 21 has divisor 262, or 0x106, packed as 0x0610; voice 2 adds 0xA000. Rests and the id 61
    // beyond the table give 0 with no channel bits.
    const struct { int id, voice; uint16_t want; } cases[] = {
        {0, 1, 0x8037}, {21, 2, 0xA610}, {59, 3, 0xCD01}, {12, 1, 0x881B},
        {REST, 1, 0}, {REST, 2, 0}, {REST, 3, 0}, {61, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(idtofr(c.id, c.voice), c.want) << "id " << c.id << " voice " << c.voice;
}

TEST(Frtoid, EveryIdRoundTripsInEveryVoice)
{
    for (int voice = 1; voice <= 3; voice++)
        for (int id = 0; id < 60; id++)
            EXPECT_EQ(frtoid(idtofr(id, voice)), id) << "id " << id << " voice " << voice;
}

TEST(Frtoid, NamedDivisors)
{
    // 856 lies 24 from both 880 and 832 and goes to id 1, the higher tone; 857 is nearer to 880.
    // Above 900, as at 0, the result is a rest.
    const struct { int d, want; } cases[] = {
        {880, 0}, {900, 0}, {857, 0}, {856, 1}, {453, 11}, {452, 12},
        {30, 59}, {29, 59}, {1, 59}, {0, REST}, {901, REST}, {1023, REST},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frtoid(toneword(c.d)), c.want) << "d " << c.d;
}

// Every divisor against the nearest id of the table above, ties going to
// the higher tone; whatever the channel bits and bits 7, 6 and 12 hold.
TEST(Frtoid, NearestIdWithTiesToTheHigherTone)
{
    for (int d = 1; d <= 900; d++) {
        int want = 0;
        // Divisors fall as ids rise, so "<=" hands a tie to the later id, the higher tone.
        for (int id = 1; id < 60; id++)
            if (std::abs(divisors[id] - d) <= std::abs(divisors[want] - d))
                want = id;
        for (uint16_t extra : {0x0000, 0x8000, 0xC000, 0xF0C0, 0x10C0})
            ASSERT_EQ(frtoid(toneword(d, extra)), want) << "d " << d << " extra " << extra;
    }
}

TEST(Attentovol, BandsOfTheLowNibble)
{
    const int want[16] = {5, 4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 0};
    for (int high : {0x00, 0x90, 0xB0, 0xD0, 0xF0})
        for (int a = 0; a < 16; a++)
            EXPECT_EQ(attentovol(static_cast<uint8_t>(high | a)), want[a]) << "byte " << (high | a);
}

TEST(Voltoatten, LevelsPerVoice)
{
    const uint8_t want[3][6] = {
        {0x9F, 0x9E, 0x9C, 0x98, 0x94, 0x90},
        {0xBF, 0xBE, 0xBC, 0xB8, 0xB4, 0xB0},
        {0xDF, 0xDE, 0xDC, 0xD8, 0xD4, 0xD0},
    };
    for (int voice = 1; voice <= 3; voice++)
        for (int vol = 0; vol <= 5; vol++) {
            // Each level maps to the quietest attenuation of its band, so the way back through
            // attentovol returns the same level.
            EXPECT_EQ(voltoatten(vol, voice), want[voice - 1][vol]) << "vol " << vol << " voice " << voice;
            EXPECT_EQ(attentovol(voltoatten(vol, voice)), vol);
        }
    // A level outside 0 to 5 on either side gives silence, not the nearest valid level.
    EXPECT_EQ(voltoatten(6, 1), 0x9F);
    EXPECT_EQ(voltoatten(-1, 3), 0xDF);
}

TEST(Duration, BaseValueDotBitAndDotted)
{
    // Only the bit just below the highest decides: 40 is 32 + 8 and not dotted, 56 is 32 + 16 + 8
    // and dotted. Counts 0 and 1 have no such bit.
    const struct { uint16_t count, base, dot; bool dotted; } cases[] = {
        {0, 1, 0, false}, {1, 1, 0, false}, {2, 2, 1, false}, {3, 2, 1, true},
        {24, 16, 8, true}, {32, 32, 16, false}, {40, 32, 16, false}, {48, 32, 16, true},
        {56, 32, 16, true}, {128, 128, 64, false}, {192, 128, 64, true},
        {384, 256, 128, true}, {12288, 8192, 4096, true}, {65535, 32768, 16384, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(basedur(c.count), c.base) << "count " << c.count;
        EXPECT_EQ(dotbit(c.count), c.dot) << "count " << c.count;
        EXPECT_EQ(isdotted(c.count), c.dotted) << "count " << c.count;
    }
}

}  // namespace
