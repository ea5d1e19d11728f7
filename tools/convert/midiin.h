// A Standard MIDI File (type 0 or 1) read as an AGI song. By default every
// channel but 10 is spread over the three tone voices (see arrange.h), the
// tracks of a channel kept apart as lines of their own; chosen by hand,
// each voice plays the highest note of one channel or one track. On request
// channel 10 becomes the noise voice. Notes come out in the editor's own
// note table (what the editor writes when the note is typed) or in concert
// pitch on the tone chip; notes out of range move by octaves a phrase at a
// time. Times are counted in ticks and rounded per event from the start of
// the song, so rounding never adds up.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/song/codec.h"

// A voice's notes chosen by hand: a MIDI channel or a track.
struct midisource {
    bool track;  // number is a track (0 for the first track chunk), else a channel 0 to 15
    int number;
};

struct midiread {
    std::vector<midisource> sources;  // for voices 1 to 3; empty: the arrangement
    bool noise = false;               // channel 10 as the noise voice
    double tickhz = 60;               // ticks per second
    bool concert = false;             // concert pitch on the tone chip, not the editor's table
    bool normalize = true;            // the loudest note at attenuation 0, none silent
};

// What the import did, for the user.
struct midireport {
    std::array<int, 4> kept{}, dropped{};  // per voice, the noise voice last
    int folded = 0;                        // notes moved by octaves
    int tooshort = 0;                      // notes shorter than half a tick, left out
};

// The divisor 1 to 1023 nearest to the pitch (a MIDI note and cents) on
// the tone chip; the pitch must be in its range.
uint16_t pitch_to_divisor(double semitones);
// The noise control (bit 2 white, bits 1-0 the rate) of a drum key.
uint8_t drum_to_noise(int key);

// The MIDI file as a song. False, with the reason in why, for a file that
// cannot be read, is no MIDI file, is of type 2, has no notes on the chosen
// channels or tracks, or makes more notes than a sound file holds.
bool read_midi(const std::string& path, const midiread& how, song& tune, midireport& report, std::string& why);
