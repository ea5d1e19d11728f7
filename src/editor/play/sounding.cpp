#include "editor/play/sounding.h"

#include "editor/play/chipgate.h"
#include "editor/play/playstate.h"
#include "editor/song/scales.h"
#include "platform/machine/tonechip.h"
#include "platform/platform.h"
#include "sound/sb.h"

#include <cmath>

int chipbytes(const sndtyp& note, uint8_t bytes[3])
{
    int n = 0;
    const uint8_t latch = static_cast<uint8_t>(note.freq >> 8);
    bytes[n++] = latch;
    const bool tonelatch = (latch & 0x90) == 0x80 && (latch & 0x60) != 0x60;
    if (tonelatch)
        bytes[n++] = static_cast<uint8_t>(note.freq & 0xFF);
    bytes[n++] = note.volume;
    return n;
}

// Every byte for the tone chip passes here, so that the gate follows its latch.
static chipgate gate;

static void chipwrite(uint8_t byte)
{
    if (gate.pass(byte))
        plat_port_write(TONE_PORT, byte);
}

void chipnote(const sndtyp& note)
{
    uint8_t bytes[3];
    const int n = chipbytes(note, bytes);
    for (int k = 0; k < n; k++)
        chipwrite(bytes[k]);
}

void chipsilence(int channel)
{
    chipwrite(static_cast<uint8_t>(0x9F | channel << 5));
}

void chipmute(uint8_t channels)
{
    gate.mute(channels);
}

void playnote(int8_t id, int8_t voice, int8_t vol)
{
    // FM frequency numbers of C to B; the octave goes into the block.
    static const int sbfreq[12] = {343, 363, 385, 408, 432, 458, 485, 514, 544, 577, 611, 647};

    if (pcjrused) {
        if (id >= REST || vol <= 0)
            chipsilence(voice - 1);
        else
            chipnote({0, idtofr(id, voice), voltoatten(vol, voice)});
        return;
    }
    if (id >= REST || vol <= 0) {
        if (sbused)
            FMKeyOff(voice - 1);
        else
            plat_speaker_off();
        return;
    }
    if (sbused) {
        FMKeyOff(voice - 1); // re-struck even on the same pitch
        FMKeyOn(voice - 1, sbfreq[id % 12], static_cast<unsigned char>(id / 12 + 3));
        FMSetVolume(voice - 1, 32 >> vol);
        return;
    }
    // The speaker has one tone generator: whichever voice calls, the tone
    // is replaced.
    plat_speaker_off();
    plat_speaker_on(static_cast<unsigned>(std::floor(102400.0 / divisor(id) + 0.5)));
}
