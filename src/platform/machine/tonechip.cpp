#include "platform/machine/tonechip.h"

#include <algorithm>
#include <array>
#include <cmath>

// The noise shifts at TONE_CLOCK / 512 for rate 0, half that for 1, a
// quarter for 2; rate 3 shifts once for each period of tone channel 3.
static constexpr unsigned NOISE_DIVISOR = 16;
// The periodic noise's register holds one set bit going round 15 places.
static constexpr unsigned PERIODIC_STEPS = 15;
// The white noise's register: 15 bits, fed back from bits 0 and 1.
static constexpr uint16_t LFSR_START = 0x4000;

// Level of attenuation 0 to 14 (2 dB a step); 15 is silent. A band-limited
// square reaches about 1.18 at its edges and the periodic pulse about 2.1;
// this leaves four full channels below 1.
static float level(uint8_t atten)
{
    static const auto levels = [] {
        std::array<float, 16> l{};
        for (int a = 0; a < 15; a++)
            l[a] = static_cast<float>(std::pow(10.0, -0.1 * a) / 5.8);
        return l;
    }();
    return levels[atten & 15];
}

tonechip::tonechip(unsigned rate) : rate(rate)
{
    resetnoise();
}

double tonechip::tonehz(uint16_t d)
{
    return double(TONE_CLOCK) / (32.0 * (d ? d : 1024));
}

void tonechip::retune(int ch)
{
    const double hz = tonehz(divisor[ch]);
    square_tune(tone[ch], square_for(static_cast<unsigned>(std::lround(hz)), rate), hz, rate);
    if (ch == 2 && (noisectl & 3) == 3)
        noiserate();
}

void tonechip::noiserate()
{
    const unsigned r = noisectl & 3;
    const double shifthz = r == 3 ? tonehz(divisor[2]) : tonehz(uint16_t(NOISE_DIVISOR << r));
    const double hz = shifthz / PERIODIC_STEPS;
    square_tune(periodic, pulse_for(std::max(1u, static_cast<unsigned>(std::lround(hz))), PERIODIC_STEPS, rate),
                hz, rate);
    shiftsper = shifthz / rate;
}

// A write of the noise control starts the noise anew.
void tonechip::resetnoise()
{
    lfsr = LFSR_START;
    shiftphase = 0;
    periodic.phase = 0;
    noiserate();
}

void tonechip::write(uint8_t byte)
{
    if (byte & 0x80)
        latched = byte >> 4 & 7;
    const int ch = latched >> 1;
    if (latched & 1) {
        atten[ch] = byte & 0x0F;
    } else if (ch == 3) {
        noisectl = byte & 7;
        resetnoise();
    } else {
        divisor[ch] = byte & 0x80 ? uint16_t((divisor[ch] & 0x3F0) | (byte & 0x0F))
                                  : uint16_t((divisor[ch] & 0x0F) | (byte & 0x3F) << 4);
        retune(ch);
    }
}

bool tonechip::silent() const
{
    return std::all_of(atten, atten + 4, [](uint8_t a) { return a >= 15; });
}

// White noise: the register's bit 0, -1 or 1, averaged over the output
// sample so that its steps do not alias far.
float tonechip::noisesample()
{
    if (!(noisectl & 4))
        return square_sample(periodic);
    const double shifts = shiftsper;
    double left = 1.0, sum = 0.0;
    while (left > 0) {
        const double untilshift = (1.0 - shiftphase) / shifts; // in samples
        const double part = std::min(left, untilshift);
        sum += part * (lfsr & 1 ? 1.0 : -1.0);
        left -= part;
        shiftphase += part * shifts;
        if (shiftphase >= 1.0) {
            shiftphase -= 1.0;
            lfsr = uint16_t(lfsr >> 1 | ((lfsr ^ lfsr >> 1) & 1) << 14);
        }
    }
    return static_cast<float>(sum);
}

float tonechip::sample()
{
    float s = 0;
    for (int ch = 0; ch < 3; ch++) {
        const float t = square_sample(tone[ch]);
        s += t * level(atten[ch]);
    }
    const float n = noisesample();
    return s + n * level(atten[3]);
}
