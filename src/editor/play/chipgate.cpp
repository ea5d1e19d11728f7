/*
 * Follows the register latched by the bytes passing through and filters those for a muted
 * channel's attenuation.
 */
#include "editor/play/chipgate.h"

bool chipgate::pass(uint8_t& byte)
{
    if (byte & 0x80)
        latched = byte >> 4 & 7;
    const bool attenuation = latched & 1;
    if (!attenuation || !(muted >> (latched >> 1) & 1))
        return true;
    if (!(byte & 0x80))
        return false;
    // The latch must still reach the chip, so only its level changes: 0x93 becomes 0x9F.
    byte |= 0x0F;
    return true;
}
