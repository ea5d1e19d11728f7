// The FM synthesizer driver: an OPL2 chip (AdLib, Sound Blaster) through
// its address/status port and its data port, on the ports given.
#pragma once

#include "sound/soundports.h"

constexpr unsigned ADLIB_FM_ADDRESS = 0x388; // write: select a register; read: status
constexpr unsigned ADLIB_FM_DATA = 0x389;    // write: value of the selected register
constexpr unsigned char MIN_REGISTER = 0x01; // first register the reset clears
constexpr unsigned char MAX_REGISTER = 0xF5; // last register the reset clears

// One two-operator channel; element 0 of each pair is the modulator,
// element 1 the carrier.
struct FMInstrument {
    unsigned char SoundCharacteristic[2]; // 0x20: tremolo, vibrato, sustain, KSR, multiple
    unsigned char Level[2];               // 0x40: key scaling of level, attenuation
    unsigned char AttackDecay[2];         // 0x60
    unsigned char SustainRelease[2];      // 0x80
    unsigned char WaveSelect[2];          // 0xE0
    unsigned char Feedback;               // 0xC0 + channel: feedback, connection
};

// The instrument FMReset loads into channels 0 to 2.
extern const FMInstrument defaultinstrument;

void WriteFM(soundports& io, unsigned char reg, unsigned char value);
int ReadFM(soundports& io);
// 1 when a chip passes the timer test, 0 otherwise.
int AdlibExists(soundports& io);
void fmreset(soundports& io);
void FMReset(soundports& io);
void FMSetVoice(soundports& io, int voiceNum, const FMInstrument* ins);
void FMSetVolume(soundports& io, int voiceNum, int vol);
void FMKeyOn(soundports& io, int voice, int freq, unsigned char octave);
void FMKeyOff(soundports& io, int voice);
