// Sounding one note of a voice on the sound device in use: the FM chip
// (channel voice - 1), the PC speaker (one tone for all voices) or the
// tone chip, which takes the note's own bytes.
#pragma once

#include "editor/song/song.h"

#include <cstdint>

// The bytes a note record sends to the tone chip, as the games sent them:
// its tone byte (a latch), the divisor's data byte when that latch chose a
// tone divisor (the noise register has no second byte), its attenuation
// byte. Channel bits are sent as they are. Returns how many (2 or 3).
int chipbytes(const sndtyp& note, uint8_t bytes[3]);
// Sends a note record's bytes to the tone chip.
void chipnote(const sndtyp& note);
// Silences channel 0 to 3 (3 the noise) of the tone chip.
void chipsilence(int channel);
// Keeps the tone chip's channels of mask channels (bit c for channel c)
// silent, whatever bytes follow, until the next call (chipgate); 0 mutes none.
void chipmute(uint8_t channels);

// Starts note id 0 to 59 at volume level 1 to 5 for voice 1 to 3, replacing
// what the voice sounded; a rest (id 60) or level 0 silences the voice. On
// the tone chip the note goes to the voice's own channel.
void playnote(int8_t id, int8_t voice, int8_t vol);
