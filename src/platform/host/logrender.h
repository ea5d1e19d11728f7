// The sound of a replay: the chip and speaker events of a headless event
// log ("<ms> port 388 b0", "<ms> port 0c0 9f" for the tone chip, "<ms> portread 388 -> 06", "<ms> speaker 391",
// "<ms> speaker off"; other lines are skipped) rendered as samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/soundrecording.h"

// Mono samples at rate, from time 0 to tail_ms after the last event.
// Accesses within one virtual millisecond follow each other one bus cycle
// apart, as they do on the live chip.
std::vector<int16_t> render_eventlog(const std::vector<std::string>& lines, unsigned rate,
                                     unsigned tail_ms);

// The same samples handed to put in order, a bounded piece at a time, so
// that a long rendering needs no memory for the whole. Stops and returns
// false as soon as put does.
bool render_eventlog_to(const std::vector<std::string>& lines, unsigned rate, unsigned tail_ms,
                        const samplesink& put);
