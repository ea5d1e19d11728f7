/*
 * Plays notes on the device in use, through one shared output.
 */
#include "editor/play/sounding.h"

#include "editor/editor.h"

soundout& machineout()
{
    static soundout out(machineports());
    return out;
}

void playnote(int8_t id, int8_t voice, int8_t vol)
{
    ed.device.playdevice->note(machineout(), id, voice, vol);
}
