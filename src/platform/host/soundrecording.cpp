/*
 * Turns port and speaker calls into events stamped in microseconds, which render plays through a
 * new mixer. FM writes and reads share one chip state and its bus clock, so a read, though it
 * stores no event, still delays later FM accesses. Calls must therefore come in their original
 * order.
 */
#include "platform/host/soundrecording.h"

#include <algorithm>

void soundrecording::add(uint64_t at_us, const soundevent& e)
{
    // Bus cycles can carry FM writes past their millisecond: after one at 5002 us, a speaker event
    // at 5 ms is stored at 5002, not 5000, so the list stays sorted for render.
    last = std::max(last, at_us);
    events.push_back({last, e});
}

void soundrecording::portwrite(uint64_t ms, uint16_t port, uint8_t value)
{
    soundevent e;
    e.value = value;
    if (port == TONE_PORT) {
        // The tone chip takes its bytes at once; their order is kept.
        e.kind = soundevent::TONECHIP;
        add(ms * 1000, e);
        return;
    }
    const uint64_t at = opl_bus_time(chip, ms * 1000);
    // Selecting a register only sets the latch and stores no event.
    if (opl_port_write(chip, port, value, at, &e.reg))
        add(at, e);
}

uint8_t soundrecording::portread(uint64_t ms, uint16_t port)
{
    return opl_port_read(chip, port, opl_bus_time(chip, ms * 1000));
}

void soundrecording::speakeron(uint64_t ms, unsigned hz)
{
    soundevent e;
    e.kind = soundevent::SPEAKER_ON;
    e.tone = square_for(hz, rate);
    add(ms * 1000, e);
}

void soundrecording::speakeroff(uint64_t ms)
{
    soundevent e;
    e.kind = soundevent::SPEAKER_OFF;
    add(ms * 1000, e);
}

bool soundrecording::render(unsigned tail_ms, const samplesink& put) const
{
    const uint64_t end_us = (events.empty() ? 0 : events.back().at_us) + uint64_t(tail_ms) * 1000;
    const uint64_t end = end_us * rate / 1000000;
    soundmix mix(rate);
    std::vector<int16_t> piece(65536);
    uint64_t done = 0;
    // Renders up to sample at, a piece at a time.
    auto renderto = [&](uint64_t at) {
        while (done < at) {
            const size_t n = size_t(std::min<uint64_t>(at - done, piece.size()));
            mix.render(piece.data(), n);
            if (!put(piece.data(), n))
                return false;
            done += n;
        }
        return true;
    };
    for (const timedevent& t : events) {
        // Rounds down to a sample: at 44100 Hz, 1500 us gives 66.
        if (!renderto(t.at_us * rate / 1000000))
            return false;
        mix.apply(t.e);
    }
    return renderto(end);
}
