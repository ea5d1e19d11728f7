// The FM chip's ports and the PC speaker of the headless backend: every
// access is logged with its virtual time, and the status port answers from
// the emulated chip's timers running on the virtual clock.
#include "platform/headless/headless.h"
#include "platform/oplchip.h"
#include "platform/platform.h"

#include <cstdio>

static oplports chip;

static uint64_t bustime()
{
    return opl_bus_time(chip, headless_now_ms() * 1000);
}

void plat_port_write(uint16_t port, uint8_t value)
{
    uint8_t reg;
    opl_port_write(chip, port, value, bustime(), &reg);
    char line[32];
    std::snprintf(line, sizeof line, "port %x %02x", port, value);
    headless_log(line);
}

uint8_t plat_port_read(uint16_t port)
{
    uint8_t value = opl_port_read(chip, port, bustime());
    char line[32];
    std::snprintf(line, sizeof line, "portread %x -> %02x", port, value);
    headless_log(line);
    return value;
}

void plat_speaker_on(unsigned hz)
{
    headless_log("speaker " + std::to_string(hz));
}

void plat_speaker_off()
{
    headless_log("speaker off");
}
