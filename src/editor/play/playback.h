// Playing the song and choosing the played voices.
#pragma once

#include <cstdint>

// Toggles voice 1 to 3 as played (FM: never the last one) or makes it the
// one played voice (PC speaker), and redraws the tags.
void tag(int8_t voice);
// Plays every played voice from its first note, one tick per 16 ms pass,
// until all have ended or the user stops.
void playsong();
// Plays from the moment at which the current voice's current note begins.
void playfromcur();
