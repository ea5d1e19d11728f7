#include "platform/machine/oplchip.h"

extern "C" {
#include <adplug/nukedopl.h>
}

// ---- ports, timers, status ----------------------------------------------

static constexpr uint64_t STEP_US[2] = {80, 320};
static constexpr uint8_t FLAG[2] = {0x40, 0x20};
static constexpr uint8_t MASK[2] = {0x40, 0x20}; // bits of register 4
static constexpr uint8_t START[2] = {0x01, 0x02};

static uint64_t period(const oplports& chip, int t)
{
    return (256u - chip.preset[t]) * STEP_US[t];
}

// Brings both timers up to now: every overflow reloads the preset, and the
// first one sets the timer's flag unless the timer is masked.
static void runtimers(oplports& chip, uint64_t now_us)
{
    for (int t = 0; t < 2; t++) {
        if (!(chip.control & START[t]) || now_us < chip.overflow[t])
            continue;
        if (!(chip.control & MASK[t]))
            chip.flags |= FLAG[t];
        uint64_t p = period(chip, t);
        chip.overflow[t] += ((now_us - chip.overflow[t]) / p + 1) * p;
    }
}

static void writecontrol(oplports& chip, uint8_t value, uint64_t now_us)
{
    if (value & 0x80) { // flag reset; the other bits are ignored
        chip.flags = 0;
        return;
    }
    for (int t = 0; t < 2; t++) {
        if (value & MASK[t])
            chip.flags &= ~FLAG[t];
        if ((value & START[t]) && !(chip.control & START[t]))
            chip.overflow[t] = now_us + period(chip, t);
    }
    chip.control = value;
}

uint64_t opl_bus_time(oplports& chip, uint64_t now_us)
{
    chip.bus_us = now_us > chip.bus_us + BUS_CYCLE_US ? now_us : chip.bus_us + BUS_CYCLE_US;
    return chip.bus_us;
}

bool opl_port_write(oplports& chip, uint16_t port, uint8_t value, uint64_t at_us,
                    uint8_t* reg)
{
    if (port == 0x388) {
        chip.index = value;
        return false;
    }
    if (port != 0x389)
        return false;
    runtimers(chip, at_us);
    if (chip.index == 0x02 || chip.index == 0x03)
        chip.preset[chip.index - 2] = value;
    else if (chip.index == 0x04)
        writecontrol(chip, value, at_us);
    *reg = chip.index;
    return true;
}

uint8_t opl_port_read(oplports& chip, uint16_t port, uint64_t at_us)
{
    if (port != 0x388)
        return 0xFF;
    runtimers(chip, at_us);
    // Bits 2 and 1 read as set on an OPL2 (clear on an OPL3).
    return chip.flags | (chip.flags ? 0x80 : 0x00) | 0x06;
}

// ---- sound ----------------------------------------------------------------

struct opl3_chip_holder {
    opl3_chip chip;
};

oplsound::oplsound(unsigned rate) : chip(new opl3_chip_holder)
{
    OPL3_Reset(&chip->chip, rate);
}

oplsound::~oplsound() = default;

static bool iswaveselect(uint8_t reg)
{
    return reg >= 0xE0 && reg <= 0xF5;
}

// Without the waveform-select enable bit (register 1, bit 5) an OPL2 plays
// every operator as a sine; the OPL3 core does not know that bit, so the
// waveform registers reach it only while the bit is set.
void oplsound::write(uint8_t reg, uint8_t value)
{
    bool was = regs[0x01] & 0x20;
    regs[reg] = value;
    bool wse = regs[0x01] & 0x20;
    if (iswaveselect(reg)) {
        OPL3_WriteReg(&chip->chip, reg, wse ? value : 0);
        return;
    }
    OPL3_WriteReg(&chip->chip, reg, value);
    if (reg == 0x01 && was != wse)
        for (int r = 0xE0; r <= 0xF5; r++)
            OPL3_WriteReg(&chip->chip, static_cast<uint16_t>(r), wse ? regs[r] : 0);
}

int16_t oplsound::sample()
{
    int16_t frame[2];
    OPL3_GenerateResampled(&chip->chip, frame);
    return frame[0];
}
