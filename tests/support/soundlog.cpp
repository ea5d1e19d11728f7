#include "soundlog.h"

#include <cstdio>
#include <cstring>

std::vector<std::string> soundevents(const std::vector<std::string>& log, bool ticks)
{
    std::vector<std::string> out;
    int delay = 0;
    unsigned reg = 0;
    for (const std::string& line : log) {
        unsigned long long ms;
        char word[16];
        int used = 0;
        if (std::sscanf(line.c_str(), "%llu %15s %n", &ms, word, &used) != 2)
            continue;
        const char* rest = line.c_str() + used;
        unsigned port, value;
        std::string event;
        if (!std::strcmp(word, "delay")) {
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
