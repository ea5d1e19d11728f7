// The tone chip's channels kept silent while the others play: the
// attenuation register of a muted channel stays at 15 whatever is sent.
// A byte that latches it writes 15, a data byte to it is held back. This
// matters because a record need not name its own channel: a rest (00 00 xF)
// begins with a data byte 00, which goes to whichever register is latched
// and, were that a muted channel's attenuation, would open it at full level.
//
// The gate follows the chip's latch, so it must see every byte the chip
// gets, in order.
#pragma once

#include <cstdint>

class chipgate {
public:
    // Bit c set: channel c (3 the noise) is muted. 0 lets everything pass.
    void mute(uint8_t channels) { muted = channels; }
    // False when byte is held back; otherwise the byte to send, changed
    // when it latches a muted channel's attenuation.
    bool pass(uint8_t& byte);

private:
    uint8_t muted = 0;
    uint8_t latched = 0; // register 0-7 as the chip latched it: channel * 2 + attenuation bit
};
