// A Standard MIDI File (type 0 or 1) read as an AGI song through libsmf.
// Three MIDI channels become the tone voices and, on request, channel 10
// the noise voice. Each voice plays one note at a time: the highest held
// note; when none is held the voice rests. Times are counted in ticks and
// rounded per event from the start of the song, so rounding never adds up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "convert/fullsong.h"

struct midiread {
    std::vector<int> channels;  // 0 to 15 for voices 1 to 3; empty: the busiest
    bool noise = false;         // channel 10 as the noise voice
    double tickhz = 60;         // ticks per second
};

// The attenuation 0 to 15 (2 dB steps, 15 silent) of a velocity and a
// channel volume, each heard as its square.
int midi_attenuation(int velocity, int volume);
// The divisor 1 to 1023 nearest to the pitch (a MIDI note and cents),
// folded by octaves into range; *folded tells whether it was.
uint16_t pitch_to_divisor(double semitones, bool* folded);
// The noise control (bit 2 white, bits 1-0 the rate) of a drum key.
uint8_t drum_to_noise(int key);

// The MIDI file as a song. False, with the reason in why, for a file that
// cannot be read, is no MIDI file or a damaged one, is of type 2, counts
// SMPTE time, or has no notes on the chosen channels. *folded counts the
// notes moved by octaves into the chip's range.
bool read_midi(const std::string& path, const midiread& how, fullsong& song, int* folded, std::string& why);

// The bytes of an AGI sound file of the song; false when the 16-bit voice
// offsets cannot hold its notes.
bool snd_bytes(const fullsong& song, std::vector<uint8_t>& out);
