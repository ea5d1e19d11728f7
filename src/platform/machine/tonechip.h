// The games' tone chip of the PCjr and the Tandy (the TI SN76496 family):
// three square-wave tones and a noise generator, driven a byte at a time
// through its one port as the games drove it.
//
// A byte with bit 7 set latches a register (bits 6-5 the channel, bit 4
// attenuation rather than tone) and writes its low 4 bits; a byte with
// bit 7 clear writes the latched register's high part: the top 6 bits of a
// tone divisor, or the whole attenuation or noise control.
#pragma once

#include "platform/machine/squarewave.h"

#include <cstdint>

constexpr uint32_t TONE_CLOCK = 3579545;
// The PCjr's port of the chip.
constexpr uint16_t TONE_PORT = 0xC0;

class tonechip {
public:
    explicit tonechip(unsigned rate);
    void write(uint8_t byte);
    // The next sample. Four channels at full level stay within -1 to 1.
    float sample();
    // Every channel at attenuation 15.
    bool silent() const;

    // A tone of divisor d sounds at TONE_CLOCK / (32 d); 0 counts as 1024.
    static double tonehz(uint16_t divisor);

private:
    void retune(int channel);
    void resetnoise();
    void noiserate();
    float noisesample();

    const unsigned rate;
    uint8_t latched = 0;               // register 0-7: channel * 2 + attenuation bit
    uint16_t divisor[3] = {0, 0, 0};
    uint8_t atten[4] = {15, 15, 15, 15};
    uint8_t noisectl = 0;              // bit 2 white; bits 1-0 the rate
    squarevoice tone[3];
    squarevoice periodic;              // the periodic noise, a pulse each 15 shifts
    uint16_t lfsr = 0;                 // the white noise's 15-bit register
    double shiftphase = 0;             // how far the current shift has gone, 0 to 1
    double shiftsper = 0;              // shifts per output sample
};
