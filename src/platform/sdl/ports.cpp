// The FM chip's ports, the tone chip's port and the PC speaker under SDL. The status port answers
// at once from the emulated chip's timers on the steady clock; register
// writes and speaker changes go to the audio stream stamped with their time.
#include "platform/machine/oplchip.h"
#include "platform/platform.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/backend.h"

static oplports chip;

void plat_port_write(uint16_t port, uint8_t value)
{
    if (port == TONE_PORT) {
        soundevent e;
        e.kind = soundevent::TONECHIP;
        e.value = value;
        sdl_audio_event(e, sdl_micros());
        return;
    }
    uint64_t at = opl_bus_time(chip, sdl_micros());
    soundevent e;
    if (opl_port_write(chip, port, value, at, &e.reg)) {
        e.value = value;
        sdl_audio_event(e, at);
    }
}

uint8_t plat_port_read(uint16_t port)
{
    return opl_port_read(chip, port, opl_bus_time(chip, sdl_micros()));
}

void plat_speaker_on(unsigned hz)
{
    soundevent e;
    e.kind = soundevent::SPEAKER_ON;
    e.tone = square_for(hz, sdl_audio_rate());
    sdl_audio_event(e, sdl_micros());
}

void plat_speaker_off()
{
    soundevent e;
    e.kind = soundevent::SPEAKER_OFF;
    sdl_audio_event(e, sdl_micros());
}
