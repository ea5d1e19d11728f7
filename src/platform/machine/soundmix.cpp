#include "platform/machine/soundmix.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// A released note of the chip keeps a last bit of noise; at most this is
// silence.
static constexpr int SILENT = 2;
static constexpr int OPL_GAIN = 2;
static constexpr float SPEAKER_LEVEL = 8192.0f;
static constexpr float TONECHIP_LEVEL = 32767.0f;

soundmix::soundmix(unsigned rate) : rate(rate), opl(rate), tone(rate) {}

void soundmix::apply(const soundevent& e)
{
    switch (e.kind) {
    case soundevent::REG:
        opl.write(e.reg, e.value);
        chipasleep = false;
        quiet = 0;
        break;
    case soundevent::SPEAKER_ON:
        square_start(speaker, e.tone, rate);
        break;
    case soundevent::SPEAKER_OFF:
        square_stop(speaker);
        break;
    case soundevent::TONECHIP:
        tone.write(e.value);
        break;
    }
}

void soundmix::render(int16_t* out, size_t n)
{
    if (idle()) {
        std::fill(out, out + n, int16_t(0));
        return;
    }
    for (size_t i = 0; i < n; i++) {
        int fm = 0;
        if (!chipasleep) {
            fm = opl.sample();
            quiet = std::abs(fm) <= SILENT ? quiet + 1 : 0;
        }
        int s = fm * OPL_GAIN + static_cast<int>(square_sample(speaker) * SPEAKER_LEVEL);
        if (!tone.silent())
            s += static_cast<int>(std::lround(tone.sample() * TONECHIP_LEVEL));
        out[i] = static_cast<int16_t>(std::clamp(s, -32768, 32767));
    }
    // A tenth of a second of silence puts the chip to sleep.
    if (quiet >= rate / 10) {
        chipasleep = true;
        quiet = 0;
    }
}
