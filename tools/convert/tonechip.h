// The song as AGI games sounded on the PCjr and Tandy tone chip (SN76489),
// read as the games read it (loadgamesong): every voice starts at once and
// each note sends its record's bytes to the chip as they are, whatever
// channel they name, then lasts its duration in ticks of 1/60 s. The bytes
// go to the chip's port as a VGM stream or through the machine's own tone
// chip, as the editor's playing on that device sends them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/song/codec.h"

// VGM counts time in samples of 44,100 Hz: one game tick of 1/60 s is 735.
constexpr uint32_t VGM_TICK = 44100 / 60;

struct chipwrite {
    uint64_t tick;
    uint8_t byte;
};

// The chip writes of the song in their order, of the voices played (bit
// v - 1 for voice v; 15 all). A note sends its bytes (chipbytes) and lasts
// its duration (0 lasts one tick, as in the editor). A voice that has ended
// silences its own channel, before the notes starting at that tick; the
// song's end, *end, when the last voice played ends, silences all four. A
// voice not played sends nothing, and its channel stays shut whatever the
// others send (chipgate): as the editor plays the voices tagged.
std::vector<chipwrite> song_writes(const song& tune, unsigned played, uint64_t* end);

// A VGM stream (version 1.51) of the writes for the SN76489, a tick lasting
// the games' 1/60 s or, with editortick, the editor's 16 ms pass.
std::vector<uint8_t> song_to_vgm(const song& tune, unsigned played, bool editortick);

// The writes as the event log of the editor playing them on the tone chip;
// rendered with no tail, the samples vexitune-render makes of the editor
// playing the song on the tone chip from the moment it starts, until the
// longest voice ends.
std::vector<std::string> tonechip_log(const song& tune, unsigned played);
