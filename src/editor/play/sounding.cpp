#include "editor/play/sounding.h"

#include "editor/play/playstate.h"
#include "editor/song/scales.h"
#include "platform/platform.h"
#include "sound/sb.h"

#include <cmath>

void playnote(int8_t id, int8_t voice, int8_t vol)
{
    // FM frequency numbers of C to B; the octave goes into the block.
    static const int sbfreq[12] = {343, 363, 385, 408, 432, 458, 485, 514, 544, 577, 611, 647};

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
