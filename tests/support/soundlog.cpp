/*
 * Turns log lines into sound events, delay counts and speaker tones. Each function goes through
 * the log once, in order, and passes over lines it has no use for.
 */
#include "soundlog.h"

#include <cstdio>
#include <cstring>

std::vector<std::string> soundevents(const std::vector<std::string>& log, bool ticks)
{
    std::vector<std::string> out;
    int delay = 0;
    // The selected register is remembered from line to line: a write of b0 to 388 gives no event,
    // and 2d to the data port then gives b0=2d.
    unsigned reg = 0;
    for (const std::string& line : log) {
        unsigned long long ms;
        char word[16];
        int used = 0;
        // The count stored by %n is not part of the result, so 2 means the time and the word were
        // read.
        if (std::sscanf(line.c_str(), "%llu %15s %n", &ms, word, &used) != 2)
            continue;
        const char* rest = line.c_str() + used;
        unsigned port, value;
        std::string event;
        if (!std::strcmp(word, "delay")) {
            // Delays add up from the start of the log, not from the last event.
            delay++;
        } else if (!std::strcmp(word, "port") && std::sscanf(rest, "%x %x", &port, &value) == 2) {
            if (port == 0x388) {
                reg = value;
            } else {
                char text[16];
                std::snprintf(text, sizeof text, "%02x=%02x", reg, value);
                event = text;
            }
        } else if (!std::strcmp(word, "speaker")) {
            event = std::string("speaker ") + rest;
        }
        if (!event.empty())
            out.push_back(ticks ? std::to_string(delay) + " " + event : event);
    }
    return out;
}

int delays(const std::vector<std::string>& log)
{
    int n = 0;
    for (const std::string& line : log)
        if (line.find(" delay ") != std::string::npos)
            n++;
    return n;
}

std::vector<tone> tones(const std::vector<std::string>& log)
{
    std::vector<tone> out;
    bool sounding = false;
    tone now{0, 0, 0};
    for (const std::string& line : log) {
        unsigned long long ms;
        unsigned hz;
        int used = 0;
        // The time alone already gives 1, so used staying 0 is what shows that the line is not
        // about the speaker.
        if (std::sscanf(line.c_str(), "%llu speaker %n", &ms, &used) != 1 || used == 0)
            continue;
        const char* rest = line.c_str() + used;
        if (!std::strcmp(rest, "off")) {
            // A tone of 391 at 10 ms stopped at 60 gives {391, 10, 50}. An off in silence adds
            // nothing.
            if (sounding)
                out.push_back({now.hz, now.start, ms - now.start});
            sounding = false;
        } else if (std::sscanf(rest, "%u", &hz) == 1) {
            // A new frequency replaces a tone still sounding, which is then not listed.
            now = {hz, ms, 0};
            sounding = true;
        }
    }
    return out;
}
