// Playing the song and choosing the played voices.
#pragma once

#include <cstdint>

// Toggles voice 1 to 3 as played (FM: never the last one) or makes it the
// one played voice (PC speaker), and redraws the tags.
void tag(int8_t voice);
// Plays every played voice from its first note, one tick per pass, until
// all have ended or the user stops. A pass lasts 16 ms, on the tone chip
// the games' 1/60 s; the tone chip also plays the noise voice.
void playsong();
// Plays from the moment at which the current voice's current note begins.
void playfromcur();
// When pass n of a playing on the tone chip begins, in milliseconds from
// its start: the games' 1/60 s ticks on the millisecond clock.
uint64_t chippass_ms(uint64_t n);
