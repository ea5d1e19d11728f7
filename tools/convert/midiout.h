// The song as a Standard MIDI File (type 1), its notes as the games play
// them (playasgames): one track per tone voice on channels 1 to 3, and a track for the noise voice
// on channel 10 when it has notes. A tick lasts the games' 1/60 s or the
// editor's 16 ms pass. Every note the chip can sound is a MIDI note, a
// silent one (attenuation 15) with velocity 1, so that reading the file
// back gives the same song.
#pragma once

#include <string>

#include "editor/song/codec.h"

// A pulse is a tick: 30 to a quarter note at 120 a minute for the games'
// tick, 32 (a quarter of a bar) for the editor's.
struct miditime {
    int ppqn;
    int tempo_us;  // per quarter note
};
constexpr miditime MIDI_GAME_TICK = {30, 500000};
constexpr miditime MIDI_EDITOR_TICK = {32, 32 * 16000};

// The nearest MIDI note to the tone chip's frequency of a divisor and the
// rest as a pitch bend (8192 is none; the default range of 2 semitones).
struct midipitch {
    int note;
    int bend;
};
midipitch divisor_to_midi(uint16_t divisor);
// The drum the noise voice plays, a different one for each control: white
// noise a hi-hat, snares or a bass drum by its rate, periodic noise a tom.
int noise_to_drum(uint8_t control);
// Velocity of an attenuation 0 to 15 (2 dB steps; 15, silence, is 1).
int atten_to_velocity(int atten);

// False, with the reason in why, when the file cannot be written.
bool write_midi(const song& tune, const miditime& time, const std::string& path, std::string& why);
