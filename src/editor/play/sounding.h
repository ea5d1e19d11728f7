// Sounding one note of a voice on the device in use, through the machine's
// ports.
#pragma once

#include <cstdint>

#include "editor/play/devices.h"

// The machine's ports with the gate of its tone chip, kept for the whole
// run so that the gate follows every byte the chip gets.
soundout& machineout();

// Starts note id 0 to 59 at volume level 1 to 5 for voice 1 to 3 on the
// device in use, replacing what the voice sounded; a rest (id 60) or level
// 0 silences the voice. On the tone chip the note goes to the voice's own
// channel.
void playnote(int8_t id, int8_t voice, int8_t vol);
