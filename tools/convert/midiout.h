// The song as a Standard MIDI File (type 1), written through libsmf: one
// track per tone voice on channels 1 to 3, and a track for the noise voice
// on channel 10 when it has notes. A tick lasts 16 ms, the editor's pass,
// so the file lasts as long as the editor plays the song.
#pragma once

#include <string>

#include "convert/fullsong.h"

// Pulses per quarter note: a quarter of a bar is 32 ticks.
constexpr int MIDI_PPQN = 32;
constexpr int MIDI_TEMPO_US = 32 * 16000;

// The nearest MIDI note to the tone chip's frequency of a divisor and the
// rest as a pitch bend (8192 is none; the default range of 2 semitones).
struct midipitch {
    int note;
    int bend;
};
midipitch divisor_to_midi(uint16_t divisor);
// The drum the noise voice plays: white noise by its rate, periodic noise
// a tom.
int noise_to_drum(uint8_t control);
// Velocity of an attenuation 0 to 14 (2 dB steps).
int atten_to_velocity(int atten);

// False, with the reason in why, when the file cannot be written.
bool write_midi(const fullsong& song, const std::string& path, std::string& why);
