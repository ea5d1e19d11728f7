// The FM chip's ports and the PC speaker of the headless backend: every
// access is logged with its virtual time (for the offline renderer), and
// the status port answers from the emulated chip's timers running on the
// virtual clock.
#include "platform/headless/ports.h"

#include "platform/headless/headless.h"
#include "platform/machine/oplchip.h"
#include "platform/platform.h"

#include <cstdio>
#include <string>

static oplports chip;
static bool card = true;

void ports_clear()
{
    chip = oplports();
    card = true;
}

void ports_set_card(bool present)
{
    card = present;
}

static std::string hex(unsigned v, int width)
{
    char s[8];
    std::snprintf(s, sizeof s, "%0*x", width, v);
    return s;
}

static uint64_t bustime()
{
    return opl_bus_time(chip, headless_now_ms() * 1000);
}

void plat_port_write(uint16_t port, uint8_t value)
{
    uint8_t reg;
    if (card)
        opl_port_write(chip, port, value, bustime(), &reg);
    headless_log("port " + hex(port, 3) + " " + hex(value, 2));
}

uint8_t plat_port_read(uint16_t port)
{
    const uint8_t value = card ? opl_port_read(chip, port, bustime()) : 0xFF;
    headless_log("portread " + hex(port, 3) + " -> " + hex(value, 2));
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
