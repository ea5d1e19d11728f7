#include "platform/host/logrender.h"

#include "platform/machine/oplchip.h"
#include "platform/machine/soundmix.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

struct timedevent {
    uint64_t at_us;
    soundevent e;
};

// Reads the chip and speaker events of the log in order; times never go
// back, so a speaker change lands after the port accesses before it.
static std::vector<timedevent> readlog(const std::vector<std::string>& lines, unsigned rate)
{
    std::vector<timedevent> events;
    oplports chip;
    uint64_t last = 0;
    for (const std::string& line : lines) {
        unsigned long long ms;
        unsigned port, value, hz;
        char word[16];
        int used = 0;
        if (std::sscanf(line.c_str(), "%llu %15s %n", &ms, word, &used) != 2)
            continue;
        const char* rest = line.c_str() + used;
        uint64_t now = ms * 1000;
        timedevent t{};
        if (!std::strcmp(word, "port") && std::sscanf(rest, "%x %x", &port, &value) == 2 &&
            port == TONE_PORT) {
            // The tone chip takes its bytes at once; their order is kept.
            t.at_us = now;
            t.e.kind = soundevent::TONECHIP;
            t.e.value = uint8_t(value);
        } else if (!std::strcmp(word, "port") && std::sscanf(rest, "%x %x", &port, &value) == 2) {
            t.at_us = opl_bus_time(chip, now);
            if (!opl_port_write(chip, uint16_t(port), uint8_t(value), t.at_us, &t.e.reg))
                continue;
            t.e.value = uint8_t(value);
        } else if (!std::strcmp(word, "portread") && std::sscanf(rest, "%x", &port) == 1) {
            opl_port_read(chip, uint16_t(port), opl_bus_time(chip, now));
            continue;
        } else if (!std::strcmp(word, "speaker") && !std::strcmp(rest, "off")) {
            t.at_us = now;
            t.e.kind = soundevent::SPEAKER_OFF;
        } else if (!std::strcmp(word, "speaker") && std::sscanf(rest, "%u", &hz) == 1) {
            t.at_us = now;
            t.e.kind = soundevent::SPEAKER_ON;
            t.e.tone = square_for(hz, rate);
        } else {
            continue;
        }
        if (t.at_us < last)
            t.at_us = last;
        last = t.at_us;
        events.push_back(t);
    }
    return events;
}

bool render_eventlog_to(const std::vector<std::string>& lines, unsigned rate, unsigned tail_ms,
                        const samplesink& put)
{
    std::vector<timedevent> events = readlog(lines, rate);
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
        if (!renderto(t.at_us * rate / 1000000))
            return false;
        mix.apply(t.e);
    }
    return renderto(end);
}

std::vector<int16_t> render_eventlog(const std::vector<std::string>& lines, unsigned rate,
                                     unsigned tail_ms)
{
    std::vector<int16_t> out;
    render_eventlog_to(lines, rate, tail_ms, [&](const int16_t* s, size_t n) {
        out.insert(out.end(), s, s + n);
        return true;
    });
    return out;
}
