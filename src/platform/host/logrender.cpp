/*
 * Turns event log lines back into sound: port and speaker events go into a recording, which then
 * renders the samples. The whole log is read before the first sample goes out. One entry point
 * hands the samples to the caller's sink, the other gathers them in a vector through a sink that
 * never stops the rendering.
 */
#include "platform/host/logrender.h"

#include <cstdio>
#include <cstring>

// The chip and speaker events of the log, in order.
static soundrecording readlog(const std::vector<std::string>& lines, unsigned rate)
{
    soundrecording sound(rate);
    for (const std::string& line : lines) {
        unsigned long long ms;
        unsigned port, value, hz;
        char word[16];
        int used = 0;
        // sscanf does not count %n, so 2 means that time and word were both found; used is then
        // the offset of what follows them.
        if (std::sscanf(line.c_str(), "%llu %15s %n", &ms, word, &used) != 2)
            continue;
        const char* rest = line.c_str() + used;
        if (!std::strcmp(word, "port") && std::sscanf(rest, "%x %x", &port, &value) == 2)
            sound.portwrite(ms, uint16_t(port), uint8_t(value));
        else if (!std::strcmp(word, "portread") && std::sscanf(rest, "%x", &port) == 1)
            sound.portread(ms, uint16_t(port));
        else if (!std::strcmp(word, "speaker") && !std::strcmp(rest, "off"))
            sound.speakeroff(ms);
        else if (!std::strcmp(word, "speaker") && std::sscanf(rest, "%u", &hz) == 1)
            sound.speakeron(ms, hz);
    }
    return sound;
}

bool render_eventlog_to(const std::vector<std::string>& lines, unsigned rate, unsigned tail_ms,
                        const samplesink& put)
{
    return readlog(lines, rate).render(tail_ms, put);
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
