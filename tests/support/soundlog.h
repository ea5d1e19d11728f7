// Reading what the sound code did from the headless event log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The sound events of the log, one per entry, in order: "b0=2d" for a
// register write (a select of 388 followed by a write to 389, hex),
// "speaker 391", "speaker off". Status reads and everything else are left
// out. With ticks, each entry starts with the number of "delay" lines
// before it, e.g. "3 b0=2d": in playback pass p a note starts after p - 1
// delays and a voice is silenced after p.
std::vector<std::string> soundevents(const std::vector<std::string>& log, bool ticks = false);
// The number of "delay" lines in the log.
int delays(const std::vector<std::string>& log);

// One tone of the PC speaker: its frequency, when it started and how long
// it sounded until the next "speaker off" (virtual ms).
struct tone {
    unsigned hz;
    uint64_t start;
    uint64_t length;
};
// The tones of the log that were stopped, in order.
std::vector<tone> tones(const std::vector<std::string>& log);
