// The sound devices a song plays on, in the order the device switch steps
// through them: the FM chip, the PC speaker and the games' tone chip.
// Each entry says all that differs between them, so that the playing and
// the note sounding ask the entry rather than which device it is.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "editor/play/chipgate.h"
#include "editor/song/song.h"
#include "sound/soundports.h"

// Where sound goes: the ports, and on the way to the tone chip's port its
// gate, which must see every byte that chip gets.
struct soundout {
    explicit soundout(soundports& to) : ports(to) {}
    soundports& ports;
    chipgate gate;
};

struct sounddevice {
    const char* name;     // beside the device switch
    bool needsfm;         // chosen only when the chip test found an FM chip
    // Pass n of a playing begins gridms * n / gridpasses ms after the first.
    uint32_t gridms;
    uint32_t gridpasses;
    uint8_t voices;       // the voices it plays: bit v - 1 for voice v, bit 3 the noise voice
    bool onevoice;        // one voice at a time, the one tagged; otherwise any set of them
    // As the games played: each voice up to its end mark (a record of
    // duration FF FF), each note's own bytes, an ended voice's channel
    // silenced once, before the notes that start at that tick, the channels
    // of the voices not played kept shut, and all four silenced at the end.
    bool asgames;
    // Note id 0 to 59 at level 1 to 5 on voice 1 to 3, replacing what the
    // voice sounded; a rest (id 60) or level 0 silences the voice.
    void (*note)(soundout& out, int8_t id, int8_t voice, int8_t vol);
    // A song's note record of voice 1 to 3 (4 the noise voice).
    void (*sound)(soundout& out, const sndtyp& record, int voice);
    // Silences channel 0 to 2 (the tone chip: 0 to 3, 3 the noise).
    void (*silence)(soundout& out, int channel);
};

enum : size_t { DEVICE_FM, DEVICE_SPEAKER, DEVICE_TONECHIP };
extern const std::array<sounddevice, 3> devices;

// The device after d in the table, round again, leaving out those that
// need an FM chip when there is none.
const sounddevice* nextdevice(const sounddevice* d, bool fmchip);
// When pass n of a playing on d begins, in ms from its first.
uint64_t passstart(const sounddevice& d, uint64_t n);

// The bytes a note record sends to the tone chip, as the games sent them:
// its tone byte (a latch), the divisor's data byte when that latch chose a
// tone divisor (the noise register has no second byte), its attenuation
// byte. Channel bits are sent as they are. Returns how many (2 or 3).
int chipbytes(const sndtyp& note, uint8_t bytes[3]);
// Sends a note record's bytes to the tone chip.
void chipnote(soundout& out, const sndtyp& note);
// Silences channel 0 to 3 (3 the noise) of the tone chip.
void chipsilence(soundout& out, int channel);
