// The sound output of the three sources, the FM chip, the PC speaker and
// the tone chip, mixed into one mono stream. Events are applied between samples; the caller
// places them at their exact sample by splitting its render calls.
// Used by the SDL audio callback and by the offline renderer.
#pragma once

#include "platform/machine/oplchip.h"
#include "platform/machine/squarewave.h"
#include "platform/machine/tonechip.h"

#include <cstddef>
#include <cstdint>

struct soundevent {
    enum kind_t : uint8_t { REG, SPEAKER_ON, SPEAKER_OFF, TONECHIP } kind = REG;
    uint8_t reg = 0;
    uint8_t value = 0; // REG: the register's value; TONECHIP: the byte written
    const squaretable* tone = nullptr; // SPEAKER_ON: from square_for
};

class soundmix {
public:
    explicit soundmix(unsigned rate);
    void apply(const soundevent& e);
    void render(int16_t* out, size_t n);
    // True once the FM chip and the speaker have been silent for a while
    // and the tone chip is silent: nothing is computed and zeros come out
    // until the next event. The FM chip alone also stops running after its
    // own silence, until the next register write.
    bool idle() const { return chipasleep && !speaker.tone && tone.silent(); }
    const unsigned rate;

private:
    oplsound opl;
    squarevoice speaker;
    tonechip tone;
    size_t quiet = 0; // silent chip samples in a row
    bool chipasleep = false;
};
