// Sounding one note of a voice on the sound device in use: the FM chip
// (channel voice - 1) or the PC speaker (one tone for all voices).
#pragma once

#include <cstdint>

// Starts note id 0 to 59 at volume level 1 to 5 for voice 1 to 3, replacing
// what the voice sounded; a rest (id 60) or level 0 silences the voice.
void playnote(int8_t id, int8_t voice, int8_t vol);
