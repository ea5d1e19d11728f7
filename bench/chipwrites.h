// Register writes straight into the sound mixer, for benchmarks that render
// the chip without going through the driver and the ports.
#pragma once

#include <cstdint>

#include "platform/machine/soundmix.h"
#include "sound/sb.h"

inline void reg(soundmix& mix, uint8_t r, uint8_t v)
{
    soundevent e;
    e.reg = r;
    e.value = v;
    mix.apply(e);
}

// What the driver's reset writes before any instrument: every register
// cleared, waveform select on, melodic mode.
inline void resetregisters(soundmix& mix)
{
    for (int r = 0x01; r <= 0xF5; r++)
        reg(mix, uint8_t(r), 0);
    reg(mix, 0x01, 0x20);
    reg(mix, 0xBD, 0x20);
}

// The default instrument on channel 0, 1 or 2 (operators c and c + 3).
inline void loaddefault(soundmix& mix, int c)
{
    const FMInstrument& d = defaultinstrument;
    const uint8_t ins[][2] = {{0x20, d.SoundCharacteristic[0]}, {0x23, d.SoundCharacteristic[1]},
                              {0x40, d.Level[0]}, {0x43, d.Level[1]}, {0x60, d.AttackDecay[0]},
                              {0x63, d.AttackDecay[1]}, {0x80, d.SustainRelease[0]},
                              {0x83, d.SustainRelease[1]}, {0xE0, d.WaveSelect[0]},
                              {0xE3, d.WaveSelect[1]}, {0xC0, d.Feedback}};
    for (auto& p : ins)
        reg(mix, uint8_t(p[0] + c), p[1]);
}
