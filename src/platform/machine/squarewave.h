// The PC speaker's tone as a band-limited square wave: one period built
// from the odd harmonics below the band edge, so even the highest notes
// carry no aliases.
#pragma once

#include <vector>

struct squaretable {
    unsigned hz = 0;
    unsigned width = 2;        // the wave is high for 1/width of its period
    std::vector<float> period; // one period around its mean: about -1 to 1 (a narrow pulse to 2)
};

// The table of a tone of hz at the output rate. Built on first use and
// kept for the whole run (a song uses a few dozen distinct tones); the
// result stays valid and unchanged, so another thread may read it.
const squaretable* square_for(unsigned hz, unsigned rate);
// The same for a pulse high for 1/width of its period (width 2 is the
// square wave), its mean taken out: the tone chip's periodic noise.
const squaretable* pulse_for(unsigned hz, unsigned width, unsigned rate);

// A sounding tone: a table and a phase running through it.
struct squarevoice {
    const squaretable* tone = nullptr; // null: silent
    double phase = 0;                  // position in the table
    double step = 0;                   // table entries per output sample
};

void square_start(squarevoice& v, const squaretable* tone, unsigned rate);
// Plays tone at exactly hz (its table built for about that tone), keeping
// the phase: a chip's counter runs on when its divisor changes.
void square_tune(squarevoice& v, const squaretable* tone, double hz, unsigned rate);
void square_stop(squarevoice& v);
// The next sample, -1 to 1 (0 while silent).
float square_sample(squarevoice& v);
