// The emulated OPL2 behind ports 0x388/0x389, shared by both backends.
//
// oplports is the chip as the program sees it through the ports: the
// register latch, the two timers and the status byte. It answers at once,
// on the program's thread, against whatever clock the backend passes in.
// oplsound is the chip's sound: Nuked OPL3 with the OPL3 mode bit never
// set, which makes it an OPL2. Register writes reach it from oplports.
#pragma once

#include <cstdint>
#include <memory>

// Every port access takes one ISA bus cycle of 1 us: the driver's ignored
// status reads are its delay between writes, so a key-off followed by a
// key-on leaves the key off for a few chip samples, as on the card.
constexpr uint64_t BUS_CYCLE_US = 1;

struct oplports {
    uint64_t bus_us = 0;           // time of the last access
    uint8_t index = 0;             // register selected through 0x388
    uint8_t preset[2] = {0, 0};    // registers 2 and 3
    uint8_t control = 0;           // register 4 as last written without bit 7
    uint8_t flags = 0;             // status bits 6 (timer 1) and 5 (timer 2)
    uint64_t overflow[2] = {0, 0}; // next overflow of each running timer, us
};

// The time of an access made at now_us (the backend's clock): not before
// the previous access has taken its bus cycle.
uint64_t opl_bus_time(oplports& chip, uint64_t now_us);
// A write to 0x388 selects a register, a write to 0x389 stores into it.
// Returns true, with the register in *reg, when a register got a value.
// at_us is the access's bus time.
bool opl_port_write(oplports& chip, uint16_t port, uint8_t value, uint64_t at_us,
                    uint8_t* reg);
// The status byte at 0x388 (timers brought up to at_us); other ports read
// as the open bus, 0xFF.
uint8_t opl_port_read(oplports& chip, uint16_t port, uint64_t at_us);

struct opl3_chip_holder;

class oplsound {
public:
    explicit oplsound(unsigned rate);
    ~oplsound();
    oplsound(const oplsound&) = delete;
    oplsound& operator=(const oplsound&) = delete;

    void write(uint8_t reg, uint8_t value);
    // The next mono sample at the output rate.
    int16_t sample();

private:
    std::unique_ptr<opl3_chip_holder> chip;
    uint8_t regs[256] = {};
};
