// The sound of the machine's sound accesses at their virtual times: FM chip
// port writes and status reads (0x388, 0x389), the tone chip's port, the
// PC speaker. Accesses within one virtual millisecond follow each other one
// bus cycle apart, as they do on the live chip; nothing goes back in time.
// The log renderer fills one from an event log, the converter from a
// playing; either renders it through the emulated chips.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/machine/oplchip.h"
#include "platform/machine/soundmix.h"

// Samples handed over in order, a bounded piece at a time; false stops
// the rendering.
using samplesink = std::function<bool(const int16_t* samples, size_t count)>;

class soundrecording {
public:
    explicit soundrecording(unsigned rate) : rate(rate) {}
    void portwrite(uint64_t ms, uint16_t port, uint8_t value);
    // The status byte as the emulated chip gives it then.
    uint8_t portread(uint64_t ms, uint16_t port);
    void speakeron(uint64_t ms, unsigned hz);
    void speakeroff(uint64_t ms);

    // Mono samples from time 0 to tail_ms after the last event, handed to
    // put; false as soon as put is.
    bool render(unsigned tail_ms, const samplesink& put) const;

    const unsigned rate;

private:
    struct timedevent {
        uint64_t at_us;
        soundevent e;
    };
    void add(uint64_t at_us, const soundevent& e);

    oplports chip;
    uint64_t last = 0;
    std::vector<timedevent> events;
};
