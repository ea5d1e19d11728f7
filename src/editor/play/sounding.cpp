#include "editor/play/sounding.h"

#include "editor/play/playstate.h"

soundout& machineout()
{
    static soundout out(machineports());
    return out;
}

void playnote(int8_t id, int8_t voice, int8_t vol)
{
    playdevice->note(machineout(), id, voice, vol);
}
