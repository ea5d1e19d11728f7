// The scales the user sees instead of the raw note fields: note ids (pitch
// and octave, or a rest), volume levels 0 to 5 and note values in ticks.
#pragma once

#include <cstdint>

// Pitch names and the divisors of octave 0, index 0 (C) to 11 (B).
extern const char dore[12][3];
extern const int16_t dorefreq[12];

// The note id of a rest; ids 0 to 59 are 12 * octave + pitch index.
constexpr int REST = 60;

// Frequency divisor of a note id 0 to 59: falls from 880 (id 0) to 29 (id 59).
uint16_t divisor(int id);

// Position of the highest set bit; 0 for 0 and 1. Overloads the C library's
// log2: call it with a uint16_t, since an int argument picks the library one.
uint8_t log2(uint16_t x);

// The 10-bit frequency divisor held in a tone word (channel bits ignored).
uint16_t tonedivisor(uint16_t freq);
// Note id 0 to 59 nearest to the tone word's divisor, or REST when the
// divisor is 0 or above 900. Channel bits are ignored.
int frtoid(uint16_t freq);
// Tone word of a note id for a voice 1 to 3; 0 for a rest.
uint16_t idtofr(int id, int voice);
// Volume level 0 (silent) to 5 of an attenuation byte; only its low 4 bits count.
int attentovol(uint8_t atten);
// Attenuation byte of a volume level 0 to 5 for a voice 1 to 3 (other
// levels give the silent attenuation 15).
uint8_t voltoatten(int vol, int voice);

// Duration scale. The base value of a count is its highest set bit (1 for 0).
uint16_t basedur(uint16_t count);
// The bit that dots a count: half of its base value, 0 for counts 0 and 1.
uint16_t dotbit(uint16_t count);
// A count above 1 whose bit just below the highest set bit is set.
bool isdotted(uint16_t count);
