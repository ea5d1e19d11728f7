// The sound hardware as a driver sees it: the ports of the FM chip (0x388,
// 0x389) and of the tone chip, the PC speaker, and the waits between
// accesses. The editor drives the machine's own (machineports); the
// converter an emulation of its own that makes samples of what it gets.
#pragma once

#include <cstdint>

class soundports {
public:
    virtual ~soundports() = default;
    virtual void write(uint16_t port, uint8_t value) = 0;
    virtual uint8_t read(uint16_t port) = 0;
    virtual void speakeron(unsigned hz) = 0;
    virtual void speakeroff() = 0;
    virtual void delay(unsigned ms) = 0;
};

// The machine's ports, speaker and clock (the platform's).
soundports& machineports();
