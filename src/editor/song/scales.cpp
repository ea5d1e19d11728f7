/*
 * Converts the raw fields of a note to ids, volume levels and note values and back. Pitch passes
 * through the divisor: one function packs it into a tone word, another unpacks it, and a search
 * finds the nearest id.
 */
#include "editor/song/scales.h"

#include <cmath>
#include <cstdlib>

const char dore[12][3] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
const int16_t dorefreq[12] = {880, 832, 784, 740, 700, 660, 624, 588, 556, 524, 492, 464};

uint16_t divisor(int id)
{
    // The integer division gives the octave, and each octave halves the divisor: id 59 gives 464 /
    // 16 = 29.
    const double quotient = dorefreq[id % 12] / std::pow(2.0, id / 12);
    return static_cast<uint16_t>(std::floor(quotient + 0.5));
}

uint8_t log2(uint16_t x)
{
    uint8_t shifts = 0;
    while (x >>= 1)
        shifts++;
    return shifts;
}

uint16_t tonedivisor(uint16_t freq)
{
    return static_cast<uint16_t>(16 * (freq & 0x3F) + ((freq >> 8) & 0x0F));
}

int frtoid(uint16_t freq)
{
    const int d = tonedivisor(freq);
    if (d == 0 || d > 900)
        return REST;
    int best = 0;
    int bestdist = std::abs(d - 880);
    // Divisors fall as ids rise, so the first growing distance ends the search. A tie takes the
    // higher id: 856 lies 24 from both 880 and 832 and gives id 1.
    for (int id = 0; id < 60; id++) {
        const int e = std::abs(divisor(id) - d);
        if (e > bestdist)
            return best;
        best = id;
        bestdist = e;
    }
    return 59;
}

uint16_t idtofr(int id, int voice)
{
    if (id >= REST)
        return 0;
    const int d = divisor(id);
    // The low four bits go into the high byte, the rest into the low byte: id 0 in voice 1 gives
    // 0x8037.
    return static_cast<uint16_t>(256 * (0x80 + 32 * (voice - 1) + d % 16) + d / 16);
}

int attentovol(uint8_t atten)
{
    const int a = atten & 0x0F;
    if (a == 0)
        return 5;
    if (a <= 4)
        return 4;
    if (a <= 8)
        return 3;
    if (a <= 12)
        return 2;
    if (a <= 14)
        return 1;
    return 0;
}

uint8_t voltoatten(int vol, int voice)
{
    static const uint8_t atten[6] = {15, 14, 12, 8, 4, 0};
    // Levels outside 0 to 5 never come from the editor; they give silence.
    const uint8_t a = vol >= 0 && vol <= 5 ? atten[vol] : 15;
    return static_cast<uint8_t>(16 * (9 + 2 * (voice - 1)) + a);
}

uint16_t basedur(uint16_t count)
{
    return static_cast<uint16_t>(1u << log2(count));
}

uint16_t dotbit(uint16_t count)
{
    return static_cast<uint16_t>(basedur(count) >> 1);
}

bool isdotted(uint16_t count)
{
    // For 12 the base is 8 and the bit below it, 4, is set, so it is dotted.
    return count > 1 && (count & dotbit(count)) != 0;
}
