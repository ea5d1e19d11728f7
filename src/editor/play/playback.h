// Playing the song and choosing the played voices.
#pragma once

#include <cstdint>

#include "editor/play/player.h"

// Toggles voice 1 to 3 as played (a device that plays a set: never the
// last one) or makes it the one played voice (the PC speaker), and redraws
// the tags.
void tag(int8_t voice);
// Plays every played voice from its first note, one tick per pass, until
// all have ended or the user stops; view shows the notes as they start. A
// pass lasts the device's pass length: 16 ms, on the tone chip the games'
// 1/60 s; the tone chip also plays the noise voice.
void playsong(playview& view);
// Plays from the moment at which voice 1 to 3's current note begins.
void playfromcur(int voice, playview& view);
