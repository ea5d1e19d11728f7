/*
 * Drives the three sound devices through one table of functions, by note id and level or by song
 * record. The FM chip and the speaker turn a record into id and level first; the tone chip gets
 * the record's own bytes, each passing the gate before the port.
 */
#include "editor/play/devices.h"

#include <cmath>

#include "editor/song/scales.h"
#include "platform/machine/tonechip.h"
#include "sound/sb.h"

int chipbytes(const sndtyp& note, uint8_t bytes[3])
{
    int n = 0;
    const uint8_t latch = static_cast<uint8_t>(note.freq >> 8);
    bytes[n++] = latch;
    // Bit 7 set with bit 4 clear latches a divisor, and channel bits 0x60 mean noise. So 0x8E
    // gives three bytes, but 0xE4 and 0x9F give two.
    const bool tonelatch = (latch & 0x90) == 0x80 && (latch & 0x60) != 0x60;
    if (tonelatch)
        bytes[n++] = static_cast<uint8_t>(note.freq & 0xFF);
    bytes[n++] = note.volume;
    return n;
}

static void chipwrite(soundout& out, uint8_t byte)
{
    if (out.gate.pass(byte))
        out.ports.write(TONE_PORT, byte);
}

void chipnote(soundout& out, const sndtyp& note)
{
    uint8_t bytes[3];
    const int n = chipbytes(note, bytes);
    for (int k = 0; k < n; k++)
        chipwrite(out, bytes[k]);
}

void chipsilence(soundout& out, int channel)
{
    // Latches the channel's attenuation at 15: channel 2 gives 0xDF.
    chipwrite(out, static_cast<uint8_t>(0x9F | channel << 5));
}

static void chipid(soundout& out, int8_t id, int8_t voice, int8_t vol)
{
    if (id >= REST || vol <= 0)
        chipsilence(out, voice - 1);
    else
        chipnote(out, {0, idtofr(id, voice), voltoatten(vol, voice)});
}

// The voice goes unused, since the record's bytes name their own channel.
static void chiprecord(soundout& out, const sndtyp& record, int)
{
    chipnote(out, record);
}

static void fmsilence(soundout& out, int channel)
{
    FMKeyOff(out.ports, channel);
}

static void fmnote(soundout& out, int8_t id, int8_t voice, int8_t vol)
{
    // FM frequency numbers of C to B; the octave goes into the block.
    static const int sbfreq[12] = {343, 363, 385, 408, 432, 458, 485, 514, 544, 577, 611, 647};
    FMKeyOff(out.ports, voice - 1); // re-struck even on the same pitch
    if (id >= REST || vol <= 0)
        return;
    // Ids count semitones from C, so id 14 takes entry 2 (D) in block 4.
    FMKeyOn(out.ports, voice - 1, sbfreq[id % 12], static_cast<unsigned char>(id / 12 + 3));
    // Levels 1 to 5 pass 16, 8, 4, 2 and 1.
    FMSetVolume(out.ports, voice - 1, 32 >> vol);
}

static void fmrecord(soundout& out, const sndtyp& record, int voice)
{
    fmnote(out, static_cast<int8_t>(frtoid(record.freq)), static_cast<int8_t>(voice),
           static_cast<int8_t>(attentovol(record.volume)));
}

static void speakersilence(soundout& out, int)
{
    out.ports.speakeroff();
}

// The speaker has one tone generator: whichever voice calls, the tone is
// replaced.
static void speakernote(soundout& out, int8_t id, int8_t, int8_t vol)
{
    out.ports.speakeroff();
    if (id >= REST || vol <= 0)
        return;
    // Adding 0.5 before floor rounds to the nearest whole number.
    out.ports.speakeron(static_cast<unsigned>(std::floor(102400.0 / divisor(id) + 0.5)));
}

static void speakerrecord(soundout& out, const sndtyp& record, int voice)
{
    speakernote(out, static_cast<int8_t>(frtoid(record.freq)), static_cast<int8_t>(voice),
                static_cast<int8_t>(attentovol(record.volume)));
}

// The order must match the DEVICE_ constants, which index this table.
const std::array<sounddevice, 3> devices = {{
    {"sound blaster", true, 16, 1, 0x7, false, false, fmnote, fmrecord, fmsilence},
    {"pc speaker", false, 16, 1, 0x7, true, false, speakernote, speakerrecord, speakersilence},
    // The games' 1/60 s ticks on the millisecond clock.
    {"pcjr", false, 1000, 60, 0xF, false, true, chipid, chiprecord, chipsilence},
}};

const sounddevice* nextdevice(const sounddevice* d, bool fmchip)
{
    // d must point into devices, as its index comes from pointer subtraction. The loop ends
    // because two entries need no FM chip: without one, the step from pcjr skips entry 0 and gives
    // the speaker.
    size_t at = static_cast<size_t>(d - devices.data());
    do
        at = (at + 1) % devices.size();
    while (devices[at].needsfm && !fmchip);
    return &devices[at];
}

uint64_t passstart(const sounddevice& d, uint64_t n)
{
    // Multiplying before dividing keeps rounding from adding up: on the tone chip passes 1, 2 and
    // 3 begin at 16, 33 and 50 ms.
    return n * d.gridms / d.gridpasses;
}
